// The opening lookup: naming the opening after a move, the unknown-opening
// line, the list of continuing lines with its progress window and stop.
#include <QPushButton>

#include "chess/etat.h"
#include "openings/base_eco.h"
#include "openings/cherche_ouverture.h"
#include "openings/comment.h"
#include "openings/reglages_ouvertures.h"
#include "platform/evenements.h"
#include "platform/langue_messages.h"
#include "tests/openings/aide_ouvertures.h"

namespace {

// Rows are kept in this order on purpose: C68 comes before C60 and C70 and starts with the same
// moves as both, and B00 is the first row, the one an empty movetext falls on.
QList<LigneEco> base_espagnole() {
  return {
      {"B00", "King's Pawn Game", "1.e4 *"},
      {"C20", "King's Pawn Game", "1.e4 e5 *"},
      {"C68", "Ruy Lopez: Exchange Variation", "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Bxc6 *"},
      {"C60", "Ruy Lopez", "1.e4 e5 2.Nf3 Nc6 3.Bb5 *"},
      {"C70", "Ruy Lopez: Morphy Defense", "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 *"},
      {"A40", "Queen's Pawn Game", "1.d4 *"},
  };
}

class TestChercheOuverture : public TestOuvertures {};

// Each lookup in mode 1 appends one line to the comment window, so the window counts lookups as
// well as naming them.
TEST_F(TestChercheOuverture, NamesTheOpeningOfTheMovesAndWritesItToTheCommentWindow) {
  cree_base(base_espagnole());
  // The line that ends with the moves names them, before any longer line.
  cherche_ouverture(1, "1.e4 e5 2.Nf3 Nc6 3.Bb5");
  // C60 wins over the earlier C68 row, which begins with the same moves and goes further.
  EXPECT_EQ(partie_en_main().eco_courant, "C60");
  EXPECT_EQ(partie_en_main().ouverture_courante, "Ruy Lopez");
  EXPECT_EQ(texte_commentaire(), "[C60 - Ruy Lopez]\n");

  // Between two lines of the base: a line that continues the moves.
  cherche_ouverture(1, "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6");
  // With no row ending on "a6", either of the two rows that continue it may name the position, so
  // only the count of comment lines is fixed.
  EXPECT_TRUE(partie_en_main().eco_courant == "C68" || partie_en_main().eco_courant == "C70") << partie_en_main().eco_courant;
  EXPECT_EQ(texte_commentaire().count('\n'), 2);

  // Blanks closing the movetext do not hide its lines.
  cherche_ouverture(1, "1.d4 ");
  EXPECT_EQ(partie_en_main().eco_courant, "A40");
}

TEST_F(TestChercheOuverture, EmptyMovetextTakesTheFirstRowOfTheTable) {
  cree_base(base_espagnole());
  cherche_ouverture(1, "");
  EXPECT_EQ(partie_en_main().eco_courant, "B00");
  EXPECT_EQ(texte_commentaire(), "[B00 - King's Pawn Game]\n");
}

// With max_coup_ouverture at 10, the unknown-opening line is written at numero_coup 9 but not at
// 10: the limit itself is no longer below it.
TEST_F(TestChercheOuverture, OffBookReportsTheUnknownOpeningOnlyBelowTheMoveLimit) {
  cree_base(base_espagnole());
  max_coup_ouverture = 10;
  cherche_ouverture(1, "1.e4 e5");
  // Switched on by hand, so that the off-book lookup below is seen turning it off.
  fenetre_comment()->voir_coup->setEnabled(true);
  ASSERT_EQ(partie_en_main().eco_courant, "C20");

  numero_coup = 9;
  cherche_ouverture(1, "1.e4 e5 2.Qh5");
  EXPECT_EQ(texte_commentaire(), "[C20 - King's Pawn Game]\n[Ouverture non référencée]\n");
  // The name of the last known opening stays; the buttons go off.
  EXPECT_EQ(partie_en_main().eco_courant, "C20");
  EXPECT_EQ(partie_en_main().ouverture_courante, "King's Pawn Game");
  EXPECT_FALSE(fenetre_comment()->voir_coup->isEnabled());
  EXPECT_FALSE(menu_voir);

  numero_coup = 10;
  cherche_ouverture(1, "1.e4 e5 2.Qh5 Nc6");
  // One line only: the lookup at move 10 added none.
  EXPECT_EQ(texte_commentaire().count(QStringLiteral("non référencée")), 1);

  // Back in the base: the buttons come back on.
  cherche_ouverture(1, "1.e4");
  EXPECT_TRUE(fenetre_comment()->voir_coup->isEnabled());
  EXPECT_TRUE(menu_voir);
}

// coche false keeps the comment window unloaded and the text empty, and menu_voir stays true even
// after the off-book 1.h4.
TEST_F(TestChercheOuverture, WithTheCommentOptionOffOnlyTheOpeningNameChanges) {
  cree_base(base_espagnole());
  max_coup_ouverture = 10;
  coche = false;
  menu_voir = true;
  cherche_ouverture(1, "1.d4");
  EXPECT_EQ(partie_en_main().eco_courant, "A40");
  cherche_ouverture(1, "1.h4");
  EXPECT_TRUE(menu_voir);
  EXPECT_EQ(fenetre_comment_chargee(), nullptr);
  EXPECT_EQ(texte_commentaire(), "");
}

// Moves are matched whole and with their case: "O-O" is a text prefix of "O-O-O" and "bxc3"
// differs from "Bxc3" only by case, yet neither finds its line.
TEST_F(TestChercheOuverture, CastlingShortIsNotTheStartOfCastlingLongNorAPawnMoveOfAPieceMove) {
  cree_base({
      {"D00", "Long castle line", "1.d4 d5 2.Nc3 Nf6 3.Bf4 e6 4.Qd2 Be7 5.O-O-O *"},
      {"A01", "Bishop line", "1.b3 e5 2.Bb2 Nc6 3.e3 Bb4 4.Nc3 Bxc3 *"},
  });
  max_coup_ouverture = 10;
  numero_coup = 5;
  cherche_ouverture(1, "1.d4 d5 2.Nc3 Nf6 3.Bf4 e6 4.Qd2 Be7 5.O-O");
  EXPECT_EQ(texte_commentaire(), "[Ouverture non référencée]\n");
  // No earlier lookup in this test named an opening, so the starting value "inconnu" remains.
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");

  cherche_ouverture(1, "1.b3 e5 2.Bb2 Nc6 3.e3 Bb4 4.Nc3 bxc3");
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");
  // A move that the line plays is found, whatever follows it.
  cherche_ouverture(1, "1.b3 e5 2.Bb2 Nc6 3.e3 Bb4 4.Nc3 Bxc3");
  EXPECT_EQ(partie_en_main().eco_courant, "A01");
  // Half a move is no move.
  cherche_ouverture(1, "1.b3 e5 2.Bb2 Nc6 3.e3 Bb4 4.Nc");
  EXPECT_EQ(partie_en_main().eco_courant, "A01");
  EXPECT_TRUE(texte_commentaire().endsWith("[Ouverture non référencée]\n"));
}

// A quote, "%" and "_" must not change what the lookup matches; each of the three calls ends off
// book and writes its own unknown line.
TEST_F(TestChercheOuverture, QuotesAndWildcardsInTheMovesAreTextNotSyntax) {
  cree_base({{"C20", "Anderssen's \"Opening\"", "1.e4 e5 *"}});
  max_coup_ouverture = 10;
  cherche_ouverture(1, "1.e4 e5' OR '1'='1");
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");
  cherche_ouverture(1, "1.e4 %");
  cherche_ouverture(1, "1.e4 _5");
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");
  EXPECT_EQ(texte_commentaire().count(QStringLiteral("non référencée")), 3);
  // And a quote in a stored name comes back as it is.
  cherche_ouverture(1, "1.e4");
  EXPECT_EQ(partie_en_main().ouverture_courante, "Anderssen's \"Opening\"");
  // The quoted text did not add or remove rows.
  EXPECT_EQ(db_eco.valeur("SELECT count(*) FROM ECO").toInt(), 1);
}

// Mode 0 replaces the list rather than adding to it, so the "ancienne" row is gone. It takes only
// rows longer than the moves: C20, which ends on "1.e4 e5", is not continued by "2.Nf3".
TEST_F(TestChercheOuverture, ListsTheContinuingLinesAndCountsThemInTheCaption) {
  cree_base(base_espagnole());
  liste.lignes.append({"ancienne", "X", "Y", "Z"});
  liste.titre_fenetre = " ouvertures - 1.e4 e5 2.Nf3";
  cherche_ouverture(0, "1.e4 e5 2.Nf3");
  ASSERT_EQ(liste.nb_lignes(), 3);
  QStringList codes;
  for (const auto& l : liste.lignes) codes << l.code;
  codes.sort();
  EXPECT_EQ(codes, QStringList({"C60", "C68", "C70"}));
  for (const auto& l : liste.lignes) {
    // A key is "ref" followed by Eco_cle; "ref12".mid(3) gives 12, used to read the row's moves
    // back from the base.
    const int cle = l.cle.mid(3).toInt();
    EXPECT_TRUE(l.cle.startsWith("ref"));
    EXPECT_EQ(db_eco.valeur("SELECT Eco_coup FROM ECO WHERE Eco_cle = ?", {cle}).toString(), l.coups);
  }
  // The count is put in front of the caption, which starts with a blank: " ouvertures - ..."
  // becomes "3 ouvertures - ...".
  EXPECT_EQ(liste.titre_fenetre, "3 ouvertures - 1.e4 e5 2.Nf3");
  // Three rows stay under the progress-window threshold, and the wait cursor is off again once the
  // fill returns.
  EXPECT_EQ(patience.ouvertures, 0);
  EXPECT_FALSE(plateforme::curseur_attente_actif());
}

// When no row continues the moves, the stale row and caption are left untouched, while menu_voir
// still goes off.
TEST_F(TestChercheOuverture, ListWithNoMatchLeavesTheWindowAsItWas) {
  cree_base(base_espagnole());
  liste.lignes.append({"ref9", "X", "Y", "Z"});
  liste.titre_fenetre = " ouvertures - 1.g4";
  cherche_ouverture(0, "1.g4");
  EXPECT_EQ(liste.nb_lignes(), 1);
  EXPECT_EQ(liste.titre_fenetre, " ouvertures - 1.g4");
  EXPECT_FALSE(menu_voir);
}

// Every row continues "1.a3 a6"; the number after it only keeps the movetexts apart.
QList<LigneEco> lignes_nombreuses(int n) {
  QList<LigneEco> lignes;
  for (int i = 0; i < n; ++i) lignes.append({"A00", QStringLiteral("Ligne %1").arg(i), QStringLiteral("1.a3 a6 %1 *").arg(i)});
  return lignes;
}

TEST_F(TestChercheOuverture, LongListShowsProgressAndStopsAfterTheCurrentLineOnCancel) {
  cree_base(lignes_nombreuses(240));
  liste.titre_fenetre = " ouvertures - 1.a3";
  liste.apres_ajout = [](int n) {
    if (n == 57) arret_demande = true;  // the stop button, pressed while line 57 is handled
  };
  cherche_ouverture(0, "1.a3");
  EXPECT_EQ(liste.nb_lignes(), 57);
  EXPECT_EQ(liste.titre_fenetre, "57 ouvertures - 1.a3");
  EXPECT_EQ(patience.titre, "Chargement des ouvertures...");
  EXPECT_EQ(patience.ouvertures, 1);
  EXPECT_EQ(patience.fermetures, 1);
  ASSERT_FALSE(patience.libelles.isEmpty());
  EXPECT_EQ(patience.libelles.last(), "57/240  ouvertures");
  // The bar value is 100 / total × done: 100 / 240 × 57 = 23.75.
  EXPECT_NEAR(patience.valeurs.last(), 100.0 / 240 * 57, 1e-9);
  EXPECT_FALSE(plateforme::curseur_attente_actif());

  // A new list clears the stop request and runs to the end.
  liste.apres_ajout = nullptr;
  liste.titre_fenetre = " ouvertures";
  // arret_demande is still true from the run above, so this full 240 proves that a new fill resets
  // it.
  cherche_ouverture(0, "");
  EXPECT_EQ(liste.nb_lignes(), 240);
  EXPECT_EQ(patience.libelles.last(), "240/240  ouvertures");
  EXPECT_DOUBLE_EQ(patience.valeurs.last(), 100.0);
}

// 100 rows is the threshold itself: no progress window, no labels.
TEST_F(TestChercheOuverture, HundredLinesOrFewerGoWithoutTheProgressWindow) {
  cree_base(lignes_nombreuses(100));
  cherche_ouverture(0, "1.a3 a6");
  EXPECT_EQ(liste.nb_lignes(), 100);
  EXPECT_EQ(patience.ouvertures, 0);
  EXPECT_TRUE(patience.libelles.isEmpty());
}

// Mode 2 neither names the opening nor fills the list; menu_voir only says whether the moves lie
// in the base.
TEST_F(TestChercheOuverture, OtherModesOnlyUpdateTheButtons) {
  cree_base(base_espagnole());
  cherche_ouverture(2, "1.d4");
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");
  EXPECT_EQ(liste.nb_lignes(), 0);
  EXPECT_TRUE(menu_voir);
  cherche_ouverture(2, "1.c4");
  EXPECT_FALSE(menu_voir);
}

// With the base closed, one exclamation box titled "Morvandel" is shown, the name stays "inconnu"
// and the wait cursor is put back.
TEST_F(TestChercheOuverture, DatabaseErrorIsShownAndTheCallerGoesOn) {
  cree_base(base_espagnole());
  db_eco.ferme();
  plateforme::BoitesEnTest::repond(boite::OK);
  cherche_ouverture(1, "1.e4");
  ASSERT_EQ(plateforme::BoitesEnTest::vues().size(), 1);
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].style & boite::EXCLAMATION, boite::EXCLAMATION);
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].titre, "Morvandel");
  EXPECT_EQ(partie_en_main().eco_courant, "inconnu");
  EXPECT_FALSE(plateforme::curseur_attente_actif());
}

