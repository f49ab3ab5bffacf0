// What each message of the peer does on this side's board window.
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTcpSocket>

#include "platform/fenetres.h"
#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/coups.h"
#include "chess/etat.h"
#include "chess/regles.h"
#include "localisation/textes_langue.h"
#include "network/reseau.h"
#include "openings/comment.h"
#include "openings/liens_ouvertures.h"
#include "platform/avis_etat.h"
#include "platform/boites.h"
#include "platform/minuterie.h"
#include "play/jeu.h"
#include "play/navigation.h"
#include "play/nulle_abandon.h"
#include "play/partie.h"
#include "play/plateau.h"

namespace reseau {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A short, printable excerpt of what the peer sent, for the log.
QString extrait(const QString& m) {
  QString e = m.left(40);
  for (QChar& c : e)
    if (!c.isPrint()) c = QLatin1Char('.');
  return e;
}

}  // namespace

void Reseau::traite(const QByteArray& octets, bool suite) {
  if (octets.isEmpty()) return;
  if (temoin_) return temoin_(octets, suite);
  const QString m = depuis_octets(octets);
  if (suite) {
    // The letter of an answer cut after the "!" that ended the peer's move:
    // that "!" was the answer's, not a mark of the move.
    if (std::exchange(coup_a_bang_, false) && (octets[0] == 'A' || octets[0] == 'R' || octets[0] == 'T')) {
      if (plateau_present()) retire_bang_dernier_coup();
      return traite("!" + octets, false);
    }
    // The rest of a chat line shown after a pause goes on its line; a
    // move's late marks change nothing of the move played.
    if (chat_ouvert_ && phase_ == Phase::PARTIE && plateau_present()) {
      QPlainTextEdit* t = plateau_->Text1;
      t->moveCursor(QTextCursor::End);
      t->insertPlainText(texte_chat_lu(m, &chat_echappe_));
      t->ensureCursorVisible();
    } else {
      journal(QStringLiteral("late end of a message: %1").arg(extrait(m)));
    }
    return;
  }
  chat_ouvert_ = false;
  chat_echappe_ = false;
  coup_a_bang_ = false;
  switch (octets[0]) {
    case '?':
      if (serveur_role_) return recoit_demande(m);
      break;
    case '@':
      if (!serveur_role_) return recoit_acceptation(m);
      break;
    case '-':
      if (!serveur_role_) return recoit_refus();
      break;
    case '#': return recoit_coup(m);
    case '>': return recoit_chat(m);
    case '/': return recoit_offre_nulle();
    case '!': return m == message_perte_temps() ? recoit_perte_temps() : recoit_reponse_nulle(m);
    default: break;
  }
  journal(QStringLiteral("message ignored on this side: %1").arg(extrait(m)));
}

// --- Where endings cross ------------------------------------------------------------

namespace {

using Arrivee = Reseau::Arrivee;
using Issue = Reseau::Issue;
// What holds here when it arrives.
enum class Si { PARTIE_FINIE, OFFRE_EN_COURS, REPETITION, HORLOGE_ADVERSE_A_ZERO, TOUJOURS };
struct Croisement {
  Arrivee arrivee;
  Si si;
  Issue issue;
};
// The one table of what ends the game when endings cross on the wire. Rows
// are read in order: the first whose condition holds decides. Each board
// judges only its own player's clock and tells its flag at once, and TCP
// keeps the order of each side's messages, so the same table gives the same
// result on both boards (docs/ARCHITECTURE.md, one row per crossing).
constexpr Croisement CROISEMENTS[] = {
    // The game ended here (our flag, told to the peer; a draw, a mate, a
    // claim; the opponent's flag): nothing the peer sends changes it.
    {Arrivee::COUP, Si::PARTIE_FINIE, Issue::IGNOREE},
    {Arrivee::NUL_ACCEPTE, Si::PARTIE_FINIE, Issue::IGNOREE},
    {Arrivee::PERTE_TEMPS, Si::PARTIE_FINIE, Issue::IGNOREE},
    {Arrivee::FERMETURE, Si::PARTIE_FINIE, Issue::DEPART},
    // A move left its board before its flag fell there: it is played,
    // whatever its clock reads here.
    {Arrivee::COUP, Si::TOUJOURS, Issue::JOUEE},
    // "!A" answers our own offer, or claims the repetition the peer's last
    // move made; from the sender, it can win nothing.
    {Arrivee::NUL_ACCEPTE, Si::OFFRE_EN_COURS, Issue::NULLE},
    {Arrivee::NUL_ACCEPTE, Si::REPETITION, Issue::NULLE},
    {Arrivee::NUL_ACCEPTE, Si::TOUJOURS, Issue::IGNOREE},
    // The peer's own flag: it concedes.
    {Arrivee::PERTE_TEMPS, Si::TOUJOURS, Issue::PERTE_TEMPS_ADVERSE},
    // The connection goes with the opponent to move and its clock out here:
    // its flag fell (the word it sent, if any, came first and ended the game).
    {Arrivee::FERMETURE, Si::HORLOGE_ADVERSE_A_ZERO, Issue::PERTE_TEMPS_ADVERSE},
    {Arrivee::FERMETURE, Si::TOUJOURS, Issue::DEPART},
};

}  // namespace

