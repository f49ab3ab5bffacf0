#include "gamefiles/liste_xml.h"

#include <QDir>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <optional>
#include <cerrno>

#include "play/parametres.h"
#include "chess/messages.h"
#include "gamefiles/lecture_pgn.h"
#include "localisation/textes_langue.h"
#include "platform/fichiers_texte.h"
#include "platform/langue_messages.h"

namespace pgn {

namespace {

const QString FIN = QStringLiteral("\r\n");

// The elements a game holds before its movetext, in their order.
const char* const ELEMENTS[] = {"Event", "Site",     "Date",     "Round", "White",    "Black",
                                "WhiteElo", "BlackElo", "ECO", "Opening", "Variation"};

QString echappe(const QString& valeur) {
  QString s;
  s.reserve(valeur.size());
  for (QChar c : valeur) {
    if (c == QLatin1Char('&'))
      s += QStringLiteral("&amp;");
    else if (c == QLatin1Char('<'))
      s += QStringLiteral("&lt;");
    else if (c == QLatin1Char('>'))
      s += QStringLiteral("&gt;");
    else if (c == QLatin1Char('"'))
      s += QStringLiteral("&quot;");
    else if (c == QLatin1Char('\''))
      s += QStringLiteral("&apos;");
    else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      s += QLatin1Char(' ');  // no control character is allowed in XML text
    else
      s += c;
  }
  return s;
}

// Appends one element, on its line, to the text of a game.
void ajoute_element(QString& s, const char* nom, const std::string& valeur) {
  const QLatin1String n(nom);
  s += QLatin1Char('<');
  s += n;
  s += QLatin1Char('>');
  s += echappe(QString::fromStdString(valeur));
  s += QLatin1String("</");
  s += n;
  s += QLatin1Char('>');
  s += FIN;
}

// A tag value as a PGN tag line writes it.
std::string echappe_tag(const std::string& v) {
  std::string s;
  for (char c : v) {
    if (c == '"' || c == '\\') s.push_back('\\');
    s.push_back(static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
  }
  return s;
}

// The elements of a game that become its tags.
bool element_de_partie(const QString& nom) {
  if (nom == QLatin1String("Comment") || nom == QLatin1String("SetUp") || nom == QLatin1String("FEN")) return true;
  for (const char* e : ELEMENTS)
    if (nom == QLatin1String(e)) return true;
  return false;
}

}  // namespace

QString debut_liste_xml(const QDateTime& quand) {
  const QLocale l = QLocale::system();
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>") + FIN + QStringLiteral("<!-- ") +
         QString::fromLatin1(NOM_PROGRAMME) + QLatin1Char(' ') + texte_version() + QStringLiteral(" - ") +
         l.toString(quand.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         l.toString(quand.time(), QLocale::LongFormat) + QStringLiteral("-->") + FIN + QStringLiteral("<LIST>") + FIN;
}

QString fin_liste_xml() { return QStringLiteral("</LIST>") + FIN; }

QString partie_xml(const std::string& tags, const std::string& coups) {
  QString s = QStringLiteral("<GAME>") + FIN;
  for (const char* nom : ELEMENTS) ajoute_element(s, nom, valeur_tag_pgn(std::string("[") + nom, tags));
  // A game from a position of its own names it before its moves.
  if (const std::string fen = valeur_tag_pgn("[FEN", tags); !fen.empty() && valeur_tag_pgn("[SetUp", tags) != "0") {
    ajoute_element(s, "SetUp", "1");
    ajoute_element(s, "FEN", fen);
  }
  ajoute_element(s, "Move", coups);
  ajoute_element(s, "Comment", valeur_tag_pgn("[Comment", tags));
  return s + QStringLiteral("</GAME>") + FIN;
}

QByteArray octets_liste_xml(const QString& parties, const QDateTime& quand) {
  return en_latin1(debut_liste_xml(quand) + parties + fin_liste_xml()).toLatin1();
}

QString en_latin1(const QString& texte) {
  QString s;
  s.reserve(texte.size());
  for (qsizetype i = 0; i < texte.size(); ++i) {
    char32_t u = texte[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
      u = QChar::surrogateToUcs4(texte[i].unicode(), texte[i + 1].unicode());
      ++i;
    }
    // ISO-8859-1 holds 80..9F too, but as controls no text means: those and
    // everything above FF become references.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
      s += QChar(static_cast<char16_t>(u));
    else if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF)
      s += QStringLiteral("&#65533;");  // a half pair names no character
    else
      s += QStringLiteral("&#%1;").arg(static_cast<uint>(u));
  }
  return s;
}

bool lit_liste_xml(const QByteArray& document, std::vector<PartieXml>& parties, QString* erreur) {
  parties.clear();
  if (document.size() > TAILLE_MAX_DOCUMENT_XML) {
    if (erreur) *erreur = texte(824).arg(TAILLE_MAX_DOCUMENT_XML / 1024);
    return false;
  }
  QXmlStreamReader x(document);
  // The open elements with the text met directly inside each.
  std::vector<std::pair<QString, QString>> pile;
  bool dans_partie = false;
  while (!x.atEnd()) {
    switch (x.readNext()) {
      case QXmlStreamReader::StartElement:
        if (x.name() == QLatin1String("GAME")) {
          parties.emplace_back();
          dans_partie = true;
        }
        pile.emplace_back(x.name().toString(), QString());
        break;
      case QXmlStreamReader::Characters:
        if (!pile.empty()) pile.back().second += x.text();
        break;
      case QXmlStreamReader::DTD:
        // A game list has no document type: declarations and entities are refused.
        x.raiseError(texte(894));
        break;
      case QXmlStreamReader::EndElement: {
        if (pile.empty()) break;
        const auto [nom, texte] = pile.back();
        pile.pop_back();
        if (nom == QLatin1String("GAME")) dans_partie = false;
        if (texte.trimmed().isEmpty()) break;  // no text, or the blanks between elements
        // Text outside any GAME makes a game of its own, until a GAME starts.
        if (!dans_partie) {
          parties.emplace_back();
          dans_partie = true;
        }
        PartieXml& p = parties.back();
        const std::string t = texte.toStdString();
        if (nom == QLatin1String("Move")) {
          p.coups = t;
        } else if (element_de_partie(nom)) {
          const std::string n = nom.toStdString();
          p.tags.emplace_back(n, t);
          p.lignes_tags.push_back("[" + n + " \"" + echappe_tag(t) + "\"]");
        }
        break;
      }
      default:
        break;
    }
  }
  if (x.hasError()) {
    // Qt's words after the program's.
    if (erreur) *erreur = plateforme::avec_detail(texte(897), x.errorString());
    parties.clear();
    return false;
  }
  return true;
}

namespace {

// A game list read in blocks, as the reader reads it: whether it is one,
// its games (the GAME elements under the root), its encoding, and the byte
// where the end tag of its root begins. The reader counts characters, not
// bytes: a decoder of the same encoding follows it one block behind, and
// the two blocks that hold the end tag are decoded byte by byte to find the
// byte of its "</".
class ParcoursListe {
 public:
  // Gives the next block; false once the list is refused (`erreur`).
  bool donne(const QByteArray& bloc) {
    if (!erreur.isEmpty()) return false;
    if (lus == 0) premiers = bloc.left(4);
    x.addData(bloc);
    sans_jeton += bloc.size();
    while (!x.atEnd()) {
      const QXmlStreamReader::TokenType t = x.readNext();
      if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError) break;
      sans_jeton = 0;
      if (t == QXmlStreamReader::StartDocument) declare = x.documentEncoding().toString();
      if (t == QXmlStreamReader::DTD) x.raiseError(QStringLiteral("DTD"));
      if (t == QXmlStreamReader::StartElement) {
        if (profondeur == 0 && x.name() != QLatin1String("LIST")) x.raiseError(texte(896).arg(QStringLiteral("<LIST>")));
        racine = true;
        if (++profondeur == 2 && x.name() == QLatin1String("GAME")) ++parties;
      }
      if (t == QXmlStreamReader::EndElement && --profondeur == 0) trouve_fin(bloc, x.characterOffset());
    }
    if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
      erreur = x.errorString();
      return false;
    }
    if (fin < 0 && !precedent.isEmpty()) {
      // The decoder catches up with the block before this one.
      if (!decodeur.isValid()) decodeur = QStringDecoder(encodage());
      unites += QString(decodeur(precedent)).size();
      octets_decodes += precedent.size();
    }
    precedent = bloc;
    lus += bloc.size();
    if (sans_jeton > FichierPgn::PARTIE_MAX) {
      // A text, a name or a comment without end would grow the reader's memory with the file.
      erreur = plateforme::texte_message(938).arg(FichierPgn::PARTIE_MAX >> 20);
      return false;
    }
    return true;
  }
  // After the last block: false when it was not a whole list.
  bool termine() {
    if (!erreur.isEmpty()) return false;
    if (!racine) erreur = texte(896).arg(QStringLiteral("<LIST>"));
    // What follows the end tag (a line end, some blanks) is written again
    // after the games.
    else if (fin < 0 || lus - fin > (1 << 16)) erreur = texte(896).arg(QStringLiteral("</LIST>"));
    return erreur.isEmpty();
  }
  // The list's encoding, without a byte order mark.
  QStringEncoder encodeur() const {
    const auto e = encodage_unicode();
    return e ? QStringEncoder(*e) : QStringEncoder(declare.toLatin1().constData());
  }
  // ISO-8859-1 or Windows-1252: every character of en_latin1 is written as it is.
  bool latin1() const {
    const QString d = declare.toLower();
    return d == QLatin1String("iso-8859-1") || d == QLatin1String("latin1") || d == QLatin1String("windows-1252") ||
           d == QLatin1String("cp1252");
  }
  // The encoding the reader reads the list in, when it is UTF-8, 16 or 32
  // (every character written as it is): a byte order mark or the first "<"
  // in UTF-16 or UTF-32 before the declaration, else the declaration, else
  // UTF-8 when it declares none.
  std::optional<QStringConverter::Encoding> encodage_unicode() const {
    if (const auto e = QStringConverter::encodingForData(premiers, u'<'); e && *e != QStringConverter::Utf8) return e;
    if (declare.isEmpty()) return QStringConverter::Utf8;
    const auto e = QStringConverter::encodingForName(declare.toLatin1().constData());
    if (e && *e != QStringConverter::Latin1 && *e != QStringConverter::System) return e;
    return std::nullopt;
  }

