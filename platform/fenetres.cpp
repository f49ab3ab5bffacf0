/*
 * Keeps a registry of one window per type and places windows in the main window's MDI area. The
 * main window is the registered QMainWindow whose central widget is a QMdiArea; without one,
 * windows are shown as ordinary top-level windows. montre_enfant wraps a widget in a sub-window
 * the first time and reuses that frame afterwards; montre_a_droite_de and montre_enfant_au_centre
 * then place it. A separate list tracks game views so they can all be closed together.
 * ferme_toutes unloads every registered window, the main window last.
 */
#include "platform/fenetres.h"

#include <QHeaderView>

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <map>
#include <vector>

namespace fenetres {

namespace detail {
namespace {
// A QPointer in each entry becomes null when its window is destroyed, so a destroyed window reads
// as absent.
std::map<std::type_index, QPointer<QWidget>>& table() {
  static std::map<std::type_index, QPointer<QWidget>> t;
  return t;
}
}  // namespace

// Asking for a type not yet registered creates a null entry for it.
QPointer<QWidget>& emplacement(std::type_index type) { return table()[type]; }

void enregistre(std::type_index type, QWidget* fenetre) { table()[type] = fenetre; }

// Matching entries are set to null rather than erased.
void retire(QWidget* fenetre) {
  for (auto& [type, p] : table())
    if (p == fenetre) p = nullptr;
}
}  // namespace detail

namespace {
// Returns the first match in type_index order, so with two such windows the order of that
// comparison decides which is used.
QMainWindow* principale() {
  for (auto& [type, p] : detail::table())
    if (auto* m = qobject_cast<QMainWindow*>(p.data()); m && qobject_cast<QMdiArea*>(m->centralWidget())) return m;
  return nullptr;
}
}  // namespace

// The area as it is laid out now: a menu bar filled since the last layout
// takes its height before anything is placed by the area's size.
QMdiArea* zone_enfants() {
  QMainWindow* m = principale();
  if (!m) return nullptr;
  if (m->isVisible() && m->layout()) m->layout()->activate();
  return qobject_cast<QMdiArea*>(m->centralWidget());
}

QMdiSubWindow* montre_enfant(QWidget* fenetre) {
  QMainWindow* menu = principale();
  QMdiArea* zone = zone_enfants();
  // With no main window, or for the main window itself, the widget is simply shown and no
  // sub-window is returned.
  if (!menu || fenetre == menu) {
    fenetre->show();
    fenetre->raise();
    return nullptr;
  }
  QMdiSubWindow* sous = nullptr;
  // An existing frame is reused, so a second call only shows, activates and raises the window.
  for (QMdiSubWindow* s : zone->subWindowList())
    if (s->widget() == fenetre) sous = s;
  if (!sous) {
    sous = zone->addSubWindow(fenetre);
    // A window laid out at a fixed size (no layout) keeps its size in the area.
    if (!fenetre->layout()) {
      // `cadre` is the size of the sub-window's borders and title bar, added to the window's own
      // size.
      const QSize cadre = sous->size() - sous->contentsRect().size() +
                          QSize(0, sous->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sous));
      sous->resize(fenetre->size() + cadre);
      // Arranging the area (cascade, tile) keeps such a window whole.
      if (!fenetre->minimumSize().isNull()) {
        sous->setMinimumSize(fenetre->minimumSize() + cadre);
        // Larger than the area: as small as its minimum allows, the rest is
        // reached by scrolling.
        if (zone->isVisible()) {
          const QSize vue = zone->viewport()->size();
          // Example: minimum 300 wide, window 900, viewport 600 gives a width of 600; with a
          // viewport of 200 the width stays 300.
          sous->resize(std::max(sous->minimumWidth(), std::min(sous->width(), vue.width())),
                       std::max(sous->minimumHeight(), std::min(sous->height(), vue.height())));
        }
      }
    }
    // Closing the sub-window unloads the window it holds.
    sous->setAttribute(Qt::WA_DeleteOnClose);
  }
  fenetre->show();
  sous->show();
  zone->setActiveSubWindow(sous);
  sous->raise();
  return sous;
}

void montre_a_droite_de(QWidget* fenetre, const QWidget* voisin) {
  QMdiSubWindow* cadre = montre_enfant(fenetre);
  // A neighbour inside a sub-window is measured by its frame, since that frame is what sits in the
  // area.
  const QWidget* a_cote = qobject_cast<const QMdiSubWindow*>(voisin->parentWidget()) ? voisin->parentWidget() : voisin;
  const int droite = a_cote->x() + a_cote->width();
  if (!cadre || !cadre->mdiArea()) {
    fenetre->move(droite, 0);
    return;
  }
  const QSize vue = cadre->mdiArea()->viewport()->size();
  const QSize mini = cadre->minimumSizeHint();
  // With a viewport of 1000, neighbour right edge 700, frame width 500 and minimum 200: width 300,
  // x 700. With a minimum of 400: width 400, x 600, overlapping the neighbour rather than leaving
  // the view.
  const int largeur = std::max(mini.width(), std::min(cadre->width(), vue.width() - droite));
  const int x = std::max(0, std::min(droite, vue.width() - largeur));
  cadre->setGeometry(x, 0, largeur, std::max(mini.height(), std::min(cadre->height(), vue.height())));
}

