#include <gtest/gtest.h>

#include <vector>

#include "game/present/zoom_steps.h"

namespace tarvolix {

namespace {

constexpr FieldScale kFill{0, true};

FieldScale Whole(int scale) { return {scale, false}; }

std::vector<FieldScale> StepsFrom(FieldScale start, int step, QSize screen) {
  std::vector<FieldScale> seen{FittingFullscreenScale(start, screen)};
  for (int i = 0; i < 6; ++i) seen.push_back(SteppedFullscreenScale(seen.back(), step, screen));
  return seen;
}

}  // namespace

// Fullscreen: the whole numbers that fit, then filling where that is larger; both ends stay.
TEST(ZoomStepsTest, FullscreenStepsThroughTheWholeScalesThatFitThenFill) {
  const struct {
    const char* name;
    QSize screen;
    std::vector<FieldScale> up_from_1;
    std::vector<FieldScale> down_from_fill;
  } cases[] = {
      {"1366x768",
       {1366, 768},
       {Whole(1), kFill, kFill, kFill, kFill, kFill, kFill},
       {kFill, Whole(1), Whole(1), Whole(1), Whole(1), Whole(1), Whole(1)}},
      {"1920x1080",
       {1920, 1080},
       {Whole(1), Whole(2), kFill, kFill, kFill, kFill, kFill},
       {kFill, Whole(2), Whole(1), Whole(1), Whole(1), Whole(1), Whole(1)}},
      {"3840x2160",
       {3840, 2160},
       {Whole(1), Whole(2), Whole(3), Whole(4), kFill, kFill, kFill},
       {kFill, Whole(4), Whole(3), Whole(2), Whole(1), Whole(1), Whole(1)}},
      // Exactly twice the canvas: filling shows nothing larger, and stands for the largest.
      {"1264x892",
       {1264, 892},
       {Whole(1), Whole(2), Whole(2), Whole(2), Whole(2), Whole(2), Whole(2)},
       {Whole(2), Whole(1), Whole(1), Whole(1), Whole(1), Whole(1), Whole(1)}},
      {"smaller_than_the_canvas",
       {600, 400},
       std::vector<FieldScale>(7, Whole(1)),
       std::vector<FieldScale>(7, Whole(1))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StepsFrom(Whole(1), 1, c.screen), c.up_from_1);
    EXPECT_EQ(StepsFrom(kFill, -1, c.screen), c.down_from_fill);
  }
}

// A choice the screen cannot show falls back to the largest whole number; none is that too.
TEST(ZoomStepsTest, AChoiceThatDoesNotFitShowsTheLargestWholeScale) {
  const QSize small(1366, 768);
  const QSize plain(1920, 1080);
  EXPECT_EQ(FittingFullscreenScale({}, plain), Whole(2));
  EXPECT_EQ(FittingFullscreenScale(Whole(4), plain), Whole(2));
  EXPECT_EQ(FittingFullscreenScale(Whole(1), plain), Whole(1));
  EXPECT_EQ(FittingFullscreenScale(kFill, plain), kFill);
  EXPECT_EQ(FittingFullscreenScale({}, small), Whole(1));
  EXPECT_EQ(FittingFullscreenScale(kFill, QSize(1264, 892)), Whole(2));
}

// The window: 1 up to the largest whole number whose field fits the room,
// and no further either way. Placed by the compositor (Wayland), where it
// stands is unknown and a larger window grows from there: it steps only down.
TEST(ZoomStepsTest, WindowStepsStayWithinOneAndWhatFitsAndGrowOnlyWhereTheProgramPlacesThem) {
  constexpr auto kProgram = WindowPlacement::kByProgram;
  constexpr auto kCompositor = WindowPlacement::kByCompositor;
  const QSize room(1918, 1028);  // 1920 x 1080 less a panel and a frame
  const struct {
    const char* name;
    int shown;
    int step;
    QSize room;
    WindowPlacement placement;
    int next;
  } cases[] = {
      {"up_to_what_fits", 1, 1, room, kProgram, 2},
      {"up_at_the_largest", 2, 1, room, kProgram, 2},
      {"down", 2, -1, room, kProgram, 1},
      {"down_at_1", 1, -1, room, kProgram, 1},
      {"chosen_on_a_larger_screen", 3, -1, QSize(1366, 740), kProgram, 1},
      {"up_on_a_large_screen", 1, 1, QSize(3840, 2100), kProgram, 2},
      {"up_at_4_on_a_large_screen", 4, 1, QSize(3840, 2100), kProgram, 4},
      // 1920 x 1080 at 1: twice the size would fit the screen, but not
      // necessarily below and right of where the compositor put the window.
      {"compositor_up", 1, 1, room, kCompositor, 1},
      {"compositor_up_on_a_large_screen", 2, 1, QSize(3840, 2100), kCompositor, 2},
      {"compositor_down", 2, -1, room, kCompositor, 1},
      {"compositor_down_at_1", 1, -1, room, kCompositor, 1},
      {"compositor_chosen_on_a_larger_screen", 3, -1, QSize(1366, 740), kCompositor, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SteppedWindowScale(c.shown, c.step, c.room, c.placement), c.next);
  }
}

}  // namespace tarvolix