Reseau::Issue Reseau::issue_arrivee(Arrivee arrivee) const {
  auto tient = [this](Si si) {
    switch (si) {
      case Si::PARTIE_FINIE: return !partie_en_cours();
      case Si::OFFRE_EN_COURS: return nul_propose_;
      case Si::REPETITION:
        // Right after the peer's move, which repeated the position for the third time.
        if (!plateau_present() || dernier_trait != couleur_adverse(couleur_joueur)) return false;
        revient_position_courante(*plateau_);
        return position_repetee();
      case Si::HORLOGE_ADVERSE_A_ZERO:
        // It runs: the peer was to move, and its time is out here.
        return plateau_present() && plateau_->horloge_en_marche() == 0 && plateau_->reste_horloge_ms(false) == 0;
      case Si::TOUJOURS: return true;
    }
    return false;
  };
  for (const Croisement& c : CROISEMENTS)
    if (c.arrivee == arrivee && tient(c.si)) return c.issue;
  return Issue::IGNOREE;
}

// --- Before the game ----------------------------------------------------------------

void Reseau::recoit_demande(const QString& message) {
  if (phase_ != Phase::DEMANDE || !plateau_present() || !socket_) {
    journal(QStringLiteral("game request ignored: %1").arg(extrait(message)));
    return;
  }
  delai_demande_->Interval(0);
  const QString pseudo = message.mid(1);
  change_phase(Phase::QUESTION);
  const int reponse = plateforme::boite_message(texte(327) + pseudo + QStringLiteral("' ?"), boite::OUI_NON);
  // The requester may have left, or the board gone, while the question was open.
  if (phase_ != Phase::QUESTION || !socket_) return;
  if (reponse != boite::OUI || !plateau_present()) {
    ecrit(message_refus());
    ferme_socket();
    change_phase(Phase::ATTENTE);
    return;
  }
  ecrit(message_acceptation(ip_nom_utilisateur));
  demarre_partie(pseudo);
}

void Reseau::recoit_acceptation(const QString& message) {
  if (phase_ != Phase::DEMANDE) {
    journal(QStringLiteral("acceptance ignored: %1").arg(extrait(message)));
    return;
  }
  demarre_partie(message.mid(1));
}

void Reseau::recoit_refus() {
  if (phase_ != Phase::DEMANDE) {
    journal(QStringLiteral("refusal ignored"));
    return;
  }
  change_phase(Phase::REFUSEE);
  ferme_socket();
  // The caption no longer says that an answer is awaited.
  if (plateau_present()) plateau_->setWindowTitle(texte(970));
  plateforme::boite_message(texte(322), boite::EXCLAMATION);
}

void Reseau::demarre_partie(const QString& pseudo) {
  pseudo_adverse_ = pseudo;
  decoupeur_.pseudo_adverse(pseudo);
  change_phase(Phase::PARTIE);
  if (!plateau_present()) return;
  plateau* p = plateau_;
  // 1. The caption.
  p->setWindowTitle(texte(320));
  // 2. The comment window, at the top, right of the board window.
  if (commentaire_coche()) {
    montre_comment_a_droite_de(p);
    ajoute_commentaire(texte(321) + pseudo + CRLF, false);
    ajoute_ligne_commentaire(texte(serveur_role_ ? 152 : 153), true);
  }
  // 3. The chat and the board.
  p->message->setEnabled(true);
  p->Echiquier->Enabled(true);
  // 4.
  joue_son(5);
  // 5. Both clocks from the game's time; White's runs.
  if (active_horloge == 1) {
    const int delai = secondes_heure(delai_partie);
    p->silence_adverse(DELAI_SILENCE_DRAPEAU_MS);
    p->regle_horloge(true, delai < 0 ? 0 : delai);
    p->regle_horloge(false, delai < 0 ? 0 : delai);
    bascule_horloge(NOIR);
  }
  // 6. The game duration.
  p->duree_partie->setText(texte_heure(0));
  p->Timer5->Interval(1000);
}

