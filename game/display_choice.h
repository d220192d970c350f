#pragma once

#include <QSize>

#include "game/present/field_layout.h"
#include "game/present/fullscreen_switch.h"

class QWidget;

namespace tarvolix {

class PlayerSettings;
class ScreenCentring;

// How the player chose to see the game, and the window made to match: a
// window or fullscreen, and the scale of each, stepped with the zoom keys
// and kept in the player's settings. Scales count device pixels.
//
// A window at scale k has the fixed size of k device pixels per canvas
// pixel, at most the largest whole number whose window, frame included, fits
// the screen's available area, and its frame is centred on the screen at each
// step. Until a scale is chosen, it is the window's own size, or, where the
// toolkit's device pixel ratio is not a whole number, the nearest whole
// scale to that ratio (so the canvas is never shown in uneven blocks, and the
// zoom keys step from the scale shown). Fullscreen, the
// field is shown at the scale chosen (by default the largest whole number
// that fits) or filling the screen.
class DisplayChoice {
 public:
  // The window, the settings and the centring must outlive this.
  DisplayChoice(QWidget& window, QSize design_size, PlayerSettings& settings, ScreenCentring& centring);

  // Shows the window as the settings say; before it is first shown, it opens so.
  void ShowAsChosen();

  bool Fullscreen() const { return fullscreen_.IsOn(); }
  // F11: fullscreen or back to the window; the choice is kept.
  void SetFullscreen(bool fullscreen);
  // The zoom keys: one step up (+1) or down (-1), in the window or
  // fullscreen; the choice is kept. False when the scale stays as it was (at
  // either end); a step fullscreen changes only the layout.
  bool Zoom(int step);

  // Where and how large the field is shown now.
  FieldLayout Layout() const;

  // The window's state changed (the window manager's answer).
  void WindowStateChanged();

 private:
  // The window's scale: the one chosen, within what fits.
  int WindowScale() const;
  // The window's logical size at that scale (its own size while none was
  // chosen, at a whole ratio).
  QSize WindowSize(int scale) const;
  void ShowWindowAt(int scale);
  QSize DeviceScreen() const;
  qreal Ratio() const;

  QWidget& window_;
  QSize design_size_;
  PlayerSettings& settings_;
  ScreenCentring& centring_;
  FullscreenSwitch fullscreen_;
};

}  // namespace tarvolix
