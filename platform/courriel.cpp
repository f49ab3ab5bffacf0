/*
 * Builds an e-mail message, with optional attached files, and hands it to a local sendmail-style
 * program. compose_courriel first checks both addresses and the subject with defaut_adresse and
 * defaut_sujet, then reads every attachment. Only after that does it write the headers, a
 * quoted-printable text part and, when there are files, base64 parts under a multipart boundary.
 * envoie_courriel composes with the current time and a fresh Message-ID, finds the program through
 * programme_envoi, writes the message to its standard input and waits for it in a local event loop
 * bounded by a timer. The file-scope values essai_actif, programme_essai and delai_ms are shared
 * with CourrielsEnTest, which lets tests point at another program and shorten the wait.
 */
#include "platform/courriel.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <algorithm>

#include "platform/evenements.h"
#include "platform/fichiers_texte.h"
#include "platform/langue_messages.h"

namespace plateforme {

namespace {

// Time envoie_courriel waits for the transport program to finish, 120 s. definit_delai_ms also
// falls back to this value.
constexpr int DELAI_NORMAL_MS = 120 * 1000;
// Past this size an attachment is refused: the whole message is built in
// memory and mail servers refuse far less.
constexpr std::int64_t TAILLE_MAX_PIECE = std::int64_t(20) << 20;

// When true, programme_envoi looks only at programme_essai and never searches the system paths.
// Set and cleared only by CourrielsEnTest.
bool essai_actif = false;
QString programme_essai;
// Always positive, because definit_delai_ms replaces zero or a negative value with the default.
int delai_ms = DELAI_NORMAL_MS;

// Every header line and body line of the composed message ends with this pair.
const QByteArray CRLF("\r\n");

// Besides CR and LF, this counts NEL, the Unicode line and paragraph separators, vertical tab and
// form feed as line breaks. An address or subject holding any of them is refused, so the text can
// never start a header line of its own.
bool est_saut_de_ligne(QChar c) {
  return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x85) || c == QChar(0x2028) ||
         c == QChar(0x2029) || c == QChar(0x0B) || c == QChar(0x0C);
}

// What the user is shown of a refused text: its line breaks visible.
QString visible(const QString& texte) {
  // Each CR becomes the two characters \r and each LF becomes \n. Any other control character
  // becomes \xHH, so a tab shows as \x09.
  QString v;
  for (QChar c : texte) {
    if (c == QLatin1Char('\r'))
      v += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n'))
      v += QStringLiteral("\\n");
    else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      v += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      v += c;
  }
  // The result is at most 80 characters: 77 kept plus "...".
  if (v.size() > 80) v = v.left(77) + QStringLiteral("...");
  return v;
}

// Letters, digits and the listed symbols form the atom characters of an address's local part. Dots
// are handled separately by partie_locale_valide.
bool atexte(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return QByteArray("!#$%&'*+-/=?^_`{|}~").contains(c);
}

// The domain may hold at most 253 bytes. Each dot-separated label holds 1 to 63 letters, digits or
// hyphens and neither starts nor ends with a hyphen. "a..b" or a trailing dot yields an empty
// label and is refused. A single label such as "localhost" passes.
bool domaine_valide(const QByteArray& d) {
  if (d.isEmpty() || d.size() > 253) return false;
  for (const QByteArray& etiquette : d.split('.')) {
    if (etiquette.isEmpty() || etiquette.size() > 63) return false;
    if (etiquette.startsWith('-') || etiquette.endsWith('-')) return false;
    for (char c : etiquette)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

bool partie_locale_valide(const QByteArray& l) {
  // The local part holds at most 64 bytes. A dot may appear only between atom characters: never
  // first, never last, never doubled.
  if (l.isEmpty() || l.size() > 64 || l.startsWith('.') || l.endsWith('.') || l.contains("..")) return false;
  for (char c : l)
    if (c != '.' && !atexte(c)) return false;
  return true;
}

// Gives the low four bits as an uppercase hex digit; callers pass u >> 4 and u to get the two
// digits of one byte.
char hexa(int n) { return "0123456789ABCDEF"[n & 15]; }

// One RFC 2047 encoded word "=?UTF-8?Q?...?=" per group of characters, each
// word at most `largeur` characters long, a character's bytes never split.
QList<QByteArray> mots_encodes(const QString& texte, int largeur) {
  const QByteArray debut("=?UTF-8?Q?"), fin("?=");
  QList<QByteArray> mots;
  QByteArray courant;
  // Works character by character so that a character's UTF-8 bytes always land in the same encoded
  // word.
  for (qsizetype i = 0; i < texte.size(); ++i) {
    QString caractere(texte[i]);
    // A surrogate pair is taken whole, so a character beyond the BMP becomes its four UTF-8 bytes
    // rather than two invalid halves.
    if (texte[i].isHighSurrogate() && i + 1 < texte.size()) caractere += texte[++i];
    QByteArray code;
    for (char o : caractere.toUtf8()) {
      const auto u = static_cast<unsigned char>(o);
      // In Q encoding a space becomes '_'. Letters, digits and !*+-/ stay as they are. Every other
      // byte becomes =XX, so "é" (UTF-8 C3 A9) gives "=C3=A9".
      if (u == ' ')
        code += '_';
      else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '!' ||
               u == '*' || u == '+' || u == '-' || u == '/')
        code += static_cast<char>(u);
      else
        code += QByteArray("=") + hexa(u >> 4) + hexa(u);
    }
    // A new word starts when adding this character would pass `largeur`. With 66, the 12 marker
    // characters leave 54 for the code. A word never stays empty, so a single character is never
    // split even if it alone would pass the width.
    if (!courant.isEmpty() && debut.size() + courant.size() + code.size() + fin.size() > largeur) {
      mots.append(debut + courant + fin);
      courant.clear();
    }
    courant += code;
  }
  // An empty text still gives one (empty) word, so callers can always use first() and last().
  if (!courant.isEmpty() || mots.isEmpty()) mots.append(debut + courant + fin);
  return mots;
}

// A file name as the parameter `nom` of a part's header, on lines of its own
// (each to follow a CRLF and a blank): quoted when it is short plain ASCII;
// otherwise encoded words for the type's name, and the RFC 2231 form, cut
// into numbered pieces, for the file's name.
QList<QByteArray> parametre_nom(const char* nom, const QString& valeur, bool etendu) {
  // The plain quoted form is used for at most 60 printable ASCII characters with no quote and no
  // backslash, since those two would need escaping inside the quotes.
  bool simple = valeur.size() <= 60;
  for (QChar c : valeur)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('"') || c == QLatin1Char('\\')) simple = false;
  if (simple) return {QByteArray(nom) + "=\"" + valeur.toLatin1() + '"'};
  // The form without extension is one quoted string made of encoded words of at most 66
  // characters: the opening `nom="` goes on the first word and the closing quote on the last.
  if (!etendu) {
    QList<QByteArray> mots = mots_encodes(valeur, 66);
    mots.first().prepend(QByteArray(nom) + "=\"");
    mots.last().append('"');
    return mots;
  }
  // The extended form is UTF-8, percent-encoded. Unreserved ASCII stays literal and every other
  // byte becomes %XX.
  const QByteArray code = valeur.toUtf8().toPercentEncoding();
  QList<QByteArray> lignes;
  qsizetype i = 0;
  // The loop runs at least once, so an empty name still gives the single line `nom*0*=UTF-8''`.
  while (i < code.size() || lignes.isEmpty()) {
    // Each piece holds at most 54 encoded bytes, which keeps a folded line short.
    qsizetype n = std::min<qsizetype>(54, code.size() - i);
    // A "%XX" stays whole.
    if (i + n < code.size()) {
      // If the cut would fall inside a %XX, the piece is shortened to end before the '%'. With n =
      // 54: a '%' at index 53 gives n = 53, and a '%' at index 52 gives n = 52. The last piece is
      // never shortened, since nothing follows it.
      if (code[i + n - 1] == '%') n -= 1;
      else if (n >= 2 && code[i + n - 2] == '%') n -= 2;
    }
    QByteArray l = QByteArray(nom) + '*' + QByteArray::number(lignes.size()) + "*=";
    // The charset and the empty language appear only on piece 0, as RFC 2231 requires; later
    // pieces carry the bare encoded bytes.
    if (lignes.isEmpty()) l += "UTF-8''";
    lignes.append(l + code.mid(i, n));
    i += n;
  }
  return lignes;
}

// Lines of one header: the first after the name, the others folded.
QByteArray entete_plie(const QByteArray& debut, const QList<QByteArray>& parametres) {
  QByteArray e = debut;
  // Each parameter goes on a continuation line that starts with a space, which folds it into the
  // same header. Separators between parameters are left to the caller.
  for (const QByteArray& p : parametres) e += CRLF + ' ' + p;
  return e + CRLF;
}

QByteArray en_base64(const QByteArray& octets) {
  const QByteArray b = octets.toBase64();
  QByteArray lignes;
  // Base64 is cut into lines of at most 76 characters, each ending in CRLF. Empty content gives no
  // lines at all.
  for (qsizetype i = 0; i < b.size(); i += 76) lignes += b.mid(i, 76) + CRLF;
  return lignes;
}

QString domaine_de(const QString& adresse) {
  const qsizetype arobase = adresse.lastIndexOf(QLatin1Char('@'));
  // Returns the text after the last '@', or "localhost" when there is none. This domain is the
  // right-hand side of the Message-ID.
  return arobase >= 0 ? adresse.mid(arobase + 1) : QStringLiteral("localhost");
}

}  // namespace

