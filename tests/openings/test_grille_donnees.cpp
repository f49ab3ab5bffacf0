// The data grid over a table: loading, filter, sort, head clicks, edits and
// deletions with their confirmations.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include "localisation/textes_langue.h"
#include "openings/base_eco.h"
#include "openings/grille_donnees.h"
#include "openings/maintenance_eco.h"
#include "openings/reglages_ouvertures.h"
#include "platform/boites.h"
#include "platform/modele_table.h"
#include "tests/openings/aide_ouvertures.h"

using plateforme::BoitesEnTest;

namespace {

// Fixture: a three-row ECO base, loaded in the order C20, B20, A40 with notes 10, 30 and 20 and
// only B20 learned, opened in a new grid for each test, so every test starts with no filter and no
// sort.
class Grille : public TestOuvertures {
 protected:
  void SetUp() override {
    TestOuvertures::SetUp();
    cree_base({{"C20", "Pion roi", "1.e4 e5 *", false, 10},
               {"B20", "Sicilienne", "1.e4 c5 *", true, 30},
               {"A40", "Pion dame", "1.d4 *", false, 20}});
    // The fixture owns the grid and TearDown deletes it; a test that deletes it first must null
    // the pointer, as the compaction test does, so TearDown's delete does nothing.
    grille = new frmDataGrid;
    // A failed load is a fatal failure in SetUp, so the test body is skipped, and TearDown still
    // frees the grid.
    ASSERT_TRUE(grille->Form_Load(chemin_base(), QStringLiteral("ECO")));
  }
  void TearDown() override {
    delete grille;
    TestOuvertures::TearDown();
  }
  // A column of the grid, top to bottom.
  QStringList colonne(const char* nom) const {
    plateforme::ModeleTable* m = grille->modele();
    // The column is looked up by name, so the helper does not depend on where the column sits in
    // the table.
    const int c = m->record().indexOf(QString::fromLatin1(nom));
    QStringList l;
    // Rows are read from the model as it stands, already filtered and sorted, which is what the
    // grid shows.
    for (int r = 0; r < m->rowCount(); ++r) l << m->data(m->index(r, c)).toString();
    return l;
  }
  frmDataGrid* grille = nullptr;
};

TEST_F(Grille, LaGrilleMontreLaTable) {
  EXPECT_EQ(grille->windowTitle(), QStringLiteral("ECO"));
  EXPECT_EQ(grille->modele()->rowCount(), 3);
  EXPECT_EQ(colonne("Eco_code"), (QStringList{"C20", "B20", "A40"}));
  const std::pair<QPushButton*, int> boutons[] = {
      {grille->cmdRefresh, 180}, {grille->cmdSort, 181}, {grille->cmdFilter, 182}, {grille->cmdClose, 183}};
  for (const auto& [b, n] : boutons) EXPECT_EQ(b->text(), texte(n));
}

TEST_F(Grille, UnFichierOuUneTableAbsentsSontSignales) {
  struct Cas {
    QString base, table;
  } cas[] = {{QDir(dossier()).filePath(QStringLiteral("absente.db")), QStringLiteral("ECO")},
             {chemin_base(), QStringLiteral("PARTIE")}};
  // A missing file and a missing table each make loading fail with exactly one OK-only box, which
  // the queued OK answers.
  for (const Cas& c : cas) {
    BoitesEnTest::efface();
    BoitesEnTest::repond(boite::OK);
    frmDataGrid g;
    EXPECT_FALSE(g.Form_Load(c.base, c.table));
    EXPECT_EQ(BoitesEnTest::vues().size(), 1);
    EXPECT_EQ(BoitesEnTest::vues().first().style, boite::OK_SEUL);
  }
  // A long record source is named by its kind.
  const QString longue = QString(51, QLatin1Char('T'));
  // A 51-character table name is long enough that the title names the kind of source rather than
  // the table.
  db_eco.execute(QStringLiteral("CREATE TABLE %1 (x)").arg(longue));
  frmDataGrid g;
  ASSERT_TRUE(g.Form_Load(chemin_base(), longue));
  EXPECT_EQ(g.windowTitle(), QStringLiteral("Instruction SQL"));
}

TEST_F(Grille, UnFiltreEstVerifieAvantDeServir) {
  struct Cas {
    const char* filtre;
    bool accepte;
    QStringList codes;  // after it
    QString message;  // part of the refusal
  } cas[] = {
      {"Eco_code = 'B20'", true, {"B20"}, ""},
      {"Eco_note >= 20 AND Eco_libelle LIKE 'P%'", true, {"A40"}, ""},
      {"Eco_zzz = 1", false, {"C20", "B20", "A40"}, texte(820) + "\nno such column"},
      {"1=1; DELETE FROM ECO", false, {"C20", "B20", "A40"}, ";"},
      {"1) OR (1", false, {"C20", "B20", "A40"}, texte(813)},
      {"Eco_code = 'x' --", false, {"C20", "B20", "A40"}, texte(814)},
      {"Eco_code = 'B20' /* x */", false, {"C20", "B20", "A40"}, texte(814)},
      {"Eco_code = 'x' /*", false, {"C20", "B20", "A40"}, texte(814)},
      {"Eco_libelle = '/*' OR Eco_libelle = '--'", true, {}, ""},
      {"Eco_code = 'a;b'", true, {}, ""},
  };
  // Each case clears the filter first, so a refused filter is expected to leave all three rows.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.filtre);
    grille->modele()->setFilter(QString());
    grille->modele()->select();
    BoitesEnTest::efface();
    BoitesEnTest::saisit(QString::fromUtf8(c.filtre));
    // Only a refused filter shows an error box after the input box, so only then is an OK queued;
    // the error text is the second box.
    if (!c.accepte) BoitesEnTest::repond(boite::OK);
    grille->cmdFilter->click();
    EXPECT_EQ(colonne("Eco_code"), c.codes);
    if (!c.accepte) {
      ASSERT_EQ(BoitesEnTest::textes().size(), 2);
      EXPECT_TRUE(BoitesEnTest::textes()[1].contains(c.message)) << BoitesEnTest::textes()[1].toStdString();
    }
  }
  // No refused filter, including the one carrying a DELETE, removed a row.
  EXPECT_EQ(lignes_base().size(), 3);
  // An empty answer changes nothing.
  BoitesEnTest::saisit(QString());
  grille->cmdFilter->click();
  EXPECT_TRUE(colonne("Eco_code").isEmpty());
}

