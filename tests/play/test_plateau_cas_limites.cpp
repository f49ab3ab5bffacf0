// Edge cases of the board window: a clock running out while a piece is held,
// each question of the game while something else happens, and the window's
// height on a tall screen carried over to the game list and the controls
// below it.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include "platform/fenetres.h"
#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "localisation/textes_langue.h"
#include "platform/minuterie.h"
#include "play/jeu.h"
#include "play/commandes_partie.h"
#include "play/conseil.h"
#include "play/partie.h"
#include "tests/play/aide_machine.h"

using plateforme::BoitesEnTest;

using FinPendantLeCoup = TestPlateau;

TEST_F(FinPendantLeCoup, LaPieceTenueQuandLeTempsEstEcouleRetourneSurSaCase) {
  plateau& w = ouvre();
  coup("e2", "e4");
  coup("e7", "e5");
  clic("g1");
  ASSERT_EQ(etat_clic, 1);
  w.regle_horloge(true, 1);
  plateforme::BoitesEnTest::repond(boite::OK);
  ASSERT_TRUE(w.Timer1->tick());
  ASSERT_EQ(resultat_partie, "0-1");
  clic("f3");
  EXPECT_EQ(etat_clic, 0);
  EXPECT_EQ(controle("g1"), CAVALIER_BLANC);
  EXPECT_EQ(tableau("g1"), CAVALIER_BLANC);
  EXPECT_EQ(controle("f3"), CASE_VIDE);
  EXPECT_EQ(lignes_liste(), (QStringList{" 1.e2-e4", "    ..... e7-e5", "0-1"}));
  EXPECT_EQ(texte_partie, "1.e4 e5");
  EXPECT_EQ(resultat_partie, "0-1");
  EXPECT_EQ(plateforme::BoitesEnTest::textes().size(), 1) << "no question about continuing the game";
  EXPECT_EQ(historique_positions.size(), 3u);
}

TEST_F(FinPendantLeCoup, AvantLePremierCoupLaPieceTenueRetourneAussi) {
  plateau& w = ouvre();
  clic("e2");
  w.regle_horloge(true, 1);
  plateforme::BoitesEnTest::repond(boite::OK);
  w.Timer1->tick();
  clic("e4");
  EXPECT_EQ(controle("e2"), PION_BLANC);
  EXPECT_EQ(controle("e4"), CASE_VIDE);
  EXPECT_EQ(lignes_liste(), QStringList{"0-1"});
  EXPECT_EQ(numero_coup, 0);
}

TEST_F(FinPendantLeCoup, UnePartieReprisePlusTotResteJouableApresLeResultat) {
  plateau& w = ouvre();
  coup("e2", "e4");
  coup("e7", "e5");
  coup("g1", "f3");
  coup("b8", "c6");
  termine_par_resultat("0-1");
  ASSERT_EQ(resultat_partie, "0-1");
  // The user shows the position after Black's first move and goes on from there.
  const std::string apres_e5 = historique_positions[2];
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) {
      const int code = apres_e5[static_cast<size_t>((c - 1) * 8 + l - 1)] - 32;
      w.Echiquier->Piece(c, l, code);
      tab_echiquier(c, l) = code;
    }
  w.List1->setCurrentRow(1);
  clic("f1");
  plateforme::BoitesEnTest::repond(boite::OUI);
  clic("c4");
  EXPECT_EQ(controle("c4"), FOU_BLANC);
  EXPECT_EQ(lignes_liste(), (QStringList{" 1.e2-e4", "    ..... e7-e5", " 2.Bf1-c4"}));
  EXPECT_EQ(resultat_partie, "*");
}

// --- A question while something happens ------------------------------------
// Each question of the game with, inside its box, a tick of the timed replay
// or of automatic play (nothing moves) or a flag's fall (the answer then does
// nothing and says so). Every row ends with one legal game and one result.
// Also a minute at a clock's last second, a new game of the same moves; under every box a person's clock runs.
// Left out: the replay under a repetition or a promotion (the cut of the
// first rows; nothing to step on the last line); automatic play under a
// repetition (mode 4 asks nothing); a received move (the network's tests).

using QuestionPendantUnEvenement = TestMachine;

