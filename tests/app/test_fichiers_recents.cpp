// The recent game files: the per-user list and the file menu's items.
#include <QAction>
#include <QFile>

#include "app/commandes.h"
#include "app/fichiers_recents.h"
#include "app/menu.h"
#include "play/parametres.h"
#include "localisation/textes_langue.h"
#include "platform/reglages_utilisateur.h"
#include "tests/app/aide_app.h"

namespace {

class FichiersRecents : public TestApp {
 protected:
  // Reads slot i of the "Recent Files" group in the "Morvandel" settings; slots are numbered from
  // 1, and a slot never written reads as an empty string, which the first test relies on for slot
  // 11.
  QString stocke(int i) {
    return plateforme::lit_reglage("Morvandel", "Recent Files", "RecentFile" + QString::number(i));
  }
  // The menu items are built from the store at start-up, so every path a test wants shown must be
  // added before this call; AFF_NOUVELLE=0 is the only ini line written.
  void demarre_avec_base() {
    cree_base_eco();
    ecrit_ini({"AFF_NOUVELLE=0"});
    ASSERT_TRUE(demarre());
  }
};

}  // namespace

// Eleven additions keep ten slots, newest in slot 1, so slot i holds path 12 - i: slot 1 holds
// 11.pgn, slot 10 holds 2.pgn, and 1.pgn is dropped with slot 11 left empty.
TEST_F(FichiersRecents, ElevenPathsKeepTheTenNewestNewestFirst) {
  for (int i = 1; i <= 11; ++i) ajoute_fichier_recent("/parties/" + QString::number(i) + ".pgn");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(stocke(i), "/parties/" + QString::number(12 - i) + ".pgn") << i;
  EXPECT_TRUE(stocke(11).isEmpty());
  EXPECT_EQ(fichiers_recents().size(), 10);
  EXPECT_EQ(fichiers_recents().first(), "/parties/11.pgn");
  EXPECT_EQ(fichiers_recents().last(), "/parties/2.pgn");
  // The store lives in the test's folder, not in the user's configuration.
  EXPECT_TRUE(plateforme::fichier_reglages("Morvandel").startsWith(dossier()));
}

// Re-adding the path already in slot 1 leaves the list as it is, and /B.pgn is a separate entry
// from /b.pgn; /a.pgn, then third, is taken out of its place and put first rather than listed
// twice.
TEST_F(FichiersRecents, APathAlreadyListedMovesToTheTop) {
  ajoute_fichier_recent("/a.pgn");
  ajoute_fichier_recent("/b.pgn");
  ajoute_fichier_recent("/b.pgn");  // already first: nothing written
  EXPECT_EQ(fichiers_recents(), QStringList({"/b.pgn", "/a.pgn"}));
  ajoute_fichier_recent("/B.pgn");  // case counts
  ajoute_fichier_recent("/a.pgn");  // deeper in the list: moves to the top, once
  EXPECT_EQ(fichiers_recents(), QStringList({"/a.pgn", "/B.pgn", "/b.pgn"}));
}

// Item 0 is the separator above the numbered items, so an empty store leaves all eleven entries
// hidden, the separator included.
TEST_F(FichiersRecents, AnEmptyStoreShowsNoSeparatorAndNoItem) {
  demarre_avec_base();
  for (QAction* a : menu().mnuRecentFile) EXPECT_FALSE(a->isVisible());
}

