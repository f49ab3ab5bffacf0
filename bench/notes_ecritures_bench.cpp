// The start's clean-up over many writers killed part way: 5,000 notes, each
// of a new file in one folder of 20,000 files. The time it takes must not grow
// with the folder's size times the notes.
//   bench_notes_ecritures_bench [notes (5000)] [files of the folder (20000)] [runs (3)] [folder]
// The writers are killed children, a hundred writers each; the other files
// of the folder are the user's.
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/aide_bench.h"
#include "platform/fichiers_texte.h"
#include "platform/reglages_utilisateur.h"

namespace {

// `n` writers of files of `dossier`, left open by children that end at once.
bool ecrivains_tues(const QString& dossier, int n) {
  for (int fait = 0; fait < n;) {
    const int lot = std::min(100, n - fait);
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0; i < lot; ++i) {
        auto* neuf = new plateforme::FichierNeuf;  // never given up: the child ends as a kill would end it
        if (!neuf->ouvre(QStringLiteral("%1/partie%2.pgn").arg(dossier).arg(fait + i)) || !neuf->ecrit(QStringLiteral("x")))
          ::_exit(1);
      }
      ::_exit(0);
    }
    int statut = 0;
    if (pid < 0 || ::waitpid(pid, &statut, 0) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return false;
    fait += lot;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int notes = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int fichiers = argc > 2 ? std::atoi(argv[2]) : 20000;
  const int tours = argc > 3 ? std::atoi(argv[3]) : 3;
  QTemporaryDir temporaire(argc > 4 ? QString::fromLocal8Bit(argv[4]) + QStringLiteral("/notes_XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/notes_XXXXXX"));
  if (!temporaire.isValid()) return 1;
  plateforme::definit_dossier_reglages(temporaire.filePath(QStringLiteral("reglages")));
  const QString dossier = temporaire.filePath(QStringLiteral("parties"));
  if (!QDir().mkpath(dossier)) return 1;
  for (int i = 0; i < fichiers - notes; ++i) {
    QFile f(QStringLiteral("%1/autre%2.pgn").arg(dossier).arg(i));
    if (!f.open(QIODevice::WriteOnly)) return 1;
  }
  bench::Mesures temps;
  for (int t = 0; t < tours; ++t) {
    if (!ecrivains_tues(dossier, notes)) {
      std::fprintf(stderr, "notes_ecritures_bench: a writer could not start\n");
      return 1;
    }
    const auto debut = std::chrono::steady_clock::now();
    const int retires = plateforme::supprime_ecritures_interrompues();
    temps.ajoute(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count());
    if (retires != notes) {
      std::fprintf(stderr, "notes_ecritures_bench: %d new files removed of %d\n", retires, notes);
      return 1;
    }
  }
  std::printf("start_cleanup notes=%d files=%d%s\n", notes, fichiers, bench::resume(temps, "ms").c_str());
  return 0;
}
