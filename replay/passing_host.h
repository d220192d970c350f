#pragma once

#include <string_view>

#include "play/host.h"

namespace tarvolix {

// A host that passes every question of the game on to the host beneath it:
// what a recording or a playback stands between the game and its host with,
// answering for itself only what it changes.
class PassingHost : public Host {
 public:
  // The host beneath must outlive this one.
  explicit PassingHost(Host& beneath) : beneath_(beneath) {}

  double SecondsSinceMidnight() override { return beneath_.SecondsSinceMidnight(); }
  double LevelSeed() override { return beneath_.LevelSeed(); }
  double MonotonicSeconds() override { return beneath_.MonotonicSeconds(); }
  void ShowInformation(std::string_view text) override { beneath_.ShowInformation(text); }
  void HandleEventsFor(double seconds) override { beneath_.HandleEventsFor(seconds); }
  void Report(TickEvent event) override { beneath_.Report(event); }

 private:
  Host& beneath_;
};

}  // namespace tarvolix
