#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "play/held_keys.h"
#include "play/sprite.h"
#include "replay/replayed_game.h"
#include "sound/game_sounds.h"
#include "tests/play/play_test_support.h"
#include "tests/video/decoded_video.h"
#include "tests/video/short_replay.h"
#include "video/export_host.h"
#include "video/field_message.h"
#include "video/offline_sound.h"
#include "video/replay_export.h"
#include "video/video_encoder.h"
#include "video/video_error.h"
#include "video/video_format.h"

namespace tarvolix {
namespace {

using testing::ScriptedHost;
using testing::TestTypeface;

constexpr int kSamplesPerFrame = OfflineSound::kSamplesPerFrame;
// The GAME OVER wait: five seconds, as in the window.
constexpr int kGameOverFrames = 250;
// Where the sound's onset is looked for: well above the codecs' noise, well below the sounds.
constexpr float kOnsetLevel = 0.02F;

// The field as the video should show it: each pixel a square block.
std::vector<std::uint32_t> Blocks(const std::vector<std::uint32_t>& field, int scale) {
  const int wide = Canvas::ScaleWidth * scale;
  std::vector<std::uint32_t> blocks(field.size() * scale * scale);
  for (int y = 0; y < Canvas::ScaleHeight * scale; ++y) {
    for (int x = 0; x < wide; ++x) blocks[y * wide + x] = field[(y / scale) * Canvas::ScaleWidth + x / scale];
  }
  return blocks;
}

using Field = std::vector<std::uint32_t>;

Field FieldOf(const Canvas& canvas) {
  return Field(canvas.Bits(), canvas.Bits() + Canvas::ScaleWidth * Canvas::ScaleHeight);
}

// What the replay shows in the window, tick by tick: the canvases after the
// ticks asked for, the first tick anything is heard in, and the first
// level-end message: its tick, the field shown under it, and the canvases
// after that tick and the next.
struct Watched {
  std::map<std::uint32_t, Field> canvases;
  std::uint32_t first_heard = 0;
  int level_ends = 0;
  std::uint32_t message_tick = 0;
  std::string message;
  Field under_message;
};

Watched Watch(const Replay& replay, const PixelImage& sheet, const std::set<std::uint32_t>& ticks) {
  Watched watched;
  Canvas canvas(TestTypeface());
  ScriptedHost host;
  ReplayedGame game(replay, canvas, sheet, host);
  std::uint32_t tick = 1;
  host.on_message = [&] {
    if (watched.message_tick != 0) return;
    watched.message_tick = tick;
    watched.message = host.messages.back();
    watched.under_message = FieldOf(canvas);
  };
  game.Initialize();
  for (; game.State().GameEnded == 0; ++tick) {
    game.MainProg();
    if (watched.first_heard == 0 && !host.reports.empty()) watched.first_heard = tick;
    const bool after_message = watched.message_tick != 0 && tick - watched.message_tick <= 1;
    if (ticks.contains(tick) || after_message) watched.canvases[tick] = FieldOf(canvas);
  }
  watched.level_ends = static_cast<int>(host.messages.size());
  return watched;
}

class ReplayExportTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sounds.error.empty()) << sounds.error;
    folder = std::filesystem::temp_directory_path() /
             ("tarvolix-video-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  VideoExport Job(const std::filesystem::path& target, int scale = 1) {
    return VideoExport{replay, TestTypeface(), sheet, sounds.bank, target, scale, {}, nullptr};
  }
  // Every file in the folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
  }

  PixelImage sheet = LoadSpriteSheet();
  GameSounds sounds = MakeGameSounds();
  Replay replay = testing::ShortReplay(sheet);
  std::filesystem::path folder;
};

