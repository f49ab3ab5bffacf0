// The game commands on the board window: set-up, hint, draw offer,
// resignation, the comment button, copy and paste from the menu.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "chess/evaluation.h"
#include "chess/poids.h"
#include "localisation/textes_langue.h"
#include "openings/base_eco.h"
#include "openings/reglages_ouvertures.h"
#include "platform/fenetres.h"
#include "platform/boites.h"
#include "platform/minuterie.h"
#include "play/commandes_partie.h"
#include "play/conseil.h"
#include "play/jeu.h"
#include "play/machine.h"
#include "play/mise_en_place.h"
#include "play/navigation.h"
#include "play/nulle_abandon.h"
#include "play/rejoue.h"
#include "tests/play/aide_plateau.h"

using plateforme::BoitesEnTest;

namespace {

// Board fixture for the command tests: SetUp resets the evaluation weights and sets
// profondeur_max[1] to 1 for the searches behind hints and machine moves.
class Commandes : public TestPlateau {
 protected:
  void SetUp() override {
    TestPlateau::SetUp();
    reinitialise_poids();
    profondeur_max[1] = 1;
  }
  void TearDown() override {
    // One test installs a ferme_connexion_reseau hook that captures a local counter by reference;
    // clearing it here keeps that hook from outliving the test.
    ferme_connexion_reseau() = nullptr;
    TestPlateau::TearDown();
  }
  void rejoue(const char* movetext) {
    // The window's controls are read first, then texte_partie is set and replayed with the current
    // player colour.
    ControlesPartie c = p->controles();
    texte_partie = movetext;
    rejoue_partie(c, couleur_joueur);
  }
  // The replay as the loaders call it, on a fresh game of `movetext`.
  static void rejoue_feuille(const char* movetext) { Partie f; f.texte_partie = movetext; rejoue_partie(std::move(f)); }
  int nb_pieces() const {
    int n = 0;
    for (int c = 1; c <= 8; ++c)
      for (int l = 1; l <= 8; ++l) n += p->Echiquier->Piece(c, l) != CASE_VIDE;
    return n;
  }
};

// A position where Black has lost its queen and both rooks.
const char* const NOIR_PERDU[8] = {
    "..b.kbn.",  //
    "pppppppp",  //
    "........",  //
    "........",  //
    "........",  //
    "........",  //
    "PPPPPPPP",  //
    "RNBQKBNR",  //
};

}  // namespace

// --- Set-up ----------------------------------------------------------------------

TEST_F(Commandes, LaMiseEnPlaceDuMenuOuvreLePlateauEtLeVide) {
  // No board window exists before the menu command, so menu_position_Click has to create it.
  ASSERT_EQ(plateau::existante(), nullptr);
  texte_partie = "1.e4 e5";
  resultat_partie = "1-0";
  // A game record and a result are set first, so the test shows that set-up clears them to "" and
  // "*".
  menu_position_Click();
  p = plateau::existante();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(nb_pieces(), 0);
  // In these tests etat_clic is 99 during set-up and 0 during play.
  EXPECT_EQ(etat_clic, 99);
  EXPECT_EQ(piece_choisie, 0);
  EXPECT_EQ(couleur_joueur, BLANC);
  EXPECT_EQ(dernier_trait, NOIR);
  EXPECT_TRUE(p->Frame1->isVisibleTo(p));
  EXPECT_FALSE(p->Command3->isEnabled());
  EXPECT_EQ(p->List1->count(), 0);
  EXPECT_TRUE(historique_positions.empty());
  EXPECT_EQ(texte_partie, "") << "a clean game record";
  EXPECT_EQ(resultat_partie, "*");
  // Every palette button from index 2 to 13 must carry a loaded pixmap.
  for (int code = 2; code <= 13; ++code) EXPECT_FALSE(p->Piece[code]->pixmap().isNull()) << code;

  // A second time: the same state.
  menu_position_Click();
  // A second call reuses the same window and leaves it in the same empty set-up state.
  EXPECT_EQ(plateau::existante(), p);
  EXPECT_EQ(nb_pieces(), 0);
  EXPECT_EQ(etat_clic, 99);
  EXPECT_TRUE(historique_positions.empty());
}

