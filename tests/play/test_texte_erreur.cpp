// The board control's errors reach the user in the user's language: the
// host words them from their number and what they are about.
#include <gtest/gtest.h>

#include <stdexcept>

#include "boardcontrol/echiquier.h"
#include "localisation/textes_langue.h"
#include "play/jeu.h"
#include "tests/common/aide_tests.h"

using mvdechiquier::ErreurEchiquier;

namespace {

class TexteErreur : public TestMorvandel {};

TEST_F(TexteErreur, LesErreursDeLEchiquierSontDitesDansLaLangueDeLInterface) {
  struct Cas {
    int numero;
    const char* objet;
    int texte;  // 0: the error's own words
    const char* raison = "";
  } cas[] = {
      {ErreurEchiquier::FICHIER_INTROUVABLE, "/images/pieces/absent.ico", 921},
      {ErreurEchiquier::IMAGE_INCORRECTE, "/images/echiquier/faux.bmp", 922},
      // The reader's refusal, in its words, stands alone.
      {ErreurEchiquier::IMAGE_INCORRECTE, "/images/echiquier/tube.bmp", 0, "refus du lecteur"},
      {ErreurEchiquier::VALEUR_INCORRECTE, "14", 920},
      {ErreurEchiquier::INDICE_HORS_PLAGE, "9, 0", 925},
      {0, "", 0},
  };
  for (const int cle : {1, 2, 6}) {
    passe_en_langue(cle);
    for (const Cas& c : cas) {
      SCOPED_TRACE(testing::Message() << "key " << cle << ", error " << c.numero);
      const ErreurEchiquier e(c.numero, QStringLiteral("mots de la bibliothèque"), QString::fromLatin1(c.objet),
                              QString::fromUtf8(c.raison));
      EXPECT_EQ(texte_erreur(e), c.texte ? texte(c.texte).arg(c.objet)
                                         : *c.raison ? QString::fromUtf8(c.raison) : QStringLiteral("mots de la bibliothèque"));
    }
  }
  EXPECT_EQ(texte_erreur(std::runtime_error("autre")), QStringLiteral("autre"));
}

}  // namespace
