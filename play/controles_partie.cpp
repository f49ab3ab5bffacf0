/*
 * Gives the game commands the board control and the move list through controles_jeu, which prefers
 * an installed source and otherwise uses the loaded board window. Several helpers keep the shared
 * tab_echiquier and the board control in step, in either direction, and turn a board into a
 * position string and back. Starting a game goes debute_partie, then debute_partie_en_position:
 * the first copies the current position state into the new record, the second replaces the game in
 * hand, clears its history, shows the board and records entry 0 before refreshing the window's
 * views.
 */
#include "play/controles_partie.h"

#include <QDir>
#include <QListWidget>

#include "boardcontrol/echiquier.h"
#include "chess/etat.h"
#include "chess/repetitions.h"
#include "localisation/textes_langue.h"
#include "openings/cherche_ouverture.h"
#include "openings/comment.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/fenetres.h"
#include "play/entete_partie.h"
#include "play/jeu.h"
#include "play/nulle_abandon.h"
#include "play/partie.h"
#include "play/plateau.h"
#include "play/prises.h"
#include "play/machine.h"
#include "chess/regles.h"

namespace {
// Function-local static, empty until installe_controles_jeu sets it; while empty, controles_jeu
// falls back to the board window.
std::function<ControlesPartie()>& source_controles() {
  static std::function<ControlesPartie()> f;
  return f;
}
}  // namespace

// An installed source wins even when a board window exists; with neither, both pointers come back
// null.
ControlesPartie controles_jeu() {
  if (source_controles()) return source_controles()();
  if (plateau* p = plateau::existante()) return p->controles();
  return {};
}

void installe_controles_jeu(std::function<ControlesPartie()> source) { source_controles() = std::move(source); }

QString dossier_icones() {
  const ControlesPartie c = controles_jeu();
  // The default path ends with a slash, like the one the control returns, so callers can append a
  // file name either way.
  if (c.echiquier && !c.echiquier->PathImage().isEmpty()) return c.echiquier->PathImage();
  return QDir(plateforme::chemin_appli()).filePath(QStringLiteral("images/pieces/Morvandel")) + QLatin1Char('/');
}

// The shared array is written before the control; controles.echiquier is dereferenced, so it must
// not be null.
void pose_case(ControlesPartie& controles, int colonne, int ligne, int code) {
  tab_echiquier(colonne, ligne) = code;
  controles.echiquier->Piece(colonne, ligne, code);
}

void montre_tab_echiquier(ControlesPartie& controles) {
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l)
      if (controles.echiquier->Piece(c, l) != tab_echiquier(c, l)) controles.echiquier->Piece(c, l, tab_echiquier(c, l));
}

void recharge_depuis_controle(const ControlesPartie& controles) {
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) tab_echiquier(c, l) = controles.echiquier->Piece(c, l);
}

std::string chaine_du_controle(const mvdechiquier::Echiquier& echiquier) {
  return chaine_position_de([&echiquier](int c, int l) { return echiquier.Piece(c, l); });
}

// The position string goes in first, then its state, the same order debute_partie_en_position
// uses.
void memorise_controle(const ControlesPartie& controles) {
  historique_positions.push_back(chaine_du_controle(*controles.echiquier));
  memorise_etat();
}

void debute_partie(ControlesPartie& controles, const QString& titre) { debute_partie(controles, Partie{}, titre); }

void debute_partie(ControlesPartie& controles, Partie feuille, const QString& titre) {
  // The position set up for the game is where it begins.
  const Partie& avant = partie_en_main();
  // remplace_partie replaces the record whole, so without these copies the new game would start
  // from the default position state `feuille` carries.
  feuille.tab_echiquier = avant.tab_echiquier;
  feuille.dernier_trait = avant.dernier_trait;
  std::copy(std::begin(avant.roque_interdit), std::end(avant.roque_interdit), std::begin(feuille.roque_interdit));
  feuille.passant_blanc = avant.passant_blanc;
  feuille.passant_noir = avant.passant_noir;
  feuille.numero_coup = avant.numero_coup;
  feuille.nb_demi_coups = avant.nb_demi_coups;
  debute_partie_en_position(controles, std::move(feuille), titre);
}

void quitte_partie_reseau() {
  // The connection closes only when a network game is active and a closing function is installed;
  // the message follows the close.
  if (liens_jeu().partie_reseau_active && liens_jeu().partie_reseau_active() && ferme_connexion_reseau()) {
    ferme_connexion_reseau()();
    plateforme::boite_message(texte(967), boite::EXCLAMATION);
  }
}

void debute_partie_en_position(ControlesPartie& controles, Partie feuille, const QString& titre) {
  quitte_partie_reseau();
  // Everything but the position and the record is the new game's own.
  feuille.historique_positions.clear();
  feuille.etats_positions.clear();
  // The comments list keeps at least one entry, even for a new game.
  if (feuille.commentaires_coups.empty()) feuille.commentaires_coups.assign(1, std::string());
  remplace_partie(std::move(feuille));
  // What showed the game given up goes with it, its last search too.
  fenetres::ferme_vues_de_partie();
  vide_calcul();

  plateau* p = plateau::existante();
  // The window's caption, log, clocks and openings change only when the controls handed are its
  // own; bare test controls leave it untouched.
  if (p && (p->Echiquier != controles.echiquier || p->List1 != controles.liste)) p = nullptr;
  if (controles.echiquier) montre_tab_echiquier(controles);
  if (p) {
    p->setWindowTitle(titre.isEmpty() ? texte(28) : titre);
    p->vide_barre_etat();
    // The log is the new game's.
    if (p->log_ouvert()) {
      const QString erreur = p->recommence_log(p->windowTitle());
      if (!erreur.isEmpty()) plateforme::boite_erreur(erreur);
    }
  }
  // Entry 0 is read from tab_echiquier, not from the control, so it is recorded even when
  // echiquier is null.
  historique_positions.push_back(chaine_du_tableau(tab_echiquier));
  memorise_etat();
  // Without a matching window nothing more runs: no captured pieces, clocks, opening lines or
  // check for a side with no legal move.
  if (!p) return;
  if (prises* pr = prises::existante()) pr->affiche_prises();
  p->horloges_de_depart();
  definit_ouvertures_a_montrer(partie_depuis_debut());
  // A side to move without a legal move: the game ends as it begins.
  if (!a_un_coup_legal(couleur_adverse(dernier_trait))) termine_sans_coup(false);
}

void ajoute_ligne_selectionnee(ControlesPartie& controles, const QString& ligne) {
  controles.liste->addItem(ligne);
  controles.liste->setCurrentRow(controles.liste->count() - 1);
}

std::string chaine_du_tableau(const TableauCases& tableau) {
  return chaine_position_de([&tableau](int c, int l) { return tableau(c, l); });
}

// Every byte is checked before any square is written, so a failure leaves `tableau` as it was; a
// 63-character string fails at once.
bool tableau_de_chaine(const std::string& chaine, TableauCases& tableau) {
  if (chaine.size() != 64) return false;
  for (char ch : chaine) {
    const int code = static_cast<unsigned char>(ch) - 32;
    if (code < CASE_VIDE || code > ROI_BLANC) return false;
  }
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) tableau(c, l) = piece_de_chaine(chaine, c, l);
  return true;
}
