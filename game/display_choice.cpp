#include "game/display_choice.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "game/player_settings.h"
#include "game/present/zoom_steps.h"
#include "game/screen_centring.h"

namespace tarvolix {

namespace {

// The toolkit's ratio is whole device pixels per logical pixel (as it is
// unless a fractional scale was asked for, QT_SCALE_FACTOR=1.5 for one).
bool WholeRatio(qreal ratio) { return ratio >= 1 && std::abs(ratio - std::round(ratio)) < 1e-9; }

// Under Wayland the compositor alone places windows.
WindowPlacement Placement() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? WindowPlacement::kByCompositor
                                                                              : WindowPlacement::kByProgram;
}

QSize InDevicePixels(QSize logical, qreal ratio) {
  return {static_cast<int>(std::floor(logical.width() * ratio + 1e-6)),
          static_cast<int>(std::floor(logical.height() * ratio + 1e-6))};
}

}  // namespace

DisplayChoice::DisplayChoice(QWidget& window, QSize design_size, PlayerSettings& settings, ScreenCentring& centring)
    : window_(window), design_size_(design_size), settings_(settings), centring_(centring), fullscreen_(window) {
  // Only a framed window knows how much room its frame takes: a scale chosen
  // on a larger screen is brought within this one then.
  centring_.OnFramed([this] {
    if (!fullscreen_.IsOn()) window_.setFixedSize(WindowSize(WindowScale()));
  });
  // Where the window was centred is where it will come to rest.
  centring_.OnCentred([this] { fullscreen_.Placed(); });
}

qreal DisplayChoice::Ratio() const { return window_.devicePixelRatioF(); }

QSize DisplayChoice::DeviceScreen() const {
  const QScreen* screen = window_.screen();
  return screen != nullptr ? InDevicePixels(screen->geometry().size(), Ratio())
                           : InDevicePixels(window_.size(), Ratio());
}

int DisplayChoice::WindowScale() const {
  // None chosen: the window's own size, as many device pixels as the ratio
  // gives, or at a fractional ratio the nearest whole number of them.
  const int chosen =
      settings_.WindowScale() > 0 ? settings_.WindowScale() : std::max(1, static_cast<int>(std::lround(Ratio())));
  return std::min(chosen, LargestWholeScale(InDevicePixels(RoomForClientArea(window_), Ratio())));
}

QSize DisplayChoice::WindowSize(int scale) const {
  // At a fractional ratio the window's own size would show each canvas pixel
  // as uneven columns and rows of device pixels: it opens at a whole scale.
  if (settings_.WindowScale() == 0 && WholeRatio(Ratio())) return design_size_;
  return {static_cast<int>(std::ceil(design_size_.width() * scale / Ratio() - 1e-6)),
          static_cast<int>(std::ceil(design_size_.height() * scale / Ratio() - 1e-6))};
}

void DisplayChoice::ShowWindowAt(int scale) {
  if (!fullscreen_.Set(false, WindowSize(scale))) centring_.Centre();
}

void DisplayChoice::ShowAsChosen() {
  if (settings_.Fullscreen()) {
    fullscreen_.Set(true, WindowSize(WindowScale()));
  } else {
    ShowWindowAt(WindowScale());
  }
}

void DisplayChoice::SetFullscreen(bool fullscreen) {
  settings_.SetFullscreen(fullscreen);
  if (fullscreen) {
    fullscreen_.Set(true, WindowSize(WindowScale()));
  } else {
    ShowWindowAt(WindowScale());
  }
}

bool DisplayChoice::Zoom(int step) {
  if (fullscreen_.IsOn()) {
    const FieldScale shown = FittingFullscreenScale(settings_.FullscreenScale(), DeviceScreen());
    const FieldScale next = SteppedFullscreenScale(shown, step, DeviceScreen());
    if (next == shown) return false;
    settings_.SetFullscreenScale(next);
    return true;
  }
  const int shown = WindowScale();
  const int next = SteppedWindowScale(shown, step, InDevicePixels(RoomForClientArea(window_), Ratio()), Placement());
  if (next == shown) return false;
  settings_.SetWindowScale(next);
  window_.setFixedSize(WindowSize(next));
  centring_.Centre();
  return true;
}

FieldLayout DisplayChoice::Layout() const {
  return LayOutField(window_.size(), Ratio(), fullscreen_.IsOn(), settings_.FullscreenScale());
}

void DisplayChoice::WindowStateChanged() {
  // The window manager changed the state by itself: the sizes follow it.
  if (fullscreen_.StateChanged()) fullscreen_.Set(fullscreen_.IsOn(), WindowSize(WindowScale()));
}

}  // namespace tarvolix
