#pragma once

#include "play/background.h"
#include "play/canvas.h"
#include "play/game_carry_over.h"
#include "play/game_state.h"
#include "play/host.h"
#include "play/pixel_image.h"
#include "play/random_source.h"
#include "play/starfield.h"
#include "play/tick_events.h"

namespace tarvolix {

// The play simulation: the game state and the frame tick over it. It draws on
// the canvas and reaches the window only through the host. Its inputs are the
// level seeds, which it asks the host for, and the six held-key flags of the
// state, which the caller sets before each tick.
class Game {
 public:
  // How the sky and the ground reach the canvas: in one pass that writes every
  // pixel once, or step by step (clear, stars, then one line per ground column)
  // as a reference that shows the drawing order plainly. Both give the same pixels.
  enum class BackgroundDrawing { kOnePass, kStepByStep };

  // The canvas, the sprite sheet (320 x 32) and the host must outlive the game.
  Game(Canvas& canvas, const PixelImage& sprite_sheet, Host& host,
       BackgroundDrawing background = BackgroundDrawing::kOnePass);

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // "Play": the new-game reset and level 0.
  void Initialize();

  // One frame of the game, run on every timer tick. It reads the held-key
  // flags at its start.
  void MainProg();

  GameState& State() { return state_; }
  const GameState& State() const { return state_; }

  // What the next game takes over from this one, and setting it.
  GameCarryOver CarriedOver() const;
  void CarryOver(const GameCarryOver& start);

 private:
  void MoveShip();
  void LaunchShotAndBomb();
  void DrawSkyAndGround();
  void DrawSkyAndGroundStepByStep();
  void EndLevel();
  // Places the target waiting at screen column x, if any; else gives the top row of its ground.
  std::int32_t PlaceTargetOrFindGround(int x);
  void DrawGroundObjects();
  void FlyShot();
  void FlyBomb();
  // True when the square of a shot or bomb at (x, y) hit a target or the scenery.
  bool ShotOrBombHits(std::int16_t x, std::int16_t y);
  void TestCrash();
  // Returns true when the game has ended in this tick.
  bool CountDownDestroyedShip();
  void DrainFuel();
  // Reports a low tank about once a second while the ship flies on it.
  void WarnOfLowFuel();
  void DestroyShip();
  void GameOver();
  // Tells the host, unless this tick has told it already.
  void Report(TickEvent event);

  Canvas& canvas_;
  const PixelImage& sprite_sheet_;
  Host& host_;
  const BackgroundDrawing background_;
  RandomSource random_;
  StarPixels stars_{};
  GroundTops ground_tops_{};
  GameState state_{};
  // What this tick has reported to the host so far.
  TickEvents reported_{};
  // Ticks since the last low-fuel warning, counting round once a second.
  int ticks_since_fuel_warning_ = 0;
};

}  // namespace tarvolix
