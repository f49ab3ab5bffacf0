#include "play/rejoue.h"

#include <QListWidget>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "boardcontrol/echiquier.h"
#include "chess/coups.h"
#include "chess/etat.h"
#include "chess/fen.h"
#include "chess/messages.h"
#include "chess/notation.h"
#include "chess/outils.h"
#include "chess/regles.h"
#include "localisation/textes_langue.h"
#include "platform/boites.h"
#include "play/jeu.h"
#include "play/partie.h"

namespace {

bool est_resultat(const std::string& t) { return t == "1-0" || t == "0-1" || t == "1/2-1/2" || t == "*"; }

// The words of a movetext, without comments ("{...}", ";" to the end of the
// line) and variations ("(...)", nested).
std::vector<std::string> mots_partie(const std::string& texte) {
  std::vector<std::string> mots;
  std::string mot;
  int variation = 0;
  auto coupe = [&] {
    if (!mot.empty()) mots.push_back(mot);
    mot.clear();
  };
  for (size_t i = 0; i < texte.size(); ++i) {
    const char ch = texte[i];
    if (ch == '{') {
      coupe();
      const auto fin = texte.find('}', i);
      if (fin == std::string::npos) break;
      i = fin;
    } else if (ch == ';' && variation == 0) {
      coupe();
      const auto fin = texte.find_first_of("\r\n", i);
      if (fin == std::string::npos) break;
      i = fin;
    } else if (ch == '(') {
      coupe();
      ++variation;
    } else if (ch == ')') {
      coupe();
      if (variation > 0) --variation;
    } else if (variation > 0) {
      continue;
    } else if (std::isspace(static_cast<unsigned char>(ch))) {
      coupe();
    } else {
      mot.push_back(ch);
    }
  }
  coupe();
  return mots;
}

// A move number at the start of a word: its digits and dots are cut off;
// `points` receives the number of dots (0 when the word holds no number).
std::string sans_numero(const std::string& mot, int& points) {
  points = 0;
  size_t i = 0;
  while (i < mot.size() && std::isdigit(static_cast<unsigned char>(mot[i]))) ++i;
  if (i == 0 || i >= mot.size() || mot[i] != '.') return mot;
  while (i < mot.size() && mot[i] == '.') {
    ++points;
    ++i;
  }
  return mot.substr(i);
}

// The annotation marks of a token ("!", "?", "!?"...), the only marks the
// move list keeps from the movetext: the rest is written by the move itself.
std::string annotations(const std::string& marques) {
  std::string a;
  for (char ch : marques)
    if (ch == '!' || ch == '?') a.push_back(ch);
  return a;
}

// What became of one half-move of the movetext.
enum class Suite {
  JOUE,      // played
  RESULTAT,  // a result token: the replay ends
  ARRET,     // refused, "Non": the load ends at the last move played
  SUITE,     // refused, "Oui": the load goes on to the game's result, no move after it is played
};

class Rejeu {
 public:
  Rejeu(ControlesPartie& c) : ctl_(c) {}

  // Reads and plays one half-move of `couleur`.
  Suite joue(int couleur, const std::string& mot);
  // Ends the replay on a result token.
  void resultat(const std::string& r);
  // The half-moves played.
  int joues() const { return joues_; }

 private:
  ControlesPartie& ctl_;
  int joues_ = 0;
};

Suite Rejeu::joue(int couleur, const std::string& mot) {
  std::string jeton = mot;
  int cs = 0, ls = 0, cd = 0, ld = 0, code = 0;
  std::string marques;
  decode_coup(couleur, style_notation, jeton, cs, ls, cd, ld, code, marques);
  if (code == CASE_VIDE && est_resultat(marques)) {
    resultat(marques);
    return Suite::RESULTAT;
  }
  // The move path judges the move; the replay only reads it.
  CoupPartie coup;
  coup.source = SourceCoup::REJEU;
  coup.col_s = cs;
  coup.lig_s = ls;
  coup.col_d = cd;
  coup.lig_d = ld;
  coup.promotion = code_promotion_marques(marques, couleur);
  coup.annotations = annotations(marques);
  Verdict verdict = joue_coup_partie(ctl_, coup);
  // A rook or knight the hint names that cannot go: the other one of the same code.
  int ac = 0, al = 0;
  if (verdict == Verdict::REFUSE && cs >= 1 && cs <= 8 && ls >= 1 && ls <= 8 &&
      (type_piece(tab_echiquier(cs, ls)) == TYPE_TOUR || type_piece(tab_echiquier(cs, ls)) == TYPE_CAVALIER) &&
      cherche_piece_identique(cs, ls, ac, al)) {
    coup.col_s = ac;
    coup.lig_s = al;
    verdict = joue_coup_partie(ctl_, coup);
  }
  if (verdict != Verdict::REFUSE) {
    ++joues_;
    return Suite::JOUE;
  }
  // Never played: the game stops at the move before it, whatever the answer.
  const int numero = couleur == BLANC ? numero_coup + 1 : numero_coup;
  const QString question = texte(couleur == BLANC ? 340 : 341) + QString::number(numero) + texte(342);
  // A clock may end the game while the question is open: the load stops there.
  const PartieQuestionnee partie;
  if (plateforme::boite_message(question, boite::OUI_NON) != boite::OUI || !partie.reste_valable())
    return Suite::ARRET;
  return Suite::SUITE;
}

void Rejeu::resultat(const std::string& r) {
  // A game the replay ended (mate, stalemate) keeps its own result.
  if (!partie_en_cours()) return;
  resultat_partie = r;
  if (r == "*") return;
  ctl_.liste->addItem(QString::fromStdString(r));
  texte_partie_longue = rogne(texte_partie_longue + " " + r);
  memorise_controle(ctl_);
  ctl_.liste->setCurrentRow(ctl_.liste->count() - 1);
}

}  // namespace

