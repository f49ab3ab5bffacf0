#!/usr/bin/env bash
# Checks that the game in hand changes only where a game is played or begun:
# its fields (chess/etat.h, Partie) are written in chess/ and play/ (the move
# path, the one beginning, the cut), never field by field by a loader or a
# window above them, which hands its game to the beginning instead.
# Usage: tools/verifie_partie.sh [root] (default: the project folder).
# Prints each write found elsewhere and exits 1 when there is one.
set -euo pipefail
racine=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$racine"

champs='tab_echiquier|dernier_trait|roque_interdit|passant_blanc|passant_noir|numero_coup|nb_demi_coups'
champs+='|historique_positions|etats_positions|texte_partie|texte_partie_longue|resultat_partie|entete_pgn'
champs+='|notes_coups|commentaires_coups|eco_courant|ouverture_courante|dernier_coup_joue|derniere_note'
ecriture="(^|[^.>A-Za-z_&[:space:]]|[^.>&][[:space:]]+|partie_en_main\\(\\)\\.)($champs)\\b(\\([^)]*\\)|\\[[^]]*\\])?[[:space:]]*(=[^=]|\\+=|-=|\\+\\+|--|\\.(clear|assign|push_back|emplace_back|resize|pop_back|erase|insert|swap)\\()"

# Each place allowed, with its reason.
permis=(
  # The opening lookup names the opening of the game in hand after each move.
  openings/cherche_ouverture.cpp
  # A loaded PGN game keeps its moves without the result token the replay read.
  gamefiles/charge_pgn.cpp
  # These read a line of moves by playing it on the shared board under a
  # PositionGardee, which puts the game in hand back whole.
  openings/ligne_eco.cpp
  gamefiles/export_pgn.cpp
  gamefiles/movetext_pgn.cpp
)

trouve=0
while IFS= read -r ligne; do
  fichier=${ligne%%:*}
  for p in "${permis[@]}"; do [ "$fichier" = "$p" ] && continue 2; done
  echo "verifie_partie: the game in hand written outside the move path and the beginning: $ligne" >&2
  trouve=1
done < <(grep -rnE --include='*.cpp' --include='*.h' "$ecriture" \
           openings gamefiles network correspondence app localisation platform boardcontrol 2>/dev/null || true)
[ "$trouve" -eq 0 ] || exit 1
echo "verifie_partie: the game in hand is written only by the move path and the beginning"
