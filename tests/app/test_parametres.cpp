// The settings file: what the writer puts on disk, what the reader accepts.
#include <optional>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "app/menu.h"
#include "play/parametres.h"
#include "chess/poids.h"
#include "platform/fichiers_texte.h"
#include "platform/reglages_utilisateur.h"
#include "localisation/textes_langue.h"
#include "tests/app/aide_app.h"

namespace {

// Fixture with no members of its own; the tests rely on helpers it inherits from TestApp, such as
// ecrit_ini, fichier_ini, chemin and octets.
class Parametres : public TestApp {};

// Turns an errno number into the local 8-bit text that std::strerror gives, so the expected dialog
// texts for ENOENT, EFBIG or EACCES can be built in the test.
QString systeme(int numero) { return QString::fromLocal8Bit(std::strerror(numero)); }

// Every key in file order with a value other than its built-in one, each in
// the form the writer gives it, so that reading then writing gives the same
// bytes back.
QStringList fichier_complet() {
  // Serves as both the input file and the expected output, so its order, its number forms (".3"
  // with no leading zero, "100" with no point) and its non-ASCII names must be exactly what the
  // writer produces.
  return {
      "[GENERAL]",
      "FIRST_STARTUP=1",
      "CLE_LANGUE=5",
      "NOM_JOUEUR=René Dupré",
      "NOM_MOTEUR=Moteur € A",
      "MODE_JEUX=4",
      "LIEU_JEU=Château-Chinon",
      "NIVEAU_ELO=1850",
      "BASE_ECO=/srv/echecs/eco.db",
      "TRI_ECO=1",
      "DEB_BLANC=1",
      "CURENT_ECHIQUIER=bois.bmp",
      "CURENT_PIECE=Classique",
      "AFF_REPERE=1",
      "ZIP_PARTIE=1",
      "SAUVE_ABREGE=1",
      "AFF_NOUVELLE=1",
      "MACHINE_TRACE_COUP=0",
      "ACTIVE_SON=0",
      "IMP=1",
      "BULLE_AIDE=1",
      "PARTIE_FILTRE=*.pgn",
      "MAX_SEUIL_PARTIE=250",
      "MAX_COUP_OUVERTURE=-12",
      "OUVERTURE_DEFAUT=d4",
      "OUVERTURE_ALEATOIRE=0",
      "FILE_LOG=/var/tmp/partie.log",
      "GES_LOG=1",
      "ACTIVE_HORLOGE=0",
      "DELAI_PARTIE=01:30:00",
      "DELAI_ATTENTE=250",
      "VERSION_XML=http://127.0.0.1:8080/v.xml",
      "[TCP/IP]",
      "IP_MODE_SERVEUR=1",
      "IP_ADRESSE_HOST=192.168.1.20",
      "IP_NUM_PORT=6000",
      "IP_NOM_UTILISATEUR=Joueur2",
      "[CALCUL]",
      "ACTIVE_BASE_CON=1",
      "PROFONDEUR_MAX=3",
      "NOTE_MOBILITE_PION=1.5",
      "NOTE_MOBILITE_FOU=3.25",
      "NOTE_MOBILITE_CAVALIER=3.75",
      "NOTE_MOBILITE_TOUR=2.5",
      "NOTE_MOBILITE_DAME=1.125",
      "NOTE_MOBILITE_ROI=-3",
      "MOBILITE_EVOLUTIVE_PION=.3",
      "MOBILITE_EVOLUTIVE_FOU=.05",
      "MOBILITE_EVOLUTIVE_CAVALIER=-.5",
      "MOBILITE_EVOLUTIVE_TOUR=.125",
      "MOBILITE_EVOLUTIVE_DAME=.01",
      "MOBILITE_EVOLUTIVE_ROI=.25",
      "NOTE_MATERIEL_PION=110",
      "NOTE_MATERIEL_FOU=325",
      "NOTE_MATERIEL_CAVALIER=310",
      "NOTE_MATERIEL_TOUR=510",
      "NOTE_MATERIEL_DAME=900.5",
      "NOTE_MATERIEL_ROI=20000",
      "BONUS_ECHEC=150",
      "SEUIL_BONUS_ECHEC=12",
      "NOTE_PROMOTION=850",
      "NOTE_ROQUE=700",
      "MALUS_DOUBLE=75",
      "MALUS_ROI=90",
      "NOTE_CENTRE=45.5",
      "SEUIL_CENTRE=20",
      "INDICE_DEFENSE=2.5",
      "INDICE_ATTAQUE=1.25",
      "ALPHA_BETA=1",
      "SEUIL_PARTIE_NULLE=-1234.5",
      "[FILTRE]",
      "CRITERE_EVENT=Open",
      "CRITERE_SITE=Nevers",
      "CRITERE_BLANC=Alekhine",
      "CRITERE_NOIR=Capablanca",
      "CRITERE_LESDEUX=1",
      "CRITERE_ECO=C4",
      "CRITERE_RONDE=3",
      "CRITERE_RESULTAT=1-0",
      "CRITERE_DATE=1927",
      "[MEL]",
      "BASE_CORRES=/srv/echecs/corres.db",
      "ADRESSE_MEL=joueur@example.org",
      "NB_JOUR_MAX=30",
  };
}

// Encodes each line with plateforme::encode_1252 and ends every line, the last included, with
// CRLF; for example {"[MEL]"} gives the bytes "[MEL]\r\n".
QByteArray en_octets(const QStringList& lignes) {
  QByteArray b;
  for (const QString& l : lignes) b += plateforme::encode_1252(l) + "\r\n";
  return b;
}

}  // namespace