// The clip decoded again: a frame for every tick and for every frame of the
// GAME OVER wait; the frames at the start, in the middle and at the last
// tick show the canvas of that tick; the sound lasts as long as the pictures,
// and the first sound starts with its tick's frame.
TEST_P(ReplayExportTest, TheClipDecodedAgainShowsEveryTickAndItsSoundOnTime) {
  ASSERT_GT(replay.ticks, 20U);
  const std::uint32_t last = replay.ticks;
  const std::set<std::uint32_t> ticks = {1, last / 2, last - 1};
  std::set<std::uint32_t> watched_ticks = ticks;
  watched_ticks.insert(last);
  const Watched watched = Watch(replay, sheet, watched_ticks);
  ASSERT_EQ(watched.level_ends, 0) << "the clip's frames are counted for a game without a level end";
  ASSERT_GT(watched.first_heard, 0U);

  constexpr int kScale = 2;
  const std::filesystem::path target = folder / (std::string("clip") + GetParam());
  std::vector<ExportProgress> progress;
  VideoExport job = Job(target, kScale);
  job.on_progress = [&progress](const ExportProgress& now) { progress.push_back(now); };
  const ExportResult result = ExportReplayVideo(job);
  ASSERT_EQ(result.outcome, ExportOutcome::kWritten) << result.reason;
  EXPECT_FALSE(result.strayed) << "the replay played to the end it recorded";
  EXPECT_EQ(Files(), std::vector<std::string>{target.filename()}) << "nothing but the clip is left";
  EXPECT_EQ(result.bytes, std::filesystem::file_size(target));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().ticks_played, replay.ticks);
  EXPECT_EQ(progress.back().ticks, replay.ticks);

  std::set<std::int64_t> keep;
  for (const std::uint32_t tick : ticks) keep.insert(tick - 1);
  // The GAME OVER wait's first frame, and the last tick's after it.
  const std::int64_t wait_frames[] = {last - 1, last - 1 + kGameOverFrames};
  keep.insert(std::begin(wait_frames), std::end(wait_frames));
  const testing::DecodedVideo clip = testing::DecodeVideo(target, keep);
  EXPECT_EQ(clip.width, Canvas::ScaleWidth * kScale);
  EXPECT_EQ(clip.height, Canvas::ScaleHeight * kScale);
  EXPECT_EQ(clip.pictures, static_cast<std::int64_t>(replay.ticks) + kGameOverFrames);
  EXPECT_EQ(result.frames, clip.pictures);
  for (const std::uint32_t tick : ticks) {
    ASSERT_TRUE(clip.kept.contains(tick - 1)) << "tick " << tick;
    EXPECT_GE(testing::Psnr(clip.kept.at(tick - 1), Blocks(watched.canvases.at(tick), kScale)), 40.0)
        << "tick " << tick;
  }
  // The wait shows the canvas with GAME OVER, as the last tick leaves it.
  for (const std::int64_t frame : wait_frames) {
    ASSERT_TRUE(clip.kept.contains(frame)) << "frame " << frame;
    EXPECT_GE(testing::Psnr(clip.kept.at(frame), Blocks(watched.canvases.at(last), kScale)), 40.0) << "frame " << frame;
  }

  EXPECT_EQ(clip.sample_rate, 48000);
  const auto expected_samples = static_cast<double>(clip.pictures) * kSamplesPerFrame;
  EXPECT_NEAR(static_cast<double>(clip.samples.size()), expected_samples, kSamplesPerFrame) << "samples";
  std::size_t onset = 0;
  while (onset < clip.samples.size() && std::abs(clip.samples[onset]) < kOnsetLevel) ++onset;
  const auto expected_onset = static_cast<double>(watched.first_heard - 1) * kSamplesPerFrame;
  EXPECT_NEAR(static_cast<double>(onset), expected_onset, kSamplesPerFrame) << "the first sound's first sample";
}

INSTANTIATE_TEST_SUITE_P(Formats, ReplayExportTest, ::testing::Values(".mp4", ".webm"),
                         [](const auto& info) { return std::string(info.param + 1); });

// A level end as the window shows it over a replay: the field as drawn so far
// with the message over it for two seconds (100 frames), then the ticks go on.
TEST_F(ReplayExportTest, ALevelEndShowsItsMessageOverTheFieldForTwoSeconds) {
  replay = testing::ReplayAcrossALevelEnd(sheet);
  const Watched watched = Watch(replay, sheet, {});
  ASSERT_EQ(watched.level_ends, 1) << "choose another game: this one reaches no base, or more than one";
  const std::int64_t message_tick = watched.message_tick;
  constexpr int kMessageFrames = 100;

  // At an even scale the blocks keep their colours through 4:2:0.
  constexpr int kScale = 2;
  const std::filesystem::path target = folder / "level.mp4";
  const ExportResult result = ExportReplayVideo(Job(target, kScale));
  ASSERT_EQ(result.outcome, ExportOutcome::kWritten) << result.reason;
  // The message's first and last frames, the tick's own frame after them, and the next tick's.
  const std::int64_t first = message_tick - 1;
  const std::int64_t last = first + kMessageFrames - 1;
  const testing::DecodedVideo clip = testing::DecodeVideo(target, {first - 1, first, last, last + 1, last + 2});
  EXPECT_EQ(clip.pictures, static_cast<std::int64_t>(replay.ticks) + kMessageFrames + kGameOverFrames);

  Field shown = watched.under_message;
  PrintFieldMessage(shown, Canvas::ScaleWidth, Canvas::ScaleHeight, TestTypeface(), watched.message);
  ASSERT_NE(shown, watched.under_message);
  for (const std::int64_t frame : {first, last}) {
    ASSERT_TRUE(clip.kept.contains(frame));
    EXPECT_GE(testing::Psnr(clip.kept.at(frame), Blocks(shown, kScale)), 40.0)
        << "frame " << frame << ": the message over the field";
    EXPECT_LT(testing::Psnr(clip.kept.at(frame), Blocks(watched.under_message, kScale)), 40.0) << "frame " << frame;
  }
  ASSERT_TRUE(clip.kept.contains(last + 1) && clip.kept.contains(last + 2));
  EXPECT_GE(testing::Psnr(clip.kept.at(last + 1), Blocks(watched.canvases.at(message_tick), kScale)), 40.0)
      << "the tick's frame";
  EXPECT_GE(testing::Psnr(clip.kept.at(last + 2), Blocks(watched.canvases.at(message_tick + 1), kScale)), 40.0)
      << "the next tick";
}

