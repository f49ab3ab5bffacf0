// Loading PGN files into the program: the game list, the game in hand, the
// progress window and what ends a reading.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QListWidget>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "app/commandes.h"
#include "platform/fenetres.h"
#include "app/fichiers_recents.h"
#include "app/menu.h"
#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "gamefiles/charge_pgn.h"
#include "gamefiles/liste_parties.h"
#include "localisation/textes_langue.h"
#include "openings/comment.h"
#include "platform/evenements.h"
#include "platform/minuterie.h"
#include "play/commandes_partie.h"
#include "play/machine.h"
#include "play/mise_en_place.h"
#include "play/partie.h"
#include "play/patience.h"
#include "play/plateau.h"
#include "tests/gamefiles/aide_charge.h"

// Mode 1 only lists: it shows the games that pass the criteria, and the status line gives games
// kept over games read.
TEST_F(TestChargePgn, LaListeMontreLesPartiesQuiPassentLeFiltre) {
  const QString chemin = ecrit_fichier(cinq_parties());
  // "smith" matches "Smith, J" and "Smithson": the White criterion matches part of the name,
  // whatever the case.
  critere_blanc = QStringLiteral("smith");
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(4), QStringList({"Smith, J", "Smithson"}));
  EXPECT_EQ(statut(), QStringLiteral(" 2 parties chargées sur  5"));
  EXPECT_TRUE(lignes_coups().isEmpty()) << "nothing is loaded";

  // With critere_lesdeux the criterion is tried on either colour, which adds Jones's game in its
  // place in file order.
  critere_lesdeux = 1;
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(4), QStringList({"Smith, J", "Jones", "Smithson"}));

  critere_blanc.clear();
  critere_lesdeux = 0;
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(0), QStringList({"Open", "Open", "Rapide", "Open", "Open"}));
  EXPECT_EQ(colonne(1), QStringList({"DIJON", "DIJON", "", "PARIS", "PARIS"})) << "no Site: empty, not the last one's";
  EXPECT_EQ(colonne(3), QStringList({"10", "2", "", "1", "3"}));
  EXPECT_EQ(colonne(4)[2], QString::fromUtf8("L\xC3\xA9on"));
  EXPECT_EQ(colonne(6), QStringList({"1-0", "0-1", "1/2-1/2", "*", "1-0"}));
  // Column 7 holds the round padded with zeros to six digits, e.g. "10" as "000010", and stays
  // empty when the game has none.
  EXPECT_EQ(colonne(7), QStringList({"000010", "000002", "", "000001", "000003"}));
  EXPECT_EQ(statut(), QStringLiteral(" 5 parties chargées sur  5"));
}

TEST_F(TestChargePgn, LaLimiteNeCompteQueLesPartiesGardees) {
  const QString chemin = ecrit_fichier(cinq_parties());
  // The limit counts kept games: with Event "open" and a limit of 2, reading stops after the
  // second kept game, so the status reads 2 over 2.
  max_seuil_partie = 2;
  critere_event = QStringLiteral("open");
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(4), QStringList({"Smith, J", "Jones"}));
  EXPECT_EQ(statut(), QStringLiteral(" 2 parties chargées sur  2"));
  // With 3, the third game (Event "Rapide") is read but not kept, so the third kept game is the
  // fourth read: 3 over 4.
  max_seuil_partie = 3;
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(4), QStringList({"Smith, J", "Jones", "Dupont"})) << "Rapide does not count";
  EXPECT_EQ(statut(), QStringLiteral(" 3 parties chargées sur  4"));
  max_seuil_partie = 0;  // brought back to 1
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(4).size(), 1);
}

