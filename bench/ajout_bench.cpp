// Adding one game to a large PGN file and to a small one: the time and the
// peak memory of each append, which must not grow with the file's size.
//   bench_ajout_bench [megabytes of the large file (200)] [runs (5)] [folder]
// Each append runs in a child process of its own (its peak resident memory
// read back with wait4), the large and the small file taking turns.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/aide_bench.h"
#include "chess/etat.h"
#include "gamefiles/sauve.h"
#include "play/parametres.h"

namespace {

// A game of a usual length, a name outside ASCII: the append looks at the
// file's encoding.
const QString PARTIE = QStringLiteral(
    "[Event \"Essai\"]\r\n[White \"H\u00e9l\u00e8ne\"]\r\n[Black \"Noir\"]\r\n[Result \"1-0\"]\r\n\r\n"
    "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 1-0");

// Appends the game in a child: its time in milliseconds, its peak memory in
// kilobytes; false when the append failed.
bool ajoute_une_fois(const QString& chemin, double& ms, long& kio) {
  const auto debut = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(ecrit_partie(chemin, PARTIE, false, true, nullptr) ? 0 : 1);
  int statut = 0;
  rusage usage {};
  if (pid < 0 || ::wait4(pid, &statut, 0, &usage) != pid) return false;
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
  kio = usage.ru_maxrss;
  return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const long mo = argc > 1 ? std::atol(argv[1]) : 200;
  const int tours = argc > 2 ? std::atoi(argv[2]) : 5;
  QTemporaryDir temporaire(argc > 3 ? QString::fromLocal8Bit(argv[3]) + QStringLiteral("/ajout_XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/ajout_XXXXXX"));
  reinitialise_parametres();
  resultat_partie = "1-0";
  // The large file: the game over and over; the small one: about 1 KB.
  const QByteArray jeu = (PARTIE + QStringLiteral("\r\n\r\n")).toUtf8();
  const QString gros = temporaire.filePath(QStringLiteral("gros.pgn")), petit = temporaire.filePath(QStringLiteral("petit.pgn"));
  {
    QFile f(gros), g(petit);
    if (!f.open(QIODevice::WriteOnly) || !g.open(QIODevice::WriteOnly)) return 1;
    QByteArray bloc;
    while (bloc.size() < (1 << 20)) bloc += jeu;
    for (long i = 0; i < mo; ++i)
      if (f.write(bloc) != bloc.size()) return 1;
    g.write(jeu + jeu + jeu);
  }
  bench::Mesures temps[2], memoire[2];
  const QString fichiers[2] = {gros, petit};
  for (int t = 0; t < tours; ++t)
    for (int k = 0; k < 2; ++k) {
      double ms = 0;
      long kio = 0;
      if (!ajoute_une_fois(fichiers[k], ms, kio)) {
        std::fprintf(stderr, "ajout_bench: the append to %s failed\n", qPrintable(fichiers[k]));
        return 1;
      }
      temps[k].ajoute(ms);
      memoire[k].ajoute(static_cast<double>(kio) / 1024.0);
    }
  const char* noms[2] = {"append_large", "append_small"};
  for (int k = 0; k < 2; ++k) {
    std::printf("%s bytes=%lld%s\n", noms[k], static_cast<long long>(QFileInfo(fichiers[k]).size()),
                bench::resume(temps[k], "ms").c_str());
    std::printf("%s_peak_rss%s\n", noms[k], bench::resume(memoire[k], "MiB", 1).c_str());
  }
  return 0;
}
