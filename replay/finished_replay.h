#pragma once

#include <cstdint>
#include <string_view>

#include "play/game_state.h"
#include "replay/replay.h"
#include "replay/replay_recorder.h"

namespace tarvolix {

// The replay of a game just finished: its recording, filled in with what the
// game came to (its score, the level it ended in and the digest of the state
// it ended in), when it ended (seconds since 1970-01-01 00:00 UTC) and the
// version of the program that recorded it.
Replay FinishedReplay(const ReplayRecorder& recorder, const GameState& finished, std::string_view program_version,
                      std::int64_t date);

}  // namespace tarvolix
