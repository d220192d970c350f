/*
 * Advances and draws the game's one explosion, kept in the state, half a phase per call.
 */
#include "play/explosion.h"

#include "play/ground_objects.h"
#include "play/sprite.h"

namespace tarvolix {

namespace {

constexpr float kFinished = 3;
constexpr double kPhaseStep = 0.5;

}  // namespace

void RoutExpl(GameState& state, Canvas& canvas, const PixelImage& sheet, std::int16_t x, std::int16_t y, bool Reset) {
  if (Reset) {
    RestartExplosion(state, x, y);
    return;
  }
  // The call that brings the phase to 3 draws nothing; later calls wait for a reset.
  if (state.ExplPhase >= kFinished) return;
  AddToSingle(state.ExplPhase, kPhaseStep);
  if (state.ExplPhase < kFinished) {
    Sprite(canvas, sheet, state.ExplX, state.ExplY, kFrameExplosion + Floor(state.ExplPhase));
  }
}

}  // namespace tarvolix