TEST_F(Parametres, EveryKeyGoesRoundTheFileToTheSameBytes) {
  ecrit_ini(fichier_complet());
  // The read must succeed with no unknown key and no refused value; the join in the failure
  // message names any refused lines.
  const LectureParametres r = lit_parametres(fichier_ini);
  ASSERT_TRUE(r.lu);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_TRUE(r.valeurs_rejetees.isEmpty()) << r.valeurs_rejetees.join(" ").toStdString();

  // The values landed in their variables, profile 1.
  EXPECT_EQ(first_startup, 1);
  // Per-profile settings are arrays indexed by profile, and reading fills only column 1 here, so
  // nom_joueur[2] stays empty.
  EXPECT_EQ(cle_langue, 5);
  EXPECT_EQ(nom_joueur[1], QString::fromUtf8("René Dupré"));
  EXPECT_EQ(nom_joueur[2], QString());
  EXPECT_EQ(mode_jeux, 4);
  EXPECT_EQ(niveau_elo[1], 1850);
  EXPECT_EQ(max_coup_ouverture, -12);
  EXPECT_EQ(profondeur_max[1], 3);
  // Per-piece weights sit in one flat array at profile + 3 * piece; for the bishop of profile 1
  // that is 1 + 3 * 5 = 16.
  EXPECT_FLOAT_EQ(note_mobilite[1 + 3 * 5], 3.25f);      // bishop
  EXPECT_FLOAT_EQ(note_mobilite[1 + 3 * 4], 3.75f);      // knight
  EXPECT_FLOAT_EQ(mobilite_evolutive[1 + 3 * 4], -0.5f);
  EXPECT_FLOAT_EQ(note_materiel[1 + 3 * 6], 900.5f);     // queen
  EXPECT_FLOAT_EQ(note_materiel[1 + 3 * 7], 20000.0f);   // king
  EXPECT_EQ(seuil_centre[1], 20);
  EXPECT_FLOAT_EQ(indice_defense[1], 2.5f);
  EXPECT_FLOAT_EQ(seuil_partie_nulle, -1234.5f);
  EXPECT_EQ(critere_lesdeux, 1);
  EXPECT_EQ(nb_jour_max, 30);

  // Writing to a second path keeps the source file untouched, so the comparison checks only what
  // the writer produced.
  const QString copie = chemin(QStringLiteral("copie.ini"));
  ASSERT_TRUE(sauve_parametres(copie));
  const QByteArray ecrit = octets(copie);
  // Byte equality holds only if key order, number form, encoding and CRLF endings all match the
  // input.
  EXPECT_EQ(ecrit, en_octets(fichier_complet()));
  // Windows-1252 on disk: e acute is one byte, the euro sign 0x80.
  EXPECT_TRUE(ecrit.contains("NOM_JOUEUR=Ren\xe9 Dupr\xe9\r\n"));
  EXPECT_TRUE(ecrit.contains("NOM_MOTEUR=Moteur \x80 A\r\n"));
  // The same byte read back decodes to the euro sign, so the round trip is lossless for characters
  // inside Windows-1252.
  EXPECT_EQ(nom_moteur[1], QString::fromUtf8("Moteur € A"));
}

