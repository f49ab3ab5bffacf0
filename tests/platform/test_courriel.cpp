// The mail layer: the message composed and read back, hostile fields
// refused, the transport run as sendmail with the recipient as an argument,
// its failures reported, and one real send through msmtp to a local sink.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QElapsedTimer>

#include "platform/courriel.h"
#include "platform/langue_messages.h"
#include "tests/common/aide_courriel.h"
#include "tests/common/aide_tests.h"
#include "tests/platform/puits_smtp.h"

using plateforme::Courriel;
using plateforme::CourrielsEnTest;

namespace {

// dossier() from TestMorvandel is the per-test folder where attachments, scripts and configs are
// written.
class CourrielTest : public TestMorvandel {
 protected:
  // Returns the path even if the open failed, because EXPECT_TRUE only records the failure. Later
  // steps then meet a missing or empty file rather than stopping here.
  QString ecrit_fichier(const QString& nom, const QByteArray& contenu) {
    const QString chemin = dossier() + QLatin1Char('/') + nom;
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
    return chemin;
  }
  // Existing CRLFs are first folded to LF so they are not doubled, then every LF becomes CRLF:
  // "a\r\nb\n" gives "a\r\nb\r\n". A lone CR is left as it is.
  static QString lf_en_crlf(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
  }
};

// A fixed date with a +3600 s offset makes the Date header exactly predictable: "Wed, 09 Dec 2026
// 18:02:48 +0100".
const QDateTime UNE_DATE(QDate(2026, 12, 9), QTime(18, 2, 48), Qt::OffsetFromUTC, 3600);

}  // namespace

