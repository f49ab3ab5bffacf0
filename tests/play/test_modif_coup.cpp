// Changing the last move of the game.
#include <gtest/gtest.h>

#include "chess/etat.h"
#include "chess/regles.h"
#include "localisation/textes_langue.h"
#include "platform/boites.h"
#include "play/modif_coup.h"
#include "play/partie.h"
#include "play/rejoue.h"
#include "tests/play/aide_commandes.h"

using plateforme::BoitesEnTest;

namespace {

// Each test runs once per parameter, BLANC or NOIR as instantiated below, and that orientation is
// passed both to nouvelle_partie and to rejoue_partie.
class ModifCoup : public TestCommandes, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TestCommandes::SetUp();
    // Each test starts from a new game in the parameter's orientation, so no state from an earlier
    // test is left over.
    nouvelle_partie(GetParam());
  }
  void rejoue(const char* movetext, int style = 2) {
    // The style is set before the replay so the move list is built in it; only the first test uses
    // style 1, all others the default 2.
    style_notation = style;
    texte_partie = movetext;
    rejoue_partie(controles_, GetParam());
  }
  // Everything the command may change, to compare before and after.
  struct Instantane {
    std::string controle;
    TableauCases plateau;
    std::vector<std::string> historique;
    QStringList lignes;
    std::string partie, longue;
    int numero, trait, roque_b, roque_n, passant_b, passant_n;
    // The defaulted equality compares every field, so a single == tells whether the command
    // changed anything at all.
    bool operator==(const Instantane&) const = default;
  };
  Instantane instantane() {
    // Aggregate initialization: the values must stay in the order the fields are declared in
    // Instantane.
    return {chaine_du_controle(*echiquier_), tab_echiquier, historique_positions, lignes(), texte_partie,
            texte_partie_longue, numero_coup, dernier_trait, roque_interdit[BLANC], roque_interdit[NOIR],
            passant_blanc, passant_noir};
  }
};

}  // namespace