// Item 1 is the newest path. Labels take the form "&n path", with each & of the path doubled so
// that Qt shows it rather than reading it as a mnemonic, while data() keeps the raw path for
// opening. The items are not rebuilt after start-up.
TEST_F(FichiersRecents, StartUpBuildsNumberedItemsThatKeepAnAmpersandOfThePath) {
  ajoute_fichier_recent("/parties/Tom & Jerry.pgn");
  ajoute_fichier_recent("/parties/b.pgn");
  demarre_avec_base();
  EXPECT_TRUE(menu().mnuRecentFile[0]->isVisible());
  EXPECT_EQ(menu().mnuRecentFile[1]->text(), "&1 /parties/b.pgn");
  EXPECT_EQ(menu().mnuRecentFile[2]->text(), "&2 /parties/Tom && Jerry.pgn");
  EXPECT_EQ(menu().mnuRecentFile[2]->data().toString(), "/parties/Tom & Jerry.pgn");
  EXPECT_FALSE(menu().mnuRecentFile[3]->isVisible());

  // Opening a file during the run does not change the menu.
  ajoute_fichier_recent("/parties/c.pgn");
  EXPECT_EQ(menu().mnuRecentFile[1]->text(), "&1 /parties/b.pgn");
  EXPECT_FALSE(menu().mnuRecentFile[3]->isVisible());
}

// Ten files are really created, because an item whose file is missing does not load it; the & in
// each name checks that the item's data is used rather than its label. Item 10 holds the oldest
// path, chemins.first().
TEST_F(FichiersRecents, TheTenthItemOpensItsFileAndMovesItFirst) {
  QStringList chemins;
  for (int i = 1; i <= 10; ++i) {
    chemins << chemin("p" + QString::number(i) + "&.pgn");
    QFile(chemins.last()).open(QIODevice::WriteOnly);
    ajoute_fichier_recent(chemins.last());
  }
  QList<std::pair<int, QString>> chargements;
  // Replaces the game loader with a recorder, so nothing is read; re-adding the path mimics the
  // loader, which lets the test see the opened file move to slot 1.
  commandes::charge_pgn = [&](int mode, const QString& c) {
    chargements.append({mode, c});
    ajoute_fichier_recent(c);  // as the loader does for a file it has read
  };
  demarre_avec_base();
  ASSERT_TRUE(menu().mnuRecentFile[10]->isVisible());
  ASSERT_TRUE(menu().mnuRecentFile[10]->isEnabled());
  menu().mnuRecentFile[10]->trigger();
  ASSERT_EQ(chargements.size(), 1);
  // The menu passes mode 1 for a recent item, where the Open command passes 0.
  EXPECT_EQ(chargements[0], std::make_pair(1, chemins.first()));
  EXPECT_EQ(fichier_pgn, chemins.first());
  EXPECT_EQ(stocke(1), chemins.first());
}

// The file is never created, so triggering its item shows an exclamation box instead of calling
// the loader. The entry stays visible and keeps slot 1. The OK answer is queued before the trigger
// because the box is shown during it.
TEST_F(FichiersRecents, ADeletedFileIsReportedAndStaysInMenuAndStore) {
  const QString pgn = chemin("efface.pgn");
  ajoute_fichier_recent(pgn);
  int chargements = 0;
  commandes::charge_pgn = [&](int, const QString&) { ++chargements; };
  demarre_avec_base();
  plateforme::BoitesEnTest::repond(boite::OK);
  menu().mnuRecentFile[1]->trigger();
  ASSERT_EQ(plateforme::BoitesEnTest::vues().size(), 1);
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].texte, "Le fichier est inconnu !");
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].style, boite::EXCLAMATION);
  EXPECT_EQ(chargements, 0);
  EXPECT_TRUE(menu().mnuRecentFile[1]->isVisible());
  EXPECT_EQ(stocke(1), pgn);
}

// With no loader set at start-up, the recent items are still listed but disabled, and so is the
// Open command.
TEST_F(FichiersRecents, WithoutAGameFileLoaderTheItemsAreDisabled) {
  commandes::charge_pgn = nullptr;
  ajoute_fichier_recent("/x.pgn");
  demarre_avec_base();
  EXPECT_TRUE(menu().mnuRecentFile[1]->isVisible());
  EXPECT_FALSE(menu().mnuRecentFile[1]->isEnabled());
  EXPECT_FALSE(menu().menu_charge->isEnabled());
}
