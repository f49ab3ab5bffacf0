#include "platform/reglages_utilisateur.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/fichiers_texte.h"

namespace plateforme {

namespace {
QString& dossier_impose() {
  static QString d;
  return d;
}

// Section and key names are used as they stand; QSettings only needs the
// slash of "Recent Files/RecentFile1" to be ours, so a slash inside a name
// becomes a blank.
QString nom_propre(QString s) {
  s.replace(QLatin1Char('/'), QLatin1Char(' '));
  s.replace(QLatin1Char('\\'), QLatin1Char(' '));
  return s;
}
}  // namespace

void definit_dossier_reglages(const QString& dossier) { dossier_impose() = dossier; }

QString dossier_reglages() {
  if (!dossier_impose().isEmpty()) return dossier_impose();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString fichier_reglages(const QString& application) {
  const QString app = nom_propre(application);
  return QDir(dossier_reglages()).filePath(app + QLatin1Char('/') + app + QStringLiteral(".conf"));
}

namespace {

// The store is an INI file in the form QSettings writes (UTF-8; names with
// %XX escapes; a value quoted when it holds a separator, with backslash
// escapes), read and written whole through the file door: a named pipe, a
// device or a file over LIMITE_PETIT_FICHIER there is refused at once, the
// program goes on with an empty store, and the file is left as it stands.
using Section = std::vector<std::pair<QString, QString>>;
struct Magasin {
  std::vector<std::pair<QString, Section>> sections;
  bool lisible = true;  // false: refused by the door, never written over
  Section* section(const QString& nom, bool cree) {
    for (auto& [n, s] : sections)
      if (n == nom) return &s;
    if (!cree) return nullptr;
    sections.emplace_back(nom, Section{});
    return &sections.back().second;
  }
};

QString nom_lu(const QString& t) {
  QString r;
  for (qsizetype i = 0; i < t.size(); ++i) {
    bool ok = false;
    if (t[i] == QLatin1Char('%') && i + 2 < t.size() && t[i + 1] == QLatin1Char('U')) {
      const uint u = t.mid(i + 2, 4).toUInt(&ok, 16);
      if (ok) r += QChar(char16_t(u)), i += 5;
    } else if (t[i] == QLatin1Char('%')) {
      const uint u = t.mid(i + 1, 2).toUInt(&ok, 16);
      if (ok) r += QChar(char16_t(u)), i += 2;
    }
    if (!ok) r += t[i] == QLatin1Char('\\') ? QLatin1Char('/') : t[i];
  }
  return r;
}

QString nom_ecrit(const QString& t) {
  QString r;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.')
      r += c;
    else if (u <= 0xFF)
      r += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    else
      r += QStringLiteral("%U%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
  }
  return r;
}

QString valeur_lue(const QString& brute) {
  QString t = brute.trimmed(), r;
  if (t.startsWith(QLatin1String("@@"))) t.remove(0, 1);
  bool guillemets = false;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == QLatin1Char('"')) {
      guillemets = !guillemets;
    } else if (c == QLatin1Char('\\') && i + 1 < t.size()) {
      const QChar e = t[++i];
      const int k = QStringLiteral("abfnrtv").indexOf(e);
      qsizetype n = 0;  // \xHHHH, as older files write a character
      while (e == QLatin1Char('x') && n < 4 && i + 1 + n < t.size() && std::isxdigit(static_cast<unsigned char>(t[i + 1 + n].toLatin1()))) ++n;
      if (n > 0) r += QChar(char16_t(t.mid(i + 1, n).toUInt(nullptr, 16))), i += n;
      else r += k >= 0 ? QChar(char16_t(u"\a\b\f\n\r\t\v"[k])) : e;
    } else {
      r += c;
    }
  }
  return r;
}

QString valeur_ecrite(const QString& v) {
  QString r = v.startsWith(QLatin1Char('@')) ? QStringLiteral("@") : QString();
  bool guillemets = v != v.trimmed();
  for (QChar c : v) {
    const int k = QStringLiteral("\a\b\f\n\r\t\v").indexOf(c);
    if (c == QLatin1Char('\\') || c == QLatin1Char('"')) r += QLatin1Char('\\'), r += c;
    else if (k >= 0) r += QLatin1Char('\\'), r += QLatin1Char("abfnrtv"[k]);
    else r += c;
    guillemets = guillemets || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('=');
  }
  return guillemets ? QLatin1Char('"') + r + QLatin1Char('"') : r;
}

// A refusal is said once a run on the error stream, with the door's words.
void signale(const QString& erreur) {
  static QString dit;
  if (erreur == dit) return;
  dit = erreur;
  std::fprintf(stderr, "Morvandel: %s\n", qPrintable(erreur));
}

Magasin lit_magasin(const QString& application) {
  Magasin m;
  const QString chemin = fichier_reglages(application);
  if (!QFileInfo::exists(chemin)) return m;  // nothing yet (or a dangling link, written through)
  QByteArray octets;
  QString erreur;
  if (!lit_octets(chemin, octets, LIMITE_PETIT_FICHIER, &erreur)) {
    signale(erreur);
    m.lisible = false;
    return m;
  }
  Section* en_cours = m.section(QStringLiteral("General"), true);
  for (QString ligne : QString::fromUtf8(octets).split(QLatin1Char('\n'))) {
    ligne = ligne.trimmed();
    if (ligne.startsWith(QLatin1Char('[')) && ligne.endsWith(QLatin1Char(']'))) {
      en_cours = m.section(nom_lu(ligne.mid(1, ligne.size() - 2)), true);
    } else if (const qsizetype egal = ligne.indexOf(QLatin1Char('=')); egal > 0 && !ligne.startsWith(QLatin1Char(';'))) {
      en_cours->emplace_back(nom_lu(ligne.left(egal).trimmed()), valeur_lue(ligne.mid(egal + 1)));
    }
  }
  return m;
}

void ecrit_magasin(const QString& application, const Magasin& m) {
  if (!m.lisible) return;
  QByteArray octets;
  for (const auto& [nom, cles] : m.sections) {
    if (cles.empty()) continue;
    if (!octets.isEmpty()) octets += '\n';
    octets += '[' + nom_ecrit(nom).toUtf8() + "]\n";
    for (const auto& [k, v] : cles) octets += nom_ecrit(k).toUtf8() + '=' + valeur_ecrite(v).toUtf8() + '\n';
  }
  const QString chemin = fichier_reglages(application);
  QDir().mkpath(QFileInfo(chemin).path());
  QString erreur;
  if (!remplace_fichier(chemin, octets, &erreur)) signale(erreur);
}

}  // namespace

