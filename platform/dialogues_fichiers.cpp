/*
 * Opens the Qt dialogs that choose a file to open or a name to save under; in tests it takes each
 * answer from a queue and records every dialog asked for. dialogue serves both kinds.
 * choisit_fichier_a_sauver adds a suffix to a name typed without one and asks its own replace
 * question about the resulting name. The queued answers and the record live in one function-local
 * Etat shared with DialoguesEnTest. Whether tests are on is read from BoitesEnTest::actif, so
 * boxes and file dialogs switch together.
 */
#include "platform/dialogues_fichiers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <deque>

#include "platform/boites.h"
#include "platform/langue_messages.h"

namespace plateforme {

namespace {
struct Etat {
  // The answers are consumed first in, first out, one per dialog.
  std::deque<QString> reponses;
  QList<DialogueVu> vus;
};
Etat& etat() {
  static Etat e;
  return e;
}

QString dialogue(bool sauver, const QString& titre, const QString& filtre, const QString& dossier,
                 const QString& nom, bool demande_ecrasement = false) {
  if (BoitesEnTest::actif()) {
    // A dialog is recorded even when no answer waits for it. Its replace flag is kept only for
    // save dialogs.
    etat().vus.append({sauver, titre, filtre, dossier, nom, sauver && demande_ecrasement});
    if (etat().reponses.empty()) {
      // Reported like a message box nobody expected; the dialog is cancelled.
      boite_message(QStringLiteral("Dialogue de fichier inattendu : ") + titre);
      return QString();
    }
    const QString r = etat().reponses.front();
    etat().reponses.pop_front();
    return r;
  }
  QString depart = dossier;
  // The starting path is dossier/nom, nom alone when there is no folder, or the folder alone when
  // there is no name.
  if (!nom.isEmpty()) depart = dossier.isEmpty() ? nom : dossier + QLatin1Char('/') + nom;
  if (sauver)
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titre, depart, filtre_qt(filtre), nullptr,
                                        demande_ecrasement ? QFileDialog::Options()
                                                           : QFileDialog::Options(QFileDialog::DontConfirmOverwrite));
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), titre, depart, filtre_qt(filtre));
}
}  // namespace

QString choisit_fichier_a_ouvrir(const QString& titre, const QString& filtre, const QString& dossier,
                                 const QString& nom) {
  return dialogue(false, titre, filtre, dossier, nom);
}

QString choisit_fichier_a_sauver(const QString& titre, const QString& filtre, const QString& dossier,
                                 const QString& nom, bool demande_ecrasement, const QString& suffixe) {
  const QString choisi = dialogue(true, titre, filtre, dossier, nom, demande_ecrasement);
  // A name typed without its suffix: the file written is the name with it,
  // so that is the one asked about. A name that stands already (the one
  // the dialog asked about) is taken as typed.
  if (suffixe.isEmpty() || choisi.isEmpty() || !QFileInfo(choisi).suffix().isEmpty() ||
      QFileInfo(choisi).exists() || QFileInfo(choisi).isSymLink())
    return choisi;
  const QString ecrit = choisi + QLatin1Char('.') + suffixe;
  // "partie" with suffix "pdf" gives "partie.pdf". If that name exists and the caller wanted the
  // question, any answer but Yes cancels with an empty name.
  if (demande_ecrasement && (QFileInfo(ecrit).exists() || QFileInfo(ecrit).isSymLink()) &&
      boite_message(QDir::toNativeSeparators(ecrit) + texte_message(216), boite::OUI_NON + boite::EXCLAMATION) !=
          boite::OUI)
    return QString();
  return ecrit;
}

QString filtre_qt(const QString& filtre) {
  const QStringList parts = filtre.split(QLatin1Char('|'));
  QStringList sortie;
  // Pieces are taken in pairs, and an unpaired last piece is ignored. A description that already
  // names its pattern is kept as is: " PGN (*.pgn)|*.pgn" gives "PGN (*.pgn)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    const QString motif = parts[i + 1].trimmed();
    sortie << (desc.contains(motif) ? desc : desc + QStringLiteral(" (") + motif + QLatin1Char(')'));
  }
  return sortie.join(QStringLiteral(";;"));
}

void DialoguesEnTest::repond(const QString& chemin) { etat().reponses.push_back(chemin); }
const QList<DialogueVu>& DialoguesEnTest::vus() { return etat().vus; }
void DialoguesEnTest::efface() { etat() = Etat{}; }
int DialoguesEnTest::reponses_restantes() { return static_cast<int>(etat().reponses.size()); }

}  // namespace plateforme
