// The checks of ./test: a copy of the program's folders passes them, and one
// include planted the wrong way, one file opened by name outside platform/, or
// one field of the game in hand written by a loader, makes its check fail and name the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The outcome of one run of a check script: its exit code and its merged output. The code stays -1
// when the script does not finish, which matches neither the 0 nor the 1 the test expects, so a
// hung script fails its case.
struct Resultat {
  int code = -1;
  QString sortie;
};

// Runs tools/verifie_<controle>.sh from the source tree under bash, with the folder to check as
// its only argument. For example, controle "fichiers" runs
// MVD_SOURCE_DIR/tools/verifie_fichiers.sh on racine.
Resultat verifie(const QString& racine, const char* controle = "couches") {
  // QProcess is local to this call: it is started, waited on and read here, and nothing of it
  // outlives the returned Resultat.
  QProcess p;
  // The channels are merged so that the file name and reason the script prints reach sortie
  // whichever stream it uses.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("bash"),
          {QStringLiteral(MVD_SOURCE_DIR "/tools/verifie_%1.sh").arg(QLatin1String(controle)), racine});
  // If the script is still running after 60 seconds, the default Resultat comes back: code -1 and
  // empty output.
  if (!p.waitForFinished(60000)) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// The sources of every folder the check knows, copied under `vers`.
void copie_sources(const QString& vers) {
  // Each copy keeps its path relative to the source root, so play/jeu.h lands at vers/play/jeu.h,
  // where the scripts expect it.
  const QDir source(QStringLiteral(MVD_SOURCE_DIR));
  for (const char* dossier : {"chess", "langlib", "platform", "localisation", "openings", "boardcontrol", "play",
                              "gamefiles", "network", "correspondence", "app"}) {
    // Only .h and .cpp files are copied, through every subfolder of each listed folder.
    QDirIterator it(source.filePath(QString::fromLatin1(dossier)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      const QString cible = QDir(vers).filePath(source.relativeFilePath(chemin));
      // An ASSERT here leaves only this helper, not the test; the caller finds out through
      // HasFatalFailure.
      ASSERT_TRUE(QDir().mkpath(QFileInfo(cible).path()));
      ASSERT_TRUE(QFile::copy(chemin, cible)) << chemin.toStdString();
    }
  }
}

// Writes texte as the whole file, creating any missing folders. On a fatal failure it returns
// early and leaves the file unwritten.
void ecrit(const QString& chemin, const QByteArray& texte) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(chemin).path()));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texte);
}

