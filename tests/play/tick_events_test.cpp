/*
 * Checks the TickEvent list that a game tick hands to the host. GameFixture runs a game over flat,
 * empty ground with the block sheet. Each case sets the state up, runs the earlier ticks, clears
 * host.reports, and runs one more tick, so only the last tick's events count. Host callbacks
 * snapshot the reports to show that events arrive before the host shows a message or waits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/play/play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockSheet;
using testing::GameFixture;

using Reports = std::vector<TickEvent>;

std::string Describe(const Reports& reports) {
  // Indexed by the event's value, so the order of these names must follow TickEvent.
  static constexpr const char* kNames[kTickEventCount] = {
      "shot fired",        "bomb released",  "rocket destroyed", "fuel tank destroyed", "dome destroyed",
      "mystery destroyed", "ship destroyed", "fuel low",         "base reached",        "game over"};
  std::string text;
  for (TickEvent event : reports) {
    text += std::string(text.empty() ? "" : ", ") + kNames[static_cast<int>(event)];
  }
  return "{" + text + "}";
}

class TickEventsTest : public ::testing::Test {
 protected:
  PixelImage sheet = BlockSheet();
  GameFixture f{sheet};
  GameState& s = f.s;

  // Each case of the table test calls this again, so cases do not see each other's shots, bombs or
  // targets.
  void SetUp() override { StartWithNothingInFlight(); }

  // A shot or bomb carries over into a new game: not here.
  void StartWithNothingInFlight() {
    f.StartOnFlatGround();
    s.ShotActive = kFalse;
    s.BombActive = kFalse;
  }

  // A target whose hit box the new shot (88, 63) meets in its first tick, after the scroll to 4.
  void TargetInFrontOfTheShot(ObjList BaseLib::*list) {
    (s.Tables.*list)[0] = {84, 40, kTrue};
    s.FireHeld = kTrue;
  }

  void CrashOnTheNextStepDown() {
    // With the helper's DownHeld, the ship's next step down crashes it on the flat ground.
    s.ShipY = 300 - 20 - 2;
    s.DownHeld = kTrue;
  }
};

TEST_F(TickEventsTest, EachTickReportsWhatHappenedInIt) {
  struct Case {
    const char* name;
    std::function<void()> set_up;
    // Every tick but the last runs before the reports are cleared.
    int ticks;  // what the last one reports counts
    Reports expected;
  };
  const Case cases[] = {
      {"nothing happens", [] {}, 1, {}},
      {"a shot fired", [&] { s.FireHeld = kTrue; }, 1, Reports({TickEvent::kShotFired})},
      {"no second shot while one flies", [&] { s.FireHeld = kTrue; }, 2, {}},
      {"a bomb released", [&] { s.BombHeld = kTrue; }, 1, Reports({TickEvent::kBombReleased})},
      {"a rising rocket hit", [&] { TargetInFrontOfTheShot(&BaseLib::FlyRockets); }, 1,
       Reports({TickEvent::kShotFired, TickEvent::kRocketDestroyed})},
      {"a standing rocket hit", [&] { TargetInFrontOfTheShot(&BaseLib::GroundRockets); }, 1,
       Reports({TickEvent::kShotFired, TickEvent::kRocketDestroyed})},
      {"a fuel tank hit", [&] { TargetInFrontOfTheShot(&BaseLib::FuelTanks); }, 1,
       Reports({TickEvent::kShotFired, TickEvent::kFuelTankDestroyed})},
      {"a domed target hit", [&] { TargetInFrontOfTheShot(&BaseLib::Domes); }, 1,
       Reports({TickEvent::kShotFired, TickEvent::kDomeDestroyed})},
      {"a mystery target hit", [&] { TargetInFrontOfTheShot(&BaseLib::Mysteries); }, 1,
       Reports({TickEvent::kShotFired, TickEvent::kMysteryDestroyed})},
      {"the ship crashes", [&] { CrashOnTheNextStepDown(); }, 1, Reports({TickEvent::kShipDestroyed})},
      {"a crashed ship is reported once", [&] { CrashOnTheNextStepDown(); }, 2, {}},
      {"the tank runs dry", [&] { s.Fuel = 0.1F; }, 1, Reports({TickEvent::kShipDestroyed})},
      {"a dry tank destroys the ship again but is reported once", [&] { s.Fuel = 0.1F; }, 2, {}},
      {"the tank falls below a fifth", [&] { s.Fuel = 60.1F; }, 1, Reports({TickEvent::kFuelLow})},
      {"a fifth of the tank is not low", [&] { s.Fuel = 60.2F; }, 1, {}},
      {"no warning for a destroyed ship",
       [&] {
         s.Fuel = 30;
         s.ShipHit = kTrue;
       },
       1,
       {}},
  };
  // The cases share one fixture and restart it each time, so a case's set_up must undo nothing by
  // hand.
  for (const Case& c : cases) {
    StartWithNothingInFlight();
    c.set_up();
    f.Ticks(c.ticks - 1);
    f.host.reports.clear();
    // For "no second shot", the first tick fires, and the second must report nothing while that
    // shot flies.
    f.Ticks(1);
    EXPECT_EQ(f.host.reports, c.expected)
        << c.name << ": reported " << Describe(f.host.reports) << ", expected " << Describe(c.expected);
  }
}

TEST_F(TickEventsTest, LowFuelWarnsOnceASecondUntilTheTankIsFilledAgain) {
  // Fuel 60.1 is low after the first tick, as the table case shows.
  s.Fuel = 60.1F;
  std::vector<int> warnings;
  for (int tick = 1; tick <= 120; ++tick) {
    // Refilling to 100 ends the low state.
    if (tick == 110) s.Fuel = 100;  // a fuel tank hit, say
    f.host.reports.clear();
    f.game.MainProg();
    if (f.host.reports == Reports{TickEvent::kFuelLow}) warnings.push_back(tick);
  }
  // One warning every 50 ticks, starting with the tick on which the fuel first drops low.
  EXPECT_EQ(warnings, (std::vector<int>{1, 51, 101}));
}

TEST_F(TickEventsTest, BaseAndGameOverReachTheHostBeforeItTakesOver) {
  Reports at_message;
  // Snapshots the reports at the moment the host shows its message, so the event must be reported
  // before that, within the same tick.
  f.host.on_message = [&] { at_message = f.host.reports; };
  // Close enough to the end that this one tick reaches the base.
  s.ScrollPos = 9360;
  f.game.MainProg();
  EXPECT_EQ(at_message, Reports{TickEvent::kBaseReached});

  f.host.reports.clear();
  Reports at_wait;
  f.host.on_wait = [&] { at_wait = f.host.reports; };
  // The last life's hit timer runs out in this tick, which ends the game.
  s.Lives = 1;
  s.ShipHit = kTrue;
  s.HitTimer = 1.95F;
  f.game.MainProg();
  EXPECT_EQ(at_wait, Reports{TickEvent::kGameOver});
  EXPECT_EQ(f.host.reports, Reports{TickEvent::kGameOver}) << "reported once, not again after the wait";
}

TEST_F(TickEventsTest, TwoTargetsOfOneKindInOneTickAreReportedOnce) {
  // The new shot meets one standing rocket and a falling bomb another, in one tick.
  TargetInFrontOfTheShot(&BaseLib::GroundRockets);
  s.Tables.GroundRockets[1] = {196, 88, kTrue};  // hit box from (200, 104) once scrolled by 4
  s.BombActive = kTrue;
  s.BombTicks = 5;  // past its drift: it falls straight to (200, 104)
  s.BombX = 200;
  s.BombY = 100;
  f.Ticks(1);
  EXPECT_EQ(s.Tables.GroundRockets[0].Active, kFalse) << "the shot hit the first rocket";
  EXPECT_EQ(s.Tables.GroundRockets[1].Active, kFalse) << "the bomb hit the second rocket";
  // Two rockets destroyed in one tick give a single kRocketDestroyed. The bomb was already in
  // flight, so no release is reported.
  EXPECT_EQ(f.host.reports, (Reports{TickEvent::kShotFired, TickEvent::kRocketDestroyed})) << Describe(f.host.reports);
}

}  // namespace
}  // namespace tarvolix
