/*
 * Plays a sound file through one lazily created QSoundEffect or, once SonsEnTest::active has been
 * called, records each requested path in a recording player instead. joue_fichier_son and
 * sortie_audio_presente go to the recorder while it exists, otherwise to the single system player.
 * The system player looks for an audio output once per run and returns success without playing
 * when there is none.
 */
#include "platform/son.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <cstdio>
#include <memory>

#include "platform/fichiers_bibliotheques.h"

namespace plateforme {

namespace {

class LecteurSysteme : public LecteurSon {
 public:
  bool joue(const QString& chemin) override {
    // An empty path stops whatever is playing and counts as success.
    if (chemin.isEmpty()) {
      if (effet_) effet_->stop();
      return true;
    }
    // Read by the file door, which never waits on a pipe: the player gets
    // the program's own copy of the bytes.
    QByteArray octets;
    if (!lit_son(chemin, octets)) return false;
    if (!sortie_presente()) return true;  // silent machine: nothing to hear, nothing wrong
    if (!effet_) effet_ = std::make_unique<QSoundEffect>();
    effet_->stop();
    donne_son(*effet_, octets);
    effet_->play();
    return true;
  }

  bool sortie_presente() {
    // The answer is cached after the first call; without a QCoreApplication instance the output
    // counts as absent.
    if (!verifie_) {
      verifie_ = true;
      present_ = QCoreApplication::instance() != nullptr && !QMediaDevices::audioOutputs().isEmpty();
      if (!present_)
        std::fprintf(stderr, "Morvandel: no audio output found, sounds are off for this session.\n");
    }
    return present_;
  }

 private:
  std::unique_ptr<QSoundEffect> effet_;
  bool verifie_ = false;
  bool present_ = false;
};

class LecteurEnregistreur : public LecteurSon {
 public:
  bool joue(const QString& chemin) override {
    // Every path is kept, even when a failure is being simulated.
    joues.append(chemin);
    return !echec;
  }
  QStringList joues;
  bool echec = false;
};

LecteurSysteme& systeme() {
  static LecteurSysteme l;
  return l;
}
std::unique_ptr<LecteurEnregistreur>& enregistreur() {
  static std::unique_ptr<LecteurEnregistreur> l;
  return l;
}

}  // namespace

bool joue_fichier_son(const QString& chemin) {
  if (enregistreur()) return enregistreur()->joue(chemin);
  return systeme().joue(chemin);
}

bool sortie_audio_presente() {
  // While the recorder is on, no output is reported, whatever the machine has.
  if (enregistreur()) return false;
  return systeme().sortie_presente();
}

void SonsEnTest::active() { enregistreur() = std::make_unique<LecteurEnregistreur>(); }
void SonsEnTest::desactive() { enregistreur().reset(); }
bool SonsEnTest::actif() { return enregistreur() != nullptr; }
void SonsEnTest::echoue(bool echec) {
  if (enregistreur()) enregistreur()->echec = echec;
}
const QStringList& SonsEnTest::joues() {
  static const QStringList vide;
  // Without a recorder a static empty list is returned, so the reference stays valid.
  return enregistreur() ? enregistreur()->joues : vide;
}
// Only clears the recorded paths and the simulated failure; the recorder stays active.
void SonsEnTest::efface() {
  if (enregistreur()) {
    enregistreur()->joues.clear();
    enregistreur()->echec = false;
  }
}

}  // namespace plateforme
