// A game begun on top of another keeps nothing of it. One row per way a game
// begins; the game before (a correspondence game loaded through its
// preparation window) is first dirtied in every field it records and every
// view of it left open.
//
// Not rows here: the command line and the recent files list a PGN file
// (charge_pgn mode 1) and begin nothing until the list's double-click (the
// row "liste"); an address begins through the XML form's document (the row
// "xml"); the network start begins on the two-board harness of
// tests/network, which runs no correspondence base.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "correspondence/chargement_corres.h"
#include "correspondence/corres.h"
#include "correspondence/prepare.h"
#include "gamefiles/charge_pgn.h"
#include "gamefiles/liste_xml.h"
#include "gamefiles/sauve.h"
#include "gamefiles/xml.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/fichiers_texte.h"
#include "platform/minuterie.h"
#include "play/mise_en_place.h"
#include "play/modele_parties.h"
#include "play/nouvelle_partie.h"
#include "play/parametres.h"
#include "play/plateau.h"
#include "play/position_presse_papiers.h"
#include "play/stats.h"
#include "tests/correspondence/aide_corres.h"

using plateforme::BoitesEnTest;

namespace {

class PartieSurPartie;
struct Debut {
  const char* nom;
  void (*commence)(PartieSurPartie&);
};
void PrintTo(const Debut& d, std::ostream* os) { *os << d.nom; }

class PartieSurPartie : public TestCorres, public testing::WithParamInterface<Debut> {
 public:
  plateau& fenetre() { return *plateau::existante(); }

  // Game A on the board, its preparation window, save form and chart left
  // open, every field of its record and every view of it written.
  void salit() {
    ges_log = 1;
    file_log = QDir(dossier()).filePath(QStringLiteral("partie.log"));
    const qint64 a = ajoute(QStringLiteral("1.e4 e5"));
    cle_b = ajoute(QStringLiteral("1.d4 d5"));
    manager();
    prepare_partie(a);
    ASSERT_EQ(lignes_plateau().size(), 2);
    commentaires_coups = {"", "", "une mauvaise idee"};
    notes_coups = {0.0f, 35.5f, -120.0f};
    eco_courant = "C99";
    ouverture_courante = "Ruy Lopez";
    entete_pgn = "[Event \"Partie A\"]\r\n";
    resultat_partie = "1-0";
    partie_en_main().dernier_coup_joue = "5254";
    partie_en_main().derniere_note = 42.0f;
    fenetre().setWindowTitle(QStringLiteral("Partie A"));
    fenetre().ecrit_log(QStringLiteral("Partie A"));
    for (int n = 1; n <= 4; ++n) fenetre().panneau(n)->setText(QStringLiteral("4242"));
    affiche_sauve();
    ouvre_stats();
    // Its clocks ran: the next game plays with clocks.
    mode_jeux = 2;
    active_horloge = 1;
    delai_partie = QStringLiteral("00:15:00");
    fenetre().horloges_de_depart();
    plateforme::MinuteriesEnTest::avance(7000);
    ASSERT_EQ(fenetre().reste_horloge_ms(true), 15 * 60 * 1000 - 7000);
  }

  QString fichier_b() const {
    const QString chemin = QDir(dossier()).filePath(QStringLiteral("b.pgn"));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write("[Event \"Partie B\"]\n[White \"x\"]\n[Black \"y\"]\n[Result \"*\"]\n\n1. d4 d5 *\n");
    return chemin;
  }
  void charge_b() {
    clique(cle_b);
    charge_partie_corres(*c, false);
  }
  void colle(const QString& texte) {
    QGuiApplication::clipboard()->setText(texte);
    ControlesPartie c = fenetre().controles();
    colle_position(c);
  }

  qint64 cle_b = 0;
};

TEST_P(PartieSurPartie, RienDeLaPartieDAvantNeReste) {
  salit();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 4; ++i) BoitesEnTest::repond(boite::OK);
  GetParam().commence(*this);
  BoitesEnTest::efface();
  plateau* p = plateau::existante();
  ASSERT_TRUE(p);