TEST_F(TestChargePgn, LOuvertureChargeLaPremierePartieSansFiltre) {
  const QString chemin = ecrit_fichier(cinq_parties());
  critere_blanc = QStringLiteral("Dupont");
  max_seuil_partie = -3;  // the limit is the listing's only
  // The single OK answers the one box the load shows, whose text ends with the movetext and the
  // result.
  plateforme::BoitesEnTest::repond(boite::OK);
  // Mode 0 loads the file's first game, ignoring the White criterion "Dupont" and the negative
  // limit, and lists only that game with the "main" icon.
  charge_pgn(0, chemin);
  EXPECT_EQ(colonne(4), QStringList({"Smith, J"}));
  EXPECT_EQ(icones(), QStringList({"main"}));
  EXPECT_EQ(texte_partie, "1.e4 e5 2.Nf3 Nc6 3.Bb5") << "the program's own movetext, no result";
  EXPECT_EQ(resultat_partie, "1-0");
  EXPECT_EQ(style_notation, 2);
  EXPECT_EQ(entete_pgn,
            "[Event \"Open\"]\r\n[Site \"dijon\"]\r\n[Date \"2024.05.01\"]\r\n[Round \"10\"]\r\n[White \"Smith, J\"]\r\n"
            "[Black \"Jones\"]\r\n[Result \"1-0\"]\r\n\r\n")
      << "the tags are kept with the comment window off";
  EXPECT_EQ(commentaires_coups, (std::vector<std::string>{"", "Le meilleur."}));
  // Six lines: the five moves in long notation, then a last line with the result.
  const QStringList coups = lignes_coups();
  ASSERT_EQ(coups.size(), 6);
  EXPECT_EQ(coups[0], QStringLiteral(" 1.e2-e4"));
  EXPECT_EQ(coups[5], QStringLiteral("1-0"));
  EXPECT_EQ(numero_coup, 3);
  ASSERT_EQ(plateforme::BoitesEnTest::textes().size(), 1);
  EXPECT_TRUE(plateforme::BoitesEnTest::textes()[0].endsWith(QStringLiteral("1.e4 e5 2.Nf3 Nc6 3.Bb5 1-0")));
}

TEST_F(TestChargePgn, UneLecturePartDuFenEtLesCommentairesVontAvecLeurCoup) {
  commentaires_affiches = true;
  const QString chemin = ecrit_fichier(
      "[Event \"Etude\"]\r\n[SetUp \"1\"]\r\n[FEN \"6k1/5ppp/8/8/8/8/5PPP/R5K1 b - - 0 30\"]\r\n\r\n"
      "{Les Noirs jouent.} 30... h6 {luft} 31. Ra8+ Kh7 $1 {forcé} 32. Ra7 *\r\n");
  plateforme::BoitesEnTest::repond(boite::OK);
  charge_pgn(0, chemin);
  // Move numbers follow the FEN's move 30; check marks and the $1 glyph do not reach the program's
  // movetext.
  EXPECT_EQ(texte_partie, "h6 31.Ra8 Kh7 32.Ra7");
  // Entry k is the comment read after the k-th move, and entry 0 the one before the first: "luft"
  // follows h6 (entry 1), Ra8 has none (entry 2 empty), and "forcé" follows Kh7 (entry 3).
  EXPECT_EQ(commentaires_coups, (std::vector<std::string>{"Les Noirs jouent.", "luft", "", "forcé"}));
  const QStringList coups = lignes_coups();
  ASSERT_EQ(coups.size(), 4);
  // Black moves first, so the first line begins with dots in White's place.
  EXPECT_TRUE(coups[0].startsWith(QStringLiteral("    ....."))) << coups[0].toStdString();
  mvdechiquier::Echiquier* e = fenetre().Echiquier;
  // Piece takes the file and then the row counted down from rank 8: a7 is (1, 2) and h6 is (8, 3).
  EXPECT_EQ(e->Piece(1, 2), TOUR_BLANCHE) << "a7";
  EXPECT_EQ(e->Piece(8, 2), ROI_NOIR) << "h7";
  EXPECT_EQ(e->Piece(8, 3), PION_NOIR) << "h6";
  EXPECT_EQ(e->Piece(5, 1), CASE_VIDE) << "no start position under it";
  // One position from the FEN plus one for each of the four moves.
  EXPECT_EQ(historique_positions.size(), 5u);
  EXPECT_TRUE(texte_commentaire().contains(QStringLiteral("{forcé}")));
  EXPECT_TRUE(texte_commentaire().contains(QStringLiteral("[FEN ")));
}

