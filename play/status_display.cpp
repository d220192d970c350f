/*
 * Draws the status overlay: the score and the lives as labelled numbers on row 430, a fuel gauge
 * after the word FUEL:, and a five-stage progress bar across the top. DrawStatus sets the place of
 * the score, lives and fuel texts itself, while the bar's labels are placed relative to the
 * canvas's current point.
 */
#include "play/status_display.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace tarvolix {

namespace {

constexpr Colour kGaugeGreen = Rgb(0, 255, 0);
constexpr Colour kFuelBlue = Rgb(0, 0, 255);
constexpr Colour kProgressRed = Rgb(200, 0, 0);
constexpr int kStatusRow = 430;
constexpr int kStageWidth = 88;
constexpr int kBarLeft = 100;
constexpr int kBarTop = 2;
constexpr int kBarBottom = 12;
constexpr int kColumnsPerStage = 2000;
constexpr int kStageLabels = 5;

// Prints a label followed by a number, formatted on the stack.
void PrintLabelled(Canvas& canvas, int x, std::string_view label, std::int32_t value) {
  // A seven-character label plus at most eleven characters of a 32-bit number fits in the 32
  // bytes.
  char text[32];
  std::memcpy(text, label.data(), label.size());
  const auto end = std::to_chars(text + label.size(), text + sizeof text, value).ptr;
  canvas.SetCurrentX(static_cast<float>(x));
  canvas.SetCurrentY(kStatusRow);
  canvas.Print(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void DrawFuelGauge(Canvas& canvas, float fuel) {
  canvas.Box(279, 431, 580, 443, kGaugeGreen);
  // The fill is n pixels wide, starting at x 280, and a negative n draws only the outline.
  const int n = RoundHalfEven(fuel);
  if (n >= 0) canvas.FilledBox(280, 432, static_cast<float>(280 + n), 442, kFuelBlue);
}

void DrawProgressBar(Canvas& canvas, std::int16_t scroll_pos) {
  static constexpr std::string_view kLabels[kStageLabels] = {"1 ST", "2 ST", "3 ST", "4 ST", "BASE"};
  // Integer division fills whole stages only: scroll_pos 4500 gives 2 stages, or 176 pixels, so
  // the fill ends at x 276.
  const int m = (scroll_pos / kColumnsPerStage) * kStageWidth;
  canvas.FilledBox(kBarLeft, kBarTop, static_cast<float>(kBarLeft + m), kBarBottom, kProgressRed);
  canvas.Box(kBarLeft, kBarTop, 540, kBarBottom, kGaugeGreen);
  // Six boxes start at the bar's left edge and end at 100, 188, and so on up to 540, marking the
  // stage borders; only the first five get a label, offset from the current point.
  for (int k = 0; k <= kStageLabels; ++k) {
    canvas.Box(kBarLeft, kBarTop, static_cast<float>(kBarLeft + kStageWidth * k), kBarBottom, kGaugeGreen);
    canvas.SetCurrentY(canvas.CurrentY() - 11);
    canvas.SetCurrentX(canvas.CurrentX() + 2);
    if (k < kStageLabels) canvas.Print(kLabels[k]);
  }
}

}  // namespace

void DrawStatus(Canvas& canvas, const GameState& state) {
  PrintLabelled(canvas, 10, "SCORE: ", state.Score);
  PrintLabelled(canvas, 150, "LIVES: ", state.Lives);
  canvas.SetCurrentX(240);
  canvas.SetCurrentY(kStatusRow);
  canvas.Print("FUEL:");
  DrawFuelGauge(canvas, state.Fuel);
  DrawProgressBar(canvas, state.ScrollPos);
}

}  // namespace tarvolix
