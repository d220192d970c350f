// Writes the short game of the video tests to a replay file, for the tests of
// the program's command line: write_short_replay FILE.
#include <cstdio>
#include <fstream>
#include <vector>

#include "play/sprite.h"
#include "replay/replay_file.h"
#include "tests/video/short_replay.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: write_short_replay FILE\n", stderr);
    return 2;
  }
  tarvolix::Replay replay = tarvolix::testing::ShortReplay(tarvolix::LoadSpriteSheet());
  replay.program_version = TARVOLIX_VERSION_TEXT;
  const std::vector<std::uint8_t> bytes = tarvolix::EncodeReplay(replay);
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file ? 0 : 1;
}