QString lit_reglage(const QString& application, const QString& section, const QString& cle, const QString& defaut) {
  Magasin m = lit_magasin(application);
  if (const Section* s = m.section(nom_propre(section), false))
    for (const auto& [k, v] : *s)
      if (k == nom_propre(cle)) return v;
  return defaut;
}

void ecrit_reglage(const QString& application, const QString& section, const QString& cle, const QString& valeur) {
  Magasin m = lit_magasin(application);
  Section& s = *m.section(nom_propre(section), true);
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& kv) { return kv.first == nom_propre(cle); });
  if (it != s.end()) it->second = valeur;
  else s.emplace_back(nom_propre(cle), valeur);
  ecrit_magasin(application, m);
}

void efface_reglage(const QString& application, const QString& section, const QString& cle) {
  Magasin m = lit_magasin(application);
  if (Section* s = m.section(nom_propre(section), false)) {
    std::erase_if(*s, [&](const auto& kv) { return kv.first == nom_propre(cle); });
    ecrit_magasin(application, m);
  }
}

std::vector<std::pair<QString, QString>> lit_section(const QString& application, const QString& section) {
  Magasin m = lit_magasin(application);
  const Section* s = m.section(nom_propre(section), false);
  std::vector<std::pair<QString, QString>> r = s ? *s : Section{};
  // Keys in natural order: the same text, then the trailing number as a
  // number (RecentFile2 before RecentFile10).
  auto decoupe = [](const QString& k) {
    qsizetype i = k.size();
    while (i > 0 && k[i - 1].isDigit()) --i;
    return std::make_pair(k.left(i), i < k.size() ? k.mid(i).toLongLong() : -1LL);
  };
  std::stable_sort(r.begin(), r.end(), [&](const auto& a, const auto& b) {
    const auto da = decoupe(a.first), db = decoupe(b.first);
    if (da.first != db.first) return da.first < db.first;
    return da.second < db.second;
  });
  return r;
}

}  // namespace plateforme