QMdiSubWindow* montre_enfant_au_centre(QWidget* fenetre) {
  // This is checked before montre_enfant, so only a window shown for the first time is centred;
  // one already framed keeps its place.
  const bool deja_place = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()) != nullptr;
  QMdiSubWindow* cadre = montre_enfant(fenetre);
  if (deja_place) return cadre;
  if (!cadre || !cadre->mdiArea()) {
    centre_sur_ecran(fenetre);
    return cadre;
  }
  const QSize vue = cadre->mdiArea()->viewport()->size();
  // The position is never negative, so a frame larger than the view keeps its title bar reachable.
  cadre->move(std::max(0, (vue.width() - cadre->width()) / 2), std::max(0, (vue.height() - cadre->height()) / 2));
  return cadre;
}

void colonnes_a_leurs_titres(QHeaderView* entete) {
  for (int c = 0; c < entete->count(); ++c) {
    // Hidden and zero-width columns are left alone. The others are widened to their title's size
    // hint, never narrowed.
    if (entete->isSectionHidden(c) || entete->sectionSize(c) == 0) continue;
    const int titre = entete->sectionSizeHint(c);
    if (entete->sectionSize(c) < titre) entete->resizeSection(c, titre);
  }
}

void centre_sur_ecran(QWidget* fenetre, int au_dessus) {
  QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran) return;
  const QRect zone = ecran->availableGeometry();
  const int x = zone.x() + (zone.width() - fenetre->width()) / 2;
  const int y = zone.y() + (zone.height() - fenetre->height()) / 2 - au_dessus;
  // au_dessus raises the window by that many pixels. The position is held inside the available
  // area's top-left corner.
  fenetre->move(std::max(x, zone.x()), std::max(y, zone.y()));
}

void decharge(QWidget* fenetre) {
  if (!fenetre) return;
  // A window held in a sub-window is deleted together with its frame.
  if (auto* sous = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()))
    delete sous;
  else
    delete fenetre;
}

namespace {
std::vector<QPointer<QWidget>>& vues_partie() {
  static std::vector<QPointer<QWidget>> v;
  return v;
}
}  // namespace

void retire_vue_de_partie(QWidget* fenetre) {
  auto& v = vues_partie();
  // Removes this window and also prunes entries whose window is already gone.
  v.erase(std::remove_if(v.begin(), v.end(), [fenetre](const QPointer<QWidget>& w) { return !w || w == fenetre; }),
          v.end());
}

void vue_de_partie(QWidget* fenetre) {
  // Removing first means a view registered again moves to the end instead of appearing twice.
  retire_vue_de_partie(fenetre);
  if (fenetre) vues_partie().emplace_back(fenetre);
}

int ferme_vues_de_partie() {
  std::vector<QPointer<QWidget>> vues;
  // The list is emptied before anything is unloaded, so views registered during the unloading
  // start a fresh list. Only windows still alive are unloaded and counted.
  vues.swap(vues_partie());
  int n = 0;
  for (const QPointer<QWidget>& v : vues)
    if (v) {
      decharge(v.data());
      ++n;
    }
  return n;
}

void decharge_plus_tard(QWidget* fenetre) {
  if (!fenetre) return;
  // Deletion waits until control returns to the event loop.
  if (auto* sous = qobject_cast<QMdiSubWindow*>(fenetre->parentWidget()))
    sous->deleteLater();
  else
    fenetre->deleteLater();
}

void ferme_toutes() {
  std::vector<QPointer<QWidget>> autres;
  // Kept in a QPointer so that, if unloading another window destroys the main one, it reads as
  // null and decharge skips it.
  QPointer<QWidget> la_principale = principale();
  for (auto& [type, p] : detail::table()) {
    if (p && p != la_principale) autres.push_back(p);
  }
  for (QPointer<QWidget>& p : autres) decharge(p.data());
  decharge(la_principale.data());
  // The registry is emptied only after every window is unloaded.
  detail::table().clear();
}

QLabel* etiquette(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l, int h) {
  auto* e = controle<QLabel>(parent, nom, x, y, l, h);
  e->setText(texte);
  // Word wrap lets long text use several lines within the given height.
  e->setWordWrap(true);
  return e;
}

}  // namespace fenetres
