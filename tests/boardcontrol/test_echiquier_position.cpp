// The squares of the board control: start positions, piece writes, the
// pictures read for them and the errors that leave a square as it was.
#include <QFile>

#include "tests/boardcontrol/aide_echiquier.h"
#include "boardcontrol/outils/ico.h"

using mvdechiquier::ErreurEchiquier;

namespace {

// Rows from the top, columns from the left.
constexpr int BLANCS_EN_BAS[8][8] = {
    {3, 4, 5, 6, 7, 5, 4, 3}, {2, 2, 2, 2, 2, 2, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {8, 8, 8, 8, 8, 8, 8, 8}, {9, 10, 11, 12, 13, 11, 10, 9}};
// Black's side of the same start position: the pieces coded 2 to 7 fill the two bottom rows, and
// the two middle columns swap. The bottom row has 7 in column 4 and 12 in column 5, where
// BLANCS_EN_BAS has 12 and 13.
constexpr int NOIRS_EN_BAS[8][8] = {
    {9, 10, 11, 13, 12, 11, 10, 9}, {8, 8, 8, 8, 8, 8, 8, 8}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2, 2, 2}, {3, 4, 5, 7, 6, 5, 4, 3}};

// The error number of a call, 0 when it does not throw.
template <class F>
int erreur_de(F&& f) {
  // Only ErreurEchiquier is caught. Any other exception escapes and fails the test, so a wrong
  // kind of error is never read as a number.
  try {
    f();
  } catch (const ErreurEchiquier& e) {
    return e.numero();
  }
  // 0 also means that nothing was thrown. A check that expects 9 therefore fails when the call
  // succeeds, as well as when it throws another number.
  return 0;
}

}  // namespace

// Fixture for the start positions. verifie compares all 64 squares at once, against both the
// stored codes and the pixels on screen.
class PositionDepart : public TestEchiquier {
 protected:
  // Both the stored codes and the pictures shown match the table.
  void verifie(const int attendu[8][8]) {
    // One capture serves all 64 pixel checks, so every square is read from the same drawn state.
    const QImage image = capture(echiquier);
    // l counts rows from the top and c counts columns from the left, so square (c, l) is attendu[l
    // - 1][c - 1]. For example, Piece(5, 8) is attendu[7][4], which is 13 in BLANCS_EN_BAS.
    for (int l = 1; l <= 8; ++l)
      for (int c = 1; c <= 8; ++c) {
        const int code = attendu[l - 1][c - 1];
        EXPECT_EQ(echiquier.Piece(c, l), code) << "square " << c << ", " << l;
        // Only the centre of each square's picture rectangle is sampled, because its edges can
        // show the board behind a piece.
        const QColor vu = image.pixelColor(echiquier.rect_image(c, l).center());
        // Code 1 is an empty square, which shows the board colour GRIS. Every other code shows the
        // colour couleur_test gives that code.
        const QColor voulu = code == 1 ? GRIS : couleur_test(code);
        EXPECT_TRUE(proche(vu, voulu)) << "square " << c << ", " << l << " shows " << texte_couleur(vu);
      }
  }
};

TEST_F(PositionDepart, WhiteAtTheBottom) {
  prepare(2);
  verifie(BLANCS_EN_BAS);
  // Spot checks on top of the table: (5, 8) is BLANCS_EN_BAS[7][4] = 13, and (4, 1) is [0][3] = 6.
  EXPECT_EQ(echiquier.Piece(5, 8), 13);
  EXPECT_EQ(echiquier.Piece(4, 1), 6);
  // After a set-up, PathImage reports the icon folder the set-up used.
  EXPECT_EQ(echiquier.PathImage(), jeu);
}

TEST_F(PositionDepart, BlackAtTheBottom) {
  prepare(3);
  verifie(NOIRS_EN_BAS);
  // In NOIRS_EN_BAS, (4, 8) is [7][3] = 7 and (5, 1) is [0][4] = 12.
  EXPECT_EQ(echiquier.Piece(4, 8), 7);
  EXPECT_EQ(echiquier.Piece(5, 1), 12);
}

TEST_F(PositionDepart, ReplacesWhateverWasOnTheBoard) {
  prepare(3);
  // Changes both ways: a piece on an empty middle square, and a cleared corner that held 9. The
  // next set-up must undo both.
  echiquier.Piece(4, 4, 12);
  echiquier.Piece(1, 8, 1);
  prepare(2);
  verifie(BLANCS_EN_BAS);
}