  QString erreur;
  std::int64_t fin = -1, lus = 0;
  int parties = 0;

 private:
  QByteArray encodage() const {
    const auto e = encodage_unicode();
    return e ? QByteArray(QStringConverter::nameForEncoding(*e)) : declare.toLatin1();
  }
  // The reader stands `caracteres` after the start, just past the root's end
  // tag, whose last byte came with `bloc`.
  void trouve_fin(const QByteArray& bloc, std::int64_t caracteres) {
    if (!decodeur.isValid()) decodeur = QStringDecoder(encodage());
    const QByteArray vue = precedent + bloc;
    QString decode;
    std::vector<qsizetype> debuts;  // the byte of `vue` where each unit of `decode` begins
    qsizetype debut = 0;
    for (qsizetype i = 0; i < vue.size() && unites + decode.size() < caracteres; ++i) {
      const QString s = decodeur(QByteArrayView(vue).sliced(i, 1));
      if (s.isEmpty()) continue;
      decode += s;
      debuts.insert(debuts.end(), s.size(), debut);
      debut = i + 1;
    }
    const qsizetype k = decode.left(std::max<std::int64_t>(0, caracteres - unites)).lastIndexOf(QStringLiteral("</"));
    if (k >= 0) fin = octets_decodes + debuts[static_cast<std::size_t>(k)];
  }

