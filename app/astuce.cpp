/*
 * Shows a non-modal tips dialog above the main window. The constructor builds the widgets and
 * layout, connects the buttons and then calls Form_Load. Form_Load sets the start-up box from the
 * stored setting, seeds the random generator from the clock and loads the tips file from the
 * application folder. LoadTips keeps each line of the file as one tip and shows a random one, and
 * each later draw goes through astuce_suivante and DisplayCurrentTip. The start-up choice is read
 * by astuces_au_demarrage and written back only when the user clicks the box.
 */
#include "app/astuce.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/fenetres.h"
#include "app/fichiers_recents.h"
#include "app/menu.h"
#include "localisation/libelles.h"
#include "localisation/textes_langue.h"
#include "platform/chemins.h"
#include "platform/fichiers_texte.h"
#include "platform/reglages_utilisateur.h"

namespace {

const char* const FICHIER_ASTUCES = "ASTUCES.TXT";

QString appli() { return QString::fromLatin1(APPLI_REGLAGES); }
QString section() { return QStringLiteral("Options"); }
QString cle() { return QStringLiteral("Show Tips at Startup"); }

}  // namespace

bool astuces_au_demarrage() {
  bool ok = false;
  // The default "1" makes a missing key mean that tips are shown, and trimming lets " 0 " count as
  // zero. Example: "0" gives false, "2" gives true, and "abc" fails toInt and gives true.
  const int v = plateforme::lit_reglage(appli(), section(), cle(), QStringLiteral("1")).trimmed().toInt(&ok);
  // A value that is not a number is taken as the default.
  return !ok || v != 0;
}

frmTip::frmTip() : QDialog(fenetres::existante<Menu>()) {
  setObjectName(QStringLiteral("frmTip"));
  // Closing the dialog, by OK or the title bar, deletes it.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Trucs et astuces"));

  imgTip = new QLabel(this);
  imgTip->setObjectName(QStringLiteral("imgTip"));
  imgTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  Label1 = new QLabel(QStringLiteral("Savez-vous..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont gras = Label1->font();
  gras.setBold(true);
  gras.setPointSizeF(gras.pointSizeF() * 1.3);
  Label1->setFont(gras);
  lblTipText = new QLabel(this);
  lblTipText->setObjectName(QStringLiteral("lblTipText"));
  lblTipText->setWordWrap(true);
  lblTipText->setTextFormat(Qt::PlainText);
  lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTipText->setMinimumSize(380, 120);
  chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Afficher les astuces au démarrage"), this);
  chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
  cmdNextTip = new QPushButton(QStringLiteral("&Astuce suivante"), this);
  cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);

  auto* entete = new QHBoxLayout;
  entete->addWidget(imgTip);
  entete->addWidget(Label1, 1);
  auto* boutons = new QVBoxLayout;
  boutons->addWidget(cmdOK);
  boutons->addWidget(cmdNextTip);
  boutons->addStretch(1);
  auto* milieu = new QHBoxLayout;
  milieu->addWidget(lblTipText, 1);
  milieu->addLayout(boutons);
  auto* tout = new QVBoxLayout(this);
  tout->addLayout(entete);
  tout->addLayout(milieu, 1);
  tout->addWidget(chkLoadTipsAtStartup);

  connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
  // Only a click by the user writes the choice, not the load setting the box.
  connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::chkLoadTipsAtStartup_Click);

  Form_Load();
}

void frmTip::Form_Load() {
  affiche_libelles(this);
  // The box shows the stored choice; the window shows a tip either way.
  chkLoadTipsAtStartup->setChecked(astuces_au_demarrage());
  // Seeding from the milliseconds of the clock gives each opening of the dialog a different
  // sequence of tips.
  hasard_.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
  const QString fichier = QString::fromLatin1(FICHIER_ASTUCES);
  // A false return means there is no file to read. In that case the label gets a message built
  // from language texts around the file name. A read error returns true with its own message, so
  // that message is not replaced here.
  if (!LoadTips(QDir(plateforme::chemin_appli()).filePath(fichier))) {
    lblTipText->setText(fichier + texte(292) + QStringLiteral("\r\n\r\n") + texte(293) + fichier + texte(294));
  }
}

bool frmTip::LoadTips(const QString& fichier) {
  // False only when the path is empty or names nothing; any other outcome counts as handled.
  if (fichier.isEmpty() || !QFileInfo::exists(fichier)) return false;
  QStringList lignes;
  QString erreur;
  // On a read failure the tip list is emptied, so that "next tip" leaves the error text on screen.
  // The return is true so that Form_Load does not overwrite this text with the missing-file
  // message.
  if (!plateforme::lit_lignes(fichier, lignes, plateforme::LIMITE_PETIT_FICHIER, &erreur)) {
    astuces_.clear();
    lblTipText->setText(QDir::toNativeSeparators(fichier) + QStringLiteral(" : ") + erreur);
    return true;
  }
  astuces_ = lignes;
  astuce_suivante();
  return true;
}

void frmTip::astuce_suivante() {
  const int n = static_cast<int>(astuces_.size());
  // courante_ counts from 1. With n = 5, bounded(5) gives 0 to 4, so courante_ is 1 to 5. With no
  // tips it is 1 and nothing is shown. Two draws in a row can give the same tip.
  courante_ = n > 0 ? static_cast<int>(hasard_.bounded(n)) + 1 : 1;
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  // Index courante_ - 1 converts back to the list's zero-based index. The emptiness check keeps
  // at() from running on an empty list.
  if (!astuces_.isEmpty()) lblTipText->setText(astuces_.at(courante_ - 1));
}

void frmTip::cmdNextTip_Click() { astuce_suivante(); }

void frmTip::cmdOK_Click() { close(); }

void frmTip::chkLoadTipsAtStartup_Click() {
  // Stores "1" or "0", the two values astuces_au_demarrage reads back as true and false.
  plateforme::ecrit_reglage(appli(), section(), cle(),
                            chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Menu::menu_astuce_Click() {
  // Takes the registry's single frmTip. Raising and activating bring a dialog that is already open
  // to the front instead of leaving it behind other windows.
  frmTip& f = fenetres::instance<frmTip>();
  f.show();
  f.raise();
  f.activateWindow();
}
