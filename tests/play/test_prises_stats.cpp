// The captured-pieces window and the evaluation chart.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "chess/etat.h"
#include "chess/repetitions.h"
#include "localisation/textes_langue.h"
#include "openings/comment.h"
#include "play/boite_image.h"
#include "play/partie.h"
#include "play/position_presse_papiers.h"
#include "play/prises.h"
#include "play/rejoue.h"
#include "play/stats.h"
#include "tests/play/aide_commandes.h"

namespace {

// Fixture: the game controls are hooked to controles_, a new game starts with White, and notation
// style 2 is set. Teardown deletes any captured-pieces or chart window still open, then unhooks
// the controls.
class Fenetres : public TestCommandes {
 protected:
  void SetUp() override {
    TestCommandes::SetUp();
    installe_controles_jeu([this] { return controles_; });
    nouvelle_partie(BLANC);
    style_notation = 2;
  }
  void TearDown() override {
    delete prises::existante();
    delete stats::existante();
    installe_controles_jeu(nullptr);
    TestCommandes::TearDown();
  }
  void rejoue(const char* movetext) {
    texte_partie = movetext;
    // Replays texte_partie through the game controls for the human's colour, filling the history
    // and the board.
    rejoue_partie(controles_, couleur_joueur);
  }
  // Returns the piece codes of a row of labels, skipping index 0. An empty window already holds
  // that one label, as PrisesVidesAuDebut shows with size 1.
  static std::vector<int> codes(const QList<QLabel*>& ligne) {
    std::vector<int> c;
    for (int i = 1; i < ligne.size(); ++i) c.push_back(ligne[i]->property("code").toInt());
    return c;
  }
};

}  // namespace

TEST_F(Fenetres, PrisesVidesAuDebut) {
  prises* p = ouvre_prises();
  EXPECT_EQ(p->objectName(), QStringLiteral("prises"));
  EXPECT_EQ(p->windowTitle(), texte(287));
  EXPECT_EQ(p->Frame1->title(), texte(288));
  EXPECT_EQ(p->Frame2->title(), texte(289));
  // No capture is counted before the first move, so each row holds only its first label.
  EXPECT_EQ(std::pair(p->nb_prises_blanc, p->nb_prises_noir), std::pair(0, 0));
  EXPECT_EQ(p->prise_blanc.size(), 1);
  EXPECT_EQ(p->prise_noir.size(), 1);
  EXPECT_EQ(std::pair(p->compte_blancs[0], p->compte_noirs[4]), std::pair(8, 1));
}

TEST_F(Fenetres, UnCavalierEtUnPionPrisDansLesDeuxOrientations) {
  // The same check runs with the human as White and as Black, since the board's orientation
  // changes with the colour.
  for (int couleur : {BLANC, NOIR}) {
    nouvelle_partie(couleur);
    rejoue("1.e4 Nf6 2.Nc3 Nxe4 3.Nxe4 ");
    // "<<": the board shows the start, the game stays after 3.Nxe4; the window counts what the board shows.
    const std::string depart = historique_positions.at(0);
    for (int c = 1; c <= 8; ++c) for (int l = 1; l <= 8; ++l) echiquier_->Piece(c, l, piece_de_chaine(depart, c, l));
    delete prises::existante();
    prises* p = ouvre_prises();
    EXPECT_TRUE(codes(p->prise_blanc).empty() && codes(p->prise_noir).empty()) << couleur;
    // Deleting first is needed, because reopening without closing returns the same window without
    // recounting (see RouvrirSansFermerNeRecomptePas).
    delete p, montre_tab_echiquier(controles_), p = ouvre_prises();  // back to the game's position
    EXPECT_EQ(codes(p->prise_blanc), std::vector<int>{CAVALIER_NOIR}) << couleur;
    EXPECT_EQ(codes(p->prise_noir), std::vector<int>{PION_BLANC}) << couleur;
    ASSERT_EQ(p->prise_blanc.size(), 2);
    // Two labels: the first one and one knight icon. The icon takes the first label's x, so it
    // stands at the left.
    EXPECT_EQ(p->prise_blanc[1]->x(), p->prise_blanc[0]->x()) << "the first icon stands at the left";
    EXPECT_FALSE(p->prise_blanc[1]->pixmap().isNull());
    EXPECT_TRUE(p->prise_blanc[1]->isVisibleTo(p));
  }
}