TEST_F(Parametres, AStartWithoutFileWritesTheWholeFileInOrder) {
  // The path defaults are built from the test folder d, so the expected BASE_ECO, FILE_LOG and
  // BASE_CORRES lines include it.
  const QString d = dossier();
  valeurs_sans_fichier();
  ASSERT_TRUE(sauve_parametres(fichier_ini));
  const QStringList attendu = {
      "[GENERAL]", "FIRST_STARTUP=0", "CLE_LANGUE=1", "NOM_JOUEUR=", "NOM_MOTEUR=", "MODE_JEUX=1", "LIEU_JEU=",
      "NIVEAU_ELO=0", "BASE_ECO=" + d + "/base/eco.db", "TRI_ECO=0", "DEB_BLANC=1", "CURENT_ECHIQUIER=echiquier.bmp",
      "CURENT_PIECE=Morvandel", "AFF_REPERE=1", "ZIP_PARTIE=0", "SAUVE_ABREGE=1", "AFF_NOUVELLE=1",
      "MACHINE_TRACE_COUP=1", "ACTIVE_SON=1", "IMP=0", "BULLE_AIDE=1", "PARTIE_FILTRE=*.PGN",
      "MAX_SEUIL_PARTIE=1000", "MAX_COUP_OUVERTURE=10", "OUVERTURE_DEFAUT=e4", "OUVERTURE_ALEATOIRE=1",
      "FILE_LOG=" + d + "/morvandel.log", "GES_LOG=0", "ACTIVE_HORLOGE=1", "DELAI_PARTIE=00:15:00",
      "DELAI_ATTENTE=1000", "VERSION_XML=https://morvandel.example.org/version.xml",
      "[TCP/IP]", "IP_MODE_SERVEUR=0", "IP_ADRESSE_HOST=127.1.0.0", "IP_NUM_PORT=5555",
      "IP_NOM_UTILISATEUR=Joueur1",
      "[CALCUL]", "ACTIVE_BASE_CON=0", "PROFONDEUR_MAX=0", "NOTE_MOBILITE_PION=1", "NOTE_MOBILITE_FOU=3.5",
      "NOTE_MOBILITE_CAVALIER=3.5", "NOTE_MOBILITE_TOUR=2", "NOTE_MOBILITE_DAME=1", "NOTE_MOBILITE_ROI=3",
      "MOBILITE_EVOLUTIVE_PION=.1", "MOBILITE_EVOLUTIVE_FOU=0", "MOBILITE_EVOLUTIVE_CAVALIER=0",
      "MOBILITE_EVOLUTIVE_TOUR=.1", "MOBILITE_EVOLUTIVE_DAME=0", "MOBILITE_EVOLUTIVE_ROI=.2",
      "NOTE_MATERIEL_PION=100", "NOTE_MATERIEL_FOU=300", "NOTE_MATERIEL_CAVALIER=300", "NOTE_MATERIEL_TOUR=500",
      "NOTE_MATERIEL_DAME=900", "NOTE_MATERIEL_ROI=300", "BONUS_ECHEC=200", "SEUIL_BONUS_ECHEC=10",
      "NOTE_PROMOTION=900", "NOTE_ROQUE=800", "MALUS_DOUBLE=80", "MALUS_ROI=100", "NOTE_CENTRE=40",
      "SEUIL_CENTRE=15", "INDICE_DEFENSE=3", "INDICE_ATTAQUE=1", "ALPHA_BETA=0", "SEUIL_PARTIE_NULLE=-1000",
      "[FILTRE]", "CRITERE_EVENT=", "CRITERE_SITE=", "CRITERE_BLANC=", "CRITERE_NOIR=", "CRITERE_LESDEUX=0",
      "CRITERE_ECO=", "CRITERE_RONDE=", "CRITERE_RESULTAT=", "CRITERE_DATE=",
      "[MEL]", "BASE_CORRES=" + d + "/base/corres.db", "ADRESSE_MEL=", "NB_JOUR_MAX=0"};
  // 84 = 79 "KEY=value" lines + 5 section headers.
  EXPECT_EQ(attendu.size(), 84);  // 79 settings, 5 sections
  EXPECT_EQ(octets(fichier_ini), en_octets(attendu));
  // ACTUALITE_XML is accepted but never written.
  EXPECT_TRUE(cles_acceptees().contains("ACTUALITE_XML"));
  // 80 accepted keys = the 79 that are written + ACTUALITE_XML.
  EXPECT_EQ(cles_acceptees().size(), 80);
}

TEST_F(Parametres, TheWriterUsesTheCurrentProfileButMalusRoiOfProfileOne) {
  // MALUS_ROI is the one per-profile key the writer always takes from column 1, so profile 2's 55
  // must not appear.
  malus_roi[1] = 100;
  malus_roi[2] = 55;
  nom_joueur[2] = "Second";
  profondeur_max[2] = 2;
  // Piece index 2 is the pawn, so this is index 2 + 3 * 2 = 8, written as NOTE_MATERIEL_PION.
  note_materiel[2 + 3 * 2] = 95;
  // Switching to profile 2 makes the writer take column 2 for every other per-profile key.
  profil_moteur = 2;
  ASSERT_TRUE(sauve_parametres(fichier_ini));
  const QStringList l = lignes_crlf(fichier_ini);
  EXPECT_TRUE(l.contains("MALUS_ROI=100"));
  EXPECT_TRUE(l.contains("NOM_JOUEUR=Second"));
  EXPECT_TRUE(l.contains("PROFONDEUR_MAX=2"));
  EXPECT_TRUE(l.contains("NOTE_MATERIEL_PION=95"));

  // The reader fills the current profile's column.
  ecrit_ini({"NIVEAU_ELO=2100", "MALUS_ROI=70"});
  lit_parametres(fichier_ini);
  EXPECT_EQ(niveau_elo[2], 2100);
  EXPECT_EQ(niveau_elo[1], 0);
  EXPECT_FLOAT_EQ(malus_roi[2], 70.0f);
  EXPECT_FLOAT_EQ(malus_roi[1], 100.0f);
}

TEST_F(Parametres, ReaderSkipsSectionsLinesWithoutEqualsAndTakesTheLastOfDuplicates) {
  // Shows three kinds of line the reader passes over: an empty line, a line with no '=', and a
  // line starting with '[' even though it holds '='. When a key appears twice, the later value
  // wins (3 over 2).
  ecrit_ini({"[GENERAL]", "", "MODE_JEUX=2", "juste un commentaire", "[MODE_JEUX=5]", "MODE_JEUX=3",
             "  LIEU_JEU= Nevers  "});
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_EQ(mode_jeux, 3);
  // The item is trimmed, the blank after "=" stays part of the value.
  EXPECT_EQ(lieu_jeu, " Nevers");
}

TEST_F(Parametres, ReaderStopsAtAnUnknownKeyWithItsItem) {
  // "MODE_JEUX = 3" has the key "MODE_JEUX " with a blank, which matches nothing. Reading stops
  // there with the whole item, so the later MODE_JEUX=4 is never applied.
  ecrit_ini({"MODE_JEUX=2", "MODE_JEUX = 3", "MODE_JEUX=4"});
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_EQ(r.cle_inconnue, "MODE_JEUX = 3");
  EXPECT_EQ(mode_jeux, 2);

  ecrit_ini({"mode_jeux=2"});  // keys are case-sensitive
  EXPECT_EQ(lit_parametres(fichier_ini).cle_inconnue, "mode_jeux=2");
}