// --- During the game ------------------------------------------------------------------

void Reseau::refuse_coup(const QString& texte_coup, int raison, const char* pour_journal) {
  journal(QStringLiteral("move refused (%1): %2").arg(QLatin1String(pour_journal), extrait(texte_coup)));
  // It did not count: the sender's clock runs on while the box is open.
  reprend_horloge_adverse();
  // The peer's board has played it: the two boards no longer agree. A stray
  // Enter keeps the game: No is the default.
  const QString question = texte(720) + QLatin1Char(' ') + texte_coup + CRLF + texte(raison) + CRLF + CRLF +
                           texte(726) + CRLF + texte(727);
  const int reponse = plateforme::boite_message(question, boite::OUI_NON + boite::EXCLAMATION + boite::DEFAUT_2);
  if (reponse != boite::OUI || phase_ != Phase::PARTIE) return;
  // The game ends here: the connection goes, nothing more is told.
  ferme_ici_ = true;
  ferme_socket();
  arrete_partie_plateau();
  change_phase(Phase::FERMEE);
}

void Reseau::recoit_coup(const QString& message) {
  if (phase_ != Phase::PARTIE || !plateau_present()) {
    journal(QStringLiteral("move ignored outside a game: %1").arg(extrait(message)));
    return;
  }
  CoupRecu coup;
  QString erreur;
  if (!lit_coup(message, coup, &erreur)) {
    journal(erreur + QStringLiteral(": ") + extrait(message));
    return reprend_horloge_adverse();
  }
  if (issue_arrivee(Arrivee::COUP) != Issue::JOUEE) return arrive_apres_fin(message);
  // A piece the user holds goes back, and the board shows the game's
  // position again, before the move is judged on it.
  plateau_->remet_piece_levee();
  revient_position_courante(*plateau_);
  const int adverse = couleur_adverse(couleur_joueur);
  if (dernier_trait == adverse) return refuse_coup(coup.texte, 721, "not the opponent's turn");
  const int code = tab_echiquier(coup.col_s, coup.lig_s);
  if (couleur_piece(code) != adverse) return refuse_coup(coup.texte, 722, "no piece of the opponent there");
  if (!coup_legal(coup.col_s, coup.lig_s, coup.col_d, coup.lig_d))
    return refuse_coup(coup.texte, 723, "illegal by the rules");
  int promotion = 0;
  if (type_piece(code) == TYPE_PION && (coup.lig_d == 1 || coup.lig_d == 8)) {
    promotion = type_promotion(coup.promotion);
    if (promotion == 0) return refuse_coup(coup.texte, 724, "bad promotion letter");
  }
  CoupPartie c;
  c.source = SourceCoup::RESEAU;
  c.col_s = coup.col_s;
  c.lig_s = coup.lig_s;
  c.col_d = coup.col_d;
  c.lig_d = coup.lig_d;
  c.promotion = promotion;
  // The sender's own judgement of its move stays on its line.
  const QString texte_coup = coup.texte.trimmed();
  qsizetype marques = texte_coup.size();
  while (marques > 0 && (texte_coup[marques - 1] == QLatin1Char('!') || texte_coup[marques - 1] == QLatin1Char('?')))
    --marques;
  c.annotations = texte_coup.mid(marques).toStdString();
  // Our offer was about the position before this move, which crossed it:
  // it lapses, as on the peer's board, where it arrives with us to move.
  const bool offre_tombee = nul_propose_;
  offre_en_attente(false);
  joue_coup_partie(c);
  coup_a_bang_ = texte_coup.endsWith(QLatin1Char('!'));
  plateforme::signale_changement();
  if (offre_tombee && partie_en_cours() && plateau_present()) plateforme::boite_message(texte(956), boite::EXCLAMATION);
}