TEST_F(TestChargePgn, LeDoubleClicChargeCettePartieEtLesIconesSuiventLesParties) {
  const QString chemin = ecrit_fichier(cinq_parties());
  charge_pgn(1, chemin);
  plateforme::BoitesEnTest::repond(boite::OK);
  // A double-click loads that row's game and marks it "main"; the game it replaces becomes
  // "validation", as the next load shows.
  double_clic(1);
  EXPECT_EQ(texte_partie, "1.d4 d5 2.c4");
  EXPECT_EQ(icones(), QStringList({"", "main", "", "", ""}));
  plateforme::BoitesEnTest::repond(boite::OK);
  double_clic(3);
  EXPECT_EQ(texte_partie, "1.Nf3");
  EXPECT_EQ(icones(), QStringList({"", "validation", "", "main", ""}));

  // Sorted by round (2 before 10), then by White: the icons stay on their games.
  List2_ColumnClick(fenetre(), 4);
  EXPECT_EQ(colonne(3), QStringList({"", "1", "2", "3", "10"}));
  EXPECT_EQ(icones(), QStringList({"", "main", "validation", "", ""}));
  List2_ColumnClick(fenetre(), 5);
  EXPECT_EQ(colonne(4), QStringList({"Dupont", "Jones", QString::fromUtf8("L\xC3\xA9on"), "Smith, J", "Smithson"}));
  EXPECT_EQ(icones(), QStringList({"main", "validation", "", "", ""}));
  plateforme::BoitesEnTest::repond(boite::OK);
  // After the sort by White, Smithson's game is last; loading it turns Dupont's former "main" into
  // "validation".
  double_clic(4);
  EXPECT_EQ(texte_partie, "1.g3");
  EXPECT_EQ(icones(), QStringList({"validation", "validation", "", "", "main"}));

  // Listed again from the same file: the icons come back on their games.
  charge_pgn(1, chemin);
  // Icons follow each game's place in the file: in file order rows 1 and 3 were loaded before, and
  // row 4 is in hand.
  EXPECT_EQ(icones(), QStringList({"", "validation", "", "validation", "main"}));
  // Another file: none.
  charge_pgn(1, ecrit_fichier(cinq_parties(), QStringLiteral("autre.pgn")));
  EXPECT_EQ(icones(), QStringList({"", "", "", "", ""}));
}

TEST_F(TestChargePgn, LeDoubleClicLitLeFichierDeLaListeEtRefuseUnePartieQuiABouge) {
  const QString chemin = ecrit_fichier(cinq_parties());
  charge_pgn(1, chemin);
  // fichier_pgn now names another file, yet the double-click must read the list's own.
  fichier_pgn = ecrit_fichier(partie_pgn("Autre", "Fichier", "1.a3"), QStringLiteral("autre.pgn"));
  plateforme::BoitesEnTest::repond(boite::OK);
  double_clic(4);
  EXPECT_EQ(texte_partie, "1.g3") << "the list's own file, not fichier_pgn";

  // The file changed under the list: a line added at its top moves every game.
  const std::string avant = texte_partie;
  ecrit_fichier("[Event \"Nouveau\"]\n[White \"X\"]\n\n1.h3 *\n\n" + cinq_parties());
  plateforme::BoitesEnTest::repond(boite::OK);
  // Row 1 no longer holds the game the list recorded there, so the load is refused with text 891,
  // whose start up to its "%1" is compared, and the game in hand stays.
  double_clic(1);
  EXPECT_EQ(texte_partie, avant) << "no other game is loaded";
  ASSERT_FALSE(plateforme::BoitesEnTest::textes().isEmpty());
  EXPECT_TRUE(plateforme::BoitesEnTest::textes().last().startsWith(texte(891).section("%1", 0, 0)));
  EXPECT_EQ(icones(), QStringList({"", "", "", "", "main"}));

  // The file is gone.
  QFile::remove(chemin);
  plateforme::BoitesEnTest::repond(boite::OK);
  // With the file gone, this box is shown and the game in hand is kept.
  double_clic(0);
  EXPECT_EQ(plateforme::BoitesEnTest::textes().last(), QStringLiteral("Partie déjà chargée !"));
  EXPECT_EQ(texte_partie, avant);
}

