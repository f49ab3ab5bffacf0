// The chess clocks and the game duration driven by test ticks, the loss on
// time, the clock switch, the sounds and the position history.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <tuple>

#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "localisation/textes_langue.h"
#include "platform/minuterie.h"
#include "platform/son.h"
#include "platform/fenetres.h"
#include "play/jeu.h"
#include "play/mise_en_place.h"
#include "tests/play/aide_plateau.h"

using Horloges = TestPlateau;

// Timer1 drives the bottom clock and Timer2 the top one, and tick() reports whether the timer was
// running. One tick takes 15:00 down to 14:59, and after e4 only Black's clock moves, reaching
// 14:58 after two ticks.
TEST_F(Horloges, SeuleLHorlogeDuCampAuTraitDescend) {
  plateau& w = ouvre();
  EXPECT_TRUE(w.Timer1->tick());
  EXPECT_FALSE(w.Timer2->tick());
  EXPECT_EQ(w.Horloge_basse->text(), "00:14:59");
  EXPECT_EQ(w.horloge_haute->text(), "00:15:00");
  coup("e2", "e4");
  EXPECT_FALSE(w.Timer1->tick());
  EXPECT_TRUE(w.Timer2->tick());
  EXPECT_TRUE(w.Timer2->tick());
  EXPECT_EQ(w.Horloge_basse->text(), "00:14:59");
  EXPECT_EQ(w.horloge_haute->text(), "00:14:58");
  coup("e7", "e5");
  EXPECT_TRUE(w.Timer1->tick());
  EXPECT_EQ(w.Horloge_basse->text(), "00:14:58");
}

// An interval of 0 means stopped and 1000 means ticking once a second. With Black at the bottom,
// White's clock is on top, so Timer2 runs first and the two swap after e4.
TEST_F(Horloges, AvecLesNoirsEnBasLHorlogeDuHautEstCelleDesBlancs) {
  couleur_joueur = NOIR;
  plateau& w = ouvre();
  EXPECT_EQ(w.Timer1->Interval(), 0);
  EXPECT_EQ(w.Timer2->Interval(), 1000);
  coup("e2", "e4");
  EXPECT_EQ(w.Timer1->Interval(), 1000);
  EXPECT_EQ(w.Timer2->Interval(), 0);
}

// In mode 1 with the player on Black, the machine plays its default opening "e4" while the board
// loads.
TEST_F(Horloges, LaMachineQuiOuvreAvecLesBlancsLanceLHorlogeDesNoirs) {
  mode_jeux = 1;
  couleur_joueur = NOIR;
  ouverture_defaut[1] = QStringLiteral("e4");
  p = charge_plateau();
  ASSERT_NE(p, nullptr);
  plateau& w = *p;
  // Only sound 3 plays.
  EXPECT_EQ(sons_joues(), QList<int>{3}) << "the set-down sound";
  EXPECT_EQ(controle("e4"), PION_BLANC);
  EXPECT_EQ(controle("e2"), CASE_VIDE);
  // The list shows the long notation, while the move text keeps the short form.
  EXPECT_EQ(lignes_liste(), QStringList{" 1.e2-e4"});
  EXPECT_EQ(historique_positions.size(), 2u);
  EXPECT_EQ(numero_coup, 1);
  EXPECT_EQ(dernier_trait, BLANC);
  EXPECT_EQ(texte_partie, "1.e4");
  EXPECT_EQ(w.windowTitle(), texte(169) + " - [1.e4] - " + texte(170) + " : [ 0]");
  // After the machine's move, Black's clock at the bottom is the one running.
  EXPECT_EQ(w.Timer1->Interval(), 1000) << "Black, at the bottom, is to move";
  EXPECT_EQ(w.Timer2->Interval(), 0);
}

