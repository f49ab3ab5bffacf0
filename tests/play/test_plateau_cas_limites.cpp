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
// Each question of the game (continue from here, change of the last move,
// hint, draw offer, repetition, promotion) with, inside its box, a tick of
// the timed replay, a tick of automatic play or the fall of a flag. Under the
// box the replay and automatic play change nothing; the answer is judged on
// the game as it stands once the box is closed: after a flag it does nothing
// and says so. Every row ends with one legal game and one result. Left out:
// the replay under a repetition or a promotion (a move by hand on an earlier
// line is the cut of the first rows; on the last line the replay has nothing
// to step); automatic play under a repetition (mode 4 asks nothing); a
// received move (the network's own tests drive it: no network here).

namespace {

enum Evenement { REJEU, AUTOMATIQUE, DRAPEAU };

struct Vue {
  QStringList lignes;
  std::string texte, montree, tableau;
  int numero = 0, selection = 0;
  bool operator==(const Vue&) const = default;
};

QString sans_marques_ni_numero(QString l) {
  l.remove(QRegularExpression(QStringLiteral("[?!+#]|^ *[0-9]*\\.+ *")));
  return l.trimmed();
}

}  // namespace

using QuestionPendantUnEvenement = TestMachine;

TEST_F(QuestionPendantUnEvenement, LaReponseSeJugeSurLaPartieQuandLaBoiteSeFerme) {
  const QString noirs_perdus = QStringLiteral("2b1kbn1/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 30");
  using Coups = std::vector<std::pair<const char*, const char*>>;
  const Coups quatre = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}};
  const Coups promotion = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "d5"}, {"c7", "c6"}, {"d5", "c6"},
                           {"g8", "f6"}, {"c6", "b7"}, {"b8", "d7"}};
  const Coups cycle = {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"},
                       {"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}};
  struct Cas {
    const char* nom;
    Evenement evenement;
    int mode;
    QString fen;         // the game pasted first, when not empty
    Coups coups;         // played by hand before the question
    int defile = -1;     // the replay started from this line
    QString boite;       // the box the event fires in (its text's start)
    std::function<void()> question;  // asks it, its answers queued
    QString dernier;     // the last move line once answered
  };
  auto continue_ici = [this] {
    p->List1->setCurrentRow(1);
    BoitesEnTest::repond(boite::OUI);
    coup("d2", "d4");
  };
  auto modifie = [] {
    BoitesEnTest::saisit(QStringLiteral("c5"));
    BoitesEnTest::repond(boite::OUI);
    menu_modif_coup_Click();
  };
  auto conseil = [this] {
    BoitesEnTest::repond(boite::OK);
    Command3_Click(*p);
  };
  auto nulle = [] {
    BoitesEnTest::repond(boite::OUI);
    menu_propose_nul_Click();
  };
  auto repetition = [this] {
    BoitesEnTest::repond(boite::OUI);
    coup("f6", "g8");
  };
  auto promeut = [this] {
    BoitesEnTest::saisit(QStringLiteral("Q"));
    coup("b7", "a8");
  };
  const Cas cas[] = {
      {"continue from here, replay", REJEU, 2, {}, quatre, 1, texte(177), continue_ici, " 2.d2-d4"},
      {"continue from here, automatic play", AUTOMATIQUE, 4, {}, quatre, -1, texte(177), continue_ici, " 2.d2-d4"},
      {"continue from here, flag", DRAPEAU, 2, {}, quatre, -1, texte(177), continue_ici, "    ..... Nb8-c6"},
      {"change of the last move, replay", REJEU, 2, {}, {{"e2", "e4"}, {"e7", "e5"}}, 0, texte(112), modifie, "    ..... c7-c5"},
      {"change of the last move, automatic play", AUTOMATIQUE, 4, {}, {{"e2", "e4"}, {"e7", "e5"}}, -1, texte(112), modifie,
       "    ..... c7-c5"},
      {"change of the last move, flag", DRAPEAU, 2, {}, {{"e2", "e4"}, {"e7", "e5"}}, -1, texte(521), modifie, "    ..... e7-e5"},
      {"hint, replay", REJEU, 2, {}, {{"e2", "e4"}, {"e7", "e5"}}, 0, texte(333), conseil, "    ..... e7-e5"},
      {"hint, automatic play", AUTOMATIQUE, 4, {}, {{"e2", "e4"}, {"e7", "e5"}}, -1, texte(333), conseil, {}},
      {"hint, flag", DRAPEAU, 2, {}, {{"e2", "e4"}, {"e7", "e5"}}, -1, texte(333), conseil, "    ..... e7-e5"},
      {"draw offer, replay", REJEU, 2, noirs_perdus, {{"e2", "e4"}, {"e7", "e6"}}, 0, texte(336), nulle, "    ..... e7-e6"},
      {"draw offer, automatic play", AUTOMATIQUE, 4, noirs_perdus, {{"e2", "e4"}, {"e7", "e6"}}, -1, texte(336), nulle,
       "    ..... e7-e6"},
      {"draw offer, flag", DRAPEAU, 2, noirs_perdus, {{"e2", "e4"}, {"e7", "e6"}}, -1, texte(336), nulle, "    ..... e7-e6"},
      {"repetition, flag", DRAPEAU, 2, {}, cycle, -1, texte(337), repetition, "    ..... Nf6-g8"},
      {"promotion, automatic play", AUTOMATIQUE, 4, {}, promotion, -1, texte(171), promeut, " 5.b7xa8=Q"},
      {"promotion, flag", DRAPEAU, 2, {}, promotion, -1, texte(171), promeut, "    ..... Nb8-d7"},
  };
  auto vue = [this] {
    return Vue{lignes_liste(), texte_partie, montree(), tableau_courant(), numero_coup, p->List1->currentRow()};
  };
  auto drapeau = [this] {
    const bool basse = p->horloge_en_marche() == 1;
    p->regle_horloge(basse, 1);
    return (basse ? p->Timer1 : p->Timer2)->tick();
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fenetres::decharge<plateau>();
    BoitesEnTest::efface();
    reinitialise_etat_jeu();
    style_notation = 2;
    mode_jeux = c.mode;
    ouvre();
    if (!c.fen.isEmpty()) colle_fen(c.fen);
    if (c.mode == 4 && !p->Timer4->en_marche()) lance_calcul_auto();
    for (const auto& [de, a] : c.coups) coup(de, a);
    ASSERT_EQ(p->List1->count(), static_cast<int>(c.coups.size()));
    if (c.defile >= 0) {
      p->List1->setCurrentRow(c.defile);
      p->action[4]->click();
    }
    const int numero = numero_coup;
    bool vu = false;
    BoitesEnTest::temoin([&](const plateforme::BoiteVue& b) {
      if (vu || !b.texte.startsWith(c.boite)) return;
      vu = true;
      EXPECT_EQ(numero_coup, numero) << "the game's number, whatever the question raised for itself";
      const Vue avant = vue();
      if (c.evenement == DRAPEAU) {
        BoitesEnTest::repond(boite::OK);
        EXPECT_TRUE(drapeau());
        EXPECT_FALSE(partie_en_cours());
      } else {
        EXPECT_TRUE((c.evenement == REJEU ? p->Timer3 : p->Timer4)->tick());
        EXPECT_EQ(vue(), avant) << "nothing moves under the box";
      }
    });
    const bool sans_reponse = c.boite == texte(333);
    if (c.evenement == DRAPEAU && !sans_reponse) BoitesEnTest::repond(boite::OK);  // the answer has no effect
    c.question();
    BoitesEnTest::temoin(nullptr);
    EXPECT_TRUE(vu);
    if (c.evenement == DRAPEAU && !sans_reponse) {
      EXPECT_EQ(BoitesEnTest::textes().last(), texte(964));
    }
    QStringList lignes = lignes_liste();
    if (!c.dernier.isEmpty()) {
      lignes.removeIf([](const QString& l) { return !l.contains(QLatin1Char('.')); });
      ASSERT_FALSE(lignes.isEmpty());
      EXPECT_EQ(sans_marques_ni_numero(lignes.last()), sans_marques_ni_numero(c.dernier));
    }
    if (c.evenement == AUTOMATIQUE && partie_en_cours()) {
      EXPECT_TRUE(p->Timer4->tick()) << "play goes on after the box";
    }
    if (partie_en_cours()) {
      BoitesEnTest::repond(boite::OK);
      drapeau();
    }
    // One legal game, one result: the list, the movetexts and the result agree.
    lignes = lignes_liste();
    ASSERT_FALSE(lignes.isEmpty());
    EXPECT_EQ(lignes.last().toStdString(), resultat_partie);
    EXPECT_EQ(lignes.filter(QRegularExpression(QStringLiteral("^(1-0|0-1|1/2-1/2|\\*)$"))).size(), 1);
    lignes.removeLast();
    QStringList longs;
    for (const std::string& d : demi_coups(texte_partie_longue))
      if (d != resultat_partie) longs << sans_marques_ni_numero(QString::fromStdString(d));
    QStringList vus;
    ASSERT_NE(etat_position(0), nullptr);
    int attendu = etat_position(0)->numero + 1;
    for (const QString& l : lignes) {
      vus << sans_marques_ni_numero(l);
      if (l.contains(QStringLiteral("..."))) continue;
      EXPECT_TRUE(l.startsWith(QStringLiteral(" %1.").arg(attendu++))) << l.toStdString();
    }
    EXPECT_EQ(vus, longs);
    EXPECT_EQ(rejoue_et_compare(texte_partie), static_cast<int>(lignes.size()));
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