// A missing file, a named pipe, a device: "unknown" at once. A line or a
// game longer than any game file's: the games before it listed, the file and
// why named.
TEST_F(TestChargePgn, UnFichierInconnuEstSignale) {
  const QString tube = dossier() + QStringLiteral("/tube.pgn"), zero = dossier() + QStringLiteral("/zero.pgn");
  // Both calls return 0 on success, so OR-ing the results lets one assertion check both; a -1 from
  // either makes it fail.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0666) | ::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  // A line of 5 MiB (5 << 20 bytes) with no break, after five games.
  const QString longue = ecrit_fichier(cinq_parties() + "\r\n" + std::string(5 << 20, 'x'), QStringLiteral("longue.pgn"));
  std::string lignes;
  // 300000 moves with comments and no result: a game that never ends.
  for (int i = 0; i < 300000; ++i) lignes += "1.e4 {sans fin}\r\n";
  const QString sans_fin = ecrit_fichier(cinq_parties() + "\r\n" + lignes, QStringLiteral("sans_fin.pgn"));
  const QString enorme = ecrit_fichier("", QStringLiteral("enorme.pgn"));
  // truncate extends the empty file to 20 GiB (20 << 30 bytes) without writing it.
  ASSERT_EQ(::truncate(QFile::encodeName(enorme).constData(), 20LL << 30), 0);
  std::string commentaire;  // 5.5 MB on short lines, in a game that ends
  while (commentaire.size() < 5500000) commentaire += "un long commentaire, sur des lignes courtes\r\n";
  const QString commentee = ecrit_fichier(cinq_parties() + "\r\n1.e4 {" + commentaire + "} e5 1-0\r\n\r\n" +
                                          partie_pgn("A", "B", "1.d4"), QStringLiteral("commentee.pgn"));
  const QString inconnu = QStringLiteral("Le fichier est inconnu !");
  // Each row gives the path, the only box expected and how many games the list holds afterwards.
  // The long line and the huge file are named with text 936, the endless game and the long comment
  // with 939; of these four, only the huge file lists nothing before its message.
  for (const auto& [chemin, message, listees] :
       {std::tuple(dossier() + QStringLiteral("/absent.pgn"), inconnu, 0), std::tuple(tube, inconnu, 0), std::tuple(zero, inconnu, 0),
        std::tuple(QStringLiteral("/dev/null"), inconnu, 0),
        std::tuple(longue, texte(808).arg(QDir::toNativeSeparators(longue), texte(936).arg(4)), 5),
        std::tuple(sans_fin, texte(808).arg(QDir::toNativeSeparators(sans_fin), texte(939).arg(4)), 5),
        std::tuple(commentee, texte(808).arg(QDir::toNativeSeparators(commentee), texte(939).arg(4)), 5),
        std::tuple(enorme, texte(808).arg(QDir::toNativeSeparators(enorme), texte(936).arg(4)), 0)}) {
    SCOPED_TRACE(chemin.toStdString());
    plateforme::BoitesEnTest::efface();
    plateforme::BoitesEnTest::repond(boite::OK);
    charge_pgn(1, chemin);
    EXPECT_EQ(plateforme::BoitesEnTest::textes(), QStringList{message});
    // With no board window there is no list, which counts as zero games.
    EXPECT_EQ(plateau::existante() ? colonne(4).size() : 0, listees);
    EXPECT_TRUE(fichiers_recents().isEmpty()) << "a file refused never joins the recent files";
  }
}

TEST_F(TestChargePgn, PendantQueLaMachineJoueRienNeSeCharge) {
  const QString chemin = ecrit_fichier(cinq_parties());
  charge_pgn(1, chemin);
  // Set by hand, so any load would show up by replacing it.
  texte_partie = "1.e4";
  {
    // While the guard lives, a listing, an opening and a double-click each leave the list and the
    // game in hand as they were.
    GardeMachine garde;
    charge_pgn(1, ecrit_fichier(partie_pgn("A", "B", "1.d4"), QStringLiteral("b.pgn")));
    charge_pgn(0, chemin);
    double_clic(2);
  }
  EXPECT_EQ(colonne(4).size(), 5) << "the list is not read again";
  EXPECT_EQ(texte_partie, "1.e4");
}

