/*
 * Helpers for network-game tests. SetUp resets the settings, switches sounds and timers to their
 * test versions and routes the "morvandel.reseau" log category into a list that journal() hands
 * out and empties. partie_serveur and partie_client open this side through the connection dialog,
 * build the peer's socket, then run the request and answer exchange until the network phase is
 * reached. envoie_pair counts the bytes sent on the game socket in envoyes_, and silences() waits
 * for this side to have read that many before ticking the silence timer. attend is the shared wait
 * loop; it runs the event loop in 5 ms steps and ticks the silence timer as time passes.
 */
#include "tests/network/aide_reseau.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <mutex>

#include "platform/fenetres.h"
#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/cases.h"
#include "chess/etat.h"
#include "chess/regles.h"
#include "chess/repetitions.h"
#include "localisation/textes_langue.h"
#include "network/branchement.h"
#include "network/connexion.h"
#include "network/protocole.h"
#include "network/reseau.h"
#include "openings/comment.h"
#include "openings/liens_ouvertures.h"
#include "platform/minuterie.h"
#include "platform/son.h"
#include "play/jeu.h"

namespace {

// Network log lines gathered since the last call to journal().
QStringList lignes_journal;
QtMessageHandler gestionnaire_precedent = nullptr;

// Network-category messages are kept here and not passed on; all others go to whatever handler was
// installed before.
void capte(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  if (contexte.category && QByteArray(contexte.category) == "morvandel.reseau") {
    lignes_journal << texte;
    return;
  }
  if (gestionnaire_precedent) gestionnaire_precedent(type, contexte, texte);
}

}  // namespace

void TestReseau::SetUp() {
  TestMorvandel::SetUp();
  reinitialise_parametres();
  reglages_fenetre(3, true, true);
  delai_partie = QStringLiteral("00:15:00");
  style_notation = 2;
  etat_clic = 0;
  ip_nom_utilisateur = QStringLiteral("Joueur1");
  liens_ouvertures().affiche_commentaire = [] { return true; };
  plateforme::SonsEnTest::active();
  plateforme::MinuteriesEnTest::active();
  // The program's own wiring (the network game included) is in place.
  lignes_journal.clear();
  // TearDown puts the previous handler back, so each test collects only its own lines.
  gestionnaire_precedent = qInstallMessageHandler(capte);
}

void TestReseau::TearDown() {
  reseau::debranche_reseau();
  pair.reset();
  serveur_pair.reset();
  fenetres::decharge<plateau>();
  fenetres::decharge<connexion>();
  decharge_comment();
  liens_ouvertures().affiche_commentaire = nullptr;
  plateforme::SonsEnTest::desactive();
  qInstallMessageHandler(gestionnaire_precedent);
  TestMorvandel::TearDown();
}

void TestReseau::recommence() {
  reseau::debranche_reseau();
  fenetres::decharge<plateau>();
  pair.reset();
  serveur_pair.reset();
  // Pending socket and window events are handled before the boxes are cleared and the network is
  // plugged in again.
  laisse_passer();
  plateforme::BoitesEnTest::efface();
  reseau::branche_reseau();
  // The old board window has been unloaded, so this pointer must not be used again.
  p = nullptr;
}

quint16 TestReseau::port_libre() {
  QTcpServer s;
  // Port 0 lets the system choose. The server closes when s leaves scope, so the port is only
  // known to be free at this moment.
  s.listen(QHostAddress::LocalHost, 0);
  return s.serverPort();
}

quint16 TestReseau::ecoute_par_dialogue() {
  montre_connexion();
  connexion* d = fenetres::existante<connexion>();
  // Option1[1] makes this side listen; partie_client checks Option1[0] to connect instead.
  d->Option1[1]->setChecked(true);
  const quint16 port = port_libre();
  d->Text2->setText(QString::number(port));
  d->SSCommand2->click();
  p = plateau::existante();
  // Throws, because a helper that returns a port cannot use a gtest assertion to stop the test.
  if (!p) throw std::runtime_error("the board window did not open");
  return port;
}

std::unique_ptr<QTcpSocket> TestReseau::connecte_pair(quint16 port) {
  auto s = std::make_unique<QTcpSocket>();
  s->connectToHost(QHostAddress::LocalHost, port);
  if (!attend([&s] { return s->state() == QAbstractSocket::ConnectedState; }))
    throw std::runtime_error("the peer could not connect");
  return s;
}