// regle_horloge(true, 1) sets the bottom clock to one second, so a single tick makes White lose.
// Timers 1, 2, 4 and 5 all stop, and the result goes into the list, the box and the comments.
TEST_F(Horloges, LaPerteAuTempsArreteToutEtInscritLeResultat) {
  plateau& w = ouvre();
  w.regle_horloge(true, 1);
  plateforme::BoitesEnTest::repond(boite::OK);
  EXPECT_TRUE(w.Timer1->tick());
  EXPECT_EQ(w.Horloge_basse->text(), "00:00:00");
  EXPECT_EQ(resultat_partie, "0-1");
  EXPECT_EQ(lignes_liste(), QStringList{"0-1"});
  ASSERT_EQ(plateforme::BoitesEnTest::vues().size(), 1);
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].texte, texte(148) + " " + texte(144));
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].titre, texte(149));
  EXPECT_EQ(lignes_commentaire().last(), texte(148) + " " + texte(144));
  for (plateforme::Minuterie* t : {w.Timer1, w.Timer2, w.Timer4, w.Timer5}) EXPECT_EQ(t->Interval(), 0);
  EXPECT_FALSE(w.Timer1->tick()) << "no further tick";
  // The game takes no more moves.
  coup("e2", "e4");
  EXPECT_EQ(controle("e2"), PION_BLANC);
  EXPECT_EQ(lignes_liste(), QStringList{"0-1"});
}

// Under language key 2, a loss on the top clock shows the fixed title "Fin de la partie", while a
// loss on the bottom clock in the test below uses texte(149).
TEST_F(Horloges, LHorlogeDuHautAUnTitreFixe) {
  cle_langue = 2;
  applique_langue();
  plateau& w = ouvre();
  coup("e2", "e4");
  w.regle_horloge(false, 1);
  plateforme::BoitesEnTest::repond(boite::OK);
  w.Timer2->tick();
  EXPECT_EQ(resultat_partie, "1-0");
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].texte, texte(148) + " " + texte(145));
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].titre, "Fin de la partie");
  EXPECT_EQ(lignes_liste().last(), "1-0");
}

// With Black at the bottom, Timer1 is Black's clock, so its loss gives "1-0" and the message ends
// with texte(145), not texte(144).
TEST_F(Horloges, LesNoirsEnBasPerdentParLHorlogeDuBas) {
  couleur_joueur = NOIR;
  plateau& w = ouvre();
  coup("e2", "e4");
  w.regle_horloge(true, 1);
  plateforme::BoitesEnTest::repond(boite::OK);
  w.Timer1->tick();
  EXPECT_EQ(resultat_partie, "1-0");
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].texte, texte(148) + " " + texte(145));
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].titre, texte(149));
}

// A clock set to zero stays at 00:00:00 on its first tick instead of wrapping round, and only one
// result line is written.
TEST_F(Horloges, UneHorlogeAZeroNeRepartPasSurUnJour) {
  delai_partie = QStringLiteral("00:00:00");
  plateau& w = ouvre();
  plateforme::BoitesEnTest::repond(boite::OK);
  w.Timer1->tick();
  EXPECT_EQ(w.Horloge_basse->text(), "00:00:00");
  EXPECT_EQ(resultat_partie, "0-1");
  EXPECT_EQ(lignes_liste(), QStringList{"0-1"}) << "one result line";
}

// Timer5 counts the game's duration upward and wraps from 23:59:59 to 00:00:00; arret_timers stops
// it.
TEST_F(Horloges, LaDureeCompteEtPasseMinuit) {
  plateau& w = ouvre();
  w.Timer5->tick();
  w.Timer5->tick();
  EXPECT_EQ(w.duree_partie->text(), "00:00:02");
  w.duree_partie->setText(QStringLiteral("23:59:59"));
  w.Timer5->tick();
  EXPECT_EQ(w.duree_partie->text(), "00:00:00");
  arret_timers();
  EXPECT_FALSE(w.Timer5->tick());
}

// With active_horloge at 0 the switch does nothing. At 1, bascule_horloge(BLANC) starts the clock
// on top, since the argument is the side that has just moved.
TEST_F(Horloges, BasculeEtArretSuiventLesReglages) {
  plateau& w = ouvre();
  active_horloge = 0;
  w.Timer1->Interval(0);
  w.Timer2->Interval(0);
  bascule_horloge(NOIR);
  bascule_horloge(BLANC);
  EXPECT_EQ(w.Timer1->Interval(), 0);
  EXPECT_EQ(w.Timer2->Interval(), 0);
  active_horloge = 1;
  bascule_horloge(BLANC);
  EXPECT_EQ(w.Timer2->Interval(), 1000);
  EXPECT_EQ(w.Timer1->Interval(), 0);
  w.Timer3->Interval(700);
  w.Timer4->Interval(100);
  // arret_timers stops timers 1, 2, 4 and 5 but leaves Timer3 running.
  arret_timers();
  EXPECT_EQ(w.Timer1->Interval() + w.Timer2->Interval() + w.Timer4->Interval() + w.Timer5->Interval(), 0);
  EXPECT_EQ(w.Timer3->Interval(), 700) << "a timed replay goes on";
}

