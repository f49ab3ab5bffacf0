#include "platform/fichiers_texte.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "chess/messages.h"
#include "platform/langue_messages.h"
#include "platform/reglages_utilisateur.h"

namespace plateforme {

namespace {
int echec_synchronisation = 0;
int rang_renommage_en_echec = 0;  // 0: none
int echec_renommage = 0;
}  // namespace

int synchronise(int fd) {
  if (echec_synchronisation != 0) return echec_synchronisation;
  return ::fsync(fd) == 0 ? 0 : errno;
}

int renomme(const QByteArray& de, const QByteArray& vers) {
  if (rang_renommage_en_echec > 0 && --rang_renommage_en_echec == 0) return echec_renommage;
  return ::rename(de.constData(), vers.constData()) == 0 ? 0 : errno;
}

int renomme(const QString& de, const QString& vers) { return renomme(QFile::encodeName(de), QFile::encodeName(vers)); }

void DisqueEnTest::synchronisations_en_echec(int numero) { echec_synchronisation = numero; }

void DisqueEnTest::renommage_en_echec(int rang, int numero) {
  rang_renommage_en_echec = rang;
  echec_renommage = numero;
}

void DisqueEnTest::efface() {
  echec_synchronisation = 0;
  rang_renommage_en_echec = 0;
  echec_renommage = 0;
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
QString raison(int numero) {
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

// The temporary file beside a file that is written whole before it takes
// that file's place (links are followed: the file the last one names is
// replaced, every link stays).
struct Remplacement {
  QByteArray cible;       // the path of the file replaced, encoded
  QByteArray provisoire;  // the temporary file, open as `fd`
  int fd = -1;
  bool existe = false;  // and then `st` describes it
  struct stat st {};
  QString dossier() const {
    const qsizetype barre = cible.lastIndexOf('/');
    return QFile::decodeName(barre == 0 ? QByteArray("/") : cible.left(barre));
  }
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

// The names of the temporary files of the file `nom` (below): "." and its
// name, ".", then six letters or digits.
bool nom_de_reste(const char* entree, const QByteArray& nom) {
  const size_t n = std::strlen(entree);
  if (n != static_cast<size_t>(nom.size()) + 8 || entree[0] != '.' || entree[nom.size() + 1] != '.' ||
      std::memcmp(entree + 1, nom.constData(), static_cast<size_t>(nom.size())) != 0)
    return false;
  for (size_t i = n - 6; i < n; ++i)
    if (!std::isalnum(static_cast<unsigned char>(entree[i]))) return false;
  return true;
}

// Removes the temporary files a writer killed part way left beside the
// file `cible` (encoded, links followed).
int supprime_restes(const QByteArray& cible) {
  const qsizetype barre = cible.lastIndexOf('/');
  const QByteArray dossier = barre == 0 ? QByteArray("/") : cible.left(barre), nom = cible.mid(barre + 1);
  DIR* d = ::opendir(dossier.constData());
  if (!d) return 0;
  int supprimes = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!nom_de_reste(e->d_name, nom)) continue;
    const QByteArray reste = dossier + '/' + e->d_name;
    struct stat st {};
    // Only a file of this user's: never a link, a folder or another's file.
    if (::lstat(reste.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::unlink(reste.constData()) == 0)
      ++supprimes;
  }
  ::closedir(d);
  return supprimes;
}

// The note of a replacement under way: a file of the per-user folder named
// after this process and the temporary file, holding the path replaced.
QByteArray dossier_notes() {
  return QFile::encodeName(QFileInfo(fichier_reglages(QString::fromLatin1(NOM_PROGRAMME))).path()) + "/ecritures";
}
QByteArray note_de(const QByteArray& provisoire) {
  return dossier_notes() + '/' + QByteArray::number(::getpid()) + '-' +
         QCryptographicHash::hash(provisoire, QCryptographicHash::Sha1).toHex();
}
void note_ecriture(const QByteArray& provisoire, const QByteArray& cible) {
  QDir().mkpath(QFile::decodeName(dossier_notes()));
  const int fd = ::open(note_de(provisoire).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  ecrit_tout(fd, cible);
  ::close(fd);
}
void oublie_ecriture(const QByteArray& provisoire) { ::unlink(note_de(provisoire).constData()); }

// Opens the temporary file; false, with the reason, when the folder takes no
// new file.
bool cree_provisoire(const QString& chemin, Remplacement& r, QString* erreur) {
  const QString dossier = r.dossier();
  supprime_restes(r.cible);
  r.provisoire = r.cible;
  r.provisoire.insert(r.cible.lastIndexOf('/') + 1, '.');
  r.provisoire += ".XXXXXX";
  r.fd = ::mkostemp(r.provisoire.data(), O_CLOEXEC);
  if (r.fd < 0) {
    const int numero = errno;
    return echec_ecriture(
        erreur, chemin,
        texte_message(807).arg(natif(dossier), raison(numero)));
  }
  note_ecriture(r.provisoire, r.cible);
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

// Gives the temporary file up after the failure `numero`: the file replaced
// stays as it was.
bool abandonne(Remplacement& r, int numero, const QString& chemin, QString* erreur) {
  if (r.fd >= 0) ::close(r.fd);
  r.fd = -1;
  ::unlink(r.provisoire.constData());
  oublie_ecriture(r.provisoire);
  return echec_ecriture(erreur, chemin, raison(numero));
}

// Writes `octets` at the end of the temporary file, gives it `mode`, puts it
// on disk and renames it over the file replaced.
bool acheve_remplacement(Remplacement& r, const QByteArray& octets, mode_t mode, const QString& chemin,
                         QString* erreur) {
  if (!ecrit_tout(r.fd, octets)) return abandonne(r, errno, chemin, erreur);
  ::fchmod(r.fd, mode);
  if (const int numero = synchronise(r.fd)) return abandonne(r, numero, chemin, erreur);
  const int fd = r.fd;
  r.fd = -1;
  if (::close(fd) != 0) return abandonne(r, errno, chemin, erreur);
  if (const int numero = renomme(r.provisoire, r.cible)) return abandonne(r, numero, chemin, erreur);
  oublie_ecriture(r.provisoire);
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

int supprime_restes_ecriture(const QString& chemin) {
  QByteArray nom = QFile::encodeName(QDir::isAbsolutePath(chemin) ? chemin : QDir::current().absoluteFilePath(chemin));
  return chemin.isEmpty() || suit_les_liens(nom) != 0 ? 0 : supprime_restes(nom);
}

int supprime_ecritures_interrompues() {
  const QByteArray dossier = dossier_notes();
  DIR* d = ::opendir(dossier.constData());
  if (!d) return 0;
  int supprimes = 0;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray nom(e->d_name);
    const qsizetype tiret = nom.indexOf('-');
    bool lu = false;
    const pid_t pid = static_cast<pid_t>(nom.left(tiret).toLong(&lu));
    if (tiret <= 0 || !lu) continue;
    // A writer still at work: its note and its file are its own.
    if (pid == ::getpid() || ::kill(pid, 0) == 0) continue;
    const QByteArray note = dossier + '/' + nom;
    QByteArray cible;
    if (lit_octets(QFile::decodeName(note), cible, 4096, nullptr) && cible.startsWith('/'))
      supprimes += supprime_restes(cible);
    ::unlink(note.constData());
  }
  ::closedir(d);
  return supprimes;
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
  return acheve_remplacement(r, octets, mode_remplacant(r.existe, r.st), chemin, erreur);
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
  const int fd = ouvre_fichier(nom, (garde < 0 ? O_WRONLY : O_RDWR) | O_CREAT, pourquoi);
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
      ::close(fd);
      ::unlink(nom.constData());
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
    if (n < 0 || !ecrit_tout(r.fd, en_utf8 ? decode_1252(bloc).toUtf8() : bloc)) {
      const int numero = errno;
      ::close(source);
      return abandonne(r, numero, chemin, erreur);
    }
    lu += n;
  }
  ::close(source);
  return acheve_remplacement(r, suite, mode_remplacant(r.existe, r.st), chemin, erreur);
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

bool FichierNeuf::ouvre(const QString& chemin, QString* erreur) {
  abandonne();
  Remplacement r;
  const bool pret = verifie_cible(chemin, r, erreur) && cree_provisoire(chemin, r, erreur);
  if (!r.cible.isEmpty()) chemin_ = QFile::decodeName(r.cible);
  if (!pret) return false;
  ::close(r.fd);
  provisoire_ = r.provisoire;
  if (!journal_.ouvre(QFile::decodeName(provisoire_), erreur)) {
    abandonne();
    return false;
  }
  return true;
}

bool FichierNeuf::ecrit(const QString& texte, QString* erreur) {
  if (provisoire_.isEmpty()) return echec_ecriture(erreur, chemin_, raison(EBADF));
  if (journal_.ecrit(texte, erreur)) return true;
  // The message names the file the user chose, not the new one.
  if (erreur) erreur->replace(natif(QFile::decodeName(provisoire_)), natif(chemin_));
  return false;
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
// left its file short: what the disk answers to a few more bytes at its end
// (a full disk, a size limit), taken back at once.
int raison_fichier_court(const QByteArray& nom) {
  const int fd = ::open(nom.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int numero = ::fstat(fd, &st) != 0 ? errno : 0;
  if (!numero) {
    numero = ecrit_tout_a(fd, QByteArray(65536, ' '), st.st_size) ? EIO : errno;
    if (::ftruncate(fd, st.st_size) != 0 && numero == EIO) numero = errno;
  }
  ::close(fd);
  return numero;
}
}  // namespace

bool FichierNeuf::valide(QString* erreur, const QByteArray& fin) {
  if (provisoire_.isEmpty()) return echec_ecriture(erreur, chemin_, raison(EBADF));
  const QByteArray nom = QFile::encodeName(chemin_);
  auto echoue = [&](int numero) {
    abandonne();
    return echec_ecriture(erreur, chemin_, raison(numero));
  };
  const int fd = ::open(provisoire_.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return echoue(errno);
  if (!fin.isEmpty() && !finit_par(fd, fin)) {
    ::close(fd);
    return echoue(raison_fichier_court(provisoire_));
  }
  struct stat st {};
  const bool existe = ::stat(nom.constData(), &st) == 0;
  ::fchmod(fd, mode_remplacant(existe, st));
  if (const int numero = synchronise(fd)) {
    ::close(fd);
    return echoue(numero);
  }
  ::close(fd);
  if (const int numero = renomme(provisoire_, nom)) return echoue(numero);
  oublie_ecriture(provisoire_);
  provisoire_.clear();
  journal_.ferme();
  return true;
}

void FichierNeuf::abandonne() {
  journal_.ferme();
  if (provisoire_.isEmpty()) return;
  ::unlink(provisoire_.constData());
  oublie_ecriture(provisoire_);
  provisoire_.clear();
}

}  // namespace plateforme
