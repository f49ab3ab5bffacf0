// Replaying a movetext onto the board, the move list and the history.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <tuple>

#include "chess/etat.h"
#include "chess/evaluation.h"
#include "chess/regles.h"
#include "localisation/textes_langue.h"
#include "platform/boites.h"
#include "play/rejoue.h"
#include "tests/play/aide_commandes.h"

using plateforme::BoitesEnTest;

namespace {

// An Italian game: both sides castle (White short, Black long), White takes
// en passant, a check is given.
const char* const ITALIENNE_PGN =
    "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.O-O Nf6 5.d4 exd4 6.e5 d5 7.exd6 Qxd6 8.Re1+ Be6 9.Ng5 O-O-O 1/2-1/2 ";
const char* const ITALIENNE_FR =
    "1.e4 e5 2.Cf3 Cc6 3.Fc4 Fc5 4.O-O Cf6 5.d4 exd4 6.e5 d5 7.exd6 Dxd6 8.Te1+ Fe6 9.Cg5 O-O-O 1/2-1/2 ";
// Black takes en passant and promotes to a queen, White under-promotes.
const char* const PROMOTIONS_PGN = "1.h3 e5 2.h4 e4 3.d4 exd3 4.h5 dxc2 5.h6 cxb1=Q 6.hxg7 Qxa1 7.gxh8=N 0-1 ";
const char* const PROMOTIONS_FR = "1.h3 e5 2.h4 e4 3.d4 exd3 4.h5 dxc2 5.h6 cxb1=D 6.hxg7 Dxa1 7.gxh8=C 0-1 ";

// Each test runs `rejoue_partie` on the shared `texte_partie` global, so `rejoue` stores the
// movetext there first. Every field the checks read afterwards (`lignes`, `historique_positions`,
// `numero_coup`, `dernier_trait`, `resultat_partie`) is likewise shared state written by the
// replay.
class Rejeu : public TestCommandes {
 protected:
  void rejoue(const char* movetext, int couleur) {
    texte_partie = movetext;
    rejoue_partie(controles_, couleur);
  }
};

// Orientation x letter style.
class RejeuPartiesReelles : public Rejeu, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The game always starts with White; the orientation parameter reaches only `rejoue`. Style 1
  // pairs with the French movetexts and style 2 with the PGN ones.
  void SetUp() override {
    Rejeu::SetUp();
    nouvelle_partie(BLANC);
    style_notation = std::get<1>(GetParam());
  }
  int couleur() const { return std::get<0>(GetParam()); }
  bool francais() const { return std::get<1>(GetParam()) == 1; }
};

}  // namespace

