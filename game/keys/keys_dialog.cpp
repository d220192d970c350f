/*
 * Runs a modal dialog that edits a private copy of the key choice, one button row per control. A
 * click or Enter on a row sets the waiting control. While a control waits, the event filter routes
 * every key to Take, which has AssessKey judge it, stores it when taken, and writes the reason
 * into the note. Keys(), read after the dialog closes, hands the edited copy back to the caller.
 */
#include "game/keys/keys_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/base/program_title.h"

namespace tarvolix {

namespace {

// Wide enough for the longest key names ("Right Shift", "Page Down").
constexpr int kKeyButtonWidth = 120;

// The key pressed as the note names it: the label it gave, else Qt's name,
// with Ctrl, Alt or Meta where they were held ("Ctrl+=").
QString PressedName(const QKeyEvent& key) {
  // Shift is left out, so Shift+z still reads as the typed capital; the other modifiers make the
  // name a shortcut-like sequence.
  const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QString text = key.text().trimmed().toUpper();
  // With no modifier held, a single printable character such as "Z" is shown as typed. Anything
  // else, such as Ctrl with "=", falls back to Qt's native sequence name, here "Ctrl+=".
  if (held == Qt::NoModifier && text.size() == 1 && text[0].isPrint()) return text;
  const auto qt_key = static_cast<Qt::Key>(key.key());
  return QKeySequence(QKeyCombination(held, qt_key)).toString(QKeySequence::NativeText);
}

}  // namespace

KeysDialog::KeysDialog(QWidget* parent, const KeyChoice& keys, KeyLabeller labeller)
    : QDialog(parent), keys_(keys), labeller_(std::move(labeller)) {
  setObjectName(QStringLiteral("KeysDialog"));
  setWindowTitle(QString::fromUtf8(kProgramTitle) + QStringLiteral(" keys"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Rows are built before the note and the button box, so they sit above both in the vertical
  // layout that MakeRows reaches through layout().
  MakeRows();
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("KeysNote"));
  note_->setTextFormat(Qt::PlainText);
  note_->setText(QStringLiteral("Click a control's key, or press Enter on it, then the new key."));
  layout->addWidget(note_);
  MakeButtons();
  ShowKeys();
  // The first control's key starts with the focus, so Enter, Up and Down work at once without a
  // click.
  key_buttons_[0]->setFocus();
}

void KeysDialog::MakeRows() {
  auto* rows = new QGridLayout;
  for (const HeldKey& held : kHeldKeys) {
    // The row comes from the control's index, so rows follow the order of Control whatever the
    // order of kHeldKeys.
    const int row = static_cast<int>(IndexOf(held.control));
    auto* name = new QLabel(ControlName(held.control), this);
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Key_%1").arg(ControlName(held.control)));
    button->setMinimumWidth(kKeyButtonWidth);
    // The filter sees each key event before the button does; that is how a waiting button swallows
    // keys and how Up and Down move between rows.
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, control = held.control] { Wait(control); });
    rows->addWidget(name, row, 0);
    rows->addWidget(button, row, 1);
    key_buttons_[IndexOf(held.control)] = button;
  }
  static_cast<QVBoxLayout*>(layout())->addLayout(rows);
}