TEST_F(Commandes, LaPaletteChoisitPuisRelache) {
  ouvre();
  entre_mise_en_place(*p);
  QTest::mouseClick(p->Piece[ROI_BLANC], Qt::LeftButton);
  // The first click picks the piece: piece_choisie becomes 1 and piece_levee holds its code.
  EXPECT_EQ(piece_choisie, 1);
  EXPECT_EQ(p->piece_levee, ROI_BLANC);
  QTest::mouseClick(p->Piece[ROI_BLANC], Qt::LeftButton);
  EXPECT_EQ(piece_choisie, 0) << "a second click drops the pick";
  // The queen click picks the queen; the rook click only drops that pick, so piece_levee still
  // holds the queen.
  QTest::mouseClick(p->Piece[DAME_NOIRE], Qt::LeftButton);
  QTest::mouseClick(p->Piece[TOUR_NOIRE], Qt::LeftButton);
  EXPECT_EQ(piece_choisie, 0) << "another picture while one is picked only drops it";
  EXPECT_EQ(p->piece_levee, DAME_NOIRE);
  // A square clicked without a pick is emptied; with one it gets the piece.
  pose_piece(CAVALIER_BLANC, "c3");
  EXPECT_EQ(controle("c3"), CAVALIER_BLANC);
  clic("c3");
  EXPECT_EQ(controle("c3"), CASE_VIDE);
}

TEST_F(Commandes, SansLesDeuxRoisLaMiseEnPlaceContinue) {
  ouvre();
  entre_mise_en_place(*p);
  pose_piece(ROI_BLANC, "e1");
  BoitesEnTest::repond(boite::OK);
  // Command4 ends the set-up. With a single king it returns false, shows texte(176) and keeps the
  // set-up open: etat_clic 99 and the palette frame still visible.
  EXPECT_FALSE(Command4_Click(*p));
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  EXPECT_EQ(BoitesEnTest::vues()[0].texte, texte(176));
  EXPECT_EQ(etat_clic, 99);
  EXPECT_TRUE(p->Frame1->isVisibleTo(p));
  // A bad move number is refused too.
  pose_piece(ROI_NOIR, "e8");
  // Once both kings are placed, the move-number field is checked: "abc" opens texte(233), and "0"
  // is refused as well.
  p->texte_coup->setText(QStringLiteral("abc"));
  BoitesEnTest::repond(boite::OK);
  EXPECT_FALSE(Command4_Click(*p));
  EXPECT_EQ(BoitesEnTest::vues().back().texte, texte(233));
  p->texte_coup->setText(QStringLiteral("0"));
  BoitesEnTest::repond(boite::OK);
  EXPECT_FALSE(Command4_Click(*p));
  EXPECT_EQ(etat_clic, 99);
}

TEST_F(Commandes, LaPartieCommenceAuNumeroDuChamp) {
  ouvre();
  entre_mise_en_place(*p);
  pose_piece(ROI_BLANC, "e1");
  pose_piece(ROI_NOIR, "e8");
  pose_piece(PION_BLANC, "e2");
  // Field 50 gives numero_coup 49, because White's first move raises it to 50, as the " 50.e2-e4"
  // line shows.
  p->texte_coup->setText(QStringLiteral("50"));
  QTest::mouseClick(p->Command4, Qt::LeftButton);
  EXPECT_EQ(etat_clic, 0);
  EXPECT_FALSE(p->Frame1->isVisibleTo(p));
  EXPECT_TRUE(p->Command3->isEnabled());
  EXPECT_EQ(p->List1->count(), 0);
  ASSERT_EQ(historique_positions.size(), 1u);
  // The history holds only the set-up position, serialized from the board control.
  EXPECT_EQ(historique_positions[0], chaine_position_de([this](int c, int l) { return p->Echiquier->Piece(c, l); }));
  EXPECT_EQ(tableau("e2"), PION_BLANC);
  EXPECT_EQ(numero_coup, 49);
  EXPECT_EQ(dernier_trait, NOIR);
  EXPECT_TRUE(lignes_commentaire().contains(texte(175)));
  // White moves first, numbered as the field said.
  coup("e2", "e4");
  EXPECT_EQ(lignes_liste(), QStringList{QStringLiteral(" 50.e2-e4")});
}

