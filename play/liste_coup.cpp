/*
 * Shows, in a child window, lines of the opening base and plays the next move of a chosen line on
 * the board. Rows come from ajoute_ligne, each with a key kept in the first column. Selecting a
 * row reads that line's moves from db_eco by key, shows them, and shows the token that follows the
 * current game text; jouable decides whether the play button is enabled. Command3 recomputes the
 * token against the game as it stands now, then either ends the game with a result or plays the
 * move as a hand move. In mode 1 the machine answers, and the window then closes later.
 */
#include "play/liste_coup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/fenetres.h"
#include "chess/coups.h"
#include "chess/etat.h"
#include "chess/outils.h"
#include "chess/regles.h"
#include "localisation/libelles.h"
#include "localisation/textes_langue.h"
#include "openings/base_eco.h"
#include "platform/boites.h"
#include "play/entete_partie.h"
#include "play/jeu.h"
#include "play/machine.h"
#include "play/parametres.h"
#include "play/partie.h"
#include "play/patience.h"
#include "play/plateau.h"

namespace {

// Numbers of the texts used for the three column titles and for the illegal-move message.
constexpr int TEXTE_CODE = 126;
constexpr int TEXTE_LIBELLE = 127;
constexpr int TEXTE_COUPS = 128;
constexpr int TEXTE_ILLEGAL = 143;

// Twips to pixels (15 twips a pixel).
constexpr int pixels(int twips) { return twips / 15; }

// A token equal to one of these ends the game instead of being played as a move.
bool est_resultat(const QString& t) {
  return t == QLatin1String("1-0") || t == QLatin1String("0-1") || t == QLatin1String("1/2-1/2");
}

}  // namespace

