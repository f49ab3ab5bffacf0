#include "platform/fichiers_texte.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <memory>

#include "chess/messages.h"
#include "platform/langue_messages.h"
#include "platform/reglages_utilisateur.h"

namespace plateforme {

namespace {
int echec_synchronisation = 0;
int rang_renommage_en_echec = 0;  // 0: none
int echec_renommage = 0;
int perte_provisoire = 0;  // 1: the next check finds the temporary file gone, 2: replaced
}  // namespace

int synchronise(int fd) {
  if (echec_synchronisation != 0) return echec_synchronisation;
  return ::fsync(fd) == 0 ? 0 : errno;
}

namespace {
int rang_arret = 0;  // the rename or link that ends the process, 0: none
// The test seams of a rename or a link about to be done: the error it must
// fail with, or 0.
int panne_renommage() {
  if (rang_arret > 0 && --rang_arret == 0) ::_exit(9);
  if (rang_renommage_en_echec > 0 && --rang_renommage_en_echec == 0) return echec_renommage;
  return 0;
}
}  // namespace

int renomme(const QByteArray& de, const QByteArray& vers) {
  if (const int numero = panne_renommage()) return numero;
  return ::rename(de.constData(), vers.constData()) == 0 ? 0 : errno;
}

int lie(const QByteArray& de, const QByteArray& vers) {
  if (const int numero = panne_renommage()) return numero;
  return ::link(de.constData(), vers.constData()) == 0 ? 0 : errno;
}

int renomme(const QString& de, const QString& vers) { return renomme(QFile::encodeName(de), QFile::encodeName(vers)); }

void DisqueEnTest::synchronisations_en_echec(int numero) { echec_synchronisation = numero; }

void DisqueEnTest::renommage_en_echec(int rang, int numero) {
  rang_renommage_en_echec = rang;
  echec_renommage = numero;
}

void DisqueEnTest::arret_au_renommage(int rang) { rang_arret = rang; }

void DisqueEnTest::provisoire_perdu(bool remplace) { perte_provisoire = remplace ? 2 : 1; }

void DisqueEnTest::efface() {
  echec_synchronisation = 0;
  rang_renommage_en_echec = 0;
  echec_renommage = 0;
  rang_arret = 0;
  perte_provisoire = 0;
}

namespace {
// The 32 characters of 0x80..0x9F in Windows-1252; the five bytes the code
// page leaves undefined keep their own number.
const char16_t table_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character in Windows-1252, or -1.
int octet_1252(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (table_80_9f[i] == u) return 0x80 + i;
  return -1;
}

bool tout_ascii(const QString& texte) {
  for (QChar c : texte)
    if (c.unicode() >= 0x80) return false;
  return true;
}

bool octets_ascii(const QByteArray& octets) {
  for (char c : octets)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The text of valid UTF-8; false for any other bytes.
bool lit_utf8(const QByteArray& octets, QString& texte) {
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = d.decode(octets);
  if (d.hasError()) return false;
  texte = std::move(s);
  return true;
}

QString natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }
// The system's words for an error; a loop of links in the program's language,
// as the doors name it themselves.
// A temporary file removed, or another file put in its place, while the
// program wrote it.
constexpr int PROVISOIRE_PERDU = -1;
QString raison(int numero) {
  if (numero == PROVISOIRE_PERDU) return texte_message(980);
  return numero == ELOOP ? texte_message(937) : QString::fromLocal8Bit(std::strerror(numero));
}

bool echec(QString* erreur, const QString& texte) {
  if (erreur) *erreur = texte;
  return false;
}
bool echec_ecriture(QString* erreur, const QString& chemin, const QString& pourquoi) {
  return echec(erreur, texte_message(806).arg(natif(chemin), pourquoi));
}

// Why the file doors refuse what `st` describes: empty for a regular file.
// A named pipe would hold the program in open() or read(), a device would
// be read without end or replaced by a file.
QString refus_nature(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return raison(EISDIR);
  return texte_message(930);
}

// Opens the regular file `nom` with `drapeaux`. What stands there is judged
// before the open, and again once open: the open itself never waits
// (O_NONBLOCK), so that a named pipe put there in between cannot hold it;
// the file then reads and writes as any other. -1, with `pourquoi`, when
// it cannot be opened or is no regular file.
int ouvre_fichier(const QByteArray& nom, int drapeaux, QString& pourquoi) {
  struct stat st {};
  pourquoi = ::stat(nom.constData(), &st) == 0 ? refus_nature(st) : QString();  // nothing there: open() says
  if (!pourquoi.isEmpty()) return -1;
  const int fd = ::open(nom.constData(), drapeaux | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    pourquoi = raison(errno);
    return -1;
  }
  pourquoi = ::fstat(fd, &st) != 0 ? raison(errno) : refus_nature(st);
  if (pourquoi.isEmpty()) {
    const int etat = ::fcntl(fd, F_GETFL);
    if (etat < 0 || ::fcntl(fd, F_SETFL, etat & ~O_NONBLOCK) != 0) pourquoi = raison(errno);
  }
  if (pourquoi.isEmpty()) return fd;
  ::close(fd);
  return -1;
}

// write() until every byte is written; false with errno set otherwise.
bool ecrit_tout(int fd, const QByteArray& octets) {
  qsizetype fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ::write(fd, octets.constData() + fait, static_cast<size_t>(octets.size() - fait));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    fait += n;
  }
  return true;
}

// Follows the links of `nom` to their end: `nom` becomes the path of what
// stands there, or of the file a dangling link names (a write creates it).
// 0, or the system's error: ELOOP for a loop, or a chain longer than the
// system itself follows.
int suit_les_liens(QByteArray& nom) {
  for (int sauts = 0; sauts <= 40; ++sauts) {
    struct stat st {};
    if (::lstat(nom.constData(), &st) != 0) return errno == ELOOP ? ELOOP : 0;  // nothing there: the write says
    if (!S_ISLNK(st.st_mode)) return 0;
    QByteArray cible(PATH_MAX, '\0');
    const ssize_t n = ::readlink(nom.constData(), cible.data(), static_cast<size_t>(cible.size()));
    if (n < 0) return errno;
    cible.truncate(n);
    // A relative target is read from the link's own folder.
    const qsizetype barre = nom.lastIndexOf('/');
    if (!cible.startsWith('/') && barre >= 0) cible.prepend(nom.left(barre + 1));
    nom = cible;
  }
  return ELOOP;
}

// --- The program's temporary files -----------------------------------------
//
// Each new file the program writes before it takes a file's place is noted in
// the per-user folder (dossier_reglages()/Morvandel/ecritures) before it
// exists, and the note goes once the file has taken its place or is removed.
// A note holds, each ended by a NUL byte: a mark, the writer's process number,
// its start time (field 22 of /proc/PID/stat) and the boot it ran in, the
// exact path of its file (its folder's real path), then, once the file is
// made, the file's device and inode. The writer holds a lock (flock) on the
// file while it works: the lock ends with the process.
//
// supprime_ecritures_interrompues() is the one place that removes a file a
// killed writer left: that exact file alone, when its writer is gone, it is
// still the regular file of this user the note recorded (no link on the way,
// the same device and inode) and no running copy holds its lock.

constexpr char MARQUE_NOTE[] = "morvandel-ecriture";

// Up to 4 KiB of a small file of the system (/proc), empty when it cannot be read.
QByteArray lit_systeme(const QByteArray& chemin) {
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char tampon[4096];
  const ssize_t n = ::read(fd, tampon, sizeof tampon);
  ::close(fd);
  return n > 0 ? QByteArray(tampon, n) : QByteArray();
}
// When the process `pid` started, in clock ticks after the boot; empty when
// it does not run.
QByteArray debut_processus(pid_t pid) {
  const QByteArray stat = lit_systeme("/proc/" + QByteArray::number(pid) + "/stat");
  const qsizetype parenthese = stat.lastIndexOf(')');  // the command's name may hold anything
  if (parenthese < 0) return {};
  const QList<QByteArray> champs = stat.mid(parenthese + 2).split(' ');  // from field 3 on
  return champs.size() > 19 ? champs[19] : QByteArray();
}
QByteArray boot_en_cours() { return lit_systeme("/proc/sys/kernel/random/boot_id").trimmed(); }

QByteArray dossier_notes() {
  return QFile::encodeName(QFileInfo(fichier_reglages(QString::fromLatin1(NOM_PROGRAMME))).path()) + "/ecritures";
}

// Makes the folder `chemin` and those above it that are missing, for this
// user alone: 0, or the error.
int cree_dossiers(const QByteArray& chemin) {
  if (::mkdir(chemin.constData(), 0700) == 0 || errno == EEXIST) return 0;
  const qsizetype barre = chemin.lastIndexOf('/');
  if (errno != ENOENT || barre <= 0) return errno;
  if (const int numero = cree_dossiers(chemin.left(barre))) return numero;
  return ::mkdir(chemin.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Six letters or digits drawn at random.
QByteArray six_au_hasard() {
  static const char lettres[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray s(6, 'x');
  for (char& c : s) c = lettres[QRandomGenerator::system()->bounded(62)];
  return s;
}

// pwrite() of every byte; 0 or errno.
int ecrit_a(int fd, const QByteArray& octets, off_t position) {
  for (qsizetype fait = 0; fait < octets.size();) {
    const ssize_t n = ::pwrite(fd, octets.constData() + fait, static_cast<size_t>(octets.size() - fait), position + fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    fait += n;
  }
  return 0;
}

// What tells a file from any other beyond its name: its device, its inode
// and, where the file system keeps it, when it was made (an inode number
// freed is given to the next new file). Read without following a link, of
// `nom` in the folder `dossier` ("" with AT_EMPTY_PATH: the open file
// `dossier`); false when there is nothing.
struct Identite {
  quint64 dev = 0, ino = 0, ne_s = 0, ne_ns = 0;
  mode_t mode = 0;
  uid_t proprietaire = 0;
  quint64 liens = 0, taille = 0;
  bool meme(const Identite& o) const { return dev == o.dev && ino == o.ino && ne_s == o.ne_s && ne_ns == o.ne_ns; }
  QByteArray texte() const {
    return QByteArray::number(dev) + ' ' + QByteArray::number(ino) + ' ' + QByteArray::number(ne_s) + ' ' +
           QByteArray::number(ne_ns);
  }
  // From texte(); false for anything else.
  bool lit(const QByteArray& octets) {
    const QList<QByteArray> n = octets.split(' ');
    bool ok[4] = {};
    if (n.size() != 4) return false;
    dev = n[0].toULongLong(&ok[0]), ino = n[1].toULongLong(&ok[1]), ne_s = n[2].toULongLong(&ok[2]),
    ne_ns = n[3].toULongLong(&ok[3]);
    return ok[0] && ok[1] && ok[2] && ok[3];
  }
};
bool identite_de(int dossier, const char* nom, Identite& id, int drapeaux = 0) {
  struct statx sx {};
  if (::statx(dossier, nom, drapeaux | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  id.dev = (quint64(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  id.ino = sx.stx_ino;
  const bool ne = sx.stx_mask & STATX_BTIME;
  id.ne_s = ne ? quint64(sx.stx_btime.tv_sec) : 0;
  id.ne_ns = ne ? sx.stx_btime.tv_nsec : 0;
  id.mode = sx.stx_mode, id.proprietaire = sx.stx_uid, id.liens = sx.stx_nlink, id.taille = sx.stx_size;
  return true;
}

// Removes `nom` only while it still names the regular file open as `fd`,
// the one this program made: never a file put in its place since.
void retire_si_le_sien(int fd, const char* nom) {
  Identite a, b;
  if (identite_de(fd, "", a, AT_EMPTY_PATH) && identite_de(AT_FDCWD, nom, b) && S_ISREG(b.mode) && a.meme(b))
    ::unlink(nom);
}

}  // namespace

// A new file of the program, noted before it exists (see above).
class FichierProvisoire {
 public:
  FichierProvisoire() = default;
  FichierProvisoire(const FichierProvisoire&) = delete;
  FichierProvisoire& operator=(const FichierProvisoire&) = delete;
  ~FichierProvisoire() { abandonne(); }

  // The note, then the file ".<name of cible>.XXXXXX" beside `cible`, made
  // afresh and locked. False, with the reason, when either cannot be made:
  // nothing is then left.
  bool cree(const QByteArray& cible, QString& pourquoi) {
    abandonne();
    const qsizetype barre = cible.lastIndexOf('/');
    const QByteArray dossier = barre <= 0 ? QByteArray("/") : cible.left(barre);
    auto refuse_dossier = [&](int numero) {
      pourquoi = texte_message(807).arg(natif(QFile::decodeName(dossier)), raison(numero));
      return false;
    };
    char reel[PATH_MAX];
    if (!::realpath(dossier.constData(), reel)) return refuse_dossier(errno);
    QByteArray debut(reel);
    if (!debut.endsWith('/')) debut += '/';
    debut += '.' + cible.mid(barre + 1) + '.';
    const QByteArray notes = dossier_notes();
    auto refuse_note = [&](int numero) {
      if (!note_.isEmpty()) ::unlink(note_.constData());
      note_.clear();
      pourquoi = texte_message(979).arg(natif(QFile::decodeName(notes)), raison(numero));
      return false;
    };
    QByteArray note = notes + "/XXXXXX";
    int fd_note = ::mkostemp(note.data(), O_CLOEXEC);
    if (fd_note < 0 && errno == ENOENT) {
      if (const int numero = cree_dossiers(notes)) return refuse_note(numero);
      note = notes + "/XXXXXX";
      fd_note = ::mkostemp(note.data(), O_CLOEXEC);
    }
    if (fd_note < 0) return refuse_note(errno);
    note_ = note;
    const QByteArray qui = QByteArray(MARQUE_NOTE) + '\0' + QByteArray::number(::getpid()) + '\0' +
                           debut_processus(::getpid()) + '\0' + boot_en_cours() + '\0';
    int numero = 0;
    for (int essai = 0; essai < 100; ++essai) {
      chemin_ = debut + six_au_hasard();
      // The note, whole and on disk, before the file.
      numero = ::ftruncate(fd_note, 0) != 0 ? errno : ecrit_a(fd_note, qui + chemin_ + '\0', 0);
      if (!numero && ::fsync(fd_note) != 0) numero = errno;
      if (numero) break;
      fd_ = ::open(chemin_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (numero || fd_ < 0) {
      const int erreur_fichier = errno;
      ::close(fd_note);
      if (numero) return refuse_note(numero);
      refuse_note(erreur_fichier);
      return refuse_dossier(erreur_fichier);
    }
    ::flock(fd_, LOCK_EX | LOCK_NB);  // a fresh file: no one else holds it
    numero = identite_de(fd_, "", identite_, AT_EMPTY_PATH) ? 0 : errno;
    if (!numero) numero = ecrit_a(fd_note, identite_.texte() + '\0', qui.size() + chemin_.size() + 1);
    if (!numero && ::fsync(fd_note) != 0) numero = errno;
    if (::close(fd_note) != 0 && !numero) numero = errno;
    if (numero) {
      retire_si_le_sien(fd_, chemin_.constData());
      ::close(fd_);
      fd_ = -1;
      chemin_.clear();
      return refuse_note(numero);
    }
    return true;
  }

  bool ouvert() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const QByteArray& chemin() const { return chemin_; }

  // 0 while its path still names the file open as fd(), else PROVISOIRE_PERDU
  // (removed, or another file in its place): nothing more goes to it.
  int verifie() const {
    if (fd_ < 0) return EBADF;
    if (perte_provisoire) {
      const bool remplace = perte_provisoire == 2;
      perte_provisoire = 0;
      retire_si_le_sien(fd_, chemin_.constData());
      if (remplace) ::close(::open(chemin_.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }
    return toujours_le_sien() ? 0 : PROVISOIRE_PERDU;
  }

  // Puts the file in the place of `cible`: 0, or the error (the file is then
  // still this object's). With `ancien`, the file replaced is kept under that
  // name first (a second name, then the rename): `cible` is never missing.
  int met_en_place(const QByteArray& cible, const QByteArray& ancien = {}) {
    if (const int numero = verifie()) return numero;
    // The second name made here, known by what it names.
    Identite lien;
    if (!ancien.isEmpty()) {
      if (const int numero = lie(cible, ancien)) return numero;
      if (!identite_de(AT_FDCWD, ancien.constData(), lien)) lien = {};
    }
    if (const int numero = renomme(chemin_, cible)) {
      Identite la;
      if (!ancien.isEmpty() && lien.ino && identite_de(AT_FDCWD, ancien.constData(), la) && la.meme(lien) && la.liens > 1)
        ::unlink(ancien.constData());  // the base keeps its own name
      return numero;
    }
    // The file is `cible` now: nothing of it to remove.
    ::close(fd_);
    fd_ = -1;
    chemin_.clear();
    oublie_note();
    return 0;
  }

  // Removes the file, when it is still this object's, and its note.
  void abandonne() {
    if (fd_ >= 0) {
      if (toujours_le_sien()) retire_si_le_sien(fd_, chemin_.constData());
      ::close(fd_);
    }
    fd_ = -1;
    chemin_.clear();
    oublie_note();
  }

 private:
  bool toujours_le_sien() const {
    Identite la;
    return identite_de(AT_FDCWD, chemin_.constData(), la) && S_ISREG(la.mode) && la.meme(identite_);
  }
  void oublie_note() {
    if (!note_.isEmpty()) ::unlink(note_.constData());
    note_.clear();
  }

  int fd_ = -1;
  QByteArray chemin_, note_;
  Identite identite_;
};

namespace {

// Opens, without following a link anywhere on the way, the folder of the
// absolute path `chemin`: its descriptor, -1 when it cannot, or when the path
// is not in its plain form (a "." or ".." in it, a double or final slash).
// `nom` takes the last part.
int ouvre_dossier_exact(const QByteArray& chemin, QByteArray& nom) {
  if (!chemin.startsWith('/')) return -1;
  const QList<QByteArray> parties = chemin.mid(1).split('/');
  for (const QByteArray& p : parties)
    if (p.isEmpty() || p == "." || p == "..") return -1;
  int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (qsizetype i = 0; fd >= 0 && i + 1 < parties.size(); ++i) {
    const int suivant = ::openat(fd, parties[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ::close(fd);
    fd = suivant;
  }
  nom = parties.last();
  return fd;
}

// What a start does with the note read from `octets`: removes its file when
// the note allows it (see above). True when the note is done with (its file
// gone, or not the writer's any more), false when it must stay (its writer
// runs, or holds its file). `retire` counts the file removed.
bool traite_note(const QByteArray& octets, bool recente, const QByteArray& boot, int& retire) {
  const QList<QByteArray> champs = octets.split('\0');
  // A note not written whole: its writer being at it (a minute is plenty),
  // or killed before it made its file.
  if (champs.size() < 6 || champs[0] != MARQUE_NOTE) return !recente;
  bool lu = false;
  const pid_t pid = static_cast<pid_t>(champs[1].toLong(&lu));
  // Its writer still runs: the same process number, started at the same
  // moment of the same boot (a process number used again is another process).
  if (lu && pid > 0 && champs[3] == boot && !champs[2].isEmpty() && debut_processus(pid) == champs[2]) return false;
  QByteArray nom;
  const int dossier = ouvre_dossier_exact(champs[4], nom);
  if (dossier < 0) return true;
  Identite notee;
  const bool identifie = notee.lit(champs[5]);
  bool garde = false;
  const int fd = ::openat(dossier, nom.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  Identite la, encore;
  // This user's regular file, the one the note names (a writer killed before
  // it noted the file's identity left it empty), with no other name.
  if (fd >= 0 && identite_de(fd, "", la, AT_EMPTY_PATH) && S_ISREG(la.mode) && la.proprietaire == ::geteuid() &&
      la.liens == 1 && (identifie ? la.meme(notee) : la.taille == 0)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
      garde = true;  // a running copy holds it
    else if (identite_de(dossier, nom.constData(), encore) && encore.meme(la) && ::unlinkat(dossier, nom.constData(), 0) == 0)
      ++retire;
  }
  if (fd >= 0) ::close(fd);
  ::close(dossier);
  return !garde;
}

// The temporary file beside a file that is written whole before it takes
// that file's place (links are followed: the file the last one names is
// replaced, every link stays).
struct Remplacement {
  QByteArray cible;  // the path of the file replaced, encoded
  FichierProvisoire provisoire;
  bool existe = false;  // and then `st` describes it
  struct stat st {};
};

// False, with the reason, when `chemin` names anything but a regular file
// (a folder, a named pipe, a device, a loop of links) or a file protected
// against writing (it stays as it is).
bool verifie_cible(const QString& chemin, Remplacement& r, QString* erreur) {
  if (chemin.isEmpty()) return echec_ecriture(erreur, chemin, raison(ENOENT));
  r.cible = QFile::encodeName(QDir::isAbsolutePath(chemin) ? chemin : QDir::currentPath() + QLatin1Char('/') + chemin);
  if (const int numero = suit_les_liens(r.cible)) return echec_ecriture(erreur, chemin, raison(numero));
  r.existe = ::stat(r.cible.constData(), &r.st) == 0;
  if (r.existe) {
    const QString pourquoi = refus_nature(r.st);
    if (!pourquoi.isEmpty()) return echec_ecriture(erreur, chemin, pourquoi);
  }
  if (r.existe && ::access(r.cible.constData(), W_OK) != 0) return echec_ecriture(erreur, chemin, raison(errno));
  return true;
}

// The permissions of a file that takes another's place: the old one's, or
// those of any new file. The user who writes it may always read it back and
// write it again: a file left unreadable would be refused at its next read.
mode_t mode_remplacant(bool existe, const struct stat& st) {
  if (existe) return (st.st_mode & 07777) | S_IRUSR | S_IWUSR;
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

// Gives the file that takes another's place the old one's permissions and,
// when root writes it, its owner and group.
void donne_droits(int fd, bool existe, const struct stat& st) {
  if (existe && ::geteuid() == 0) (void)::fchown(fd, st.st_uid, st.st_gid);
  ::fchmod(fd, mode_remplacant(existe, st));
}

// Opens the temporary file; false, with the reason, when the folder takes no
// new file or its note cannot be written.
bool cree_provisoire(const QString& chemin, Remplacement& r, QString* erreur) {
  QString pourquoi;
  return r.provisoire.cree(r.cible, pourquoi) || echec_ecriture(erreur, chemin, pourquoi);
}

// Gives the temporary file up after the failure `numero`: the file replaced
// stays as it was.
bool abandonne(Remplacement& r, int numero, const QString& chemin, QString* erreur) {
  r.provisoire.abandonne();
  return echec_ecriture(erreur, chemin, raison(numero));
}

// Writes `octets` at the end of the temporary file, gives it the old file's
// permissions, puts it on disk and renames it over the file replaced.
bool acheve_remplacement(Remplacement& r, const QByteArray& octets, const QString& chemin, QString* erreur) {
  const int fd = r.provisoire.fd();
  if (const int numero = r.provisoire.verifie()) return abandonne(r, numero, chemin, erreur);
  if (!ecrit_tout(fd, octets)) return abandonne(r, errno, chemin, erreur);
  donne_droits(fd, r.existe, r.st);
  if (const int numero = synchronise(fd)) return abandonne(r, numero, chemin, erreur);
  if (const int numero = r.provisoire.met_en_place(r.cible)) return abandonne(r, numero, chemin, erreur);
  return true;
}

}  // namespace

QString cible_des_liens(const QString& chemin, QString* erreur) {
  QByteArray nom = QFile::encodeName(QDir::isAbsolutePath(chemin) ? chemin : QDir::current().absoluteFilePath(chemin));
  if (const int numero = suit_les_liens(nom)) {
    echec_ecriture(erreur, chemin, raison(numero));
    return QString();
  }
  return QFile::decodeName(nom);
}

int supprime_ecritures_interrompues() {
  const QByteArray dossier = dossier_notes();
  const int fd_dossier = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* d = fd_dossier < 0 ? nullptr : ::fdopendir(fd_dossier);
  if (!d) {
    if (fd_dossier >= 0) ::close(fd_dossier);
    return 0;
  }
  const QByteArray boot = boot_en_cours();
  int retire = 0;
  // One pass over the notes, each read through the folder already open.
  while (const dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const int fd = ::openat(fd_dossier, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;  // a link, or gone meanwhile
    struct stat st {};
    char tampon[8192];
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) n = ::read(fd, tampon, sizeof tampon);
    ::close(fd);
    const bool recente = std::abs(::time(nullptr) - st.st_mtime) < 60;
    if (n >= 0 && traite_note(QByteArray(tampon, n), recente, boot, retire)) ::unlinkat(fd_dossier, e->d_name, 0);
  }
  ::closedir(d);
  return retire;
}

bool est_fichier(const QString& chemin) {
  struct stat st {};
  return !chemin.isEmpty() && ::stat(QFile::encodeName(chemin).constData(), &st) == 0 && refus_nature(st).isEmpty();
}

bool lit_octets(const QString& chemin, QByteArray& octets, std::int64_t limite, QString* erreur) {
  auto refus = [&](const QString& pourquoi) {
    return echec(erreur, texte_message(808).arg(natif(chemin), pourquoi));
  };
  auto trop_grand = [&] { return refus(texte_message(935).arg(limite >> 20)); };
  if (chemin.isEmpty()) return refus(raison(ENOENT));
  QString pourquoi;
  const int fd = ouvre_fichier(QFile::encodeName(chemin), O_RDONLY, pourquoi);
  if (fd < 0) return refus(pourquoi);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > limite) {
    ::close(fd);
    return trop_grand();
  }
  QByteArray lu;
  char tampon[65536];
  while (true) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int numero = errno;
      ::close(fd);
      return refus(raison(numero));
    }
    if (n == 0) break;
    if (lu.size() + n > limite) {  // it grew while read
      ::close(fd);
      return trop_grand();
    }
    lu.append(tampon, n);
  }
  ::close(fd);
  octets = std::move(lu);
  return true;
}

bool FichierLu::ouvre(const QString& chemin, QString* erreur) {
  ferme();
  QString pourquoi;
  fd_ = chemin.isEmpty() ? -1 : ouvre_fichier(QFile::encodeName(chemin), O_RDONLY, pourquoi);
  if (chemin.isEmpty()) pourquoi = raison(ENOENT);
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) != 0) {
    pourquoi = raison(errno);
    ferme();
  }
  if (fd_ < 0) return echec(erreur, texte_message(808).arg(natif(chemin), pourquoi));
  taille_ = st.st_size;
  return true;
}

void FichierLu::ferme() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  taille_ = 0;
}

std::int64_t FichierLu::lit(char* dans, std::int64_t n) {
  if (fd_ < 0) return -1;
  while (true) {
    const ssize_t lu = ::read(fd_, dans, static_cast<size_t>(n));
    if (lu >= 0 || errno != EINTR) return lu;
  }
}

bool FichierLu::place(std::int64_t position) { return fd_ >= 0 && ::lseek(fd_, position, SEEK_SET) == position; }

bool remplace_fichier(const QString& chemin, const QByteArray& octets, QString* erreur) {
  Remplacement r;
  if (!verifie_cible(chemin, r, erreur) || !cree_provisoire(chemin, r, erreur)) return false;
  return acheve_remplacement(r, octets, chemin, erreur);
}

namespace {

// pwrite() until every byte is written; false with errno set otherwise.
bool ecrit_tout_a(int fd, const QByteArray& octets, off_t position) {
  return ::lseek(fd, position, SEEK_SET) == position && ecrit_tout(fd, octets);
}

// Writes `octets` at the end of the file, after its first `garde` bytes
// (see ajoute_octets); `synchro` puts them on disk before it returns.
bool ecrit_a_la_fin(const QString& chemin, const QByteArray& octets, std::int64_t garde, bool synchro,
                    QString* erreur) {
  if (chemin.isEmpty()) return echec_ecriture(erreur, chemin, raison(ENOENT));
  QByteArray nom = QFile::encodeName(chemin);
  if (const int numero = suit_les_liens(nom)) return echec_ecriture(erreur, chemin, raison(numero));
  struct stat st {};
  const bool existait = ::stat(nom.constData(), &st) == 0;
  QString pourquoi;
  // A file made here is made afresh (O_EXCL): only that one may go again.
  const int fd = ouvre_fichier(nom, (garde < 0 ? O_WRONLY : O_RDWR) | O_CREAT | (existait ? 0 : O_EXCL), pourquoi);
  if (fd < 0) return echec_ecriture(erreur, chemin, pourquoi);
  if (::fstat(fd, &st) != 0) st.st_size = 0;
  const off_t taille = st.st_size;
  if (garde < 0 || garde > taille) garde = taille;
  // The bytes written over, put back on failure: a few, or the caller errs.
  QByteArray queue(static_cast<qsizetype>(std::min<off_t>(taille - garde, 1 << 20)), Qt::Uninitialized);
  int numero = taille - garde > (1 << 20) ? EINVAL : 0;
  if (!numero && !queue.isEmpty() && ::pread(fd, queue.data(), static_cast<size_t>(queue.size()), garde) != queue.size())
    numero = errno ? errno : EIO;
  if (!numero && !ecrit_tout_a(fd, octets, garde)) numero = errno;
  if (!numero && garde + octets.size() < taille && ::ftruncate(fd, garde + octets.size()) != 0) numero = errno;
  if (!numero && synchro) numero = synchronise(fd);
  if (numero) {
    if (existait) {
      // Back to what it held; nothing more can be done if this fails too.
      if (::ftruncate(fd, garde) == 0 && ecrit_tout_a(fd, queue, garde) && ::ftruncate(fd, taille) == 0) ::fsync(fd);
      ::close(fd);
    } else {
      retire_si_le_sien(fd, nom.constData());
      ::close(fd);
    }
    return echec_ecriture(erreur, chemin, raison(numero));
  }
  if (::close(fd) != 0) return echec_ecriture(erreur, chemin, raison(errno));
  return true;
}

}  // namespace

bool ajoute_octets(const QString& chemin, const QByteArray& octets, std::int64_t garde, QString* erreur) {
  return ecrit_a_la_fin(chemin, octets, garde, true, erreur);
}

QString decode_1252(const QByteArray& octets) {
  QString s;
  s.reserve(octets.size());
  for (char c : octets) {
    const unsigned char u = static_cast<unsigned char>(c);
    s.append(QChar(u >= 0x80 && u <= 0x9F ? table_80_9f[u - 0x80] : char16_t(u)));
  }
  return s;
}

QByteArray encode_1252(const QString& texte) {
  QByteArray out;
  out.reserve(texte.size());
  for (QChar ch : texte) {
    const int o = octet_1252(ch.unicode());
    out.append(o < 0 ? '?' : static_cast<char>(o));
  }
  return out;
}

bool tient_en_1252(const QString& texte) {
  for (QChar ch : texte)
    if (octet_1252(ch.unicode()) < 0) return false;
  return true;
}

QByteArray encode_texte(const QString& texte) {
  if (tient_en_1252(texte)) {
    // Windows-1252 bytes that happen to be valid UTF-8 ("Ï‡" is CF 87, "χ"
    // in UTF-8) would be read back as another text: those go as UTF-8.
    QByteArray octets = encode_1252(texte);
    QString relu;
    if (octets_ascii(octets) || !lit_utf8(octets, relu)) return octets;
  }
  return texte.toUtf8();
}

QString decode_texte(const QByteArray& octets) {
  QString texte;
  if (lit_utf8(octets, texte)) return texte;
  return decode_1252(octets);
}

bool lit_texte(const QString& chemin, QString& texte, std::int64_t limite, QString* erreur) {
  QByteArray octets;
  if (!lit_octets(chemin, octets, limite, erreur)) return false;
  texte = decode_texte(octets);
  return true;
}

bool lit_lignes(const QString& chemin, QStringList& lignes, std::int64_t limite, QString* erreur) {
  QString texte;
  if (!lit_texte(chemin, texte, limite, erreur)) return false;
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  lignes = texte.split(QLatin1Char('\n'));
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return true;
}

bool ecrit_texte(const QString& chemin, const QString& texte, QString* erreur) {
  return remplace_fichier(chemin, encode_texte(texte), erreur);
}

bool ecrit_lignes(const QString& chemin, const QStringList& lignes, QString* erreur) {
  QString texte;
  for (const QString& l : lignes) texte += l + QStringLiteral("\r\n");
  return ecrit_texte(chemin, texte, erreur);
}

namespace {

enum class Codage { ascii, utf8, cp1252 };

// What the first `garde` bytes of the file open as `fd` are (all when -1),
// judged from a bounded part of them, whatever the file's size: the program
// writes a file in one encoding, so its last MiB decides, or its first MiB
// when the last holds only ASCII. A part whose edge falls inside a UTF-8
// character is widened to the whole character, so that a cut character
// reads neither as Windows-1252 nor a lone Windows-1252 letter at the edge
// as a cut character. 0, or the system's error.
int codage_de(int fd, std::int64_t garde, Codage& codage) {
  constexpr std::int64_t FENETRE = std::int64_t(1) << 20;
  auto suite_utf8 = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const std::int64_t fin = garde < 0 || garde > st.st_size ? st.st_size : garde;
  codage = Codage::ascii;
  const std::int64_t debuts[2] = {std::max<std::int64_t>(0, fin - FENETRE), 0};
  for (const std::int64_t debut : debuts) {
    const std::int64_t bout = std::min(fin, debut + FENETRE);
    // Up to three bytes more on each side: the rest of a character cut by an edge.
    const std::int64_t avant = std::max<std::int64_t>(0, debut - 3), apres = std::min(fin, bout + 3);
    QByteArray bloc(static_cast<qsizetype>(apres - avant), Qt::Uninitialized);
    for (qsizetype lu = 0; lu < bloc.size();) {
      const ssize_t n = ::pread(fd, bloc.data() + lu, static_cast<size_t>(bloc.size() - lu), avant + lu);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return EIO;  // cut under the program
      lu += n;
    }
    qsizetype de = debut - avant, a = bout - avant;
    for (qsizetype recul = 0; de > 0 && recul < 3 && suite_utf8(bloc[de]); ++recul) --de;
    while (a < bloc.size() && suite_utf8(bloc[a])) ++a;
    const QByteArray partie = bloc.mid(de, a - de);
    if (!octets_ascii(partie)) {
      QString texte;
      codage = lit_utf8(partie, texte) ? Codage::utf8 : Codage::cp1252;
      return 0;
    }
    if (debut == 0) break;
  }
  return 0;
}

// A new file holding the first `garde` bytes of the file (all when -1),
// turned from Windows-1252 into UTF-8 when `en_utf8`, then `suite`; renamed
// over the file once on disk. Read and written in blocks.
bool copie_puis(const QString& chemin, std::int64_t garde, const QByteArray& suite, bool en_utf8, QString* erreur) {
  Remplacement r;
  if (!verifie_cible(chemin, r, erreur)) return false;
  QString pourquoi;
  const int source = ouvre_fichier(r.cible, O_RDONLY, pourquoi);
  if (source < 0) return echec_ecriture(erreur, chemin, pourquoi);
  if (!cree_provisoire(chemin, r, erreur)) {
    ::close(source);
    return false;
  }
  char tampon[65536];
  for (std::int64_t lu = 0; garde < 0 || lu < garde;) {
    const std::int64_t voulu = garde < 0 ? std::int64_t(sizeof tampon) : std::min<std::int64_t>(sizeof tampon, garde - lu);
    const ssize_t n = ::read(source, tampon, static_cast<size_t>(voulu));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    const QByteArray bloc = QByteArray::fromRawData(tampon, n < 0 ? 0 : n);
    if (n < 0 || !ecrit_tout(r.provisoire.fd(), en_utf8 ? decode_1252(bloc).toUtf8() : bloc)) {
      const int numero = errno;
      ::close(source);
      return abandonne(r, numero, chemin, erreur);
    }
    lu += n;
  }
  ::close(source);
  return acheve_remplacement(r, suite, chemin, erreur);
}

}  // namespace

bool remplace_fin(const QString& chemin, std::int64_t garde, const QByteArray& octets, QString* erreur) {
  return copie_puis(chemin, garde, octets, false, erreur);
}

bool ajoute_texte(const QString& chemin, const QString& texte, QString* erreur, std::int64_t garde) {
  if (tout_ascii(texte)) return ajoute_octets(chemin, texte.toLatin1(), garde, erreur);
  // The encoding of what the file already holds decides; a file that cannot
  // be read is taken as empty (the append then says what is wrong).
  Codage codage = Codage::ascii;
  QString pourquoi;
  const int fd = chemin.isEmpty() ? -1 : ouvre_fichier(QFile::encodeName(chemin), O_RDONLY, pourquoi);
  if (fd >= 0) {
    const int numero = codage_de(fd, garde, codage);
    ::close(fd);
    if (numero) return echec(erreur, texte_message(808).arg(natif(chemin), raison(numero)));
  }
  switch (codage) {
    case Codage::ascii: return ajoute_octets(chemin, encode_texte(texte), garde, erreur);
    case Codage::utf8: return ajoute_octets(chemin, texte.toUtf8(), garde, erreur);
    case Codage::cp1252:
      if (tient_en_1252(texte)) return ajoute_octets(chemin, encode_1252(texte), garde, erreur);
      return copie_puis(chemin, garde, texte.toUtf8(), true, erreur);
  }
  return false;
}

bool FichierJournal::ouvre(const QString& chemin, QString* erreur) {
  ouvert_ = false;
  chemin_ = chemin;
  utf8_ = non_ascii_ = false;
  if (chemin.isEmpty()) return echec_ecriture(erreur, chemin, raison(ENOENT));
  QString pourquoi;
  const int fd = ouvre_fichier(QFile::encodeName(chemin), O_WRONLY | O_CREAT | O_TRUNC, pourquoi);
  if (fd < 0) return echec_ecriture(erreur, chemin, pourquoi);
  if (::close(fd) != 0) return echec_ecriture(erreur, chemin, raison(errno));
  ouvert_ = true;
  return true;
}

bool FichierJournal::ecrit(const QString& texte, QString* erreur) {
  if (!ouvert_) return echec_ecriture(erreur, chemin_, raison(EBADF));
  if (tout_ascii(texte)) return ecrit_a_la_fin(chemin_, texte.toLatin1(), -1, false, erreur);
  if (!utf8_ && tient_en_1252(texte)) {
    if (!ecrit_a_la_fin(chemin_, encode_1252(texte), -1, false, erreur)) return false;
    non_ascii_ = true;
    return true;
  }
  if (utf8_ || !non_ascii_) {
    if (!ecrit_a_la_fin(chemin_, texte.toUtf8(), -1, false, erreur)) return false;
    utf8_ = non_ascii_ = true;
    return true;
  }
  // Windows-1252 so far: the whole file goes over to UTF-8.
  if (!copie_puis(chemin_, -1, texte.toUtf8(), true, erreur)) return false;
  utf8_ = true;
  return true;
}

FichierNeuf::FichierNeuf() = default;
FichierNeuf::~FichierNeuf() { abandonne(); }

bool FichierNeuf::ouvre(const QString& chemin, QString* erreur) {
  abandonne();
  Remplacement r;
  const bool pret = verifie_cible(chemin, r, erreur);
  if (!r.cible.isEmpty()) chemin_ = QFile::decodeName(r.cible);
  if (!pret) return false;
  auto provisoire = std::make_unique<FichierProvisoire>();
  QString pourquoi;
  if (!provisoire->cree(r.cible, pourquoi)) return echec_ecriture(erreur, chemin, pourquoi);
  provisoire_ = std::move(provisoire);
  utf8_ = non_ascii_ = false;
  return true;
}

bool FichierNeuf::ajoute(const QByteArray& octets, QString* erreur) {
  if (const int numero = provisoire_->verifie()) return echec_ecriture(erreur, chemin_, raison(numero));
  return ecrit_tout(provisoire_->fd(), octets) || echec_ecriture(erreur, chemin_, raison(errno));
}

bool FichierNeuf::ecrit(const QString& texte, QString* erreur) {
  if (!provisoire_) return echec_ecriture(erreur, chemin_, raison(EBADF));
  if (tout_ascii(texte)) return ajoute(texte.toLatin1(), erreur);
  if (!utf8_ && tient_en_1252(texte)) return (non_ascii_ = ajoute(encode_1252(texte), erreur));
  if (utf8_ || !non_ascii_) return (utf8_ = non_ascii_ = ajoute(texte.toUtf8(), erreur));
  // Windows-1252 so far: what is written goes over to UTF-8, in a second new
  // file that takes the first one's part.
  auto autre = std::make_unique<FichierProvisoire>();
  QString pourquoi;
  if (!autre->cree(QFile::encodeName(chemin_), pourquoi)) return echec_ecriture(erreur, chemin_, pourquoi);
  if (const int numero = provisoire_->verifie()) return echec_ecriture(erreur, chemin_, raison(numero));
  char tampon[65536];
  for (off_t lu = 0;;) {
    const ssize_t n = ::pread(provisoire_->fd(), tampon, sizeof tampon, lu);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !ecrit_tout(autre->fd(), decode_1252(QByteArray::fromRawData(tampon, n)).toUtf8()))
      return echec_ecriture(erreur, chemin_, raison(errno));
    lu += n;
  }
  provisoire_ = std::move(autre);  // the first one goes
  return (utf8_ = ajoute(texte.toUtf8(), erreur));
}

namespace {
// True when the file open as `fd` ends with `fin`, blanks after it aside.
bool finit_par(int fd, const QByteArray& fin) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  QByteArray queue(static_cast<qsizetype>(std::min<off_t>(st.st_size, 1024)), Qt::Uninitialized);
  if (::pread(fd, queue.data(), static_cast<size_t>(queue.size()), st.st_size - queue.size()) != queue.size())
    return false;
  return queue.trimmed().endsWith(fin);
}

// Why a writer that does not report its failures (the printer's PDF engine)
// left the file open as `fd` short: what the disk answers to a few more
// bytes at its end (a full disk, a size limit), taken back at once.
int raison_fichier_court(int fd) {
  struct stat st {};
  int numero = ::fstat(fd, &st) != 0 ? errno : 0;
  if (!numero) {
    numero = ecrit_a(fd, QByteArray(65536, ' '), st.st_size);
    if (!numero) numero = EIO;
    if (::ftruncate(fd, st.st_size) != 0 && numero == EIO) numero = errno;
  }
  return numero;
}
}  // namespace

bool FichierNeuf::valide(QString* erreur, const QByteArray& fin) { return met_en_place(erreur, fin, {}); }

bool FichierNeuf::valide_en_gardant(const QString& ancien, QString* erreur) {
  return met_en_place(erreur, {}, QFile::encodeName(ancien));
}

bool FichierNeuf::met_en_place(QString* erreur, const QByteArray& fin, const QByteArray& ancien) {
  if (!provisoire_) return echec_ecriture(erreur, chemin_, raison(EBADF));
  const QByteArray nom = QFile::encodeName(chemin_);
  auto echoue = [&](int numero) {
    abandonne();
    return echec_ecriture(erreur, chemin_, raison(numero));
  };
  const int fd = provisoire_->fd();
  if (!fin.isEmpty() && !finit_par(fd, fin)) return echoue(raison_fichier_court(fd));
  struct stat st {};
  const bool existe = ::stat(nom.constData(), &st) == 0;
  donne_droits(fd, existe, st);
  if (const int numero = synchronise(fd)) return echoue(numero);
  if (const int numero = provisoire_->met_en_place(nom, ancien)) return echoue(numero);
  provisoire_.reset();
  return true;
}

void FichierNeuf::abandonne() { provisoire_.reset(); }

QString FichierNeuf::provisoire() const {
  return provisoire_ ? QFile::decodeName(provisoire_->chemin()) : QString();
}

}  // namespace plateforme