TEST_F(Commandes, LaMiseEnPlaceTourneLePlateauAvecLesBlancsEnBas) {
  // The player starts as Black, so set-up must turn the board round.
  couleur_joueur = NOIR;
  ouvre();
  ASSERT_EQ(couleur_joueur, NOIR);
  rejoue("1.e4 e5 ");
  entre_mise_en_place(*p);
  // Set-up switches couleur_joueur to White, and the coordinates follow: repere[0] reads "a".
  EXPECT_EQ(couleur_joueur, BLANC);
  EXPECT_EQ(p->repere[0]->text(), QStringLiteral("a")) << "the coordinates follow the board";
  pose_piece(ROI_BLANC, "e1");
  pose_piece(ROI_NOIR, "e8");
  pose_piece(PION_BLANC, "d2");
  EXPECT_EQ(p->Echiquier->Piece(4, 7), PION_BLANC) << "d2 drawn with White at the bottom";
  ASSERT_TRUE(Command4_Click(*p));
  coup("d2", "d4");
  EXPECT_EQ(controle("d4"), PION_BLANC) << "the pawn moves up the board";
  // No white rook was placed, so White's castling is barred (-1).
  EXPECT_EQ(roque_interdit[BLANC], -1) << "no rook: no castling";
}

TEST_F(Commandes, LaCouleurChangeePendantLaMiseEnPlaceTourneLaPosition) {
  // The machine's White move from the set-up is its search's (the rook takes
  // the queen), neither the default first move nor the book's e2-e4.
  const struct { const char* nom; int mode; bool livre; bool machine; } cas[] = {
      {"against the machine", 1, false, true}, {"the book on", 1, true, true}, {"two players", 2, false, false}};
  // In each case the pieces are placed for move 1, then couleur_joueur is set to Black before
  // Command4. Leaving set-up therefore turns the board, and in the machine cases the machine plays
  // White's first move.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    mode_jeux = c.mode;
    ouverture_defaut[1] = c.livre ? QString() : QStringLiteral("e4");
    active_base_con[1] = c.livre ? 1 : 0;
    // The book case opens a base holding only 1.e4, with active_base_con[1] on and no default
    // move, yet the rook is still expected to take on a6.
    if (c.livre) cree_base_ouvertures({QStringLiteral("1.e4 *")});
    couleur_joueur = BLANC;
    ouvre();
    entre_mise_en_place(*p);
    for (const auto& [code, nom] : {std::pair{ROI_BLANC, "g1"}, {ROI_NOIR, "g8"}, {PION_NOIR, "h7"},
                                    {TOUR_BLANCHE, "a1"}, {PION_BLANC, "e2"}, {DAME_NOIRE, "a6"}})
      pose_piece(code, nom);
    p->texte_coup->setText(QStringLiteral("1"));
    couleur_joueur = NOIR;  // as the preferences may do meanwhile
    ASSERT_TRUE(Command4_Click(*p));
    // In the machine cases Ra1xa6 removes the queen and e2 stays in place; with two players
    // nothing moves and the list stays empty.
    EXPECT_EQ(tableau("a6"), c.machine ? TOUR_BLANCHE : DAME_NOIRE);
    EXPECT_EQ(tableau("e2"), PION_BLANC);
    EXPECT_EQ(p->List1->count(), c.machine ? 1 : 0);
    EXPECT_EQ(p->Echiquier->Piece(2, 1), ROI_BLANC) << "g1 seen from Black's side";
    EXPECT_EQ(p->Echiquier->Piece(1, 7), PION_NOIR) << "h7 seen from Black's side";
    EXPECT_EQ(tab_echiquier(2, 1), ROI_BLANC);
    // The base is closed and the window unloaded, so the next case starts fresh.
    db_eco.ferme();
    fenetres::decharge<plateau>();
  }
}

