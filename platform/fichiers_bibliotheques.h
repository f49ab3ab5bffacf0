// The files the program hands to a library that would otherwise open them
// by name (the picture reader, the sound player, the per-user store): the
// door of fichiers_texte.h reads them, as it reads every file, so that a
// named pipe, a device or a file too large is refused at once and never
// holds the program. The library gets the bytes, or a copy of the program's
// own in a private folder, never the path the user or a setting named.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

class QSoundEffect;

namespace plateforme {

// The largest picture file (a board, a piece set) and sound file taken.
inline constexpr std::int64_t LIMITE_IMAGE = std::int64_t(16) << 20;
inline constexpr std::int64_t LIMITE_SON = std::int64_t(16) << 20;

// A picture file: for an icon file with several sizes, the smallest one at
// least `cote` pixels wide (else the largest). A null image, with `erreur`
// set when the door refused the file, when it cannot be read.
QImage lit_image(const QString& chemin, int cote = 0, QString* erreur = nullptr);

// The bytes of a sound file when it is a WAV file (RIFF/WAVE) of at most
// LIMITE_SON bytes; false otherwise (`erreur` set when the door refused it).
bool lit_son(const QString& chemin, QByteArray& octets, QString* erreur = nullptr);
// Gives the bytes lit_son read to the player, as a file of the program's own
// (the same bytes twice give the same file).
void donne_son(QSoundEffect& effet, const QByteArray& octets);

// Removes a file the program made itself (a leftover of a replacement, a
// temporary base): a link is removed, not what it names. True when nothing
// stands there afterwards.
bool supprime_fichier(const QString& chemin, QString* erreur = nullptr);

}  // namespace plateforme
