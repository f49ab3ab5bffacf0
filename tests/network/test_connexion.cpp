// The connection dialog: what it shows, cancel, the port it accepts, and the
// new-game command that opens it in a network game.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/fenetres.h"
#include "play/parametres.h"
#include "localisation/textes_langue.h"
#include "network/connexion.h"
#include "network/reseau.h"
#include "play/nouvelle_partie.h"
#include "tests/network/aide_reseau.h"

using plateforme::BoitesEnTest;
using reseau::Phase;
using reseau::Reseau;

// Each pass sets ip_mode_serveur to one mode and then the other, so both radio buttons are checked
// against the setting. The dialog is unloaded at the end of each pass, so the next
// montre_connexion builds it again from the new values.
TEST_F(TestReseau, TheDialogShowsTheSettingsAndTheLanguageTexts) {
  for (int mode : {0, 1}) {
    ip_mode_serveur = mode;
    ip_adresse_host = QStringLiteral("192.0.2.7");
    ip_num_port = QStringLiteral("6000");
    ip_nom_utilisateur = QStringLiteral("Zoë");
    montre_connexion();
    connexion* d = fenetres::existante<connexion>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), texte(260));
    // Option1 is indexed by mode: with mode 1, Option1[1] is checked and Option1[0] is not, and
    // the reverse with mode 0.
    EXPECT_TRUE(d->Option1[mode]->isChecked());
    EXPECT_FALSE(d->Option1[1 - mode]->isChecked());
    EXPECT_EQ(d->Option1[1]->text(), texte(261));
    EXPECT_EQ(d->Option1[0]->text(), texte(262));
    EXPECT_EQ(d->Label1->text(), texte(264));
    EXPECT_EQ(d->SSCommand1->text(), texte(211));
    EXPECT_EQ(d->SSCommand2->text(), texte(267));
    // The frame title is compared with a fixed string, not with a language text.
    EXPECT_EQ(d->Frame1->title(), QStringLiteral("&Paramètres de connexion"));
    EXPECT_EQ(d->Text1->text(), ip_adresse_host);
    EXPECT_EQ(d->Text2->text(), ip_num_port);
    EXPECT_EQ(d->Text3->text(), ip_nom_utilisateur);
    fenetres::decharge(d);
  }
}

TEST_F(TestReseau, CancelChangesNothing) {
  ip_mode_serveur = 0;
  montre_connexion();
  connexion* d = fenetres::existante<connexion>();
  d->Option1[1]->setChecked(true);
  d->Text2->setText(QStringLiteral("7000"));
  d->Text3->setText(QStringLiteral("Autre"));
  // Cancel drops every edit made in the dialog. laisse_passer lets the queued close run before the
  // checks.
  d->SSCommand1->click();
  laisse_passer();
  EXPECT_FALSE(fenetres::existante<connexion>());
  EXPECT_EQ(ip_mode_serveur, 0);
  // The port and name keep the values they held before the dialog opened, not the 7000 and Autre
  // typed into it.
  EXPECT_EQ(ip_num_port, QStringLiteral("5555"));
  EXPECT_EQ(ip_nom_utilisateur, QStringLiteral("Joueur1"));
  EXPECT_FALSE(plateau::existante());
  EXPECT_FALSE(Reseau::existante());
}

TEST_F(TestReseau, OnlyPortsOneTo65535AreAccepted) {
  struct Cas {
    const char* texte;
    int port;
  };
  // Only plain decimal text from 1 to 65535 gives a port, and surrounding spaces are trimmed ("
  // 5555 " gives 5555). Zero, 65536, a sign, trailing letters, an exponent, empty text and leading
  // zeros ("000080") all give 0.
  for (const Cas& c : {Cas{"1", 1}, Cas{" 5555 ", 5555}, Cas{"65535", 65535}, Cas{"0", 0}, Cas{"65536", 0},
                       Cas{"-1", 0}, Cas{"80x", 0}, Cas{"", 0}, Cas{"1e3", 0}, Cas{"000080", 0}})
    EXPECT_EQ(port_reseau(QString::fromLatin1(c.texte)), c.port) << c.texte;
}

TEST_F(TestReseau, AListeningPortThatCannotBeUsedIsReportedAndTheDialogStays) {
  QTcpServer occupe;
  // Port 0 lets the system choose a free port, which this server then holds, so listening on it
  // from the dialog fails with the system's reason.
  ASSERT_TRUE(occupe.listen(QHostAddress::Any, 0));
  struct Cas {
    QString port;
    int numero;     // the program's sentence
    bool detail;    // followed by the system's words
    int pseudo = 7; // the nickname's length in the settings; 2040: its box names the limit, 32
  };
  // A nickname of exactly the limit is taken: the port's box, not the nickname's.
  for (const int cle : {1, 2})
  for (const Cas& c : {Cas{QStringLiteral("70000"), 905, false}, Cas{QString::number(occupe.serverPort()), 906, true},
                       Cas{QStringLiteral("32"), 927, false, 2040}, Cas{QStringLiteral("70000"), 905, false, 32}}) {
    SCOPED_TRACE(testing::Message() << "key " << cle << ", port " << c.port.toStdString());
    passe_en_langue(cle);
    BoitesEnTest::efface();
    // A 2040-character nickname is refused with text 927. The case keeps the limit 32 in its port
    // field, so the same arg() builds the expected sentence. A 32-character nickname passes, and
    // the port's box 905 appears instead.
    ip_nom_utilisateur = QString(c.pseudo, QLatin1Char('n'));
    montre_connexion();
    connexion* d = fenetres::existante<connexion>();
    d->Option1[1]->setChecked(true);
    d->Text2->setText(c.port);
    // The answer is queued before the click, so the box returns at once.
    BoitesEnTest::repond(boite::OK);
    d->SSCommand2->click();
    laisse_passer();
    ASSERT_EQ(BoitesEnTest::vues().size(), 1);
    EXPECT_EQ(BoitesEnTest::vues()[0].titre, QStringLiteral("Attention"));
    const QString phrase = texte(c.numero).arg(c.port);
    // The system's words after the newline vary, so only the prefix is compared.
    if (c.detail)
      EXPECT_TRUE(BoitesEnTest::textes()[0].startsWith(phrase + "\n")) << BoitesEnTest::textes()[0].toStdString();
    else
      EXPECT_EQ(BoitesEnTest::textes()[0], phrase);
    EXPECT_TRUE(fenetres::existante<connexion>());
    EXPECT_FALSE(plateau::existante());
    // After the error, no listening port is left open.
    EXPECT_EQ(Reseau::instance().port_ecoute(), 0);
    fenetres::decharge<connexion>();
  }
}

TEST_F(TestReseau, TheNewGameCommandOpensTheDialogInANetworkGame) {
  EXPECT_TRUE(nouvelle_partie_possible());
  menu_nouvelle_Click();
  // With the network settings in use, the command opens the connection dialog rather than a board.
  EXPECT_TRUE(fenetres::existante<connexion>());
  EXPECT_FALSE(plateau::existante());
  // Started: the board window is there and the command waits for it to go.
  ecoute_par_dialogue();
  // Once listening starts, the dialog closes and the network waits in ATTENTE, during which a
  // second new game is refused.
  laisse_passer();
  EXPECT_FALSE(fenetres::existante<connexion>());
  EXPECT_EQ(Reseau::instance().phase(), Phase::ATTENTE);
  EXPECT_FALSE(nouvelle_partie_possible());
}