TEST_F(Grille, UnTriNAccepteQuUneColonneConnue) {
  struct Cas {
    const char* tri;
    QStringList codes;  // empty: refused, order kept
    QString message;
  } cas[] = {
      {"[Eco_code] desc", {"C20", "B20", "A40"}, ""},
      {"Eco_code", {"A40", "B20", "C20"}, ""},
      {"eco_note DESC", {"B20", "A40", "C20"}, ""},
      {"[Eco_zzz]", {}, texte(821) + "\nno such column"},
      {"Eco_code; DROP TABLE ECO", {}, texte(818)},
      {"Eco_code desc, Eco_note", {}, texte(818)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.tri);
    // A refused sort keeps the order before it: after the three accepted cases that is B20, A40,
    // C20, by descending note 30, 20, 10.
    const QStringList avant = colonne("Eco_code");
    BoitesEnTest::efface();
    BoitesEnTest::saisit(QString::fromLatin1(c.tri));
    // Only a refusal shows a box to answer; the check reads the last box, after the input.
    if (c.codes.isEmpty()) BoitesEnTest::repond(boite::OK);
    grille->cmdSort->click();
    EXPECT_EQ(colonne("Eco_code"), c.codes.isEmpty() ? avant : c.codes);
    if (c.codes.isEmpty()) {
      EXPECT_TRUE(BoitesEnTest::textes().last().contains(c.message))
          << BoitesEnTest::textes().last().toStdString();
    }
  }
  EXPECT_EQ(lignes_base().size(), 3);
}

