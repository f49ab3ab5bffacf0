// Both boards of a network game keep one game: an earlier position looked
// at, a move cut by the network, a silent connection, chat that looks like a
// move, a refused move, the end of the connection, a repetition and a draw
// leave the two sides with the same moves, result and clocks.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <typeindex>

#include "app/menu.h"
#include "boardcontrol/echiquier.h"
#include "chess/cases.h"
#include "chess/etat.h"
#include "chess/regles.h"
#include "localisation/textes_langue.h"
#include "network/protocole.h"
#include "network/reseau.h"
#include "openings/comment.h"
#include "platform/minuterie.h"
#include "platform/fenetres.h"
#include "play/mise_en_place.h"
#include "play/parametres.h"
#include "play/jeu.h"
#include "play/entete_partie.h"
#include "play/liste_coup.h"
#include "play/nulle_abandon.h"
#include "play/partie.h"
#include "play/position_presse_papiers.h"
#include "tests/network/aide_reseau.h"

using boite::NON;
using boite::OK;
using boite::OUI;
using plateforme::BoitesEnTest;
using reseau::Phase;
using reseau::Reseau;

class MemePartie : public TestReseau {
 protected:
  // A half-move: by the peer (its text as sent) or by this side.
  struct Demi {
    bool pair;
    const char* de;
    const char* a;
    const char* texte;
  };
  // Plays the half-moves in turn; each of the peer's is in the list before
  // the next goes, each of ours has reached the peer.
  void joue(const std::vector<Demi>& demis) {
    for (const Demi& d : demis) {
      const int lignes = p->List1->count();
      if (d.pair) {
        envoie_pair(coup_pair(d.de, d.a, d.texte));
        ASSERT_TRUE(attend([&] { return p->List1->count() == lignes + 1; })) << d.texte;
      } else {
        coup(d.de, d.a);
        ASSERT_EQ(p->List1->count(), lignes + 1) << d.de << d.a;
        ASSERT_FALSE(recu_pair(5).isEmpty());
      }
    }
    lit_pair();
  }
  // The peer's move, then its draw offer, accepted here: the game is over.
  void nulle_acceptee(const QByteArray& coup) {
    BoitesEnTest::repond(OUI);
    envoie_pair(coup + "/");
    EXPECT_EQ(recu_pair(2), QByteArray("!A"));
  }
};