int code_promotion_marques(const std::string& marques, int couleur) {
  const auto egal = marques.find('=');
  if (egal == std::string::npos || egal + 1 >= marques.size()) return 0;
  int type = 0;
  switch (std::toupper(static_cast<unsigned char>(marques[egal + 1]))) {
    case 'T': case 'R': type = TYPE_TOUR; break;
    case 'C': case 'N': type = TYPE_CAVALIER; break;
    case 'F': case 'B': type = TYPE_FOU; break;
    case 'D': case 'Q': type = TYPE_DAME; break;
    default: return 0;
  }
  return couleur == BLANC ? type + 6 : type;
}

void rejoue_partie(ControlesPartie& controles, int couleur_en_bas, const std::string& fen, const QString& titre) {
  Partie feuille;
  feuille.texte_partie = texte_partie;
  feuille.resultat_partie = resultat_partie;
  feuille.entete_pgn = entete_pgn;
  feuille.commentaires_coups = commentaires_coups;
  rejoue_partie(controles, std::move(feuille), couleur_en_bas, fen, titre);
}

void rejoue_partie(ControlesPartie& controles, Partie feuille, int couleur_en_bas, const std::string& fen,
                   const QString& titre) {
  try {
    Rejeu rejeu(controles);
    couleur_joueur = couleur_en_bas == NOIR ? NOIR : BLANC;
    controles.echiquier->clear_all();
    controles.echiquier->init_echiquier(couleur_joueur, controles.echiquier->PathImage(), QString());
    controles.liste->clear();
    place_debut_partie();
    int attendu = BLANC;
    if (const std::optional<PositionFen> position = fen.empty() ? std::nullopt : lit_fen(fen, couleur_joueur)) {
      applique_position_fen(*position);
      attendu = couleur_adverse(dernier_trait);
    }
    // The evaluations are made again by the replay; a result the loader
    // read stands once the moves are played.
    const std::string resultat_lu = feuille.resultat_partie;
    feuille.resultat_partie = "*";
    feuille.notes_coups.clear();
    debute_partie(controles, std::move(feuille), titre);
    if (rogne(texte_partie) == "*") {
      texte_partie.clear();
      return;
    }
    // The move path writes both movetexts again, from the moves it plays.
    const std::string charge = texte_partie;
    texte_partie.clear();
    texte_partie_longue.clear();

    bool numero_vu = false, jeton = false;
    Suite suite = Suite::JOUE;
    for (const std::string& mot_brut : mots_partie(charge)) {
      if (est_resultat(mot_brut)) {
        rejeu.resultat(mot_brut);
        jeton = true;
        break;
      }
      int points = 0;
      const std::string mot = sans_numero(mot_brut, points);
      if (points > 0) {
        numero_vu = true;
        attendu = points >= 3 ? NOIR : BLANC;
      }
      if (!numero_vu || mot.empty() || est_annotation(mot) || suite == Suite::SUITE) continue;
      suite = rejeu.joue(attendu, mot);
      jeton = suite == Suite::RESULTAT;
      if (suite == Suite::RESULTAT || suite == Suite::ARRET) break;
      attendu = couleur_adverse(attendu);
    }
    if (suite == Suite::ARRET || suite == Suite::SUITE) {
      // The comments of the moves not played go with them.
      if (commentaires_coups.size() > static_cast<size_t>(rejeu.joues()) + 1)
        commentaires_coups.resize(static_cast<size_t>(rejeu.joues()) + 1);
    }
    // A movetext the file cut short before its token: the loader's result,
    // unless the load stopped at a move refused.
    if (!jeton && suite != Suite::ARRET && partie_en_cours() && resultat_lu != "*" && !resultat_lu.empty())
      resultat_partie = resultat_lu;
  } catch (const std::exception& e) {
    plateforme::boite_message(QString::fromStdString(e.what()), boite::EXCLAMATION, QStringLiteral("Attention"));
  }
  // A finished game has no running clock, also when its replay stopped
  // before the result token (a move refused, an error).
  if (!partie_en_cours()) arret_timers();
}