TEST_F(Commandes, ProgrammerDemandeConfirmation) {
  ouvre();
  coup("e2", "e4");
  // Answering NON to Command2's question, texte(92), keeps the game; answering OUI then empties
  // the board into set-up.
  BoitesEnTest::repond(boite::NON);
  QTest::mouseClick(p->Command2, Qt::LeftButton);
  EXPECT_EQ(BoitesEnTest::vues().back().texte, texte(92));
  EXPECT_EQ(etat_clic, 0);
  EXPECT_EQ(p->List1->count(), 1);
  BoitesEnTest::repond(boite::OUI);
  QTest::mouseClick(p->Command2, Qt::LeftButton);
  EXPECT_EQ(etat_clic, 99);
  EXPECT_EQ(nb_pieces(), 0);
}

// --- Hint ------------------------------------------------------------------------

TEST_F(Commandes, LeConseilNommeUnCoupSansRienJouer) {
  ouvre();
  const std::string avant = texte_partie;
  const auto histoire = historique_positions;
  // A circle drawn before the hint must also be gone once the hint is over.
  p->Echiquier->trace_cercle(1, 1, 255, 0.5f, 1, 2);  // a drawing left from before
  int traces_pendant = -1;
  // temoin runs while the box is on screen, so traces_pendant captures the drawings shown at that
  // moment.
  BoitesEnTest::temoin([this, &traces_pendant](const plateforme::BoiteVue&) { traces_pendant = p->Echiquier->nb_traces(); });
  BoitesEnTest::repond(boite::OK);
  QTest::mouseClick(p->Command3, Qt::LeftButton);
  EXPECT_GE(traces_pendant, 2) << "the move's line and circle are shown with the box";
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  const plateforme::BoiteVue& v = BoitesEnTest::vues()[0];
  // The box text starts with texte(333) and a White move numbered " 1.", contains texte(334) and
  // ends with ")".
  EXPECT_TRUE(v.texte.startsWith(texte(333) + QStringLiteral(" 1."))) << v.texte.toStdString();
  EXPECT_TRUE(v.texte.contains(texte(334)));
  EXPECT_TRUE(v.texte.endsWith(QStringLiteral(")")));
  EXPECT_EQ(v.style, boite::INFORMATION);
  // After the search the game itself is untouched: history, list, movetext and board are
  // unchanged.
  EXPECT_EQ(numero_coup, 0) << "the move number raised for the search is put back";
  EXPECT_EQ(p->Echiquier->nb_traces(), 0) << "the drawings go with the box";
  EXPECT_EQ(historique_positions, histoire);
  EXPECT_EQ(p->List1->count(), 0);
  EXPECT_EQ(texte_partie, avant);
  EXPECT_EQ(controle("e2"), PION_BLANC);
}

