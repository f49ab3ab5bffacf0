/*
 * Prints or previews a table report described by a JSON definition file. lit_definition reads and
 * checks that file into a Definition holding the query, its bound values, a title and the columns.
 * lance_etat runs the query on the given database, converts each row to display strings through
 * valeur_affichee, and closes the database. It then draws the table in landscape on a print job
 * whose destination depends on imp. A definition, database or printing error is shown in an error
 * box titled with the executable's name, and lance_etat then returns false.
 */
#include "app/etats.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

#include "play/parametres.h"
#include "localisation/textes_langue.h"
#include "openings/reglages_ouvertures.h"
#include "platform/fichiers_texte.h"
#include "platform/base_donnees.h"
#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/imprimante.h"
#include "play/impression.h"

namespace {

// Keeps the message as a QString, so the error box shows it as given rather than through the
// std::string of what().
struct ErreurEtat : std::runtime_error {
  explicit ErreurEtat(const QString& t) : std::runtime_error(t.toStdString()), texte(t) {}
  QString texte;
};

// entete is the printed heading and champ the query field read for the column. largeur goes to the
// printed table unchanged. date turns on date reformatting.
struct Colonne {
  QString entete, champ;
  double largeur = 0;
  bool date = false;
};

struct Definition {
  QString titre, requete;
  QVariantList valeurs;
  QList<Colonne> colonnes;
};

// Throws ErreurEtat in these cases: the file is missing; it cannot be read within the small-file
// limit; it is not a JSON object; or it lacks a string "requete" or an array "colonnes". The
// remaining keys are optional, and a missing column key gives an empty string or a zero width.
Definition lit_definition(const QString& chemin) {
  if (!QFileInfo::exists(chemin))
    throw ErreurEtat(texte(910).arg(QDir::toNativeSeparators(chemin)));
  QByteArray octets;
  QString pourquoi;
  if (!plateforme::lit_octets(chemin, octets, plateforme::LIMITE_PETIT_FICHIER, &pourquoi)) throw ErreurEtat(pourquoi);
  QJsonParseError erreur;
  const QJsonDocument doc = QJsonDocument::fromJson(octets, &erreur);
  // For a document that is not an object this gives an empty object, and the check below rejects
  // that document.
  const QJsonObject o = doc.object();
  if (erreur.error != QJsonParseError::NoError || !doc.isObject() || !o.value("requete").isString() ||
      !o.value("colonnes").isArray())
    throw ErreurEtat(texte(912).arg(QFileInfo(chemin).fileName()));
  Definition d;
  d.requete = o.value("requete").toString();
  const int numero = o.value("titre_texte").toInt();
  // A positive titre_texte takes the title from the language texts, with the '&' accelerator marks
  // removed. When this yields nothing, the literal "titre" value is used.
  d.titre = numero > 0 ? texte(numero).remove(QLatin1Char('&')) : QString();
  if (d.titre.isEmpty()) d.titre = o.value("titre").toString();
  // Values bound to the query, in the order the file lists them.
  for (const QJsonValue v : o.value("valeurs").toArray()) d.valeurs << v.toVariant();
  for (const QJsonValue v : o.value("colonnes").toArray()) {
    const QJsonObject c = v.toObject();
    d.colonnes.append({c.value("entete").toString(), c.value("champ").toString(), c.value("largeur").toDouble(),
                       c.value("format").toString() == QLatin1String("date")});
  }
  return d;
}

QString valeur_affichee(const QVariant& v, bool date) {
  if (v.isNull()) return QString();
  const QString t = v.toString();
  if (!date) return t;
  // Only the first ten characters are parsed as year-month-day. A parsed date is shown month first
  // when cle_langue is 2, otherwise day first. A value that does not parse is shown as stored.
  const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) return t;
  return d.toString(cle_langue == 2 ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

QString nom_executable() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

}  // namespace

bool lance_etat(const QString& modele, const QString& base) {
  try {
    // dossier_etats is joined to the file name by plain concatenation, so it has to end with a
    // separator.
    const Definition d = lit_definition(dossier_etats + modele);
    // The rows are read first, the database closed before printing.
    QList<QStringList> lignes;
    {
      plateforme::BaseDonnees bd(QStringLiteral("etat"));
      bd.ouvre(plateforme::chemin_absolu(base));
      plateforme::JeuEnregistrements rs = bd.requete(d.requete, d.valeurs);
      for (; !rs.fin(); rs.suivant()) {
        QStringList l;
        // Each cell is fetched by its column's field name, so the printed column order follows the
        // definition, not the query's select list.
        for (const Colonne& c : d.colonnes) l << valeur_affichee(rs.valeur(c.champ), c.date);
        lignes << l;
      }
    }
    TableImpression table;
    for (const Colonne& c : d.colonnes) {
      table.entetes << c.entete;
      table.largeurs << c.largeur;
    }
    table.nb_lignes = static_cast<int>(lignes.size());
    // The lambda holds lignes by reference, and dessine_table uses it within this scope. value()
    // gives an empty string for a column a row lacks.
    table.cellule = [&lignes](int ligne, int colonne) { return lignes[ligne].value(colonne); };

    const QString titre = d.titre.trimmed().toUpper();
    // imp 0 sends the job to the preview; any other value sends it to the printer.
    plateforme::Imprimante travail(
        imp == 0 ? plateforme::Imprimante::Destination::apercu : plateforme::Imprimante::Destination::imprimante,
        titre);
    travail.paysage(true);
    dessine_table(travail, table, titre, tampon_impression(), QStringLiteral("Arial"), 10);
    // The job's own success or failure becomes the report's result.
    return travail.termine();
  } catch (const ErreurEtat& e) {
    plateforme::boite_erreur(e.texte, nom_executable());
  } catch (const plateforme::ErreurBase& e) {
    plateforme::boite_erreur(e.texte(), nom_executable());
  } catch (const plateforme::ErreurImpression& e) {
    plateforme::boite_erreur(e.texte(), nom_executable());
  }
  // Reached only after one of the error boxes above.
  return false;
}

void menu_edt_eco_Click() { lance_etat(QStringLiteral("lis_eco.rpt"), base_eco); }
void menu_edt_enrichie_Click() { lance_etat(QStringLiteral("lis_con.rpt"), base_eco); }
void menu_pc_edt_Click(int Index) {
  lance_etat(Index == 0 ? QStringLiteral("lis_pc1.rpt") : QStringLiteral("lis_pc2.rpt"), base_corres);
}