// Both movetexts describe the same game, so the board and most lines are checked identically under
// every parameter pair.
TEST_P(RejeuPartiesReelles, LesRoquesEtLaPriseEnPassantSontJoues) {
  rejoue(francais() ? ITALIENNE_FR : ITALIENNE_PGN, couleur());
  EXPECT_EQ(couleur_joueur, couleur());

  // White castled short, Black long; the pawn taken en passant is gone.
  EXPECT_EQ(code_en("g1"), ROI_BLANC);
  EXPECT_EQ(code_en("f1"), CASE_VIDE);
  EXPECT_EQ(code_en("h1"), CASE_VIDE);
  EXPECT_EQ(code_en("e1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("c8"), ROI_NOIR);
  EXPECT_EQ(code_en("d8"), TOUR_NOIRE);
  EXPECT_EQ(code_en("a8"), CASE_VIDE);
  EXPECT_EQ(code_en("e8"), CASE_VIDE);
  EXPECT_EQ(code_en("d6"), DAME_NOIRE);
  EXPECT_EQ(code_en("d5"), CASE_VIDE) << "the pawn taken en passant";
  EXPECT_EQ(code_en("e5"), CASE_VIDE);
  EXPECT_EQ(code_en("d4"), PION_NOIR);
  EXPECT_EQ(code_en("g5"), CAVALIER_BLANC);
  EXPECT_EQ(code_en("e6"), FOU_NOIR);

  const QStringList l = lignes();
  // Nine White moves plus eight Black moves give 17 lines, followed by the O-O-O of move 9 and the
  // result line: 19 in all.
  ASSERT_EQ(l.size(), 19);
  EXPECT_EQ(l[0], QStringLiteral(" 1.e2-e4"));
  EXPECT_EQ(l[1], QStringLiteral("    ..... e7-e5"));
  EXPECT_EQ(l[6], QStringLiteral(" 4.O-O"));
  // The capture is shown in long form, with "e.p." appended by the replay.
  EXPECT_EQ(l[12], QStringLiteral(" 7.e5xd6e.p."));
  // Only the piece letters follow the notation style: T for the rook in style 1, R in style 2.
  EXPECT_EQ(l[14], francais() ? QStringLiteral(" 8.Tf1-e1+") : QStringLiteral(" 8.Rf1-e1+"));
  EXPECT_EQ(l[17], QStringLiteral("    ..... O-O-O"));
  EXPECT_EQ(l[18], QStringLiteral("1/2-1/2"));
  EXPECT_EQ(liste_->currentRow(), 18);

  // Start, one entry per move, the result line repeats the last position.
  ASSERT_EQ(historique_positions.size(), 20u);
  EXPECT_EQ(historique_positions[19], historique_positions[18]);
  EXPECT_EQ(historique_positions.back(), chaine_du_controle(*echiquier_));

  EXPECT_EQ(numero_coup, 9);
  EXPECT_EQ(dernier_trait, NOIR) << "Black moved last: White is to move";
  EXPECT_NE(roque_interdit[BLANC], 0);
  EXPECT_NE(roque_interdit[NOIR], 0);
  EXPECT_EQ(resultat_partie, "1/2-1/2");
  // `rfind` with position 0 only matches at the start, so this is a prefix test.
  EXPECT_EQ(texte_partie_longue.rfind("1.e2-e4 e7-e5 2.", 0), 0u) << texte_partie_longue;
  EXPECT_NE(texte_partie_longue.find(" 7.e5xd6e.p. "), std::string::npos) << texte_partie_longue;
  EXPECT_TRUE(texte_partie_longue.ends_with("-g5 O-O-O 1/2-1/2")) << texte_partie_longue;
  // Whatever the input style, `texte_partie` is rewritten in short English letters. The "+" and
  // the result are dropped, while the "e.p." mark is kept.
  EXPECT_EQ(texte_partie,
            "1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.O-O Nf6 5.d4 exd4 6.e5 d5 7.exd6e.p. Qxd6 8.Re1 Be6 9.Ng5 O-O-O");
}

TEST_P(RejeuPartiesReelles, LesPromotionsDonnentLaPieceNommee) {
  rejoue(francais() ? PROMOTIONS_FR : PROMOTIONS_PGN, couleur());
  EXPECT_EQ(code_en("a1"), DAME_NOIRE) << "Black promoted to a queen on b1, which then took a1";
  EXPECT_EQ(code_en("b1"), CASE_VIDE);
  EXPECT_EQ(code_en("h8"), CAVALIER_BLANC) << "White promoted to a knight";
  EXPECT_EQ(code_en("d4"), CASE_VIDE) << "the pawn taken en passant by Black";
  EXPECT_EQ(code_en("d3"), CASE_VIDE);
  EXPECT_EQ(code_en("c2"), CASE_VIDE);

  const QStringList l = lignes();
  // Seven White moves, six Black moves and the result line make 14.
  ASSERT_EQ(l.size(), 14);
  EXPECT_EQ(l[5], QStringLiteral("    ..... e4xd3e.p."));
  EXPECT_EQ(l[9], francais() ? QStringLiteral("    ..... c2xb1=D") : QStringLiteral("    ..... c2xb1=Q"));
  EXPECT_EQ(l[12], francais() ? QStringLiteral(" 7.g7xh8=C") : QStringLiteral(" 7.g7xh8=N"));
  EXPECT_EQ(l[13], QStringLiteral("0-1"));
  EXPECT_EQ(numero_coup, 7);
  EXPECT_EQ(dernier_trait, BLANC) << "White moved last: Black is to move";
  EXPECT_EQ(resultat_partie, "0-1");
}

// Four runs: White or Black at the bottom, each with notation style 1 and 2.
INSTANTIATE_TEST_SUITE_P(OrientationsEtLettres, RejeuPartiesReelles,
                         ::testing::Combine(::testing::Values(BLANC, NOIR), ::testing::Values(1, 2)));

// With Black at the bottom, `Piece` takes columns counted from the h-file. Here g1 is column 2, f1
// column 3, h1 column 1 and e1 column 4.
TEST_F(Rejeu, NoirEnBasLePetitRoqueBlancVaDeLaColonneQuatreADeux) {
  nouvelle_partie(NOIR);
  style_notation = 2;
  rejoue("1.Nf3 Nf6 2.g3 g6 3.Bg2 Bg7 4.O-O ", NOIR);
  EXPECT_EQ(echiquier_->Piece(2, 1), ROI_BLANC);
  EXPECT_EQ(echiquier_->Piece(3, 1), TOUR_BLANCHE);
  EXPECT_EQ(echiquier_->Piece(1, 1), CASE_VIDE);
  EXPECT_EQ(echiquier_->Piece(4, 1), CASE_VIDE);
  // After White castles, its entry is -1 while Black's stays 0.
  EXPECT_EQ(roque_interdit[BLANC], -1);
  EXPECT_EQ(roque_interdit[NOIR], 0) << "Black's king and rooks have not moved";
  EXPECT_EQ(dernier_trait, BLANC);
  // Four White moves and three Black moves make 7 lines, with no result line.
  EXPECT_EQ(lignes().size(), 7);
}

TEST_F(Rejeu, UnRoiOuUneTourPartiDeSaCaseEnleveLeRoqueASonCamp) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  // Rh3 moves only the h-rook, so White loses the king-side castling alone.
  rejoue("1.h4 e5 2.Rh3 ", BLANC);
  EXPECT_FALSE(roque_permis(BLANC, AILE_ROI));
  EXPECT_TRUE(roque_permis(BLANC, AILE_DAME)) << "the a-rook has not moved";
  EXPECT_EQ(roque_interdit[NOIR], 0);
  // A king that steps off its square and comes back has lost castling all the same.
  rejoue("1.e4 e5 2.Ke2 Ke7 3.Ke1 ", BLANC);
  EXPECT_EQ(code_en("e1"), ROI_BLANC);
  EXPECT_EQ(roque_interdit[BLANC], -1);
  EXPECT_EQ(roque_interdit[NOIR], -1);
  // A rook taken on its corner ends its side's castling too.
  rejoue("1.b3 g5 2.Bb2 Bg7 3.Bxg7 Nf6 4.Bxh8 ", BLANC);
  EXPECT_EQ(code_en("h8"), FOU_BLANC);
  EXPECT_FALSE(roque_permis(NOIR, AILE_ROI));
  EXPECT_TRUE(roque_permis(NOIR, AILE_DAME));
  EXPECT_EQ(roque_interdit[BLANC], 0) << "White's king and rooks have not moved";
}

TEST_F(Rejeu, LeGrandRoqueResteJouableQuandSeuleLaTourDuRoiABouge) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  rejoue("1.h4 d5 2.Rh3 Bf5 3.d3 Nc6 4.Nc3 Qd7 5.Be3 O-O-O 6.Qd2 e5 7.O-O-O ", BLANC);
  // An empty box list means no move of the text was refused.
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty()) << BoitesEnTest::textes().join(" | ").toStdString();
  EXPECT_EQ(code_en("c1"), ROI_BLANC);
  EXPECT_EQ(code_en("d1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("c8"), ROI_NOIR);
  EXPECT_EQ(lignes().size(), 13);
}

// The h-rook leaves h1 and comes back, yet castling stays lost, so 7.O-O is refused.
TEST_F(Rejeu, UnRoqueVersUneTourRevenueDansSonCoinEstRefuse) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  // The queued No answers the refusal box and stops the replay.
  BoitesEnTest::repond(boite::NON);
  rejoue("1.h4 h5 2.Rh3 Rh6 3.Rh1 Rh8 4.e3 e6 5.Be2 Be7 6.Nf3 Nf6 7.O-O Nc6 ", BLANC);
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  // Text 340 introduces a refused White move and text 342 follows the move number.
  EXPECT_EQ(BoitesEnTest::vues()[0].texte, texte(340) + QStringLiteral("7") + texte(342));
  EXPECT_EQ(BoitesEnTest::vues()[0].style, boite::OUI_NON);
  EXPECT_EQ(lignes().size(), 12) << "No ends the replay before the castling";
  EXPECT_EQ(numero_coup, 6) << "the number of the move not played is not kept";
  EXPECT_EQ(code_en("e1"), ROI_BLANC);
  // 13 entries: the start plus the 12 lines of the six full moves.
  EXPECT_EQ(historique_positions.size(), 13u);
}

