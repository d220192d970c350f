#pragma once

#include <QFont>

namespace tarvolix {

// Sizes in pixels at 96 dots per inch, so the layout does not follow the
// screen's dpi: the device pixel ratio alone scales it.
constexpr int kSmallTextPixels = 11;    // 8.25 point
constexpr int kRankingTextPixels = 16;  // 12 point
constexpr int kHeadingTextPixels = 19;  // 14.25 point
constexpr int kTitleTextPixels = 27;    // 20.25 point

// Bold Tahoma, or DejaVu Sans Bold where Tahoma is not installed.
QFont TahomaBold(int pixels);

// Bold Courier, or a free bold monospace face where Courier is not installed.
QFont CourierBold(int pixels);

}  // namespace tarvolix
