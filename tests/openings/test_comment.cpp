// The comment window: appending lines, clearing, unloading, its layout and
// its opening button.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTest>

#include "chess/etat.h"
#include "openings/comment.h"
#include "tests/openings/aide_ouvertures.h"

namespace {

class TestComment : public TestOuvertures {};

// Each control's object name matches its member, and fenetre_comment hands back the same window on
// every call.
TEST_F(TestComment, ControlsCarryTheirNames) {
  comment* c = fenetre_comment();
  EXPECT_EQ(c->findChild<QPlainTextEdit*>("Text1"), c->Text1);
  EXPECT_EQ(c->findChild<QPlainTextEdit*>("calcul"), c->calcul);
  EXPECT_EQ(c->findChild<QPushButton*>("voir_coup"), c->voir_coup);
  EXPECT_EQ(c->findChild<QPushButton*>("Command1"), c->Command1);
  EXPECT_EQ(c->objectName(), "comment");
  EXPECT_EQ(fenetre_comment(), c) << "the window exists once";
}

// Lines ending in "\r\n" are stored with "\n" only, and the cursor is left at the end of the text.
TEST_F(TestComment, AppendsLinesOnlyWhileTheOptionIsTicked) {
  EXPECT_TRUE(ajoute_ligne_commentaire("- Les blancs jouent"));
  EXPECT_TRUE(ajoute_commentaire("- Echec !\r\n- Mat\r\n"));
  EXPECT_EQ(texte_commentaire(), "- Les blancs jouent\n- Echec !\n- Mat\n");
  QTextCursor curseur = fenetre_comment()->Text1->textCursor();
  EXPECT_TRUE(curseur.atEnd());
  // The text stays, but no undo step is kept for it: over a long run they
  // would fill the memory.
  EXPECT_EQ(fenetre_comment()->Text1->document()->availableUndoSteps(), 0);

  // With the option unticked, the call returns false and the text is left as it was.
  coche = false;
  EXPECT_FALSE(ajoute_ligne_commentaire("perdu"));
  EXPECT_EQ(texte_commentaire(), "- Les blancs jouent\n- Echec !\n- Mat\n");
}

// Neither call creates the window while coche is false.
TEST_F(TestComment, NothingIsLoadedWhileTheOptionIsOff) {
  coche = false;
  ajoute_ligne_commentaire("rien");
  prefixe_calcul("...e4");
  EXPECT_EQ(fenetre_comment_chargee(), nullptr);
}

TEST_F(TestComment, ClearButtonEmptiesTheCommentary) {
  ajoute_ligne_commentaire("une ligne");
  comment* c = fenetre_comment();
  c->calcul->setPlainText("...e4(1)");
  QTest::mouseClick(c->Command1, Qt::LeftButton);
  EXPECT_EQ(c->Text1->toPlainText(), "");
  EXPECT_EQ(c->calcul->toPlainText(), "...e4(1)") << "the clear button leaves calcul alone";
}

// Closing unticks the option and counts it in decoches; the window is freed at DeferredDelete.
// decharge_comment unticks it in the same way.
TEST_F(TestComment, ClosingUnticksTheOptionAndReopeningStartsEmpty) {
  ajoute_ligne_commentaire("avant");
  comment* c = fenetre_comment();
  c->show();
  c->close();
  EXPECT_FALSE(coche);
  EXPECT_EQ(decoches, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(fenetre_comment_chargee(), nullptr);

  coche = true;
  comment* nouvelle = fenetre_comment();
  EXPECT_EQ(nouvelle->Text1->toPlainText(), "");

  decharge_comment();
  EXPECT_EQ(decoches, 2);
  EXPECT_EQ(fenetre_comment_chargee(), nullptr);
}

// Each prefixe_calcul goes in front of what is already there, so the latest candidate reads first.
TEST_F(TestComment, CandidateMovesGoInFrontAndAreEmptiedBeforeEachMove) {
  prefixe_calcul("...e4(1)");
  prefixe_calcul("...d4(2)");
  EXPECT_EQ(fenetre_comment()->calcul->toPlainText(), "...d4(2)...e4(1)");
  vide_calcul();
  EXPECT_EQ(fenetre_comment()->calcul->toPlainText(), "");
}

// A screen of 668 or more gets its height less 80 (1080 gives 1000, 668 gives 588); at 667 the
// given default of 420 is kept.
TEST_F(TestComment, LoadHeightFollowsTallScreens) {
  EXPECT_EQ(comment::hauteur_au_chargement(1080, 420), 1000);
  EXPECT_EQ(comment::hauteur_au_chargement(668, 420), 588);
  EXPECT_EQ(comment::hauteur_au_chargement(667, 420), 420);
}

// A window 33 pixels lower takes all 33 from the text box: both buttons move up by 33 and keep
// their x.
TEST_F(TestComment, ShrinkingTheWindowShortensTheTextAndMovesTheButtonsUp) {
  comment* c = fenetre_comment();
  c->resize(400, 600);
  c->show();
  QCoreApplication::processEvents();
  const int texte = c->Text1->height();
  const int y_voir = c->voir_coup->y(), y_effacer = c->Command1->y();
  const int x_voir = c->voir_coup->x();
  c->resize(400, 567);
  QCoreApplication::processEvents();
  EXPECT_EQ(c->Text1->height(), texte - 33);
  EXPECT_EQ(c->voir_coup->y(), y_voir - 33);
  EXPECT_EQ(c->Command1->y(), y_effacer - 33);
  EXPECT_EQ(c->voir_coup->x(), x_voir);
}

// An empty texte_partie lists all three rows, and the caption keeps the " - " with nothing after
// it.
TEST_F(TestComment, OpeningButtonListsEveryLineWithNoMovePlayed) {
  cree_base({{"A00", "Amar", "1.Nh3 *"}, {"B00", "King's Pawn", "1.e4 *"}, {"A40", "Queen's Pawn", "1.d4 *"}});
  texte_partie.clear();
  QTest::mouseClick(fenetre_comment()->voir_coup, Qt::LeftButton);
  EXPECT_EQ(liste.nb_lignes(), 3);
  EXPECT_EQ(liste.titre_fenetre, "3 ouvertures - ");
  EXPECT_EQ(liste.montree, 1);
}

}  // namespace
