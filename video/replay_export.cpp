/*
 * Turns a recorded replay into a video file. It first checks the extension and that the target is
 * not a folder, then encodes into a hidden ".NAME.part" file in the same folder and renames it to
 * the target only once written. PlayInto runs ReplayedGame tick by tick through ExportHost, whose
 * waits and tick ends become frames in ReplayFilm; each frame is one picture and one frame of
 * offline sound. An encoding error inside a tick is kept and rethrown after the tick, and a stop
 * flag ends the loop early.
 */
#include "video/replay_export.h"

#include <optional>
#include <system_error>
#include <vector>

#include "play/canvas.h"
#include "play/state_digest.h"
#include "replay/replayed_game.h"
#include "video/export_host.h"
#include "video/field_message.h"
#include "video/offline_sound.h"
#include "video/video_encoder.h"
#include "video/video_error.h"
#include "video/video_format.h"

namespace tarvolix {

namespace {

constexpr int kFieldPixels = Canvas::ScaleWidth * Canvas::ScaleHeight;

// kEncoding, and any value the switch does not list, map to kEncoding.
ExportOutcome OutcomeOf(VideoFailure failure) {
  switch (failure) {
    case VideoFailure::kCannotWrite: return ExportOutcome::kCannotWrite;
    case VideoFailure::kDiskFull: return ExportOutcome::kDiskFull;
    case VideoFailure::kEncoding: break;
  }
  return ExportOutcome::kEncoding;
}

// The frames of the video as the replay plays: the canvas in blocks, the
// sound of the same frame beside it.
class ReplayFilm final : public VideoFrames {
 public:
  ReplayFilm(const VideoExport& job, const Canvas& canvas, VideoEncoder& encoder, PhaseClock& clock)
      : job_(job), canvas_(canvas), encoder_(encoder), clock_(clock), sound_(job.sounds), field_(kFieldPixels) {}

  void HoldField(int frames, std::string_view message) override {
    // After a failure or a stop, every later hold adds nothing.
    if (failure_ || Stopped()) return;
    const std::span<const std::uint32_t> bits(canvas_.Bits(), kFieldPixels);
    std::span<const std::uint32_t> shown = bits;
    // The message is drawn into the copy field_, so the canvas the game draws on is never changed.
    if (!message.empty()) {
      field_.assign(bits.begin(), bits.end());
      PrintFieldMessage(field_, Canvas::ScaleWidth, Canvas::ScaleHeight, job_.typeface, message);
      shown = field_;
    }
    // Each frame repeats the same picture, while the sound moves on one frame each time.
    for (int i = 0; i < frames && !failure_ && !Stopped(); ++i) Encode(shown);
  }

  void Hear(TickEvent event) override { sound_.Hear(event); }

  // The frame at the end of a tick.
  void TickDone() { HoldField(1, {}); }

  bool Stopped() const { return job_.stop != nullptr && job_.stop->load(std::memory_order_relaxed); }
  // The failure met inside a tick, thrown once the tick is over.
  void ThrowAnyFailure() const {
    if (failure_) throw *failure_;
  }
  std::int64_t Frames() const { return frames_; }
  void Progress(std::uint32_t ticks_played) const {
    // Reports the ticks played, the replay's total ticks and the frames encoded so far.
    if (job_.on_progress) job_.on_progress({ticks_played, job_.replay.ticks, frames_});
  }

 private:
  void Encode(std::span<const std::uint32_t> field) {
    try {
      // What came since the last frame was the replay's tick and its waits.
      clock_.Mark(ExportPhase::kTicks);
      encoder_.AddPicture(field);
      const std::span<const std::int16_t> samples = sound_.NextFrame();
      clock_.Mark(ExportPhase::kMixing);
      encoder_.AddSound(samples);
      ++frames_;
    } catch (const VideoError& error) {
      // The failure is kept rather than thrown, and frames_ does not count this frame.
      failure_ = error;
    }
  }