TEST_F(QuestionPendantUnEvenement, LaReponseSeJugeSurLaPartieQuandLaBoiteSeFerme) {
  enum Evenement { REJEU, AUTOMATIQUE, DRAPEAU, MINUTE, MEMES_COUPS };
  const char *deux = "e2e4 e7e5", *quatre = "e2e4 e7e5 g1f3 b8c6", *e6 = "e2e4 e7e6",
             *promotion = "e2e4 d7d5 e4d5 c7c6 d5c6 g8f6 c6b7 b8d7", *cycle = "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1";
  const QString noirs_perdus = QStringLiteral("2b1kbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 30");
  struct Cas {
    Evenement evenement; int mode;
    QString fen;      // the game pasted first, when not empty
    const char* coups;  // played by hand before the question
    int defile;       // the replay started from this line, -1 none
    int boite;        // the text the box the event fires in starts with
    std::function<void()> question;  // asks it, its answers queued
    QString dernier;  // the last move once answered
  };
  auto continue_ici = [this] { p->List1->setCurrentRow(1); BoitesEnTest::repond(boite::OUI); coup("d2", "d4"); };
  auto modifie = [] { BoitesEnTest::saisit("c5"); BoitesEnTest::repond(boite::OUI); menu_modif_coup_Click(); };
  auto conseil = [this] { BoitesEnTest::repond(boite::OK); Command3_Click(*p); };
  auto nulle = [] { BoitesEnTest::repond(boite::OUI); menu_propose_nul_Click(); };
  auto repetition = [this] { BoitesEnTest::repond(boite::OUI); coup("f6", "g8"); };
  auto promeut = [this] { BoitesEnTest::saisit("Q"); coup("b7", "a8"); };
  const Cas cas[] = {
      {REJEU, 2, {}, quatre, 1, 177, continue_ici, "d2-d4"},
      {AUTOMATIQUE, 4, {}, quatre, -1, 177, continue_ici, "d2-d4"},
      {DRAPEAU, 2, {}, quatre, -1, 177, continue_ici, "Nb8-c6"},
      {REJEU, 2, {}, deux, 0, 112, modifie, "c7-c5"},
      {AUTOMATIQUE, 4, {}, deux, -1, 112, modifie, "c7-c5"},
      {DRAPEAU, 2, {}, deux, -1, 521, modifie, "e7-e5"},
      {MEMES_COUPS, 2, {}, deux, -1, 112, modifie, "e7-e5"},
      {REJEU, 2, {}, deux, 0, 333, conseil, "e7-e5"},
      {AUTOMATIQUE, 4, {}, deux, -1, 333, conseil, {}},
      {DRAPEAU, 2, {}, deux, -1, 333, conseil, "e7-e5"},
      {REJEU, 2, noirs_perdus, e6, 0, 336, nulle, "e7-e6"},
      {AUTOMATIQUE, 4, noirs_perdus, e6, -1, 336, nulle, "e7-e6"},
      {DRAPEAU, 2, noirs_perdus, e6, -1, 336, nulle, "e7-e6"},
      {DRAPEAU, 2, {}, cycle, -1, 337, repetition, "Nf6-g8"},
      {AUTOMATIQUE, 4, {}, promotion, -1, 171, promeut, "b7xa8=Q"},
      {DRAPEAU, 2, {}, promotion, -1, 171, promeut, "Nb8-d7"},
      {MINUTE, 4, {}, deux, -1, 333, conseil, {}},
  };
  // A move line or a movetext word without its number and marks.
  auto coup_seul = [](QString l) { return l.remove(QRegularExpression("[?!+#]|^ *[0-9]*\\.+ *")).trimmed(); };
  auto vue = [this] { return lignes_liste().join('|').toStdString() + texte_partie + montree() + tableau_courant() +
                             std::to_string(numero_coup) + std::to_string(p->List1->currentRow()); };
  auto restes = [this] { return p->reste_horloge_ms(true) + p->reste_horloge_ms(false); };
  auto drapeau = [this] {
    const bool basse = p->horloge_en_marche() == 1;
    return p->regle_horloge(basse, 1), (basse ? p->Timer1 : p->Timer2)->tick();
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "box " << c.boite << ", event " << c.evenement);
    fenetres::decharge<plateau>();
    BoitesEnTest::efface();
    reinitialise_etat_jeu();
    style_notation = 2, mode_jeux = c.mode;
    ouvre();
    if (!c.fen.isEmpty()) colle_fen(c.fen);
    if (c.mode == 4 && !p->Timer4->en_marche()) lance_calcul_auto();
    for (const QString& m : QString(c.coups).split(' ')) coup(qPrintable(m.left(2)), qPrintable(m.mid(2)));
    if (c.defile >= 0) p->List1->setCurrentRow(c.defile), p->action[4]->click();  // Go
    const int numero = numero_coup;
    bool vu = false;
    BoitesEnTest::temoin([&](const plateforme::BoiteVue& b) {
      if (vu || !b.texte.startsWith(texte(c.boite))) return;
      vu = true;
      EXPECT_EQ(numero_coup, numero) << "the game's number, whatever the question raised for itself";
      const std::string avant = vue();
      const qint64 restes_avant = restes();
      plateforme::MinuteriesEnTest::avance(2000);
      EXPECT_EQ(restes_avant - restes(), c.mode == 4 ? 0 : 2000) << "a person's clock runs under the box";
      if (c.evenement == MINUTE) {
        plateforme::MinuteriesEnTest::avance(60000), p->Timer1_Timer(), p->Timer2_Timer();
        EXPECT_TRUE(partie_en_cours()) << "no flag falls under the box";
      } else if (c.evenement == DRAPEAU) {
        BoitesEnTest::repond(boite::OK);
        EXPECT_TRUE(drapeau() && !partie_en_cours());
      } else if (c.evenement == MEMES_COUPS) {
        Partie memes;
        memes.texte_partie = texte_partie, rejoue_partie(std::move(memes));
      } else {
        EXPECT_TRUE((c.evenement == REJEU ? p->Timer3 : p->Timer4)->tick());
      }
      if (c.evenement != DRAPEAU) { EXPECT_EQ(vue(), avant) << "nothing moves under the box"; }
    });
    if (c.evenement == MINUTE) p->regle_horloge(p->horloge_en_marche() == 1, 1);
    const bool reponse_sans_effet = (c.evenement == DRAPEAU && c.boite != 333) || c.evenement == MEMES_COUPS;
    if (reponse_sans_effet) BoitesEnTest::repond(boite::OK);
    c.question();
    BoitesEnTest::temoin(nullptr);
    EXPECT_TRUE(vu);
    if (reponse_sans_effet) { EXPECT_EQ(BoitesEnTest::textes().last(), texte(c.evenement == DRAPEAU ? 964 : 963)); }
    QStringList coups = lignes_liste().filter(QStringLiteral("."));
    if (!c.dernier.isEmpty()) { EXPECT_EQ(coup_seul(coups.value(coups.size() - 1)), c.dernier); }
    if (c.evenement == AUTOMATIQUE && partie_en_cours()) { EXPECT_TRUE(p->Timer4->tick()) << "play goes on"; }
    const int m = p->horloge_en_marche();
    if (c.evenement == MINUTE) { EXPECT_TRUE(m >= 0 && p->reste_horloge_ms(m == 1) == 1000); }
    if (partie_en_cours()) BoitesEnTest::repond(boite::OK), drapeau();
    // One legal game, one result: the list, the movetexts and the result agree.
    const QStringList lignes = lignes_liste();
    coups = lignes.filter(QStringLiteral("."));
    EXPECT_EQ(lignes.value(lignes.size() - 1).toStdString(), resultat_partie);
    EXPECT_EQ(lignes.size(), coups.size() + 1) << "one result line";
    QStringList longs;
    for (const std::string& d : demi_coups(texte_partie_longue))
      if (d != resultat_partie) longs << coup_seul(QString::fromStdString(d));
    int attendu = partie_en_main().etats_positions.at(0).numero + 1;
    for (QString& l : coups) {
      if (!l.contains("...")) { EXPECT_TRUE(l.startsWith(QStringLiteral(" %1.").arg(attendu++))) << l.toStdString(); }
      l = coup_seul(l);
    }
    EXPECT_EQ(coups, longs);
    EXPECT_EQ(rejoue_et_compare(texte_partie), coups.size());
  }
}