TEST_F(Commandes, LeConseilPourLesNoirsNeTouchePasAuNumero) {
  ouvre();
  coup("e2", "e4");
  ASSERT_EQ(dernier_trait, BLANC);
  const int numero = numero_coup;
  BoitesEnTest::repond(boite::OK);
  Command3_Click(*p);
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  // After 1.e4 the hint is a Black move, so it has no " 2." number, and numero_coup keeps its
  // value.
  EXPECT_FALSE(BoitesEnTest::vues()[0].texte.startsWith(texte(333) + QStringLiteral(" 2."))) << "a Black move has no number";
  EXPECT_EQ(numero_coup, numero);
  // std::exchange switches to mode 3 and keeps the old mode to restore; in mode 3 no hint box
  // opens.
  const int mode = std::exchange(mode_jeux, 3);
  Command3_Click(*p);
  EXPECT_EQ(BoitesEnTest::vues().size(), 1) << "no hint for the network opponent's move, which may come meanwhile";
  mode_jeux = mode;

  // After 1...e5, "<" shows the position after 1.e4: the hint is Black's,
  // and the game stays at White's turn.
  coup("e7", "e5");
  // action_Click(1) goes back one move. The hint is then Black's for that position, while
  // dernier_trait keeps the game's real state, NOIR.
  action_Click(*p, 1);
  // Earlier boxes are dropped so the size check counts only this hint.
  BoitesEnTest::efface();
  BoitesEnTest::repond(boite::OK);
  Command3_Click(*p);
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  EXPECT_FALSE(BoitesEnTest::vues()[0].texte.startsWith(texte(333) + QStringLiteral(" 2."))) << "not a White move";
  EXPECT_EQ(dernier_trait, NOIR);
  EXPECT_EQ(numero_coup, numero);
}

TEST_F(Commandes, PasDeConseilPendantLaMiseEnPlace) {
  ouvre();
  entre_mise_en_place(*p);
  Command3_Click(*p);
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty());
}

// --- Draw offer -------------------------------------------------------------------

TEST_F(Commandes, LaNulleEstRefuseeAvantLeCoupOnze) {
  ouvre();
  // In NOIR_PERDU Black is far behind. At move 10 the offer is refused with texte(335), a CR LF
  // and both evaluations, in exclamation style.
  pose_position(NOIR_PERDU);
  numero_coup = 10;
  BoitesEnTest::repond(boite::OK);
  menu_propose_nul_Click();
  ASSERT_EQ(BoitesEnTest::vues().size(), 1);
  const float eb = evalue_position(BLANC), en = evalue_position(NOIR);
  // en must be below 0, so the refusal comes from the move number and not from the evaluation.
  ASSERT_LT(en, 0.0f);
  EXPECT_EQ(BoitesEnTest::vues()[0].texte, texte(335) + QStringLiteral("\r\n") + texte_evaluations(eb, en));
  EXPECT_EQ(BoitesEnTest::vues()[0].style, boite::EXCLAMATION);
  EXPECT_EQ(p->List1->count(), 0);
  EXPECT_EQ(resultat_partie, "*");
}

TEST_F(Commandes, LaNulleEstAccepteeAuCoupOnzeQuandLaMachineEstMoinsBien) {
  ouvre();
  pose_position(NOIR_PERDU);
  numero_coup = 11;
  // Timer5 is given a non-zero interval so that its reset to 0 after the draw can be seen.
  p->Timer5->Interval(1000);
  BoitesEnTest::repond(boite::NON);
  // NON to the draw question leaves the list empty; OUI then records "1/2-1/2".
  menu_propose_nul_Click();
  EXPECT_EQ(p->List1->count(), 0) << "No changes nothing";
  BoitesEnTest::repond(boite::OUI);
  menu_propose_nul_Click();
  ASSERT_EQ(BoitesEnTest::vues().size(), 2);
  EXPECT_TRUE(BoitesEnTest::vues()[1].texte.startsWith(texte(336) + QStringLiteral("\r\n") + texte(115)));
  EXPECT_TRUE(BoitesEnTest::vues()[1].texte.endsWith(QStringLiteral("\r\n\r\n") + texte(114)));
  EXPECT_EQ(lignes_liste(), QStringList{QStringLiteral("1/2-1/2")});
  EXPECT_EQ(resultat_partie, "1/2-1/2");
  // The history grows from the start position by one entry, for the result line.
  EXPECT_EQ(historique_positions.size(), 2u);
  EXPECT_EQ(p->Timer1->Interval(), 0);
  EXPECT_EQ(p->Timer2->Interval(), 0);
  EXPECT_EQ(p->Timer5->Interval(), 0);
  // The game has its result: a new offer asks nothing.
  menu_propose_nul_Click();
  EXPECT_EQ(BoitesEnTest::vues().size(), 2);
}

