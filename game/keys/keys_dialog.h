#pragma once

#include <array>
#include <optional>

#include <QDialog>

#include "game/input/key_choice.h"
#include "game/keys/key_assignment.h"
#include "game/keys/key_names.h"

class QDialogButtonBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace tarvolix {

// The keys dialog: the six controls, each with its key shown by the label the
// current layout prints on it. A click on a control's key, or Enter or Space
// on it, waits for a key: the next one pressed becomes the control's, by its
// place on the keyboard; Esc keeps the key it had. A key that another control
// has, or that the game keeps for itself, is refused with a note, and the
// dialog waits on. Up and Down move between the controls, Tab through
// everything. "Defaults" brings back the cursor keys, Z and X; OK keeps what
// the dialog shows, Cancel (or Esc, or closing it) what there was.
class KeysDialog : public QDialog {
 public:
  KeysDialog(QWidget* parent, const KeyChoice& keys, KeyLabeller labeller);

  const KeyChoice& Keys() const { return keys_; }
  // The control waiting for its key, if any.
  std::optional<Control> Waiting() const { return waiting_; }

  // The keys shown anew (the layout changed).
  void ShowKeys();

  QPushButton* KeyButton(Control control) const { return key_buttons_[IndexOf(control)]; }
  QPushButton* DefaultsButton() const { return defaults_; }
  QDialogButtonBox* Buttons() const { return buttons_; }
  QLabel* Note() const { return note_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeRows();
  void MakeButtons();
  void Wait(Control control);
  void StopWaiting();
  // A key pressed while a control waits for one.
  void Take(const QKeyEvent& key);
  void SayWhy(KeyVerdict verdict, std::optional<Control> owner, const QKeyEvent& key);
  void BringBackDefaults();
  // Up and Down between the controls' keys.
  bool MoveBetweenRows(QObject* watched, const QKeyEvent& key);

  KeyChoice keys_;
  KeyLabeller labeller_;
  std::array<QPushButton*, kControlCount> key_buttons_{};
  QLabel* note_ = nullptr;
  QPushButton* defaults_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  std::optional<Control> waiting_;
};

}  // namespace tarvolix
