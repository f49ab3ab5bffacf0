// Writes an icon file of the control's own pictures: for the drawing tool,
// which makes the files committed to the project, and for the tests.
#pragma once

#include <QFile>

#include "boardcontrol/echiquier.h"

namespace mvdechiquier {

// False when the pictures make no icon or the file cannot be written.
inline bool ecrit_ico(const QString& chemin, const QList<QImage>& images) {
  const QByteArray octets = octets_ico(images);
  QFile f(chemin);
  return !octets.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

}  // namespace mvdechiquier