TEST_F(Commandes, SeuleLEvaluationDeLaMachineDecide) {
  ouvre();
  pose_position(NOIR_PERDU);
  numero_coup = 20;
  // The human has Black: the machine's side is White, which stands well.
  couleur_joueur = NOIR;
  // With the human as Black, the machine's side is White and stands well, so the offer is refused
  // (texte(335), answered OK). With the human as White, the machine's side is Black, which is
  // lost, so it accepts (texte(336)); the NON declines that box and keeps the game open for the
  // next offers.
  BoitesEnTest::repond(boite::OK);
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.startsWith(texte(335)));
  couleur_joueur = BLANC;
  BoitesEnTest::repond(boite::NON);
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.startsWith(texte(336)));
  // Two players at one board: the machine answers all the same, for the side
  // that is not the human's.
  mode_jeux = 2;
  // With two players (mode 2) the same rule applies to the side that is not couleur_joueur.
  BoitesEnTest::repond(boite::NON);
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.startsWith(texte(336)));
  couleur_joueur = NOIR;
  BoitesEnTest::repond(boite::OK);
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.startsWith(texte(335)));
}

TEST_F(Commandes, UneEvaluationNulleNeSuffitPas) {
  ouvre();
  numero_coup = 11;
  // At move 11 from the start position the evaluation is 0, and the offer is still refused; both
  // evaluations print as " 0".
  ASSERT_EQ(evalue_position(NOIR), 0.0f) << "the start position is balanced";
  BoitesEnTest::repond(boite::OK);
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.startsWith(texte(335)));
  EXPECT_TRUE(BoitesEnTest::vues().back().texte.contains(texte(115) + QStringLiteral(" 0") + texte(116) + QStringLiteral(" 0")));
}

TEST_F(Commandes, EnReseauLaNulleEstEnvoyee) {
  mode_jeux = 3;
  ouvre();
  QStringList envois;
  // The envoie_reseau hook collects every message sent.
  liens_jeu().envoie_reseau = [&envois](const QString& m) { envois << m; };
  // Until an offer may go (the game runs, this side moved last, no offer of
  // its waits) nothing is asked or sent.
  bool possible = false;
  // The nulle_possible hook decides whether an offer may go; while it returns false, no box opens
  // and nothing is sent.
  liens_jeu().nulle_possible = [&possible] { return possible; };
  menu_propose_nul_Click();
  EXPECT_TRUE(BoitesEnTest::vues().isEmpty());
  possible = true;
  BoitesEnTest::repond(boite::NON);
  menu_propose_nul_Click();
  EXPECT_TRUE(envois.isEmpty());
  // NON to the question sends nothing. OUI sends "/" and records no draw on the local board.
  EXPECT_EQ(BoitesEnTest::vues()[0].texte, texte(328) + QStringLiteral("\r\n") + texte(328));
  BoitesEnTest::repond(boite::OUI);
  menu_propose_nul_Click();
  EXPECT_EQ(envois, QStringList{QStringLiteral("/")});
  EXPECT_EQ(p->List1->count(), 0);
}

TEST(TexteEvaluations, PointEtBlancDevantLesNombresPositifs) {
  // A positive value gets a space before it and a negative one its minus sign: 12.5 gives " 12.5",
  // and −3.25 gives "-3.25".
  EXPECT_EQ(texte_evaluations(12.5f, -3.25f), texte(115) + QStringLiteral(" 12.5") + texte(116) + QStringLiteral("-3.25"));
}

// --- Resignation -------------------------------------------------------------------