// Returns an empty text for an acceptable address, otherwise a message that quotes the address
// through visible(). The checks run in order: empty, line breaks, name forms, several addresses,
// then the shape itself; the first one that fails gives the message.
QString defaut_adresse(const QString& adresse) {
  if (adresse.isEmpty()) return texte_message(792);
  for (QChar c : adresse)
    if (est_saut_de_ligne(c))
      return texte_message(793).arg(visible(adresse));
  const QString forme_incorrecte =
      texte_message(794).arg(visible(adresse));
  // A name with the address ("Nom <nom@domaine>") is not taken: the field
  // holds the address alone.
  if (adresse.contains(QLatin1Char('<')) || adresse.contains(QLatin1Char('>')) || adresse.contains(QLatin1Char('"')))
    return forme_incorrecte;
  // A comma, a semicolon, a second '@', or a blank inside the trimmed text all read as several
  // addresses, and each gets that message.
  if (adresse.contains(QLatin1Char(',')) || adresse.contains(QLatin1Char(';')) || adresse.count(QLatin1Char('@')) > 1 ||
      adresse.trimmed().contains(QLatin1Char(' ')) || adresse.trimmed().contains(QLatin1Char('\t')))
    return texte_message(795).arg(visible(adresse));
  // Any blank or non-ASCII character clears `ascii`. So " a@b", which passes the trimmed test
  // above, is still refused here as malformed.
  bool ascii = true;
  for (QChar c : adresse)
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) ascii = false;
  const QByteArray a = adresse.toLatin1();
  const qsizetype arobase = a.indexOf('@');
  // An address starting with '-' is refused because both addresses are passed on the transport
  // program's command line. arobase <= 0 covers both a missing '@' and an empty local part.
  if (!ascii || a.startsWith('-') || arobase <= 0 || a.size() > 254 || !partie_locale_valide(a.left(arobase)) ||
      !domaine_valide(a.mid(arobase + 1)))
    return forme_incorrecte;
  return QString();
}

