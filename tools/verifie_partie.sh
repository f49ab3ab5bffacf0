#!/usr/bin/env bash
# Checks that the game in hand changes only where a game is played or begun.
# Outside chess/ and play/ (the move path joue_coup_partie, the beginning
# debute_partie and the replay rejoue_partie that loaders call), no .cpp or .h
# file may, unless it is on the reasoned list below:
# - write a field of the game in hand (chess/etat.h, Partie) by its name or
#   through partie_en_main(): an assignment, ++/--, or a changing call such as
#   .clear() or .push_back();
# - call a function of chess/ or play/ that writes those fields (the list in
#   `ecrivains`, by name, a member of the same name too), such as
#   coupe_partie or termine_par_resultat.
# Usage: tools/verifie_partie.sh [root] (default: the project folder).
# Prints each write or call found and exits 1 when there is one.
set -euo pipefail
racine=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$racine"

champs='tab_echiquier|dernier_trait|roque_interdit|passant_blanc|passant_noir|numero_coup|nb_demi_coups'
champs+='|historique_positions|etats_positions|texte_partie|texte_partie_longue|resultat_partie|entete_pgn'
champs+='|notes_coups|commentaires_coups|eco_courant|ouverture_courante|dernier_coup_joue|derniere_note'
ecriture="(^|[^.>A-Za-z_&[:space:]]|[^.>&][[:space:]]+|partie_en_main\\(\\)\\.)($champs)\\b(\\([^)]*\\)|\\[[^]]*\\])?[[:space:]]*(=[^=]|\\+=|-=|\\+\\+|--|\\.(clear|assign|push_back|emplace_back|resize|pop_back|erase|insert|swap)\\()"

# The functions of chess/ and play/ that write the game in hand.
ecrivains='remplace_partie|reinitialise_etat_jeu|place_debut_partie|applique_position_fen|joue_coup|execute_coup'
ecrivains+='|restaure_etat|restaure_position|retire_roque|definit_roques|memorise_etat|memorise_controle'
ecrivains+='|memorise_position|pose_case|recharge_depuis_controle|coupe_partie|termine_par_resultat|termine_sans_coup'
appel="(^|[^A-Za-z0-9_])($ecrivains)[[:space:]]*\\("

# Each place allowed, with its reason.
permis=(
  # The opening lookup names the opening of the game in hand after each move.
  openings/cherche_ouverture.cpp
  # These read a line of moves by playing it on the shared board under a
  # PositionGardee, which puts the game in hand back whole.
  openings/ligne_eco.cpp
  gamefiles/export_pgn.cpp
  gamefiles/movetext_pgn.cpp
  correspondence/coups_corres.cpp
  # Start-up and the end of the run put an empty game in hand, whole.
  app/menu.cpp
)

dossiers=(openings gamefiles network correspondence app localisation platform boardcontrol)
trouve=0
signale() {
  local quoi=$1 ligne
  while IFS= read -r ligne; do
    fichier=${ligne%%:*}
    for p in "${permis[@]}"; do [ "$fichier" = "$p" ] && continue 2; done
    # A comment line is no write.
    texte=${ligne#*:*:}
    [[ "$texte" =~ ^[[:space:]]*// ]] && continue
    echo "verifie_partie: $quoi outside chess/ and play/: $ligne" >&2
    trouve=1
  done
}
signale "a field of the game in hand written" < <(grep -rnE --include='*.cpp' --include='*.h' "$ecriture" \
  "${dossiers[@]}" 2>/dev/null || true)
signale "a function that writes the game in hand called" < <(grep -rnE --include='*.cpp' --include='*.h' "$appel" \
  "${dossiers[@]}" 2>/dev/null || true)
[ "$trouve" -eq 0 ] || exit 1
echo "verifie_partie: outside chess/ and play/, no field of the game in hand is written and no function that writes it is called, but in the files allowed"
