/*
 * Checks the platform layer: how paths resolve under the test folder, how text files are written
 * and read back, appending to a file, and message boxes. Boxes are checked in two ways.
 * BoitesEnTest answers from queued replies and records every box it is asked to show.
 * montre_boite_reelle switches that mode off, lets a real QMessageBox open, inspects it from a
 * polling timer, then switches test mode back on. The last test sends values of about ten million
 * characters through both ways and checks the shortened text against the line-count and line-width
 * limits.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/boites.h"
#include "platform/chemins.h"
#include "platform/fichiers_texte.h"
#include "platform/texte_court.h"
#include "tests/common/aide_tests.h"

using namespace plateforme;

// dossier(), from TestMorvandel, is the folder every path test resolves against and every written
// file goes under.
class PlatformBase : public TestMorvandel {};

TEST_F(PlatformBase, PathsAreMadeAbsoluteUnderTheProgramFolder) {
  const QString d = dossier();
  // A relative path is expected to land under d whether it starts with a backslash or not; only a
  // path starting with a forward slash is kept as given.
  EXPECT_EQ(chemin_absolu("\\base\\eco.db"), QDir::cleanPath(d + "/base/eco.db"));
  EXPECT_EQ(chemin_absolu("base/eco.db"), QDir::cleanPath(d + "/base/eco.db"));
  EXPECT_EQ(chemin_absolu("/tmp/x.log"), "/tmp/x.log");
  // chemin_natif only swaps the separators and leaves the path relative.
  EXPECT_EQ(chemin_natif("a\\b\\c.pgn"), "a/b/c.pgn");
}

TEST_F(PlatformBase, TextFilesAreWindows1252WithCrlf) {
  const QString f = dossier() + "/essai.txt";
  // ecrit_lignes takes Unicode lines. The raw bytes read back must be exactly the sequence below,
  // with CR LF after every line, the last one included.
  ASSERT_TRUE(ecrit_lignes(f, {"Échec au Roi !", "€ – œ"}));
  QFile brut(f);
  ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
  const QByteArray octets = brut.readAll();
  EXPECT_EQ(octets, QByteArray("\xC9" "chec au Roi !\r\n\x80 \x96 \x9C\r\n"));
  QStringList lignes;
  // Reading the file back must give the original strings, so writing and reading use the same
  // encoding; LIMITE_PETIT_FICHIER caps how much is read.
  ASSERT_TRUE(lit_lignes(f, lignes, LIMITE_PETIT_FICHIER));
  EXPECT_EQ(lignes, QStringList({"Échec au Roi !", "€ – œ"}));
}

TEST_F(PlatformBase, ReadingAcceptsLfOnlyAndKeepsEmptyLines) {
  const QString f = dossier() + "/lf.txt";
  QFile brut(f);
  ASSERT_TRUE(brut.open(QIODevice::WriteOnly));
  // The raw bytes mix a lone LF, an empty line, a CR LF and a last line with no ending. The
  // expected {"a", "", "b", "c"} keeps the empty line and adds no empty entry after the
  // unterminated "c".
  brut.write("a\n\nb\r\nc");
  brut.close();
  QStringList lignes;
  ASSERT_TRUE(lit_lignes(f, lignes, LIMITE_PETIT_FICHIER));
  EXPECT_EQ(lignes, QStringList({"a", "", "b", "c"}));
  QString erreur;
  // A missing file makes lit_lignes return false and fill in the optional error text.
  EXPECT_FALSE(lit_lignes(dossier() + "/absent.txt", lignes, LIMITE_PETIT_FICHIER, &erreur));
  EXPECT_FALSE(erreur.isEmpty());
}

TEST_F(PlatformBase, AppendAddsToTheEnd) {
  const QString f = dossier() + "/journal.log";
  // ajoute_texte writes the text exactly as given, so the caller supplies the CR LF. After two
  // calls both lines must be present, in order, with the second added after the first.
  ASSERT_TRUE(ajoute_texte(f, "un\r\n"));
  ASSERT_TRUE(ajoute_texte(f, "deux\r\n"));
  QStringList lignes;
  ASSERT_TRUE(lit_lignes(f, lignes, LIMITE_PETIT_FICHIER));
  EXPECT_EQ(lignes, QStringList({"un", "deux"}));
}

TEST_F(PlatformBase, BoxesTakeQueuedAnswersAndAreRecorded) {
  // Each answer is queued before the box is asked for. boite_message returns the queued OUI
  // without showing anything, and boite_saisie returns the queued text.
  BoitesEnTest::repond(boite::OUI);
  EXPECT_EQ(boite_message("Proposer la partie NULLE ?", boite::OUI_NON + boite::QUESTION), boite::OUI);
  BoitesEnTest::saisit("D");
  EXPECT_EQ(boite_saisie("Pièce ?", "Promotion"), "D");
  // vues keeps the boxes in the order they were asked for. The message box carries the default
  // title, the input box the title passed to it, and only the input box is flagged as an input.
  ASSERT_EQ(BoitesEnTest::vues().size(), 2);
  EXPECT_EQ(BoitesEnTest::vues()[0].titre, "Morvandel");
  EXPECT_EQ(BoitesEnTest::vues()[1].titre, "Promotion");
  EXPECT_TRUE(BoitesEnTest::vues()[1].saisie);
}

namespace {

// A real box as the user sees it: its text, its format, whether it fits the screen.
struct BoiteReelle { QString texte; Qt::TextFormat format = Qt::RichText; bool dans_ecran = false;
                     QMessageBox::StandardButton defaut = QMessageBox::NoButton; };

// Shows a genuine QMessageBox and reports how it looked. boite_message blocks inside the box's own
// event loop, so a 10 ms timer is the only code that runs while the box is open; it polls for the
// active modal widget. When it finds one, it records the text, the format, whether the frame fits
// the screen's available area and the default button, then closes the box. If no box appears, vue
// keeps its defaults (rich text, not inside the screen), and the callers' checks reject those.
BoiteReelle montre_boite_reelle(const QString& texte, int style = boite::OK_SEUL) {
  BoitesEnTest::desactive();
  BoiteReelle vue;
  QTimer essai;
  essai.setInterval(10);
  QObject::connect(&essai, &QTimer::timeout, [&] {
    auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!b) return;
    essai.stop();
    vue = {b->text(), b->textFormat(), b->screen()->availableGeometry().contains(b->frameGeometry()),
           b->standardButton(b->defaultButton())};
    // The timer is stopped before done(0), so it cannot fire again on a later box; closing the box
    // lets boite_message return.
    b->done(0);
  });
  essai.start();
  boite_message(texte, style);
  // Test mode comes back with a handler that records a failure naming the box's text, so a later
  // box that reaches this handler fails the test.
  BoitesEnTest::active([](const QString& t) { ADD_FAILURE() << "unexpected box: " << t.toStdString(); });
  return vue;
}

}  // namespace

// A real box shows its text as it stands: a nickname such as "<b>Bob</b>"
// typed by a remote player is never read as markup.
TEST_F(PlatformBase, ARealBoxShowsItsTextAsPlainText) {
  // The markup must come back unchanged and in PlainText format, which shows the tags were not
  // interpreted.
  const BoiteReelle vue = montre_boite_reelle(QStringLiteral("Acceptez-vous une nouvelle partie avec '<b>Bob</b>' ?"));
  EXPECT_EQ(vue.format, Qt::PlainText);
  EXPECT_EQ(vue.texte, QStringLiteral("Acceptez-vous une nouvelle partie avec '<b>Bob</b>' ?"));
  // A question whose safe answer is No (a refused move of the peer) keeps it under Enter.
  EXPECT_EQ(montre_boite_reelle(QStringLiteral("?"), boite::OUI_NON + boite::DEFAUT_2).defaut, QMessageBox::No);
}

// Whatever a file or a person gave, ten megabytes of it, a box quotes a
// readable part of it, keeps the program's sentence around it and fits the
// screen; a text of ordinary length is shown whole.
TEST_F(PlatformBase, ABoxQuotesAReadablePartOfAHugeValueAndFitsTheScreen) {
  // dix_mo repeats the pattern 10,000,000 / size times, rounded down, so the value is made of
  // whole patterns. For example, "Open de Paris " has 14 characters, which gives 714,285 copies
  // and 9,999,990 characters.
  auto dix_mo = [](const QString& motif) { return motif.repeated(10 * 1000 * 1000 / motif.size()); };
  // Each case splits the text into the sentence before, the quoted value and the sentence after.
  // The last two cases bracket the line limit: 19 lines of "ligne\n" are shown whole, while 20
  // lines are cut even though the text is under 1000 characters.
  const struct {
    QString avant, valeur, apres;
    bool coupe = false;  // cut though shorter than 1000 characters
  } cas[] = {
      {"Valeur « ", dix_mo("9"), " » refusée pour NIVEAU_ELO."},
      {"[Event \"", dix_mo("Open de Paris "), "\"]\n1.e4 e5 *"},
      {"Joueur : ", dix_mo(QString::fromUtf8("\xF0\x9F\x98\x80")), " !"},
      {"Fichier introuvable : /home/moi/", dix_mo("dossier/"), "partie.pgn"},
      {"Position : ", dix_mo("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 "), "."},
      {"Message reçu :\n", dix_mo("ligne\n"), "fin"},
      {"Message reçu :\n", dix_mo(QString("mot ").repeated(250) + "\n"), "fin"},
      {QStringLiteral("Une phrase du programme, %1. ").repeated(12), "", ""},
      {"Problèmes :", QStringLiteral("\n- une page illisible").repeated(14), ""},
      {"", QStringLiteral("ligne\n").repeated(19), "fin"},
      {"", QStringLiteral("ligne\n").repeated(20), "fin", true},
  };
  for (const auto& c : cas) {
    const QString texte = c.avant + c.valeur + c.apres;
    SCOPED_TRACE(texte.left(40).toStdString());
    // efface drops the boxes of earlier cases, so textes().value(0) is this case's box; one OK is
    // queued to answer it.
    BoitesEnTest::efface();
    BoitesEnTest::repond(boite::OK);
    boite_message(texte);
    const QString vu = BoitesEnTest::textes().value(0);
    // Example: the "%1" sentence has 29 characters, and twelve copies make 348. That text is
    // expected to be shown whole, with %1 left as typed, while every ten-million-character case is
    // expected to be cut.
    const bool entier = texte.size() < 1000 && !c.coupe;
    EXPECT_EQ(vu == texte, entier) << vu.toStdString();
    // Whole or cut, the text must stay below LIGNES_BOITE_MAX line breaks, and no line may be
    // longer than LIGNE_BOITE_MAX.
    EXPECT_LT(vu.count(QLatin1Char('\n')), LIGNES_BOITE_MAX);
    for (const QString& l : vu.split(QLatin1Char('\n'))) EXPECT_LE(l.size(), LIGNE_BOITE_MAX);
    // A cut text must still start with the sentence before plus the first 20 characters of the
    // value, and end with the sentence after. isValidUtf16 fails if a cut falls between the two
    // halves of a surrogate pair.
    EXPECT_TRUE(vu.startsWith(c.avant + c.valeur.left(20)) && vu.endsWith(c.apres)) << vu.left(300).toStdString();
    EXPECT_TRUE(QStringView(vu).isValidUtf16());
    // The same text then goes through a real box. The box must fit the screen and show either the
    // whole text or no more than the test-mode box recorded.
    const BoiteReelle reelle = montre_boite_reelle(texte);
    EXPECT_TRUE(reelle.dans_ecran);
    EXPECT_TRUE(entier ? reelle.texte == texte : reelle.texte.size() <= vu.size());
  }
  // One value alone: its first characters and "…", never half of a character.
  EXPECT_EQ(cite("NIVEAU_ELO"), "NIVEAU_ELO");
  // The 80/81 pair marks where the default limit cuts: 80 characters pass untouched, while 81
  // become the first 80 followed by the ellipsis.
  EXPECT_EQ(cite(QString(80, QLatin1Char('x'))), QString(80, QLatin1Char('x')));
  EXPECT_EQ(cite(QString(81, QLatin1Char('x'))), QString(80, QLatin1Char('x')) + QChar(0x2026));
  EXPECT_EQ(cite(QString(10 * 1000 * 1000, QLatin1Char('9'))), QString(CITATION_MAX, QLatin1Char('9')) + QChar(0x2026));
  // With a limit of 3, the expected result is one copy of the repeated character plus the
  // ellipsis, so the cut stops before a character it cannot keep whole.
  EXPECT_EQ(cite(dix_mo(QString::fromUtf8("\xF0\x9F\x98\x80")), 3), QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0x2026));
}
