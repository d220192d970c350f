#pragma once

#include "canvas.h"
#include "game_state.h"
#include "host.h"
#include "pixel_image.h"
#include "random_source.h"

namespace tarvolix {

// The play simulation: the game state and the frame tick over it. It draws on
// the canvas and reaches the window only through the host.
class Game {
 public:
  // The canvas, the sprite sheet (320 x 32) and the host must outlive the game.
  Game(Canvas& canvas, const PixelImage& sprite_sheet, Host& host);

  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // "Play": the new-game reset and level 0.
  void Initialize();

  // One frame of the game, run on every timer tick.
  void MainProg();

  GameState& State() { return state_; }
  const GameState& State() const { return state_; }

 private:
  void MoveShip();
  void LaunchShotAndBomb();
  void ScrollAndDrawTerrain();
  void EndLevel();
  void DrawColumn(int x);
  void DrawGroundObjects();
  void FlyShot();
  void FlyBomb();
  // True when the square of a shot or bomb at (x, y) hit a target or the scenery.
  bool ShotOrBombHits(std::int16_t x, std::int16_t y);
  void TestCrash();
  // Returns true when the game has ended in this tick.
  bool CountDownDestroyedShip();
  void DrainFuel();
  void DestroyShip();
  void GameOver();

  Canvas& canvas_;
  const PixelImage& sprite_sheet_;
  Host& host_;
  RandomSource random_;
  GameState state_{};
};

}  // namespace tarvolix