// A move the rules refuse is never played nor kept: No ends the load there, Yes goes on to the game's result.
TEST_F(Rejeu, UnCoupRefuseDemandeSilFautContinuer) {
  const std::string loyd = "1.e3 a5 2.Qh5 Ra6 3.Qxa5 h5 4.h4 Rah6 5.Qxc7 f6 6.Qxd7 Kf7 7.Qxb7 Qd3 8.Qxb8 Qh7 "
                           "9.Qxc8 Kg6 10.Qe6";  // Black stalemated
  // `lignes` counts the displayed lines. The history is checked against one more than that, for
  // the start position.
  const struct { std::string movetext; boite::Reponse reponse; int question;  // 340: White's move, 341: Black's
                 const char* numero; std::string partie, resultat; int lignes; } cas[] = {
      {"1.e4 e5 2.Nf3 Ke6 3.Nc3 1-0 ", boite::NON, 341, "2", "1.e4 e5 2.Nf3", "*", 3},
      {"1.e4 e5 2.Nf3 Ke6 3.Nc3 1-0 ", boite::OUI, 341, "2", "1.e4 e5 2.Nf3", "1-0", 4},
      {"1.f3 e5 2.g4 Qh4 3.e4 Qxe4 * ", boite::NON, 340, "3", "1.f3 e5 2.g4 Qh4", "0-1", 5},  // after mate
      {"1.e4 f6 2.Qh5 e5 3.d3 * ", boite::OUI, 341, "2", "1.e4 f6 2.Qh5", "*", 3},  // its king left attacked
      {"1.e4 2.d4 * ", boite::NON, 340, "2", "1.e4", "*", 1},  // not White's turn
      {loyd + " Qg8 11.Qe8 * ", boite::NON, 341, "10", loyd, "1/2-1/2", 20},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.movetext);
    // The comma operator chains the resets, so each case starts with no boxes, a new game, style 2
    // and its own queued answer.
    BoitesEnTest::efface(), nouvelle_partie(BLANC), style_notation = 2, BoitesEnTest::repond(c.reponse);
    rejoue(c.movetext.c_str(), BLANC);
    // Exactly one box is expected per case.
    EXPECT_EQ(BoitesEnTest::textes(), QStringList{texte(c.question) + QString::fromLatin1(c.numero) + texte(342)});
    EXPECT_EQ(BoitesEnTest::vues().value(0).titre, QStringLiteral("Morvandel"));
    EXPECT_EQ(std::pair(texte_partie, resultat_partie), std::pair(c.partie, c.resultat));
    EXPECT_EQ(lignes().size(), c.lignes);
    EXPECT_EQ(historique_positions.size(), static_cast<size_t>(c.lignes) + 1);
  }
}

