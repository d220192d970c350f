#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "files/posix_file_store.h"
#include "scores/score_file.h"
#include "tests/scores/score_test_support.h"

namespace tarvolix {
namespace {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::FileBytes;
using testing_support::kTableBytes;
using testing_support::RandomBytes;
using testing_support::TableBytes;
using testing_support::TemporaryFolder;
using testing_support::WriteFileBytes;

constexpr int kRounds = 60;
// Each round's writer numbers its tables from round x kTablesPerRound on.
constexpr std::int32_t kTablesPerRound = 10'000;
constexpr int kLongestWaitMicroseconds = 3000;
// Large enough that writing the file takes many system calls.
constexpr std::size_t kTailBytes = 256 * 1024;

// Table number n: every entry differs from those of any other table, so a mix of two shows.
HiScoreTable TableNumber(std::int32_t n) {
  HiScoreTable table{};
  for (int i = 0; i < kHiScoreCount; ++i) table[i] = n * 16 - i;
  return table;
}

// The number of the table whose best entry the bytes start with.
std::int32_t TableNumberOf(const Bytes& head) {
  std::uint32_t best = 0;
  for (int b = 3; b >= 0; --b) best = best << 8 | head[static_cast<std::size_t>(b)];
  return static_cast<std::int32_t>(best) / 16;
}

// Saves tables first, first + 1, ... until killed; reports on the pipe once the first is saved.
[[noreturn]] void RunWriter(const std::filesystem::path& path, std::int32_t first, int ready_pipe) {
  PosixFileStore store;
  ScoreFile file(path, store);
  for (std::int32_t n = first;; ++n) {
    if (file.Save(TableNumber(n))) _exit(1);
    if (n == first) {
      const char ready = 1;
      if (write(ready_pipe, &ready, 1) != 1) _exit(1);
    }
  }
}

TEST(ScoreFileCrashTest, KilledWriterAlwaysLeavesOneWholeTableAndTheTail) {
  TemporaryFolder folder;
  const auto path = ScoreFilePathIn(folder.Path());
  const Bytes tail = RandomBytes(kTailBytes, 2024);
  WriteFileBytes(path, Concat(TableBytes(TableNumber(0)), tail));

  std::mt19937 generator(77);
  std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
  std::int32_t last_seen = 0;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE(round);
    const std::int32_t first = round * kTablesPerRound;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
      close(ready[0]);
      RunWriter(path, first, ready[1]);
    }
    close(ready[1]);
    char signal_byte = 0;
    const bool started = read(ready[0], &signal_byte, 1) == 1;
    close(ready[0]);
    usleep(static_cast<useconds_t>(wait(generator)));
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(started) << "the writer failed before its first save";
    ASSERT_TRUE(WIFSIGNALED(status));

    const Bytes now = FileBytes(path);
    ASSERT_EQ(now.size(), kTableBytes + tail.size());
    const Bytes head(now.begin(), now.begin() + kTableBytes);
    const std::int32_t n = TableNumberOf(head);
    ASSERT_EQ(head, TableBytes(TableNumber(n))) << "not one whole table";
    ASSERT_GE(n, first) << "a completed save was lost";
    ASSERT_LT(n, first + kTablesPerRound) << "a table never written";
    ASSERT_TRUE(std::equal(tail.begin(), tail.end(), now.begin() + kTableBytes)) << "the tail changed";
    last_seen = n;
  }

  // Temporary files left by the kills do not confuse the next start.
  PosixFileStore store;
  ScoreFile next_start(path, store);
  const RankingLoad load = next_start.Load();
  EXPECT_TRUE(load.labels_ready);
  EXPECT_EQ(load.table, TableNumber(last_seen));
}

}  // namespace
}  // namespace tarvolix