// Line breaks get their own message. Any other control character except tab, and DEL, gets a
// second message.
QString defaut_sujet(const QString& sujet) {
  for (QChar c : sujet) {
    if (est_saut_de_ligne(c)) return texte_message(796);
    if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
      return texte_message(797);
  }
  return QString();
}

QByteArray en_quoted_printable(const QByteArray& octets) {
  QByteArray texte = octets;
  // CRLF and lone CR are first turned into LF, so every line is written back with exactly one
  // CRLF.
  texte.replace("\r\n", "\n");
  texte.replace('\r', '\n');
  QByteArray sortie;
  const QList<QByteArray> lignes = texte.split('\n');
  for (qsizetype n = 0; n < lignes.size(); ++n) {
    const QByteArray& ligne = lignes[n];
    // The last piece after a final line end is no line.
    if (n == lignes.size() - 1 && ligne.isEmpty()) break;
    qsizetype largeur = 0;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
      const auto u = static_cast<unsigned char>(ligne[i]);
      const bool derniere = i == ligne.size() - 1;
      QByteArray jeton;
      const bool blanc = u == ' ' || u == '\t';
      // "From " at the start of a line is read as a new message by mailbox files.
      const bool debut_from = i == 0 && ligne.startsWith("From ");
      // These bytes are encoded: a space or tab at the end of a line (=20, =09), '=' itself (=3D),
      // and every control or 8-bit byte. An encoded token is never split, because a soft break is
      // placed before it.
      if (debut_from || (blanc && derniere) || u == '=' || (!blanc && (u < 33 || u > 126)))
        jeton = QByteArray("=") + hexa(u >> 4) + hexa(u);
      else
        jeton = QByteArray(1, static_cast<char>(u));
      // A line holds at most 76 characters, the soft break's "=" included.
      const qsizetype reserve = derniere ? 0 : 1;
      // Example: a line of 80 'a'. At width 75, the next 'a' needs 75 + 1 + 1 = 77 > 76, so the
      // first line is 75 characters plus "=", and the remaining 5 follow on the next line.
      if (largeur + jeton.size() + reserve > 76) {
        sortie += "=" + CRLF;
        largeur = 0;
      }
      sortie += jeton;
      largeur += jeton.size();
    }
    sortie += CRLF;
  }
  return sortie;
}

