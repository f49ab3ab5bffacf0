// Copying the games that pass the filter to a new PGN or XML file, from the
// function and from the load form in its extract mode.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <sys/stat.h>

#include "platform/fenetres.h"
#include "app/fichiers_recents.h"
#include "play/parametres.h"
#include "chess/etat.h"
#include "gamefiles/charge.h"
#include "gamefiles/conversion_pgn.h"
#include "gamefiles/liste_xml.h"
#include "gamefiles/movetext_pgn.h"
#include "localisation/textes_langue.h"
#include "platform/dialogues_fichiers.h"
#include "platform/evenements.h"
#include "play/patience.h"
#include "tests/gamefiles/aide_pgn.h"

namespace {

class Conversion : public TestPgn {
 protected:
  // The load form is unloaded before the progress window is checked, and the base teardown runs
  // last.
  void TearDown() override {
    fenetres::decharge<charge>();
    EXPECT_EQ(patience::existante(), nullptr) << "the progress window is gone after a copy";
    TestPgn::TearDown();
  }
  // Builds a path inside the test folder, so every file a copy writes is removed with it.
  QString sortie(const char* nom) { return QDir(dossier()).filePath(QString::fromLatin1(nom)); }
};

}  // namespace

TEST_F(Conversion, LesPartiesQuiPassentLeFiltreSontCopieesEnXmlOuEnPgn) {
  const QString source = ecrit_fichier(cinq_parties());
  // Set here and checked after every copy, to show that copying leaves the tags of the game in
  // hand untouched.
  entete_pgn = "[Event \"La partie en main\"]\r\n\r\n";
  struct Cas {
    const char* blanc;
    bool pgn;
    std::vector<std::string> blancs;  // White of the games copied, in order
  };
  // "smith" keeps "Smith, J" and "Smithson" but no other game, so the White criterion matches part
  // of the name, ignoring case; an empty criterion keeps all five games.
  const Cas cas[] = {
      {"", false, {"Smith, J", "Jones", "L\xC3\xA9on", "Dupont", "Smithson"}},
      {"smith", false, {"Smith, J", "Smithson"}},
      {"smith", true, {"Smith, J", "Smithson"}},
      {"personne", false, {}},
      {"personne", true, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.blanc << (c.pgn ? " PGN" : " XML"));
    // Clears the recorded boxes so the single message checked below is this case's own.
    plateforme::BoitesEnTest::efface();
    critere_blanc = QString::fromLatin1(c.blanc);
    const QString destination = sortie(c.pgn ? "copie.pgn" : "copie.xml");
    // Queues the OK that answers the final count box, which pgn_vers_xml shows once.
    plateforme::BoitesEnTest::repond(boite::OK);
    pgn_vers_xml(source, destination, c.pgn);
    ASSERT_EQ(plateforme::BoitesEnTest::textes().size(), 1);
    // The expected text keeps its odd spacing: a space before the count and two before the total
    // of 5.
    EXPECT_EQ(plateforme::BoitesEnTest::textes()[0],
              QStringLiteral(" %1 parties sauvegardées sur  5 dans le fichier %2").arg(c.blancs.size()).arg(destination));
    // The recent files reopen as PGN: only a PGN copy goes there.
    EXPECT_EQ(fichiers_recents().contains(destination), c.pgn);
    std::vector<std::string> blancs;
    if (c.pgn) {
      for (const pgn::PartieLue& p : lit_toutes(destination)) blancs.push_back(p.valeur_tag("White"));
    } else {
      std::vector<pgn::PartieXml> parties;
      QString erreur;
      // An XML copy must parse as a whole list; the parse error is printed if it fails.
      ASSERT_TRUE(pgn::lit_liste_xml(octets_fichier(destination), parties, &erreur)) << erreur.toStdString();
      for (const pgn::PartieXml& p : parties) {
        // Tags are name and value pairs; only White is collected, in file order, to compare with
        // the expected names.
        for (const auto& [nom, valeur] : p.tags)
          if (nom == "White") blancs.push_back(valeur);
      }
    }
    EXPECT_EQ(blancs, c.blancs);
    EXPECT_EQ(entete_pgn, "[Event \"La partie en main\"]\r\n\r\n") << "the game in hand keeps its tags";
  }
  // No game passes: the list holds nothing, the file is still a whole list.
  const QList<QByteArray> lignes = octets_fichier(sortie("copie.xml")).split('\n');
  // Splitting on '\n' leaves the '\r' of each CRLF line and gives 5 pieces for 4 line ends, the
  // list tags being the third and fourth lines.
  ASSERT_EQ(lignes.size(), 5);
  EXPECT_EQ(lignes[2], "<LIST>\r");
  EXPECT_EQ(lignes[3], "</LIST>\r");
}