// Looking at an earlier move never changes the position moves are judged
// and played on: the peer's move and ours bring the current one back first.
TEST_F(MemePartie, AnEarlierPositionLookedAtIsNeverPlayedOn) {
  struct Cas {
    const char* nom;
    Demi ensuite;  // after 1.e4 e5 (2.Nf3 when the peer moves), line 0 double-clicked
    int raison;    // the box of a refused move, 0 when it plays
  };
  const std::vector<Cas> cas = {
      {"peer move legal now only", {true, "d8", "f6", "Qd8-f6"}, 0},
      {"peer move legal then only", {true, "e7", "e6", "e7-e6"}, 722},
      {"own move", {false, "d2", "d4", ""}, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    partie_serveur();
    joue({{false, "e2", "e4", ""}, {true, "e7", "e5", "e7-e5"}});
    if (c.ensuite.pair) joue({{false, "g1", "f3", ""}});
    const std::string courante = historique_positions.back();
    const int lignes = p->List1->count();
    double_clic_ligne(0);
    ASSERT_NE(position_montree(), courante);
    BoitesEnTest::efface();
    if (c.ensuite.pair) {
      if (c.raison) BoitesEnTest::repond(NON);
      envoie_pair(coup_pair(c.ensuite.de, c.ensuite.a, c.ensuite.texte));
      laisse_passer();
    } else {
      // The first click shows the current position again and lifts nothing.
      clic(c.ensuite.de);
      EXPECT_EQ(etat_clic, 0);
      EXPECT_EQ(position_montree(), courante);
      coup(c.ensuite.de, c.ensuite.a);
      EXPECT_EQ(recu_pair(5).left(5), reseau::vers_octets(QStringLiteral("#") + chiffres(c.ensuite.de, c.ensuite.a)));
    }
    EXPECT_EQ(BoitesEnTest::textes(),
              c.raison ? QStringList{refus_attendu(QString::fromLatin1(c.ensuite.texte), c.raison)} : QStringList{});
    EXPECT_EQ(p->List1->count(), lignes + (c.raison ? 0 : 1));
    EXPECT_EQ(p->List1->currentRow(), p->List1->count() - 1);
    // The board, its array and the history agree on the game's position.
    EXPECT_EQ(position_montree(), historique_positions.back());
    EXPECT_EQ(chaine_position_de([](int c, int l) { return tab_echiquier(c, l); }), historique_positions.back());
    EXPECT_EQ(static_cast<int>(historique_positions.size()), p->List1->count() + 1);
    recommence();
  }
}

// A move the network cuts anywhere, the rest 300 ms later, plays once.
TEST_F(MemePartie, AMoveCutAtAnyByteArrivesWhole) {
  const QByteArray e4 = "#57551.e2-e4";
  for (qsizetype k = 1; k < e4.size(); ++k) {
    SCOPED_TRACE(k);
    partie_client();
    envoie_pair(e4.left(k));
    laisse_passer(300);
    envoie_pair(e4.mid(k));
    ASSERT_TRUE(attend([this] { return p->List1->count() == 1; }));
    laisse_passer();
    EXPECT_EQ(lignes_liste(), QStringList{QStringLiteral(" 1.e2-e4")});
    EXPECT_TRUE(journal().isEmpty());
    recommence();
  }
}

// A connection that has not asked for a game within the time limit is
// closed, and the port goes to a real one.
TEST_F(MemePartie, ASilentConnectionLeavesThePortToARealOne) {
  struct Cas {
    QByteArray octets;  // what the first connection sends
    bool fermee;        // closed at the time limit
  };
  for (const Cas& c : {Cas{"", true}, Cas{"xyz", true}, Cas{">[Eve] hello", true}, Cas{"?Eve", false}}) {
    SCOPED_TRACE(c.octets.constData());
    const quint16 port = ecoute_par_dialogue();
    plateforme::Minuterie& delai = Reseau::instance().minuterie_demande();
    pair = connecte_pair(port);
    ASSERT_TRUE(attend([] { return Reseau::instance().phase() == Phase::DEMANDE; }));
    EXPECT_EQ(delai.Interval(), Reseau::DELAI_DEMANDE_MS);
    if (!c.fermee) BoitesEnTest::repond(OUI);
    envoie_pair(c.octets);
    laisse_passer(2 * Reseau::DELAI_PSEUDO_MS);
    // Meanwhile a real peer is refused: the port is held.
    auto reel = connecte_pair(port);
    EXPECT_EQ(recu_pair(1, reel.get()), QByteArray("-"));
    EXPECT_EQ(delai.tick(), c.fermee);
    laisse_passer();
    EXPECT_EQ(texte_commentaire().contains(texte(730)), c.fermee);
    EXPECT_EQ(Reseau::instance().phase(), c.fermee ? Phase::ATTENTE : Phase::PARTIE);
    if (c.fermee) {
      EXPECT_TRUE(attend([this] { return pair->state() == QAbstractSocket::UnconnectedState; }));
      reel = connecte_pair(port);
      BoitesEnTest::repond(OUI);
      envoie_pair("?Alice", reel.get());
      EXPECT_EQ(recu_pair(10, reel.get()), QByteArray("@Joueur1\r\n"));
      EXPECT_EQ(Reseau::instance().pseudo_adverse(), QStringLiteral("Alice"));
    }
    recommence();
    decharge_comment();
  }
}

// A refused move of the peer is told in a box, from which the user keeps the
// game going or ends it.
TEST_F(MemePartie, ARefusedMoveIsToldAndTheGameCanEndThere) {
  struct Cas {
    bool fin_ici, apres_nulle;
  };
  for (const Cas& c : {Cas{false, false}, Cas{true, false}, Cas{false, true}}) {
    SCOPED_TRACE(testing::Message() << c.fin_ici << c.apres_nulle);
    partie_serveur();
    joue({{false, "e2", "e4", ""}});
    if (c.apres_nulle) nulle_acceptee(coup_pair("e7", "e5", "e7-e5"));
    BoitesEnTest::efface();
    BoitesEnTest::repond(c.fin_ici ? OUI : NON);
    const qint64 avant = p->reste_horloge_ms(false);
    BoitesEnTest::temoin([](const plateforme::BoiteVue&) { plateforme::MinuteriesEnTest::avance(5000); });
    envoie_pair(coup_pair("e7", "e4", "e7-e4"));
    ASSERT_TRUE(attend([&] { return BoitesEnTest::vues().size() == (c.apres_nulle ? 0 : 1); }));
    if (!c.apres_nulle) {  // No is the default button: a stray Enter keeps the game.
      EXPECT_EQ(BoitesEnTest::textes()[0], refus_attendu(QStringLiteral("e7-e4"), 723));
      EXPECT_EQ(BoitesEnTest::vues()[0].style, boite::OUI_NON + boite::EXCLAMATION + boite::DEFAUT_2);
    }
    if (c.fin_ici) {
      ASSERT_TRUE(attend([this] { return pair->state() == QAbstractSocket::UnconnectedState; }));
      EXPECT_EQ(Reseau::instance().phase(), Phase::FERMEE);
      EXPECT_EQ(p->horloge_en_marche(), -1);
      EXPECT_FALSE(p->Echiquier->Enabled());
    } else if (!c.apres_nulle) {  // the five seconds of the box are the sender's
      EXPECT_EQ(p->horloge_en_marche(), 0);
      EXPECT_LE(p->reste_horloge_ms(false), avant - 5000);
      envoie_pair(coup_pair("e7", "e5", "e7-e5"));
      EXPECT_TRUE(attend([this] { return p->List1->count() == 2; }));
    }
    // Nothing more is told: the end was the user's.
    laisse_passer();
    EXPECT_EQ(BoitesEnTest::vues().size(), c.apres_nulle ? 0 : 1);
    EXPECT_TRUE(!c.apres_nulle || lit_pair().isEmpty());
    recommence();
  }
}

// What the peer sent just before it closed is handled before the end is
// told; a peer that leaves a game (it resigned, closed its board, or the game
// was over) has left it, in either role; its flag falls if its time ran out.
TEST_F(MemePartie, ThePeersLastMessagesCountAndThenItHasLeft) {
  struct Cas { bool serveur; QByteArray octets; bool apres_nulle; QStringList boites; int ms = 0; };
  const QByteArray e5 = "#2725e7-e5";
  const QStringList fin{texte(728)}, drapeau{texte(148) + QLatin1Char(' ') + texte(145), texte(728)};
  const std::vector<Cas> cas = {
      {true, e5, false, fin}, {true, ">[Bob] adieu", false, fin}, {false, "-", false, {texte(322)}},
      {true, "", true, fin}, {false, "", true, fin}, {true, "", false, drapeau, 901000}, {true, "", false, fin, 899000},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.serveur << c.octets.constData() << c.apres_nulle);
    if (c.serveur) {
      partie_serveur();
      joue({{false, "e2", "e4", ""}});
    } else {
      partie_client(QStringLiteral("Bob"), c.octets.isEmpty());
    }
    lit_pair();
    if (c.apres_nulle) nulle_acceptee(c.serveur ? coup_pair("e7", "e5", "e7-e5") : coup_pair("e2", "e4", "e2-e4"));
    BoitesEnTest::efface();
    int lignes = -1;
    QString chat;
    BoitesEnTest::temoin([&](const plateforme::BoiteVue&) {
      lignes = p->List1->count();
      chat = p->Text1->toPlainText();
    });
    for (qsizetype i = 0; i < c.boites.size(); ++i) BoitesEnTest::repond(OK);
    plateforme::MinuteriesEnTest::avance(c.ms);
    pair->write(c.octets);
    pair->disconnectFromHost();
    ASSERT_TRUE(attend([&] { return BoitesEnTest::vues().size() == c.boites.size(); }));
    laisse_passer();
    EXPECT_EQ(BoitesEnTest::textes(), c.boites);
    EXPECT_EQ(resultat_partie, c.ms > 900000 ? "1-0" : c.apres_nulle ? "1/2-1/2" : "*");
    if (c.serveur && !c.apres_nulle) {
      EXPECT_EQ(lignes, c.octets == e5 || c.ms > 900000 ? 2 : 1);
      EXPECT_EQ(chat.isEmpty(), !c.octets.startsWith('>'));
    }
    EXPECT_EQ(Reseau::instance().phase(), c.boites[0] == texte(322) ? Phase::REFUSEE : Phase::FERMEE);
    recommence();
  }
}