TEST_F(Parametres, ACommaSplitsALineIntoItems) {
  // "Paris, France" splits into "LIEU_JEU=Paris" and "France". The second item has no '=', so it
  // raises no unknown key. In "3,5" the number reader takes the comma as a decimal point.
  ecrit_ini({"LIEU_JEU=Paris, France", "INDICE_DEFENSE=3,5"});
  LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_EQ(lieu_jeu, "Paris");
  EXPECT_FLOAT_EQ(indice_defense[1], 3.5f) << "a number's decimal comma is no item's end";

  // A quoted item runs to the closing quote; the rest up to the comma goes.
  ecrit_ini({"\"LIEU_JEU=Paris, France\"x,MODE_JEUX=2"});
  r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_EQ(lieu_jeu, "Paris, France");
  EXPECT_EQ(mode_jeux, 2);
  // Items are trimmed, and a quoted item keeps its inner comma but loses its quotes.
  EXPECT_EQ(decoupe_elements("  a, \"b,c\" ,d"), QStringList({"a", "b,c", "d"}));
  // An empty line still yields one empty item, not an empty list.
  EXPECT_EQ(decoupe_elements(""), QStringList({""}));
}

TEST_F(Parametres, FlagsTakeAWholeNumberRoundedHalfToEven) {
  // -1: refused, the value stays.
  const std::pair<const char*, int> cas[] = {
      {"un", -1}, {"1.5", 2}, {"2.5", 2}, {"0.5", 0}, {" 1 ", 1}, {"3abc", -1}, {"", -1}, {"1e2", 100}};
  for (const auto& [valeur, attendu] : cas) {
    // 77 is set before each read as a marker, so a refused value shows as an unchanged 77.
    ges_log = 77;
    ecrit_ini({QStringLiteral("GES_LOG=") + QString::fromLatin1(valeur)});
    const LectureParametres r = lit_parametres(fichier_ini);
    EXPECT_EQ(r.valeurs_rejetees.isEmpty(), attendu >= 0) << valeur;
    EXPECT_EQ(ges_log, attendu >= 0 ? attendu : 77) << valeur;
  }
}

TEST_F(Parametres, DecimalsIgnoreTheLocaleOnReadingAndWriting) {
  // passe_en_locale_francaise switches to a locale whose decimal separator is a comma; without it
  // the test has nothing to prove, so it is skipped.
  if (!passe_en_locale_francaise()) GTEST_SKIP() << "the French locale cannot be built here";
  ecrit_ini({"NOTE_MATERIEL_DAME=900.5", "NOTE_CENTRE=.25", "SEUIL_CENTRE=14.5", "INDICE_DEFENSE=2.75"});
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.valeurs_rejetees.isEmpty());
  EXPECT_FLOAT_EQ(note_materiel[1 + 3 * 6], 900.5f);
  EXPECT_FLOAT_EQ(note_centre[1], 0.25f);
  // SEUIL_CENTRE rounds like a flag: 14.5 lies halfway and goes to the even 14.
  EXPECT_EQ(seuil_centre[1], 14);  // half to even
  EXPECT_FLOAT_EQ(indice_defense[1], 2.75f);
  sauve_parametres(fichier_ini);
  const QStringList l = lignes_crlf(fichier_ini);
  // The file was written and read back while the French locale was active; the C locale is
  // restored only afterwards, before the checks.
  revient_locale_c();
  EXPECT_TRUE(l.contains("NOTE_MATERIEL_DAME=900.5"));
  EXPECT_TRUE(l.contains("NOTE_CENTRE=.25"));
  EXPECT_TRUE(l.contains("INDICE_DEFENSE=2.75"));
}

TEST_F(Parametres, DecimalFormHasNoLeadingZeroNoExponentAndReadsBack) {
  // texte_decimal drops the leading zero (0.1 gives ".1") and the point of a whole value. It
  // prints negative zero and a tiny value such as -1.9e-24 as "0".
  EXPECT_EQ(texte_decimal(3.5f), "3.5");
  EXPECT_EQ(texte_decimal(0.1f), ".1");
  EXPECT_EQ(texte_decimal(100.0f), "100");
  EXPECT_EQ(texte_decimal(-1000.0f), "-1000");
  EXPECT_EQ(texte_decimal(-0.5f), "-.5");
  EXPECT_EQ(texte_decimal(0.0f), "0");
  EXPECT_EQ(texte_decimal(-0.0f), "0");
  EXPECT_EQ(texte_decimal(-1.9e-24f), "0");
  // Very large and very small values stay in digits, which the reader reads.
  for (float v : {1.0e7f, 1234567.0f, 0.0001f}) {
    seuil_partie_nulle = v;
    sauve_parametres(fichier_ini);
    // Zeroing the value before reading proves that the value seen afterwards came from the file.
    seuil_partie_nulle = 0;
    lit_parametres(fichier_ini);
    EXPECT_NEAR(seuil_partie_nulle, v, std::abs(v) * 1e-6) << texte_decimal(v).toStdString();
    EXPECT_FALSE(texte_decimal(v).contains('e')) << texte_decimal(v).toStdString();
  }
}