TEST_F(Conversion, LaCopieGardeLesCoupsEtSeRelitParPgnExtract) {
  const QString source = ecrit_fichier(cinq_parties());
  plateforme::BoitesEnTest::repond(boite::OK);
  pgn_vers_xml(source, sortie("copie.xml"), false);
  std::vector<pgn::PartieXml> parties;
  ASSERT_TRUE(pgn::lit_liste_xml(octets_fichier(sortie("copie.xml")), parties));
  ASSERT_EQ(parties.size(), 5u);
  // A movetext with comments and a variation, on one line; the result at its end.
  EXPECT_EQ(parties[0].coups, "1.e4 {Le meilleur.} e5 2.Nf3 (2.f4) Nc6 3.Bb5 1-0");
  EXPECT_EQ(parties[2].coups, "1.c4 e5 1/2-1/2");
  // Each game in the XML copy carries a Comment element, empty here and closed by CRLF.
  EXPECT_TRUE(octets_fichier(sortie("copie.xml")).contains("<Comment></Comment>\r\n"));

  plateforme::BoitesEnTest::repond(boite::OK);
  pgn_vers_xml(source, sortie("copie.pgn"), true);
  const std::vector<pgn::PartieLue> lues = lit_toutes(sortie("copie.pgn"));
  const std::vector<pgn::PartieLue> origine = lit_toutes(source);
  ASSERT_EQ(lues.size(), origine.size());
  for (std::size_t i = 0; i < lues.size(); ++i) {
    // The PGN copy gives back each game's tag lines and movetext exactly as the source gives them.
    EXPECT_EQ(lues[i].lignes_tags, origine[i].lignes_tags) << i;
    EXPECT_EQ(lues[i].movetext, origine[i].movetext) << i;
  }
  const QString outil = chemin_pgn_extract();
  // The skip comes after the copy's own checks, so those still run without the tool.
  if (outil.isEmpty()) GTEST_SKIP() << "pgn-extract is not installed (tools/installe_paquets.sh installs it)";
  QString erreurs;
  EXPECT_EQ(relu_par_pgn_extract(sortie("copie.pgn"), &erreurs).size(), 5u);
  EXPECT_TRUE(erreurs.isEmpty()) << erreurs.toStdString();
}

// If the ";" comment swallowed the following line, game A would lose e5, Nf3 and Nc6. Game B has
// "0-1" only in its Result tag, so the copy must end its movetext with that result.
TEST_F(Conversion, UnCommentairePointVirguleNAvalePasLaSuiteEtChaquePartieFinitParSonResultat) {
  // A ";" comment at a line end, then a game that the file cuts short.
  const QString source = ecrit_fichier(
      "[White \"A\"]\n[Result \"1-0\"]\n\n1.e4 ; le meilleur coup\ne5 2.Nf3 Nc6 1-0\n\n"
      "[White \"B\"]\n[Result \"0-1\"]\n\n1.d4 d5 ; la suite manque");
  const std::vector<std::vector<std::string>> coups = {{"e4", "e5", "Nf3", "Nc6"}, {"d4", "d5"}};
  const std::vector<std::string> resultats = {"1-0", "0-1"};
  // The same source is copied once as XML and once as PGN, checked the same way.
  for (bool pgn : {false, true}) {
    SCOPED_TRACE(pgn ? "PGN" : "XML");
    const QString destination = sortie(pgn ? "copie.pgn" : "copie.xml");
    plateforme::BoitesEnTest::efface();
    plateforme::BoitesEnTest::repond(boite::OK);
    pgn_vers_xml(source, destination, pgn);
    std::vector<std::string> movetexts;
    if (pgn) {
      for (const pgn::PartieLue& p : lit_toutes(destination)) movetexts.push_back(p.movetext);
    } else {
      std::vector<pgn::PartieXml> parties;
      ASSERT_TRUE(pgn::lit_liste_xml(octets_fichier(destination), parties));
      for (const pgn::PartieXml& p : parties) movetexts.push_back(p.coups);
    }
    ASSERT_EQ(movetexts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const pgn::MovetextLu m = pgn::lit_movetext(movetexts[i]);
      EXPECT_EQ(m.coups, coups[i]) << movetexts[i];
      EXPECT_EQ(m.resultat, resultats[i]) << movetexts[i];
    }
    // Unlike the tests above, this does not skip when pgn-extract is missing, so the XML checks
    // still count.
    if (pgn && !chemin_pgn_extract().isEmpty()) {
      QString erreurs;
      EXPECT_EQ(relu_par_pgn_extract(destination, &erreurs).size(), 2u);
      EXPECT_TRUE(erreurs.isEmpty()) << erreurs.toStdString();
    }
  }
}