// The move that mates or stalemates reaches the peer at once: the box of the
// end may stay open as long as the user likes.
TEST_F(MemePartie, AMoveThatEndsTheGameReachesThePeerWhileItsBoxIsOpen) {
  auto fin = [this](std::initializer_list<const char*> pieces, const char* de, const char* a, const QString& boite) {
    partie_serveur();
    lit_pair();
    place(pieces, NOIR);
    BoitesEnTest::efface();
    QByteArray pendant;
    BoitesEnTest::temoin([&](const plateforme::BoiteVue&) { pendant = lit_pair(); });
    BoitesEnTest::repond(OK);
    coup(de, a);
    EXPECT_EQ(BoitesEnTest::textes(), QStringList{boite});
    EXPECT_EQ(pendant, reseau::vers_octets(QStringLiteral("#") + chiffres(de, a) + lignes_liste().value(0).trimmed()));
    recommence();
  };
  fin({"Kg1", "Ra1", "kh8", "pg7", "ph7"}, "a1", "a8", texte(167) + QStringLiteral(" !!! ") + texte(146));
  fin({"Kf7", "Qd3", "kh8"}, "d3", "g6", QStringLiteral("PAT !! ") + texte(168));
}

// Two copies of the program in this process, White listening and Black
// connecting, each with its board window, network object and game state, put
// in place while it acts. The test carries what one has sent to the other
// when a row says so: offers, moves and answers cross as the row chooses.
class DeuxEchiquiers : public MemePartie {
 protected:
  enum Action { JOUE, OFFRE, LIVRE, OUVERTURE, DRAPEAU, RECOIT, DIRECT, CHAT, ATTEND, FERME, COLLE };
  struct Etape {
    bool blanc;                      // the copy that acts (RECOIT: that reads)
    Action action;
    const char* coup = "";           // JOUE, DIRECT "e2e4"; OUVERTURE the line's move; RECOIT what the other never sent;
                                     // CHAT the line typed; LIVRE the bytes the network cuts after (none: one piece)
    std::vector<int> reponses = {};  // the answers of the boxes it brings, in turn (none: OFFRE is off)
    int pendant = 0;                 // while the box of this text is open, the clock that runs runs out (or `ms` pass)
    bool livre_pendant = false;      // and first what the other copy sent arrives
    int ms = 0;                      // JOUE, DRAPEAU: the time that passes first; LIVRE: the quiet between the pieces
  };
  // What one copy holds while the other acts.
  struct Copie {
    Partie partie;  // its game in hand, whole
    int couleur = BLANC, clic = 0, serveur = 0;
    QPointer<QWidget> fenetre;
    std::unique_ptr<Reseau> reseau;
    plateau* p = nullptr;
    std::unique_ptr<QTcpSocket> pair;
    std::unique_ptr<QTcpServer> serveur_pair;
    qint64 envoyes = 0;
    QString pseudo = QStringLiteral("Noir");
  };
  void TearDown() override {
    ferme_autre();
    MemePartie::TearDown();
  }
  void bascule() {
    Copie& c = autre_;
    std::swap(partie_en_main(), c.partie), std::swap(couleur_joueur, c.couleur), std::swap(etat_clic, c.clic);
    std::swap(ip_mode_serveur, c.serveur), std::swap(ip_nom_utilisateur, c.pseudo);
    std::swap(fenetres::detail::emplacement(std::type_index(typeid(plateau))), c.fenetre);
    Reseau::echange(c.reseau);
    std::swap(p, c.p), std::swap(pair, c.pair), std::swap(serveur_pair, c.serveur_pair), std::swap(envoyes_, c.envoyes);
    blanc_ = !blanc_;
  }
  void cote(bool blanc) {
    if (blanc != blanc_) bascule();
  }
  void deux_parties() {
    partie_serveur(QStringLiteral("Noir"));
    lit_pair();
    blanc_ = true;
    bascule();
    reinitialise_etat_jeu();
    partie_client(QStringLiteral("Joueur1"));
  }
  // The copy not in place goes, with its window and sockets.
  void ferme_autre() {
    if (!autre_.p) return;
    bascule();
    Reseau::detruit();
    fenetres::decharge<plateau>();
    pair.reset();
    serveur_pair.reset();
    bascule();
    autre_ = Copie();
  }
  // The running clock of the copy in place reads the time.
  void tick_horloge() {
    if (p->horloge_en_marche() >= 0) (p->horloge_en_marche() == 1 ? p->Timer1 : p->Timer2)->tick();
  }
  void fait(const Etape& e) {
    cote(e.blanc);
    for (int r : e.reponses) BoitesEnTest::repond(r);
    BoitesEnTest::temoin([this, &e](const plateforme::BoiteVue& v) {
      if (!e.pendant || !v.texte.startsWith(texte(e.pendant))) return;
      QByteArray octets;
      if (e.livre_pendant && attend([&] { return !(octets += autre_.pair->readAll()).isEmpty(); }))
        envoie_pair(octets), silences(2);
      plateforme::MinuteriesEnTest::avance(e.ms ? e.ms : p->reste_horloge_ms(p->horloge_en_marche() == 1) + 1000);
      tick_horloge();
    });
    if (e.action == JOUE || e.action == DRAPEAU || e.action == ATTEND) plateforme::MinuteriesEnTest::avance(e.ms);
    if (e.action == JOUE) coup(std::string(e.coup, 2).c_str(), e.coup + 2);
    if (e.action == OFFRE) {
      // The game menu shows the draw-offer item on exactly when an offer goes.
      Menu& m = fenetres::instance<Menu>();
      emit m.menu_partie->aboutToShow();
      EXPECT_EQ(m.menu_propose_nul->isEnabled(), !e.reponses.empty());
      propose_nulle();
    }
    if (e.action == DRAPEAU) tick_horloge();
    if (e.action == CHAT) p->Text2->setText(QString::fromUtf8(e.coup)), p->Command5->click();
    if (e.action == DIRECT) {  // a move by hand given to the move path by a caller that asked nothing
      const CaseEcran de = case_de_nom(std::string_view(e.coup, 2)), a = case_de_nom(e.coup + 2);
      CoupPartie c;
      c.col_s = de.colonne, c.lig_s = de.ligne, c.col_d = a.colonne, c.lig_d = a.ligne;
      EXPECT_EQ(joue_coup_partie(c), Verdict::REFUSE) << e.coup;
    }
    if (e.action == OUVERTURE) {
      liste_coup& l = fenetres::instance<liste_coup>();
      l.Text1->setText(QString::fromLatin1(e.coup));
      l.Command3_Click();
      fenetres::decharge(&l);
    }
    if (ControlesPartie c = p->controles(); e.action == COLLE && !*e.coup) entre_mise_en_place(*p);
    else if (e.action == COLLE) QGuiApplication::clipboard()->setText(QString::fromLatin1(e.coup)), colle_position(c);
    if (e.action == LIVRE || e.action == RECOIT || e.action == FERME) {
      QByteArray octets = e.action == RECOIT ? QByteArray(e.coup) : lit_pair();
      if (e.action == FERME) Reseau::instance().ferme();
      if (e.action != RECOIT) bascule();
      if (const qsizetype k = e.action == LIVRE && *e.coup ? octets.indexOf(e.coup) + qstrlen(e.coup) : 0; k > 0)
        envoie_pair(octets.left(k)), silences(e.ms / Reseau::delai_silence_ms), octets.remove(0, k);
      envoie_pair(octets);
      attend([this] { return Reseau::instance().octets_lus() >= envoyes_; });
      laisse_passer();
    }
    if (e.action == FERME)  // then its connection goes
      pair->disconnectFromHost(), attend([] { return Reseau::instance().phase() == Phase::FERMEE; });
    // A message that waited for the box is handled once it closed.
    if (e.livre_pendant) laisse_passer();
    BoitesEnTest::temoin(nullptr);
  }
  static Etape apres(bool b, Action a, int ms, std::vector<int> r = {}, const char* coup = "") {  // `ms` pass first
    return {b, a, coup, std::move(r), 0, false, ms};
  }
  // Moves played in turn from White's first, each reaching the other board.
  static std::vector<Etape> joues(std::initializer_list<const char*> coups) {
    std::vector<Etape> v;
    bool blanc = true;
    for (const char* c : coups) {
      v.push_back({blanc, JOUE, c});
      v.push_back({blanc, LIVRE});
      blanc = !blanc;
    }
    return v;
  }
  // The text number each box began with.
  static std::vector<int> boites_vues() {
    std::vector<int> v;
    for (const QString& t : BoitesEnTest::textes()) {
      int n = 0;
      for (int k : {328, 323, 324, 325, 337, 729, 148, 956, 957, 958, 720, 150, 151, 167, 728, 967})
        if (t.startsWith(texte(k).section(QLatin1Char('%'), 0, 0)) && !n) n = k;
      v.push_back(n);
      for (int k : {965, 966}) if (t.contains(texte(k).section(QLatin1Char('%'), 0, 0))) v.push_back(k);
    }
    return v;
  }
  // The colour whose clock runs on the copy in place, -1 none.
  int horloge_qui_court() const {
    const int h = p->horloge_en_marche();
    return h < 0 ? -1 : h == 1 ? couleur_joueur : couleur_adverse(couleur_joueur);
  }
  Copie autre_;
  bool blanc_ = true;
};

