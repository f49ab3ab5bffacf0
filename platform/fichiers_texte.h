// Text files of the program: Windows-1252, CRLF line ends. A file whose text
// holds a character that Windows-1252 lacks is written in UTF-8 instead; on
// reading, a file that is valid UTF-8 is taken as UTF-8 and any other as
// Windows-1252. Line ends CRLF, LF or CR alone are accepted on reading.
//
// Writing replaces a file through a new file of the same folder, renamed over
// the old one once every byte is on disk, with the old one's permissions
// (and, when root writes it, its owner): a failure (full disk, folder that
// cannot be written, a note that cannot be written, the new file removed or
// replaced under the writer) leaves the old file whole and no new file
// behind.
//
// Every `erreur` these functions give names the file and the system's reason
// ("Impossible d'écrire le fichier /x/morvandel.ini : No space left on
// device"): it is ready to be shown as it is.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace plateforme {

// Windows-1252 one byte to one character; the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the characters of the same number, so
// that they are written back unchanged.
QString decode_1252(const QByteArray& octets);
// Characters outside the code page become "?".
QByteArray encode_1252(const QString& texte);
// True when every character of the text has a byte in Windows-1252.
bool tient_en_1252(const QString& texte);
// The bytes of a text file: Windows-1252 when the text fits, else UTF-8.
QByteArray encode_texte(const QString& texte);
// The text of a file's bytes: UTF-8 when they are valid UTF-8, else
// Windows-1252.
QString decode_texte(const QByteArray& octets);

// True when `chemin` names a regular file or a link to one: the only kind
// the readers and writers below take. A folder, a named pipe or a device is
// refused with its cause, before anything is opened or replaced. Links are
// followed to their end; a loop of links is refused ("Too many levels of
// symbolic links"), and so is a write through it.
bool est_fichier(const QString& chemin);

// The path of the file `chemin` names once its links are followed to their
// end (the file a dangling link names): where a file written under its own
// name (the opening base's upkeep) must go. Empty, with `erreur` set, for a
// loop of links.
QString cible_des_liens(const QString& chemin, QString* erreur = nullptr);

// Removes what writers killed part way left: each new file the program
// writes before it takes a file's place is noted in the per-user folder
// (dossier_reglages()/Morvandel/ecritures) before it is made, with its exact
// path and identity and who writes it; this removes that exact file alone,
// when its writer no longer runs, it is still that regular file of this
// user (no link, no other name) and no running copy holds it. Called at
// start-up. Returns how many files went.
int supprime_ecritures_interrompues();

// The largest file a read of a whole file takes, by kind: a larger one is
// refused at once, before any byte is read, by a message that names the file
// and the limit. The program's own small files (settings, engine parameter
// files, the tips, the URL list, the report definitions) and the CSV import
// of the opening base.
inline constexpr std::int64_t LIMITE_PETIT_FICHIER = std::int64_t(4) << 20;
inline constexpr std::int64_t LIMITE_IMPORT = std::int64_t(64) << 20;

