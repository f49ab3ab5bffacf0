#include "openings/maintenance_eco.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "openings/base_eco.h"
#include "openings/csv_eco.h"
#include "openings/ligne_eco.h"
#include "openings/liens_ouvertures.h"
#include "openings/reglages_ouvertures.h"
#include "platform/base_donnees.h"
#include "platform/boites.h"
#include "platform/evenements.h"
#include "platform/fichiers_bibliotheques.h"
#include "platform/fichiers_texte.h"
#include "platform/schemas_bases.h"

namespace {

constexpr int TEXTE_CONFIRME_VIDAGE = 225;
constexpr int TEXTE_VIDEE = 226;
constexpr int TEXTE_BASE_INACTIVE = 227;

QString natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

// A new file beside the base `cible`, for SQLite to write; thrown when it
// cannot be made.
void ouvre_copie(plateforme::FichierNeuf& copie, const QString& cible) {
  QString erreur;
  if (!copie.ouvre(cible, &erreur)) throw std::runtime_error(erreur.toStdString());
}
void met_copie_en_place(plateforme::FichierNeuf& copie, const QString& ancienne = {}) {
  QString erreur;
  if (!(ancienne.isEmpty() ? copie.valide(&erreur) : copie.valide_en_gardant(ancienne, &erreur)))
    throw std::runtime_error(erreur.toStdString());
}

// The other windows that hold the file open (the data grid).
bool tenue_ailleurs(const QString& chemin) {
  QStringList noms = plateforme::BaseDonnees::connexions_sur(chemin);
  noms.removeAll(db_eco.nom_connexion());
  if (noms.isEmpty()) return false;
  plateforme::boite_message(texte_ouvertures(852).arg(natif(chemin)),
                            boite::OK_SEUL);
  return true;
}

// db_eco open again on the base, whatever happened; an error there is said.
void rouvre_eco(const QString& chemin) {
  if (db_eco.ouverte()) return;
  try {
    ouvre_base_eco(chemin);
  } catch (const std::exception& e) {
    plateforme::boite_message(QString::fromUtf8(e.what()), boite::OK_SEUL);
  }
}

// What went wrong in a failed job, for the lines under the job's sentence:
// SQLite's words alone when the database only refused a statement (the
// job's sentence says it better), else the whole text.
QString detail_de(const std::exception& e) {
  const auto* base = dynamic_cast<const plateforme::ErreurBase*>(&e);
  if (base && base->texte().startsWith(plateforme::texte_message(780))) return base->detail();
  return QString::fromUtf8(e.what());
}

// The file the base's links name, where a job writes (the links stay).
QString fichier_de(const QString& chemin) {
  QString erreur;
  const QString cible = plateforme::cible_des_liens(chemin, &erreur);
  if (cible.isEmpty()) throw std::runtime_error(erreur.toStdString());
  return cible;
}

// Drops the rows of a repaired table whose moves do not read back (a
// damaged page may still give garbage SQLite reads): a CSV export of the
// base then loads again. Returns how many went.
int ecarte_coups_illisibles(plateforme::BaseDonnees& base) {
  QList<qint64> ecartees;
  {
    LecteurLignes lecteur;
    for (plateforme::JeuEnregistrements j = base.requete(QStringLiteral("SELECT rowid AS r, Eco_coup FROM ECO"));
         !j.fin(); j.suivant())
      if (!coups_relisibles(j.texte(QStringLiteral("Eco_coup")), lecteur)) ecartees << j.valeur(QStringLiteral("r")).toLongLong();
  }
  base.transaction([&] {
    for (qint64 r : ecartees) base.execute(QStringLiteral("DELETE FROM ECO WHERE rowid = ?"), {r});
  });
  return static_cast<int>(ecartees.size());
}

// The hourglass while a job runs.
struct Sablier {
  Sablier() { plateforme::curseur_attente(true); }
  ~Sablier() { plateforme::curseur_attente(false); }
};

}  // namespace

void vide_base_connaissance() {
  if (base_occupee()) return;
  if (active_base_con[profil_en_vigueur()] != 1) {
    plateforme::boite_erreur(texte_ouvertures(TEXTE_BASE_INACTIVE));
    return;
  }
  if (plateforme::boite_message(texte_ouvertures(TEXTE_CONFIRME_VIDAGE), boite::OUI_NON) != boite::OUI) return;
  try {
    db_eco.execute(QStringLiteral("DELETE FROM ECO WHERE Eco_connaissance = 1"));
    plateforme::boite_erreur(texte_ouvertures(TEXTE_VIDEE));
  } catch (const std::exception& e) {
    signale_erreur_base(e);
  }
}