liste_coup::liste_coup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("liste_coup"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Its lines continue the game in hand: they go with it.
  fenetres::vue_de_partie(this);
  List1 = new QTreeWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setRootIsDecorated(false);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setReadOnly(true);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  Command3 = new QPushButton(QStringLiteral("&Jouer le coup ==>"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Command1 = new QPushButton(QStringLiteral("&Annuler"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // The play button stays disabled until a selection yields a token that jouable accepts.
  Command3->setEnabled(false);

  auto* bas = new QHBoxLayout;
  bas->addWidget(Command3);
  bas->addWidget(Text1);
  bas->addStretch();
  bas->addWidget(Command1);
  auto* disposition = new QVBoxLayout(this);
  disposition->addWidget(List1, 1);
  disposition->addWidget(Text2);
  disposition->addLayout(bas);
  resize(700, 360);

  connect(List1, &QTreeWidget::itemSelectionChanged, this, &liste_coup::List1_Click);
  connect(Command3, &QPushButton::clicked, this, &liste_coup::Command3_Click);
  connect(Command1, &QPushButton::clicked, this, &liste_coup::Command1_Click);
  Form_Load();
}

void liste_coup::Form_Load() {
  affiche_libelles(this);
  List1->clear();
  List1->setColumnCount(3);
  List1->setHeaderLabels({texte(TEXTE_CODE), texte(TEXTE_LIBELLE), texte(TEXTE_COUPS)});
  // Integer division: 1000 twips give 66 pixels, 3000 give 200 and 10000 give 666.
  List1->setColumnWidth(0, pixels(1000));
  List1->setColumnWidth(1, pixels(3000));
  List1->setColumnWidth(2, pixels(10000));
  fenetres::colonnes_a_leurs_titres(List1->header());
}

void liste_coup::vide_lignes() {
  List1->clear();
  Text1->clear();
  Text2->clear();
  Command3->setEnabled(false);
}

void liste_coup::ajoute_ligne(const QString& cle, const QString& code, const QString& libelle, const QString& coups) {
  // Each addition scans every row, and a key already present throws instead of adding a second
  // row.
  for (int i = 0; i < List1->topLevelItemCount(); ++i)
    if (List1->topLevelItem(i)->data(0, Qt::UserRole).toString() == cle)
      throw std::runtime_error("Clé déjà présente dans la liste : " + cle.toStdString());
  auto* item = new QTreeWidgetItem(List1, {code, libelle, coups});
  item->setData(0, Qt::UserRole, cle);
}

int liste_coup::nb_lignes() const { return List1->topLevelItemCount(); }
QString liste_coup::titre() const { return windowTitle(); }
void liste_coup::definit_titre(const QString& titre) { setWindowTitle(titre); }
void liste_coup::montre() { fenetres::montre_enfant(this); }

// Example: with line "1.e4 e5 2.Nf3" and game "1.e4", debut becomes 5 and the scan stops at the
// next blank, giving "e5". An empty game gives "1.e4". A line that does not start with the game
// plus a blank gives an empty string, and so does a line equal to the game.
QString liste_coup::coup_suivant(const QString& ligne, const QString& partie) {
  qsizetype debut = 0;
  if (!partie.isEmpty()) {
    if (!ligne.startsWith(partie + QLatin1Char(' '))) return QString();
    debut = partie.size() + 1;
  }
  qsizetype fin = debut;
  while (fin < ligne.size() && ligne[fin] != QLatin1Char(' ') && ligne[fin] != QLatin1Char('*')) ++fin;
  return ligne.mid(debut, fin - debut);
}

bool liste_coup::jouable(const QString& jeton) const {
  plateau* p = plateau::existante();
  if (jeton.isEmpty() || !p || p->dechargee() || !partie_en_cours() || machine_occupee()) return false;
  // A line of the base continues only a game begun from the usual start.
  if (!partie_depuis_debut()) return false;
  // The token plays as a move by hand, under the same rule as a click; a
  // result is claimed by the side to move.
  const int couleur =
      est_resultat(jeton) ? couleur_adverse(dernier_trait) : jeton.contains(QLatin1Char('.')) ? BLANC : NOIR;
  if (refus_coup_main(couleur) != 0) return false;
  // A network game takes only its first move from here, once it runs on its
  // connection: the other board gets it as every move made here.
  if (mode_jeux == 3) return texte_partie.empty() && liens_jeu().partie_reseau_active && liens_jeu().partie_reseau_active();
  // Outside network play, the first move is always allowed; later moves are allowed only in modes
  // 1 and 2.
  return texte_partie.empty() || mode_jeux == 1 || mode_jeux == 2;
}

void liste_coup::List1_Click() {
  QTreeWidgetItem* item = List1->currentItem();
  if (!item) return;
  try {
    // The key's first three characters are skipped and the rest is read as a number; text that is
    // not numeric reads as 0.
    const qint64 cle = item->data(0, Qt::UserRole).toString().mid(3).toLongLong();
    const QVariant coups = db_eco.valeur(QStringLiteral("SELECT Eco_coup FROM ECO WHERE Eco_cle = ?"), {cle});
    if (!coups.isValid()) return;  // the line is gone meanwhile
    QString ligne = coups.toString();
    // Check signs are removed, so neither the shown line nor the token carries a '+'.
    ligne.remove(QLatin1Char('+'));
    Text2->setText(ligne);
    const QString jeton = coup_suivant(ligne, QString::fromStdString(rogne(texte_partie)));
    Text1->setText(jeton);
    Command3->setEnabled(jouable(jeton));
  } catch (const std::exception& e) {
    plateforme::boite_erreur(QString::fromUtf8(e.what()));
  }
}

void liste_coup::Command3_Click() {
  // The move of the chosen line that continues the game as it stands now
  // (moves may have been played since the line was chosen).
  if (!Text2->text().isEmpty())
    Text1->setText(coup_suivant(Text2->text(), QString::fromStdString(rogne(texte_partie))));
  const QString jeton = Text1->text();
  if (!jouable(jeton)) return;
  plateau* p = plateau::existante();
  // A piece lifted on the board by hand is put back before the line's move is played.
  p->remet_piece_levee();
  if (est_resultat(jeton)) {
    // The line ends with a result: the game ends with it, once.
    termine_par_resultat(jeton.toStdString());
    Command3->setEnabled(false);
    return;
  }
  const qsizetype point = jeton.indexOf(QLatin1Char('.'));
  const int couleur = point >= 0 ? BLANC : NOIR;
  // For "2.Nf3" the dot is at index 1, so "Nf3" is played as White's move.
  const std::string coup = (point >= 0 ? jeton.mid(point + 1) : jeton).toStdString();
  const int au_trait = dernier_trait == BLANC ? NOIR : BLANC;
  int cs = 0, ls = 0, cd = 0, ld = 0, promotion = 0;
  // A token of the side not to move is refused with the illegal-move message, just as an illegal
  // move is.
  if (couleur != au_trait || !lit_coup_legal(couleur, coup, cs, ls, cd, ld, promotion)) {
    plateforme::boite_erreur(texte(TEXTE_ILLEGAL));
    return;
  }
  CoupPartie c;
  c.source = SourceCoup::MAIN;
  c.col_s = cs;
  c.lig_s = ls;
  c.col_d = cd;
  c.lig_d = ld;
  c.promotion = promotion;
  ControlesPartie controles = p->controles();
  const Verdict verdict = joue_coup_partie(controles, c);
  // A refused move leaves the window open, so another line can be tried.
  if (verdict == Verdict::REFUSE) return;
  p->selectionne_derniere_ligne();
  // The machine answers only when the game goes on in play against the machine.
  if (verdict == Verdict::CONTINUE && mode_jeux == 1) reponse_machine();
  // The window is closed later rather than at once because this handler is still running inside
  // it.
  fenetres::decharge_plus_tard(this);
}

void liste_coup::Command1_Click() { fenetres::decharge_plus_tard(this); }
