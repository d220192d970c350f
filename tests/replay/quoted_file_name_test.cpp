/*
 * Checks that QuotedFileName wraps a name in double quotes and escapes only control characters,
 * quotes and backslashes, leaving every other byte, UTF-8 or not, as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "replay/quoted_file_name.h"

namespace tarvolix {

TEST(QuotedFileNameTest, ControlCharactersQuotesAndBackslashesAreEscapedAndNothingElse) {
  // Newline, tab and carriage return get letter escapes; other control characters, DEL among them,
  // become two-digit hex escapes.
  const struct {
    std::string name;
    std::string quoted;
  } cases[] = {
      {"place-1.tvr", R"("place-1.tvr")"},
      {"a friend's game.tvr", R"("a friend's game.tvr")"},
      {"", R"("")"},
      {"two\nlines.tvr", R"("two\nlines.tvr")"},
      {"tab\there\r", R"("tab\there\r")"},
      {"say \"hi\".tvr", R"("say \"hi\".tvr")"},
      {"back\\slash", R"("back\\slash")"},
      {std::string("nul\0bell\a", 9) + "esc\x1b" + "del\x7f", R"("nul\x00bell\x07esc\x1bdel\x7f")"},
      {"Spiel über Ölfässer.tvr", R"("Spiel über Ölfässer.tvr")"},
      {"\xff\xfe", "\"\xff\xfe\""},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.quoted);
    EXPECT_EQ(QuotedFileName(entry.name), entry.quoted);
  }
}

}  // namespace tarvolix
