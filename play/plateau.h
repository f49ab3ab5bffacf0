// The board window: the game in hand on the board control, its move list,
// clocks, coordinates, navigation buttons, set-up palette, game list, chat
// frame and status bar.
//
// Controls are members named as the program names them, with the same
// objectName. A control array keeps its indexes in a QList and each element
// is named with its index in brackets: repere[3] is "repere(3)", action[4]
// "action(4)", Piece[12] "Piece(12)" (Piece[0] and Piece[1] are null),
// Label7[2] "Label7(2)".
//
// The window exists once (fenetres::instance<plateau>()); creating it loads
// it (Form_Load: the new game's state, clocks, log file, board, first
// position, the machine's first move when the human has Black against the
// machine). Use charge_plateau() / affiche_plateau() to get it: they give
// nothing when the load failed. Closing it or deleting it unloads it
// (Form_Unload).
#pragma once

#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>

#include "chess/coups.h"
#include "chess/repetitions.h"
#include "play/controles_partie.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeView;
class ModeleParties;
namespace mvdechiquier {
class Echiquier;
}
namespace plateforme {
class FichierJournal;
class Minuterie;
}

class plateau : public QWidget, public VuePartie {
  Q_OBJECT

 public:
  plateau();
  ~plateau() override;

  // A piece lifted for a move goes back to its square (before the machine
  // moves or the board shows another position); nothing when none is lifted.
  void remet_piece_levee();

  // The loaded board window, or null.
  static plateau* existante();
  // The screen height in pixels the load sizes the window by; 0 (the normal
  // case) reads the primary screen. Tests set it.
  static int hauteur_ecran_essai;

  // --- Controls -----------------------------------------------------------
  mvdechiquier::Echiquier* Echiquier = nullptr;
  QListWidget* List1 = nullptr;     // the move list, one line per half-move, then result lines
  QTreeView* List2 = nullptr;       // the game list of a PGN file, eight columns, over modele_parties
  ModeleParties* modele_parties = nullptr;  // the games List2 shows (play/modele_parties.h)
  QMap<QString, QIcon> ImlIcon;     // the game list's icons: "main" (loaded now), "validation" (loaded before)
  QLabel* Label1 = nullptr;         // "Liste des coups"
  QLabel* Label2 = nullptr;         // under the game list
  QLabel* Horloge_basse = nullptr;  // clock of the side drawn at the bottom
  QLabel* horloge_haute = nullptr;  // clock of the other side
  QLabel* duree_partie = nullptr;   // game duration
  QProgressBar* visu_prof = nullptr;  // search depth, 0..3
  QList<QLabel*> repere;            // 0..7 file letters left to right, 8..15 rank numbers from the bottom up
  QPushButton* bouton_repere = nullptr;
  QList<QPushButton*> action;       // 0 "<<", 1 "<", 2 ">", 3 ">>", 4 "Go"
  QPushButton* Command1 = nullptr;  // resign
  QPushButton* Command2 = nullptr;  // enter position set-up
  QPushButton* Command3 = nullptr;  // hint
  QPushButton* Command4 = nullptr;  // end of set-up
  QPushButton* Command5 = nullptr;  // send a chat line
  QPushButton* Command6 = nullptr;  // print the game list
  QPushButton* note = nullptr;      // comment on the selected move
  QGroupBox* Frame1 = nullptr;      // the set-up palette
  QList<QLabel*> Piece;             // 2..13, one picture per piece code
  QList<QLabel*> Label7;            // 2: "N° coup :"
  QLineEdit* texte_coup = nullptr;  // the move number set-up starts from
  QGroupBox* message = nullptr;     // the chat frame of a network game
  QLabel* Label3 = nullptr;
  QPlainTextEdit* Text1 = nullptr;  // chat received
  QLineEdit* Text2 = nullptr;       // chat to send
  QStatusBar* StatusBar1 = nullptr;
  plateforme::Minuterie* Timer1 = nullptr;  // lower clock
  plateforme::Minuterie* Timer2 = nullptr;  // upper clock
  plateforme::Minuterie* Timer3 = nullptr;  // timed replay
  plateforme::Minuterie* Timer4 = nullptr;  // automatic play
  plateforme::Minuterie* Timer5 = nullptr;  // game duration

