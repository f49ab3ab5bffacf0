/*
 * Turns the game in hand into one learned line of db_eco, and adds a game's opening prefixes as
 * shipped-style lines. enrichit_partie_en_cours checks the base, plays the moves again, rejects a
 * duplicate, asks for confirmation and a rating, then stores the line under the opening
 * ouverture_de_partie finds. AjoutPrefixes prepares its two statements once and keeps a set of
 * lines already met, so one object can serve a whole file of games.
 */
#include "openings/enrichissement.h"

#include <QRegularExpression>
#include <QStringList>
#include <stdexcept>
#include <utility>

#include "chess/coups.h"
#include "chess/etat.h"
#include "chess/outils.h"
#include "openings/base_eco.h"
#include "openings/liens_ouvertures.h"
#include "openings/ligne_eco.h"
#include "openings/reglages_ouvertures.h"
#include "platform/boites.h"

namespace {

constexpr int TEXTE_DEJA_PRESENTE = 105;
constexpr int TEXTE_CONFIRME_DEBUT = 106;
constexpr int TEXTE_CONFIRME_FIN = 107;
constexpr int TEXTE_NOTE = 108;
constexpr int TEXTE_STOCKEE_DEBUT = 109;
constexpr int TEXTE_STOCKEE_FIN = 110;
constexpr int TEXTE_BASE_INACTIVE = 111;

// The opening a learned game is stored under: the one named for it while it
// was played; a game never named (loaded, or played with the analysis off)
// takes the shipped line its moves begin with, the longest.
std::pair<QString, QString> ouverture_de_partie(const std::string& coups) {
  if (!partie_en_main().eco_courant.empty() && partie_en_main().eco_courant != "inconnu")
    return {QString::fromStdString(partie_en_main().eco_courant), QString::fromStdString(partie_en_main().ouverture_courante)};
  const QStringList jetons = QString::fromStdString(coups).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Longest prefix first: tokens "1.e4 e5 2.Nf3" try "1.e4 e5 2.Nf3 *", then "1.e4 e5 *", then
  // "1.e4 *". Only shipped lines (knowledge 0) match.
  for (qsizetype n = jetons.size(); n > 0; --n) {
    auto rs = db_eco.requete(
        QStringLiteral("SELECT Eco_code, Eco_libelle FROM ECO WHERE Eco_coup = ? AND Eco_connaissance = 0 LIMIT 1"),
        {QStringList(jetons.mid(0, n)).join(QLatin1Char(' ')) + QStringLiteral(" *")});
    if (!rs.fin()) return {rs.texte(QStringLiteral("Eco_code")), rs.texte(QStringLiteral("Eco_libelle"))};
  }
  // No shipped line matched, so the current values are used as they are, possibly empty or
  // "inconnu".
  return {QString::fromStdString(partie_en_main().eco_courant), QString::fromStdString(partie_en_main().ouverture_courante)};
}

}  // namespace

std::optional<double> lit_note(const QString& saisie) {
  // Accepts forms like "12", "-3,5", "3." and ".5", but not an exponent or an empty text.
  static const QRegularExpression nombre(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
  QString t = saisie.trimmed();
  if (!nombre.match(t).hasMatch()) return std::nullopt;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || v < -1000.0 || v > 1000.0) return std::nullopt;
  return v;
}

void enrichit_partie_en_cours(float note_proposee) {
  try {
    if (active_base_con[profil_en_vigueur()] != 1 || rogne(texte_partie).empty()) {
      plateforme::boite_erreur(texte_ouvertures(TEXTE_BASE_INACTIVE));
      return;
    }
    // The moves as the program writes them after playing them from the start;
    // a game begun from a position of its own has no moves from there.
    std::string coups;
    // A game that did not begin from the start position leaves coups empty and is refused below.
    if (partie_du_debut()) {
      try {
        PositionGardee garde;
        couleur_joueur = BLANC;
        coups = movetext_de_ligne(texte_partie);
      } catch (const std::runtime_error&) {
        coups.clear();
      }
    }
    if (coups.empty()) {
      plateforme::boite_erreur(texte_ouvertures(850));
      return;
    }
    // A game without a result is stored with "*".
    const QString resultat = resultat_partie.empty() ? QStringLiteral("*") : QString::fromStdString(resultat_partie);
    const QString partie = QString::fromStdString(coups) + QLatin1Char(' ') + resultat;

    // The same learned line, as it is stored (its result included).
    if (db_eco.valeur(QStringLiteral("SELECT count(*) FROM ECO WHERE Eco_coup = ? AND Eco_connaissance = 1"), {partie})
            .toInt() > 0) {
      plateforme::boite_erreur(texte_ouvertures(TEXTE_DEJA_PRESENTE));
      return;
    }
    if (plateforme::boite_message(
            texte_ouvertures(TEXTE_CONFIRME_DEBUT) + partie + texte_ouvertures(TEXTE_CONFIRME_FIN), boite::OUI_NON) !=
        boite::OUI)
      return;
    std::optional<double> note;
    const QString proposee = QString::fromStdString(texte_nombre(note_proposee));
    // The prompt is asked again until the text reads as a rating. An empty answer cancels, but
    // spaces alone count as a bad rating and are asked again.
    while (!note) {
      const QString saisie = plateforme::boite_saisie(texte_ouvertures(TEXTE_NOTE), QString(), proposee);
      if (saisie.isEmpty()) return;  // cancelled
      note = lit_note(saisie);
    }
    const auto [code, libelle] = ouverture_de_partie(coups);
    db_eco.ajoute(QStringLiteral("ECO"), {{QStringLiteral("Eco_code"), code},
                                          {QStringLiteral("Eco_libelle"), libelle},
                                          {QStringLiteral("Eco_coup"), partie},
                                          {QStringLiteral("Eco_connaissance"), 1},
                                          {QStringLiteral("Eco_note"), static_cast<double>(static_cast<float>(*note))}});
    plateforme::boite_erreur(texte_ouvertures(TEXTE_STOCKEE_DEBUT) + partie + texte_ouvertures(TEXTE_STOCKEE_FIN));
  } catch (const std::exception& e) {
    signale_erreur_base(e);
  }
}

AjoutPrefixes::AjoutPrefixes()
    : cherche_(db_eco.instruction(QStringLiteral("SELECT 1 FROM ECO WHERE Eco_coup = ? LIMIT 1"))),
      ajout_(db_eco.instruction(
          QStringLiteral("INSERT INTO ECO (Eco_code, Eco_libelle, Eco_coup, Eco_connaissance) VALUES (?, ?, ?, 0)"))) {}

int AjoutPrefixes::ajoute(const QString& code, const std::vector<std::string>& prefixes) {
  int ajoutees = 0;
  for (const std::string& p : prefixes) {
    const QString ligne = QString::fromStdString(p) + QStringLiteral(" *");
    // A line met earlier in this run is skipped before any query. A line found in the base is
    // still remembered, so it is never looked up twice.
    if (vues_.contains(ligne)) continue;
    vues_.insert(ligne);
    if (cherche_.valeur({ligne}).isValid()) continue;
    // The code serves as both code and name.
    ajout_.execute({code, code, ligne});
    ++ajoutees;
  }
  return ajoutees;
}