// Targets that cannot be made: each its outcome, and nothing left in the folder.
TEST_F(ReplayExportTest, ATargetThatCannotBeMadeLeavesNothingBehind) {
  std::filesystem::create_directory(folder / "taken.mp4");
  const struct {
    std::filesystem::path target;
    ExportOutcome outcome;
  } cases[] = {
      {folder / "clip.avi", ExportOutcome::kUnknownExtension},
      {folder / "clip", ExportOutcome::kUnknownExtension},
      {folder / "no such folder" / "clip.mp4", ExportOutcome::kCannotWrite},
      {folder / "taken.mp4", ExportOutcome::kCannotWrite},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.target);
    const ExportResult result = ExportReplayVideo(Job(entry.target));
    EXPECT_EQ(result.outcome, entry.outcome);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(Files(), std::vector<std::string>{"taken.mp4"});
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken.mp4"));
  }
}

// Stopped half way: the file beside the target is gone, and a target that
// was there before is as it was.
TEST_F(ReplayExportTest, AStoppedExportLeavesNothingBehindAndTheTargetAsItWas) {
  const std::filesystem::path target = folder / "clip.mp4";
  { std::ofstream(target) << "before"; }
  std::atomic<bool> stop = false;
  bool beside_seen = false;
  VideoExport job = Job(target);
  job.stop = &stop;
  job.on_progress = [&](const ExportProgress& now) {
    if (now.ticks_played == 10) {
      beside_seen = std::filesystem::exists(FileBesideTarget(target));
      stop = true;
    }
  };
  const ExportResult result = ExportReplayVideo(job);
  EXPECT_EQ(result.outcome, ExportOutcome::kStopped);
  EXPECT_TRUE(beside_seen) << "the video is made beside the target";
  EXPECT_EQ(Files(), std::vector<std::string>{"clip.mp4"});
  EXPECT_EQ(std::filesystem::file_size(target), 6U) << "the target as it was";
}

// A replay that plays to another end than it recorded is still made into a
// video of what it played, and the result says it strayed.
TEST_F(ReplayExportTest, AReplayThatStraysIsMadeAndSaidToStray) {
  replay.final_state ^= 1;
  const std::filesystem::path target = folder / "strayed.webm";
  const ExportResult result = ExportReplayVideo(Job(target));
  ASSERT_EQ(result.outcome, ExportOutcome::kWritten) << result.reason;
  EXPECT_TRUE(result.strayed);
  EXPECT_EQ(Files(), std::vector<std::string>{"strayed.webm"});
}

// A full disk, where the device says so.
TEST(VideoEncoderTest, AFullDiskIsToldApartFromOtherFailures) {
  const VideoFormat format = *VideoFormatFor("clip.mp4");
  const std::vector<std::uint32_t> picture(Canvas::ScaleWidth * Canvas::ScaleHeight, 0xFF123456);
  const std::vector<std::int16_t> samples(kSamplesPerFrame, 1000);
  try {
    VideoEncoder encoder("/dev/full", format, Canvas::ScaleWidth, Canvas::ScaleHeight, 1);
    for (int i = 0; i < 50; ++i) {
      encoder.AddPicture(picture);
      encoder.AddSound(samples);
    }
    encoder.Finish();
    ADD_FAILURE() << "a full disk went unnoticed";
  } catch (const VideoError& error) {
    EXPECT_EQ(error.Failure(), VideoFailure::kDiskFull) << error.what();
  }
}

}  // namespace
}  // namespace tarvolix
