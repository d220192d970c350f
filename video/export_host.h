#pragma once

#include <string_view>

#include "play/host.h"

namespace tarvolix {

// Where a video of a replay takes its frames: each tick's, and those of the
// waits inside a tick, during which the window keeps showing the field.
class VideoFrames {
 public:
  virtual ~VideoFrames() = default;
  // The field as it is now, for the number of frames given, with a message
  // over it (none when empty).
  virtual void HoldField(int frames, std::string_view message) = 0;
  // An event's sound starts with the next frame.
  virtual void Hear(TickEvent event) = 0;
};

// What a replay's game gets while a video is made of it: no waiting at all,
// but each wait the window would show becomes frames of the video, as long as
// it lasts there. The level-end message shows over the field for two seconds,
// the GAME OVER wait lasts as in play; their time passes on the monotonic
// clock. The replayed game answers the level seeds with the recorded ones.
class ExportHost final : public Host {
 public:
  // As long as the window shows the level-end message over a replay.
  static constexpr double kMessageSeconds = 2;

  // The frames must outlive the host.
  explicit ExportHost(VideoFrames& frames) : frames_(frames) {}

  double SecondsSinceMidnight() override { return monotonic_; }
  double LevelSeed() override { return 0; }
  double MonotonicSeconds() override { return monotonic_; }
  void ShowInformation(std::string_view text) override;
  void HandleEventsFor(double seconds) override;
  void Report(TickEvent event) override { frames_.Hear(event); }

  // One frame of play has passed.
  void FramePassed();

 private:
  VideoFrames& frames_;
  // From a whole number of seconds, so that a wait's end adds up exactly.
  double monotonic_ = 1000;
};

}  // namespace tarvolix
