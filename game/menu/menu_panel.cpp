/*
 * Builds the black menu panel and fills it with child widgets at fixed places in parent
 * coordinates: three title labels, a sunken score-table picture, the score ranking box, two
 * key-help labels with a key-pad image beside them, and two push buttons. The constructor makes
 * every child with the panel as its parent, so they live and die with it. SetScoreTablePicture,
 * SetKeyPadPicture and ShowKeyNames dereference pointers the constructor sets, so they are only
 * meaningful after it has run. ShowKeyNames rewrites the key-help text through SetPanelLabelText,
 * which may tighten or shrink the font to keep a long key name inside its label.
 */
#include "game/menu/menu_panel.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "game/menu/panel_labels.h"
#include "game/menu/score_ranking_box.h"
#include "game/menu/sunken_picture.h"
#include "game/present/ui_fonts.h"

namespace tarvolix {

namespace {

// Each place is x, y, width and height; the panel's own place is in its parent, the others in the
// panel.
constexpr QRect kPicMainPlace(8, 8, 617, 433);
constexpr QRect kPicture2Place(8, 80, 148, 173);
constexpr QRect kImage1Place(96, 280, 43, 43);

// Pairs a place with Latin-1 text that is read with QString::fromLatin1 when the label is made.
struct LabelSpec {
  QRect place;
  const char* text;
};

constexpr LabelSpec kCloneOf{{0, 0, 161, 17}, "Clone of"};
constexpr LabelSpec kTitle{{0, 16, 161, 33}, "TARVOLIX"};
constexpr LabelSpec kCredit{{0, 48, 289, 17}, "Tarvolix & its pixel art, made for Linux"};
// The two rows sit 24 pixels apart and end at x 89, left of the key-pad image at x 96.
constexpr std::array<LabelSpec, 2> kKeyHelp{{{{16, 280, 73, 17}, "Key Z Fire"}, {{16, 304, 73, 17}, "Key X Bomb"}}};
// The key help with another key named: %1 is the key's name.
constexpr std::array<const char*, 2> kKeyHelpWithKey{"Key %1 Fire", "Key %1 Bomb"};

struct ButtonSpec {
  QRect place;
  const char* text;
};
// Indexed as Command1: 0 is Play, 1 is Exit.
constexpr std::array<ButtonSpec, 2> kButtons{{{{528, 392, 81, 25}, "Play"}, {{0, 392, 81, 25}, "Exit"}}};

const QColor kWhite(255, 255, 255);

}  // namespace

// The black window colour, painted because auto-fill is on, is set before any child exists, so
// children start from this palette; the key-help labels that fill their own background therefore
// fill it black.
MenuPanel::MenuPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picMain"));
  setGeometry(kPicMainPlace);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  black.setColor(QPalette::WindowText, Qt::white);
  setPalette(black);
  setAutoFillBackground(true);

  // Fills Label1_, Picture2_, Picture3_, Label3_, Image1_ and Command1_ in turn, so every accessor
  // returns a live widget once the constructor ends.
  MakeTitle();
  Picture2_ = new SunkenPicture(this, kPicture2Place);
  Picture2_->setObjectName(QStringLiteral("Picture2"));
  Picture3_ = new ScoreRankingBox(this);
  Picture3_->setObjectName(QStringLiteral("Picture3"));
  MakeKeyHelp();
  MakeButtons();
}

void MenuPanel::MakeTitle() {
  // One small font is shared by the first and third labels; the title between them uses the larger
  // title size.
  const QFont small = TahomaBold(kSmallTextPixels);
  Label1_[0] = MakePanelLabel(this, QStringLiteral("Label1_0"), kCloneOf.place, QString::fromLatin1(kCloneOf.text),
                              small, kWhite);
  Label1_[1] = MakePanelLabel(this, QStringLiteral("Label1_1"), kTitle.place, QString::fromLatin1(kTitle.text),
                              TahomaBold(kTitleTextPixels), kWhite);
  Label1_[2] =
      MakePanelLabel(this, QStringLiteral("Label1_2"), kCredit.place, QString::fromLatin1(kCredit.text), small, kWhite);
}

void MenuPanel::MakeKeyHelp() {
  const QFont small = TahomaBold(kSmallTextPixels);
  // Object names follow the index: "Label3_0" for fire, "Label3_1" for bomb, matching the order
  // ShowKeyNames fills.
  for (std::size_t index = 0; index < kKeyHelp.size(); ++index) {
    QLabel* label = MakePanelLabel(this, QStringLiteral("Label3_%1").arg(index), kKeyHelp[index].place,
                                   QString::fromLatin1(kKeyHelp[index].text), small, kWhite);
    // White on black: this label paints its own background.
    label->setAutoFillBackground(true);
    Label3_[index] = label;
  }
  // Stays empty until SetKeyPadPicture; top-left alignment puts a 43 x 43 picture exactly on its
  // place.
  Image1_ = new QLabel(this);
  Image1_->setObjectName(QStringLiteral("Image1"));
  Image1_->setGeometry(kImage1Place);
  Image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MenuPanel::MakeButtons() {
  // Index 0 (Play) sits at the right edge, x 528, and index 1 (Exit) at x 0. Nothing is connected
  // here; callers reach the buttons through Command1.
  for (std::size_t index = 0; index < kButtons.size(); ++index) {
    auto* button = new QPushButton(QString::fromLatin1(kButtons[index].text), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(index));
    button->setGeometry(kButtons[index].place);
    button->setFont(TahomaBold(kSmallTextPixels));
    Command1_[index] = button;
  }
}

void MenuPanel::SetScoreTablePicture(const QImage& picture) { Picture2_->SetPicture(picture); }

// The image is converted as it is, with no scaling, and drawn from the label's top left.
void MenuPanel::SetKeyPadPicture(const QImage& picture) { Image1_->setPixmap(QPixmap::fromImage(picture)); }

// Each name replaces %1 in its pattern, so fire "Z" gives "Key Z Fire". A long name such as
// "Control_L" overruns the 73-pixel label, and SetPanelLabelText closes up the letters and then
// lowers the size, down to 7 pixels at least.
void MenuPanel::ShowKeyNames(const QString& fire, const QString& bomb) {
  const std::array<QString, 2> names{fire, bomb};
  for (std::size_t index = 0; index < names.size(); ++index) {
    const QString text = QString::fromLatin1(kKeyHelpWithKey[index]).arg(names[index]);
    // A fresh font at the small size is passed each time, so a shrink made for one long name is
    // not carried over to the next.
    SetPanelLabelText(Label3_[index], text, TahomaBold(kSmallTextPixels));
  }
}

}  // namespace tarvolix
