#pragma once

#include <QSize>

#include "game/present/field_layout.h"

namespace tarvolix {

// The scales the zoom keys step through, in device pixels per canvas pixel.
//
// A window: 1, 2, 3 ... up to the largest whole number whose window fits the
// room the screen offers it. Fullscreen: 1, 2, 3 ... up to the largest whole
// number that fits the screen, and last filling it, where that shows the
// field larger still.

// The fullscreen scale shown for the choice on a screen of these device
// pixels: the choice where it fits, otherwise the largest whole number. A
// whole number comes back as such, filling as {0, true}.
FieldScale FittingFullscreenScale(FieldScale chosen, QSize device_screen);

// One step up (+1) or down (-1) from the fullscreen scale shown; at either
// end it stays.
FieldScale SteppedFullscreenScale(FieldScale shown, int step, QSize device_screen);

// Who puts the window where it stands.
enum class WindowPlacement {
  // The program: at each zoom step it centres the window anew (X11).
  kByProgram,
  // The compositor alone (Wayland): the program can neither move the window
  // nor learn where it stands, and a window made larger grows from there.
  kByCompositor,
};

// One step up or down from the window's scale, kept within 1 and the largest
// whole number that fits the room. A window placed by the compositor takes
// no step up: the free area around its place is unknown, and the larger
// window could reach past the screen's edge.
int SteppedWindowScale(int shown, int step, QSize device_room, WindowPlacement placement);

}  // namespace tarvolix