TEST_F(CourrielTest, LeMessageComposeSeRelitTelQuIlAEteEcrit) {
  QByteArray binaire;
  // Since 37 is odd, i*37 mod 256 runs through all 256 byte values within the first 256 steps. The
  // attachment therefore holds NUL and every byte over 127.
  for (int i = 0; i < 1000; ++i) binaire += static_cast<char>((i * 37) & 0xFF);
  const QString longue = QString(200, QChar(0xE9));  // 200 "é": many soft line breaks
  struct Cas {
    const char* nom;
    QString sujet;
    QString corps;
    QList<QPair<QString, QByteArray>> pieces;  // file name, content
    // When left empty, types are not checked. When given, there is one entry per attachment, in
    // the same order.
    QList<QByteArray> types = {};              // the attachments' Content-Type, when checked
  };
  const QList<Cas> cas = {
      {"ascii", "Morvandel - F.E.N. Format", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\r\n", {}},
      {"accents", QStringLiteral("Morvandel - Référence : 0034/0012 - Nouveau coup !"),
       QStringLiteral("Bonjour !\r\nDernier coup envoyé : Cf3\r\nA bientot\r\n"), {}},
      {"long subject", QString(40, QLatin1Char('x')) + QStringLiteral(" ") + QString(60, QChar(0x0161)) +
                           QStringLiteral(" \U0001F600 fin"),
       longue + "\n", {}},
      {"tricky lines", "=?UTF-8?Q?faux?= sujet",
       "From the start\nligne = signe\nblanc final \ntab final\t\n.\n..point\n\n" + QString(100, QLatin1Char('a')) +
           QStringLiteral(" ") + QString(100, QLatin1Char('=')),
       {}},
      {"attachments", "Pieces", "Voir les fichiers.\r\n",
       {{"partie.pgn", "[Event \"?\"]\r\n1.e4 e5 *\r\n"}, {QStringLiteral("données \"1\".bin"), binaire},
        {"vide.txt", QByteArray()}, {QString(50, QChar(0xE8)) + QStringLiteral("%20;.pgn"), "x"},
        {QString(70, QLatin1Char('n')) + QStringLiteral(".txt"), "y"}},
       {"application/vnd.chess-pgn", "application/octet-stream", "text/plain", "application/vnd.chess-pgn", "text/plain"}},
      {"empty", "", "", {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // The braces fill, in order, the sender, the recipient, the subject, the body and the
    // attachment paths, which start empty.
    Courriel m{"moi@exemple.fr", "adversaire@club.example.org", c.sujet, c.corps, {}};
    // Each attachment is a real file in the test folder; the message holds only its path, and
    // compose_courriel reads it.
    for (const auto& [nom, contenu] : c.pieces) m.pieces_jointes << ecrit_fichier(nom, contenu);
    QString erreur;
    // The date and Message-ID are passed in so the headers are fixed. On refusal the result is
    // empty and erreur says why, which the ASSERT prints.
    const QByteArray brut = plateforme::compose_courriel(m, UNE_DATE, "abc.123@exemple.fr", &erreur);
    ASSERT_FALSE(brut.isEmpty()) << erreur.toStdString();
    const CourrielLu lu = lit_courriel(brut);
    EXPECT_TRUE(lu.defauts.isEmpty()) << lu.defauts.join("\n").toStdString();
    EXPECT_EQ(lu.entetes.value("from"), "moi@exemple.fr");
    EXPECT_EQ(lu.entetes.value("to"), "adversaire@club.example.org");
    EXPECT_EQ(lu.entetes.value("date"), "Wed, 09 Dec 2026 18:02:48 +0100");
    EXPECT_EQ(lu.entetes.value("message-id"), "<abc.123@exemple.fr>");
    EXPECT_EQ(lu.entetes.value("mime-version"), "1.0");
    EXPECT_EQ(lu.sujet, c.sujet);
    // The expected body has CRLF line ends plus one final CRLF if it lacks one, while an empty
    // body stays empty: "x" reads back as "x\r\n", and "" as "".
    QString attendu = lf_en_crlf(c.corps);
    if (!attendu.isEmpty() && !attendu.endsWith(QStringLiteral("\r\n"))) attendu += QStringLiteral("\r\n");
    EXPECT_EQ(lu.corps, attendu);
    // ASSERT rather than EXPECT, since the loop below indexes both lists by i.
    ASSERT_EQ(lu.pieces.size(), c.pieces.size());
    for (qsizetype i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(lu.pieces[i].nom_fichier, c.pieces[i].first);
      EXPECT_EQ(lu.pieces[i].contenu, c.pieces[i].second);
      // Only the "attachments" row lists types: .pgn as application/vnd.chess-pgn, .txt as
      // text/plain, and the .bin file as application/octet-stream.
      if (!c.types.isEmpty()) {
        EXPECT_EQ(lu.pieces[i].type, c.types[i]) << lu.pieces[i].nom_fichier.toStdString();
      }
    }
    // Nothing in the message is 8-bit: any transport carries it.
    for (char o : brut) ASSERT_LT(static_cast<unsigned char>(o), 128u);
  }
}

TEST_F(CourrielTest, LesPiecesDuMessageSontEcritesCommeLesNormesLesDemandent) {
  struct Cas {
    QByteArray entree, attendu;
  };
  // Input and expected quoted-printable output: '=' becomes =3D, a space before a line end =20, a
  // leading "From" =46rom, a byte over 127 =XX, and every line ends in CRLF.
  const QList<Cas> qp = {
      {"Bonjour !\r\n", "Bonjour !\r\n"},
      {"a=b", "a=3Db\r\n"},
      {"fin \r\n", "fin=20\r\n"},
      {"From x\n", "=46rom x\r\n"},
      {"\xc3\xa9t\xc3\xa9", "=C3=A9t=C3=A9\r\n"},
      {QByteArray(80, 'a'), QByteArray(75, 'a') + "=\r\n" + QByteArray(5, 'a') + "\r\n"},
      {QByteArray(76, 'a'), QByteArray(76, 'a') + "\r\n"},
  };
  // Lines are cut at 76 characters counting the soft-break '=': 80 'a' become 75 'a', '=', CRLF,
  // then 5 'a'. Exactly 76 'a' stay on one line.
  for (const Cas& c : qp) EXPECT_EQ(plateforme::en_quoted_printable(c.entree), c.attendu) << c.entree.toStdString();

  // An ASCII subject goes as written. A non-ASCII one becomes a UTF-8 Q-encoded word, with the
  // space as '_' and é as =C3=A9.
  EXPECT_EQ(plateforme::entete_sujet("Morvandel - F.E.N. Format"), "Subject: Morvandel - F.E.N. Format");
  EXPECT_EQ(plateforme::entete_sujet(QStringLiteral("Coup joué")), "Subject: =?UTF-8?Q?Coup_jou=C3=A9?=");

  // An offset of -3 h 30 checks both the minus sign and the minutes of the zone: -0330.
  const QDateTime ouest(QDate(2027, 1, 3), QTime(7, 5, 9), Qt::OffsetFromUTC, -(3 * 3600 + 1800));
  EXPECT_EQ(plateforme::date_courriel(ouest), "Sun, 03 Jan 2027 07:05:09 -0330");
  EXPECT_EQ(plateforme::date_courriel(UNE_DATE), "Wed, 09 Dec 2026 18:02:48 +0100");
}

TEST_F(CourrielTest, UneAdresseOuUnSujetQuiAjouteraientUnEnteteOuUnDestinataireSontRefuses) {
  FauxSendmail transport(dossier() + "/transport");
  enum Champ { DE, A, SUJET };
  struct Cas {
    Champ champ;
    QString valeur;
    int numero;  // the text of the refusal; %1 is the value as shown
  };
  // Rows that share a number share a kind of value, for example every line break in an address
  // gives 793, and NUL, ESC or DEL in a subject gives 797.
  const QList<Cas> cas = {
      {A, "victime@exemple.fr\r\nBcc: tous@exemple.fr", 793},
      {A, "victime@exemple.fr\nX: y", 793},
      {A, "victime@exemple.fr\r", 793},
      {A, QStringLiteral("victime@exemple.fr\u2028Bcc: x@y.fr"), 793},
      {A, "un@exemple.fr, deux@exemple.fr", 795},
      {A, "un@exemple.fr;deux@exemple.fr", 795},
      {A, "un@exemple.fr deux@exemple.fr", 795},
      {A, "un@deux@exemple.fr", 795},
      {A, "-oQ/tmp/x@exemple.fr", 794},
      {A, "Nom <un@exemple.fr>", 794},
      {A, "<un@exemple.fr>", 794},
      {A, "\"a\"@exemple.fr", 794},
      {A, "sansarobase", 794},
      {A, "@exemple.fr", 794},
      {A, "un@", 794},
      {A, "un@exemple..fr", 794},
      {A, QStringLiteral("élève@exemple.fr"), 794},
      {A, QString("un@exemple.fr") + QChar(0), 794},
      {DE, "moi@exemple.fr\r\nBcc: tous@exemple.fr", 793},
      {DE, "moi@exemple.fr,autre@exemple.fr", 795},
      {DE, "", 792},
      {SUJET, "Coup\r\nBcc: tous@exemple.fr", 796},
      {SUJET, "Coup\nBcc: tous@exemple.fr", 796},
      {SUJET, "Coup\rBcc: tous@exemple.fr", 796},
      {SUJET, QStringLiteral("Coup\u0085Bcc"), 796},
      {SUJET, QString("Coup") + QChar(0) + "x", 797},
      {SUJET, QString("Coup") + QChar(0x1B) + "[2J", 797},
      {SUJET, QString("Coup") + QChar(0x7F) + "x", 797},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.valeur.toStdString());
    // Every field starts valid, so the refusal can come only from the one value swapped in below.
    Courriel m{"moi@exemple.fr", "adversaire@exemple.org", "Sujet", "Corps\r\n", {}};
    (c.champ == DE ? m.expediteur : c.champ == A ? m.destinataire : m.sujet) = c.valeur;
    // The expected reason comes from the same check functions the sender uses; the two lines after
    // it tie that reason to message c.numero.
    const QString raison = c.champ == SUJET ? plateforme::defaut_sujet(c.valeur) : plateforme::defaut_adresse(c.valeur);
    const QString modele = plateforme::texte_message(c.numero);
    // The template is split at "%1": the reason must begin with the text before it and end with
    // the text after it. For example, "a %1 b" needs the prefix "a " and the suffix " b".
    EXPECT_TRUE(raison.startsWith(modele.section("%1", 0, 0))) << raison.toStdString();
    EXPECT_TRUE(raison.endsWith(modele.section("%1", 1))) << raison.toStdString();
    EXPECT_FALSE(raison.contains(QLatin1Char('\n'))) << "the message shows the line break, it does not make one";
    QString erreur;
    // Composing and sending must both refuse, each with the same text as the check functions.
    EXPECT_TRUE(plateforme::compose_courriel(m, UNE_DATE, "x@y", &erreur).isEmpty());
    EXPECT_EQ(erreur, raison);
    EXPECT_FALSE(plateforme::envoie_courriel(m, &erreur));
    EXPECT_EQ(erreur, raison);
  }
  EXPECT_EQ(transport.nb_envois(), 0) << "nothing refused reaches the transport";

  // Dots, plus, underscore, digits, hyphen, apostrophe and subdomains are all accepted; an empty
  // result means no fault.
  for (const char* bonne : {"joueur@exemple.fr", "a.b+c_d@sous.domaine.example.org", "X-9@e.x", "o'brien@club.ie"})
    EXPECT_EQ(plateforme::defaut_adresse(bonne), QString()) << bonne;
  // An empty subject, accented text and an embedded tab are all accepted.
  for (const char* bon : {"", "Morvandel - Référence : 0034/0012 - Nouveau coup !", "tab\tdedans"})
    EXPECT_EQ(plateforme::defaut_sujet(QString::fromUtf8(bon)), QString()) << bon;
}

TEST_F(CourrielTest, LeTransportRecoitLExpediteurEtLeSeulDestinataireEnArgumentsEtLeMessageEnEntree) {
  FauxSendmail transport(dossier() + "/transport");
  // Building a FauxSendmail makes its script the transport that programme_envoi reports.
  EXPECT_EQ(plateforme::programme_envoi(), transport.chemin());
  const QString piece = ecrit_fichier("partie.pgn", "1.e4 e5 *\r\n");
  Courriel m{"moi@exemple.fr", "adversaire@exemple.org", QStringLiteral("Référence : 0034/0012"),
             QStringLiteral("Nouveau coup (PGN): Cf3\n"), {piece}};
  QString erreur;
  ASSERT_TRUE(plateforme::envoie_courriel(m, &erreur)) << erreur.toStdString();
  ASSERT_EQ(transport.nb_envois(), 1);
  // The call is sendmail-style: -i so that a lone "." line does not end the input, -f for the
  // envelope sender, and "--" so that the recipient is never read as an option.
  EXPECT_EQ(transport.arguments(1), (QStringList{"-i", "-f", "moi@exemple.fr", "--", "adversaire@exemple.org"}));
  // The fake records each run's standard input and arguments; index 1 is the first run.
  const CourrielLu lu = lit_courriel(transport.entree(1));
  EXPECT_TRUE(lu.defauts.isEmpty()) << lu.defauts.join("\n").toStdString();
  EXPECT_EQ(lu.sujet, m.sujet);
  EXPECT_EQ(lu.corps, QStringLiteral("Nouveau coup (PGN): Cf3\r\n"));
  ASSERT_EQ(lu.pieces.size(), 1);
  EXPECT_EQ(lu.pieces[0].nom_fichier, "partie.pgn");
  EXPECT_EQ(lu.pieces[0].contenu, "1.e4 e5 *\r\n");
  // The generated Message-ID ends in the sender's domain, and the Date must be a valid RFC 2822
  // date within 300 seconds of now, either way.
  EXPECT_TRUE(lu.entetes.value("message-id").endsWith("@exemple.fr>"));
  const QDateTime date = QDateTime::fromString(QString::fromLatin1(lu.entetes.value("date")), Qt::RFC2822Date);
  ASSERT_TRUE(date.isValid());
  EXPECT_LT(qAbs(date.secsTo(QDateTime::currentDateTime())), 300);
}

TEST_F(CourrielTest, UnTransportAbsentMuetOuEnEchecEstDitEtRienNEstEnvoye) {
  // A 300000-byte body, so that the refusing transports below exit without reading far more input
  // than a pipe holds.
  const Courriel m{"moi@exemple.fr", "adversaire@exemple.org", "Sujet", QString(300000, QLatin1Char('x')), {}};
  QString erreur;

  // No transport at all.
  EXPECT_TRUE(plateforme::programme_envoi().isEmpty());
  // With no transport installed, defaut_transport gives a hint naming msmtp, and sending fails
  // with exactly that text.
  EXPECT_TRUE(plateforme::defaut_transport().contains("msmtp"));
  EXPECT_FALSE(plateforme::envoie_courriel(m, &erreur));
  EXPECT_EQ(erreur, plateforme::defaut_transport());

  // A transport that refuses: its code and what it said; a big message it
  // does not read does not bring the program down.
  FauxSendmail refuse(dossier() + "/refuse", 75, QStringLiteral("relais refusé"));
  // As soon as a transport exists, defaut_transport has nothing to report.
  EXPECT_TRUE(plateforme::defaut_transport().isEmpty());
  EXPECT_FALSE(plateforme::envoie_courriel(m, &erreur));
  EXPECT_TRUE(erreur.contains("75")) << erreur.toStdString();
  EXPECT_TRUE(erreur.contains(QStringLiteral("relais refusé"))) << erreur.toStdString();
  // A script that exits 1 without reading its input: the error must give "code 1".
  const QString sourd = ecrit_fichier("sourd", "#!/bin/sh\nexit 1\n");
  // Owner read and execute only, which is enough to run the script.
  QFile::setPermissions(sourd, QFile::ReadOwner | QFile::ExeOwner);
  CourrielsEnTest::definit_programme(sourd);
  EXPECT_FALSE(plateforme::envoie_courriel(m, &erreur));
  EXPECT_TRUE(erreur.contains(QStringLiteral("code 1"))) << erreur.toStdString();

  // One that never answers is stopped at the time limit.
  const QString muet = ecrit_fichier("muet", "#!/bin/sh\ncat > /dev/null\nexec sleep 30\n");
  QFile::setPermissions(muet, QFile::ReadOwner | QFile::ExeOwner);
  CourrielsEnTest::definit_programme(muet);
  // The wait is cut to 300 ms, so the call must give up well within the 10 s checked below, while
  // the script would sleep for 30 s.
  CourrielsEnTest::definit_delai_ms(300);
  QElapsedTimer chrono;
  chrono.start();
  EXPECT_FALSE(plateforme::envoie_courriel(m, &erreur));
  EXPECT_LT(chrono.elapsed(), 10000);
  EXPECT_TRUE(erreur.contains(QStringLiteral("pas répondu"))) << erreur.toStdString();

  // A file that is not a program, and an attachment that went away.
  CourrielsEnTest::definit_programme(ecrit_fichier("texte", "pas un programme"));
  // A file that cannot be executed is not taken as the transport, so programme_envoi is empty.
  EXPECT_TRUE(plateforme::programme_envoi().isEmpty());
  // A working fake is installed so that the failure below can come only from the missing
  // attachment.
  FauxSendmail bon(dossier() + "/bon");
  Courriel avec_piece = m;
  avec_piece.pieces_jointes << dossier() + "/disparue.pgn";
  EXPECT_FALSE(plateforme::envoie_courriel(avec_piece, &erreur));
  EXPECT_TRUE(erreur.contains("disparue.pgn"));
  // The attachment is read before the transport runs, so its absence stops the send with no run of
  // the fake.
  EXPECT_EQ(bon.nb_envois(), 0);
}

TEST_F(CourrielTest, UnEnvoiReelParMsmtpArriveEntierAuServeurDeCourrier) {
  const QString msmtp = QStandardPaths::findExecutable("msmtp");
  ASSERT_FALSE(msmtp.isEmpty()) << "msmtp is installed by tools/installe_paquets.sh";
  // The local SMTP sink records each message received, with its envelope, and every command it
  // got.
  PuitsSmtp puits;
  const QString config = ecrit_fichier("msmtprc",
                                       "defaults\nauth off\ntls off\nsyslog off\n"
                                       "account essai\nhost 127.0.0.1\nport 25\nfrom inconnu@exemple.fr\n"
                                       "domain morvandel.test\naccount default : essai\n");
  // Owner read and write only, because msmtp rejects a config file that others can read.
  QFile::setPermissions(config, QFile::ReadOwner | QFile::WriteOwner);
  // The wrapper execs msmtp with this config and the sink's port, and passes the program's own
  // arguments through "$@". The paths are single-quoted inside the script.
  const QString transport = ecrit_fichier(
      "sendmail", QStringLiteral("#!/bin/sh\nexec '%1' -C '%2' --host=127.0.0.1 --port=%3 \"$@\"\n")
                      .arg(msmtp, config)
                      .arg(puits.port())
                      .toUtf8());
  QFile::setPermissions(transport, QFile::ReadOwner | QFile::ExeOwner);
  CourrielsEnTest::definit_programme(transport);

  const QString piece = ecrit_fichier("position.txt", "!!!!!!!!\r\n");
  // Contains a line that is only "." and one starting with ".", which must survive SMTP transfer
  // unchanged.
  const QString corps = QStringLiteral("Bonjour !\r\n.\r\n.ligne qui commence par un point\r\nA bientot\r\n");
  const Courriel m{"moi@exemple.fr", "adversaire@exemple.org", QStringLiteral("Référence : 0034/0012 - Nouveau coup !"),
                   corps, {piece}};
  QString erreur;
  ASSERT_TRUE(plateforme::envoie_courriel(m, &erreur)) << erreur.toStdString();
  // On failure, prints the SMTP commands the sink received.
  ASSERT_EQ(puits.recus().size(), 1) << puits.commandes().join(" | ").toStdString();
  const PuitsSmtp::Recu& recu = puits.recus().first();
  EXPECT_EQ(recu.expediteur, "moi@exemple.fr");
  // The envelope must name exactly one recipient, the message's own.
  EXPECT_EQ(recu.destinataires, QStringList{"adversaire@exemple.org"});
  const CourrielLu lu = lit_courriel(recu.donnees);
  EXPECT_TRUE(lu.defauts.isEmpty()) << lu.defauts.join("\n").toStdString();
  EXPECT_EQ(lu.entetes.value("to"), "adversaire@exemple.org");
  EXPECT_EQ(lu.sujet, m.sujet);
  // The body is already CRLF throughout, so it must come back byte for byte, with no final CRLF
  // added.
  EXPECT_EQ(lu.corps, corps);
  ASSERT_EQ(lu.pieces.size(), 1);
  EXPECT_EQ(lu.pieces[0].contenu, "!!!!!!!!\r\n");
}