TEST_P(ModifCoup, LaReponseNoireEstRemplacee) {
  rejoue("1.e4 e5", 1);
  texte_partie = "1.e4 e5";
  // Input and answers are queued before the call: the text goes to the input box, OUI to the
  // confirmation that follows it.
  BoitesEnTest::saisit(QStringLiteral("e6"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  // Two boxes: the input box quoting the old move, then the confirmation naming the new one in
  // long notation.
  ASSERT_EQ(BoitesEnTest::vues().size(), 2);
  EXPECT_EQ(BoitesEnTest::vues()[0].texte,
            texte(112) + QStringLiteral("    ..... e7-e5]\r\n") + texte(113));
  EXPECT_EQ(BoitesEnTest::vues()[0].titre, QStringLiteral("Morvandel"));
  EXPECT_EQ(BoitesEnTest::vues()[1].texte, texte(521) + QStringLiteral("e7-e6") + texte(522));
  EXPECT_EQ(lignes().back(), QStringLiteral("    ..... e7-e6"));
  // Start, after e4 and after e6: the position of the replaced move is dropped, not kept beside
  // the new one.
  EXPECT_EQ(historique_positions.size(), 3u);
  EXPECT_EQ(historique_positions.back(), chaine_du_controle(*echiquier_));
  EXPECT_EQ(code_en("e6"), PION_NOIR);
  EXPECT_EQ(code_en("e5"), CASE_VIDE);
  EXPECT_EQ(code_en("e7"), CASE_VIDE);
  EXPECT_EQ(texte_partie, "1.e4 e6");
  EXPECT_EQ(texte_partie_longue, "1.e2-e4 e7-e6");
  EXPECT_EQ(dernier_trait, NOIR);
  // Black moved last, so the move number stays at 1.
  EXPECT_EQ(numero_coup, 1);
}

TEST_P(ModifCoup, LeNumeroDuCoupBlancReste) {
  rejoue("1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 "
         "11.c4 c6 12.cxb5 ");
  // Eleven full moves make 22 lines and 12.cxb5 the 23rd.
  ASSERT_EQ(lignes().size(), 23);
  BoitesEnTest::saisit(QStringLiteral("Nc3"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(lignes().back(), QStringLiteral(" 12.Nb1-c3"));
  EXPECT_TRUE(texte_partie.ends_with("11.c4 c6 12.Nc3")) << texte_partie;
  EXPECT_TRUE(texte_partie_longue.ends_with("11.c3-c4 c7-c6 12.Nb1-c3")) << texte_partie_longue;
  // Replacing 12.cxb5 undoes the capture before Nc3 is played.
  EXPECT_EQ(code_en("b5"), PION_NOIR) << "the pawn taken by the old move is back";
  EXPECT_EQ(code_en("c4"), PION_BLANC);
  EXPECT_EQ(code_en("c3"), CAVALIER_BLANC);
  EXPECT_EQ(numero_coup, 12) << "the next White move is numbered 13";
  // Still 24 positions, the start and 23 half-moves: the count does not grow on replacement.
  EXPECT_EQ(historique_positions.size(), 24u);
}

TEST_P(ModifCoup, UnCoupImpossibleLaissePartieIntacte) {
  rejoue("1.e4 e5 2.Nf3 ");
  const Instantane avant = instantane();
  // Each input is impossible in the position after 1.e4 e5, where the replaced 2.Nf3 was played.
  for (const char* mauvais : {"Nd4", "Ke3", "Qh8", "zz9"}) {
    // A text that is no move at all is first refused by the move reader.
    const bool illisible = std::string(mauvais) == "zz9";
    BoitesEnTest::efface();
    BoitesEnTest::saisit(QString::fromLatin1(mauvais));
    BoitesEnTest::repond(boite::OK);
    // The unreadable text raises one more box from the move reader, so three boxes are seen
    // instead of two.
    if (illisible) BoitesEnTest::repond(boite::OK);
    modifie_dernier_coup(controles_);
    ASSERT_EQ(BoitesEnTest::vues().size(), illisible ? 3 : 2) << mauvais;
    // Whatever the cause, the last box is text 520 in the exclamation style.
    EXPECT_EQ(BoitesEnTest::vues().back().texte, texte(520));
    EXPECT_EQ(BoitesEnTest::vues().back().style, boite::EXCLAMATION);
    // The snapshot is compared after every try, so any trace left by one refusal fails at that
    // input.
    EXPECT_TRUE(instantane() == avant) << mauvais;
  }
}

TEST_P(ModifCoup, UnCoupQuiLaisseLeRoiEnEchecEstRefuse) {
  rejoue("1.e4 e5 2.Qh5 Nc6 ");
  const Instantane avant = instantane();
  // f7-f6 opens the diagonal from h5 to the Black king.
  BoitesEnTest::saisit(QStringLiteral("f6"));
  BoitesEnTest::repond(boite::OK);
  modifie_dernier_coup(controles_);
  // Only the input box and the refusal: no confirmation is asked for a move that leaves the king
  // in check.
  ASSERT_EQ(BoitesEnTest::vues().size(), 2);
  EXPECT_EQ(BoitesEnTest::vues()[1].texte, texte(520));
  EXPECT_TRUE(instantane() == avant);
  // g7-g6 shuts it: accepted.
  BoitesEnTest::efface();
  BoitesEnTest::saisit(QStringLiteral("g6"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(lignes().back(), QStringLiteral("    ..... g7-g6"));
  // The knight is back on b8 because Nc6 is undone before g6 is played.
  EXPECT_EQ(code_en("b8"), CAVALIER_NOIR);
}

TEST_P(ModifCoup, NonLaissePartieIntacte) {
  rejoue("1.d4 d5 2.c4 ");
  const Instantane avant = instantane();
  BoitesEnTest::saisit(QStringLiteral("Nf3"));
  // Answering No at the confirmation must leave everything as it was.
  BoitesEnTest::repond(boite::NON);
  modifie_dernier_coup(controles_);
  EXPECT_TRUE(instantane() == avant);
  // Cancel (an empty answer) asks nothing more.
  BoitesEnTest::efface();
  BoitesEnTest::saisit(QString());
  modifie_dernier_coup(controles_);
  // A cancelled input shows only the input box itself.
  EXPECT_EQ(BoitesEnTest::vues().size(), 1);
  EXPECT_TRUE(instantane() == avant);
}

TEST_P(ModifCoup, RienSansCoupNiApresUnResultat) {
  // With no move yet, the command shows no box.
  modifie_dernier_coup(controles_);
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty());
  // A result after the last move also stops the command before any box.
  rejoue("1.e4 e5 2.Nf3 1-0 ");
  modifie_dernier_coup(controles_);
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty());
}

TEST_P(ModifCoup, UnRoqueDeplaceAussiLaTour) {
  rejoue("1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.d3 ");
  BoitesEnTest::saisit(QStringLiteral("O-O"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(lignes().back(), QStringLiteral(" 4.O-O"));
  EXPECT_EQ(code_en("g1"), ROI_BLANC);
  EXPECT_EQ(code_en("f1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("h1"), CASE_VIDE);
  // The pawn returns to d2, so the castling is judged from the position before 4.d3.
  EXPECT_EQ(code_en("d3"), CASE_VIDE);
  EXPECT_EQ(code_en("d2"), PION_BLANC);
  EXPECT_TRUE(texte_partie.ends_with("4.O-O")) << texte_partie;
}

TEST_P(ModifCoup, UnRoqueChangeRetrouveLeDroitDeRoquer) {
  rejoue("1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.d3 d6 5.Be3 Be6 6.Qd2 Qd7 7.Nc3 Nf6 8.O-O ");
  // -1 marks White's castling as lost after 8.O-O.
  ASSERT_EQ(roque_interdit[BLANC], -1);
  // The short castling becomes the long one.
  BoitesEnTest::saisit(QStringLiteral("O-O-O"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  ASSERT_EQ(BoitesEnTest::vues().size(), 2) << BoitesEnTest::textes().join(" | ").toStdString();
  EXPECT_EQ(lignes().back(), QStringLiteral(" 8.O-O-O"));
  EXPECT_EQ(code_en("c1"), ROI_BLANC);
  EXPECT_EQ(code_en("d1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("a1"), CASE_VIDE);
  EXPECT_EQ(code_en("h1"), TOUR_BLANCHE);
  EXPECT_EQ(code_en("g1"), CASE_VIDE);
  // Long castling loses the right just as the short one did.
  EXPECT_EQ(roque_interdit[BLANC], -1);
  // Then a pawn move instead: the king never moved, it may still castle.
  BoitesEnTest::efface();
  BoitesEnTest::saisit(QStringLiteral("h3"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(code_en("e1"), ROI_BLANC);
  EXPECT_EQ(code_en("a1"), TOUR_BLANCHE);
  // With the castling replaced by h3, White's rights come back to 0 and Black's stay 0.
  EXPECT_EQ(roque_interdit[BLANC], 0);
  EXPECT_EQ(roque_interdit[NOIR], 0);
}

TEST_P(ModifCoup, UnPasDuRoiChangeRendLeRoqueSeulementSIlNAvaitJamaisBouge) {
  rejoue("1.e4 e5 2.Nf3 Ke7 ");
  ASSERT_EQ(roque_interdit[NOIR], -1);
  BoitesEnTest::saisit(QStringLiteral("Nc6"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(code_en("e8"), ROI_NOIR);
  // Replacing the king step 2...Ke7 restores Black's right because the king had not moved before
  // it.
  EXPECT_EQ(roque_interdit[NOIR], 0) << "Black's king had never left e8";
  EXPECT_EQ(roque_interdit[BLANC], 0);

  // A king that had already walked keeps its loss.
  BoitesEnTest::efface();
  // The king left e1 and came back before 4.Ke2, so replacing that last step does not give the
  // right back.
  rejoue("1.e4 e5 2.Ke2 Nc6 3.Ke1 Nf6 4.Ke2 ");
  BoitesEnTest::saisit(QStringLiteral("Nf3"));
  BoitesEnTest::repond(boite::OUI);
  modifie_dernier_coup(controles_);
  EXPECT_EQ(code_en("e1"), ROI_BLANC);
  EXPECT_EQ(code_en("f3"), CAVALIER_BLANC);
  // The right stays lost at -1 even though the king stands on e1.
  EXPECT_EQ(roque_interdit[BLANC], -1);
}

// The wings the changed move had taken away come back when the game shows
// they were held: each row a game, the new last move and the rights after it
// as "KQkq" with "-" for a lost wing.
TEST_P(ModifCoup, ChaqueAileRevientSelonLaPartie) {
  struct Cas {
    const char* partie;
    const char* nouveau;
    const char* droits;
  };
  const Cas cas[] = {
      {"1.h4 e5 2.Rh3 ", "Nf3", "KQkq"},                    // the rook never left before
      {"1.h4 e5 2.Rh3 Nc6 3.Rh1 Nf6 4.Nf3 ", "e3", "-Qkq"},  // it had left and come back
      {"1.a4 e5 2.Ra3 ", "Nf3", "KQkq"},
      {"1.b3 g5 2.Bb2 Bg7 3.Bxg7 Nf6 4.Bxh8 ", "Bxf6", "KQkq"},  // the rook taken on h8 is back
      {"1.h4 h5 2.Rh3 Rh6 3.e3 Ra6 ", "Rg6", "-Q-q"},       // Black's rook had left too
      {"1.e4 e5 2.Nf3 Nc6 3.Bc4 Nf6 4.O-O ", "d3", "KQkq"},  // a castling had both wings
  };
  // With the recorded states of the positions, and from the board entries
  // alone as in a history without them.
  for (bool avec_etats : {true, false}) {
    for (const Cas& c : cas) {
      BoitesEnTest::efface();
      rejoue(c.partie);
      // Without recorded states, the rights must be rebuilt from the board entries alone, and both
      // paths must give the same string.
      if (!avec_etats) partie_en_main().etats_positions.clear();
      BoitesEnTest::saisit(QString::fromLatin1(c.nouveau));
      BoitesEnTest::repond(boite::OUI);
      modifie_dernier_coup(controles_);
      // Two boxes, the input and the confirmation: a refusal would show a third.
      ASSERT_EQ(BoitesEnTest::vues().size(), 2) << c.partie << BoitesEnTest::textes().join(" | ").toStdString();
      std::string d;
      d += roque_permis(BLANC, AILE_ROI) ? 'K' : '-';
      d += roque_permis(BLANC, AILE_DAME) ? 'Q' : '-';
      d += roque_permis(NOIR, AILE_ROI) ? 'k' : '-';
      d += roque_permis(NOIR, AILE_DAME) ? 'q' : '-';
      EXPECT_EQ(d, c.droits) << c.partie << c.nouveau << (avec_etats ? "" : " without states");
    }
  }
}

// Every ModifCoup test runs twice, once with White and once with Black as the parameter.
INSTANTIATE_TEST_SUITE_P(Orientations, ModifCoup, ::testing::Values(BLANC, NOIR));

TEST(RemplaceDernierCoup, GardeNumeroEtSeparateurs) {
  // Only the last move token changes; its number and the separators around it stay.
  EXPECT_EQ(remplace_dernier_coup("1.e4 e5 2.Nf3", "Nc3"), "1.e4 e5 2.Nc3");
  EXPECT_EQ(remplace_dernier_coup("1.e4 e5 ", "e6"), "1.e4 e6 ");
  // A trailing result marker such as "*" is kept after the new move.
  EXPECT_EQ(remplace_dernier_coup("1.e4 e5 *", "e6"), "1.e4 e6 *");
  EXPECT_EQ(remplace_dernier_coup("1. e4", "d4"), "1. d4");
  // The "..." of a Black move number stays attached to the new move.
  EXPECT_EQ(remplace_dernier_coup("12...Nf6", "Nc6"), "12...Nc6");
  // A text of blanks has no move to replace and comes back as it was.
  EXPECT_EQ(remplace_dernier_coup("  ", "e4"), "  ");
  EXPECT_EQ(remplace_dernier_coup("", "e4"), "");
}
