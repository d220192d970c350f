/*
 * Runs the game's tick over its GameState. MainProg moves the ship by the held-key flags, launches
 * the shot and bomb, draws the sky, ground and targets, then, for a living ship, draws it, flies
 * the shot and bomb and tests for a crash; those hit tests are handed the canvas, so they come
 * after the scene is drawn. Then come the countdown of a destroyed ship, which may end the game
 * and the tick, the fuel drain and warning, the status line and the explosion. Events reach the
 * host through Report, each at most once per tick.
 */
#include "play/game.h"

#include "play/explosion.h"
#include "play/ground_objects.h"
#include "play/hit_tests.h"
#include "play/level_generator.h"
#include "play/sprite.h"
#include "play/starfield.h"
#include "play/status_display.h"

namespace tarvolix {

namespace {

constexpr std::string_view kLevelEndText = "You have arrived to the base, ready for the next level";
constexpr std::string_view kGameOverText = "GAME OVER";

constexpr float kLeftLimit = 4;
constexpr float kRightLimit = Canvas::ScaleWidth - 34;
constexpr float kTopLimit = 12;
constexpr float kStepLeft = 4;
constexpr float kStepRight = 2;
constexpr float kStepVertical = 2;
constexpr int kShotOffsetX = 32;
constexpr int kShotOffsetY = 13;
constexpr int kBombOffsetX = 16;
constexpr int kBombOffsetY = 20;
constexpr int kShotSpeed = 6;
constexpr int kBombDrift = 2;
constexpr int kBombDriftTicks = 4;
constexpr int kBombFall = 4;
constexpr int kScrollStep = 4;
constexpr int kFieldBottom = 480;
constexpr Colour kTerrainTop = -1;
constexpr double kLevelBonus = 50;
constexpr double kFuelDrain = 0.2;
constexpr double kHitTimerStep = 0.1;
constexpr float kHitTimerEnd = 2;
constexpr float kGameOverFontSize = 20;
constexpr float kAfterGameOverFontSize = 8;
constexpr int kGameOverX = 230;
constexpr int kGameOverY = 240;
constexpr double kGameOverWait = 5;
// Below a fifth of the tank the player hears a warning once a second (50 ticks).
constexpr float kLowFuel = kFullTank / 5;
constexpr int kTicksPerFuelWarning = 50;

TickEvent DestroyedEvent(HitList list) {
  switch (list) {
    case HitList::kFuelTanks: return TickEvent::kFuelTankDestroyed;
    case HitList::kDomes: return TickEvent::kDomeDestroyed;
    case HitList::kMysteries: return TickEvent::kMysteryDestroyed;
    default: return TickEvent::kRocketDestroyed;  // the rockets (nothing ever fills Saucers)
  }
}

}  // namespace

Game::Game(Canvas& canvas, const PixelImage& sprite_sheet, Host& host, BackgroundDrawing background)
    : canvas_(canvas), sprite_sheet_(sprite_sheet), host_(host), background_(background) {
  // Both sizes used by GameOver are rasterised here, so the game-over banner and later printing
  // allocate nothing.
  canvas_.PrepareFontSize(kGameOverFontSize);
  canvas_.PrepareFontSize(kAfterGameOverFontSize);
}

void Game::Initialize() {
  reported_.Clear();
  ticks_since_fuel_warning_ = 0;
  NewGameReset(state_);
  ChangeLevel(state_, random_, host_.LevelSeed());
}

GameCarryOver Game::CarriedOver() const {
  const GameState& s = state_;
  GameCarryOver start;
  start.shot_active = s.ShotActive != 0;
  start.bomb_active = s.BombActive != 0;
  // Within Game only GameOver and CarryOver set size 8, so that size marks a finished game.
  start.after_game_over = canvas_.FontSize() == kAfterGameOverFontSize;
  start.shot_x = s.ShotX;
  start.shot_y = s.ShotY;
  start.bomb_x = s.BombX;
  start.bomb_y = s.BombY;
  start.bomb_ticks = s.BombTicks;
  start.star_clock = s.StarClock;
  start.star_period = s.StarPeriod;
  start.star_x = s.StarX;
  start.star_y = s.StarY;
  return start;
}

void Game::CarryOver(const GameCarryOver& start) {
  GameState& s = state_;
  s.ShotActive = ToFlag(start.shot_active);
  s.BombActive = ToFlag(start.bomb_active);
  canvas_.SetFontSize(start.after_game_over ? kAfterGameOverFontSize : Canvas::kDefaultFontSize);
  s.ShotX = start.shot_x;
  s.ShotY = start.shot_y;
  s.BombX = start.bomb_x;
  s.BombY = start.bomb_y;
  s.BombTicks = start.bomb_ticks;
  s.StarClock = start.star_clock;
  s.StarPeriod = start.star_period;
  s.StarX = start.star_x;
  s.StarY = start.star_y;
}

void Game::MainProg() {
  reported_.Clear();
  MoveShip();
  LaunchShotAndBomb();
  if (background_ == BackgroundDrawing::kOnePass) {
    DrawSkyAndGround();
  } else {
    DrawSkyAndGroundStepByStep();
  }
  DrawGroundObjects();
  if (state_.ShipHit == 0) {
    Sprite(canvas_, sprite_sheet_, state_.ShipX, state_.ShipY, kFrameShip);
    FlyShot();
    FlyBomb();
    TestCrash();
  }
  // The tick that ends the game stops here: no fuel drain, status or explosion.
  if (CountDownDestroyedShip()) return;
  DrainFuel();
  WarnOfLowFuel();
  DrawStatus(canvas_, state_);
  RoutExpl(state_, canvas_, sprite_sheet_, 0, 0, false);
}

void Game::MoveShip() {
  GameState& s = state_;
  // The limits are tested before the step, so the ship can pass them once: from x = 6 a left step
  // gives 2, from 597 a right step gives 599. Down has no limit here.
  if (s.LeftHeld != 0 && s.ShipX > kLeftLimit) s.ShipX -= kStepLeft;
  if (s.RightHeld != 0 && s.ShipX < kRightLimit) s.ShipX += kStepRight;
  if (s.UpHeld != 0 && s.ShipY > kTopLimit) s.ShipY -= kStepVertical;
  if (s.DownHeld != 0) s.ShipY += kStepVertical;
}

void Game::LaunchShotAndBomb() {
  GameState& s = state_;
  // One shot and one bomb at a time; a held key fires again in the first tick after the last one
  // ended.
  if (s.FireHeld != 0 && s.ShotActive == 0) {
    s.ShotActive = kTrue;
    s.ShotX = RoundToInt16(s.ShipX + kShotOffsetX);
    s.ShotY = RoundToInt16(s.ShipY + kShotOffsetY);
    Report(TickEvent::kShotFired);
  }
  if (s.BombHeld != 0 && s.BombActive == 0) {
    s.BombActive = kTrue;
    s.BombX = RoundToInt16(s.ShipX + kBombOffsetX);
    s.BombY = RoundToInt16(s.ShipY + kBombOffsetY);
    Report(TickEvent::kBombReleased);
  }
}

// Clears the canvas, draws the stars, scrolls and draws the ground of every
// screen column, placing the targets that come into view. The ground is
// collected first and drawn with the sky in one pass; a level end shows the
// field as drawn up to its column.
void Game::DrawSkyAndGround() {
  PlaceStars(state_, random_, stars_);
  state_.ScrollPos = static_cast<std::int16_t>(state_.ScrollPos + kScrollStep);
  // Columns that place a target stay kNoGround and show only sky this tick.
  ground_tops_.fill(kNoGround);
  for (int x = 0; x < kFieldColumns; ++x) {
    if (x + state_.ScrollPos >= kMapLastColumn) {
      // Before EndLevel swaps the map, the canvas gets the field gathered so far; columns from x
      // on are still kNoGround and show sky and stars only.
      DrawBackground(canvas_, stars_, ground_tops_);
      EndLevel();
    }
    ground_tops_[x] = PlaceTargetOrFindGround(x);
  }
  DrawBackground(canvas_, stars_, ground_tops_);
}

void Game::DrawSkyAndGroundStepByStep() {
  canvas_.Cls();
  RoutStelle(state_, canvas_, random_);
  state_.ScrollPos = static_cast<std::int16_t>(state_.ScrollPos + kScrollStep);
  for (int x = 0; x < kFieldColumns; ++x) {
    if (x + state_.ScrollPos >= kMapLastColumn) EndLevel();
    const std::int32_t top = PlaceTargetOrFindGround(x);
    if (top == kNoGround) continue;
    const auto fx = static_cast<float>(x);
    // From row 480, below the canvas and clipped, up to the top; stars drawn earlier are covered,
    // as DrawBackground keeps only stars above the ground.
    canvas_.Line(fx, kFieldBottom, fx, static_cast<float>(top), kRed);
    canvas_.PSet(fx, static_cast<float>(top), kTerrainTop);
  }
}

// The base is reached: the message, the next level's map under the same
// screen column, and the fuel bonus.
void Game::EndLevel() {
  Report(TickEvent::kBaseReached);
  host_.ShowInformation(kLevelEndText);
  state_.Level = static_cast<std::int16_t>(state_.Level + 1);
  ChangeLevel(state_, random_, host_.LevelSeed());
  AddFuel(state_, kLevelBonus);
}

// A column whose target is waiting places it and shows no ground this tick.
std::int32_t Game::PlaceTargetOrFindGround(int x) {
  BaseLib& tables = state_.Tables;
  const MapColumn& column = tables.LevelMap[x + state_.ScrollPos];
  // A kind above 0 not yet marked placed becomes an object at this screen column and the current
  // scroll.
  if (column[kKindRow] > 0 && column[kPlacedRow] == 0) {
    AddObj(ListForKind(tables, column[kKindRow]), tables, static_cast<std::int16_t>(x), state_.ScrollPos);
    return kNoGround;
  }
  // Greater height means a smaller row, higher on the canvas: height 0 puts the top on
  // kGroundZeroRow, height 10 ten rows above it.
  return kGroundZeroRow - column[kHeightRow];
}

void Game::DrawGroundObjects() {
  BaseLib& t = state_.Tables;
  const std::int16_t scroll = state_.ScrollPos;
  RiseRockets(canvas_, sprite_sheet_, t.FlyRockets, scroll);
  DrawObjs(canvas_, sprite_sheet_, t.GroundRockets, kFrameGroundRocket, scroll);
  DrawObjs(canvas_, sprite_sheet_, t.FuelTanks, kFrameFuelTank, scroll);
  DrawObjs(canvas_, sprite_sheet_, t.Domes, kFrameDome, scroll);
  DrawObjs(canvas_, sprite_sheet_, t.Mysteries, kFrameMystery, scroll);
}

bool Game::ShotOrBombHits(std::int16_t x, std::int16_t y) {
  // Targets are checked first, and only a target hit reports an event; otherwise any nonzero
  // answer of CollFire on the canvas counts as hitting scenery.
  const HitList hit = CollSpriHitList(state_, random_, x, y, state_.ScrollPos);
  if (hit != HitList::kNone) {
    Report(DestroyedEvent(hit));
    return true;
  }
  return CollFire(canvas_, x, y) != 0;
}

void Game::FlyShot() {
  GameState& s = state_;
  if (s.ShotActive == 0) return;
  s.ShotX = static_cast<std::int16_t>(s.ShotX + kShotSpeed);
  // The hit test runs before the square is drawn, so it never meets the shot's own pixels; a shot
  // past the right edge or one that hits ends with its position zeroed.
  bool ended = s.ShotX > Canvas::ScaleWidth;
  if (!ended) ended = ShotOrBombHits(s.ShotX, s.ShotY);
  if (ended) {
    s.ShotActive = kFalse;
    s.ShotX = 0;
    s.ShotY = 0;
    return;
  }
  canvas_.FilledBox(s.ShotX, s.ShotY, static_cast<float>(s.ShotX + 2), static_cast<float>(s.ShotY + 2), kRed);
}

void Game::FlyBomb() {
  GameState& s = state_;
  if (s.BombActive == 0) return;
  s.BombTicks = static_cast<std::int16_t>(s.BombTicks + 1);
  // For the first four ticks the bomb drifts 2 right while falling 4, then falls straight:
  // released at x = 100, it stays at x = 108 from then on.
  if (s.BombTicks <= kBombDriftTicks) {
    s.BombX = static_cast<std::int16_t>(s.BombX + kBombDrift);
    if (s.BombX > Canvas::ScaleWidth) {
      s.BombActive = kFalse;
      s.BombX = 0;
      s.BombTicks = 0;
    }
  }
  s.BombY = static_cast<std::int16_t>(s.BombY + kBombFall);
  if (s.BombY > Canvas::ScaleHeight) {
    s.BombActive = kFalse;
    s.BombY = 0;
    s.BombTicks = 0;
  }
  if (s.BombActive == 0) return;
  if (ShotOrBombHits(s.BombX, s.BombY)) {
    s.BombActive = kFalse;
    s.BombX = 0;
    s.BombY = 0;
    s.BombTicks = 0;
    return;
  }
  canvas_.FilledBox(s.BombX, s.BombY, static_cast<float>(s.BombX + 2), static_cast<float>(s.BombY + 2), kRed);
}

void Game::TestCrash() {
  // Collision is given the canvas as drawn this tick and the ship's position rounded to whole
  // pixels.
  if (Collision(canvas_, RoundToInt16(state_.ShipX), RoundToInt16(state_.ShipY)) != 0) DestroyShip();
}

void Game::DestroyShip() {
  // An empty tank destroys the ship again in every tick until it returns: one report.
  if (state_.ShipHit == 0) Report(TickEvent::kShipDestroyed);
  RoutExpl(state_, canvas_, sprite_sheet_, RoundToInt16(state_.ShipX), RoundToInt16(state_.ShipY), true);
  state_.ShipHit = kTrue;
}

bool Game::CountDownDestroyedShip() {
  GameState& s = state_;
  if (s.ShipHit == 0) return false;
  AddToSingle(s.HitTimer, kHitTimerStep);
  // The timer rises 0.1 per tick until it reaches 2; only then is a life taken.
  if (s.HitTimer < kHitTimerEnd) return false;
  s.Lives = static_cast<std::int16_t>(s.Lives - 1);
  // The last life runs GameOver, which holds the tick through its five-second wait, and returning
  // true stops MainProg.
  if (s.Lives == 0) {
    GameOver();
    s.GameEnded = kTrue;
    return true;
  }
  Respawn(s);
  return false;
}

void Game::DrainFuel() {
  AddToSingle(state_.Fuel, -kFuelDrain);
  // This runs in every tick but the game's last, destroyed ship or not, so an empty tank calls
  // DestroyShip again each tick.
  if (state_.Fuel <= 0) DestroyShip();
}

void Game::WarnOfLowFuel() {
  if (state_.ShipHit != 0 || state_.Fuel >= kLowFuel) {
    ticks_since_fuel_warning_ = 0;
    return;
  }
  // The counter cycles 0 to 49, so a warning goes out every 50th tick; leaving the low range
  // resets it, and the next dip warns at once.
  if (ticks_since_fuel_warning_ == 0) Report(TickEvent::kFuelLow);
  ticks_since_fuel_warning_ = (ticks_since_fuel_warning_ + 1) % kTicksPerFuelWarning;
}

// The banner over the field as drawn so far, then five seconds. WaitStart
// keeps the clock of the day, but the wait is timed on the monotonic clock:
// midnight, daylight-saving time or a correction of the clock meanwhile
// neither shortens nor stretches it. The wait runs to a fixed deadline: what
// is left is then never below the clock's resolution, so a clock moved on by
// exactly the time asked for always reaches it.
void Game::GameOver() {
  canvas_.SetCurrentX(kGameOverX);
  canvas_.SetCurrentY(kGameOverY);
  canvas_.SetFontSize(kGameOverFontSize);
  canvas_.Print(kGameOverText);
  Report(TickEvent::kGameOver);
  state_.WaitStart = static_cast<float>(host_.SecondsSinceMidnight());
  const double deadline = host_.MonotonicSeconds() + kGameOverWait;
  // Each pass lets the host handle events for the time left, then reads the clock again; the loop
  // ends once the deadline is reached.
  for (double now = host_.MonotonicSeconds(); now < deadline; now = host_.MonotonicSeconds()) {
    host_.HandleEventsFor(deadline - now);
  }
  // Size 8 afterwards is what CarriedOver reads as a finished game.
  canvas_.SetFontSize(kAfterGameOverFontSize);
}

void Game::Report(TickEvent event) {
  // reported_ is cleared at the start of each tick and in Initialize, so an event repeats only in
  // a later tick.
  if (reported_.Has(event)) return;
  reported_.Add(event);
  host_.Report(event);
}

}  // namespace tarvolix
