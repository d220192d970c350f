/*
 * Tests DrawStatus on a fresh canvas and a default GameState. The fuel gauge and the progress bar
 * are measured by the right-most column of a colour. The two bands the status uses are checked
 * against text reference pictures, one letter per pixel. The score and lives text must match the
 * same strings printed in one go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "play/status_display.h"
#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::TestTypeface;

constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kDarkRed = Rgb(200, 0, 0);

class StatusTest : public ::testing::Test {
 protected:
  Canvas canvas{TestTypeface()};
  std::unique_ptr<GameState> state = std::make_unique<GameState>();

  // The right-most column of the row that has the colour, or -1.
  int RightMost(int y, Colour colour, int from, int to) {
    int found = -1;
    // The scan keeps the last match, so the result is the right-most column, or -1 when no pixel
    // in from..to has the colour.
    for (int x = from; x <= to; ++x) found = canvas.Point(x, y) == colour ? x : found;
    return found;
  }
};

TEST_F(StatusTest, FuelGaugeFillsToTheRoundedFuel) {
  const struct {
    float fuel;
    int right;
  } cases[] = {{300, 580}, {0.4F, 280}, {0.5F, 280}, {1.5F, 282}, {150.5F, 430}, {-0.4F, 280}, {-0.6F, -1}, {-4, -1}};
  for (const auto& c : cases) {
    canvas.Cls();
    state->Fuel = c.fuel;
    DrawStatus(canvas, *state);
    EXPECT_EQ(RightMost(437, kBlue, 270, 600), c.right) << "fuel " << c.fuel;
    EXPECT_EQ(canvas.Point(279, 437), kGreen);
    EXPECT_EQ(canvas.Point(580, 431), kGreen);
  }
}

// Stages are 2000 scroll steps each, 88 columns wide, with dividers at 100 + 88 * k. 1999 fills
// nothing, 2000 ends at 187 just before the divider at 188, and 9364 fills four stages up to 451.
TEST_F(StatusTest, ProgressFillsWholeStages) {
  // The fill's last column lies under the green divider that closes its stage.
  const struct {
    std::int16_t scroll;
    int last_red;
  } cases[] = {{0, -1}, {1999, -1}, {2000, 187}, {4000, 275}, {9364, 451}};
  for (const auto& c : cases) {
    canvas.Cls();
    state->ScrollPos = c.scroll;
    DrawStatus(canvas, *state);
    int last_red = -1;
    // Rows 3 to 11 are searched, and the largest right-most column of any row counts.
    for (int y = 3; y <= 11; ++y) last_red = std::max(last_red, RightMost(y, kDarkRed, 90, 545));
    EXPECT_EQ(last_red, c.last_red) << "scroll " << c.scroll;
    EXPECT_EQ(canvas.Point(540, 7), kGreen);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(canvas.Point(100 + 88 * k, 7), kGreen) << "divider " << k;
  }
}

// Reference pictures of the status for a few known states, one text file
// each, one letter per pixel. When the drawing changes on purpose, remake them
//   TARVOLIX_WRITE_STATUS_PICTURES=1 play_tests --gtest_filter='StatusTest.*ReferencePictures'
// and look at the new ones before committing them.
constexpr const char* kPicturesDir = TARVOLIX_STATUS_PICTURES_DIR;
// Any value, even an empty one, switches to writing, because only the variable's presence is
// tested.
constexpr const char* kWritePicturesVariable = "TARVOLIX_WRITE_STATUS_PICTURES";
// Makes up the second line of every picture; it is compared first so that a different font is
// reported plainly.
constexpr const char* kFontFileLine = "# Font file: ";
constexpr int kTopBandRows = 16;       // the progress bar and its labels
constexpr int kBottomBandFirst = 426;  // the status line, down to the canvas's last row
// Pixel x of a row therefore sits at text column x + 4, which the failure message undoes.
constexpr int kRowNumberWidth = 3;     // each picture row starts with its number and a space

// The fields DrawStatus reads, set for each reference case, plus the canvas font size.
struct StatusState {
  const char* name;
  std::int32_t score;
  std::int16_t lives;
  float fuel;
  std::int16_t scroll_pos;
  float font_size;
};

// Any colour outside these five becomes '?', so a new colour shows up in the picture's text.
char PixelLetter(Colour colour) {
  switch (colour) {
    case kBlack: return '.';
    case kWhite: return 'W';
    case kGreen: return 'G';
    case kBlue: return 'B';
    case kDarkRed: return 'R';
    default: return '?';
  }
}

bool InBands(int y) { return y < kTopBandRows || y >= kBottomBandFirst; }

// Writes four header lines, then one line for each band row. The header records the state's
// values, so a changed case also changes the text.
std::vector<std::string> PictureLines(const Canvas& canvas, const StatusState& state, const std::string& font_file) {
  std::ostringstream about;
  about << "# The status drawn on a black canvas: Score " << state.score << ", Lives " << state.lives << ", Fuel "
        << state.fuel << ", ScrollPos " << state.scroll_pos << ", font size " << state.font_size << ".";
  std::vector<std::string> lines = {
      about.str(),
      kFontFileLine + font_file,
      "# . black  W white  G green  B blue  R dark red  ? any other colour",
      "# Rows 0 to " + std::to_string(kTopBandRows - 1) + " and " + std::to_string(kBottomBandFirst) + " to " +
          std::to_string(Canvas::ScaleHeight - 1) + ", each after its number; every other row stays black.",
  };
  for (int y = 0; y < Canvas::ScaleHeight; ++y) {
    if (!InBands(y)) continue;
    std::string row = std::to_string(y);
    // Pads on the left to three characters, so row 7 becomes "  7"; the canvas's row numbers all
    // fit in three.
    row.insert(0, kRowNumberWidth - row.size(), ' ');
    row += ' ';
    for (int x = 0; x < Canvas::ScaleWidth; ++x) row += PixelLetter(canvas.Point(x, y));
    lines.push_back(row);
  }
  return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  // A missing file yields no lines, which the test catches with its size check.
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::ofstream file(path);
  for (const std::string& line : lines) file << line << '\n';
  ASSERT_TRUE(file.good()) << "could not write " << path;
}

TEST_F(StatusTest, KnownStatesDrawTheirReferencePictures) {
  const StatusState states[] = {
      {"new_game", 0, 3, 300, 0, Canvas::kDefaultFontSize},
      {"first_stage_done", 1250, 2, 150.5F, 2000, Canvas::kDefaultFontSize},
      {"empty_tank", 30, 1, -4, 5999, Canvas::kDefaultFontSize},
      {"after_a_game_over", 987650, 1, 0.4F, 9364, 8},
  };
  // Only the file name is recorded, so the pictures do not depend on where the font is installed.
  const std::string font_file = std::filesystem::path(TestTypeface().FilePath()).filename().string();
  const bool write = std::getenv(kWritePicturesVariable) != nullptr;
  for (const StatusState& state_case : states) {
    SCOPED_TRACE(state_case.name);
    canvas.Cls();
    canvas.SetFontSize(state_case.font_size);
    state->Score = state_case.score;
    state->Lives = state_case.lives;
    state->Fuel = state_case.fuel;
    state->ScrollPos = state_case.scroll_pos;
    DrawStatus(canvas, *state);
    int drawn_outside = 0;
    for (int y = 0; y < Canvas::ScaleHeight; ++y) {
      // Every pixel outside the two bands must stay black; the pictures hold only the band rows.
      for (int x = 0; x < Canvas::ScaleWidth; ++x) drawn_outside += !InBands(y) && canvas.Point(x, y) != kBlack ? 1 : 0;
    }
    EXPECT_EQ(drawn_outside, 0) << "pixels drawn between the bar and the status line";

    const std::vector<std::string> drawn = PictureLines(canvas, state_case, font_file);
    const std::filesystem::path path = std::filesystem::path(kPicturesDir) / (std::string(state_case.name) + ".txt");
    // In write mode the pictures are rewritten and not compared, so the test passes whatever is
    // drawn.
    if (write) {
      WriteLines(path, drawn);
      continue;
    }
    const std::vector<std::string> reference = ReadLines(path);
    // More than one line guarantees that reference[1], the font line, exists.
    ASSERT_GT(reference.size(), 1U) << "no reference picture " << path;
    EXPECT_EQ(reference[1], drawn[1]) << "the reference pictures are drawn with the test font";
    EXPECT_EQ(reference.size(), drawn.size()) << path;
    // Only the first differing line is reported: its line number, its canvas row, and 60 letters
    // of each version from the first differing column.
    for (std::size_t i = 0; i < std::min(reference.size(), drawn.size()); ++i) {
      if (reference[i] == drawn[i]) continue;
      const std::size_t column =
          std::mismatch(reference[i].begin(), reference[i].end(), drawn[i].begin()).first - reference[i].begin();
      ADD_FAILURE() << path << ", line " << i + 1 << " (canvas row " << drawn[i].substr(0, kRowNumberWidth)
                    << "), from x = " << static_cast<int>(column) - kRowNumberWidth - 1 << ":\n  reference "
                    << reference[i].substr(column, 60) << "\n  drawn     " << drawn[i].substr(column, 60);
      break;
    }
  }
}

TEST_F(StatusTest, NumbersFollowTheirLabelsDirectly) {
  // The score line prints as one text: it must look exactly like "SCORE: 1250" printed at once.
  state->Score = 1250;
  state->Lives = 3;
  DrawStatus(canvas, *state);
  // The labels are drawn at (10, 430) and (150, 430) on a clean canvas. Only whiteness is compared
  // over columns 0 to 229 and rows 430 to 445, and ASSERT stops at the first difference.
  Canvas reference(TestTypeface());
  reference.SetCurrentX(10);
  reference.SetCurrentY(430);
  reference.Print("SCORE: 1250");
  reference.SetCurrentX(150);
  reference.SetCurrentY(430);
  reference.Print("LIVES: 3");
  for (int y = 430; y < 446; ++y) {
    for (int x = 0; x < 230; ++x)
      ASSERT_EQ(canvas.Point(x, y) == kWhite, reference.Point(x, y) == kWhite) << x << "," << y;
  }
}

}  // namespace
}  // namespace tarvolix