TEST_F(Parametres, AValueNotANumberOrOutOfRangeIsRefusedAndNamed) {
  // Taken together with the accepted borders below, these lines show each key's range.
  // FIRST_STARTUP takes 255 but refuses 300. NIVEAU_ELO takes -32768 but refuses 40000.
  // PROFONDEUR_MAX takes 3 but refuses both 4 and -1.
  ecrit_ini({"MODE_JEUX=deux", "FIRST_STARTUP=300", "NIVEAU_ELO=40000", "PROFONDEUR_MAX=4", "PROFONDEUR_MAX=-1",
             "DELAI_ATTENTE=12a", "GES_LOG=-1", "SEUIL_CENTRE=99999", "NB_JOUR_MAX=1e9", "AFF_REPERE=1"});
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  // Refused lines are listed in file order, one entry per line, the duplicate PROFONDEUR_MAX
  // included.
  EXPECT_EQ(r.valeurs_rejetees,
            QStringList({"MODE_JEUX=deux", "FIRST_STARTUP=300", "NIVEAU_ELO=40000", "PROFONDEUR_MAX=4",
                         "PROFONDEUR_MAX=-1", "DELAI_ATTENTE=12a", "GES_LOG=-1", "SEUIL_CENTRE=99999",
                         "NB_JOUR_MAX=1e9"}));
  // The refused keys keep their values; the others are read.
  EXPECT_EQ(mode_jeux, 1);
  EXPECT_EQ(profondeur_max[1], 0);
  EXPECT_EQ(delai_attente, 1000);
  EXPECT_EQ(aff_repere, 1);
  // message_rejet names both the file and each refused line.
  const QString message = r.message_rejet();
  EXPECT_TRUE(message.contains(fichier_ini));
  EXPECT_TRUE(message.contains("NIVEAU_ELO=40000"));
  // Accepted borders.
  ecrit_ini({"FIRST_STARTUP=255", "NIVEAU_ELO=-32768", "MAX_SEUIL_PARTIE=32767", "PROFONDEUR_MAX=3",
             "MODE_JEUX= 2 "});
  EXPECT_TRUE(lit_parametres(fichier_ini).valeurs_rejetees.isEmpty());
  EXPECT_EQ(first_startup, 255);
  EXPECT_EQ(niveau_elo[1], -32768);
  EXPECT_EQ(mode_jeux, 2);
}

TEST_F(Parametres, AWeightNoMachineCanCountWithAndAValueOutOfItsRangeAreRefused) {
  struct Cas {
    const char* ligne;
    const char* garde;  // the key's value afterwards as written; null: refused, the default kept
  };
  // Longer than any setting's number needs, though it is 3; and as long as one may be.
  const std::string trop_long = "NIVEAU_ELO=" + std::string(149, '0') + "3";
  const std::string assez_court = "NIVEAU_ELO=" + std::string(99, '0') + "3";
  // A nickname as long as the messages that carry it allow, and one more.
  const std::string pseudo_max = "IP_NOM_UTILISATEUR=" + std::string(32, 'x'), pseudo_trop_long = pseudo_max + "x";
  // pseudo_max.c_str() + 19 skips the 19 characters of "IP_NOM_UTILISATEUR=", leaving the
  // 32-character nickname itself. For NOTE_MATERIEL_DAME, -1E7 is kept and 10000001 refused. Ports
  // run from 1 to 65535. MAX_SEUIL_PARTIE starts at 1. DELAI_ATTENTE and NB_JOUR_MAX start at 0.
  const Cas cas[] = {
      {"NOTE_MATERIEL_DAME=NaN", nullptr},   {"NOTE_MATERIEL_DAME=inf", nullptr},
      {"NOTE_MOBILITE_FOU=-inf", nullptr},   {"BONUS_ECHEC=1e308", nullptr},
      {"NOTE_ROQUE=Infinity", nullptr},      {"MALUS_DOUBLE=-1e39", nullptr},
      {"INDICE_DEFENSE=nan", nullptr},       {"INDICE_ATTAQUE=1e308", nullptr},
      {"SEUIL_CENTRE=NaN", nullptr},         {"NB_JOUR_MAX=inf", nullptr},
      {"SEUIL_PARTIE_NULLE=1e308", nullptr}, {"NOTE_CENTRE=3e38", nullptr},
      {"NOTE_CENTRE=-12.5", "-12.5"},        {"INDICE_DEFENSE=2.5", "2.5"},
      {"IP_NUM_PORT=99999", nullptr},        {"IP_NUM_PORT=0", nullptr},
      {"IP_NUM_PORT=65536", nullptr},        {"IP_NUM_PORT=80a", nullptr},
      {"IP_NUM_PORT=1", "1"},                {"IP_NUM_PORT=65535", "65535"},
      {"MAX_SEUIL_PARTIE=-5", nullptr},      {"MAX_SEUIL_PARTIE=0", nullptr},
      {"MAX_SEUIL_PARTIE=1", "1"},           {"DELAI_ATTENTE=-1", nullptr},
      {"DELAI_ATTENTE=0", "0"},              {"NB_JOUR_MAX=-1", nullptr},
      {"NB_JOUR_MAX=0", "0"},
      // A number is read whole, or refused; a decimal comma and an exponent are numbers.
      {"NOTE_MATERIEL_PION=abc", nullptr},   {"BONUS_ECHEC=abc", nullptr},
      {"NOTE_MATERIEL_PION=", nullptr},      {"NIVEAU_ELO=12abc", nullptr},
      {"NOTE_MOBILITE_FOU=12abc", nullptr},  {"NOTE_MATERIEL_DAME=99999999999999999999", nullptr},
      {"NOTE_MATERIEL_DAME=10000001", nullptr}, {"NOTE_MATERIEL_DAME=-1E7", "-10000000"},
      {"NOTE_MOBILITE_ROI=3,5", "3.5"},      {"NOTE_MOBILITE_ROI=3,5x", nullptr},
      {"SEUIL_PARTIE_NULLE=1.5E-04", ".00015"}, {"NOTE_CENTRE=1.5e3", "1500"},
      {"NIVEAU_ELO=1.5e3", "1500"},          {"NB_JOUR_MAX=1E5", nullptr},
      {"SEUIL_CENTRE=2,5", "2"},             {"MALUS_ROI=1e39", nullptr},
      // A whole-number key takes no fraction; a flag takes the nearest.
      {"NIVEAU_ELO=3,5", nullptr},           {"NIVEAU_ELO=3.5", nullptr},
      {"PROFONDEUR_MAX=0.5", nullptr},       {"CLE_LANGUE=2.0", "2"},
      {"ALPHA_BETA=0,5", "0"},               {"NB_JOUR_MAX=2.5", "2"},
      {trop_long.c_str(), nullptr},          {assez_court.c_str(), "3"},
      {pseudo_trop_long.c_str(), nullptr},   {pseudo_max.c_str(), pseudo_max.c_str() + 19},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    // Each case starts from reset values, and avant captures every setting line so a refusal can
    // be checked to change nothing.
    reinitialise_parametres();
    const QStringList avant = lignes_parametres();
    // The trailing MODE_JEUX=2 proves that reading goes on past the tested line.
    ecrit_ini({"[CALCUL]", c.ligne, "MODE_JEUX=2"});
    const QByteArray fichier = octets(fichier_ini);
    const LectureParametres r = lit_parametres(fichier_ini);
    EXPECT_EQ(mode_jeux, 2) << "the next key is read";
    // Undoing the expected MODE_JEUX change leaves the tested line as the only possible difference
    // from avant.
    mode_jeux = 1;
    // Reading never rewrites the file, not even to drop a refused value.
    EXPECT_EQ(octets(fichier_ini), fichier);
    // The key is the text before the first '='.
    const QString cle = QString(c.ligne).section('=', 0, 0);
    if (!c.garde) {
      EXPECT_EQ(r.valeurs_rejetees, QStringList{c.ligne});
      // The message is texte(915) with the native path, then CRLF, " -> (", the refused line, ")",
      // CRLF and texte(917).
      EXPECT_EQ(r.message_rejet(), ::texte(915).arg(QDir::toNativeSeparators(fichier_ini)) + "\r\n -> (" + c.ligne +
                                       ")\r\n" + ::texte(917));
      EXPECT_EQ(lignes_parametres(), avant);
    } else {
      EXPECT_TRUE(r.valeurs_rejetees.isEmpty());
      // valeur_reglage gives the value as the writer prints it for profile 1, so "-1E7" must come
      // back as "-10000000" and "1.5E-04" as ".00015".
      EXPECT_EQ(valeur_reglage(cle, 1), c.garde);
    }
    // The preferences and the engine files judge by the same rule.
    EXPECT_EQ(valeur_acceptee(cle, QString(c.ligne).section('=', 1)), c.garde != nullptr);
  }
}