  // Panel `n` of the status bar (1..4): 1 the last move, 2 moves tried,
  // 3 positions evaluated, 4 the best note.
  QLabel* panneau(int n) const;
  // Every panel of the status bar emptied (a game begins).
  void vide_barre_etat();

  // --- Move input state of the window ----------------------------------
  int colonne_depart = 0;
  int ligne_depart = 0;
  int piece_levee = 1;
  // The window's mouse icon: the picture the pointer shows while a piece is
  // lifted. The lift sets it and shows it; a book move of the machine sets it
  // to the piece it moves without showing it.
  QCursor icone_souris;
  // The mouse icon becomes the icon of the piece `code` in the current piece
  // set; an icon that cannot be read throws and leaves it as it was.
  void prend_icone_souris(int code);

  // True when Form_Load ended on an error (the window is then unloaded by
  // charge_plateau()).
  bool chargement_rate() const { return chargement_rate_; }
  // True once the window has unloaded (or is unloading).
  bool dechargee() const { return decharge_; }

  // --- Carrying out and recording moves ----------------------------------
  // The board control shows tab_echiquier again, square by square.
  void montre_tab_echiquier();
  // tab_echiquier takes the 64 squares of the board control.
  // The board shows the game's position again with the lifted piece still
  // in hand; false (the piece put down, text 959 shown) when that piece is
  // not on its square there.
  bool piece_levee_sur_partie();
  // The board control and the move list, as the game commands take them.
  ControlesPartie controles() { return {Echiquier, List1}; }
  // Adds a line at the end of the move list.
  void ajoute_ligne_liste(const QString& ligne);
  // Selects the last line of the move list.
  void selectionne_derniere_ligne();
  // The icon file of a piece code in the current piece set.
  static QString fichier_icone(int code);
  // Its icon, read once per file (an icon file is decoded whole).
  static QIcon icone(int code);
  // The window's icon becomes that piece's (only when it changes: a new
  // window icon goes to every child of the window).
  void montre_icone(int code);
  // The window caption after a move: "Partie en cours - [move] - Evaluation : [ note]".
  void titre_coup(const QString& coup_court, float note);
  // The same with the evaluation field as given (empty for a move the
  // network brought: this side made no evaluation).
  void titre_coup(const QString& coup_court, const QString& nombre);

  // --- The chess clocks ------------------------------------------------------
  // Each clock keeps its remaining time in milliseconds; the running one
  // counts the real time its side spends (plateforme::instant_ms()) from the
  // moment it started. Timer1 and Timer2 only refresh the display (and let a
  // flag fall), so a move made in under a second still costs its time.
  // The lower clock (basse) is the one of the side drawn at the bottom.
  // Starts one clock, the other stops with the time it used counted.
  void demarre_horloge(bool basse);
  // Both stop, their time counted.
  void arrete_horloges();
  // Sets a clock to `secondes` and shows it (a negative value: no clock).
  void regle_horloge(bool basse, int secondes);
  // The remaining milliseconds of a clock now (the running one counted up to
  // now); -1 when it is not set.
  qint64 reste_horloge_ms(bool basse) const;
  // The clock that runs: 1 lower, 0 upper, -1 none.
  int horloge_en_marche() const { return horloge_en_marche_; }
  // The clocks of a game that begins, as the window's load sets them: with
  // the clocks in use both at DELAI_PARTIE and the side to move's running;
  // the duration from nothing. In a network game nothing runs before its
  // game does.
  void horloges_de_depart();
  // Whether the clock of `couleur` is set, out of time now and judged here
  // (the opponent's in a network game: see silence_adverse).
  bool temps_epuise(int couleur) const;
  // A network game: the opponent's copy is the judge of its clock. Here it
  // shows 00:00:00 and waits; its flag falls here only once it has run `ms`
  // past zero without a move of the opponent stopping it (0: at once).
  void silence_adverse(int ms) { silence_ms_ = ms; }
  // A move or an answer of the opponent arrived at `instant` (instant_ms()):
  // its clock stops with the time it had then, whatever box is open until it
  // is played. Ours, when it starts next, counts from that instant. Nothing
  // when the opponent's clock does not run.
  void arrete_horloge_adverse(qint64 instant);
  // What stopped it did not count: the opponent's clock runs again from that
  // instant, as if it had never stopped (nothing when ours started since).
  void reprend_horloge_adverse();
  // The pieces are being placed: the game given up runs out on no clock and
  // its duration stops; the caption and the status bar are the set-up's.
  void vue_mise_en_place();
  // Machine against machine: no person's time is at stake, so a question
  // (`ouverte`) holds the running clock with play, charging nothing for the
  // box's time; the clock of the side to move when the last box closes runs
  // on. Other modes: a person's clock runs under a box.
  void tiens_horloges(bool ouverte);
  // The flag of the lower (basse) or upper clock falls: the game ends on
  // time with its box and log line (nothing when it is already over). In a
  // network game our own flag is told to the peer before the box;
  // `sans_nouvelles`: the opponent's, declared here after its silence.
  void tombe_drapeau(bool basse, bool sans_nouvelles = false);

