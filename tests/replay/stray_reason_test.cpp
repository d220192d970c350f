#include <gtest/gtest.h>

#include "replay/stray_reason.h"

namespace tarvolix {

// A replay that strays says which: recorded by another version, or by this
// one, so that the file itself was changed.
TEST(StrayReasonTest, NamesTheVersionThatRecordedItOrSaysTheFileWasChanged) {
  EXPECT_EQ(StrayReason("0.9.0", "1.0.0"),
            "it was recorded by Tarvolix 0.9.0, under other rules of the game than this version's (1.0.0)");
  EXPECT_EQ(StrayReason("1.0.0", "1.0.0"),
            "it was recorded by this same version of Tarvolix (1.0.0), so the file was changed after it was recorded");
  EXPECT_NE(StrayReason("1.0.0-rc1", "1.0.0"), StrayReason("1.0.0", "1.0.0")) << "a version that starts alike";
}

}  // namespace tarvolix