  const VideoExport& job_;
  const Canvas& canvas_;
  VideoEncoder& encoder_;
  PhaseClock& clock_;
  OfflineSound sound_;
  std::vector<std::uint32_t> field_;
  std::optional<VideoError> failure_;
  std::int64_t frames_ = 0;
};

// Plays the replay to its end into the encoder; false when stopped.
bool PlayInto(const VideoExport& job, VideoEncoder& encoder, PhaseClock& clock, ExportResult& result) {
  Canvas canvas(job.typeface);
  ReplayFilm film(job, canvas, encoder, clock);
  ExportHost host(film);
  ReplayedGame game(job.replay, canvas, job.sprite_sheet, host);
  game.Initialize();
  // Ticks are counted from 1, and the loop runs until the game's GameEnded is set. Each tick runs
  // MainProg, advances the host's clock by one fiftieth of a second, then encodes the tick's
  // closing frame.
  for (std::uint32_t tick = 1; game.State().GameEnded == 0; ++tick) {
    game.MainProg();
    host.FramePassed();
    film.TickDone();
    // Throwing here skips Finish and lands in ExportReplayVideo's catch.
    film.ThrowAnyFailure();
    // A stop returns false before Finish, leaving the encoder unfinished.
    if (film.Stopped()) return false;
    film.Progress(tick);
  }
  encoder.Finish();
  result.frames = film.Frames();
  // Strayed when the replay's recorded input was not all used, or the final state's digest differs
  // from the recorded one.
  result.strayed = !game.TookExactlyAll() || StateDigest(game.State()) != job.replay.final_state;
  return true;
}

// A failed result has no bytes or frames and is never strayed.
ExportResult Failed(ExportOutcome outcome, std::string reason) { return {outcome, std::move(reason), 0, 0, false}; }

}  // namespace

std::filesystem::path FileBesideTarget(const std::filesystem::path& target) {
  // Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "." + name at -O3.
  std::string name = ".";
  // For example, "out/clip.mp4" gives "out/.clip.mp4.part".
  name += target.filename().string();
  name += ".part";
  return target.parent_path() / name;
}

ExportResult ExportReplayVideo(const VideoExport& job) {
  const std::optional<VideoFormat> format = VideoFormatFor(job.target);
  if (!format) {
    return Failed(ExportOutcome::kUnknownExtension, "its name does not end in " + std::string(kVideoExtensions));
  }
  std::error_code error;
  // With the error_code overload, a path that cannot be examined counts as not a folder, and the
  // export goes on.
  if (std::filesystem::is_directory(job.target, error)) {
    return Failed(ExportOutcome::kCannotWrite, "it is a folder");
  }
  const std::filesystem::path beside = FileBesideTarget(job.target);
  ExportResult result;
  try {
    PhaseClock clock(job.times);
    VideoEncoder encoder(beside, *format, Canvas::ScaleWidth, Canvas::ScaleHeight, job.scale, &clock);
    // A stop replaces whatever PlayInto put in result.
    if (!PlayInto(job, encoder, clock, result)) result = Failed(ExportOutcome::kStopped, "it was stopped");
  } catch (const VideoError& failure) {
    result = Failed(OutcomeOf(failure.Failure()), failure.what());
  }
  // Only a written file is renamed. A failed rename turns the result into kCannotWrite, which the
  // next check then cleans up.
  if (result.outcome == ExportOutcome::kWritten) {
    std::filesystem::rename(beside, job.target, error);
    if (error) result = Failed(ExportOutcome::kCannotWrite, "it cannot be written: " + error.message());
  }
  if (result.outcome != ExportOutcome::kWritten) {
    // The partial file is removed on every failure. An error here, such as the file never having
    // been made, is not reported.
    std::filesystem::remove(beside, error);
    return result;
  }
  // The size is read from the target, after the rename.
  result.bytes = std::filesystem::file_size(job.target, error);
  return result;
}

}  // namespace tarvolix