TEST_F(TestChargePgn, LeBoutonArreterFinitLaListeAvecLesPartiesTrouvees) {
  // More games than the list may hold, so that only the stop ends the
  // listing before its limit; the stop is clicked at the second pause.
  const long limite = pgn::limite_liste(32767);
  const QString chemin = ecrit_fichier(beaucoup_de_parties(static_cast<int>(limite) + 10));
  max_seuil_partie = 32767;
  const long entre_pauses = 1000;
  // A pause comes every 1000 games read; the witness gets each pause's number and clicks the
  // progress window's stop at the second.
  plateforme::PausesEnTest::tous_les(entre_pauses);
  long pauses = 0;
  plateforme::PausesEnTest::temoin([&](long numero) {
    pauses = numero;
    if (patience* w = patience::existante(); w && numero == 2) w->Command1->click();
  });
  charge_pgn(1, chemin);
  EXPECT_EQ(pauses, 2) << "the reading stops at the pause the stop was clicked in";
  const int gardees = colonne(0).size();
  // Two pauses of 1000 games give 2000 kept, and the 2000th game is named J1999.
  EXPECT_EQ(gardees, 2 * entre_pauses);
  EXPECT_LT(gardees, limite);
  EXPECT_EQ(statut(), QStringLiteral(" %1 parties chargées sur  %1").arg(gardees));
  EXPECT_EQ(colonne(4).last(), QStringLiteral("J%1").arg(gardees - 1));

  // Without the stop the same file fills the list to its limit.
  plateforme::PausesEnTest::temoin(nullptr);
  charge_pgn(1, chemin);
  EXPECT_EQ(colonne(0).size(), limite);
}

TEST_F(TestChargePgn, FermerLePlateauPendantLaLectureLaFinit) {
  const QString chemin = ecrit_fichier(beaucoup_de_parties(200000));
  max_seuil_partie = 32767;
  // The zero-delay timer can fire during charge_pgn only if the reading lets events through;
  // closing the board then ends the reading.
  QTimer::singleShot(0, [] {
    if (plateau* p = plateau::existante()) p->close();
  });
  charge_pgn(1, chemin);
  EXPECT_FALSE(lecture_pgn_en_cours());
}