TEST_F(Conversion, UnArretGardeLesPartiesCopieesEtFermeLaListe) {
  const QString source = ecrit_fichier(beaucoup_de_parties(5000));
  // The stop is clicked at the second pause, after 2 x 300 games.
  const long entre_pauses = 300;
  // A pause is simulated every 300 games, and the witness gets the number of each pause.
  plateforme::PausesEnTest::tous_les(entre_pauses);
  plateforme::PausesEnTest::temoin([](long numero) {
    // Clicking the progress window's Command1 at pause 2 stops the copy after 2 x 300 = 600 games.
    if (patience* w = patience::existante(); w && numero == 2) w->Command1->click();
  });
  plateforme::BoitesEnTest::repond(boite::OK);
  pgn_vers_xml(source, sortie("copie.xml"), false);
  std::vector<pgn::PartieXml> parties;
  // Even after the stop, the file must parse as a whole list.
  ASSERT_TRUE(pgn::lit_liste_xml(octets_fichier(sortie("copie.xml")), parties)) << "the list is closed";
  EXPECT_EQ(parties.size(), static_cast<std::size_t>(2 * entre_pauses));
  ASSERT_FALSE(parties.empty());
  // The games copied are the first ones, whole.
  const auto& tags = parties.back().tags;
  // Games are named from J0, so the 600th game copied is J599, and it must arrive whole with its
  // tags.
  EXPECT_NE(std::find(tags.begin(), tags.end(), std::make_pair(std::string("White"), "J" + std::to_string(2 * entre_pauses - 1))),
            tags.end());
  // Both counts use %1, so after a stop the total shown is the number copied (600), not 5000.
  EXPECT_EQ(plateforme::BoitesEnTest::textes().value(0),
            QStringLiteral(" %1 parties sauvegardées sur  %1 dans le fichier %2").arg(parties.size()).arg(sortie("copie.xml")));
}

TEST_F(Conversion, UneSourceAbsenteOuUneDestinationImpossibleEstSignalee) {
  const QString source = ecrit_fichier(cinq_parties());
  // A source with a line longer than any game file's: no game file.
  const QString longue = ecrit_fichier(cinq_parties() + "\r\n" + std::string(5 << 20, 'x'), QStringLiteral("longue.pgn"));
  // Short lines without end, no blank line, no result: no game file either.
  std::string lignes;
  // 700000 lines of 7 bytes give about 4.9 MB with no blank line and no result.
  for (int i = 0; i < 700000; ++i) lignes += "e4 e5\r\n";
  const QString sans_fin = ecrit_fichier(cinq_parties() + "\r\n" + lignes, QStringLiteral("sans_fin.pgn"));
  // A named pipe as the source is reported as an unknown file, like a missing one.
  ASSERT_EQ(::mkfifo(QFile::encodeName(sortie("tube.pgn")).constData(), 0666), 0);
  struct Cas {
    QString source, destination;
    QString message;
  };
  const Cas cas[] = {
      {sortie("absent.pgn"), sortie("copie.xml"), "Le fichier est inconnu !"},
      {sortie("tube.pgn"), sortie("copie.xml"), "Le fichier est inconnu !"},
      {longue, sortie("copie.xml"), texte(808).arg(QDir::toNativeSeparators(longue), texte(936).arg(4))},
      {sans_fin, sortie("copie.xml"), texte(808).arg(QDir::toNativeSeparators(sans_fin), texte(939).arg(4))},
      {source, sortie("absent/copie.xml"), "absent"},
      // Writing over the source would lose its games.
      {source, source, "est le fichier lu"},
      {source, QDir(dossier()).filePath(QStringLiteral("./parties.pgn")), "est le fichier lu"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message.toStdString());
    plateforme::BoitesEnTest::efface();
    plateforme::BoitesEnTest::repond(boite::OK);
    entete_pgn = "[Event \"La partie en main\"]\r\n\r\n";
    // Every case asks for a PGN copy; each must fail before writing.
    pgn_vers_xml(c.source, c.destination, true);
    // The source is checked unchanged after every case, the overwrite cases included.
    EXPECT_EQ(octets_fichier(source), QByteArray::fromStdString(cinq_parties()));
    EXPECT_EQ(entete_pgn, "[Event \"La partie en main\"]\r\n\r\n");
    ASSERT_EQ(plateforme::BoitesEnTest::textes().size(), 1);
    EXPECT_TRUE(plateforme::BoitesEnTest::textes()[0].contains(c.message))
        << plateforme::BoitesEnTest::textes()[0].toStdString();
    EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].style, boite::EXCLAMATION);
    EXPECT_FALSE(QFile::exists(sortie("copie.xml")));
    // The folder listing shows only the three sources, so a failed copy leaves no new file behind.
    EXPECT_EQ(fichiers_du_dossier(dossier()), QStringList({"longue.pgn", "parties.pgn", "sans_fin.pgn"})) << "no new file left";
    // A failed copy adds nothing to the recent files.
    EXPECT_TRUE(fichiers_recents().isEmpty());
  }
}