TEST_F(Fenetres, UnePromotionNEstPasUnePrise) {
  // White's a-pawn became a second queen; nothing was taken.
  int c = 0, l = 0;
  // ecran gives the column and line of a square name. pose_case then changes that square through
  // the game controls.
  ecran("a2", c, l);
  pose_case(controles_, c, l, CASE_VIDE);
  ecran("a6", c, l);
  pose_case(controles_, c, l, DAME_BLANCHE);
  prises* p = ouvre_prises();
  // The count goes by material: one pawn missing and one queen extra makes no capture for Black.
  EXPECT_TRUE(codes(p->prise_noir).empty());
  // With a second pawn gone, one pawn was taken.
  delete p;
  ecran("b2", c, l);
  pose_case(controles_, c, l, CASE_VIDE);
  p = ouvre_prises();
  EXPECT_EQ(codes(p->prise_noir), std::vector<int>{PION_BLANC});
}

TEST_F(Fenetres, QuinzePiecesPrisesTiennentDansLeCadre) {
  // Emptying rows 1 and 2, except for the black king, leaves Black with only its king. White has
  // then taken 15 pieces, listed as queen, bishops, knights, rooks, then pawns.
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 2; ++l)
      if (echiquier_->Piece(c, l) != ROI_NOIR) pose_case(controles_, c, l, CASE_VIDE);
  prises* p = ouvre_prises();
  ASSERT_EQ(p->nb_prises_blanc, 15);
  EXPECT_EQ(codes(p->prise_blanc),
            (std::vector<int>{DAME_NOIRE, FOU_NOIR, FOU_NOIR, CAVALIER_NOIR, CAVALIER_NOIR, TOUR_NOIRE, TOUR_NOIRE,
                              PION_NOIR, PION_NOIR, PION_NOIR, PION_NOIR, PION_NOIR, PION_NOIR, PION_NOIR, PION_NOIR}));
  QLabel* derniere = p->prise_blanc.back();
  // 15 icons give 14 steps of 40 pixels from the first to the last.
  EXPECT_EQ(derniere->x() - p->prise_blanc[0]->x(), 14 * 40) << "8400 twips";
  EXPECT_TRUE(p->Frame1->rect().contains(derniere->geometry())) << "the last icon shows inside its frame";
  EXPECT_TRUE(p->rect().contains(p->Frame1->geometry()));
  EXPECT_EQ(p->nb_prises_noir, 0);
}

TEST_F(Fenetres, RouvrirSansFermerNeRecomptePas) {
  prises* p = ouvre_prises();
  rejoue("1.e4 d5 2.exd5 ");
  // Reopening while the window is open returns the same window and keeps its counts, so exd5 is
  // not seen. Only a window created after the close and the deferred deletion counts the black
  // pawn.
  EXPECT_EQ(ouvre_prises(), p);
  EXPECT_TRUE(codes(p->prise_blanc).empty());
  p->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(prises::existante(), nullptr);
  p = ouvre_prises();
  EXPECT_EQ(codes(p->prise_blanc), std::vector<int>{PION_NOIR});
}

TEST_F(Fenetres, PrisesSansFenetreDeJeu) {
  installe_controles_jeu(nullptr);
  // Without game controls, the window still opens, with only the first label in each row.
  prises* p = ouvre_prises();
  EXPECT_EQ(p->prise_blanc.size(), 1);
  EXPECT_EQ(p->prise_noir.size(), 1);
}

// --- The chart -----------------------------------------------------------------

TEST_F(Fenetres, GraphiqueAvantLePremierCoup) {
  // Before any move: both legends show +3000, the list is empty, the summary is blank and no point
  // is drawn.
  stats* s = ouvre_stats();
  EXPECT_EQ(s->objectName(), QStringLiteral("stats"));
  EXPECT_EQ(s->windowTitle(), texte(300));
  EXPECT_EQ(s->Command1->text(), texte(211));
  EXPECT_EQ(s->Command2->text(), texte(301));
  EXPECT_EQ(s->List2->columnCount(), 3);
  EXPECT_EQ(s->List2->headerItem()->text(1), QStringLiteral("Note"));
  EXPECT_EQ(s->List2->topLevelItemCount(), 0);
  EXPECT_FALSE(s->roi_haut->pixmap().isNull());
  EXPECT_FALSE(s->roi_bas->pixmap().isNull());
  EXPECT_EQ(s->legende_haute->text(), QStringLiteral("+3000"));
  EXPECT_EQ(s->legende_basse->text(), QStringLiteral("+3000"));
  EXPECT_TRUE(s->Label1->text().isEmpty());
  EXPECT_EQ(s->nb_points(), 0);
}