// What the clocks do from each beginning and at each moment: a game begun
// with no move ends at once; a move after the mover's own flag is refused
// and the flag falls then. Each row ends with its result and no clock running.
TEST_F(Horloges, ChaqueDebutEtChaqueInstant) {
  using plateforme::MinuteriesEnTest;
  // Builds a row action that pastes the given FEN into the open board.
  auto colle = [this](const char* fen) { return [this, fen](plateau&) { colle_fen(QString::fromLatin1(fen)); }; };
  // Each row holds a name, a mode_jeux value, the actions to play and the expected result, with
  // "*" meaning none.
  const std::vector<std::tuple<const char*, int, std::function<void(plateau&)>, std::string>> cas = {
      {"set-up", 2, [this](plateau& w) {
         // In set-up mode an hour passes without any timer ticking, and the title plus panel text
         // is texte(988) alone.
         coup("e2", "e4"), entre_mise_en_place(w), MinuteriesEnTest::avance(3600 * 1000);
         EXPECT_FALSE(w.Timer1->tick() || w.Timer2->tick() || w.Timer5->tick()) << "nor the duration";
         EXPECT_EQ(w.windowTitle() + w.panneau(1)->text(), texte(988)) << "no last move of the game given up"; }, "*"},
      {"the last second", 2, [](plateau& w) {
         // With the 3-second delay, half a second passes and then two ticks leave the display at
         // 00:00:01; the third tick reaches zero and White loses.
         MinuteriesEnTest::avance(500), w.Timer1->tick(), w.Timer1->tick();
         EXPECT_EQ(w.Horloge_basse->text() + resultat_partie.c_str(), "00:00:01*") << "half a second left, no result";
         w.Timer1->tick();
         EXPECT_EQ(w.Horloge_basse->text(), "00:00:00"); }, "0-1"},
      {"a stalemate pasted, against the machine", 1, colle("7k/8/8/8/8/8/5q2/7K w - - 0 1"), "1/2-1/2"},
      {"a mate pasted, two players", 2, colle("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3"), "0-1"},
      {"a stalemate set up", 2, [this](plateau&) { met_en_place({"Kh1", "qf2", "kh8"}, 40); }, "1/2-1/2"},
      {"a move after the own flag, two players", 2, [this](plateau&) {
         // Advancing 3000 ms uses up White's whole delay before any tick, so e2-e4 is refused and
         // White loses on time.
         MinuteriesEnTest::avance(3000), coup("e2", "e4");  // out, before the next tick
         EXPECT_EQ(controle("e2"), PION_BLANC); }, "0-1"},
      {"a move after the own flag, automatic play", 4, [](plateau& w) {
         MinuteriesEnTest::avance(3000);
         // In mode 4, Timer4's tick gives the machine's move, which is refused the same way.
         EXPECT_TRUE(w.Timer4->tick()) << "the machine's move, refused"; }, "0-1"},
      {"a game played by mail", 5, [this](plateau&) { coup("e2", "e4"), MinuteriesEnTest::avance(3600 * 1000); }, "*"},
  };
  for (const auto& [nom, mode, joue, resultat] : cas) {
    SCOPED_TRACE(nom);
    // Unloading the window and resetting the game state keeps the rows from sharing clocks,
    // results or history.
    fenetres::decharge<plateau>();
    reinitialise_etat_jeu();
    mode_jeux = mode, delai_partie = QStringLiteral("00:00:03");
    plateau& w = ouvre();
    // The OK answer is queued only for rows that end the game with a box.
    if (resultat != "*") plateforme::BoitesEnTest::repond(boite::OK);  // the end of the game
    joue(w);
    EXPECT_EQ(resultat_partie, resultat);
    // Keeps only the result lines, so the list must hold exactly the expected result, or none when
    // the game goes on.
    EXPECT_EQ(lignes_liste().filter(QRegularExpression("^(1-0|0-1|1/2-1/2)$")).join("").toStdString(),
              resultat == "*" ? "" : resultat);
    EXPECT_FALSE(w.Timer1->en_marche() || w.Timer2->en_marche()) << "no clock runs";
  }
}

