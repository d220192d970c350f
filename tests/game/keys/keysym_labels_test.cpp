/*
 * Checks LabelOfKeysym against xkbcommon keysyms. Letters are upper-cased, accented ones included,
 * and symbols and dead keys keep their mark. Named keys get short names and keypad keys read as
 * Num with their digit. A key with no short name keeps its keysym name, and NoSymbol gives an
 * empty label.
 */
#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include "game/keys/keysym_labels.h"

namespace tarvolix {

TEST(KeysymLabelsTest, KeysAreShownAsTheirCapsPrintThem) {
  const struct {
    std::uint32_t keysym;
    const char* label;
  } cases[] = {
      {XKB_KEY_z, "Z"},
      {XKB_KEY_y, "Y"},
      {XKB_KEY_udiaeresis, "\u00dc"},
      {XKB_KEY_eacute, "\u00c9"},
      {XKB_KEY_semicolon, ";"},
      {XKB_KEY_ampersand, "&"},
      {XKB_KEY_2, "2"},
      {XKB_KEY_Left, "Left"},
      {XKB_KEY_space, "Space"},
      {XKB_KEY_Control_L, "Ctrl"},
      {XKB_KEY_Shift_R, "Right Shift"},
      {XKB_KEY_ISO_Level3_Shift, "AltGr"},
      {XKB_KEY_KP_5, "Num 5"},
      {XKB_KEY_KP_End, "Num 1"},
      {XKB_KEY_F3, "F3"},
      {XKB_KEY_dead_circumflex, "^"},
      {XKB_KEY_XF86AudioMute, "XF86AudioMute"},
  };
  // Each failure prints the expected label, to tell the rows apart.
  for (const auto& entry : cases) {
    EXPECT_EQ(LabelOfKeysym(entry.keysym), QString::fromUtf8(entry.label)) << entry.label;
  }
  EXPECT_TRUE(LabelOfKeysym(XKB_KEY_NoSymbol).isEmpty());
}

}  // namespace tarvolix
