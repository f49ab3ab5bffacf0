/*
 * Carries out the shared play procedures: appending the shown position to the history, switching
 * and stopping the clocks, wording errors, playing sounds and holding the table of plugged-in
 * hooks. Each procedure reaches the board window through plateau::existante() and returns quietly
 * when there is none, except memorise_position, which throws. reponse_machine calls the
 * joue_machine hook between turning the hourglass on and off, and does nothing while that hook is
 * unset.
 */
#include "play/jeu.h"

#include <stdexcept>

#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "localisation/textes_langue.h"
#include "chess/etat.h"
#include "chess/repetitions.h"
#include "platform/avis_etat.h"
#include "platform/boites.h"
#include "platform/minuterie.h"
#include "platform/son.h"
#include "play/partie.h"
#include "play/patience.h"
#include "play/plateau.h"

int etat_clic = 0;
int premier_coup = 0;

void memorise_position() {
  const VuePartie* v = vue_partie();
  if (v == nullptr) throw std::runtime_error("Objet requis : la fenêtre de jeu n'est pas chargée");
  const VuePartie& vue = *v;
  // The position string is built from the view's pieces through the callback before memorise_etat
  // runs.
  historique_positions.push_back(chaine_position_de([&vue](int c, int l) { return vue.piece(c, l); }));
  memorise_etat();
}

void bascule_horloge(int couleur) {
  plateau* p = plateau::existante();
  // A game played by mail over days has no game clock.
  if (active_horloge != 1 || p == nullptr || mode_jeux == 5) return;
  // The side that did not move is to move: its clock runs.
  p->demarre_horloge(couleur != couleur_joueur);
}

void arret_timers() {
  plateau* p = plateau::existante();
  if (p == nullptr) return;
  p->arrete_horloges();
  // An interval of 0 stops Timer4 and Timer5 along with both chess clocks.
  p->Timer4->Interval(0);
  p->Timer5->Interval(0);
  // The game has ended: the items that need a game on follow.
  plateforme::signale_changement();
}

QString texte_erreur(const std::exception& e) {
  using mvdechiquier::ErreurEchiquier;
  // Only a board-control error with one of these four numbers gets a translated text; anything
  // else falls through to what().
  if (const auto* p = dynamic_cast<const ErreurEchiquier*>(&e)) {
    switch (p->numero()) {
      case ErreurEchiquier::FICHIER_INTROUVABLE: return texte(921).arg(p->objet());
      case ErreurEchiquier::IMAGE_INCORRECTE:
        // An image error that carries its own reason shows that reason instead of the generic
        // text.
        return p->raison().isEmpty() ? texte(922).arg(p->objet()) : p->raison();
      case ErreurEchiquier::VALEUR_INCORRECTE: return texte(920).arg(p->objet());
      case ErreurEchiquier::INDICE_HORS_PLAGE: return texte(925).arg(p->objet());
      default: break;
    }
  }
  return QString::fromUtf8(e.what());
}

void joue_son(int numero) {
  if (active_son != 1) return;
  // The range is checked before `sons` is indexed, so the table is read only at 0..14.
  if (numero < 0 || numero > 14) throw std::out_of_range("Indice en dehors de la plage (son " + std::to_string(numero) + ")");
  // A failed playback shows a message but throws nothing, so the move in progress goes on.
  if (!plateforme::joue_fichier_son(sons[numero]))
    plateforme::boite_message(QStringLiteral("Erreur rencontrée au cours de la tentative de lecture") +
                                  QStringLiteral(" du fichier son, il n'est sans doute pas accessible."),
                              boite::EXCLAMATION, QStringLiteral("Son WAV"));
}

LiensJeu& liens_jeu() {
  // A function-local static gives one table for the whole program, built on first use, so a hook
  // set anywhere is seen everywhere.
  static LiensJeu l;
  return l;
}

void reponse_machine() {
  if (!liens_jeu().joue_machine) return;
  sablier(1);
  liens_jeu().joue_machine();
  sablier(0);
}
