/*
 * Reads picture and sound files as bytes through lit_octets, capped at LIMITE_IMAGE or LIMITE_SON,
 * and hands only those bytes to Qt. For sounds, it copies the bytes into a private temporary
 * folder that lasts the whole run and gives QSoundEffect that copy's URL. supprime_fichier removes
 * a path with unlink.
 */
#include "platform/fichiers_bibliotheques.h"

#include <unistd.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "platform/fichiers_texte.h"
#include "platform/langue_messages.h"

namespace plateforme {

QImage lit_image(const QString& chemin, int cote, QString* erreur) {
  QByteArray octets;
  if (!lit_octets(chemin, octets, LIMITE_IMAGE, erreur)) return {};
  QBuffer tampon(&octets);  // the reader opens it
  QImageReader lecteur(&tampon);
  QImage choisie;
  // A reader that cannot count its images reports 0; taking at least 1 still reads the first
  // image.
  const int nb = std::max(1, lecteur.imageCount());
  for (int i = 0; i < nb; ++i) {
    if (i > 0 && !lecteur.jumpToImage(i)) break;
    QImage image = lecteur.read();
    if (image.isNull()) continue;
    // With cote 32 and sizes 16, 48, 32 in order: 16 is taken first, then 48 (16 is too small),
    // then 32 (large enough and narrower than 48).
    const int w = image.width(), wc = choisie.width();
    // The smallest picture that is large enough, else the largest one.
    if (choisie.isNull() || ((wc < cote) ? (w > wc) : (w >= cote && w < wc))) choisie = std::move(image);
  }
  return choisie;
}

bool lit_son(const QString& chemin, QByteArray& octets, QString* erreur) {
  QByteArray lu;
  if (!lit_octets(chemin, lu, LIMITE_SON, erreur)) return false;
  // The size check makes bytes 8 to 11 exist; a file that is not WAV returns false with `erreur`
  // left as it was.
  if (lu.size() < 12 || !lu.startsWith("RIFF") || lu.mid(8, 4) != "WAVE") return false;
  octets = std::move(lu);
  return true;
}

void donne_son(QSoundEffect& effet, const QByteArray& octets) {
  // A folder of the program's own (mode 0700), removed at the end of the
  // run; one file per distinct sound, named by its bytes.
  static QTemporaryDir dossier(QDir::tempPath() + QStringLiteral("/morvandel-sons-XXXXXX"));
  static QHash<QByteArray, QUrl> copies;
  // The hex digest names the copy, so identical sounds share one file and one cached URL.
  const QByteArray empreinte = QCryptographicHash::hash(octets, QCryptographicHash::Sha1).toHex();
  auto it = copies.find(empreinte);
  if (it == copies.end()) {
    const QString copie = dossier.filePath(QString::fromLatin1(empreinte) + QStringLiteral(".wav"));
    // On failure the effect keeps its old source and nothing is cached, so a later call tries the
    // copy again.
    if (!dossier.isValid() || !remplace_fichier(copie, octets)) return;
    it = copies.insert(empreinte, QUrl::fromLocalFile(copie));
  }
  effet.setSource(*it);
}

bool supprime_fichier(const QString& chemin, QString* erreur) {
  // A file already absent counts as removed.
  if (::unlink(QFile::encodeName(chemin).constData()) == 0 || errno == ENOENT) return true;
  if (erreur)
    *erreur = texte_message(806).arg(QDir::toNativeSeparators(chemin), QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

}  // namespace plateforme