TEST_F(Commandes, AbandonnerFermeLePlateau) {
  ouvre();
  BoitesEnTest::repond(boite::NON);
  // NON keeps the window; OUI closes it. The question text is texte(92).
  menu_abandon_Click();
  EXPECT_NE(plateau::existante(), nullptr);
  BoitesEnTest::repond(boite::OUI);
  menu_abandon_Click();
  EXPECT_EQ(plateau::existante(), nullptr);
  EXPECT_EQ(BoitesEnTest::vues()[0].texte, texte(92));
}

TEST_F(Commandes, LeBoutonAbandonnerFermeLePlateauApresSonClic) {
  ouvre();
  BoitesEnTest::repond(boite::OUI);
  QTest::mouseClick(p->Command1, Qt::LeftButton);
  // sendPostedEvents with DeferredDelete runs pending deleteLater calls, so the closed window is
  // gone before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(plateau::existante(), nullptr);
}

TEST_F(Commandes, AbandonEnReseauFermeLaConnexionDesDeuxCotes) {
  mode_jeux = 3;
  int fermetures = 0;
  ferme_connexion_reseau() = [&fermetures] { ++fermetures; };
  // Both values of ip_mode_serveur, 1 and 0, are checked: the connection is closed through the
  // hook only after a confirmed resignation.
  for (int serveur : {1, 0}) {
    ip_mode_serveur = serveur;
    fermetures = 0;
    ouvre();
    BoitesEnTest::repond(boite::NON);
    menu_abandon_Click();
    EXPECT_EQ(fermetures, 0) << "no resignation, the connection stays";
    BoitesEnTest::repond(boite::OUI);
    menu_abandon_Click();
    EXPECT_EQ(plateau::existante(), nullptr);
    EXPECT_GE(fermetures, 1) << serveur;
  }
  ferme_connexion_reseau() = nullptr;
}

// --- Menu copy and paste, comment button ------------------------------------------------

TEST_F(Commandes, CopierEtCollerDepuisLeMenu) {
  ouvre();
  coup("e2", "e4");
  // After 1.e4 the copied FEN has Black to move and e3 as its en passant square.
  menu_copie_position_Click(2);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
  // Pasting during set-up leaves it.
  entre_mise_en_place(*p);
  // Pasting during set-up ends it: etat_clic is back to 0, the palette is hidden, the hint button
  // is enabled and White is the last mover.
  menu_coller_position_Click();
  EXPECT_EQ(etat_clic, 0);
  EXPECT_FALSE(p->Frame1->isVisibleTo(p));
  EXPECT_TRUE(p->Command3->isEnabled());
  EXPECT_EQ(controle("e4"), PION_BLANC);
  EXPECT_EQ(dernier_trait, BLANC);
  coup("e7", "e5");
  EXPECT_EQ(controle("e5"), PION_NOIR);
}

TEST_F(Commandes, LeBoutonCommentaire) {
  ouvre();
  coup("e2", "e4");
  // Row 0 is 1.e4; its comment is stored at index 1 of commentaires_coups.
  p->List1->setCurrentRow(0);
  BoitesEnTest::saisit(QStringLiteral("best by test"));
  QTest::mouseClick(p->note, Qt::LeftButton);
  ASSERT_GE(commentaires_coups.size(), 2u);
  EXPECT_EQ(commentaires_coups[1], "best by test");
}

// --- While the machine plays ------------------------------------------------------