void Reseau::recoit_chat(const QString& message) {
  if (phase_ != Phase::PARTIE || !plateau_present()) {
    journal(QStringLiteral("chat line ignored outside a game: %1").arg(extrait(message)));
    return;
  }
  const QString lu = texte_chat_lu(message.mid(1), &chat_echappe_);
  // Plain text: whatever the peer typed is shown as it stands.
  QPlainTextEdit* t = plateau_->Text1;
  t->appendPlainText(lu);
  chat_ouvert_ = true;
  t->moveCursor(QTextCursor::End);
  t->ensureCursorVisible();
}

void Reseau::recoit_offre_nulle() {
  if (!partie_active() || !plateau_present() || !partie_en_cours()) {
    journal(QStringLiteral("draw offer ignored outside a running game"));
    return;
  }
  plateau_->remet_piece_levee();
  // An offer goes after its sender's move. One that finds its sender to move
  // here crossed our move: it lapses, as on the sender's board, where our
  // move arrives while the offer waits. Nothing is answered.
  if (dernier_trait != couleur_adverse(couleur_joueur)) {
    journal(QStringLiteral("draw offer lapsed: it crossed our move"));
    plateforme::boite_message(texte(957), boite::EXCLAMATION);
    return;
  }
  const int reponse = plateforme::boite_message(texte(323), boite::OUI_NON);
  // An offer that came before this answer was sent while this one waited:
  // it is the same offer, answered once.
  const auto avant = file_.size();
  std::erase_if(file_, [](const auto& m) { return !m.second && m.first.startsWith('/'); });
  if (file_.size() != avant) journal(QStringLiteral("draw offer ignored: one already waited for its answer"));
  // The connection, the board or the game may have ended meanwhile (a flag
  // fell): then nothing is answered, and both boards keep that end.
  if (!partie_active() || !plateau_present() || !partie_en_cours()) return;
  if (reponse == boite::OUI) {
    ecrit(message_nul_accepte());
    conclut_nulle();
  } else {
    ecrit(message_nul_refuse());
  }
}

void Reseau::recoit_reponse_nulle(const QString& message) {
  const bool accepte = message == message_nul_accepte();
  if ((!accepte && message != message_nul_refuse()) || phase_ != Phase::PARTIE || !plateau_present()) {
    journal(QStringLiteral("draw answer ignored: %1").arg(extrait(message)));
    return;
  }
  const bool offre = nul_propose_;
  if (!accepte) {
    offre_en_attente(false);
    if (offre && partie_en_cours())
      plateforme::boite_message(texte(325), boite::EXCLAMATION);
    else
      journal(QStringLiteral("draw answer ignored: %1").arg(extrait(message)));
    return;
  }
  // The table reads whether our offer waits; answered, it goes.
  const Issue issue = issue_arrivee(Arrivee::NUL_ACCEPTE);
  offre_en_attente(false);
  if (issue == Issue::NULLE) return conclut_nulle_adverse(offre ? 324 : 729);
  if (!partie_en_cours()) return arrive_apres_fin(message);
  journal(QStringLiteral("draw answer ignored: %1").arg(extrait(message)));
  reprend_horloge_adverse();
}

void Reseau::recoit_perte_temps() {
  if (phase_ != Phase::PARTIE || !plateau_present()) {
    journal(QStringLiteral("lost flag ignored outside a game"));
    return;
  }
  if (issue_arrivee(Arrivee::PERTE_TEMPS) != Issue::PERTE_TEMPS_ADVERSE)
    return arrive_apres_fin(message_perte_temps());
  journal(QStringLiteral("the peer's flag fell there"));
  plateau_->remet_piece_levee();
  plateau_->tombe_drapeau(false);
}

void Reseau::conclut_nulle_adverse(int texte_boite) {
  // Both boards end the game at the moment of the answer: the clocks stop
  // before the box, which may stay open a while.
  plateau_->remet_piece_levee();
  if (partie_en_cours()) arret_timers();
  plateforme::boite_message(texte(texte_boite), boite::EXCLAMATION);
  if (plateau_present() && partie_en_cours()) conclut_nulle();
}

// --- What arrives after the end ---------------------------------------------------------

void Reseau::arrive_apres_fin(const QString& message) {
  // The game ended here first; the peer's board reaches the same end by the
  // same table (our own flag's word is on its way to it).
  journal(QStringLiteral("came after the end of the game (%1), ignored: %2")
              .arg(QString::fromStdString(resultat_partie), extrait(message)));
}

void Reseau::reprend_horloge_adverse() {
  if (plateau_present() && partie_en_cours() && dernier_trait == couleur_joueur) plateau_->reprend_horloge_adverse();
}

}  // namespace reseau