  for (const std::string& c : commentaires_coups) EXPECT_EQ(c, "");
  for (const float n : notes_coups) EXPECT_TRUE(n != 35.5f && n != -120.0f) << n;
  EXPECT_EQ(eco_courant, "inconnu");
  EXPECT_EQ(ouverture_courante, "inconnu");
  EXPECT_EQ(entete_pgn.find("Partie A"), std::string::npos) << entete_pgn;
  EXPECT_EQ(resultat_partie, "*");
  EXPECT_EQ(partie_en_main().dernier_coup_joue, "");
  EXPECT_NE(partie_en_main().derniere_note, 42.0f);
  EXPECT_NE(p->windowTitle(), QStringLiteral("Partie A"));
  for (int n = 1; n <= 4; ++n) EXPECT_NE(p->panneau(n)->text(), QStringLiteral("4242")) << n;
  EXPECT_EQ(p->reste_horloge_ms(true), 15 * 60 * 1000);
  EXPECT_EQ(p->reste_horloge_ms(false), 15 * 60 * 1000);
  QStringList log;
  ASSERT_TRUE(plateforme::lit_lignes(file_log, log, plateforme::LIMITE_PETIT_FICHIER));
  EXPECT_FALSE(log.contains(QStringLiteral("Partie A"))) << log.join('|').toStdString();
  EXPECT_TRUE(log.value(0).startsWith(QStringLiteral("-> "))) << log.join('|').toStdString();
  // The windows that showed game A went with it.
  EXPECT_FALSE(fenetres::existante<prepare>());
  EXPECT_FALSE(fenetres::existante<sauve>());
  EXPECT_FALSE(fenetres::existante<stats>());
  // A save form opened now shows nothing of game A.
  affiche_sauve();
  const QString sauvee = fenetres::existante<sauve>()->Text1->toPlainText();
  EXPECT_FALSE(sauvee.contains(QStringLiteral("mauvaise")) || sauvee.contains(QStringLiteral("e4"))) << sauvee.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Debuts, PartieSurPartie,
    testing::Values(
        Debut{"nouvelle",
              [](PartieSurPartie&) {
                fenetres::decharge<plateau>();
                menu_nouvelle_Click();
              }},
        Debut{"pgn", [](PartieSurPartie& t) { charge_pgn(0, t.fichier_b()); }},
        Debut{"liste",
              [](PartieSurPartie& t) {
                charge_pgn(1, t.fichier_b());
                plateau& p = t.fenetre();
                emit p.List2->doubleClicked(p.modele_parties->index(0, 0));
              }},
        Debut{"xml",
              [](PartieSurPartie&) {
                std::vector<pgn::PartieXml> parties;
                const QString b = pgn::partie_xml("[Event \"Partie B\"]\r\n[Result \"*\"]\r\n", "1.d4 d5 *");
                ASSERT_TRUE(pgn::lit_liste_xml(pgn::octets_liste_xml(b, QDateTime::currentDateTime()), parties));
                charge_partie_externe(partie_du_document(parties.at(0)), QStringLiteral("http://exemple.org/b.xml"),
                                      QStringLiteral("B"));
              }},
        Debut{"fen", [](PartieSurPartie& t) { t.colle(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 w - - 0 30")); }},
        Debut{"chaine64",
              [](PartieSurPartie& t) {
                TableauCases cases;
                cases(5, 1) = ROI_BLANC;
                cases(5, 8) = ROI_NOIR;
                cases(5, 2) = PION_BLANC;
                t.colle(QString::fromStdString(chaine_du_tableau(cases)));
              }},
        Debut{"mise_en_place",
              [](PartieSurPartie& t) {
                plateau& p = t.fenetre();
                entre_mise_en_place(p);
                p.Echiquier->Piece(5, 1, ROI_BLANC);
                p.Echiquier->Piece(5, 8, ROI_NOIR);
                tab_echiquier(5, 1) = ROI_BLANC;
                tab_echiquier(5, 8) = ROI_NOIR;
                p.texte_coup->setText(QStringLiteral("12"));
                ASSERT_TRUE(Command4_Click(p));
              }},
        Debut{"correspondance",
              [](PartieSurPartie& t) { t.charge_b(); }}),
    [](const testing::TestParamInfo<Debut>& i) { return std::string(i.param.nom); });

}  // namespace