void TestReseau::partie_serveur(const QString& pseudo_pair, int reponse) {
  // Counting starts afresh, so silences() only waits for bytes of this game.
  envoyes_ = 0;
  const quint16 port = ecoute_par_dialogue();
  pair = connecte_pair(port);
  attend([] { return reseau::Reseau::instance().phase() == reseau::Phase::DEMANDE; });
  // The answer is queued before the request goes out, so the box that the request raises finds it
  // ready.
  plateforme::BoitesEnTest::repond(reponse);
  envoie_pair(reseau::vers_octets(reseau::message_demande(pseudo_pair)));
  if (reponse == boite::OUI)
    attend([] { return reseau::Reseau::instance().phase() == reseau::Phase::PARTIE; });
  else
    attend([] { return reseau::Reseau::instance().phase() == reseau::Phase::ATTENTE; });
}

void TestReseau::partie_client(const QString& pseudo_pair, bool accepte) {
  envoyes_ = 0;
  serveur_pair = std::make_unique<QTcpServer>();
  serveur_pair->listen(QHostAddress::LocalHost, 0);
  montre_connexion();
  connexion* d = fenetres::existante<connexion>();
  d->Option1[0]->setChecked(true);
  d->Text1->setText(QStringLiteral("127.0.0.1"));
  d->Text2->setText(QString::number(serveur_pair->serverPort()));
  d->SSCommand2->click();
  p = plateau::existante();
  if (!p) throw std::runtime_error("the board window did not open");
  if (!attend([this] { return serveur_pair->hasPendingConnections(); }))
    throw std::runtime_error("this side did not connect");
  // nextPendingConnection gives a socket parented to the server; detaching it leaves the
  // unique_ptr as its only owner.
  pair.reset(serveur_pair->nextPendingConnection());
  pair->setParent(nullptr);
  if (!accepte) return;
  // The peer first takes in as many bytes as this side's request for ip_nom_utilisateur, then
  // accepts.
  recu_pair(static_cast<int>(reseau::message_demande(ip_nom_utilisateur).size()));
  envoie_pair(reseau::vers_octets(reseau::message_acceptation(pseudo_pair)));
  attend([] { return reseau::Reseau::instance().phase() == reseau::Phase::PARTIE; });
}

void TestReseau::partie_en_tant_que(bool serveur) {
  if (serveur)
    partie_serveur();
  else
    partie_client();
}

void TestReseau::envoie_pair(const QByteArray& octets, QTcpSocket* s) {
  if (!s) s = pair.get();
  // Only bytes on the game socket count toward envoyes_; writes on any other socket are left out.
  if (s == pair.get()) envoyes_ += octets.size();
  s->write(octets);
  s->flush();
  s->waitForBytesWritten(1000);
}

QByteArray TestReseau::recu_pair(int octets_attendus, QTcpSocket* s) {
  if (!s) s = pair.get();
  QByteArray recu;
  attend([&] {
    // readAll drains the socket at each step. On time out the bytes gathered so far are returned,
    // possibly fewer than asked.
    recu += s->readAll();
    return recu.size() >= octets_attendus;
  });
  return recu;
}

QByteArray TestReseau::lit_pair(QTcpSocket* s) {
  if (!s) s = pair.get();
  laisse_passer();
  return s->readAll();
}

bool TestReseau::attend(const std::function<bool()>& condition, int ms, bool silences, int* calmes) {
  // The silence timer ticks as the clock would make it while the test waits.
  QElapsedTimer depuis;
  depuis.start();
  // qWaitFor runs the event loop for up to 5 ms per step; prochain is the elapsed time at which
  // the next silence check is due.
  for (qint64 prochain = 0, lus = -1; !QTest::qWaitFor(condition, 5);) {
    if (depuis.elapsed() > ms) return false;
    reseau::Reseau* r = reseau::Reseau::existante();
    // Without silence ticking, or before the network object exists, the loop only waits.
    if (!silences || !r || depuis.elapsed() < prochain) continue;
    prochain = depuis.elapsed() + reseau::Reseau::delai_silence_ms;
    // Bytes read meanwhile start the silence afresh.
    if (std::exchange(lus, r->octets_lus()) == lus) {
      // One tick stands for one quiet while; calmes counts the quiet whiles in a row.
      r->minuterie_silence().tick();
      if (calmes) ++*calmes;
    } else if (calmes) {
      *calmes = 0;
    }
  }
  return true;
}

void TestReseau::laisse_passer(int ms) {
  // Long enough for a message waiting for its sender's silence: the time
  // asked, and two quiet whiles ticked since the last bytes, however slowly
  // the machine runs the loop.
  QElapsedTimer depuis;
  depuis.start();
  int calmes = 0;
  // Waits at least max(ms, 3 × delai_silence_ms): were delai_silence_ms 100, the default 150 would
  // become 300 ms. It also needs two quiet ticks, unless the network is gone.
  attend([&] { return depuis.elapsed() >= std::max(ms, reseau::Reseau::delai_silence_ms * 3) &&
                      (calmes >= 2 || !reseau::Reseau::existante()); },
         10000, true, &calmes);
}

