// Run on a real X server by tests/program/keys_test.sh, which switches the
// layouts with setxkbmap: what the X keymap says each place prints.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "game/keys/x11_keymap.h"

namespace tarvolix {

namespace {

struct LayoutCase {
  const char* layout;
  const char* at_z;        // what the place of a US keyboard's Z prints
  const char* at_q;        // and that of its Q
  const char* at_bracket;  // and that of its [
};

const LayoutCase kLayouts[] = {
    {"de", "Y", "Q", "\u00dc"},
    {"fr", "W", "A", "^"},
    {"us", "Z", "Q", "["},
};

constexpr ScanCode kPlaceZ = 52;
constexpr ScanCode kPlaceQ = 24;
constexpr ScanCode kPlaceBracket = 34;
constexpr ScanCode kPlaceLeft = 113;
constexpr ScanCode kPlaceSpace = 65;

}  // namespace

TEST(X11KeymapTest, LabelsFollowTheLayoutTheServerSwitchesTo) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")}), 0);
  std::unique_ptr<X11Keymap> keymap = X11Keymap::OfThisDisplay();
  ASSERT_NE(keymap, nullptr) << "no X keymap: not on an X server?";
  int changes = 0;
  keymap->OnChanged([&] { ++changes; });
  for (const LayoutCase& entry : kLayouts) {
    SCOPED_TRACE(entry.layout);
    const int before = changes;
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {QString::fromLatin1(entry.layout)}), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > before; }, 30000))
        << "the server telling of the layout " << entry.layout;
    EXPECT_EQ(keymap->Label(kPlaceZ), QString::fromUtf8(entry.at_z));
    EXPECT_EQ(keymap->Label(kPlaceQ), QString::fromUtf8(entry.at_q));
    EXPECT_EQ(keymap->Label(kPlaceBracket), QString::fromUtf8(entry.at_bracket));
    EXPECT_EQ(keymap->Label(kPlaceLeft), QStringLiteral("Left"));
    EXPECT_EQ(keymap->Label(kPlaceSpace), QStringLiteral("Space"));
    EXPECT_EQ(keymap->Label(3), std::nullopt);
  }
}

}  // namespace tarvolix
