/*
 * Implements the machine fixture and the movetext splitter. SetUp resets the opening settings,
 * plugs the real joue_machine into liens_jeu, sets search depth 0 for both sides and gives index 1
 * the default opening e4. place fills tab_echiquier, redraws the board control from it and records
 * that single position as the game's start. rejoue_et_compare replays a movetext from that start
 * and compares each position reached with historique_positions, which the window's own play
 * filled. montree and tableau_courant serialize the board control and tab_echiquier through the
 * same function, so their strings can be compared directly.
 */
#include "tests/play/aide_machine.h"

#include <QDir>
#include <QFileInfo>

#include "play/parametres.h"
#include "boardcontrol/echiquier.h"
#include "chess/coups.h"
#include "chess/etat.h"
#include "chess/notation.h"
#include "chess/poids.h"
#include "chess/regles.h"
#include "chess/repetitions.h"
#include "openings/base_eco.h"
#include "openings/reglages_ouvertures.h"
#include "platform/minuterie.h"
#include "platform/schemas_bases.h"
#include "play/jeu.h"
#include "play/machine.h"
#include "play/observateur_plateau.h"
#include "play/partie.h"

void TestMachine::SetUp() {
  TestPlateau::SetUp();
  reinitialise_reglages_ouvertures();
  analyse_ouverture = 0;
  // Tests that want a different machine hook replace this one after SetUp has run.
  liens_jeu().joue_machine = joue_machine;
  profondeur_max[1] = 0;
  profondeur_max[2] = 0;
  ouverture_defaut[1] = QStringLiteral("e4");
  ouverture_defaut[2].clear();
  machine_trace_coup = 1;
  partie_en_main().dernier_coup_joue.clear();
  // The search callback is cleared so that none left by an earlier test runs during a search.
  pendant_recherche() = nullptr;
}

void TestMachine::TearDown() {
  // The opening base that some tests create is closed before the board fixture's own cleanup runs.
  db_eco.ferme();
  TestPlateau::TearDown();
}

std::string TestMachine::montree() const {
  return chaine_position_de([this](int c, int l) { return p->Echiquier->Piece(c, l); });
}

std::string TestMachine::tableau_courant() {
  return chaine_position_de([](int c, int l) { return tab_echiquier(c, l); });
}

void TestMachine::place(std::initializer_list<const char*> pieces, int trait) {
  tab_echiquier.vide();
  for (const char* piece : pieces) {
    const int code = code_de_lettre(2, piece[0]);
    // ASSERT_NE leaves place at once on an unknown letter, before the board control is redrawn.
    ASSERT_NE(code, 0) << piece;
    // For "Ka8", the letter K gives the code, and colonne_de and ligne_de turn "a8" into indices
    // in the orientation in use.
    tab_echiquier(colonne_de(piece + 1), ligne_de(piece + 1)) = code;
  }
  // The board control is redrawn from tab_echiquier only once every piece has been placed.
  p->montre_tab_echiquier();
  p->List1->clear();
  historique_positions.clear();
  // Clearing the history first makes the placed position entry 0, which rejoue_et_compare
  // restores.
  memorise_position();
  texte_partie.clear();
  texte_partie_longue.clear();
  dernier_trait = trait;
  // -1 bars castling for both sides; the start-position fallback in rejoue_et_compare sets 0
  // instead.
  roque_interdit[BLANC] = roque_interdit[NOIR] = -1;
  passant_blanc = passant_noir = 0;
}

int TestMachine::joue_automatique(int max) {
  int n = 0;
  while (n < max && p->Timer4->tick()) ++n;
  return n;
}

std::vector<std::string> demi_coups(const std::string& texte) {
  std::vector<std::string> coups;
  size_t i = 0;
  // Example: "12.Nf3  e5 13. exd6e.p." gives "Nf3", "e5" and "exd6e.p.". Runs of spaces are
  // skipped, and "13." becomes empty and is dropped.
  while (i < texte.size()) {
    while (i < texte.size() && texte[i] == ' ') ++i;
    size_t j = i;
    while (j < texte.size() && texte[j] != ' ') ++j;
    std::string jeton = texte.substr(i, j - i);
    const size_t point = jeton.find_last_of('.');
    // "12.Nf3" or "12." alone; "e.p." stays with its move.
    if (point != std::string::npos && jeton.find("e.p.") == std::string::npos) jeton = jeton.substr(point + 1);
    if (!jeton.empty()) coups.push_back(jeton);
    i = j;
  }
  return coups;
}

int TestMachine::rejoue_et_compare(const std::string& texte) {
  // From the game's own start (a pasted or set-up position) when recorded.
  if (!restaure_position(0)) {
    // When no position 0 is recorded, the replay starts from the start position: castling allowed
    // (0), no en passant, move number 0, and Black as last mover so that White plays first.
    place_position_depart();
    roque_interdit[BLANC] = roque_interdit[NOIR] = 0;
    passant_blanc = passant_noir = 0;
    numero_coup = 0;
    dernier_trait = NOIR;
  }
  const std::vector<std::string> coups = demi_coups(texte);
  int k = 0;
  for (const std::string& c : coups) {
    // The side to move is the one that did not move last. decode_coup reads the token for that
    // side, and cs stays 0 when the token cannot be read.
    const int couleur = couleur_adverse(dernier_trait);
    std::string jeton = c;
    int cs = 0, ls = 0, cd = 0, ld = 0, code = 0;
    std::string marques;
    decode_coup(couleur, 2, jeton, cs, ls, cd, ld, code, marques);
    if (cs == 0 || !coup_legal(cs, ls, cd, ld)) {
      ADD_FAILURE() << "half-move " << k + 1 << " '" << c << "' cannot be played";
      return -1;
    }
    // The move number rises before each White move, so a game played from the start numbers
    // White's first move 1.
    if (couleur == BLANC) ++numero_coup;
    joue_coup(cs, ls, cd, ld, 0);
    ++k;
    // History entry 0 is the start, so after k half-moves entry k must match the board. A history
    // too short to have entry k also counts as a mismatch.
    if (static_cast<size_t>(k) >= historique_positions.size() || historique_positions[k] != tableau_courant()) {
      ADD_FAILURE() << "after half-move " << k << " '" << c << "' the position is not the recorded one";
      return -1;
    }
  }
  return k;
}