// A click on a column head sorts by it, descending when a modifier key was
// held at the last mouse press in the grid, which stays so until a press
// without one.
TEST_F(Grille, UnClicSurLEnTeteTrie) {
  const int code = grille->modele()->record().indexOf(QStringLiteral("Eco_code"));
  grille->show();
  // A Shift press in the viewport sets etat_touches to 1, so the head click that follows sorts
  // descending: C20, B20, A40.
  QTest::mouseClick(grille->grdDataGrid->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  EXPECT_EQ(grille->etat_touches, 1);
  grille->grdDataGrid_HeadClick(code);
  EXPECT_EQ(colonne("Eco_code"), (QStringList{"C20", "B20", "A40"}));
  // The head click sorts without leaving a sort text in tri.
  EXPECT_TRUE(grille->tri.isEmpty());
  // A second click on the same head keeps the descending order: the direction follows the held
  // key, not the number of clicks.
  grille->grdDataGrid_HeadClick(code);
  EXPECT_EQ(colonne("Eco_code"), (QStringList{"C20", "B20", "A40"}));
  // A press with no modifier sets the state back to 0, so the next head click sorts ascending.
  QTest::mouseClick(grille->grdDataGrid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(grille->etat_touches, 0);
  grille->grdDataGrid_HeadClick(code);
  EXPECT_EQ(colonne("Eco_code"), (QStringList{"A40", "B20", "C20"}));
}

TEST_F(Grille, ModificationsEtSuppressionsApresConfirmation) {
  plateforme::ModeleTable* m = grille->modele();
  const int libelle = m->record().indexOf(QStringLiteral("Eco_libelle"));
  // Each submit asks for confirmation (text 188); No keeps "Pion roi" in both the base and the
  // grid, while Yes stores the quotes and the semicolon exactly as typed.
  for (int reponse : {boite::NON, boite::OUI}) {
    SCOPED_TRACE(reponse);
    BoitesEnTest::efface();
    BoitesEnTest::repond(reponse);
    ASSERT_TRUE(m->setData(m->index(0, libelle), QStringLiteral("Ouverture \"x\"; y")));
    m->submit();
    EXPECT_EQ(BoitesEnTest::textes(), QStringList{texte(188)});
    const QString attendu = reponse == boite::OUI ? QStringLiteral("Ouverture \"x\"; y") : QStringLiteral("Pion roi");
    EXPECT_EQ(lignes_base()[0].libelle, attendu);
    EXPECT_EQ(colonne("Eco_libelle")[0], attendu);
  }
  // A value the table's CHECK refuses: the database's words, the stored value shown again.
  BoitesEnTest::efface();
  // Two answers are queued: Yes to the confirmation, then OK to the error box that follows.
  BoitesEnTest::repond(boite::OUI), BoitesEnTest::repond(boite::OK);
  ASSERT_TRUE(m->setData(m->index(0, m->record().indexOf(QStringLiteral("Eco_connaissance"))), 2));
  EXPECT_FALSE(m->submit());
  // The six extra characters are the new line and "CHECK" that begin the database's own message.
  EXPECT_EQ(BoitesEnTest::textes().value(1).left(texte(780).size() + 6), texte(780) + "\nCHECK");
  EXPECT_EQ(colonne("Eco_connaissance")[0], QStringLiteral("0"));
  for (int reponse : {boite::NON, boite::OUI}) {
    SCOPED_TRACE(reponse);
    BoitesEnTest::efface();
    BoitesEnTest::repond(reponse);
    grille->show();
    // Row 1 is B20 in both passes, because the No in the first pass kept it.
    grille->grdDataGrid->selectRow(1);
    QTest::keyClick(grille->grdDataGrid, Qt::Key_Delete);
    EXPECT_EQ(BoitesEnTest::textes(), QStringList{texte(187)});
    // The Delete key asks for confirmation (text 187); only Yes removes the row, and it goes from
    // both the base and the model.
    EXPECT_EQ(lignes_base().size(), reponse == boite::OUI ? 2 : 3);
    EXPECT_EQ(m->rowCount(), reponse == boite::OUI ? 2 : 3);
  }
  EXPECT_EQ(coups_base(), (QStringList{"1.e4 e5 *", "1.d4 *"}));
}

// While the grid holds the opening base, compaction is refused.
TEST_F(Grille, LaGrilleOuverteBloqueLaReorganisation) {
  // Pointing base_eco at the fixture's file makes the compaction target the base the grid holds
  // open.
  base_eco = chemin_base();
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  reorganise_base_eco();
  EXPECT_TRUE(BoitesEnTest::textes().last().contains(QStringLiteral("grille")));
  // Once the grid is gone, nothing holds the base, and the same compaction succeeds.
  delete grille;
  grille = nullptr;
  BoitesEnTest::efface();
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  reorganise_base_eco();
  EXPECT_EQ(BoitesEnTest::textes().last(), QStringLiteral("La base de données est réorganisée avec succès !"));
}

}  // namespace