void KeysDialog::MakeButtons() {
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  defaults_ = buttons_->addButton(QStringLiteral("Defaults"), QDialogButtonBox::ResetRole);
  defaults_->setObjectName(QStringLiteral("KeysDefaults"));
  // Not auto-default, so Enter on a focused key button never presses Defaults instead.
  defaults_->setAutoDefault(false);
  connect(defaults_, &QPushButton::clicked, this, &KeysDialog::BringBackDefaults);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout()->addWidget(buttons_);
  // Tab goes from the last control's key to OK, then Cancel, then Defaults.
  QWidget* previous = key_buttons_.back();
  for (QWidget* next :
       {static_cast<QWidget*>(buttons_->button(QDialogButtonBox::Ok)),
        static_cast<QWidget*>(buttons_->button(QDialogButtonBox::Cancel)), static_cast<QWidget*>(defaults_)}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void KeysDialog::ShowKeys() {
  for (const HeldKey& held : kHeldKeys) {
    QPushButton* button = key_buttons_[IndexOf(held.control)];
    // Only the waiting control's button shows the prompt; every other button shows its current key
    // name under the labeller.
    button->setText(waiting_ == held.control ? QStringLiteral("Press a key")
                                             : KeyNameOf(keys_, held.control, labeller_));
  }
}

void KeysDialog::Wait(Control control) {
  waiting_ = control;
  // Focus moves to the waiting button, so the next key reaches its filter even when the wait began
  // from a click elsewhere.
  key_buttons_[IndexOf(control)]->setFocus();
  note_->setText(QStringLiteral("Press the key for %1 (Esc keeps %2).")
                     .arg(ControlName(control), KeyNameOf(keys_, control, labeller_)));
  ShowKeys();
}

void KeysDialog::StopWaiting() {
  waiting_.reset();
  ShowKeys();
}

void KeysDialog::Take(const QKeyEvent& key) {
  const Control control = *waiting_;
  // The key's native scan code is its place, both for the judgement and for what is stored.
  const KeyAssessment assessment = AssessKey(keys_, control, key.key(), key.modifiers(), key.nativeScanCode());
  if (assessment.verdict == KeyVerdict::kTaken) keys_.Choose(control, key.nativeScanCode());
  // A refused key (reserved, in use, or without a place) leaves the control waiting, so the player
  // simply presses another.
  if (assessment.verdict == KeyVerdict::kTaken || assessment.verdict == KeyVerdict::kCancelled) StopWaiting();
  SayWhy(assessment.verdict, assessment.owner, key);
}

void KeysDialog::SayWhy(KeyVerdict verdict, std::optional<Control> owner, const QKeyEvent& key) {
  // Take has already cleared waiting_ for kTaken and kCancelled, so the fallback control applies
  // only to those two cases, and neither of them uses it.
  const Control control = waiting_.value_or(Control::kLeft);
  switch (verdict) {
    case KeyVerdict::kTaken: note_->clear(); break;
    case KeyVerdict::kCancelled: note_->setText(QStringLiteral("Nothing changed.")); break;
    case KeyVerdict::kReserved:
      note_->setText(QStringLiteral("%1 is the game's own key: press another for %2.")
                         .arg(PressedName(key), ControlName(control)));
      break;
    case KeyVerdict::kInUse:
      note_->setText(QStringLiteral("%1 is already the key for %2: press another for %3.")
                         .arg(PressedName(key), ControlName(*owner), ControlName(control)));
      break;
    case KeyVerdict::kNoPlace:
      note_->setText(QStringLiteral("That key cannot be told apart: press another for %1.").arg(ControlName(control)));
      break;
  }
}

void KeysDialog::BringBackDefaults() {
  // Defaults also end any wait, so a control left waiting does not take the next key after the
  // reset.
  keys_.BringBackDefaults();
  waiting_.reset();
  note_->setText(QStringLiteral("The cursor keys, Z and X."));
  ShowKeys();
}

bool KeysDialog::MoveBetweenRows(QObject* watched, const QKeyEvent& key) {
  const int step = key.key() == Qt::Key_Down ? 1 : (key.key() == Qt::Key_Up ? -1 : 0);
  if (step == 0 || key.modifiers() != Qt::NoModifier) return false;
  const auto at = std::find(key_buttons_.begin(), key_buttons_.end(), watched);
  if (at == key_buttons_.end()) return false;
  // Up from the first row gives index -1 and Down from the last gives the row count; neither moves
  // the focus, yet both are still consumed so the focus does not leave the rows.
  const auto index = static_cast<int>(at - key_buttons_.begin()) + step;
  if (index >= 0 && index < static_cast<int>(key_buttons_.size())) {
    key_buttons_[static_cast<std::size_t>(index)]->setFocus(Qt::TabFocusReason);
  }
  return true;
}

bool KeysDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  // When nothing waits, only unmodified Up and Down presses on a key button are consumed; every
  // other key goes on to the button and the dialog as usual.
  if (!waiting_) return type == QEvent::KeyPress && MoveBetweenRows(watched, key);
  // Waiting, every key is the one asked for: none moves the focus, presses
  // a button or closes the dialog.
  if (type == QEvent::ShortcutOverride) {
    // Accepting the override makes the key arrive as a plain press here instead of firing a
    // shortcut.
    event->accept();
    return true;
  }
  // Releases and auto-repeats are swallowed without being taken, so a held key is judged once and
  // the button never sees half of a press.
  if (type == QEvent::KeyPress && !key.isAutoRepeat()) Take(key);
  return true;
}

}  // namespace tarvolix
