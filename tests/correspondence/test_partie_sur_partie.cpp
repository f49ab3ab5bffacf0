// A game begun on top of another keeps nothing of it: one row per beginning,
// over a game dirtied in every field and left open in every view.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "boardcontrol/echiquier.h"
#include "correspondence/chargement_corres.h"
#include "correspondence/corres.h"
#include "correspondence/prepare.h"
#include "gamefiles/charge_pgn.h"
#include "gamefiles/liste_xml.h"
#include "gamefiles/sauve.h"
#include "gamefiles/xml.h"
#include "openings/comment.h"
#include "platform/fichiers_texte.h"
#include "platform/minuterie.h"
#include "play/mise_en_place.h"
#include "play/modele_parties.h"
#include "play/nouvelle_partie.h"
#include "play/parametres.h"
#include "play/plateau.h"
#include "play/position_presse_papiers.h"
#include "play/stats.h"
#include "tests/correspondence/aide_corres.h"

namespace {

// Marker text written into every field, view and log line of game A; each check after the
// beginning searches for it to show nothing of A is left.
const char* const A = "Partie A";

// Each row pairs a name with a function that begins game B over the prepared game A; the name
// becomes the test's suffix through the instantiation's last argument.
class PartieSurPartie : public TestCorres, public testing::WithParamInterface<std::pair<const char*, void (*)(PartieSurPartie&)>> {
 public:
  // Dereferences plateau::existante() without a check, so it is called only while a board exists;
  // the test asserts one does after every beginning.
  plateau& f() { return *plateau::existante(); }
  // Writes game B as a one-game PGN file, b.pgn in the test folder, and returns its path; coups
  // replaces the move text, e.g. the pgn_coup_refuse row gives an illegal second move that carries
  // the same comment A had.
  QString pgn_b(const QByteArray& coups = "1. d4 d5 *") const {
    QFile b(QDir(dossier()).filePath(QStringLiteral("b.pgn")));
    if (b.open(QIODevice::WriteOnly)) b.write("[Event \"B\"]\n[Result \"*\"]\n\n" + coups + "\n");
    return b.fileName();
  }
  // Needs cle_b set by the test before any row runs; clicks B's row, then loads it through
  // charge_partie_corres.
  void corres_b() { clique(cle_b), charge_partie_corres(*c, false); }
  // Goes through the system clipboard and the board's own paste action, so the fen and chaine64
  // rows begin as a user's paste does.
  void colle(const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
    ControlesPartie controles = f().controles();
    colle_position(controles);
  }
  // Key of game B in the correspondence base, 0 until the test adds B.
  qint64 cle_b = 0;
};

TEST_P(PartieSurPartie, RienDeLaPartieDAvantNeReste) {
  // Game A from the correspondence base, its preparation window, save form
  // and chart open, every field and view of it written, its clocks run.
  ges_log = active_horloge = 1;
  // The log goes into the test folder so it can be read back after the beginning.
  file_log = QDir(dossier()).filePath(QStringLiteral("partie.log"));
  // Both games are in the base before A is prepared; a is A's key, cle_b is kept for the
  // correspondence row.
  const qint64 a = ajoute(QStringLiteral("1.e4 e5"));
  cle_b = ajoute(QStringLiteral("1.d4 d5"));
  manager(), prepare_partie(a);
  // One entry per move; the third comment and the notes 35.5 and -120 are the values the checks
  // look for afterwards.
  commentaires_coups = {"", "", "une mauvaise idee"};
  notes_coups = {0.0f, 35.5f, -120.0f};
  partie_en_main().eco_courant = partie_en_main().ouverture_courante = entete_pgn = A;
  resultat_partie = "1-0";
  partie_en_main().dernier_coup_joue = A;
  f().setWindowTitle(A), f().ecrit_log(A);
  // One circle on the board, so the check that nb_traces is 0 afterwards shows the drawings were
  // cleared.
  f().Echiquier->trace_cercle(4, 4, 255, 0.5f, 0, 2);
  for (int n = 1; n <= 4; ++n) f().panneau(n)->setText(A);
  fenetre_comment()->calcul->setPlainText(A);
  // The save form and the chart must both be closed by the beginning.
  affiche_sauve(), ouvre_stats();
  // The assert proves the clock ran: 15 minutes is 900000 ms, minus 7000 gives 893000, so the
  // later check of a full 900000 on both clocks shows a real reset.
  mode_jeux = 2, f().horloges_de_depart(), plateforme::MinuteriesEnTest::avance(7000);
  ASSERT_EQ(f().reste_horloge_ms(true), 15 * 60 * 1000 - 7000);

  // Four OK answers are queued for any message boxes the beginning raises; efface drops those left
  // unused.
  for (int i = 0; i < 4; ++i) plateforme::BoitesEnTest::repond(boite::OK);
  GetParam().second(*this);
  plateforme::BoitesEnTest::efface();
  ASSERT_TRUE(plateau::existante());
  // Every comment must be an empty string; the vector may keep its size.
  EXPECT_EQ(commentaires_coups, std::vector<std::string>(commentaires_coups.size()));
  for (const float n : notes_coups) EXPECT_TRUE(n != 35.5f && n != -120.0f) << n;
  const Partie& p = partie_en_main();
  for (const std::string& champ : {p.eco_courant, p.ouverture_courante, p.entete_pgn, p.dernier_coup_joue})
    EXPECT_EQ(champ.find(A), std::string::npos);
  EXPECT_EQ(resultat_partie, "*");
  EXPECT_NE(f().windowTitle(), A);
  EXPECT_EQ(f().Echiquier->nb_traces(), 0);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(f().panneau(n)->text(), A);
  EXPECT_FALSE(fenetre_comment()->calcul->toPlainText().contains(A)) << "the last search of A";
  for (const bool basse : {false, true}) EXPECT_EQ(f().reste_horloge_ms(basse), 15 * 60 * 1000);
  QStringList log;
  ASSERT_TRUE(plateforme::lit_lignes(file_log, log, plateforme::LIMITE_PETIT_FICHIER));
  // QStringList::contains matches whole lines, so this looks for a log line equal to A.
  EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("-> ")) && !log.contains(A)) << log.join('|').toStdString();
  EXPECT_FALSE(fenetres::existante<prepare>() || fenetres::existante<sauve>() || fenetres::existante<stats>());
  // Reopening the save form shows B's text; neither A's move e4 nor the comment "mauvaise" may
  // appear, which in the pgn_coup_refuse row also shows the refused move's comment was dropped.
  affiche_sauve();
  const QString sauvee = fenetres::existante<sauve>()->Text1->toPlainText();
  EXPECT_FALSE(sauvee.contains(QStringLiteral("mauvaise")) || sauvee.contains(QStringLiteral("e4"))) << sauvee.toStdString();
}