TEST_F(Commandes, RienNeBougePendantQueLaMachineJoue) {
  ouvre();
  coup("e2", "e4");
  // Move 11 is set so that a draw offer would otherwise be considered.
  numero_coup = 11;
  const auto histoire = historique_positions;
  const QStringList liste = lignes_liste();
  // A different FEN is put on the clipboard, so the test can see that neither the paste nor the
  // copy acted.
  const QString presse = QStringLiteral("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
  QGuiApplication::clipboard()->setText(presse);
  // Resigning asks, as at any time (No here); the draw offer waits for a
  // search, and none runs.
  BoitesEnTest::repond(boite::NON);
  BoitesEnTest::repond(boite::NON);
  {
    // While GardeMachine is alive, the commands run as if the machine were playing.
    GardeMachine garde;
    menu_coller_position_Click();
    menu_copie_position_Click(2);
    menu_modif_coup_Click();
    menu_propose_nul_Click();
    menu_abandon_Click();
    QTest::mouseClick(p->Command2, Qt::LeftButton);
    QTest::mouseClick(p->Command3, Qt::LeftButton);
    QTest::mouseClick(p->Command1, Qt::LeftButton);
    menu_position_Click();
    rejoue_feuille("1.d4 ");
  }
  // Pending deferred deletes are run, so a window closed by Command1 would show in the checks
  // below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Only two questions open, both texte(92), and the two queued NONs answer them.
  EXPECT_EQ(BoitesEnTest::textes(), QStringList({texte(92), texte(92)}));
  ASSERT_EQ(plateau::existante(), p);
  EXPECT_EQ(historique_positions, histoire);
  EXPECT_EQ(lignes_liste(), liste);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), presse);
  EXPECT_EQ(etat_clic, 0);
  EXPECT_EQ(controle("e4"), PION_BLANC);
  EXPECT_EQ(controle("d4"), CASE_VIDE);
  EXPECT_EQ(resultat_partie, "*");

  // A set-up cannot end while the machine plays either.
  entre_mise_en_place(*p);
  pose_piece(ROI_BLANC, "e1");
  pose_piece(ROI_NOIR, "e8");
  {
    GardeMachine garde;
    // Command4 is refused under the guard, so the set-up stays open (etat_clic 99).
    EXPECT_FALSE(Command4_Click(*p));
  }
  EXPECT_EQ(etat_clic, 99);
  // Once the machine is done, the same commands work.
  EXPECT_TRUE(Command4_Click(*p));
  menu_coller_position_Click();
  EXPECT_EQ(controle("a1"), TOUR_BLANCHE);
  EXPECT_EQ(historique_positions.size(), 1u);
}

// --- The replay as the loaders call it ----------------------------------------------

TEST_F(Commandes, LeRejeuDesChargeursOuvreLePlateauEtQuitteLaMiseEnPlace) {
  int tours = 0;
  // The hook counts machine turns and returns true without moving anything.
  mode_jeux = 1, liens_jeu().joue_machine = [&tours] { return ++tours > 0; };
  rejoue_feuille("1.e4 e5 2.Nf3 ");
  p = plateau::existante();
  ASSERT_NE(p, nullptr);
  // Three half-moves are listed and White moved last, so the machine's turn is due next.
  EXPECT_EQ(lignes_liste().size(), 3);
  EXPECT_EQ(dernier_trait, BLANC);
  // The machine's turn comes with a box open: it waits for the box, then moves.
  BoitesEnTest::temoin([](const plateforme::BoiteVue&) { QTest::qWait(250); });
  BoitesEnTest::repond(boite::OK), plateforme::boite_message(texte(220));
  BoitesEnTest::temoin(nullptr);
  EXPECT_EQ(tours, 0) << "no move under the box";
  // The hook must run exactly once within 5 seconds after the box closes.
  EXPECT_TRUE(QTest::qWaitFor([&tours] { return tours == 1; }, 5000)) << "then the machine's";

  entre_mise_en_place(*p);
  couleur_joueur = NOIR;
  rejoue_feuille("1.d4 ");
  EXPECT_EQ(etat_clic, 0);
  EXPECT_FALSE(p->Frame1->isVisibleTo(p));
  EXPECT_EQ(controle("d4"), PION_BLANC);
  EXPECT_EQ(p->Echiquier->Piece(5, 4), PION_BLANC) << "d4 seen from Black's side";
  EXPECT_EQ(p->repere[0]->text(), QStringLiteral("h"));
}
