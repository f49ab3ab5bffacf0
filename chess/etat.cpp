/*
 * Owns the one game value and binds the program's global names to its fields, so code that writes
 * tab_echiquier or numero_coup edits partie_en_main() directly. A new game is assigned into that
 * same object under a fresh number. Also kept here: the piece-letter tables of the notation, the
 * per-colour castling value, and the set-up of the empty board and start position, drawn with
 * couleur_joueur at the bottom.
 */
#include "chess/etat.h"

namespace {
Partie la_partie;
unsigned long parties_debutees = 0;
}  // namespace

Partie& partie_en_main() { return la_partie; }

void remplace_partie(Partie nouvelle) {
  // Pre-increment: the first replaced game gets 1, so 0 only marks the value before any
  // replacement.
  nouvelle.numero_partie = ++parties_debutees;
  // Assigning into la_partie keeps the same object, which keeps every reference bound below valid.
  la_partie = std::move(nouvelle);
}

int couleur_joueur = BLANC;
// Each reference binds once, at start-up, to a field of la_partie; it follows every later game.
TableauCases& tab_echiquier = la_partie.tab_echiquier;
int& dernier_trait = la_partie.dernier_trait;
int (&roque_interdit)[4] = la_partie.roque_interdit;
int& passant_blanc = la_partie.passant_blanc;
int& passant_noir = la_partie.passant_noir;
int& numero_coup = la_partie.numero_coup;
std::vector<std::string>& historique_positions = la_partie.historique_positions;
int& nb_demi_coups = la_partie.nb_demi_coups;

std::string& texte_partie = la_partie.texte_partie;
std::string& texte_partie_longue = la_partie.texte_partie_longue;
std::string& resultat_partie = la_partie.resultat_partie;
std::string& entete_pgn = la_partie.entete_pgn;
std::vector<float>& notes_coups = la_partie.notes_coups;
std::vector<std::string>& commentaires_coups = la_partie.commentaires_coups;

int style_notation = 1;
// Index 0 is '.', the empty square: lettre_piece(1, 10) reads "C" at index 9, the white knight.
const std::string lettres_pieces[3] = {"", ".ptcfdrPTCFDR", ".prnbqkPRNBQK"};

char lettre_piece(int style, int code) {
  if (style < 1 || style > 2 || code < 1 || code > 13) return ' ';
  return lettres_pieces[style][code - 1];
}

int code_de_lettre(int style, char lettre) {
  if (style < 1 || style > 2) return 0;
  // Case matters: in style 2, 'n' gives 4 (black knight), 'N' gives 10.
  const auto p = lettres_pieces[style].find(lettre);
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

namespace {
bool couleur_de_roque(int couleur) { return couleur == BLANC || couleur == NOIR; }
}  // namespace

bool roque_permis(int couleur, int aile) {
  if (!couleur_de_roque(couleur)) return false;
  const int v = roque_interdit[couleur];
  if (v == 0) return true;
  return aile == AILE_ROI ? v == ROQUE_PETIT_SEUL : aile == AILE_DAME && v == ROQUE_GRAND_SEUL;
}

int valeur_roques(bool aile_roi, bool aile_dame) {
  // Example: both wings gives 0, the king's wing only 16, neither -1.
  return aile_roi ? (aile_dame ? 0 : ROQUE_PETIT_SEUL) : (aile_dame ? ROQUE_GRAND_SEUL : -1);
}

void definit_roques(int couleur, bool aile_roi, bool aile_dame) {
  if (!couleur_de_roque(couleur)) return;
  roque_interdit[couleur] = valeur_roques(aile_roi, aile_dame);
}

void retire_roque(int couleur, int aile) {
  // From 0, taking AILE_ROI leaves ROQUE_GRAND_SEUL; then taking AILE_DAME gives -1.
  definit_roques(couleur, aile != AILE_ROI && roque_permis(couleur, AILE_ROI),
                 aile != AILE_DAME && roque_permis(couleur, AILE_DAME));
}

void TableauCases::vide() {
  // Row and column 0 stay 0 as sentinels; only the 64 squares become CASE_VIDE.
  cases_.fill(0);
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) cases_[c + 9 * l] = CASE_VIDE;
}

void reinitialise_etat_jeu() {
  Partie vide;
  vide.tab_echiquier.vide();
  remplace_partie(std::move(vide));
  couleur_joueur = BLANC;
  style_notation = 1;
}

void place_position_depart() {
  tab_echiquier.vide();
  // Row of pieces from colonne 1 to 8 as seen with White at the bottom.
  static const int arriere[8] = {TYPE_TOUR, TYPE_CAVALIER, TYPE_FOU, TYPE_DAME,
                                 TYPE_ROI, TYPE_FOU, TYPE_CAVALIER, TYPE_TOUR};
  const int bas = couleur_joueur == NOIR ? NOIR : BLANC;
  const int haut = bas == BLANC ? NOIR : BLANC;
  auto code = [](int type, int couleur) { return couleur == BLANC ? type + 6 : type; };
  for (int c = 1; c <= 8; ++c) {
    // With Black at the bottom the board is turned: colonne c shows file 9 - c.
    const int fichier = bas == BLANC ? c : 9 - c;
    // Ligne 8 is the bottom row. With White below, colonne 5 reads file 5, the king, code 13.
    tab_echiquier(c, 8) = code(arriere[fichier - 1], bas);
    tab_echiquier(c, 7) = code(TYPE_PION, bas);
    tab_echiquier(c, 2) = code(TYPE_PION, haut);
    tab_echiquier(c, 1) = code(arriere[fichier - 1], haut);
  }
}

void place_debut_partie() {
  place_position_depart();
  // Black as last mover leaves White to move.
  dernier_trait = NOIR;
  for (int& r : roque_interdit) r = 0;
  passant_blanc = passant_noir = 0;
  numero_coup = 0;
  nb_demi_coups = 0;
}