// Emptied under the program, the base refuses a lookup; put back byte for byte, it is read at the next one.
TEST_F(TestChercheOuverture, ABaseEmptiedThenPutBackIsReadAgainAtTheNextLookup) {
  cree_base(base_espagnole());
  const QByteArray bonne = octets_fichier(chemin_base(), "<absent>");
  // This mode-0 lookup reads the base before the file is emptied.
  cherche_ouverture(0, "1.d4");  // the file's pages read, the count statement kept
  ecrit_octets(chemin_base(), QByteArray());
  plateforme::BoitesEnTest::repond(boite::OK);
  cherche_ouverture(1, "1.e4");
  // Message 780 carries SQLite's own detail after it.
  ASSERT_EQ(plateforme::BoitesEnTest::textes(),
            QStringList{plateforme::avec_detail(plateforme::texte_message(780), "no such table: ECO")});
  ecrit_octets(chemin_base(), bonne);
  cherche_ouverture(1, "1.e4 e5");
  EXPECT_EQ(partie_en_main().eco_courant, "C20");
}

// The row added after the first one takes the key next above the first row's.
TEST_F(TestChercheOuverture, ADuplicateKeyInTheListEndsTheFillWithAMessage) {
  cree_base(base_espagnole());
  // Another line already holds the key of the first row.
  liste.apres_ajout = [this](int n) {
    if (n == 1) liste.lignes.append({QStringLiteral("ref%1").arg(liste.lignes[0].cle.mid(3).toInt() + 1), "", "", ""});
  };
  plateforme::BoitesEnTest::repond(boite::OK);
  cherche_ouverture(0, "1.e4");
  EXPECT_EQ(plateforme::BoitesEnTest::vues().size(), 1);
  // Four rows are too few for the progress window; the single box is the duplicate-key message,
  // and the cursor is put back after it.
  EXPECT_EQ(patience.ouvertures, 0);
  EXPECT_FALSE(plateforme::curseur_attente_actif());
}

// Here the row equal to the moves is listed too: C20 ("1.e4 e5") with C60, C68 and C70 gives 4,
// and the list is shown once.
TEST_F(TestChercheOuverture, TheOpeningsCommandSetsTheCaptionFillsAndShowsTheList) {
  cree_base(base_espagnole());
  texte_partie = "1.e4 e5";
  montre_ouvertures_possibles();
  EXPECT_EQ(liste.titre_fenetre, "4 ouvertures - 1.e4 e5");
  EXPECT_EQ(liste.montree, 1);
}

}  // namespace