TEST_F(Fenetres, GraphiqueResumeEtListe) {
  numero_coup = 2;
  dernier_trait = NOIR;
  // Index 0 is not charted, so moves 1 and 2 give two points. Move 2 shows 35.50 and 78%: (35.5 −
  // 20) / 20 = 0.775, rounded.
  notes_coups = {0.0f, 20.0f, 35.5f};
  stats* s = ouvre_stats();
  EXPECT_EQ(s->nb_points(), 2);
  EXPECT_EQ(s->Label1->text(), texte(302) + QStringLiteral("2") + texte(305)) << "the machine (Black) is ahead";
  ASSERT_EQ(s->List2->topLevelItemCount(), 2);
  QTreeWidgetItem* derniere = s->List2->topLevelItem(1);
  EXPECT_EQ(derniere->text(0), QStringLiteral("2"));
  EXPECT_EQ(derniere->text(1), QStringLiteral("35.50"));
  EXPECT_EQ(derniere->text(2), QStringLiteral("78%"));
  EXPECT_EQ(derniere->data(0, Qt::UserRole).toString(), QStringLiteral("ref3"));
  EXPECT_EQ(s->List2->topLevelItem(0)->text(2), QStringLiteral("0%")) << "no change from a note of 0";

  // The human with Black: the same note puts White ahead; 0 is balanced.
  couleur_joueur = NOIR;
  // With the human as Black, the same positive note is read as White ahead (303). A note of 0
  // reads as balanced (304).
  s->Command2_Click();
  EXPECT_EQ(s->Label1->text(), texte(302) + QStringLiteral("2") + texte(303));
  notes_coups[2] = 0.0f;
  s->Command2_Click();
  EXPECT_EQ(s->Label1->text(), texte(302) + QStringLiteral("2") + texte(304));
}

// Percentage change from the first note to the second, (new − old) / old, rounded. An old note of
// 0 gives 0%. For example, −20 to 30 gives 50 / −20 = −250%, and 40 to 10 gives −75%.
TEST(VariationNote, Pourcentages) {
  EXPECT_EQ(variation_note(20.0f, 30.0f), QStringLiteral("50%"));
  EXPECT_EQ(variation_note(0.0f, 30.0f), QStringLiteral("0%"));
  EXPECT_EQ(variation_note(-20.0f, 30.0f), QStringLiteral("-250%"));
  EXPECT_EQ(variation_note(40.0f, 10.0f), QStringLiteral("-75%"));
}

TEST_F(Fenetres, LaCourbeResteDansLeCadre) {
  numero_coup = 3;
  dernier_trait = NOIR;
  notes_coups = {0.0f, 0.0f, -3500.0f, 0.0f};
  stats* s = ouvre_stats();
  const QImage& im = s->picture1->image();
  // Only the x of move 2 is used here: a note of −3500, beyond −3000, must be drawn at rows 0 to
  // 2, the top edge.
  const QPointF haut = s->point_pixel(2, 0);
  bool rouge_en_haut = false;
  for (int y = 0; y <= 2; ++y)
    if (im.pixelColor(static_cast<int>(haut.x()), y) == QColor(255, 0, 0)) rouge_en_haut = true;
  EXPECT_TRUE(rouge_en_haut) << "a note below -3000 is drawn on the upper edge";
  // The curve runs from move 1 to move 3: nothing red right of the last point.
  const QPointF fin = s->point_pixel(3, 3000);
  // A 3-pixel margin right of the last point allows for the line's width. Past it, no pixel may be
  // red.
  for (int x = static_cast<int>(fin.x()) + 3; x < im.width(); ++x)
    for (int y = 0; y < im.height(); ++y) ASSERT_NE(im.pixelColor(x, y), QColor(255, 0, 0)) << x << "," << y;
}