// texte_heure wraps at one day, since 86400 gives 00:00:00. secondes_heure accepts one-digit
// fields and a two-field h:m form (00:15 gives 900), and returns -1 for empty text, 24 hours or
// non-digits.
TEST(FormatHeure, LectureEtEcriture) {
  EXPECT_EQ(texte_heure(0), "00:00:00");
  EXPECT_EQ(texte_heure(3 * 3600 + 7 * 60 + 9), "03:07:09");
  EXPECT_EQ(texte_heure(86400), "00:00:00");
  EXPECT_EQ(secondes_heure("01:02:03"), 3723);
  EXPECT_EQ(secondes_heure("1:2:3"), 3723);
  EXPECT_EQ(secondes_heure("00:15"), 900);
  EXPECT_EQ(secondes_heure(""), -1);
  EXPECT_EQ(secondes_heure("24:00:00"), -1);
  EXPECT_EQ(secondes_heure("aa:00:00"), -1);
}

using Sons = TestPlateau;

// Sounds are played by index into the sons table: index 4 passes an empty path, while 15 and -1
// throw out_of_range.
TEST_F(Sons, UnSonEstJoueParSonNumeroQuandLesSonsSontActifs) {
  joue_son(12);
  joue_son(1);
  EXPECT_EQ(plateforme::SonsEnTest::joues(), (QStringList{sons[12], sons[1]}));
  EXPECT_TRUE(sons[12].endsWith("son/commencer.wav"));
  joue_son(4);
  EXPECT_EQ(plateforme::SonsEnTest::joues().last(), "") << "an unused number passes an empty path";
  EXPECT_THROW(joue_son(15), std::out_of_range);
  EXPECT_THROW(joue_son(-1), std::out_of_range);
}

// With active_son at 0, no sound plays and the index is not even checked.
TEST_F(Sons, SansSonRienNEstJoueEtAucunNumeroNEstVerifie) {
  active_son = 0;
  joue_son(3);
  EXPECT_NO_THROW(joue_son(99));
  EXPECT_TRUE(plateforme::SonsEnTest::joues().isEmpty());
}

// When a sound fails, one exclamation box with a fixed text and title is shown and the call
// returns normally.
TEST_F(Sons, UnSonQuiNePeutEtreJoueLeDitEtLaPartieContinue) {
  plateforme::SonsEnTest::echoue(true);
  plateforme::BoitesEnTest::repond(boite::OK);
  joue_son(0);
  ASSERT_EQ(plateforme::BoitesEnTest::vues().size(), 1);
  const plateforme::BoiteVue& v = plateforme::BoitesEnTest::vues()[0];
  EXPECT_EQ(v.texte, "Erreur rencontrée au cours de la tentative de lecture du fichier son, il n'est sans doute pas accessible.");
  EXPECT_EQ(v.titre, "Son WAV");
  EXPECT_EQ(v.style, boite::EXCLAMATION);
}

// Each non-empty path, taken relative to dossier(), must exist under the build folder; 12 of the
// 15 entries are filled.
TEST_F(Sons, LesFichiersDeLaTableExistentDansLArbreInstalle) {
  const QString construit = QStringLiteral(MVD_BUILD_DIR);
  int remplis = 0;
  for (int i = 0; i < 15; ++i) {
    if (sons[i].isEmpty()) continue;
    ++remplis;
    const QString relatif = sons[i].mid(dossier().size());
    EXPECT_TRUE(QFile::exists(construit + relatif)) << relatif.toStdString();
  }
  EXPECT_EQ(remplis, 12);
}

using Historique = TestPlateau;

TEST_F(Historique, MemoriserLitLeControleEtNonLeTableau) {
  plateau& w = ouvre();
  w.Echiquier->Piece(1, 1, DAME_BLANCHE);  // shown only
  memorise_position();
  ASSERT_EQ(historique_positions.size(), 2u);
  EXPECT_EQ(historique_positions[1][0], static_cast<char>(32 + DAME_BLANCHE));
  EXPECT_EQ(historique_positions[0][0], static_cast<char>(32 + TOUR_NOIRE));
  EXPECT_EQ(tab_echiquier(1, 1), TOUR_NOIRE);
  // Both entries are popped before the next call, and the append then leaves a single entry.
  historique_positions.pop_back();
  historique_positions.pop_back();
  memorise_position();
  EXPECT_EQ(historique_positions.size(), 1u) << "a lowered count is overwritten by the next append";
}

// With no game window open, memorise_position throws std::runtime_error.
TEST_F(Historique, SansFenetreDeJeuMemoriserEchoue) {
  EXPECT_THROW(memorise_position(), std::runtime_error);
}