  // --- The log file ---------------------------------------------------------
  // True while GES_LOG was 1 at load and the file is open.
  bool log_ouvert() const;
  // Appends one line (CR LF added, Windows-1252) to the open log file.
  void ecrit_log(const QString& ligne);
  // The log emptied for a game that begins, its first line "-> `titre` -
  // date - time"; the reason when the file cannot be opened (the log stops).
  QString recommence_log(const QString& titre);

  // --- VuePartie (what the repetition count reads) -------------------------
  int piece(int colonne, int ligne) const override;
  int nb_lignes_liste() const override;
  std::string ligne_liste(int indice) const override;

 public slots:
  void Echiquier_Click(int colonne, int ligne);
  void Echiquier_MouseDown(int colonne, int ligne, int Index, int Button, int Shift, float X, float Y);
  void bouton_repere_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer5_Timer();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void construit();
  void Form_Load();
  void Form_Resize();
  void Form_Unload();
  void premier_coup_machine_blanc();

  // The move input, by click state.
  void clic_depart(int colonne, int ligne);
  void clic_arrivee(int colonne, int ligne);
  void clic_programmation(int colonne, int ligne);
  void remet_piece();
  void coupe_partie(int k);
  void joue_coup_humain(int colonne, int ligne);
  int demande_promotion(int couleur, bool& annule);
  bool partie_terminee_pour_clic() const;
  bool piece_refusee(int code);

  void tick_horloge(QLabel* horloge, bool basse);
  void montre_horloge(bool basse);

  // The remaining time of clock i (0 upper, 1 lower), below 0 once out.
  qint64 reste_signe_ms(int i) const;
  static constexpr qint64 SANS_HORLOGE = -(qint64{1} << 62);
  qint64 reste_ms_[2] = {SANS_HORLOGE, SANS_HORLOGE};  // [0] upper, [1] lower
  int horloge_en_marche_ = -1;
  qint64 depart_ms_ = 0;
  int silence_ms_ = 0;
  // A question holds the clocks (tiens_horloges): the clock to run once it closes.
  bool horloges_tenues_ = false;
  int horloge_a_reprendre_ = -1;
  // The instant our clock counts from when it next starts; -1: from then.
  qint64 depart_retenu_ms_ = -1;

  bool chargement_rate_ = false;
  bool decharge_ = false;
  int hauteur_memorisee_ = 0;
  int largeur_memorisee_ = 0;
  std::unique_ptr<plateforme::FichierJournal> log_;
  QList<QLabel*> panneaux_;
};

// The board window loaded (created and loaded when missing), not shown;
// null when its load failed (the window is then gone again).
plateau* charge_plateau();
// The same, then shown as a child of the main window and given the focus.
plateau* affiche_plateau();

// Automatic play of machine against machine: Timer4 at 100 ms, action(4)
// captioned "P".
void lance_calcul_auto();

// "hh:nn:ss" of a number of seconds within a day.
QString texte_heure(int secondes);
// The seconds of an "hh:nn:ss" text (also "h:m:s"); -1 when it is not a time.
int secondes_heure(const QString& texte);