QByteArray entete_sujet(const QString& sujet) {
  const QByteArray nom("Subject: ");
  // A subject containing "=?" is always encoded, since a raw one could be read as the start of an
  // encoded word. "Subject: " plus the text must also fit in 78 characters.
  bool brut = !sujet.contains(QStringLiteral("=?")) && nom.size() + sujet.size() <= 78;
  for (QChar c : sujet)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) brut = false;
  if (brut) return nom + sujet.toLatin1();
  // Each line of encoded words stays within 76 characters.
  return nom + mots_encodes(sujet, 66).join(CRLF + ' ');
}

QByteArray date_courriel(const QDateTime& date) {
  // Day and month names are the fixed English ones the mail date format requires, whatever the
  // locale. dayOfWeek() counts Monday as 1, hence the index minus one.
  static const char* const jours[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QDate j = date.date();
  const QTime h = date.time();
  // The offset is converted to minutes and written as sign, hours and minutes. An offset of -16200
  // s gives -270 min, written "-0430".
  const int decalage = date.offsetFromUtc() / 60;
  const int absolu = decalage < 0 ? -decalage : decalage;
  return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
      .arg(QLatin1String(jours[j.dayOfWeek() - 1]))
      .arg(j.day(), 2, 10, QLatin1Char('0'))
      .arg(QLatin1String(mois[j.month() - 1]))
      .arg(j.year(), 4, 10, QLatin1Char('0'))
      .arg(h.hour(), 2, 10, QLatin1Char('0'))
      .arg(h.minute(), 2, 10, QLatin1Char('0'))
      .arg(h.second(), 2, 10, QLatin1Char('0'))
      .arg(decalage < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(absolu / 60, 2, 10, QLatin1Char('0'))
      .arg(absolu % 60, 2, 10, QLatin1Char('0'))
      .toLatin1();
}

// A refused message comes back as an empty array, with the reason in *erreur when that pointer is
// given; envoie_courriel treats an empty result as failure. A composed message is never empty,
// since its headers are always written.
QByteArray compose_courriel(const Courriel& c, const QDateTime& date, const QString& id_message, QString* erreur) {
  auto refuse = [erreur](const QString& raison) {
    if (erreur) *erreur = raison;
    return QByteArray();
  };
  // Both addresses and the subject are checked before any file is read, so a bad address never
  // costs a large read.
  QString raison = defaut_adresse(c.expediteur);
  if (!raison.isEmpty()) return refuse(raison);
  raison = defaut_adresse(c.destinataire);
  if (!raison.isEmpty()) return refuse(raison);
  raison = defaut_sujet(c.sujet);
  if (!raison.isEmpty()) return refuse(raison);

  // The files first: an unreadable one stops everything.
  struct Piece {
    QString nom;
    QByteArray type;
    QByteArray contenu;
  };
  QList<Piece> pieces;
  QMimeDatabase types;
  for (const QString& chemin : c.pieces_jointes) {
    // Read as every file a user names: a pipe, a device or a file over the
    // limit is refused before a byte is read. The type is told from the
    // bytes read, so the file is not opened again.
    QByteArray contenu;
    QString pourquoi;
    if (!lit_octets(chemin, contenu, TAILLE_MAX_PIECE, &pourquoi))
      return refuse(avec_detail(texte_message(800).arg(chemin), pourquoi));
    const QString nom = QFileInfo(chemin).fileName();
    // The type is judged from both the file name and the bytes read.
    QByteArray type = types.mimeTypeForFileNameAndData(nom, contenu).name().toLatin1();
    // The type is written unquoted into a header, so a type that is empty, or that contains '"' or
    // ';', becomes application/octet-stream.
    if (type.isEmpty() || type.contains('"') || type.contains(';')) type = "application/octet-stream";
    pieces.append({nom, type, contenu});
  }

  QByteArray m;
  // toLatin1 loses nothing here, because defaut_adresse has accepted only printable ASCII.
  m += "From: " + c.expediteur.toLatin1() + CRLF;
  m += "To: " + c.destinataire.toLatin1() + CRLF;
  m += entete_sujet(c.sujet) + CRLF;
  m += "Date: " + date_courriel(date) + CRLF;
  m += "Message-ID: <" + id_message.toLatin1() + ">" + CRLF;
  m += "MIME-Version: 1.0" + CRLF;
  const QByteArray texte = "Content-Type: text/plain; charset=UTF-8" + CRLF +
                           "Content-Transfer-Encoding: quoted-printable" + CRLF + CRLF +
                           en_quoted_printable(c.corps.toUtf8());
  // Without files, the text part's headers follow the message headers directly and no multipart
  // structure is written.
  if (pieces.isEmpty()) {
    m += texte;
    return m;
  }
  // The boundary holds "=_". In quoted-printable output '=' is always followed by hex digits or a
  // line end, and base64 has no '_', so no part's content can match the boundary. The random UUID
  // makes each message's boundary distinct.
  const QByteArray limite = "=_Morvandel_" + QUuid::createUuid().toByteArray(QUuid::Id128);
  m += "Content-Type: multipart/mixed;" + CRLF + " boundary=\"" + limite + "\"" + CRLF + CRLF;
  m += "This is a multi-part message in MIME format." + CRLF;
  m += "--" + limite + CRLF + texte;
  for (const Piece& p : pieces) {
    m += "--" + limite + CRLF;
    m += entete_plie("Content-Type: " + p.type + ";", parametre_nom("name", p.nom, false));
    QList<QByteArray> pieces_nom = parametre_nom("filename", p.nom, true);
    // Each RFC 2231 piece is a parameter of its own, so every piece but the last gets a ';'. The
    // `name` form above is one quoted string and needs no separator.
    for (qsizetype i = 0; i + 1 < pieces_nom.size(); ++i) pieces_nom[i] += ';';
    m += entete_plie("Content-Disposition: attachment;", pieces_nom);
    m += "Content-Transfer-Encoding: base64" + CRLF + CRLF;
    m += en_base64(p.contenu);
  }
  // The boundary followed by "--" closes the multipart body.
  m += "--" + limite + "--" + CRLF;
  return m;
}

QString programme_envoi() {
  // Under test, only the program set by definit_programme is used, and only if it is executable;
  // otherwise the result is empty.
  if (essai_actif) return QFileInfo(programme_essai).isExecutable() ? programme_essai : QString();
  // Two fixed paths are tried first, then a PATH search for sendmail and then msmtp. An empty
  // result means no program was found.
  for (const char* chemin : {"/usr/sbin/sendmail", "/usr/lib/sendmail"})
    if (QFileInfo(QString::fromLatin1(chemin)).isExecutable()) return QString::fromLatin1(chemin);
  for (const char* nom : {"sendmail", "msmtp"}) {
    const QString trouve = QStandardPaths::findExecutable(QString::fromLatin1(nom));
    if (!trouve.isEmpty()) return trouve;
  }
  return QString();
}

QString defaut_transport() {
  // Returns empty when a program can be found, otherwise the message used to refuse sending.
  if (!programme_envoi().isEmpty()) return QString();
  return texte_message(801);
}

bool envoie_courriel(const Courriel& courriel, QString* erreur) {
  auto echec = [erreur](const QString& raison) {
    if (erreur) *erreur = raison;
    return false;
  };
  // Message-ID: a random UUID, '@', then the sender's domain.
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') +
                     domaine_de(courriel.expediteur);
  QString raison;
  const QByteArray message = compose_courriel(courriel, QDateTime::currentDateTime(), id, &raison);
  if (message.isEmpty()) return echec(raison);

  const QString programme = programme_envoi();
  if (programme.isEmpty()) return echec(defaut_transport());

  QProcess processus;
  processus.setProcessChannelMode(QProcess::SeparateChannels);
  // -i keeps a line holding a single '.' from ending the input. -f sets the envelope sender. "--"
  // ends the options, so the recipient can never be read as an option.
  processus.start(programme, {QStringLiteral("-i"), QStringLiteral("-f"), courriel.expediteur, QStringLiteral("--"),
                              courriel.destinataire});
  // The program gets 10 s to start; a failure is reported with Qt's error text.
  if (!processus.waitForStarted(10000))
    return echec(avec_detail(texte_message(802).arg(programme), processus.errorString()));

  // The busy cursor goes on here and is turned off at the next step after the wait, before any
  // later return.
  curseur_attente(true);
  processus.write(message);
  // Closing standard input marks the end of the message for the program.
  processus.closeWriteChannel();
  QEventLoop attente;
  QTimer limite;
  limite.setSingleShot(true);
  bool trop_long = false;
  // Only the timer sets trop_long, so after the loop it tells a timeout apart from a finished
  // process.
  QObject::connect(&limite, &QTimer::timeout, &attente, [&] {
    trop_long = true;
    attente.quit();
  });
  QObject::connect(&processus, &QProcess::finished, &attente, &QEventLoop::quit);
  limite.start(delai_ms);
  // The user's clicks wait: nothing may change the message or the game
  // while the transport works; timers and sockets go on.
  if (processus.state() != QProcess::NotRunning) attente.exec(QEventLoop::ExcludeUserInputEvents);
  curseur_attente(false);
  // A program still running after the delay is killed and given 5 s to end. The message gives the
  // delay in seconds, so 120000 ms shows as 120.
  if (trop_long && processus.state() != QProcess::NotRunning) {
    processus.kill();
    processus.waitForFinished(5000);
    return echec(texte_message(803).arg(programme).arg(delai_ms / 1000.0));
  }
  // Standard error is trimmed and cut to 600 characters to go into the failure message.
  const QString sortie = QString::fromLocal8Bit(processus.readAllStandardError()).trimmed().left(600);
  // A crash and a non-zero exit code get different messages; only the second quotes the code.
  if (processus.exitStatus() != QProcess::NormalExit)
    return echec(avec_detail(texte_message(804).arg(programme), sortie));
  if (processus.exitCode() != 0)
    return echec(avec_detail(texte_message(805).arg(programme).arg(processus.exitCode()), sortie));
  return true;
}

// Starting a test also resets the program and the delay, so definit_programme and definit_delai_ms
// must be called after active().
void CourrielsEnTest::active() {
  essai_actif = true;
  programme_essai.clear();
  delai_ms = DELAI_NORMAL_MS;
}

void CourrielsEnTest::desactive() {
  essai_actif = false;
  programme_essai.clear();
  delai_ms = DELAI_NORMAL_MS;
}

bool CourrielsEnTest::actif() { return essai_actif; }
void CourrielsEnTest::definit_programme(const QString& chemin) { programme_essai = chemin; }
// Zero or a negative value restores the 120 s default instead of disabling the wait.
void CourrielsEnTest::definit_delai_ms(int ms) { delai_ms = ms > 0 ? ms : DELAI_NORMAL_MS; }

}  // namespace plateforme