// The bytes of a file as they stand, at most `limite` of them. False (and
// `erreur` set) when the file cannot be read or is larger.
bool lit_octets(const QString& chemin, QByteArray& octets, std::int64_t limite, QString* erreur = nullptr);
// Replaces the file with `octets` through a new file of the same folder,
// renamed over it once every byte is on disk.
bool remplace_fichier(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

// The lines of a file, without their line ends. False (and `erreur` set) when
// the file cannot be read.
bool lit_lignes(const QString& chemin, QStringList& lignes, std::int64_t limite, QString* erreur = nullptr);
// The whole file as text.
bool lit_texte(const QString& chemin, QString& texte, std::int64_t limite, QString* erreur = nullptr);

// A file read in blocks from where the reader places it (the game files):
// opened as the readers above open theirs, so that a pipe or a device is
// refused at once and a file of any size costs only the blocks asked for.
class FichierLu {
 public:
  FichierLu() = default;
  FichierLu(const FichierLu&) = delete;
  FichierLu& operator=(const FichierLu&) = delete;
  ~FichierLu() { ferme(); }

  bool ouvre(const QString& chemin, QString* erreur = nullptr);
  void ferme();
  bool ouvert() const { return fd_ >= 0; }
  // The size when it was opened.
  std::int64_t taille() const { return taille_; }
  // Up to `n` bytes from the current position: how many were read, 0 at the
  // end, -1 on a read error.
  std::int64_t lit(char* dans, std::int64_t n);
  bool place(std::int64_t position);

 private:
  int fd_ = -1;
  std::int64_t taille_ = 0;
};

// Writes `lignes`, each followed by CRLF, replacing the file safely.
bool ecrit_lignes(const QString& chemin, const QStringList& lignes, QString* erreur = nullptr);
// Writes the text as it is (line ends already CRLF), replacing the file safely.
bool ecrit_texte(const QString& chemin, const QString& texte, QString* erreur = nullptr);
// Appends: the one way the program adds to a file. The file, created when
// missing, keeps its first `garde` bytes (all of them when `garde` is -1);
// `octets` are written after them, in place of what followed (a few bytes:
// the blanks after a file's last game), then put on disk. The old bytes are never read into memory, so a file of any size
// costs only what is added. A failure cuts the file back to what it held
// (a file the append created goes); a writer killed part way leaves the
// first `garde` bytes as they were.
bool ajoute_octets(const QString& chemin, const QByteArray& octets, std::int64_t garde = -1,
                   QString* erreur = nullptr);
// Appends the text in the encoding the file already has (UTF-8 when it is
// UTF-8, else Windows-1252; an ASCII file takes the text as encode_texte
// writes it), judged from its last MiB, or its first when the last is ASCII. A file in Windows-1252 that must take a character the code
// page lacks is rewritten in UTF-8, through a new file renamed over it.
bool ajoute_texte(const QString& chemin, const QString& texte, QString* erreur = nullptr, std::int64_t garde = -1);
// Replaces what follows the first `garde` bytes of the file by `octets`
// (games put before the end tag of a list): through a new file, the old
// bytes copied in blocks, renamed over it once whole, so that a writer
// killed part way leaves the old list whole.
bool remplace_fin(const QString& chemin, std::int64_t garde, const QByteArray& octets, QString* erreur = nullptr);

// A file written piece after piece while it is open (the game log). Opening
// empties it. Each piece is checked; after a failure the file keeps what was
// written before it.
class FichierJournal {
 public:
  bool ouvre(const QString& chemin, QString* erreur = nullptr);
  bool ecrit(const QString& texte, QString* erreur = nullptr);
  void ferme() { ouvert_ = false; }
  bool ouvert() const { return ouvert_; }
  const QString& chemin() const { return chemin_; }

 private:
  QString chemin_;
  bool ouvert_ = false;
  bool utf8_ = false;     // the file is in UTF-8
  bool non_ascii_ = false;  // the file holds a byte above 127
};

// A file written piece after piece (in the encoding FichierJournal picks)
// into a new file of the same folder, kept open, which takes the place of
// `chemin` only when valide() succeeds: until then, and after any failure, a
// file already at `chemin` stays whole. A new file not validated is removed
// when the object goes.
// The two system calls that put a new file in the place of an old one:
// fsync(2) of the open new file, then rename(2) over the old. Each returns 0,
// or the system's error number. In tests DisqueEnTest makes them fail as a
// failing disk would.
int synchronise(int fd);
int renomme(const QByteArray& de, const QByteArray& vers);  // names encoded (QFile::encodeName)
int renomme(const QString& de, const QString& vers);
// link(2): a second name for a file.
int lie(const QByteArray& de, const QByteArray& vers);

class DisqueEnTest {
 public:
  // From now on every sync fails with `numero`; 0 makes them succeed again.
  static void synchronisations_en_echec(int numero);
  // The `rang`-th rename or link from now on (1: the next one) fails with `numero`.
  static void renommage_en_echec(int rang, int numero);
  // The `rang`-th rename or link from now on ends the process before it is
  // done, as a kill there would.
  static void arret_au_renommage(int rang);
  // The next check of a new file before a write finds it removed, or with
  // `remplace` another file in its place.
  static void provisoire_perdu(bool remplace);
  // Syncs and renames succeed again.
  static void efface();
};

class FichierProvisoire;

class FichierNeuf {
 public:
  FichierNeuf();
  FichierNeuf(const FichierNeuf&) = delete;
  FichierNeuf& operator=(const FichierNeuf&) = delete;
  ~FichierNeuf();

  bool ouvre(const QString& chemin, QString* erreur = nullptr);
  // Writes at the end of the new file, kept open: refused, with the cause,
  // when the new file was removed or replaced meanwhile.
  bool ecrit(const QString& texte, QString* erreur = nullptr);
  // Puts the new file on disk and renames it over `chemin`. With `fin`, a
  // file written by someone else (the printer's PDF engine, which reports no
  // failed write) must end with those bytes, or it is short: it is dropped
  // and the error says why the disk took no more.
  bool valide(QString* erreur = nullptr, const QByteArray& fin = {});
  // The same, the file replaced kept under the name `ancien` (of the same
  // folder, not taken yet): a second name first, then the rename, so that
  // `chemin` always names one of the two.
  bool valide_en_gardant(const QString& ancien, QString* erreur = nullptr);
  // Removes the new file; `chemin` is left as it was.
  void abandonne();
  // The new file's own path, for a writer that writes it by name (the
  // printer's PDF, SQLite): a fresh regular file of the program, never the
  // user's.
  QString provisoire() const;

 private:
  bool ajoute(const QByteArray& octets, QString* erreur);
  bool met_en_place(QString* erreur, const QByteArray& fin, const QByteArray& ancien);

  QString chemin_;
  std::unique_ptr<FichierProvisoire> provisoire_;
  bool utf8_ = false;       // the new file is in UTF-8
  bool non_ascii_ = false;  // it holds a byte above 127
};

}  // namespace plateforme
