// Text files: encodings, line ends, and what a failed write leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "chess/etat.h"
#include "gamefiles/enrichit_pgn.h"
#include "gamefiles/lecture_pgn.h"
#include "gamefiles/sauve.h"
#include "localisation/textes_langue.h"
#include "openings/base_eco.h"
#include "platform/base_donnees.h"
#include "platform/courriel.h"
#include "platform/dialogues_fichiers.h"
#include "platform/fichiers_bibliotheques.h"
#include "platform/fichiers_texte.h"
#include "platform/imprimante.h"
#include "platform/langue_messages.h"
#include "platform/reglages_utilisateur.h"
#include "platform/schemas_bases.h"
#include "platform/son.h"
#include "tests/common/aide_tests.h"

using namespace plateforme;

namespace {

class FichiersTexte : public TestMorvandel {
 protected:
  QString f(const QString& nom) const { return dossier() + "/" + nom; }
  static QByteArray brut(const QString& chemin) { return octets_fichier(chemin, "<absent>"); }
  static void pose(const QString& chemin, const QByteArray& octets) { ecrit_octets(chemin, octets); }
  // The files of the test's folder, hidden ones included.
  QStringList fichiers() const {
    return QDir(dossier()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  }
};

QString systeme(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

// Every way the program replaces a file: a whole text, an append, a new
// file written piece by piece.
struct Ecrivain {
  const char* quoi;
  std::function<bool(const QString& chemin, QString* erreur)> ecrit;
  QByteArray apres;  // what the file holds after it
  QByteArray avant = "ancien";  // what the file holds before it
  bool renomme = true;  // a new file takes the old one's place (an append writes at the end)
};
const Ecrivain ECRIVAINS[] = {
    {"replace", [](const QString& c, QString* e) { return ecrit_texte(c, "neuf\r\n", e); }, "neuf\r\n"},
    {"append", [](const QString& c, QString* e) { return ajoute_texte(c, "suite\r\n", e); }, "anciensuite\r\n", "ancien",
     false},
    {"append going over to UTF-8", [](const QString& c, QString* e) { return ajoute_texte(c, "Жанна", e); },
     QString("ancienéЖанна").toUtf8(), "ancien\xE9"},
    {"new file",
     [](const QString& c, QString* e) {
       FichierNeuf n;
       return n.ouvre(c, e) && n.ecrit("neuf\r\n", e) && n.valide(e);
     },
     "neuf\r\n"},
};

// Prints `texte` to the PDF file `chemin` named in the file dialog, or in the
// preview's own one (what its print button does once the file is named).
bool imprime_pdf(const QString& chemin, const QString& texte, bool apercu, QString* e) {
  ImpressionsEnTest::fichier_choisi(true);
  Imprimante i(apercu ? Imprimante::Destination::apercu : Imprimante::Destination::imprimante);
  i.imprime(texte);
  std::function<void()> imprime = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
        return d->printer()->setOutputFileName(chemin), d->findChild<QPrintPreviewWidget*>()->print(), d->accept();
    QTimer::singleShot(10, imprime);
  };
  apercu ? QTimer::singleShot(0, imprime) : DialoguesEnTest::repond(chemin);
  try { return i.termine(); } catch (const ErreurImpression& x) { return *e = x.texte(), false; }
}

mode_t mode_de(const QString& chemin) {
  struct stat st {};
  if (::lstat(QFile::encodeName(chemin).constData(), &st) != 0) return 0;
  return st.st_mode;
}

TEST_F(FichiersTexte, ATextIsWrittenInWindows1252WhenItFitsElseInUtf8AndReadBack) {
  struct Cas {
    QString texte;
    QByteArray octets;
  };
  const Cas cas[] = {
      {"Échec au Roi !\r\n", "\xC9" "chec au Roi !\r\n"},
      {"€ – œ Ÿ\r\n", "\x80 \x96 \x9C \x9F\r\n"},
      {"Иван Петров\r\n", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\r\n"},
      // One character outside the code page puts the whole text in UTF-8.
      {"Łódź é\r\n", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xC3\xA9\r\n"},
      {"plain\r\n", "plain\r\n"},
      // Windows-1252 bytes that would read as UTF-8 ("Ï‡" is CF 87, "χ") go
      // as UTF-8, so the text reads back as it was.
      {"versionÏ‡ml\r\n", "version\xC3\x8F\xE2\x80\xA1ml\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte.toStdString());
    ASSERT_TRUE(ecrit_texte(f("essai.txt"), c.texte));
    EXPECT_EQ(brut(f("essai.txt")), c.octets);
    QString lu;
    ASSERT_TRUE(lit_texte(f("essai.txt"), lu, LIMITE_PETIT_FICHIER));
    EXPECT_EQ(lu, c.texte);
  }
}

TEST_F(FichiersTexte, ReadersTakeValidUtf8AsUtf8AnyOtherBytesAsWindows1252AndEveryLineEnd) {
  struct Cas {
    QByteArray octets;
    QStringList lignes;
  };
  const Cas cas[] = {
      {"a\rb\rc\r", {"a", "b", "c"}},
      {"a\r\rb\r\nc\nd", {"a", "", "b", "c", "d"}},
      {"\xC5\xBB\xC3\xB3\xC5\x82w\r\n", {"Żółw"}},
      {"\xE9t\xE9\r\n", {"été"}},
      // A byte sequence that begins UTF-8 but breaks off is Windows-1252.
      {"caf\xC3", {"caf\xC3\x83"}},
      {"\xEF\xBB\xBFNOM=Жанна\r\n", {"NOM=Жанна"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.octets.toStdString());
    pose(f("lu.txt"), c.octets);
    QStringList lignes;
    ASSERT_TRUE(lit_lignes(f("lu.txt"), lignes, LIMITE_PETIT_FICHIER));
    EXPECT_EQ(lignes, c.lignes);
  }
}

TEST_F(FichiersTexte, AWindows1252FileIsWrittenBackByteForByteEvenItsUndefinedBytes) {
  QByteArray tous;
  for (int o = 1; o < 256; ++o)
    if (o != '\r' && o != '\n') tous.append(static_cast<char>(o));
  tous += "\r\n";
  pose(f("tous.txt"), tous);
  QStringList lignes;
  ASSERT_TRUE(lit_lignes(f("tous.txt"), lignes, LIMITE_PETIT_FICHIER));
  ASSERT_TRUE(ecrit_lignes(f("copie.txt"), lignes));
  EXPECT_EQ(brut(f("copie.txt")), tous);
}

TEST_F(FichiersTexte, AnAppendKeepsTheFileInOneEncoding) {
  // Windows-1252 so far, then a line that needs UTF-8: the file goes over.
  ASSERT_TRUE(ajoute_texte(f("a.log"), "Évaluation\r\n"));
  EXPECT_EQ(brut(f("a.log")), "\xC9valuation\r\n");
  ASSERT_TRUE(ajoute_texte(f("a.log"), "Ольга\r\n"));
  ASSERT_TRUE(ajoute_texte(f("a.log"), "Hélène\r\n"));
  EXPECT_EQ(brut(f("a.log")), QString("Évaluation\r\nОльга\r\nHélène\r\n").toUtf8());
  // Its one accented letter `u` cut by a 64 KiB block, past the first MiB, or at either end of the MiBs judged.
  for (const QByteArray& u : {QByteArray("\xC3\xBC"), QByteArray("\xF0\x9F\x98\x80"), QByteArray("\xFC")}) {
    const int n = static_cast<int>(u.size()), M = 1 << 20;
    const int p[][2] = {{65535, 4}, {3 << 20, 4}, {1000, M - 1 - n}, {1000, M - 3}, {M - 1, M + 10}, {M + 1 - n, M + 10}};
    for (const auto& [avant, apres] : p) {
      const QByteArray ancien = QByteArray(avant, 'x') + u + QByteArray(apres, 'x') + "\r\n";
      pose(f("b.log"), ancien);
      EXPECT_TRUE(ajoute_texte(f("b.log"), "é\r\n") && brut(f("b.log")) == ancien + (n > 1 ? "\xC3\xA9" : "\xE9") + "\r\n")
          << n << ' ' << avant << ' ' << apres;
    }
  }
  // The game log does the same while it is open.
  FichierJournal journal;
  ASSERT_TRUE(journal.ouvre(f("a.log")));
  EXPECT_EQ(brut(f("a.log")), "");
  for (const char* ligne : {"-> Début\r\n", "e4 e5\r\n", "Блиц\r\n", "fin é\r\n"}) ASSERT_TRUE(journal.ecrit(ligne));
  EXPECT_EQ(brut(f("a.log")), QString("-> Début\r\ne4 e5\r\nБлиц\r\nfin é\r\n").toUtf8());
}

TEST_F(FichiersTexte, ANewFileTakesThePlaceOfTheOldOneOnlyOnceValidated) {
  pose(f("c.pgn"), "ancien");
  for (bool valide : {false, true}) {
    SCOPED_TRACE(valide);
    {
      FichierNeuf n;
      ASSERT_TRUE(n.ouvre(f("c.pgn")));
      ASSERT_TRUE(n.ecrit("Hélène\r\n"));
      ASSERT_TRUE(n.ecrit("Ольга\r\n"));
      EXPECT_EQ(brut(f("c.pgn")), "ancien") << "the old file stays while the new one is written";
      if (valide) {
        ASSERT_TRUE(n.valide());
      }
    }
    EXPECT_EQ(brut(f("c.pgn")), valide ? QString("Hélène\r\nОльга\r\n").toUtf8() : QByteArray("ancien"));
    EXPECT_EQ(fichiers(), QStringList{"c.pgn"}) << "no new file left beside it";
  }
  // Writers of c.pgn killed part way, each in a child, while a copy writes it: a start (another child) removes
  // a killed writer's new file only while it and its note are as left, never a user's file that looks like one.
  const QStringList seuls = {"..abcdef", ".c.pgn.Ab12Cd", ".c.pgn.sauver", "c.pgn"};  // in the folder's order
  for (const QString& nom : seuls.mid(0, 3)) pose(f(nom), "à moi");
  ASSERT_TRUE(QDir().mkpath(f("sous")));
  const QString notes = dossier_reglages() + "/Morvandel/ecritures";
  FichierNeuf vivant;
  ASSERT_TRUE(vivant.ouvre(f("c.pgn")) && vivant.ecrit("vivant\r\n"));
  const QString note_vivant = notes + "/" + fichiers_du_dossier(notes).value(0);
  // A note's fields, NUL after each: mark, process number, start, boot, path, identity.
  auto change_note = [&](const QString& note, int champ, const QByteArray& valeur) {
    QList<QByteArray> champs = octets_fichier(note).split('\0');
    champs[champ] = valeur, ecrit_octets(note, champs.join('\0')); };
  const QByteArray ici = QFile::encodeName(dossier());
  // What is changed, given the new file and its note; whether the start removes the file.
  const struct { const char* quoi; std::function<void(const QString&, const QString&)> change; bool part; } restes[] = {
      {"its writer killed", [](auto&, auto&) {}, true},
      {"its number now a running process's", [&](auto&, auto& n) { change_note(n, 1, QByteArray::number(getpid())); }, true},
      {"the user's file under its name", [&](auto& p, auto&) { QFile::remove(p), pose(p, "à moi"); }, false},
      {"a link under its name", [&](auto& p, auto&) { QFile::remove(p), QFile::link(f(".c.pgn.sauver"), p); }, false},
      {"a folder under its name", [&](auto& p, auto&) { QFile::remove(p), QDir().mkdir(p); }, false},
      {"a second name for it", [&](auto& p, auto&) { ::link(QFile::encodeName(p).constData(), ici + "/sous/nom"); }, false},
      {"its note naming it through ..",
       [&](auto& p, auto& n) { change_note(n, 4, ici + "/sous/../" + QFile::encodeName(QFileInfo(p).fileName())); }, false},
      {"its note naming a file of the user's", [&](auto&, auto& n) { change_note(n, 4, ici + "/..abcdef"); }, false},
      {"its note a link", [&](auto&, auto& n) { QFile::rename(n, f("sous/note")), QFile::link(f("sous/note"), n); }, false},
      {"its note naming the running copy's file, which it holds", [&](auto&, auto& n) { const QByteArray numero =
         octets_fichier(n).split('\0').value(1); ecrit_octets(n, octets_fichier(note_vivant)), change_note(n, 1, numero); }, false},
  };
  for (const auto& r : restes) {
    SCOPED_TRACE(r.quoi);
    const QString provisoire =
        dans_un_enfant([&] { auto* n = new FichierNeuf; return n->ouvre(f("c.pgn")) && n->ecrit("x") ? n->provisoire() : ""; });
    ASSERT_TRUE(QFileInfo::exists(provisoire)) << provisoire.toStdString();
    QStringList autres = fichiers_du_dossier(notes);
    autres.removeOne(QFileInfo(note_vivant).fileName());
    r.change(provisoire, notes + "/" + autres.value(0));
    EXPECT_EQ(dans_un_enfant([] { return QString::number(supprime_ecritures_interrompues()); }), r.part ? "1" : "0");
    EXPECT_EQ(QFileInfo::exists(provisoire) || QFileInfo(provisoire).isSymLink(), !r.part);
    for (const QString& nom : seuls) EXPECT_EQ(brut(f(nom)), nom == "c.pgn" ? "Hélène\r\nОльга\r\n" : "à moi");
    QFile::remove(provisoire), QDir().rmdir(provisoire), QDir(f("sous")).removeRecursively(), QDir().mkpath(f("sous"));
    for (const QString& n : autres) QFile::remove(notes + "/" + n);
  }
  ASSERT_TRUE(vivant.ecrit("fin\r\n") && vivant.valide());
  EXPECT_EQ(brut(f("c.pgn")), "vivant\r\nfin\r\n");
  EXPECT_EQ(fichiers() + fichiers_du_dossier(notes), seuls) << "no new file nor note is left";
}

TEST_F(FichiersTexte, AWriteThatFailsPartWayKeepsTheOldFileWholeAndSaysWhy) {
  const QByteArray ancien(1000, 'a');
  pose(f("r.ini"), ancien);
  pose(f("j.log"), "debut\r\n");
  pose(f("b.pgn"), "1.e4 *\r\n\r\n\r\n"), pose(f("garde.pdf"), "ancien");
  const QString long_texte(5000, QLatin1Char('b'));
  const QString attendu = plateforme::texte_message(806).arg(QStringLiteral("%1"), systeme(EFBIG));
  struct Cas {
    const char* quoi;
    std::function<bool(QString*)> ecrit;
    QString fichier;
  };
  const Cas cas[] = {
      {"replace", [&](QString* e) { return ecrit_texte(f("r.ini"), long_texte, e); }, f("r.ini")},
      {"create", [&](QString* e) { return ecrit_lignes(f("neuf.ini"), {long_texte}, e); }, f("neuf.ini")},
      {"append", [&](QString* e) { return ajoute_texte(f("j.log"), long_texte, e); }, f("j.log")},
      {"append to a new file", [&](QString* e) { return ajoute_texte(f("n.log"), long_texte, e); }, f("n.log")},
      {"append over blank lines", [&](QString* e) { return ajoute_texte(f("b.pgn"), long_texte, e, 8); }, f("b.pgn")},
      {"print to a PDF file", [&](QString* e) { return imprime_pdf(f("garde.pdf"), long_texte, false, e); }, f("garde.pdf")},
      {"append going over to UTF-8",
       [&](QString* e) {
         pose(f("u.log"), "\xE9t\xE9\r\n");
         return ajoute_texte(f("u.log"), long_texte + "Ж", e);
       },
       f("u.log")},
      {"new file for an old one",
       [&](QString* e) {
         FichierNeuf n;
         return n.ouvre(f("r.ini"), e) && n.ecrit("debut\r\n", e) && n.ecrit(long_texte, e) && n.valide(e);
       },
       f("r.ini")},
      {"log line",
       [&](QString* e) {
         FichierJournal j;
         return j.ouvre(f("p.log"), e) && j.ecrit("premier\r\n", e) && j.ecrit(long_texte, e);
       },
       f("p.log")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const QStringList avant = fichiers();
    const QByteArray contenu = brut(c.fichier);
    const QString rapport = dans_un_enfant(
        [&] {
          QString erreur;
          const bool ok = c.ecrit(&erreur);
          return QString(ok ? "ok" : "refused") + "|" + erreur;
        },
        2000);
    EXPECT_EQ(rapport, "refused|" + attendu.arg(QDir::toNativeSeparators(c.fichier)));
    if (QString(c.quoi) == "log line")
      EXPECT_EQ(brut(c.fichier), "premier\r\n");
    else if (QString(c.quoi) != "append going over to UTF-8")
      EXPECT_EQ(brut(c.fichier), contenu);
    else
      EXPECT_EQ(brut(c.fichier), "\xE9t\xE9\r\n");
    // No new file, no temporary file left beside it.
    QStringList apres = fichiers();
    apres.removeAll("u.log");
    apres.removeAll("p.log");
    QStringList attendus = avant;
    attendus.removeAll("u.log");
    attendus.removeAll("p.log");
    EXPECT_EQ(apres, attendus);
  }
}

TEST_F(FichiersTexte, ErrorsNameTheFileOnceAndTheRealCause) {
  // Permissions apply to the child even when the tests run as root.
  ASSERT_EQ(::chmod(QFile::encodeName(dossier()).constData(), 0777), 0);
  ASSERT_TRUE(QDir(dossier()).mkdir("protege"));
  pose(f("protege/ecrivable.ini"), "A=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(f("protege/ecrivable.ini")).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(f("protege")).constData(), 0555), 0);
  pose(f("lecture_seule.ini"), "A=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(f("lecture_seule.ini")).constData(), 0444), 0);
  pose(f("illisible.ini"), "A=1\r\n");
  ASSERT_EQ(::chmod(QFile::encodeName(f("illisible.ini")).constData(), 0200), 0);
  ASSERT_TRUE(QDir(dossier()).mkdir("dossier.log"));

  auto natif = [&](const QString& nom) { return QDir::toNativeSeparators(f(nom)); };
  auto ecrire = [](const QString& fichier, const QString& pourquoi) {
    return plateforme::texte_message(806).arg(fichier, pourquoi);
  };
  auto lire = [](const QString& fichier, const QString& pourquoi) {
    return plateforme::texte_message(808).arg(fichier, pourquoi);
  };
  auto dossier_ferme = [](const QString& dossier, const QString& pourquoi) {
    return plateforme::texte_message(807).arg(dossier, pourquoi);
  };
  struct Cas {
    const char* quoi;
    std::function<bool(QString*)> travail;
    QString erreur;
  };
  const Cas cas[] = {
      {"writable file in a read-only folder",
       [&](QString* e) { return ecrit_texte(f("protege/ecrivable.ini"), "A=2\r\n", e); },
       ecrire(natif("protege/ecrivable.ini"), dossier_ferme(natif("protege"), systeme(EACCES)))},
      {"read-only file", [&](QString* e) { return ecrit_texte(f("lecture_seule.ini"), "A=2\r\n", e); },
       ecrire(natif("lecture_seule.ini"), systeme(EACCES))},
      {"unreadable file",
       [&](QString* e) {
         QStringList l;
         return lit_lignes(f("illisible.ini"), l, LIMITE_PETIT_FICHIER, e);
       },
       lire(natif("illisible.ini"), systeme(EACCES))},
      {"log that is a folder", [&](QString* e) { return ajoute_texte(f("dossier.log"), "x\r\n", e); },
       ecrire(natif("dossier.log"), systeme(EISDIR))},
      {"settings that are a folder", [&](QString* e) { return ecrit_texte(f("dossier.log"), "x\r\n", e); },
       ecrire(natif("dossier.log"), systeme(EISDIR))},
      {"game log that is a folder",
       [&](QString* e) {
         FichierJournal j;
         return j.ouvre(f("dossier.log"), e);
       },
       ecrire(natif("dossier.log"), systeme(EISDIR))},
      {"missing folder", [&](QString* e) { return ecrit_texte(f("absent/m.ini"), "x", e); },
       ecrire(natif("absent/m.ini"), dossier_ferme(natif("absent"), systeme(ENOENT)))},
      {"missing file",
       [&](QString* e) {
         QString t;
         return lit_texte(f("absent.txt"), t, LIMITE_PETIT_FICHIER, e);
       },
       lire(natif("absent.txt"), systeme(ENOENT))},
      {"per-user folder that takes no note", [&](QString* e) { const QString n = dossier_reglages() + "/Morvandel/ecritures";
         const bool ok = QDir().mkpath(n) && met_droits(n, 0555) && ecrit_texte(f("sans_note.ini"), "x", e);
         return met_droits(n, 0700), ok; }, ecrire(natif("sans_note.ini"), texte_message(979).arg(
         QDir::toNativeSeparators(dossier_reglages_sans_droits() + "/Morvandel/ecritures"), systeme(EACCES)))},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const QString rapport = dans_un_enfant(
        [&] {
          QString erreur;
          const bool ok = c.travail(&erreur);
          return QString(ok ? "ok" : "refused") + "|" + erreur;
        },
        -1, true);
    EXPECT_EQ(rapport, "refused|" + c.erreur);
  }
  EXPECT_EQ(brut(f("protege/ecrivable.ini")), "A=1\r\n");
  EXPECT_EQ(brut(f("lecture_seule.ini")), "A=1\r\n");
  EXPECT_FALSE(QFileInfo::exists(f("sans_note.ini")));
  ::chmod(QFile::encodeName(f("protege")).constData(), 0755);
}

TEST_F(FichiersTexte, AFileReplacedKeepsItsPermissions) {
  // Run by root, the file is another user's and stays that user's.
  const auto qui = ::geteuid() == 0 ? std::pair(65534u, 65534u) : std::pair(::geteuid(), ::getegid());
  for (const Ecrivain& w : ECRIVAINS) {
    // A file its owner could not read is readable once replaced (an append keeps the file).
    for (mode_t mode : {0600, 0640, 0604, 0222}) {
      if (mode == 0222 && QString(w.quoi).startsWith("append")) continue;
      SCOPED_TRACE(std::string(w.quoi) + " " + std::to_string(mode));
      pose(f("droits.txt"), w.avant);
      ASSERT_EQ(::chmod(QFile::encodeName(f("droits.txt")).constData(), mode), 0);
      ASSERT_EQ(::chown(QFile::encodeName(f("droits.txt")).constData(), qui.first, qui.second), 0);
      QString erreur;
      ASSERT_TRUE(w.ecrit(f("droits.txt"), &erreur)) << erreur.toStdString();
      EXPECT_EQ(brut(f("droits.txt")), w.apres);
      EXPECT_EQ(mode_de(f("droits.txt")) & 07777, mode | 0600);
      EXPECT_EQ(std::pair(QFileInfo(f("droits.txt")).ownerId(), QFileInfo(f("droits.txt")).groupId()), qui);
    }
  }
}

TEST_F(FichiersTexte, WritingThroughALinkWritesItsTargetAndKeepsTheLink) {
  ASSERT_TRUE(QDir(dossier()).mkdir("ailleurs"));
  for (const Ecrivain& w : ECRIVAINS) {
    // An absolute target, one relative to the link's folder, then a dangling
    // link: the write creates the file it names.
    for (const char* vers : {"ailleurs/cible.ini", "../ailleurs/cible.ini", "-../ailleurs/cible.ini"}) {
      SCOPED_TRACE(std::string(w.quoi) + " -> " + vers);
      const bool pendant = *vers == '-';
      if (pendant) ++vers;
      ASSERT_TRUE(QDir(dossier()).mkpath("ici"));
      QFile::remove(f("ailleurs/cible.ini"));
      if (!pendant) pose(f("ailleurs/cible.ini"), w.avant);
      QFile::remove(f("ici/lien.ini"));
      const QByteArray cible = QString(vers).startsWith("..") ? QByteArray(vers) : QFile::encodeName(f(vers));
      ASSERT_EQ(::symlink(cible.constData(), QFile::encodeName(f("ici/lien.ini")).constData()), 0);
      QString erreur;
      ASSERT_TRUE(w.ecrit(f("ici/lien.ini"), &erreur)) << erreur.toStdString();
      EXPECT_TRUE(S_ISLNK(mode_de(f("ici/lien.ini")))) << "the link is still a link";
      EXPECT_EQ(QFile::symLinkTarget(f("ici/lien.ini")), f("ailleurs/cible.ini"));
      const QByteArray ecrit = brut(f("ailleurs/cible.ini"));
      EXPECT_TRUE(pendant ? w.apres.endsWith(ecrit) : ecrit == w.apres) << "the link's target holds " << ecrit.toStdString();
      EXPECT_EQ(QDir(f("ailleurs")).entryList(QDir::Files | QDir::Hidden), QStringList{"cible.ini"});
      EXPECT_EQ(QDir(f("ici")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"lien.ini"});
    }
  }
}

// Only a regular file, or a link (or a chain of links) to one, is read or
// replaced: anything else is refused at once (a pipe never holds the
// program), named, left as it is; a write through links goes to the file the
// last one names. A 20 GB file is refused before it is read (the game reader
// at its first line over the longest taken), or written to in little memory.
TEST_F(FichiersTexte, EveryDoorTakesARegularFileOrALinkToOneAndRefusesAnyOtherKindAtOnce) {
  ASSERT_EQ(::chmod(QFile::encodeName(dossier()).constData(), 0777), 0);
  const QString c = f("cible.txt"), vraie = f("vraie.txt"), milieu = f("milieu.txt");
  const QByteArray nom = QFile::encodeName(c), nom_vraie = QFile::encodeName(vraie), nom_milieu = QFile::encodeName(milieu);
  const QString ici = QDir::toNativeSeparators(c);
  auto trop_grand = [&](int n, int mio) { return texte_message(808).arg(ici, texte_message(n).arg(mio)); };
  auto lit = [](std::int64_t limite) {
    return [limite](const QString& c, QString* e) { QByteArray o; return lit_octets(c, o, limite, e) && o.startsWith("ancien"); };
  };
  auto sans_exception = [](const std::function<bool()>& travail, QString* e) {
    try { return travail(); } catch (const std::exception& x) { *e = QString::fromUtf8(x.what()); return false; }
  };
  auto ajoute_partie = [](bool xml) {
    return [xml](const QString& chemin, QString* e) { return ecrit_partie(chemin, "[White \"A\"]\r\n\r\n1.e4", xml, true, e); };
  };
  struct Porte {
    Ecrivain w;
    QString enorme;  // on a 20 GB file: "ok" or the start of its refusal; empty: not tried (it copies the file)
    std::int64_t limite = 0;  // the largest whole file it takes, when it has one
  };
  const Porte portes[] = {
      {ECRIVAINS[0], "ok"}, {ECRIVAINS[1], "ok"}, {ECRIVAINS[2], {}}, {ECRIVAINS[3], "ok"},
      {{"read", lit(LIMITE_PETIT_FICHIER), "ancien"}, trop_grand(935, 4), LIMITE_PETIT_FICHIER},
      {{"read an import", lit(LIMITE_IMPORT), "ancien"}, trop_grand(935, 64), LIMITE_IMPORT},
      {{"read games", [](const QString& chemin, QString* e) {
          pgn::FichierPgn p;
          std::string_view l;
          std::int64_t debut = 0;
          return (p.ouvre(chemin, e) && p.ligne_suivante(l, debut) && l == "ancien") || (*e += p.erreur(), false);
        }, "ancien"}, trop_grand(936, 4)},
      {{"learn the games' openings", [&](const QString& chemin, QString* e) {
          QFile::remove(f("eco.db"));
          plateforme::BaseDonnees::cree(f("eco.db"), schemas::base_eco());
          ouvre_base_eco(f("eco.db"));
          return sans_exception([&] { return enrichit_base_depuis_pgn(chemin), true; }, e);
        }, "ancien"}, trop_grand(936, 4)},
      {{"add a game", ajoute_partie(false), "ancien\r\n\r\n[Event"}, "ok"},
      {{"add a game to a list", ajoute_partie(true), "<LIST>\r\n<GAME>", "<LIST>\r\n</LIST>\r\n"}, texte(895)},
      {{"game log", [](const QString& chemin, QString* e) {
          FichierJournal j;
          return j.ouvre(chemin, e) && j.ecrit("neuf\r\n", e);
        }, "neuf\r\n"}, "ok"},
      {{"attach to a mail", [](const QString& chemin, QString* e) {
          const Courriel m{"a@exemple.fr", "b@exemple.fr", "Coup", "1.e4\r\n", {chemin}};
          const QByteArray envoi = compose_courriel(m, QDateTime::currentDateTime(), "id@exemple.fr", e);
          // The attachment's sentence, then what the door said.
          const QString phrase = texte_message(800).arg(chemin) + "\n";
          if (envoi.isEmpty() && e->startsWith(phrase)) *e = e->mid(phrase.size());
          return envoi.contains(QByteArray("ancien").toBase64());
        }, "ancien"}, trop_grand(935, 20), std::int64_t(20) << 20},
      {{"print to a PDF file", [](const QString& c, QString* e) { return imprime_pdf(c, "neuf", false, e); }, "%PDF"}, "ok"},
      {{"print to a PDF file named in the preview", [](const QString& c, QString* e) { return imprime_pdf(c, "neuf", true, e); },
        "%PDF"}, "ok"},
  };
  auto lien = [](const QByteArray& de, const QByteArray& vers) { return ::symlink(vers.constData(), de.constData()); };
  struct Nature {
    const char* quoi;
    std::function<int()> pose;  // 0 when what the row needs stands at `c`
    QString pourquoi;           // empty: taken; else the cause of the refusal
  };
  const Nature natures[] = {
      {"file", [&] { return ::rename(nom_vraie.constData(), nom.constData()); }, {}},
      {"link", [&] { return lien(nom, nom_vraie); }, {}},
      {"chain of two links", [&] { return lien(nom, nom_milieu) | lien(nom_milieu, "vraie.txt"); }, {}},
      {"folder", [&] { return ::mkdir(nom.constData(), 0755); }, systeme(EISDIR)},
      {"named pipe", [&] { return ::mkfifo(nom.constData(), 0666); }, texte_message(930)},
      {"/dev/null", [&] { return lien(nom, "/dev/null"); }, texte_message(930)},
      {"/dev/zero", [&] { return lien(nom, "/dev/zero"); }, texte_message(930)},
      {"loop of links", [&] { return lien(nom, nom_milieu) | lien(nom_milieu, nom); }, texte_message(937)},
      {"20 GB file", [&] { return ::truncate(nom_vraie.constData(), 20LL << 30) | ::rename(nom_vraie.constData(), nom.constData()); }, {}},
  };
  for (const Nature& n : natures) {
    const bool enorme = QString(n.quoi) == "20 GB file";
    for (const auto& [w, sur_enorme, limite] : portes) {
      if (enorme && sur_enorme.isEmpty()) continue;
      SCOPED_TRACE(std::string(n.quoi) + ", " + w.quoi);
      ::unlink(nom.constData()), ::rmdir(nom.constData()), QFile::remove(vraie), QFile::remove(milieu);
      pose(vraie, w.avant);
      ASSERT_EQ(n.pose(), 0);
      const mode_t avant = mode_de(c) & S_IFMT;
      // In a child whose time and memory are capped: a door that waits on a
      // pipe or reads without end ends the child, not the test. A device is
      // tried by an unprivileged user, who cannot replace it.
      const QString rapport = dans_un_enfant([&] {
        ::alarm(5);
        QString e;
        if (!plafonne_memoire(256 << 20)) return QString("no memory cap");
        resultat_partie = "*", texte_partie = "1.e4";
        return w.ecrit(c, &e) ? QString("ok") : e;
      }, -1, QString(n.quoi).startsWith("/dev/"));
      EXPECT_EQ(mode_de(c) & S_IFMT, avant) << "what stood there is left";
      if (enorme) {
        EXPECT_TRUE(rapport.startsWith(sur_enorme)) << rapport.toStdString();
        EXPECT_EQ(QFileInfo(c).size() == 20LL << 30, sur_enorme != "ok") << "a refused file is left as it was";
        continue;
      }
      const bool pris = n.pourquoi.isEmpty();
      EXPECT_EQ(rapport, pris ? "ok" : texte_message(w.apres == "ancien" ? 808 : 806).arg(ici, n.pourquoi));
      EXPECT_TRUE(S_ISLNK(mode_de(milieu)) || !QFileInfo::exists(milieu)) << "the middle link stays a link";
      const QByteArray fin = brut(QString(n.quoi) == "file" ? c : vraie);
      EXPECT_TRUE(pris ? fin.startsWith(w.apres) : fin == w.avant) << "the file the last link names: " << fin.left(20).toStdString();
    }
    EXPECT_EQ(est_fichier(c), n.pourquoi.isEmpty());
  }
  // A file of exactly the limit is taken whole.
  for (const auto& [w, sur_enorme, limite] : portes) {
    if (limite == 0) continue;
    SCOPED_TRACE(std::string("exactly the limit, ") + w.quoi);
    ::unlink(nom.constData()), pose(c, w.avant);
    ASSERT_EQ(::truncate(nom.constData(), limite), 0);
    EXPECT_EQ(dans_un_enfant([&] { QString e; return w.ecrit(c, &e) ? QString("ok") : e; }), "ok");
  }
}

// A sound, a picture, the store of recent files handed to a library are read by
// the door: a pipe, a device or a 20 GB file is refused at once and left as it stands.
TEST_F(FichiersTexte, FilesHandedToALibraryAreReadByTheDoorAndRefusedAtOnce) {
  const QString c = f("cible");
  const QByteArray nom = QFile::encodeName(c);
  QByteArray png;
  QBuffer tampon(&png);
  ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(&tampon, "PNG"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(fichier_reglages("Morvandel")).path()));
  ASSERT_EQ(::symlink(nom.constData(), QFile::encodeName(fichier_reglages("Morvandel")).constData()), 0);
  const struct { const char* quoi; QByteArray bon; std::function<bool()> lit; } portes[] = {
      {"sound", QByteArray("RIFF\0\0\0\0WAVEfmt ", 16), [&] { return SonsEnTest::desactive(), joue_fichier_son(c); }},
      {"picture", png, [&] { return !lit_image(c).isNull(); }},
      {"recent files", "[Recent%20Files]\nRecentFile1=/a.pgn\n", [&] {
         const bool lu = lit_reglage("Morvandel", "Recent Files", "RecentFile1") == "/a.pgn";
         ecrit_reglage("Morvandel", "Recent Files", "RecentFile2", "/b.pgn");
         return lu && lit_section("Morvandel", "Recent Files").size() == 2;
       }},
  };
  const struct { const char* quoi; std::function<int()> pose; } natures[] = {  // over the good bytes
      {"file", [] { return 0; }}, {"20 GB file", [&] { return ::truncate(nom.constData(), 20LL << 30); }},
      {"named pipe", [&] { return ::unlink(nom.constData()) | ::mkfifo(nom.constData(), 0666); }},
      {"/dev/zero", [&] { return ::unlink(nom.constData()) | ::symlink("/dev/zero", nom.constData()); }},
  };
  for (const auto& n : natures)
    for (const auto& p : portes) {
      SCOPED_TRACE(std::string(n.quoi) + ", " + p.quoi);
      ::unlink(nom.constData()), pose(c, p.bon);
      ASSERT_EQ(n.pose(), 0);
      const mode_t avant = mode_de(c);
      EXPECT_EQ(dans_un_enfant([&] {
        ::alarm(5);
        return QString(!plafonne_memoire(256 << 20) ? "no memory cap" : p.lit() ? "ok" : "refused");
      }), QString(n.quoi) == "file" ? "ok" : "refused");
      EXPECT_EQ(mode_de(c), avant) << "left as it stands";
      EXPECT_TRUE(QString(n.quoi) != "20 GB file" || QFileInfo(c).size() == 20LL << 30);
    }
}

// The new file is on disk before it takes the old one's place: a sync or a
// rename that fails stops the replacement, the old file whole, no new file
// left. Its new file lost: refused, another's file in its place left (`laisse`).
TEST_F(FichiersTexte, ANewFileThatCannotBeSyncedOrRenamedNeverReplacesTheOldOne) {
  const struct { const char* panne; std::function<void()> provoque; QString pourquoi; int laisse = 0; } pannes[] = {
      {"sync", [] { DisqueEnTest::synchronisations_en_echec(EIO); }, systeme(EIO)},
      {"rename", [] { DisqueEnTest::renommage_en_echec(1, EXDEV); }, systeme(EXDEV)},
      {"new file removed", [] { DisqueEnTest::provisoire_perdu(false); }, texte_message(980)},
      {"new file replaced", [] { DisqueEnTest::provisoire_perdu(true); }, texte_message(980), 1},
  };
  for (const auto& [panne, provoque, pourquoi, laisse] : pannes) {
    for (const Ecrivain& w : ECRIVAINS) {
      if (QString(panne) != "sync" && !w.renomme) continue;
      SCOPED_TRACE(std::string(panne) + ", " + w.quoi);
      pose(f("sync.txt"), w.avant);
      provoque();
      QString erreur;
      EXPECT_FALSE(w.ecrit(f("sync.txt"), &erreur));
      DisqueEnTest::efface();
      EXPECT_EQ(erreur, texte_message(806).arg(QDir::toNativeSeparators(f("sync.txt")), pourquoi));
      EXPECT_EQ(brut(f("sync.txt")), w.avant);
      EXPECT_EQ(fichiers().size(), laisse + 1) << fichiers().join(' ').toStdString();
      for (const QString& nom : fichiers()) if (nom != "sync.txt") QFile::remove(f(nom));
      // The same writer goes through once the disk works.
      EXPECT_TRUE(w.ecrit(f("sync.txt"), &erreur)) << erreur.toStdString();
      EXPECT_EQ(brut(f("sync.txt")), w.apres);
    }
  }
}

}  // namespace