  QXmlStreamReader x;
  QStringDecoder decodeur;
  QByteArray premiers, precedent;
  QString declare;
  bool racine = false;
  int profondeur = 0;
  // What the decoder was given: bytes, and the characters it made of them.
  std::int64_t octets_decodes = 0, unites = 0;
  // The bytes given to the reader since its last token.
  std::int64_t sans_jeton = 0;
};

}  // namespace

bool ajoute_a_liste_xml(const QString& chemin, const QString& parties, QString* erreur) {
  auto refus = [&](const QString& pourquoi) {
    if (erreur) *erreur = pourquoi;
    return false;
  };
  auto pas_une_liste = [](const QString& pourquoi) { return plateforme::avec_detail(texte(895), pourquoi); };
  auto illisible = [&] {
    return refus(plateforme::texte_message(808).arg(QDir::toNativeSeparators(chemin), qt_error_string(errno)));
  };
  // Reads the file's first `jusqu_a` bytes (all when -1) into `p`.
  QByteArray bloc(1 << 16, Qt::Uninitialized);
  auto parcourt = [&](ParcoursListe& p, std::int64_t jusqu_a, plateforme::FichierLu& f) {
    for (std::int64_t reste = jusqu_a < 0 ? INT64_MAX : jusqu_a; reste > 0;) {
      const std::int64_t n = f.lit(bloc.data(), std::min<std::int64_t>(bloc.size(), reste));
      if (n <= 0) return n == 0;
      reste -= n;
      if (!p.donne(bloc.left(n))) break;
    }
    return true;
  };
  // The whole list is checked as it is read; the games go before the end
  // tag of its root, where the reader itself finds it (a comment or a text
  // after the root may hold "</LIST>" too).
  plateforme::FichierLu f;
  if (!f.ouvre(chemin, erreur)) return false;
  ParcoursListe liste;
  if (!parcourt(liste, -1, f)) return illisible();
  if (!liste.termine()) return refus(pas_une_liste(liste.erreur));
  QByteArray suite(static_cast<qsizetype>(liste.lus - liste.fin), Qt::Uninitialized);
  if (!f.place(liste.fin) || f.lit(suite.data(), suite.size()) != suite.size()) return illisible();
  // The games in the list's encoding; a character an encoding other than
  // UTF-8, 16 or 32 may lack is written as a reference.
  QString ecrit = en_latin1(parties);
  if (!liste.encodage_unicode() && !liste.latin1()) {
    QString ascii;
    for (QChar c : ecrit) ascii += c.unicode() < 0x80 ? QString(c) : QStringLiteral("&#%1;").arg(c.unicode());
    ecrit = ascii;
  }
  QStringEncoder encodeur = liste.encodeur();
  const QByteArray octets = encodeur(ecrit);
  // The list as it would stand is read again: one well-formed list, the
  // games added last under its root, or nothing is written.
  ParcoursListe apres;
  if (!f.place(0) || !parcourt(apres, liste.fin, f)) return illisible();
  apres.donne(octets + suite);
  if (encodeur.hasError() || !apres.termine() || apres.fin != liste.fin + octets.size() ||
      apres.parties != liste.parties + parties.count(QStringLiteral("<GAME>")))
    return refus(pas_une_liste(::texte(984).arg(QString::fromLatin1(encodeur.name()))));
  f.ferme();
  return plateforme::remplace_fin(chemin, liste.fin, octets + suite, erreur);
}

}  // namespace pgn
