/*
 * Copies the recorder's replay and fills in its outcome fields from the finished state, so the
 * recorder itself is left unchanged.
 */
#include "replay/finished_replay.h"

#include <string>

#include "play/state_digest.h"

namespace tarvolix {

Replay FinishedReplay(const ReplayRecorder& recorder, const GameState& finished, std::string_view program_version,
                      std::int64_t date) {
  Replay replay = recorder.Recording();
  replay.program_version = std::string(program_version);
  replay.score = finished.Score;
  replay.level = finished.Level;
  replay.date = date;
  replay.final_state = StateDigest(finished);
  return replay;
}

}  // namespace tarvolix
