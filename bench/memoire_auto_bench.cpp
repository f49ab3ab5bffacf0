// Memory over long use: games of machine against machine one after the
// other in one process, with the comment window shown, as a user leaves the
// program running. Each game is begun by the new-game command on a closed
// board window and played by automatic play's ticks until it ends (or
// after a number of half-moves, then given up by the next beginning).
// One line every 10 games, then a summary:
//   games=10 rss_kb=... comment_lines=... moves=...
//   games=N rss_first_kb=... rss_last_kb=... growth_kb_per_game_last_30=... load=...
// The memory levels off when the growth of the last 30 games is near zero
// (the comment window full: it keeps its last lines).
// Build it without sanitizers; for a heap profile run it under heaptrack.
// Usage: bench_memoire_auto_bench [games] [level] [half-moves per game at most]
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/branchement.h"
#include "app/menu.h"
#include "bench/aide_bench.h"
#include "chess/etat.h"
#include "chess/poids.h"
#include "openings/comment.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/minuterie.h"
#include "play/parametres.h"
#include "play/partie.h"
#include "play/plateau.h"

namespace {

// The resident set of this process, in KB (VmRSS of /proc/self/status).
long rss_kb() {
  std::ifstream f("/proc/self/status");
  for (std::string ligne; std::getline(f, ligne);)
    if (ligne.rfind("VmRSS:", 0) == 0) return std::atol(ligne.c_str() + 6);
  return -1;
}

void laisse_tourner() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int parties = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100;
  const int niveau = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 3) : 0;
  const int demi_coups_max = argc > 3 ? std::max(10, std::atoi(argv[3])) : 160;

  reinitialise_etat_jeu();
  reinitialise_parametres();
  reinitialise_poids();
  ges_log = 0;
  active_horloge = 0;
  active_son = 0;
  branche_tout();
  // The end of each game tells it in a box: no one is there to read it.
  plateforme::BoitesEnTest::active([](const QString&) {});
  Menu& menu = fenetres::instance<Menu>();
  menu.show();
  menu.mode_auto_Click();
  menu.menu_niv_Click(niveau);
  if (!menu.affiche_commentaire->isChecked()) menu.affiche_commentaire->trigger();
  laisse_tourner();

  std::vector<long> releves;  // the RSS every 10 games
  long demi_coups = 0;
  for (int partie = 1; partie <= parties; ++partie) {
    fenetres::decharge<plateau>();
    laisse_tourner();
    menu.menu_nouvelle_Click();
    plateau* p = plateau::existante();
    if (!p) {
      std::fprintf(stderr, "game %d: the board window did not load\n", partie);
      return 1;
    }
    lance_calcul_auto();
    for (int n = 0; n < demi_coups_max && partie_en_cours() && p->Timer4->en_marche(); ++n) {
      p->Timer4->tick();
      laisse_tourner();
      if (plateau::existante() != p) break;
    }
    demi_coups += static_cast<long>(historique_positions.size()) - 1;
    plateforme::BoitesEnTest::efface();
    laisse_tourner();
    if (partie % 10 == 0) {
      const long rss = rss_kb();
      releves.push_back(rss);
      comment* c = fenetre_comment_chargee();
      std::printf("games=%d rss_kb=%ld comment_lines=%d widgets=%lld moves=%ld\n", partie, rss,
                  c ? c->Text1->document()->blockCount() : 0,
                  static_cast<long long>(QApplication::allWidgets().size()), demi_coups);
      std::fflush(stdout);
    }
  }
  const std::size_t n = releves.size();
  const std::size_t debut = n > 3 ? n - 4 : 0;
  const double pente =
      n > 1 ? static_cast<double>(releves[n - 1] - releves[debut]) / (10.0 * static_cast<double>(n - 1 - debut)) : 0;
  std::printf("games=%d rss_first_kb=%ld rss_last_kb=%ld growth_kb_per_game_last_30=%.1f %s\n", parties,
              n ? releves.front() : -1, n ? releves.back() : -1, pente, bench::charge().c_str());
  return 0;
}
