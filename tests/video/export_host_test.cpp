#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/export_host.h"

namespace tarvolix {
namespace {

struct Held {
  int frames = 0;
  std::string message;
  bool operator==(const Held&) const = default;
};

class KeptFrames final : public VideoFrames {
 public:
  void HoldField(int frames, std::string_view message) override { held.push_back({frames, std::string(message)}); }
  void Hear(TickEvent event) override { heard.push_back(event); }
  std::vector<Held> held;
  std::vector<TickEvent> heard;
};

// The level-end message: two seconds of frames with the message over the field.
TEST(ExportHostTest, TheLevelEndMessageHoldsTheFieldForTwoSecondsOfFrames) {
  KeptFrames frames;
  ExportHost host(frames);
  const double before = host.MonotonicSeconds();
  host.ShowInformation("ready for the next level");
  EXPECT_EQ(frames.held, (std::vector<Held>{{100, "ready for the next level"}}));
  EXPECT_EQ(host.MonotonicSeconds(), before + 2);
}

// The GAME OVER wait, as the game runs it to its deadline after any number of
// ticks: it ends in one go, with 250 frames, exactly at the deadline.
TEST(ExportHostTest, TheGameOverWaitEndsAtItsDeadlineAfterAnyNumberOfTicks) {
  for (const int ticks : {0, 1, 7, 1234, 99999}) {
    SCOPED_TRACE(ticks);
    KeptFrames frames;
    ExportHost host(frames);
    for (int i = 0; i < ticks; ++i) host.FramePassed();
    const double deadline = host.MonotonicSeconds() + 5;
    int waits = 0;
    for (double now = host.MonotonicSeconds(); now < deadline && waits < 10; now = host.MonotonicSeconds()) {
      host.HandleEventsFor(deadline - now);
      ++waits;
    }
    EXPECT_EQ(frames.held, (std::vector<Held>{{250, ""}}));
  }
}

TEST(ExportHostTest, EventsAreHeardInTheOrderReported) {
  KeptFrames frames;
  ExportHost host(frames);
  host.Report(TickEvent::kShotFired);
  host.Report(TickEvent::kGameOver);
  EXPECT_EQ(frames.heard, (std::vector<TickEvent>{TickEvent::kShotFired, TickEvent::kGameOver}));
}

}  // namespace
}  // namespace tarvolix
