// Upkeep of the opening base: emptying the learned lines, compaction, repair.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "localisation/textes_langue.h"
#include "openings/base_eco.h"
#include "openings/maintenance_eco.h"
#include "openings/reglages_ouvertures.h"
#include "platform/base_donnees.h"
#include "platform/boites.h"
#include "platform/fichiers_texte.h"
#include "platform/schemas_bases.h"
#include "tests/openings/aide_ouvertures.h"

using plateforme::BoitesEnTest;

namespace {

class Entretien : public TestOuvertures {
 protected:
  void SetUp() override {
    TestOuvertures::SetUp();
    active_base_con[1] = active_base_con[2] = 1;
    base_eco = chemin_base();
  }
  // The files of the base's folder.
  QStringList fichiers() const {
    return QDir(QFileInfo(chemin_base()).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QByteArray octets_base() const { return octets_fichier(chemin_base()); }
  // A base of `n` lines whose table pages come first in the file, then the
  // pages of its indexes. Left closed.
  void cree_base_en_pages(int n) {
    QDir().mkpath(QFileInfo(chemin_base()).path());
    const QStringList schema = schemas::base_eco();
    plateforme::BaseDonnees::cree(chemin_base(), {schema.first()});
    plateforme::BaseDonnees b(QStringLiteral("construction"));
    b.ouvre(chemin_base());
    b.transaction([&] {
      for (int i = 1; i <= n; ++i)
        b.ajoute(QStringLiteral("ECO"),
                 {{QStringLiteral("Eco_code"), QStringLiteral("C%1").arg(i % 100)},
                  {QStringLiteral("Eco_libelle"), QStringLiteral("Ouverture numéro %1").arg(i)},
                  {QStringLiteral("Eco_coup"), QStringLiteral("1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 *")}});
    });
    for (int k = 1; k < schema.size(); ++k) b.execute(schema[k]);
    page_ = b.valeur(QStringLiteral("PRAGMA page_size")).toInt();
    pages_ = b.valeur(QStringLiteral("PRAGMA page_count")).toInt();
  }
  // Overwrites page `numero` (from 1) of the closed base with garbage.
  void abime_page(int numero, int octets = -1) {
    QFile f(chemin_base());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(static_cast<qint64>(numero - 1) * page_));
    f.write(QByteArray(octets < 0 ? page_ : octets, '\x5A'));
  }
  int page_ = 4096;
  int pages_ = 0;
};

TEST_F(Entretien, ViderNeRetireQueLesLignesApprises) {
  cree_base({{"C20", "a", "1.e4 e5 *", false, 50},
             {"C20", "a", "1.e4 e5 2.Nf3 1-0", true, 10},
             {"B20", "b", "1.e4 c5 *", false},
             {"B20", "b", "1.e4 c5 2.c3 *", true}});
  // Base off for the profile in force: refused, nothing goes.
  active_base_con[1] = 0;
  BoitesEnTest::repond(boite::OK);
  vide_base_connaissance();
  EXPECT_EQ(BoitesEnTest::textes(), QStringList{texte(227)});
  EXPECT_EQ(lignes_base().size(), 4);
  // No to the question: nothing goes.
  active_base_con[1] = 1;
  BoitesEnTest::efface();
  BoitesEnTest::repond(boite::NON);
  vide_base_connaissance();
  EXPECT_EQ(lignes_base().size(), 4);
  BoitesEnTest::efface();
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  vide_base_connaissance();
  EXPECT_EQ(BoitesEnTest::textes(), (QStringList{texte(225), texte(226)}));
  EXPECT_EQ(coups_base(), (QStringList{"1.e4 e5 *", "1.e4 c5 *"}));
}

TEST_F(Entretien, LaReorganisationGardeChaqueLigneEtRouvreLaBase) {
  cree_base({{"C20", "a", "1.e4 e5 *"}, {"B20", "b", "1.e4 c5 *"}, {"A00", "c", "1.a3 *"}});
  db_eco.execute(QStringLiteral("DELETE FROM ECO WHERE Eco_code = 'A00'"));
  const QStringList avant = coups_base();
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  reorganise_base_eco();
  EXPECT_EQ(BoitesEnTest::textes().last(), QStringLiteral("La base de données est réorganisée avec succès !"));
  ASSERT_TRUE(db_eco.ouverte());
  EXPECT_EQ(coups_base(), avant);
  EXPECT_EQ(par_index_eco(QStringLiteral("ECO_coup")), QStringLiteral(" INDEXED BY ECO_coup"));
  EXPECT_EQ(fichiers(), QStringList{"eco.db"}) << "no file of the job is left";
}

// Files that look like a job's copies stay; a job killed before its rename leaves its copy, which the next start removes.
TEST_F(Entretien, LesRestesDUnTravailInterrompuPartentEtRienDAutre) {
  cree_base({{"C20", "a", "1.e4 e5 *"}});
  const QString dossier = QFileInfo(chemin_base()).path();
  const QString uuid = QStringLiteral("0f8e2c4a-9b1d-4e7f-a3c5-6d2b8e9f1a07");
  const QStringList gardes = {".eco.db.Ab12Cd", "eco.db", "eco.db.compacte-" + uuid, "eco.db.endommagee-20261210-101500",
                              "eco.db.reparee-" + uuid + "-wal"};  // in the folder's order
  for (const QString& nom : gardes) if (nom != "eco.db") ecrit_octets(QDir(dossier).filePath(nom), "x");
  for (const bool tue : {false, true}) {
    SCOPED_TRACE(tue ? "compaction killed before its rename" : "compaction");
    db_eco.ferme();
    dans_un_enfant([tue] { if (tue) plateforme::DisqueEnTest::arret_au_renommage(1);
      BoitesEnTest::repond(boite::OUI), BoitesEnTest::repond(boite::OK), reorganise_base_eco(); return QString(); });
    EXPECT_EQ(plateforme::supprime_ecritures_interrompues(), tue ? 1 : 0);
    EXPECT_EQ(fichiers(), gardes);
    for (const QString& nom : gardes) EXPECT_TRUE(nom == "eco.db" || octets_fichier(QDir(dossier).filePath(nom)) == "x") << nom.toStdString();
    ouvre_base_eco(chemin_base());
    EXPECT_EQ(coups_base(), QStringList{"1.e4 e5 *"});
  }
}

TEST_F(Entretien, CompactageEtReparationRefusesPendantQueLaGrilleTientLaBase) {
  cree_base({{"C20", "a", "1.e4 e5 *"}});
  const QByteArray avant = octets_base();
  plateforme::BaseDonnees grille(QStringLiteral("grille_test"));
  grille.ouvre(chemin_base());
  for (auto commande : {reorganise_base_eco, repare_base_eco}) {
    BoitesEnTest::efface();
    BoitesEnTest::repond(boite::OUI);
    BoitesEnTest::repond(boite::OK);
    commande();
    EXPECT_EQ(BoitesEnTest::textes().last(), texte(852).arg(QDir::toNativeSeparators(chemin_base())));
    EXPECT_TRUE(db_eco.ouverte());
    EXPECT_EQ(octets_base(), avant);
  }
  // A No to the first question does nothing either.
  grille.ferme();
  BoitesEnTest::efface();
  BoitesEnTest::repond(boite::NON);
  reorganise_base_eco();
  EXPECT_EQ(fichiers(), QStringList{"eco.db"});
}

TEST_F(Entretien, UneBaseSaineNEstPasReparee) {
  cree_base({{"C20", "a", "1.e4 e5 *"}});
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  repare_base_eco();
  EXPECT_EQ(BoitesEnTest::textes().last(), texte(854));
  EXPECT_EQ(fichiers(), QStringList{"eco.db"});
  EXPECT_TRUE(db_eco.ouverte());
}

// A damaged base: the rows that can be read go to a new base put in its
// place, the damaged file is kept beside it, and the message says so.
TEST_F(Entretien, UneBaseAbimeeEstRecupereeDansUneNouvelleBase) {
  struct Cas {
    const char* quoi;
    bool derniere_page;  // an index page, else a page of the table's rows
    bool toutes;         // every row comes back
  } cas[] = {{"index", true, true}, {"lignes", false, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    QDir(QFileInfo(chemin_base()).path()).removeRecursively();
    db_eco.ferme();
    cree_base_en_pages(2000);
    ASSERT_GT(pages_, 20);
    plateforme::BaseDonnees salie(QStringLiteral("salie"));  // a row SQLite reads, its moves garbage: left out
    salie.ouvre(chemin_base()), salie.execute(QStringLiteral("UPDATE ECO SET Eco_coup = 'ZZ e4 *' WHERE Eco_cle = 1500"));
    salie.ferme();
    abime_page(c.derniere_page ? pages_ : 6);
    const QByteArray abimee = octets_base();
    BilanReparation bilan = repare_fichier_eco(chemin_base());
    ASSERT_EQ(bilan.issue, BilanReparation::REPAREE);
    EXPECT_FALSE(bilan.problemes.isEmpty());
    EXPECT_EQ(bilan.pertes, !c.toutes);
    EXPECT_EQ(bilan.ecartees, 1);
    if (c.toutes)
      EXPECT_EQ(bilan.lignes, 1999);
    else
      EXPECT_TRUE(bilan.lignes > 1000 && bilan.lignes < 2000) << bilan.lignes;
    // The damaged file is kept as it was, beside the new base.
    QFile ancienne(bilan.ancienne);
    ASSERT_TRUE(ancienne.open(QIODevice::ReadOnly));
    EXPECT_EQ(ancienne.readAll(), abimee);
    EXPECT_EQ(fichiers().size(), 2);
    ouvre_base_eco(chemin_base());
    EXPECT_TRUE(db_eco.verifie().isEmpty());
    EXPECT_EQ(lignes_base().size(), bilan.lignes);
    // Every row kept is the row it was.
    EXPECT_EQ(db_eco.valeur(QStringLiteral("SELECT count(*) FROM ECO WHERE Eco_libelle = 'Ouverture numéro ' || Eco_cle "
                                           "AND Eco_coup = '1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 *'"))
                  .toInt(),
              bilan.lignes);
  }
}

// Through a link (base/eco.db -> ../ailleurs/eco.db), compaction and repair
// replace the base the link names, beside it, and the link stays.
TEST_F(Entretien, UnTravailSurUneBaseLieeRemplaceLaBaseNommeeEtGardeLeLien) {
  const QString la = dossier() + "/ailleurs", ailleurs = la + "/eco.db";
  for (const bool reparation : {false, true}) {
    SCOPED_TRACE(reparation);
    db_eco.ferme(), QDir(la).removeRecursively(), QFile::remove(chemin_base());
    ASSERT_TRUE(QDir().mkpath(la));
    cree_base_en_pages(300);
    if (reparation) abime_page(pages_);  // an index: every row comes back
    ASSERT_TRUE(QFile::rename(chemin_base(), ailleurs));
    ASSERT_EQ(::symlink("../ailleurs/eco.db", QFile::encodeName(chemin_base()).constData()), 0);
    const QByteArray nom = QFile::encodeName(ailleurs);  // private, and another user's when root runs the job
    const auto qui = ::geteuid() == 0 ? std::pair(65534u, 65534u) : std::pair(::geteuid(), ::getegid());
    ASSERT_EQ(::chmod(nom.constData(), 0600) | ::chown(nom.constData(), qui.first, qui.second), 0);
    BoitesEnTest::repond(boite::OUI), BoitesEnTest::repond(boite::OK);
    reparation ? repare_base_eco() : reorganise_base_eco();
    db_eco.ferme();
    const QFileInfo i(ailleurs);  // 0600: read and write for its owner alone
    EXPECT_EQ(std::tuple((i.permissions() & 0x7077).toInt(), i.ownerId(), i.groupId()), std::tuple(0x6000, qui.first, qui.second));
    EXPECT_TRUE(QFileInfo(chemin_base()).isSymLink());
    EXPECT_EQ(fichiers(), QStringList{"eco.db"});
    EXPECT_EQ(QDir(la).entryList(QDir::Files | QDir::Hidden).size(), reparation ? 2 : 1) << "the damaged base kept beside";
    ouvre_base_eco(ailleurs);
    EXPECT_EQ(lignes_base().size(), 300);
    EXPECT_TRUE(db_eco.verifie().isEmpty());
  }
}

// When the repaired base cannot take the damaged one's place, the damaged
// file goes back under its own name: the base is never left missing.
TEST_F(Entretien, UneReparationQuiNePeutSeMettreEnPlaceRemetLaBaseDOrigine) {
  cree_base_en_pages(200);
  abime_page(pages_);
  const QByteArray abimee = octets_base();
  // The steps of a repair: a second name for the damaged base, then the new base renamed over it. Each
  // refused, or the program killed just before; the files left once the next start is over, each the damaged base.
  struct Cas { const char* quoi; int etape; bool tue; int fichiers; } cas[] = {
      {"second name refused", 1, false, 1}, {"rename refused", 2, false, 1},
      {"killed before the second name", 1, true, 1}, {"killed before the rename", 2, true, 2}};
  const QString la = QFileInfo(chemin_base()).path() + "/";
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    c.tue ? plateforme::DisqueEnTest::arret_au_renommage(c.etape) : plateforme::DisqueEnTest::renommage_en_echec(c.etape, EIO);
    if (c.tue) dans_un_enfant([&] { return repare_fichier_eco(chemin_base()), QString(); });
    else EXPECT_THROW(repare_fichier_eco(chemin_base()), std::runtime_error);
    plateforme::DisqueEnTest::efface();
    EXPECT_EQ(plateforme::supprime_ecritures_interrompues(), c.tue ? 1 : 0) << "a killed repair's new base goes at the next start";
    EXPECT_EQ(fichiers().size(), c.fichiers) << fichiers().join(' ').toStdString();
    for (const QString& nom : fichiers()) EXPECT_EQ(octets_fichier(la + nom), abimee) << nom.toStdString();
    for (const QString& nom : fichiers()) if (nom != "eco.db") QFile::remove(la + nom);
  }
  // The command says why and opens the base it left in place.
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  plateforme::DisqueEnTest::renommage_en_echec(2, EIO);
  repare_base_eco();
  plateforme::DisqueEnTest::efface();
  ASSERT_EQ(BoitesEnTest::textes().size(), 2);
  EXPECT_TRUE(BoitesEnTest::textes().last().contains(QString::fromLocal8Bit(std::strerror(EIO))))
      << BoitesEnTest::textes().last().toStdString();
  EXPECT_EQ(octets_base(), abimee);
  EXPECT_TRUE(db_eco.ouverte());
  EXPECT_EQ(lignes_base().size(), 200);
}

// The command says what it did, and a file nothing can be read from stays
// in place untouched.
TEST_F(Entretien, UnFichierIllisibleResteEnPlace) {
  cree_base_en_pages(50);
  abime_page(1, 100);
  const QByteArray avant = octets_base();
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);  // the base cannot be opened again
  BoitesEnTest::repond(boite::OK);
  repare_base_eco();
  const QStringList textes = BoitesEnTest::textes();
  ASSERT_EQ(textes.size(), 3);
  EXPECT_TRUE(textes.last().startsWith(texte(857).arg(QDir::toNativeSeparators(chemin_base())) + "\n"))
      << textes.last().toStdString();
  EXPECT_EQ(octets_base(), avant);
  EXPECT_EQ(fichiers(), QStringList{"eco.db"});
  EXPECT_FALSE(db_eco.ouverte());
}

TEST_F(Entretien, LaCommandeDeReparationAnnonceLesLignesRecuperees) {
  cree_base_en_pages(500);
  abime_page(pages_);
  ouvre_base_eco(chemin_base());
  BoitesEnTest::repond(boite::OUI);
  BoitesEnTest::repond(boite::OK);
  repare_base_eco();
  const QString message = BoitesEnTest::textes().last();
  EXPECT_TRUE(message.startsWith(texte(856).arg(500).section("%2", 0, 0)) ||
              message.startsWith(texte(855).arg(500).section("%2", 0, 0)))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral(".endommagee-")));
  ASSERT_TRUE(db_eco.ouverte());
  EXPECT_EQ(lignes_base().size(), 500);
}

}  // namespace