TEST_F(Parametres, ATextValueWithACommaOrALineBreakCannotCorruptTheFile) {
  // The writer turns double quotes into single quotes and each line break into one blank. So
  // "Jean\r\nMarie" becomes "Jean Marie", the file keeps its 84 lines, and the embedded
  // "CLE_LANGUE=2" never becomes a key.
  lieu_jeu = "Paris, \"Rive gauche\"";
  nom_joueur[1] = "Jean\r\nMarie";
  adresse_mel = "a@b.org\nCLE_LANGUE=2";
  ASSERT_TRUE(sauve_parametres(fichier_ini));
  EXPECT_EQ(lignes_crlf(fichier_ini).size(), 84);
  reinitialise_parametres();
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_TRUE(r.valeurs_rejetees.isEmpty());
  EXPECT_EQ(lieu_jeu, "Paris, 'Rive gauche'");
  EXPECT_EQ(nom_joueur[1], "Jean Marie");
  EXPECT_EQ(adresse_mel, "a@b.org CLE_LANGUE=2");
  // The comma in lieu_jeu survives the round trip, and cle_langue keeps its value of 1.
  EXPECT_EQ(cle_langue, 1);
}

TEST_F(Parametres, AFailedWriteIsReportedAndKeepsTheOldFile) {
  ecrit_ini({"MODE_JEUX=2"});
  const QByteArray avant = octets(fichier_ini);
  // Queues the OK answer for the box the failed save shows; BoitesEnTest records each box's text,
  // style and title.
  plateforme::BoitesEnTest::repond(boite::OK);
  // The folder "absent" does not exist, so the write fails with ENOENT. texte(807) names that
  // folder, and texte(806) wraps it with the file's path.
  EXPECT_FALSE(sauve_parametres(chemin("absent/morvandel.ini")));
  ASSERT_EQ(plateforme::BoitesEnTest::textes(),
            QStringList({texte(806).arg(QDir::toNativeSeparators(chemin("absent/morvandel.ini")),
                                        texte(807).arg(QDir::toNativeSeparators(chemin("absent")), systeme(ENOENT)))}));
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].style, boite::EXCLAMATION);
  EXPECT_EQ(plateforme::BoitesEnTest::vues()[0].titre, "Morvandel");
  EXPECT_EQ(octets(fichier_ini), avant);
  // Written through a new file: no temporary file is left beside it.
  ASSERT_TRUE(sauve_parametres(fichier_ini));
  // After a successful save, the folder holds only the settings file, with no temporary file left
  // beside it.
  EXPECT_EQ(QDir(dossier()).entryList({"*.ini*"}, QDir::Files), QStringList({"morvandel.ini"}));
}