class HauteurEcran : public TestPlateau {
 protected:
  // The geometry of a few controls with the design height, which a screen of
  // 666 pixels (9990 twips, not above 10000) leaves alone.
  void releve_dessin() {
    plateau::hauteur_ecran_essai = 666;
    plateau& w = ouvre();
    hauteur = w.height();
    liste = w.List2->geometry();
    imprimer = w.Command6->geometry();
    legende = w.Label2->geometry();
    cadre = w.message->geometry();
    echiquier = w.Echiquier->geometry();
    fenetres::decharge<plateau>();
    p = nullptr;
  }
  int hauteur = 0;
  QRect liste, imprimer, legende, cadre, echiquier;
};

TEST_F(HauteurEcran, UnGrandEcranAllongeLaFenetreEtLaListeDesParties) {
  releve_dessin();
  plateau::hauteur_ecran_essai = 1000;  // 15000 twips
  plateau& w = ouvre();
  EXPECT_EQ(w.height(), 1000 - 80);
  const int d = w.height() - hauteur;
  ASSERT_GT(d, 0);
  EXPECT_EQ(w.List2->height(), liste.height() + d);
  EXPECT_EQ(w.message->height(), cadre.height() + d);
  EXPECT_EQ(w.Command6->y(), imprimer.y() + d);
  EXPECT_EQ(w.Label2->y(), legende.y() + d);
  EXPECT_LE(w.Command6->y() + w.Command6->height(), w.height()) << "the print button stays in the window";
  EXPECT_EQ(w.Echiquier->geometry(), echiquier);
}

TEST_F(HauteurEcran, JusteAuDessusDeDixMilleTwipsLaFenetreSuitLEcran) {
  releve_dessin();
  plateau::hauteur_ecran_essai = 667;  // 10005 twips
  plateau& w = ouvre();
  EXPECT_EQ(w.height(), 667 - 80);
  const int d = w.height() - hauteur;
  EXPECT_EQ(w.List2->height(), liste.height() + d);
  EXPECT_EQ(w.Command6->y(), imprimer.y() + d);
}