void reorganise_base_eco() {
  if (base_occupee()) return;
  if (plateforme::boite_message(
          QStringLiteral("Réorganisation de la base de données ? (Cette opération peut prendre quelques minutes...)"),
          boite::OUI_NON + boite::EXCLAMATION) != boite::OUI)
    return;
  const QString chemin = QFileInfo(base_eco).absoluteFilePath();
  if (tenue_ailleurs(chemin)) return;
  GardeBase garde;
  try {
    plateforme::FichierNeuf copie;
    ouvre_copie(copie, fichier_de(chemin));
    {
      Sablier sablier;
      if (!db_eco.ouverte()) ouvre_base_eco(chemin);
      db_eco.compacte_vers(copie.provisoire());
      // The copy must be whole before it replaces the base.
      {
        plateforme::BaseDonnees verification(QStringLiteral("verification_compactage"));
        verification.ouvre(copie.provisoire());
        const QStringList problemes = verification.verifie();
        if (!problemes.isEmpty())
          throw plateforme::ErreurBase(texte_ouvertures(853), problemes.first());
      }
      db_eco.ferme();
      met_copie_en_place(copie);
      ouvre_base_eco(chemin);
    }
    plateforme::boite_message(QStringLiteral("La base de données est réorganisée avec succès !"), boite::OK_SEUL);
  } catch (const std::exception& e) {
    plateforme::curseur_attente(false);
    plateforme::boite_message(plateforme::avec_detail(texte_ouvertures(858), detail_de(e)), boite::OK_SEUL);
    rouvre_eco(chemin);
  }
}

BilanReparation repare_fichier_eco(const QString& chemin) {
  BilanReparation bilan;
  // The check runs on a connection of its own: db_eco may not be open when
  // the base could not be opened at start-up.
  {
    plateforme::BaseDonnees verif(QStringLiteral("verification_reparation"));
    try {
      verif.ouvre(chemin);
      bilan.problemes = verif.verifie();
    } catch (const plateforme::ErreurBase& e) {
      bilan.problemes << (e.detail().isEmpty() ? e.texte() : e.detail());
    }
  }
  if (bilan.problemes.isEmpty()) return bilan;

  const QString cible = fichier_de(chemin);
  db_eco.ferme();
  plateforme::FichierNeuf nouvelle;
  ouvre_copie(nouvelle, cible);
  plateforme::BaseDonnees::cree(nouvelle.provisoire(), schemas::base_eco());
  {
    plateforme::BaseDonnees source(QStringLiteral("source_reparation"));
    plateforme::BaseDonnees base_neuve(QStringLiteral("cible_reparation"));
    plateforme::TableRecuperee r;
    try {
      source.ouvre(chemin);
      base_neuve.ouvre(nouvelle.provisoire());
      // No journal file beside the new file: killed part way, it is dropped whole.
      base_neuve.valeur(QStringLiteral("PRAGMA journal_mode = MEMORY"));
      r = source.recupere_table(QStringLiteral("ECO"), base_neuve);
      bilan.ecartees = ecarte_coups_illisibles(base_neuve);
    } catch (const plateforme::ErreurBase& e) {
      // Nothing can be read: the file stays as it is.
      bilan.problemes << (e.detail().isEmpty() ? e.texte() : e.detail());
      r = {};
      bilan.ecartees = 0;
    }
    bilan.lignes = r.lignes - bilan.ecartees;
    bilan.pertes = r.zones_illisibles > 0;
  }
  if (bilan.lignes == 0) {
    bilan.issue = BilanReparation::ILLISIBLE;
    return bilan;  // the new file goes with `nouvelle`
  }
  // The damaged base keeps a name of its own, then the new one takes its
  // place in one rename: the base's name never names nothing.
  bilan.ancienne = cible + QStringLiteral(".endommagee-") +
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  met_copie_en_place(nouvelle, bilan.ancienne);
  bilan.issue = BilanReparation::REPAREE;
  return bilan;
}

void repare_base_eco() {
  if (base_occupee()) return;
  if (plateforme::boite_message(QStringLiteral("Lancement des réparations ?"), boite::OUI_NON + boite::EXCLAMATION) !=
      boite::OUI)
    return;
  const QString chemin = QFileInfo(base_eco).absoluteFilePath();
  if (tenue_ailleurs(chemin)) return;
  GardeBase garde;
  BilanReparation bilan;
  try {
    Sablier sablier;
    bilan = repare_fichier_eco(chemin);
  } catch (const std::exception& e) {
    plateforme::boite_message(plateforme::avec_detail(texte_ouvertures(859), detail_de(e)), boite::OK_SEUL);
    rouvre_eco(chemin);
    return;
  }
  rouvre_eco(chemin);
  QString message;
  switch (bilan.issue) {
    case BilanReparation::INTACTE:
      message = texte_ouvertures(854);
      break;
    case BilanReparation::REPAREE:
      message = texte_ouvertures(bilan.pertes ? 856 : 855).arg(bilan.lignes).arg(natif(bilan.ancienne));
      if (bilan.ecartees > 0) message += QLatin1Char(' ') + texte_ouvertures(972).arg(bilan.ecartees);
      break;
    case BilanReparation::ILLISIBLE:
      message = plateforme::avec_detail(texte_ouvertures(857).arg(natif(chemin)), bilan.problemes.value(0));
      break;
  }
  plateforme::boite_message(message, boite::OK_SEUL);
}