void TestReseau::silences(int n) {
  reseau::Reseau& r = reseau::Reseau::instance();
  // The ticks must come after this side has read everything the peer sent, otherwise they would
  // count as silence before the message arrived.
  if (!attend([&r, this] { return r.octets_lus() >= envoyes_; }, 5000, false)) ADD_FAILURE() << "the bytes did not come";
  for (int i = 0; i < n; ++i) r.minuterie_silence().tick();
  // Handles whatever the ticks set off.
  QCoreApplication::processEvents();
}

int TestReseau::tableau(const char* nom_case) {
  const CaseEcran c = case_de_nom(nom_case);
  return tab_echiquier(c.colonne, c.ligne);
}

void TestReseau::place(std::initializer_list<const char*> pieces, int trait) {
  tab_echiquier.vide();
  for (const char* piece : pieces) {
    const int code = code_de_lettre(2, piece[0]);
    const CaseEcran c = case_de_nom(piece + 1);
    // A failed ASSERT only leaves place(), with the board already emptied and partly filled.
    ASSERT_NE(code, 0) << piece;
    ASSERT_NE(c.colonne, 0) << piece;
    tab_echiquier(c.colonne, c.ligne) = code;
  }
  p->montre_tab_echiquier();
  historique_positions.clear();
  // The position history restarts with this position as its only entry.
  memorise_position();
  texte_partie.clear();
  texte_partie_longue.clear();
  dernier_trait = trait;
  roque_interdit[BLANC] = roque_interdit[NOIR] = -1;
  passant_blanc = passant_noir = 0;
}

QByteArray TestReseau::coup_pair(const char* depart, const char* arrivee, const char* texte) {
  const int sien = couleur_adverse(couleur_joueur);
  // Squares are read from the peer's colour, so the digits are in the peer's screen coordinates.
  const CaseEcran d = case_de_nom(depart, sien), a = case_de_nom(arrivee, sien);
  return reseau::vers_octets(reseau::message_coup(d.colonne, d.ligne, a.colonne, a.ligne, QString::fromLatin1(texte)));
}

QString TestReseau::chiffres(const char* depart, const char* arrivee) {
  const CaseEcran d = case_de_nom(depart), a = case_de_nom(arrivee);
  return QStringLiteral("%1%2%3%4").arg(d.colonne).arg(d.ligne).arg(a.colonne).arg(a.ligne);
}

void TestReseau::coup(const char* depart, const char* arrivee) {
  clic(depart);
  clic(arrivee);
}

void TestReseau::clic(const char* nom_case) {
  const CaseEcran c = case_de_nom(nom_case);
  // Clicks the centre of the square's picture on the board control.
  QTest::mouseClick(p->Echiquier, Qt::LeftButton, Qt::NoModifier, p->Echiquier->rect_image(c.colonne, c.ligne).center());
}

int TestReseau::controle(const char* n) const {
  const CaseEcran c = case_de_nom(n);
  return p->Echiquier->Piece(c.colonne, c.ligne);
}

QString TestReseau::refus_attendu(const QString& texte_coup, int raison) {
  // Laid out with CRLF lines: text 720 and the move, the reason, a blank line, then texts 726 and
  // 727.
  return texte(720) + QLatin1Char(' ') + texte_coup + QStringLiteral("\r\n") + texte(raison) +
         QStringLiteral("\r\n\r\n") + texte(726) + QStringLiteral("\r\n") + texte(727);
}

void TestReseau::double_clic_ligne(int ligne) {
  QListWidgetItem* item = p->List1->item(ligne);
  if (!item) throw std::runtime_error("no such line in the move list");
  const QPoint centre = p->List1->visualItemRect(item).center();
  // A single click first selects the line, then the double-click acts on it.
  QTest::mouseClick(p->List1->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
  QTest::mouseDClick(p->List1->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

std::string TestReseau::position_montree() const {
  return chaine_position_de([this](int c, int l) { return p->Echiquier->Piece(c, l); });
}

QStringList TestReseau::lignes_liste() const {
  QStringList l;
  for (int i = 0; i < p->List1->count(); ++i) l << p->List1->item(i)->text();
  return l;
}

QStringList TestReseau::lignes_chat() const { return p->Text1->toPlainText().split(QLatin1Char('\n')); }

QStringList TestReseau::journal() {
  QStringList l;
  // The swap hands the lines over and leaves the shared list empty.
  l.swap(lignes_journal);
  return l;
}