TEST_F(Rejeu, UneTourQuiNePeutVenirEstPriseDeLAutreTour) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  // The hint names the a-rook, which the king blocks: the h-rook goes.
  rejoue("1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.Rag1 ", BLANC);
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty()) << BoitesEnTest::textes().join(" | ").toStdString();
  EXPECT_EQ(code_en("g1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("h1"), CASE_VIDE);
  EXPECT_EQ(code_en("a1"), TOUR_BLANCHE);
  EXPECT_EQ(lignes().back(), QStringLiteral(" 4.Rh1-g1"));
}

TEST_F(Rejeu, UneEtoileSeuleVideLaPartie) {
  nouvelle_partie(BLANC);
  // This does what `rejoue` does, written out.
  texte_partie = "1.e4 e5 ";
  rejoue_partie(controles_, BLANC);
  ASSERT_EQ(lignes().size(), 2);
  rejoue("  *  ", BLANC);
  EXPECT_TRUE(lignes().isEmpty());
  EXPECT_EQ(historique_positions.size(), 1u);
  // A lone "*" empties the stored movetext and the lines, and leaves only the start position in
  // the history.
  EXPECT_EQ(texte_partie, "");
  EXPECT_EQ(code_en("e2"), PION_BLANC);
  EXPECT_EQ(numero_coup, 0);
  // At the start `dernier_trait` is NOIR, that is, White is to move.
  EXPECT_EQ(dernier_trait, NOIR);
}

TEST_F(Rejeu, UnResultatALaPlaceDuCoupNoir) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  rejoue("1.e4 e5 2.Nf3 1-0 ", BLANC);
  const QStringList l = lignes();
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[3], QStringLiteral("1-0"));
  // Three moves plus the result line give 4 lines; with the start position the history holds 5
  // entries.
  EXPECT_EQ(historique_positions.size(), 5u);
  EXPECT_EQ(dernier_trait, BLANC);
  EXPECT_EQ(resultat_partie, "1-0");

  // Without a result and without the final blank: no extra line.
  rejoue("1.e4 e5", BLANC);
  EXPECT_EQ(lignes().size(), 2);
  EXPECT_EQ(historique_positions.size(), 3u);
  EXPECT_EQ(code_en("e5"), PION_NOIR);
}