TEST_F(Parametres, TheTimePerPlayerMustBeATimeUnderADay) {
  struct Cas {
    QString valeur;
    bool accepte;
  };
  // DELAI_PARTIE needs exactly three fields, an hour under 24 and minutes under 60; "00:15" and
  // "1:2:3:4" are refused for their field count.
  const Cas cas[] = {{"abc", false},      {"24:00:00", false}, {"-1:-1:-1", false}, {"12:60:00", false},
                     {"00:15", false},    {"1:2:3:4", false},  {"", false},         {"01:30:00", true},
                     {"23:59:59", true},  {"00:00:30", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.valeur.toStdString());
    reinitialise_parametres();
    ecrit_ini({"DELAI_PARTIE=" + c.valeur, "MODE_JEUX=2"});
    const LectureParametres r = lit_parametres(fichier_ini);
    EXPECT_EQ(mode_jeux, 2);
    if (c.accepte) {
      EXPECT_TRUE(r.valeurs_rejetees.isEmpty());
      EXPECT_EQ(delai_partie, c.valeur);
    } else {
      EXPECT_EQ(r.valeurs_rejetees, QStringList({"DELAI_PARTIE=" + c.valeur}));
      // A refused time leaves the built-in "00:15:00".
      EXPECT_EQ(delai_partie, "00:15:00");
      EXPECT_TRUE(r.message_rejet().contains(QDir::toNativeSeparators(fichier_ini)));
    }
  }
}

TEST_F(Parametres, AFileWithCrOnlyLineEndsIsRead) {
  // Lines ended by CR alone, the last included, are still split into separate keys.
  ecrit_octets(fichier_ini, "[GENERAL]\rMODE_JEUX=3\rDEB_BLANC=1\rNOM_JOUEUR=Anne\r");
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.lu);
  EXPECT_TRUE(r.cle_inconnue.isEmpty());
  EXPECT_TRUE(r.valeurs_rejetees.isEmpty()) << r.valeurs_rejetees.join(" ").toStdString();
  EXPECT_EQ(mode_jeux, 3);
  EXPECT_EQ(deb_blanc, 1);
  EXPECT_EQ(nom_joueur[1], "Anne");
}

TEST_F(Parametres, NamesOutsideWindows1252AreWrittenInUtf8AndReadBack) {
  nom_joueur[1] = "Иван Петров";
  lieu_jeu = "Łódź";
  ASSERT_TRUE(sauve_parametres(fichier_ini));
  const QByteArray brut = octets(fichier_ini);
  // The leading "\r\n" makes sure the UTF-8 bytes form the whole line, not just the end of another
  // one.
  EXPECT_TRUE(brut.contains(QString("\r\nNOM_JOUEUR=Иван Петров\r\n").toUtf8()));
  EXPECT_TRUE(brut.contains(QString("\r\nLIEU_JEU=Łódź\r\n").toUtf8()));
  reinitialise_parametres();
  // The reader accepts the same file, whose lines mix Windows-1252 and UTF-8, and restores both
  // names.
  const LectureParametres r = lit_parametres(fichier_ini);
  EXPECT_TRUE(r.valeurs_rejetees.isEmpty());
  EXPECT_EQ(nom_joueur[1], "Иван Петров");
  EXPECT_EQ(lieu_jeu, "Łódź");
}

QString note_refusee(int numero) {  // a full disk: the note made first in the per-user folder is refused
  // The expected refusal text: texte(979) with the native path of the per-user "ecritures" folder
  // and the errno text; the callers nest it inside texte(806).
  return texte(979).arg(QDir::toNativeSeparators(plateforme::dossier_reglages() + "/Morvandel/ecritures"), systeme(numero));
}

TEST_F(Parametres, SavingOnAFullDiskKeepsTheOldFileAndShowsNoSuccess) {
  cree_base_eco();
  ecrit_ini({"MODE_JEUX=2", "AFF_NOUVELLE=0"});
  ASSERT_TRUE(demarre());
  const QByteArray avant = octets(fichier_ini);
  const QString rapport = dans_un_enfant(
      [&] {
        plateforme::BoitesEnTest::repond(boite::OK);
        menu().menu_sauve_option_Click();
        return plateforme::BoitesEnTest::textes().join("|");
      },
      avant.size() + 100);
  // The only box is the failure, built from EFBIG; no success message follows it.
  EXPECT_EQ(rapport, texte(806).arg(QDir::toNativeSeparators(fichier_ini), note_refusee(EFBIG)));
  EXPECT_EQ(octets(fichier_ini), avant);
  // The folder still holds just the settings file: the failed save neither replaced it nor left a
  // partial file.
  EXPECT_EQ(fichiers_du_dossier(dossier()), QStringList({"morvandel.ini"}));
}

TEST_F(Parametres, AFirstStartOnAFullDiskLeavesNoEmptySettingsFile) {
  cree_base_eco();
  // An allowance of 0 bytes lets the first start write nothing at all.
  const QString rapport = dans_un_enfant(
      [&] {
        plateforme::BoitesEnTest::repond(boite::OK);
        demarre();
        return plateforme::BoitesEnTest::textes().join("|");
      },
      0);
  EXPECT_TRUE(rapport.startsWith(texte(806).arg(QDir::toNativeSeparators(fichier_ini), note_refusee(EFBIG))))
      << rapport.toStdString();
  // The message texte(400) must not appear.
  EXPECT_FALSE(rapport.contains(texte(400)));
  // Not even an empty settings file may remain after the failed first start.
  EXPECT_EQ(fichiers_du_dossier(dossier()), QStringList());
}