TEST_F(PositionDepart, AnyOtherColourGivesAnEmptyBoard) {
  static constexpr int VIDE[8][8] = {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
                                     {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
                                     {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}};
  // Only colours 2 and 3 give a start position; 1, 0, 4 and -2 all leave every square at 1.
  for (int couleur : {1, 0, 4, -2}) {
    // A full set-up first, so an empty result proves that the board was cleared, not merely never
    // filled.
    prepare(2);
    prepare(couleur);
    verifie(VIDE);
  }
}

// Column and row 0 are included, so the border also reads 0 before any set-up.
TEST_F(TestEchiquier, BeforeAnySetUpEverySquareHoldsZero) {
  for (int c = 0; c <= 8; ++c)
    for (int l = 0; l <= 8; ++l) EXPECT_EQ(echiquier.Piece(c, l), 0);
  EXPECT_TRUE(echiquier.PathImage().isEmpty());
}

TEST_F(TestEchiquier, PieceWriteShowsTheNewPictureAndEmptySquaresShowTheBoard) {
  prepare(1);
  echiquier.Piece(3, 6, 11);
  EXPECT_EQ(echiquier.Piece(3, 6), 11);
  EXPECT_TRUE(proche(centre(3, 6), couleur_test(11)));
  // Writing 1 over a piece brings the board's own colour back, not a blank picture.
  echiquier.Piece(3, 6, 1);
  EXPECT_EQ(echiquier.Piece(3, 6), 1);
  EXPECT_TRUE(proche(centre(3, 6), GRIS));
}

TEST_F(TestEchiquier, EveryPieceWriteReadsItsIconFileAgain) {
  prepare(1);
  echiquier.Piece(4, 4, 8);
  // The file changes on disk: the next write of that code shows the new picture,
  // the square drawn before keeps the old one.
  QImage autre(36, 36, QImage::Format_ARGB32);
  autre.fill(QColor(0, 0, 0));
  ASSERT_TRUE(mvdechiquier::ecrit_ico(jeu + QStringLiteral("8.ico"), {autre}));
  // A different square with the same code already shows the new file, so the picture is not kept
  // between writes.
  echiquier.Piece(4, 5, 8);
  EXPECT_TRUE(proche(centre(4, 5), QColor(0, 0, 0)));
  // Squares drawn earlier are not redrawn when the file changes.
  EXPECT_TRUE(proche(centre(4, 4), couleur_test(8)));
  // Writing the code a square already holds still reads the file again; the write is not skipped
  // as a no-op.
  echiquier.Piece(4, 4, 8);
  EXPECT_TRUE(proche(centre(4, 4), QColor(0, 0, 0)));
}

TEST_F(TestEchiquier, InitFillsOrEmptiesEverySquare) {
  prepare(2);
  // Init sets all 64 squares to one code and draws each of them.
  echiquier.Init(10);
  const QImage image = capture(echiquier);
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) {
      EXPECT_EQ(echiquier.Piece(c, l), 10);
      EXPECT_TRUE(proche(image.pixelColor(echiquier.rect_image(c, l).center()), couleur_test(10)));
    }
  echiquier.Init(1);
  const QImage vide = capture(echiquier);
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) {
      EXPECT_EQ(echiquier.Piece(c, l), 1);
      EXPECT_TRUE(proche(vide.pixelColor(echiquier.rect_image(c, l).center()), GRIS));
    }
  // Init touches only the 64 real squares; the border keeps its 0.
  EXPECT_EQ(echiquier.Piece(0, 0), 0);  // the border is not a square
}

// --- Errors ---------------------------------------------------------------

TEST_F(TestEchiquier, SquaresOutsideTheBoardAreRefused) {
  prepare(2);
  const QImage avant = capture(echiquier);
  // Reading accepts 0 to 8 and returns 0 on the border. Reading 9 or a negative index throws error
  // 9.
  EXPECT_EQ(echiquier.Piece(0, 0), 0);
  EXPECT_EQ(echiquier.Piece(0, 5), 0);
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(9, 1); }), 9);
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(1, -1); }), 9);
  // A write needs a real square: the border has no picture to keep in step.
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(9, 1, 8); }), 9);
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(3, 0, 8); }), 9);
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(0, 0, 8); }), 9);
  // The refused writes left the border at 0.
  EXPECT_EQ(echiquier.Piece(3, 0), 0);
  EXPECT_EQ(echiquier.Piece(0, 0), 0);
  // Exact equality of the two images: no pixel may change on any refused call.
  EXPECT_EQ(capture(echiquier), avant);
}

