#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "play_test_support.h"

namespace tarvolix {
namespace {

using testing::BlockSheet;
using testing::GameFixture;

TickEvents Events(std::initializer_list<TickEvent> events) {
  TickEvents set;
  for (TickEvent event : events) set.Add(event);
  return set;
}

std::string Describe(const TickEvents& events) {
  static constexpr const char* kNames[kTickEventCount] = {
      "shot fired", "bomb released", "rocket destroyed", "fuel tank destroyed", "dome destroyed",
      "mystery destroyed", "ship destroyed", "fuel low", "base reached", "game over"};
  std::string text;
  for (int i = 0; i < kTickEventCount; ++i) {
    if (events.Has(static_cast<TickEvent>(i))) text += std::string(text.empty() ? "" : ", ") + kNames[i];
  }
  return "{" + text + "}";
}

class TickEventsTest : public ::testing::Test {
 protected:
  PixelImage sheet = BlockSheet();
  GameFixture f{sheet};
  GameState& s = f.s;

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
    s.ShipY = 300 - 20 - 2;
    s.DownHeld = kTrue;
  }
};

TEST_F(TickEventsTest, EachTickReportsWhatHappenedInIt) {
  struct Case {
    const char* name;
    std::function<void()> set_up;
    int ticks;  // the events of the last one count
    TickEvents expected;
  };
  const Case cases[] = {
      {"nothing happens", [] {}, 1, {}},
      {"a shot fired", [&] { s.FireHeld = kTrue; }, 1, Events({TickEvent::kShotFired})},
      {"no second shot while one flies", [&] { s.FireHeld = kTrue; }, 2, {}},
      {"a bomb released", [&] { s.BombHeld = kTrue; }, 1, Events({TickEvent::kBombReleased})},
      {"a rising rocket hit", [&] { TargetInFrontOfTheShot(&BaseLib::FlyRockets); }, 1,
       Events({TickEvent::kShotFired, TickEvent::kRocketDestroyed})},
      {"a standing rocket hit", [&] { TargetInFrontOfTheShot(&BaseLib::GroundRockets); }, 1,
       Events({TickEvent::kShotFired, TickEvent::kRocketDestroyed})},
      {"a fuel tank hit", [&] { TargetInFrontOfTheShot(&BaseLib::FuelTanks); }, 1,
       Events({TickEvent::kShotFired, TickEvent::kFuelTankDestroyed})},
      {"a domed target hit", [&] { TargetInFrontOfTheShot(&BaseLib::Domes); }, 1,
       Events({TickEvent::kShotFired, TickEvent::kDomeDestroyed})},
      {"a mystery target hit", [&] { TargetInFrontOfTheShot(&BaseLib::Mysteries); }, 1,
       Events({TickEvent::kShotFired, TickEvent::kMysteryDestroyed})},
      {"the ship crashes", [&] { CrashOnTheNextStepDown(); }, 1,
       Events({TickEvent::kShipDestroyed})},
      {"a crashed ship is reported once", [&] { CrashOnTheNextStepDown(); }, 2, {}},
      {"the tank runs dry", [&] { s.Fuel = 0.1F; }, 1, Events({TickEvent::kShipDestroyed})},
      {"a dry tank destroys the ship again but is reported once", [&] { s.Fuel = 0.1F; }, 2, {}},
      {"the tank falls below a fifth", [&] { s.Fuel = 60.1F; }, 1, Events({TickEvent::kFuelLow})},
      {"a fifth of the tank is not low", [&] { s.Fuel = 60.2F; }, 1, {}},
      {"no warning for a destroyed ship", [&] {
         s.Fuel = 30;
         s.ShipHit = kTrue;
       }, 1, {}},
  };
  for (const Case& c : cases) {
    StartWithNothingInFlight();
    c.set_up();
    f.Ticks(c.ticks);
    EXPECT_EQ(f.game.Events(), c.expected)
        << c.name << ": reported " << Describe(f.game.Events()) << ", expected " << Describe(c.expected);
  }
}

TEST_F(TickEventsTest, LowFuelWarnsOnceASecondUntilTheTankIsFilledAgain) {
  s.Fuel = 60.1F;
  std::vector<int> warnings;
  for (int tick = 1; tick <= 120; ++tick) {
    if (tick == 110) s.Fuel = 100;  // a fuel tank hit, say
    f.game.MainProg();
    if (f.game.Events().Has(TickEvent::kFuelLow)) warnings.push_back(tick);
  }
  EXPECT_EQ(warnings, (std::vector<int>{1, 51, 101}));
}

TEST_F(TickEventsTest, BaseAndGameOverAreReportedBeforeTheWindowTakesOver) {
  TickEvents at_message;
  f.host.on_message = [&] { at_message = f.game.Events(); };
  s.ScrollPos = 9360;
  f.game.MainProg();
  EXPECT_EQ(at_message, Events({TickEvent::kBaseReached}));

  TickEvents at_wait;
  f.host.on_wait = [&] { at_wait = f.game.Events(); };
  s.Lives = 1;
  s.ShipHit = kTrue;
  s.HitTimer = 1.95F;
  f.game.MainProg();
  EXPECT_EQ(at_wait, Events({TickEvent::kGameOver}));
}

}  // namespace
}  // namespace tarvolix
