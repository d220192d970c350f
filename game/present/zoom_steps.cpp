/*
 * Works out the zoom scales. SteppedFullscreenScale first fits the shown scale to the screen
 * through FittingFullscreenScale, then moves one step, with filling as the step above the largest
 * whole number.
 */
#include "game/present/zoom_steps.h"

#include <algorithm>

namespace tarvolix {

namespace {

constexpr FieldScale kFill{0, true};

}  // namespace

FieldScale FittingFullscreenScale(FieldScale chosen, QSize device_screen) {
  const int largest = LargestWholeScale(device_screen);
  // Fill is kept only where it shows the field larger than the largest whole number.
  if (chosen.fill) return FillIsLargerThanWhole(device_screen) ? kFill : FieldScale{largest, false};
  if (chosen.whole <= 0) return {largest, false};
  return {std::min(chosen.whole, largest), false};
}

FieldScale SteppedFullscreenScale(FieldScale shown, int step, QSize device_screen) {
  const FieldScale now = FittingFullscreenScale(shown, device_screen);
  const int largest = LargestWholeScale(device_screen);
  if (now.fill) return step < 0 ? FieldScale{largest, false} : kFill;
  if (step > 0 && now.whole == largest) return FittingFullscreenScale(kFill, device_screen);
  return {std::clamp(now.whole + step, 1, largest), false};
}

int SteppedWindowScale(int shown, int step, QSize device_room, WindowPlacement placement) {
  const int largest = std::max(1, LargestWholeScale(device_room));
  // Example: shown 2, largest 4, compositor placement gives highest 2, so a step of +1 stays at 2.
  const int highest = placement == WindowPlacement::kByCompositor ? std::min(largest, std::max(1, shown)) : largest;
  return std::clamp(shown + step, 1, highest);
}

}  // namespace tarvolix