// However offers, answers, moves and clocks cross, both boards keep the same
// moves and result; no player loses on time while the other keeps silent.
TEST_F(DeuxEchiquiers, OffersAndTheClocksEndTheGameTheSameWayOnBothBoards) {
  const bool B = true, N = false;
  struct Ligne {
    const char* nom;
    std::vector<Etape> debut;  // moves that reach the other board
    std::vector<Etape> suite;
    const char* resultat;
    std::vector<int> boites;  // the texts of every box seen, in turn
    QStringList chat = {};    // White's chat log, when the row says
    bool remplacee = false;   // White's board took another game: no network game is left on either
  };
  // The knights go out and back: Black's next f6g8 stands the start for the third time.
  const std::vector<Etape> danse = joues({"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"});
  const std::vector<Ligne> lignes = {
      {"two offers, No then Yes; none while one waits", joues({"e2e4", "e7e5", "g1f3"}),
       {{B, OFFRE, "", {OUI}}, {B, OFFRE}, {B, LIVRE, "", {NON}}, {N, LIVRE, "", {OK}},
        {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OUI}}, {N, LIVRE, "", {OK}, 324}},
       "1/2-1/2", {328, 323, 325, 328, 323, 324}},
      {"no offer on one's own move; an offer, then a move of the opening lines window", {},
       {{B, OFFRE}, {N, OFFRE, "", {OUI}}, {B, OUVERTURE, "1.Na3"}, {B, LIVRE, "", {OK}}, {N, LIVRE, "", {OK}}},
       "*", {328, 956, 957}},
      {"an offer crossing a move lapses; the next one is accepted", joues({"e2e4"}),
       {{N, JOUE, "e7e5"}, {B, OFFRE, "", {OUI}}, {N, LIVRE, "", {OK}}, {B, LIVRE, "", {OK}}, {B, JOUE, "g1f3"},
        {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OUI}}, {N, LIVRE, "", {OK}}},
       "1/2-1/2", {328, 956, 957, 328, 323, 324}},
      {"an offer crossing a move lapses; the next one is declined", joues({"e2e4"}),
       {{N, JOUE, "e7e5"}, {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OK}}, {N, LIVRE, "", {OK}}, {B, JOUE, "g1f3"},
        {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {NON}}, {N, JOUE, "b8c6"}, {N, LIVRE, "", {OK}}},
       "*", {328, 957, 956, 328, 323, 325}},
      {"both sides offer at once", joues({"e2e4"}),
       {{N, JOUE, "e7e5"}, {B, OFFRE, "", {OUI}}, {N, OFFRE, "", {OUI}}, {N, LIVRE, "", {OK, OUI}},
        {B, LIVRE, "", {OK, OK}}},
       "1/2-1/2", {328, 328, 956, 323, 957, 324}},
      {"a flag falls during the repetition question: the held move never goes", danse,
       {{N, JOUE, "f6g8", {OK, OUI, OK}, 337}, {N, LIVRE, "", {OK}}}, "1-0", {337, 148, 965, 958, 148}},
      {"an offer left unanswered: the silent side's clock runs out there; an acceptance forged after counts for nothing",
       joues({"e2e4", "e7e5"}), {{B, OFFRE}, {B, JOUE, "g1f3"}, {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OK, OUI}, 323},
        {N, LIVRE, "", {OK}}, {B, RECOIT, "!A"}}, "1-0", {328, 323, 148, 965, 148}},
      {"a flag falls and its player closes the program at once", joues({"e2e4"}),
       {apres(N, DRAPEAU, 900000, {OK}), {N, FERME, "", {OK, OK}}}, "1-0", {148, 965, 148, 728}},
      {"a silent copy past zero: the other board declares its flag; the silent one tells it later", joues({"e2e4"}),
       {apres(B, DRAPEAU, 910500, {OK}), {N, DRAPEAU, "", {OK}}, {N, LIVRE}}, "1-0", {148, 966, 148, 965}},
      {"a claim before the repeating move counts for nothing; the mover's Yes ends the game", danse,
       {{B, RECOIT, "!A"}, {N, JOUE, "f6g8", {OUI}}, {N, LIVRE, "", {OK}, 729}}, "1/2-1/2", {337, 729}},
      {"a declined offer: the clock of the side to move runs on", joues({"e2e4"}),
       {{B, OFFRE, "", {OUI}}, {B, LIVRE, "", {NON}}, {N, LIVRE, "", {OK}}}, "*", {328, 323, 325}},
      {"the mover's No to the repetition: the game goes on", danse,
       {{N, JOUE, "f6g8", {NON}}, {N, LIVRE}, {B, JOUE, "e2e4"}, {B, LIVRE}}, "*", {337}},
      {"moves given straight to the move path: the opponent's piece, then one's own after one's move", joues({"e2e4"}),
       {{B, DIRECT, "e7e5", {OK}}, {B, DIRECT, "d2d4", {OK}}, {B, LIVRE}, {N, JOUE, "e7e5"}, {N, LIVRE}}, "*", {150, 151}},
      {"answers without an offer, a second answer to one and a request count for nothing", {},
       {{B, RECOIT, "!A"}, {B, JOUE, "e2e4"}, {B, LIVRE}, {B, OFFRE, "", {OUI}}, {B, RECOIT, "!R!A?Mallory", {OK}},
        {N, JOUE, "e7e5"}, {N, LIVRE}},
       "*", {328, 325}},
      // Clocks of 900 s: Black moves with 1 s to 4 s left; the move reaches White late (rows in s past zero there).
      {"a late move under a box open on the waiting side: played, its mover's clock stopped", joues({"e2e4"}),
       {apres(N, JOUE, 899000, {}, "e7e5"), apres(B, ATTEND, 3400), {B, OFFRE, "", {NON}, 328, true, 1000}}, "*", {328}},
      {"1 s", joues({"e2e4"}), {apres(N, JOUE, 898000, {}, "e7e5"), apres(B, DRAPEAU, 3000), {N, LIVRE}}, "*", {}},
      {"2 s", joues({"e2e4"}), {apres(N, JOUE, 898000, {}, "e7e5"), apres(B, DRAPEAU, 4000), {N, LIVRE}}, "*", {}},
      {"8.9 s", joues({"e2e4"}), {apres(N, JOUE, 898000, {}, "e7e5"), apres(B, DRAPEAU, 10900), {N, LIVRE}}, "*", {}},
      {"a late mate", joues({"f2f3", "e7e5", "g2g4"}),
       {apres(N, JOUE, 897000, {OK}, "d8h4"), apres(B, DRAPEAU, 5000), {N, LIVRE, "", {OK}}}, "0-1", {167, 167}},
      {"10.4 s", joues({"e2e4"}), {apres(N, JOUE, 898000, {}, "e7e5"), apres(B, ATTEND, 12400), {N, LIVRE}}, "*", {}},
      {"a late claim", danse,
       {apres(N, JOUE, 897000, {OUI}, "f6g8"), apres(B, DRAPEAU, 5000), {N, LIVRE, "", {OK}}}, "1/2-1/2", {337, 729}},
      {"a claim cut after its bang, the letter 300 ms later", danse,
       {{N, JOUE, "f6g8", {OUI}}, {N, LIVRE, "!", {OK}, 0, false, 300}}, "1/2-1/2", {337, 729}},
      {"the mover opens the draw-offer question and its move reaches the other board past its zero", joues({"e2e4"}),
       {apres(N, JOUE, 896000, {}, "e7e5"), {N, OFFRE, "", {NON}, 328, false, 6000}, {N, LIVRE}}, "*", {328}},
      {"an acceptance arriving 2 s after the acceptor's clock read zero here", joues({"e2e4", "e7e5"}),
       {{B, JOUE, "g1f3"}, {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OUI}, 323, false, 897000}, apres(B, DRAPEAU, 5000),
        {N, LIVRE, "", {OK}}}, "1/2-1/2", {328, 323, 324}},
      {"a position pasted during the game ends the network game on both boards", joues({"e2e4", "e7e5"}),
       {{B, COLLE, "4k3/8/8/8/8/8/8/4K2R w K - 0 1", {OK}}, {B, FERME, "", {OK}}}, "*", {967, 728}, {}, true},
      {"a set-up entered during the game ends the network game on both boards", joues({"e2e4", "e7e5"}),
       {{B, COLLE, "", {OK}}, {B, FERME, "", {OK}}}, "*", {967, 728}, {}, true},
      {"chat cut before its slash, and before its bang while an offer waits", joues({"e2e4", "e7e5", "g1f3"}),
       {{B, OFFRE, "", {OUI}}, {N, CHAT, "bonjour/ toi"}, {N, LIVRE, "bonjour", {}, 0, false, 300}, {N, CHAT, "Merci!A"},
        {N, LIVRE, "Merci", {}, 0, false, 300}, {B, LIVRE, "", {NON}}, {N, LIVRE, "", {OK}}},
       "*", {328, 323, 325}, {"[Noir] bonjour/ toi", "[Noir] Merci!A"}},
      {"chat like a verdict, cut inside an escape, ends nothing, then after a draw", joues({"e2e4", "e7e5", "g1f3"}),
       {{N, CHAT, "<<C 0-1 - 2.Cg1-f3>> a¦b/c!A!R!T #4745e7-e5 fin!"}, {N, LIVRE, "a\xA6\xA6" "b\xA6", {}, 0, false, 300},
        {B, OFFRE, "", {OUI}}, {B, LIVRE, "", {OUI}}, {N, LIVRE, "", {OK}}, {N, CHAT, "<<A 0-1 - ->>"}, {N, LIVRE}},
       "1/2-1/2", {328, 323, 324}, {"[Noir] <<C 0-1 - 2.Cg1-f3>> a¦b/c!A!R!T #4745e7-e5 fin!", "[Noir] <<A 0-1 - ->>"}},
      {"an offer, and its answer, in one read with a chat line", joues({"e2e4", "e7e5"}),
       {{B, JOUE, "g1f3"}, {B, CHAT, "bien joué"}, {B, OFFRE, "", {OUI}}, {N, CHAT, "merci"}, {B, LIVRE, "", {OUI}},
        {N, LIVRE, "", {OK}}}, "1/2-1/2", {328, 323, 324}, {"bien joué", "[Noir] merci"}},
      {"a move cut in two pieces 35 s apart", joues({"e2e4", "e7e5", "g1f3"}),
       {{N, JOUE, "b8c6"}, {N, LIVRE, "#7866", {}, 0, false, 35000}}, "*", {}},
  };
  for (const Ligne& l : lignes) {
    SCOPED_TRACE(l.nom);
    deux_parties();
    BoitesEnTest::efface();
    for (const std::vector<Etape>* etapes : {&l.debut, &l.suite})
      for (const Etape& e : *etapes) fait(e);
    // The list ends with the result of an ended game; only the clock of the
    // side to move runs, none once the game is over.
    const int trait = std::string(l.resultat) == "*" && !l.remplacee ? couleur_adverse(dernier_trait) : -1;
    cote(B);
    const QStringList blanc = lignes_liste();
    const std::string partie = texte_partie, resultat = resultat_partie,
                      position = historique_positions.empty() ? "" : historique_positions.back();  // none: a set-up
    EXPECT_EQ(horloge_qui_court(), trait);
    if (!l.chat.isEmpty()) { EXPECT_EQ(lignes_chat(), l.chat); }
    cote(N);
    // The moves, and the pieces (each board sees its own side below), stand alike on both boards.
    EXPECT_EQ(lignes_liste() == blanc && texte_partie == partie &&
                  historique_positions.back() == std::string(position.rbegin(), position.rend()), !l.remplacee);
    EXPECT_EQ(resultat_partie, resultat);
    EXPECT_EQ(horloge_qui_court(), trait);
    EXPECT_EQ(resultat, l.resultat);
    EXPECT_EQ(blanc.value(blanc.size() - 1) == QString::fromLatin1(l.resultat), resultat != "*");
    EXPECT_EQ(boites_vues(), l.boites);
    EXPECT_EQ(BoitesEnTest::reponses_restantes(), 0);
    ferme_autre();
    recommence();
  }
}
