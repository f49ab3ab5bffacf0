// What the game commands (replay, paste, change of a move, set-up) rewrite on
// the board window: its board control and its move list, always together
// with the shared board tab_echiquier and the game record.
//
// The commands take these two controls rather than the whole window, so that
// the board window hands its own Echiquier and List1 and a test hands bare
// controls.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "chess/etat.h"

class QListWidget;
namespace mvdechiquier {
class Echiquier;
}

struct ControlesPartie {
  mvdechiquier::Echiquier* echiquier = nullptr;
  QListWidget* liste = nullptr;
};

// The controls of the board window when it is loaded, else {} (both null).
ControlesPartie controles_jeu();
// Replaces where controles_jeu() looks (tests hand bare controls); an empty
// function puts the board window back.
void installe_controles_jeu(std::function<ControlesPartie()> source);

// The folder of the piece icons in use: the board control's when a board
// window is loaded, else the program's default set.
QString dossier_icones();

// Writes `code` on (colonne, ligne) of tab_echiquier, then of the board control.
void pose_case(ControlesPartie& controles, int colonne, int ligne, int code);

// The board control shows tab_echiquier (only the squares that differ are
// written again).
void montre_tab_echiquier(ControlesPartie& controles);

// tab_echiquier takes the 64 squares of the board control.
void recharge_depuis_controle(const ControlesPartie& controles);

// The chaine_position of what the board control shows.
std::string chaine_du_controle(const mvdechiquier::Echiquier& echiquier);

// Appends the position the board control shows to historique_positions
// (what memorise_position does for the board window).
void memorise_controle(const ControlesPartie& controles);

// The game in hand begins on a position with its state (side to move,
// castling, en passant, move number), which the board control then shows:
// the history starts again with it as entry 0. Every start goes through here (the
// board window's load, a replay, a paste, the set-up's "Ok"), and on the
// board window it brings what a new game has: the caption `titre` (text 28
// when empty), which "<<" shows again; its own clocks
// (plateau::horloges_de_depart); the opening lines of the usual start, none
// for a position of its own, the lines window of the game given up closed.
//
// The game in hand is replaced whole (remplace_partie) by `feuille`, the
// record its loader read (tags, movetext, result, comments; empty for a new
// game), on the position set up in the shared state; with
// debute_partie_en_position, on the position `feuille` holds (board, side,
// castling, en passant, move and half-move numbers: a paste, a set-up). Every
// window that showed the game given up is unloaded (fenetres::vue_de_partie),
// and the views are written from the new value: board, caption, status bar, log,
// captured pieces, clocks (stopped in a correspondence game), opening lines.
// A side to move without a legal move ends the game at once (mate or stalemate).
// During a network game the connection is closed first, with text 967.
void debute_partie(ControlesPartie& controles, const QString& titre = {});
void debute_partie(ControlesPartie& controles, Partie feuille, const QString& titre = {});
void debute_partie_en_position(ControlesPartie& controles, Partie feuille, const QString& titre = {});
// A network game's board changes only through its moves: whatever begins
// another game on it, or gives its game up for a set-up, first ends the
// network game on both boards, each told (the peer sees this side leave).
void quitte_partie_reseau();

// Adds a line at the end of the move list and selects it.
void ajoute_ligne_selectionnee(ControlesPartie& controles, const QString& ligne);

// The chaine_position of a board array (screen coordinates, column by column).
std::string chaine_du_tableau(const TableauCases& tableau);

// The board array of a 64-character chaine_position; false (and the array
// untouched) when a character is not one of the 13 piece codes.
bool tableau_de_chaine(const std::string& chaine, TableauCases& tableau);