// Builds a one-game XML list from B's headers and moves, reads it back and loads its first game as
// an external game at an address; an ASSERT failure returns from this function only.
void xml(PartieSurPartie&) {
  std::vector<pgn::PartieXml> parties;
  const QString b = pgn::partie_xml("[Event \"B\"]\r\n[Result \"*\"]\r\n", "1.d4 d5 *");
  ASSERT_TRUE(pgn::lit_liste_xml(pgn::octets_liste_xml(b, QDateTime::currentDateTime()), parties));
  charge_partie_externe(partie_du_document(parties.at(0)), QStringLiteral("http://exemple.org/b.xml"), "B");
}

// Enters setup, puts the two kings on column 5, rows 1 and 8, in both the drawn board and
// tab_echiquier, writes 12 in texte_coup and confirms; the click must succeed.
void mise_en_place(PartieSurPartie& t) {
  entre_mise_en_place(t.f());
  for (const auto& [c, l, code] : {std::tuple{5, 1, ROI_BLANC}, std::tuple{5, 8, ROI_NOIR}})
    t.f().Echiquier->Piece(c, l, code), tab_echiquier(c, l) = code;
  t.f().texte_coup->setText(QStringLiteral("12"));
  ASSERT_TRUE(Command4_Click(t.f()));
}

// The command line and the recent files list a file (charge_pgn mode 1) and
// begin nothing before the list's double-click; an address begins as "xml";
// the network start is on the two-board harness of tests/network.
INSTANTIATE_TEST_SUITE_P(
    Debuts, PartieSurPartie,
    testing::Values(
        std::pair{"nouvelle", +[](PartieSurPartie&) { fenetres::decharge<plateau>(), menu_nouvelle_Click(); }},
        std::pair{"pgn", +[](PartieSurPartie& t) { charge_pgn(0, t.pgn_b()); }},
        std::pair{"pgn_coup_refuse", +[](PartieSurPartie& t) { charge_pgn(0, t.pgn_b("1. d4 d5 2. Ke3 {une mauvaise idee} *")); }},
        std::pair{"liste", +[](PartieSurPartie& t) {
                    // The double-click is emitted as a signal on model index (0,0), the only game
                    // listed, not sent as a mouse event.
                    charge_pgn(1, t.pgn_b()), emit t.f().List2->doubleClicked(t.f().modele_parties->index(0, 0)); }},
        std::pair{"xml", &xml},
        std::pair{"fen", +[](PartieSurPartie& t) { t.colle(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 30")); }},
        std::pair{"chaine64", +[](PartieSurPartie& t) {
                    // A board holding only the two kings, encoded by chaine_du_tableau and pasted
                    // like the FEN row.
                    TableauCases cases;
                    cases(5, 1) = ROI_BLANC, cases(5, 8) = ROI_NOIR, t.colle(QString::fromStdString(chaine_du_tableau(cases))); }},
        std::pair{"mise_en_place", &mise_en_place},
        std::pair{"correspondance", +[](PartieSurPartie& t) { t.corres_b(); }}),
    [](const auto& i) { return std::string(i.param.first); });

}  // namespace