TEST_F(TestEchiquier, CodesOutsideOneToThirteenAreRefused) {
  prepare(2);
  const QImage avant = capture(echiquier);
  // 0, 14, -1 and 100 all give error 380, from both the single write and Init.
  for (int code : {0, 14, -1, 100}) {
    EXPECT_EQ(erreur_de([&] { echiquier.Piece(5, 8, code); }), 380) << code;
    EXPECT_EQ(erreur_de([&] { echiquier.Init(code); }), 380) << code;
  }
  // The start position survives: (5, 8) keeps 13 and (1, 1) keeps BLANCS_EN_BAS[0][0] = 3.
  EXPECT_EQ(echiquier.Piece(5, 8), 13);
  EXPECT_EQ(echiquier.Piece(1, 1), 3);
  EXPECT_EQ(capture(echiquier), avant);
}

TEST_F(TestEchiquier, AMissingIconIsAnErrorAndTheSquareKeepsCodeAndPicture) {
  prepare(2);
  ASSERT_TRUE(QFile::remove(jeu + QStringLiteral("6.ico")));
  const QImage avant = capture(echiquier);
  // A missing icon file gives 53, whether the square held a piece (13 here) or was empty (1 at (4,
  // 4)).
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(5, 8, 6); }), 53);
  EXPECT_EQ(echiquier.Piece(5, 8), 13);
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(4, 4, 6); }), 53);
  EXPECT_EQ(echiquier.Piece(4, 4), 1);
  EXPECT_EQ(capture(echiquier), avant);
}