TEST_F(Rejeu, NumerosEspacesCommentairesEtVariantesSontSautes) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  // Skipped are the extra spaces after a number, {…} comments, (…) variations, $ annotations, text
  // from ";" to the line end and the "3..." continuation number. The "!?" suffix stays on the
  // move.
  rejoue("1.  e4 {a good move} e5 (1...c5 2.Nf3) 2. Nf3 $1 Nc6!? ; the usual\r\n3.Bb5 3... a6 ", BLANC);
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty()) << BoitesEnTest::textes().join(" | ").toStdString();
  const QStringList l = lignes();
  ASSERT_EQ(l.size(), 6);
  // The expected line is written with C and turned into "Nb8-c6!?", the style-2 form.
  EXPECT_EQ(l[3], QStringLiteral("    ..... Cb8-c6!?").replace(QLatin1Char('C'), QLatin1Char('N')));
  EXPECT_EQ(code_en("a6"), PION_NOIR);
  EXPECT_EQ(code_en("c5"), CASE_VIDE) << "the variation is not played";
  EXPECT_EQ(numero_coup, 3);
}

TEST_F(Rejeu, RienNEstLuAvantLePremierNumero) {
  nouvelle_partie(BLANC);
  style_notation = 2;
  // Without a move number nothing is played: no line, and only the start position in the history.
  rejoue("e4 e5 Nf3", BLANC);
  EXPECT_TRUE(lignes().isEmpty());
  EXPECT_EQ(historique_positions.size(), 1u);
}

TEST_F(Rejeu, UnDossierDePiecesIntrouvableArreteLeRejeuAvecSonMessage) {
  // A copy of the piece set, whose White pawn goes missing once the board is set up.
  const QString jeu = dossier() + QStringLiteral("/pieces/");
  QDir().mkpath(jeu);
  // Copies the twelve files numbered 2 to 13 into the test folder.
  for (int code = 2; code <= 13; ++code)
    ASSERT_TRUE(QFile::copy(dossier_pieces() + QString::number(code) + QStringLiteral(".ico"),
                            jeu + QString::number(code) + QStringLiteral(".ico")));
  // The board is set up from the copy while every file still exists. The file is removed only
  // afterwards, so the failure happens during the replay.
  echiquier_->init_echiquier(BLANC, jeu, QString());
  ASSERT_TRUE(QFile::remove(jeu + QStringLiteral("8.ico")));
  // The queued OK closes the warning box the replay shows.
  BoitesEnTest::repond(boite::OK);
  style_notation = 2;
  rejoue("1.e4 e5 ", BLANC);
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  EXPECT_TRUE(BoitesEnTest::vues()[0].texte.contains(QStringLiteral("8.ico"))) << BoitesEnTest::vues()[0].texte.toStdString();
  EXPECT_EQ(BoitesEnTest::vues()[0].titre, QStringLiteral("Attention"));
  EXPECT_EQ(BoitesEnTest::vues()[0].style, boite::EXCLAMATION);
}

TEST(PromotionMarques, LettresFrancaisesEtAnglaises) {
  // French (D, C, T, F) and English (Q, N, R, B) letters are both read after "=". A trailing "+"
  // or "#" is ignored.
  EXPECT_EQ(code_promotion_marques("=D", BLANC), DAME_BLANCHE);
  EXPECT_EQ(code_promotion_marques("=Q+", BLANC), DAME_BLANCHE);
  EXPECT_EQ(code_promotion_marques("=C", NOIR), CAVALIER_NOIR);
  // A lowercase letter is accepted too.
  EXPECT_EQ(code_promotion_marques("=n", NOIR), CAVALIER_NOIR);
  EXPECT_EQ(code_promotion_marques("=T", BLANC), TOUR_BLANCHE);
  // R gives a rook, so it is read as the English letter.
  EXPECT_EQ(code_promotion_marques("=R", BLANC), TOUR_BLANCHE);
  EXPECT_EQ(code_promotion_marques("=F#", NOIR), FOU_NOIR);
  EXPECT_EQ(code_promotion_marques("=B", NOIR), FOU_NOIR);
  // 0 is returned when no promotable piece can be read: a king letter, a missing "=" or a missing
  // letter.
  EXPECT_EQ(code_promotion_marques("=K", BLANC), 0) << "no promotion to a king";
  EXPECT_EQ(code_promotion_marques("+", BLANC), 0);
  EXPECT_EQ(code_promotion_marques("=", BLANC), 0);
}