TEST(VerifieCouches, LesSourcesPassentEtUnIncludeALEnversEchoue) {
  QTemporaryDir copie;
  ASSERT_TRUE(copie.isValid());
  copie_sources(copie.path());
  // The ASSERTs in copie_sources stopped only that helper, so this line stops the test before it
  // checks a partial copy.
  ASSERT_FALSE(HasFatalFailure());
  // Baseline: each of the three checks must exit 0 on the untouched copy, so any later failure
  // comes from the planted file alone.
  for (const char* controle : {"couches", "fichiers", "partie"}) {
    const Resultat sain = verifie(copie.path(), controle);
    ASSERT_EQ(sain.code, 0) << sain.sortie.toStdString();
  }

  // One planted file: its path in the copy, its whole content, whether the check must accept it,
  // and which script judges it.
  struct Cas {
    const char* fichier;  // planted in the copy
    const char* ligne;
    bool accepte;
    // The include-direction check is the default; rows for the file-opening and game-state checks
    // name theirs.
    const char* controle = "couches";
  };
  const Cas cas[] = {
      {"play/plante.cpp", "#include \"app/menu.h\"\n", false},
      {"play/plante.h", "  #  include \"gamefiles/lecture_pgn.h\"\n", false},
      {"localisation/plante.cpp", "#include \"openings/base_eco.h\"\n", false},
      {"chess/plante.cpp", "#include \"platform/boites.h\"\n", false},
      {"gamefiles/plante.cpp", "#include \"network/reseau.h\"\n", false},
      {"boardcontrol/plante.cpp", "#include \"platform/boites.h\"\n", false},
      {"openings/sous/plante.cpp", "#include \"play/jeu.h\"\n", false},
      {"app/plante.cpp", "#include \"play/jeu.h\"\n#include \"chess/etat.h\"\n", true},
      {"play/plante.cpp", "#include \"boardcontrol/echiquier.h\"\n#include \"play/jeu.h\"\n", true},
      {"platform/plante.cpp", "#include \"chess/etat.h\"\n#include <QString>\n", true},
      // Every file named by a user or a setting is opened by platform/.
      {"gamefiles/plante.cpp", "  if (!f.open(QIODevice::ReadOnly)) return;\n", false, "fichiers"},
      {"app/plante.cpp", "std::ifstream lu(nom);\n", false, "fichiers"},
      {"play/plante.cpp", "const int fd = ::open(nom, O_RDONLY);\n", false, "fichiers"},
      {"platform/plante.cpp", "imprimante.setOutputFileName(nom);\n", false, "fichiers"},
      {"gamefiles/plante.cpp", "  // f.open(QIODevice::ReadOnly) in a comment\n", true, "fichiers"},
      {"network/plante.cpp", "  if (!journal->open(QIODeviceBase::Append)) return;\n", false, "fichiers"},
      {"correspondence/plante.cpp", "  f.open(mode);\n", false, "fichiers"},
      {"openings/plante.cpp", "const int fd = openat(AT_FDCWD, nom, O_RDONLY);\n", false, "fichiers"},
      {"openings/plante.cpp", "const int fd = ::creat(nom, 0644);\n", false, "fichiers"},
      {"chess/plante.cpp", "std::filebuf tampon;\n", false, "fichiers"},
      {"chess/plante.cpp", "std::basic_ofstream<char> ecrit(nom);\n", false, "fichiers"},
      {"play/plante.cpp", "  auto r = std::make_unique<QSettings>(chemin, QSettings::IniFormat);\n", false, "fichiers"},
      {"app/plante.cpp", "QTextDocumentWriter w(nom);\n", false, "fichiers"},
      {"app/plante.cpp", "  QSaveFile copie(nom);\n", false, "fichiers"},
      {"localisation/plante.cpp", "  QFile f(nom);\n", false, "fichiers"},
      {"localisation/plante.cpp", "  if (QFile::exists(nom)) QFile::remove(nom);\n  QFile f;\n", false, "fichiers"},
      // Each family by the name of its call or class, however it is written.
      {"gamefiles/plante.cpp", "  if (!f.open (\n      QIODevice::ReadOnly)) return;\n", false, "fichiers"},
      {"play/plante.cpp", "FILE* f = std::fopen(nom, \"r\");\n", false, "fichiers"},
      {"openings/plante.cpp", "if (::rename(a, b) != 0 || unlink(b) != 0) return;\n", false, "fichiers"},
      {"app/plante.cpp", "const int fd = mkstemp(modele.data());\n", false, "fichiers"},
      {"boardcontrol/plante.cpp", "QImageReader lecteur(chemin);\n", false, "fichiers"},
      {"platform/plante.cpp", "db.setDatabaseName(chemin);\n", false, "fichiers"},
      {"platform/plante.cpp", "effet.setSource(QUrl::fromLocalFile(nom));\n", false, "fichiers"},
      {"play/plante.cpp", "return QIcon(fichier);\n", false, "fichiers"},
      {"app/plante.cpp", "QPixmap p(chemin);\n", false, "fichiers"},
      {"play/plante.cpp", "return QIcon(QPixmap::fromImage(image));\n", true, "fichiers"},
      // A picture read or written by name, not through the door's bytes.
      {"play/plante.cpp", "  if (!image.load(chemin)) return;\n", false, "fichiers"},
      {"app/plante.cpp", "  ok = QPixmap::fromImage(image).save(\n      nom, \"PNG\");\n", false, "fichiers"},
      {"boardcontrol/plante.cpp", "  image.save(&tampon, \"PNG\");\n", true, "fichiers"},
      // The game in hand changes through the move path and the beginning only.
      {"correspondence/plante.cpp", "  commentaires_coups.clear();\n", false, "partie"},
      {"app/plante.cpp", "  if (fini) resultat_partie = \"*\";\n", false, "partie"},
      {"network/plante.cpp", "  tab_echiquier(c, l) = code;\n", false, "partie"},
      {"app/plante.cpp", "  partie_en_main().eco_courant = \"C20\";\n", false, "partie"},
      {"gamefiles/plante.cpp", "  feuille.texte_partie = lu;\n  if (texte_partie == lu) return;\n", true, "partie"},
      {"play/plante.cpp", "  texte_partie = lu;\n", true, "partie"},
      // Nor through a function that writes it, by name or as a member; the move path is the way in.
      {"network/plante.cpp", "  coupe_partie(c, 3);\n", false, "partie"},
      {"gamefiles/plante.cpp", "  if (p) p->termine_par_resultat (\"1-0\");\n", false, "partie"},
      {"network/plante.cpp", "  const Verdict v = joue_coup_partie(coup);\n", true, "partie"},
  };
  // Each case plants one file, runs one check, then removes the file. Cases therefore never see
  // each other's files, and the same path can appear in several rows.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    const QString chemin = QDir(copie.path()).filePath(QString::fromLatin1(c.fichier));
    // The text goes in exactly as given, so the first line the script reads is the row's first
    // line, where the report at ":1:" is expected.
    ecrit(chemin, c.ligne);
    const Resultat r = verifie(copie.path(), c.controle);
    // The file is removed before the results are checked, so a failed EXPECT does not leave it in
    // place to break later cases.
    QFile::remove(chemin);
    if (c.accepte) {
      EXPECT_EQ(r.code, 0) << r.sortie.toStdString();
    } else {
      EXPECT_EQ(r.code, 1) << r.sortie.toStdString();
      // The report must carry the path relative to the copy's root followed by ":1:", for example
      // "play/plante.cpp:1:".
      EXPECT_TRUE(r.sortie.contains(QString::fromLatin1(c.fichier) + QStringLiteral(":1:"))) << r.sortie.toStdString();
      const QLatin1String k(c.controle);
      // Each script has its own phrase: "wrong way" for couches, "outside the file door" for
      // fichiers, and "outside chess/ and play/" for partie.
      EXPECT_TRUE(r.sortie.contains(k == "couches" ? "wrong way" : k == "fichiers" ? "outside the file door" : "outside chess/ and play/"));
    }
  }
}

}  // namespace