TEST_F(TestChargePgn, UneSecondeLectureDemandeeFinitLaPremiereEtPasseEnsuite) {
  const QString grand = ecrit_fichier(beaucoup_de_parties(200000));
  const QString petit = ecrit_fichier(cinq_parties(), QStringLiteral("petit.pgn"));
  max_seuil_partie = 32767;
  // The second request comes while the big file is being read; it ends that reading and is carried
  // out afterwards.
  QTimer::singleShot(0, [&] { charge_pgn(1, petit); });
  charge_pgn(1, grand);
  EXPECT_FALSE(lecture_pgn_en_cours());
  // At most 50 rounds of event processing are allowed for the small listing to be done.
  for (int i = 0; i < 50 && colonne(4).size() != 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(colonne(4), QStringList({"Smith, J", "Jones", QString::fromUtf8("L\xC3\xA9on"), "Dupont", "Smithson"}));
}

TEST_F(TestChargePgn, LesFichiersRecentsEtLaLigneDeCommandeListentLeFichier) {
  const QString chemin = ecrit_fichier(cinq_parties());
  Menu& m = fenetres::instance<Menu>();
  m.actualise_commandes();
  EXPECT_TRUE(m.menu_charge->isEnabled()) << "the open command has its loader";
  const QString autre = ecrit_fichier(cinq_parties(), QStringLiteral("autre.pgn"));
  // Each file added goes to the top, so the menu lists autre and then chemin, and item 2 is
  // chemin.
  ajoute_fichier_recent(chemin);
  ajoute_fichier_recent(autre);
  m.charge_fichiers_recents();
  m.mnuRecentFile_Click(2);
  EXPECT_EQ(colonne(4).size(), 5);
  EXPECT_EQ(fichier_pgn, chemin);
  EXPECT_EQ(fichiers_recents(), QStringList({chemin, autre})) << "read again, it moves to the top, once";

  // With the board window unloaded, the command-line path must open it again before listing.
  fenetres::decharge<plateau>();
  commandes::charge_pgn(1, chemin);  // what start-up does with a command line
  EXPECT_EQ(colonne(4).size(), 5);
}

TEST_F(TestChargePgn, UnePartieFinieChargeeArreteLesDeuxPendules) {
  // Clocks are on, so each case can check which clock runs.
  active_horloge = 1;
  const QString chemin = ecrit_fichier(
      partie_pgn("A", "B", "1.e4 e5 2.Nf3 Nc6 3.Bb5", "1-0") + partie_pgn("C", "D", "1.Nf3", "*") +
      "[White \"E\"]\n[Result \"0-1\"]\n\n1.f3 e5 2.g4 Qh4#\n\n" +  // a mate, no result token
      "[White \"F\"]\n[Result \"1-0\"]\n\n1.d4 d5 2.c4\n\n" +       // cut short: the tag's result
      partie_pgn("G", "H", "1.e4 e5 2.Ke3", "1-0"));                    // the replay stops at a move refused
  // Negative values that no row uses, kept apart from -1, which opens the file.
  constexpr int COLLE = -2, MISE_EN_PLACE = -3;  // a position pasted, a position set up
  struct Cas {
    const char* nom;
    int ligne;          // the game of the list double-clicked, -1: the first one, the window opened for it
    const char* resultat;
    bool presque = false;  // the clock of the game in hand nearly out before the load
    boite::Reponse refus = boite::OUI;  // the answer to "go on?" at a move refused
  };
  const Cas cas[] = {
      {"a finished game opening the board window", -1, "1-0"},
      {"a game under way starts its own clocks", 1, "*"},
      {"a finished game over a game under way", 0, "1-0"},
      {"a game under way again", 1, "*"},
      {"a game ended by mate", 2, "0-1"},
      {"a game under way again", 1, "*"},
      {"a game under way after a game whose clock is nearly out", 1, "*", true},
      {"a position pasted after a game whose clock is nearly out", COLLE, "*", true},
      {"a position set up after a game whose clock is nearly out", MISE_EN_PLACE, "*", true},
      {"a finished game whose replay stops early, Yes: the file's result", 4, "1-0"},
      {"a game under way again", 1, "*"},
      {"the same, No: the game goes on from its last legal move", 4, "*", false, boite::NON},
      {"a game under way once more", 1, "*"},
      {"a game whose movetext the file cut short", 3, "1-0"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Set before the load, so the case checks that the new game does not inherit a clock that is
    // nearly out.
    if (c.presque) fenetre().regle_horloge(fenetre().horloge_en_marche() == 1, 1);
    if (c.ligne == COLLE) {
      QGuiApplication::clipboard()->setText("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30");
      menu_coller_position_Click();
    } else if (c.ligne == MISE_EN_PLACE) {
      entre_mise_en_place(fenetre());
      fenetre().Echiquier->Piece(5, 8, ROI_BLANC);
      fenetre().Echiquier->Piece(5, 1, ROI_NOIR);
      ASSERT_TRUE(Command4_Click(fenetre()));
    } else {
      plateforme::BoitesEnTest::repond(boite::OK);
      // Row 4 first shows a box at its refused move Ke3; the second queued answer chooses between
      // the file's result and going on.
      if (c.ligne == 4) plateforme::BoitesEnTest::repond(c.refus);  // "go on?" at the refused move
      if (c.ligne < 0) {
        // Opening the file loads its first game and opens the board window; the listing then fills
        // the rows the double-clicks use.
        charge_pgn(0, chemin);
        charge_pgn(1, chemin);  // the whole list, for the double-clicks
      } else {
        double_clic(c.ligne);
      }
    }
    plateau& p = fenetre();
    EXPECT_EQ(resultat_partie, c.resultat);
    // Finished: no clock runs, and timers 1, 2 and 5 are stopped.
    if (resultat_partie != "*") {
      EXPECT_EQ(p.horloge_en_marche(), -1);
      EXPECT_EQ(p.Timer1->Interval(), 0);
      EXPECT_EQ(p.Timer2->Interval(), 0);
      EXPECT_EQ(p.Timer5->Interval(), 0) << "the game's duration stops too";
      // Time passing moves neither clock.
      const QString bas = p.Horloge_basse->text(), haut = p.horloge_haute->text();
      // Five seconds of test time pass without either display moving.
      plateforme::MinuteriesEnTest::avance(5000);
      EXPECT_EQ(p.Horloge_basse->text(), bas);
      EXPECT_EQ(p.horloge_haute->text(), haut);
    } else {
      EXPECT_NE(p.horloge_en_marche(), -1) << "the clock of the side to move runs";
      // Its own clocks, both full: no flag falls in the next seconds.
      const QString plein = texte_heure(secondes_heure(delai_partie));
      EXPECT_EQ(p.Horloge_basse->text() + p.horloge_haute->text(), plein + plein);
      // Three ticks of the running clock's timer must leave the game under way.
      for (int i = 0; i < 3; ++i) (p.horloge_en_marche() == 1 ? p.Timer1 : p.Timer2)->tick();
      EXPECT_EQ(resultat_partie, "*");
    }
  }
}

// Against the machine, a game loaded or pasted with the machine to move is its to go on.
TEST_F(TestChargePgn, ContreLaMachineUnePartieChargeeAuTraitDeLaMachineEstReprise) {
  // The person plays against the machine.
  mode_jeux = 1;
  // `coup`: in the game record, the machine's move (the default first move at the usual start only).
  const std::string libre = "rnb1kbnr/pppppppp/8/8/8/5q2/PPPPPPPP/RNBQKBNR w KQkq - 0 1";  // a queen to take
  // personne is the person's colour, lignes the lines of the move list once the machine has
  // answered, and fen a position to paste instead of a file. For example, BLANC with "1.e4":
  // Black, the machine, answers, giving two lines.
  const struct { int personne; std::string partie; int lignes; std::string fen = {}; std::string coup = {}; } cas[] = {
      {BLANC, partie_pgn("A", "B", "1.e4"), 2}, {NOIR, partie_pgn("A", "B", ""), 1, "", "1.e4"},  // answers, opens
      {NOIR, partie_pgn("A", "B", "1.e4"), 1}, {BLANC, partie_pgn("A", "B", "1.e4", "1-0"), 2},  // person to move, over
      {NOIR, "[White \"E\"]\n\n1.f3 e5 2.g4 Qh4#\n\n", 5},  // mate
      {BLANC, "", 1, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},  // pasted, the machine answers
      {NOIR, "", 1, "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 12"},
      {BLANC, "", 0, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1"},  // the person's move
      {BLANC, "", 1, "k7/8/1QK5/8/8/8/8/8 b - - 0 1"},  // no move: stalemated, nothing moves
      {NOIR, "", 1, libre, "xf3"}, {NOIR, "[Event \"E\"]\n[SetUp \"1\"]\n[FEN \"" + libre + "\"]\n\n*\n\n", 1, "", "xf3"},
      {NOIR, "", 1, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "1.e4"}};  // the usual start
  for (const auto& c : cas) {
    SCOPED_TRACE(c.partie + c.fen);
    couleur_joueur = c.personne;
    plateforme::BoitesEnTest::repond(boite::OK);
    if (c.fen.empty()) {
      charge_pgn(0, ecrit_fichier(c.partie));
    } else {
      fenetres::decharge<plateau>();
      QGuiApplication::clipboard()->setText(QString::fromStdString(c.fen));
      ASSERT_NE(affiche_plateau(), nullptr);
      menu_coller_position_Click();
      // -1 in a game already over as it begins; otherwise 0 when dernier_trait is the person's
      // colour and 1 when it is not.
      EXPECT_EQ(fenetre().horloge_en_marche(), !partie_en_cours() ? -1 : dernier_trait == couleur_joueur ? 0 : 1)
          << "the side to move's clock (none in a game over as it begins)";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(lignes_coups().size(), c.lignes);
    // The moves in texte_partie are the lines less the result line when the game is over: the mate
    // game gives 5 lines and 4 moves.
    EXPECT_EQ(QString::fromStdString(texte_partie).split(' ', Qt::SkipEmptyParts).size(),
              c.lignes - (resultat_partie == "*" ? 0 : 1)) << "every move in the game record, the machine's too";
    // dernier_trait is the side that moved last, so a colour other than the person's means the
    // person has the move.
    EXPECT_TRUE(resultat_partie != "*" || dernier_trait != couleur_joueur) << "the person is to move";
    if (!c.coup.empty()) {
      EXPECT_NE(texte_partie.find(c.coup), std::string::npos) << texte_partie;
    }
    plateforme::BoitesEnTest::efface();  // the stalemate's box, the only one a paste shows here
  }
}