TEST_F(Fenetres, LeGraphiqueNeLitQueLesNotesEnregistrees) {
  // Two players at one board record no note for every move.
  numero_coup = 12;
  dernier_trait = NOIR;
  notes_coups = {0.0f, 5.0f, 7.0f};
  stats* s = ouvre_stats();
  EXPECT_EQ(s->nb_points(), 2);
  EXPECT_EQ(s->List2->topLevelItemCount(), 2);
  EXPECT_EQ(s->Label1->text(), texte(302) + QStringLiteral("12") + texte(305));
  notes_coups.clear();
  s->Command2_Click();
  EXPECT_EQ(s->List2->topLevelItemCount(), 0);
  EXPECT_TRUE(s->Label1->text().isEmpty());
}

// A game pasted at move 40 is charted from there: only the moves played.
TEST_F(Fenetres, UnePartieColleeAuCoupQuaranteSeLitDeLa) {
  QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 40"));
  // The pasted FEN sets move 40. After one white and one black machine move, the single row reads
  // 40 with the black move's note of 1266.50.
  ASSERT_EQ(colle_position(controles_), CollageLu::FEN);
  const char* const cases[] = {"e1", "d1", "e8", "d8"};
  int c[4], l[4];
  for (int i = 0; i < 4; ++i) ecran(cases[i], c[i], l[i]);
  joue_coup_partie(controles_, CoupPartie::de_la_machine(c[0], l[0], c[1], l[1], 3.0f));
  joue_coup_partie(controles_, CoupPartie::de_la_machine(c[2], l[2], c[3], l[3], 1266.5f));
  stats* s = ouvre_stats();
  ASSERT_EQ(s->List2->topLevelItemCount(), 1);
  EXPECT_EQ(s->List2->topLevelItem(0)->text(0) + s->List2->topLevelItem(0)->text(1), QStringLiteral("401266.50"));
}

TEST_F(Fenetres, LesRoisEchangentLeurPlaceApresUnCoupBlanc) {
  numero_coup = 3;
  dernier_trait = BLANC;
  notes_coups = {0.0f, 1.0f, 2.0f, 3.0f};
  stats* s = ouvre_stats();
  const QPoint haut = s->roi_haut->pos(), bas = s->roi_bas->pos();
  // After a White move, the kings swap places and the White king moves to the bottom. A refresh
  // keeps them there, and a Black move swaps them back and adds the third point.
  EXPECT_GT(haut.y(), bas.y()) << "the White king goes to the bottom";
  EXPECT_EQ(s->nb_points(), 2);
  s->Command2_Click();
  EXPECT_EQ(s->roi_haut->pos(), haut) << "a refresh does not swap them back";
  dernier_trait = NOIR;
  s->Command2_Click();
  EXPECT_LT(s->roi_haut->pos().y(), s->roi_bas->pos().y());
  EXPECT_EQ(s->nb_points(), 3);

  // Black's first move not yet played: no point, the sentence still reads the note.
  numero_coup = 1;
  dernier_trait = BLANC;
  s->Command2_Click();
  EXPECT_EQ(s->nb_points(), 0);
  EXPECT_EQ(s->List2->topLevelItemCount(), 0);
  EXPECT_EQ(s->Label1->text(), texte(302) + QStringLiteral("1") + texte(304));
}

TEST_F(Fenetres, LesTroisFenetresPrennentLesTextesDeLaLangue) {
  // Language key 2 is applied before opening, so every title and button must come from texte(),
  // not from the design text.
  cle_langue = 2;
  applique_langue();
  const QString titre_fr_prises = QStringLiteral("Tableau de chasse !");
  prises* p = ouvre_prises();
  EXPECT_EQ(p->windowTitle(), texte(287));
  EXPECT_NE(p->windowTitle(), titre_fr_prises) << "the English text, not the design text";
  EXPECT_EQ(p->Frame1->title(), texte(288));
  EXPECT_EQ(p->Frame2->title(), texte(289));
  stats* s = ouvre_stats();
  EXPECT_EQ(s->windowTitle(), texte(300));
  EXPECT_EQ(s->Command1->text(), texte(211));
  EXPECT_EQ(s->Command2->text(), texte(301));
  comment* c = fenetre_comment();
  EXPECT_EQ(c->windowTitle(), texte(140));
  EXPECT_EQ(c->voir_coup->text(), texte(141));
  EXPECT_EQ(c->Command1->text(), texte(142));
  // Closes the comment window, which teardown does not delete.
  decharge_comment();
}