TEST_F(Parametres, AnUnreadableSettingsFileIsReplacedOnlyWhenTheUserSaysYes) {
  // The file can be written but not read, even by root's child.
  ASSERT_EQ(::chmod(QFile::encodeName(dossier()).constData(), 0777), 0);
  const QString natif = QDir::toNativeSeparators(fichier_ini);
  const QString illisible = texte(808).arg(natif, systeme(EACCES));
  // The question is the read error, CRLF, the file's native path and texte(216).
  const QString question = illisible + "\r\n" + natif + texte(216);
  struct Cas {
    int reponse;
    QString rapport;
  };
  const Cas cas[] = {{boite::NON, "unread|kept|" + question}, {boite::OUI, "unread|written|" + question}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reponse);
    ecrit_ini({"MODE_JEUX=2"});
    ASSERT_EQ(::chmod(QFile::encodeName(fichier_ini).constData(), 0222), 0);
    const QString rapport = dans_un_enfant(
        [&] {
          const LectureParametres r = lit_parametres(fichier_ini);
          // Returns the actual error early, so a mismatch shows in the report rather than as a
          // later failure.
          if (r.erreur != illisible) return "read error: " + r.erreur;
          plateforme::BoitesEnTest::repond(c.reponse);
          const bool ecrit = sauve_parametres(fichier_ini);
          // Once replaced, the file is saved without a question.
          if (ecrit && !sauve_parametres(fichier_ini)) return QStringLiteral("second save refused");
          return QString(r.lu ? "read" : "unread") + (ecrit ? "|written|" : "|kept|") +
                 plateforme::BoitesEnTest::textes().join("|");
        },
        -1, true);
    EXPECT_EQ(rapport, c.rapport);
    // After NO the one-line file stays as it was; after YES it holds the full 84 lines.
    EXPECT_EQ(lignes_crlf(fichier_ini).size(), c.reponse == boite::OUI ? 84 : 1);
  }
}

TEST_F(Parametres, AFileHoldingOnlyASectionLeavesTheBuiltInValues) {
  ecrit_ini({"[GENERAL]"});
  lit_parametres(fichier_ini);
  // A file with only a section leaves the variables' built-in values. DEB_BLANC and AFF_NOUVELLE
  // stay 0 here, although valeurs_sans_fichier writes them as 1.
  EXPECT_EQ(deb_blanc, 0);
  EXPECT_EQ(aff_nouvelle, 0);
  EXPECT_EQ(delai_partie, "00:15:00");
  EXPECT_EQ(ouverture_defaut[1], "e4");
  EXPECT_EQ(ouverture_defaut[2], "");
  // Lists the reader never fills keep their built-in entries: a sound path under the test folder,
  // an empty slot, an Elo table text.
  EXPECT_EQ(table_elo[3], "1800");
  EXPECT_EQ(sons[12], QDir(dossier()).filePath("son/commencer.wav"));
  EXPECT_TRUE(sons[4].isEmpty());
}

TEST(NombreReglage, ReadsTheWholeTextOrNothing) {
  const std::pair<const char*, std::optional<double>> cas[] = {
      {"  -2.5 ", -2.5}, {".5", 0.5},         {"3,5", 3.5},         {"2E3", 2000.0},     {"1E-08", 1e-8},
      {"+7", 7.0},       {"-2.5xyz", {}},     {"1 2 3", {}},        {"abc", {}},         {"", {}},
      {"7e", {}},        {"12abc", {}},       {"NaN", {}},          {"inf", {}},         {"1e999", {}}};
  // nombre_reglage trims the text, then accepts a leading '+', a decimal comma or an exponent. It
  // returns no value for trailing text, NaN, infinity, or an overflow such as 1e999.
  for (const auto& [t, attendu] : cas) EXPECT_EQ(nombre_reglage(t), attendu) << t;
}

TEST_F(Parametres, AtStartUpTheOneMessageNamesEveryRefusedKeyAndTheFileStays) {
  cree_base_eco();
  // A one-megabyte number (the file within its size limit) is refused like
  // any other and quoted short.
  ecrit_ini({"[CALCUL]", "NOTE_MATERIEL_PION=abc", "NOTE_MATERIEL_DAME=99999999999999999999",
             "[GENERAL]", "NIVEAU_ELO=" + QString(1'000'000, '9'), "AFF_NOUVELLE=0"});
  const QByteArray fichier = octets(fichier_ini);
  plateforme::BoitesEnTest::repond(boite::OK);
  ASSERT_TRUE(demarre());
  const QStringList boites = plateforme::BoitesEnTest::textes();
  // Every refused key is gathered into a single box at start-up.
  ASSERT_EQ(boites.size(), 1);
  EXPECT_TRUE(boites[0].contains("(NOTE_MATERIEL_PION=abc)"));
  EXPECT_TRUE(boites[0].contains("(NOTE_MATERIEL_DAME=99999999999999999999)"));
  // Only the start of the million-digit line is checked, since the box quotes it cut short, which
  // keeps the box under 2000 characters.
  EXPECT_TRUE(boites[0].contains("(NIVEAU_ELO=9999"));
  EXPECT_LT(boites[0].size(), 2000);
  // Start-up leaves the file byte for byte as it was, refused values included.
  EXPECT_EQ(octets(fichier_ini), fichier);
}