TEST_F(Conversion, UneCopieQuiEchoueLaisseLAncienFichierEntier) {
  const QString source = ecrit_fichier(beaucoup_de_parties(400));
  // The destination already exists with the content "ancien"; a copy that fails must leave it as
  // it is.
  const QString ancien = ecrit_fichier("ancien", QStringLiteral("copie.xml"));
  // A file cannot grow beyond 4000 bytes in the child: the disk is full.
  const QString rapport = dans_un_enfant(
      [&] {
        plateforme::BoitesEnTest::repond(boite::OK);
        pgn_vers_xml(source, ancien, false);
        const QStringList t = plateforme::BoitesEnTest::textes();
        // Returns the single message, or the number of messages when there is not exactly one, so
        // the parent's check on the text fails on a wrong count.
        return t.size() == 1 ? t[0] : QStringLiteral("%1 messages").arg(t.size());
      },
      4000);
  // The report must begin with text 806 up to its %1, followed by the destination path.
  EXPECT_TRUE(rapport.startsWith(texte(806).section("%1", 0, 0) + ancien)) << rapport.toStdString();
  EXPECT_EQ(octets_fichier(ancien), "ancien");
  // Only the source and the old copie.xml remain: no partial file from the failed write.
  EXPECT_EQ(fichiers_du_dossier(dossier()).size(), 2) << "no new file left behind";
}

TEST_F(Conversion, LeFormulaireDExtractionCopieVersLeFichierChoisi) {
  const QString source = ecrit_fichier(cinq_parties());
  const QString existant = ecrit_fichier("ancien", QStringLiteral("existant.pgn"));
  // Mode 1 opens the load form for extraction.
  mode_charge = 1;
  affiche_charge();
  charge& f = *fenetres::existante<charge>();
  // Command4 stays disabled until Text1 holds a source path.
  EXPECT_FALSE(f.Command4->isEnabled()) << "no source file yet";
  f.Text1->setText(source);
  EXPECT_TRUE(f.Command4->isEnabled());
  f.Text2->setText(QStringLiteral("Dupont"));
  // The second choice of Option1 leads to a PGN save dialog (see the filter checked below) and
  // disables Check3.
  f.Option1[1]->click();
  EXPECT_FALSE(f.Check3->isEnabled());

  // No to the overwrite question: nothing is written.
  plateforme::DialoguesEnTest::repond(existant);
  // The queued dialog answer picks the existing file; NON then refuses the overwrite.
  plateforme::BoitesEnTest::repond(boite::NON);
  f.Command4->click();
  EXPECT_EQ(octets_fichier(existant), "ancien");
  EXPECT_EQ(plateforme::BoitesEnTest::textes().value(0), existant + QStringLiteral(" existe, voulez-vous l'écraser ?"));

  plateforme::BoitesEnTest::efface();
  plateforme::DialoguesEnTest::repond(existant);
  // The answers are queued in the order the boxes appear: OUI to the overwrite question, then OK
  // to the count box.
  plateforme::BoitesEnTest::repond(boite::OUI);
  plateforme::BoitesEnTest::repond(boite::OK);
  f.Command4->click();
  EXPECT_EQ(plateforme::DialoguesEnTest::vus().last().filtre, QStringLiteral("Fichiers PGN (*.pgn)|*.pgn"));
  const std::vector<pgn::PartieLue> lues = lit_toutes(existant);
  ASSERT_EQ(lues.size(), 1u);
  // Only Dupont's game passes the criterion typed in Text2.
  EXPECT_EQ(lues[0].valeur_tag("White"), "Dupont");
  EXPECT_EQ(critere_blanc, QStringLiteral("Dupont")) << "the criteria are stored as for a listing";
  // The source path is also kept as the current game file.
  EXPECT_EQ(fichier_pgn, source);
  EXPECT_NE(fenetres::existante<charge>(), nullptr) << "the form stays open";
}