TEST_F(TestEchiquier, AnUnreadableIconIsAnErrorAndTheSquareKeepsCodeAndPicture) {
  prepare(2);
  QFile f(jeu + QStringLiteral("12.ico"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("not a picture at all");
  f.close();
  const QImage avant = capture(echiquier);
  // A file that exists but holds no picture gives 481, a number distinct from the 53 of a missing
  // file.
  EXPECT_EQ(erreur_de([&] { echiquier.Piece(5, 8, 12); }), 481);
  EXPECT_EQ(echiquier.Piece(5, 8), 13);
  EXPECT_EQ(capture(echiquier), avant);
}

TEST_F(TestEchiquier, InitWithAMissingIconChangesNoSquare) {
  prepare(3);
  ASSERT_TRUE(QFile::remove(jeu + QStringLiteral("9.ico")));
  const QImage avant = capture(echiquier);
  // Sample squares from NOIRS_EN_BAS stay as they were: a failed Init changes no square, not just
  // the ones it never reached.
  EXPECT_EQ(erreur_de([&] { echiquier.Init(9); }), 53);
  EXPECT_EQ(echiquier.Piece(1, 1), 9);
  EXPECT_EQ(echiquier.Piece(4, 4), 1);
  EXPECT_EQ(echiquier.Piece(4, 8), 7);
  EXPECT_EQ(capture(echiquier), avant);
}

TEST_F(TestEchiquier, SetUpWithAMissingIconChangesNothing) {
  prepare(2);
  echiquier.Piece(4, 4, 12);
  const QImage avant = capture(echiquier);
  // An icon folder lacking one picture of the start position.
  const QString incomplet = ecrit_jeu_test(dossier() + QStringLiteral("/incomplet"));
  ASSERT_TRUE(QFile::remove(incomplet + QStringLiteral("7.ico")));
  // A set-up whose folder lacks one needed icon gives 53. The old folder, codes and picture all
  // stay, and (4, 8) keeps BLANCS_EN_BAS's 12 instead of NOIRS_EN_BAS's 7.
  EXPECT_EQ(erreur_de([&] { echiquier.init_echiquier(3, incomplet, QString()); }), 53);
  EXPECT_EQ(echiquier.PathImage(), jeu);
  EXPECT_EQ(echiquier.Piece(4, 4), 12);
  EXPECT_EQ(echiquier.Piece(4, 8), 12);
  EXPECT_EQ(capture(echiquier), avant);
  // Writes still read from the folder kept before.
  echiquier.Piece(4, 4, 7);
  EXPECT_TRUE(proche(centre(4, 4), couleur_test(7)));
}

TEST_F(TestEchiquier, SetUpWithAMissingBoardPictureChangesNothing) {
  prepare(2);
  const QImage avant = capture(echiquier);
  EXPECT_EQ(erreur_de([&] {
              echiquier.init_echiquier(3, jeu, dossier() + QStringLiteral("/absent.bmp"));
            }),
            53);
  // NOIRS_EN_BAS would put 12 on (5, 8), so 13 shows that no square was set up after the board
  // picture failed.
  EXPECT_EQ(echiquier.Piece(5, 8), 13);
  EXPECT_EQ(capture(echiquier), avant);
}

// --- Board pictures ---------------------------------------------------------

TEST_F(TestEchiquier, AnEmptyBoardNameKeepsTheCurrentPicture) {
  const QString rouge = dossier() + QStringLiteral("/rouge.bmp");
  ecrit_plateau_uni(rouge, QColor(180, 40, 40));
  echiquier.init_echiquier(2, jeu, rouge);
  // An empty board name keeps the red board from the previous call.
  echiquier.init_echiquier(3, jeu, QString());
  EXPECT_TRUE(proche(centre(4, 4), QColor(180, 40, 40)));
  // The picture covers the whole control.
  const QImage image = capture(echiquier);
  // The bottom-right pixel of the whole control is also red, beyond the 64 squares.
  EXPECT_TRUE(proche(image.pixelColor(image.width() - 1, image.height() - 1), QColor(180, 40, 40)));
  EXPECT_EQ(echiquier.Piece(4, 8), 7);  // the set-up itself went on
}

TEST_F(TestEchiquier, TheBuiltInPictureShowsUntilABoardFileIsLoaded) {
  const QImage integree = mvdechiquier::image_integree();
  // The built-in picture is 295 by 294 pixels, with a black top-left pixel and a white
  // bottom-right one.
  EXPECT_EQ(integree.size(), QSize(295, 294));
  EXPECT_EQ(integree.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(integree.pixelColor(294, 293), QColor(Qt::white));

  // Colour windows for the light and dark squares of the built-in board. A square passes when all
  // three channels fall inside its window.
  auto clair = [](const QColor& c) {
    return c.red() >= 195 && c.red() <= 232 && c.green() >= 145 && c.green() <= 183 && c.blue() >= 80 &&
           c.blue() <= 117;
  };
  auto fonce = [](const QColor& c) {
    return c.red() >= 97 && c.red() <= 133 && c.green() >= 72 && c.green() <= 100 && c.blue() >= 31 &&
           c.blue() <= 51;
  };
  echiquier.init_echiquier(1, jeu, QString());
  const QImage image = capture(echiquier);
  for (int c = 1; c <= 8; ++c)
    for (int l = 1; l <= 8; ++l) {
      const QColor vu = image.pixelColor(echiquier.rect_image(c, l).center());
      // (1, 1) has an even sum, so the top-left square is light, and squares alternate from there.
      if ((c + l) % 2 == 0)
        EXPECT_TRUE(clair(vu)) << "square " << c << ", " << l << " shows " << texte_couleur(vu);
      else
        EXPECT_TRUE(fonce(vu)) << "square " << c << ", " << l << " shows " << texte_couleur(vu);
    }
}

TEST_F(TestEchiquier, BackslashesInTheIconFolderAreReadAsSlashes) {
  QString dossier_windows = jeu;
  dossier_windows.replace(QLatin1Char('/'), QLatin1Char('\\'));
  // The same folder with every '/' turned into '\\' must still find 13.ico.
  echiquier.init_echiquier(2, dossier_windows, plateau);
  EXPECT_TRUE(proche(centre(5, 8), couleur_test(13)));
}

// --- Picture files ------------------------------------------------------------

TEST(ImagesIcones, TheEntryChosenIsTheSmallestLargeEnough) {
  // Each test gets its own temporary folder, so that its icon files are removed afterwards.
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  QImage petite(36, 36, QImage::Format_ARGB32), moyenne(72, 72, QImage::Format_ARGB32),
      grande(144, 144, QImage::Format_ARGB32);
  petite.fill(Qt::red);
  moyenne.fill(Qt::green);
  grande.fill(Qt::blue);
  const QString chemin = dossier.filePath(QStringLiteral("p.ico"));
  // The entries are written out of size order: the choice depends on size, not on file order.
  ASSERT_TRUE(mvdechiquier::ecrit_ico(chemin, {grande, petite, moyenne}));
  // 36 matches the smallest entry exactly, and 0 also takes the smallest.
  EXPECT_EQ(mvdechiquier::charge_image(chemin, 36).pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(mvdechiquier::charge_image(chemin, 0).width(), 36);
  // 37 is too big for 36, so the next size, 72 (green), is taken.
  EXPECT_EQ(mvdechiquier::charge_image(chemin, 37).pixelColor(5, 5), QColor(Qt::green));
  EXPECT_EQ(mvdechiquier::charge_image(chemin, 72).width(), 72);
  // 300 exceeds every entry, so the largest one, 144 (blue), is returned.
  EXPECT_EQ(mvdechiquier::charge_image(chemin, 300).pixelColor(5, 5), QColor(Qt::blue));

  QImage trop_grande(257, 257, QImage::Format_ARGB32);
  trop_grande.fill(Qt::red);
  // A 257-pixel side is refused; an ICO directory entry stores each side in one byte, with 0
  // standing for 256. An empty list of images is also refused.
  EXPECT_FALSE(mvdechiquier::ecrit_ico(dossier.filePath(QStringLiteral("t.ico")), {trop_grande}));
  EXPECT_FALSE(mvdechiquier::ecrit_ico(dossier.filePath(QStringLiteral("v.ico")), {}));
}

// The pictures the program ships with, as copied beside it.
TEST(ImagesLivrees, TheDefaultPieceSetIsTransparentAndTellsTheColoursApart) {
  const QString dossier = QStringLiteral(MVD_BUILD_DIR "/images/pieces/Morvandel/");
  // Code 1, the empty square, has no icon to check.
  for (int code = 2; code <= 13; ++code) {
    SCOPED_TRACE(code);
    const QImage image =
        mvdechiquier::charge_image(dossier + QString::number(code) + QStringLiteral(".ico"), 36)
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(36, 36));  // drawn for the control's own size
    // Both top corners must be fully transparent.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(35, 0).alpha(), 0);
    double somme = 0;
    int opaques = 0;
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 36; ++x) {
        const QColor c = image.pixelColor(x, y);
        // Pixels with alpha below 250, such as soft edges, are left out of both the count and the
        // lightness.
        if (c.alpha() < 250) continue;
        ++opaques;
        somme += c.lightness();
      }
    EXPECT_GT(opaques, 150);  // the piece fills a fair part of its square
    // 36 * 36 - 200 = 1096, so the piece must cover between 151 and 1095 of the 1296 pixels.
    EXPECT_LT(opaques, 36 * 36 - 200);
    // max guards the division if no pixel is opaque.
    const double clarte = somme / std::max(1, opaques);
    // Codes 8 to 13 are the white pieces and must average above 120; codes 2 to 7 must average
    // below 80.
    if (code >= 8)
      EXPECT_GT(clarte, 120) << "a white piece should look light";
    else
      EXPECT_LT(clarte, 80) << "a black piece should look dark";
  }
  // The shipped set must load into a real control, and a set-up with an empty board name keeps the
  // shipped board.
  Echiquier e;
  e.init_echiquier(2, dossier, QStringLiteral(MVD_BUILD_DIR "/images/echiquier/echiquier.bmp"));
  e.init_echiquier(3, dossier, QString());
  EXPECT_EQ(e.Piece(4, 8), 7);
}

TEST(ImagesLivrees, TheBoardPictureFileHasLightAndDarkSquares) {
  const QImage image = mvdechiquier::charge_image(QStringLiteral(MVD_BUILD_DIR "/images/echiquier/echiquier.bmp"));
  // The file is square, COTE_NORMAL pixels a side.
  EXPECT_EQ(image.size(), QSize(Echiquier::COTE_NORMAL, Echiquier::COTE_NORMAL));
  for (int c = 0; c < 8; ++c)
    for (int l = 0; l < 8; ++l) {
      // Squares are 37 pixels apart with centres 18 pixels in; column 0 samples x = 18 and column
      // 7 samples x = 277.
      const int clair = image.pixelColor(c * 37 + 18, l * 37 + 18).lightness();
      // (c + 1) % 8 wraps, so the neighbour of column 7 is column 0 of the same row.
      const int voisin = image.pixelColor(((c + 1) % 8) * 37 + 18, l * 37 + 18).lightness();
      // Only light squares are checked, each at least 40 lightness above its right-hand neighbour.
      if ((c + l) % 2 == 0) {
        EXPECT_GT(clair, voisin + 40) << c << ", " << l;
      }
    }
}
