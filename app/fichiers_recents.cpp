/*
 * Keeps the recent game files in the per-user settings. ajoute_fichier_recent reads the list,
 * moves or inserts the path at the front and rewrites keys 1 up to 10. fichiers_recents returns
 * the section's values, or an empty list when key 1 is empty.
 */
#include "app/fichiers_recents.h"

#include "platform/reglages_utilisateur.h"

namespace {
QString cle(int i) { return QStringLiteral("RecentFile") + QString::number(i); }
QString appli() { return QString::fromLatin1(APPLI_REGLAGES); }
QString section() { return QString::fromLatin1(SECTION_RECENTS); }
}  // namespace

void ajoute_fichier_recent(const QString& chemin) {
  QStringList l = fichiers_recents();
  if (!l.isEmpty() && l.first() == chemin) return;
  l.removeAll(chemin);  // a path already listed moves to the top
  l.prepend(chemin);
  // Only the first ten paths are written, so a list of eleven drops its oldest.
  for (int i = 1; i <= l.size() && i <= 10; ++i) plateforme::ecrit_reglage(appli(), section(), cle(i), l[i - 1]);
}

QStringList fichiers_recents() {
  QStringList l;
  // An empty first key means no list at all, whatever else the section holds.
  if (plateforme::lit_reglage(appli(), section(), cle(1)).isEmpty()) return l;
  for (const auto& [k, v] : plateforme::lit_section(appli(), section())) l << v;
  return l;
}
