/*
 * Turns an X keysym into the short label drawn on a key. The tables of named keys, keypad keys and
 * dead keys are tried first, then the keypad digits, then the function keys, then the character
 * the symbol types, and last the symbol's own name. Because the tables come first, Space shows
 * "Space" rather than a blank, and a keypad key shows the same label with or without Num Lock.
 */
#include "game/keys/keysym_labels.h"

#include <algorithm>
#include <array>

#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

namespace tarvolix {

namespace {

// One row of a lookup table: a keysym and the label shown for it.
struct NamedKey {
  xkb_keysym_t keysym;
  const char* name;
};

// The keys that print nothing, by the names a keyboard's caps use.
constexpr std::array<NamedKey, 36> kNamedKeys{{
    {XKB_KEY_Left, "Left"},
    {XKB_KEY_Right, "Right"},
    {XKB_KEY_Up, "Up"},
    {XKB_KEY_Down, "Down"},
    {XKB_KEY_space, "Space"},
    {XKB_KEY_Return, "Enter"},
    {XKB_KEY_KP_Enter, "Num Enter"},
    {XKB_KEY_Tab, "Tab"},
    {XKB_KEY_ISO_Left_Tab, "Tab"},
    {XKB_KEY_BackSpace, "Backspace"},
    {XKB_KEY_Delete, "Delete"},
    {XKB_KEY_Insert, "Insert"},
    {XKB_KEY_Home, "Home"},
    {XKB_KEY_End, "End"},
    {XKB_KEY_Prior, "Page Up"},
    {XKB_KEY_Next, "Page Down"},
    {XKB_KEY_Shift_L, "Shift"},
    {XKB_KEY_Shift_R, "Right Shift"},
    {XKB_KEY_Control_L, "Ctrl"},
    {XKB_KEY_Control_R, "Right Ctrl"},
    {XKB_KEY_Alt_L, "Alt"},
    {XKB_KEY_Alt_R, "Right Alt"},
    {XKB_KEY_Meta_L, "Meta"},
    {XKB_KEY_Meta_R, "Right Meta"},
    {XKB_KEY_ISO_Level3_Shift, "AltGr"},
    {XKB_KEY_Super_L, "Super"},
    {XKB_KEY_Super_R, "Right Super"},
    {XKB_KEY_Menu, "Menu"},
    {XKB_KEY_Caps_Lock, "Caps Lock"},
    {XKB_KEY_Num_Lock, "Num Lock"},
    {XKB_KEY_Scroll_Lock, "Scroll Lock"},
    {XKB_KEY_Print, "Print"},
    {XKB_KEY_Escape, "Esc"},
    {XKB_KEY_Pause, "Pause"},
    {XKB_KEY_KP_Begin, "Num 5"},
    {XKB_KEY_ISO_Level5_Shift, "Level 5"},
}};

// The keypad's keys without Num Lock: named after the sign they print with it.
constexpr std::array<NamedKey, 16> kKeypadKeys{{
    {XKB_KEY_KP_Home, "Num 7"},
    {XKB_KEY_KP_Up, "Num 8"},
    {XKB_KEY_KP_Prior, "Num 9"},
    {XKB_KEY_KP_Left, "Num 4"},
    {XKB_KEY_KP_Right, "Num 6"},
    {XKB_KEY_KP_End, "Num 1"},
    {XKB_KEY_KP_Down, "Num 2"},
    {XKB_KEY_KP_Next, "Num 3"},
    {XKB_KEY_KP_Insert, "Num 0"},
    {XKB_KEY_KP_Delete, "Num ."},
    {XKB_KEY_KP_Add, "Num +"},
    {XKB_KEY_KP_Subtract, "Num -"},
    {XKB_KEY_KP_Multiply, "Num *"},
    {XKB_KEY_KP_Divide, "Num /"},
    {XKB_KEY_KP_Decimal, "Num ."},
    {XKB_KEY_KP_Separator, "Num ,"},
}};

// The dead keys, by the sign they put over the next letter.
constexpr std::array<NamedKey, 6> kDeadKeys{{
    {XKB_KEY_dead_circumflex, "^"},
    {XKB_KEY_dead_grave, "`"},
    {XKB_KEY_dead_acute, "\u00b4"},
    {XKB_KEY_dead_diaeresis, "\u00a8"},
    {XKB_KEY_dead_tilde, "~"},
    {XKB_KEY_dead_cedilla, "\u00b8"},
}};

// A linear search over a small table; the first matching row wins, and nullptr means the table
// does not hold the symbol.
template <std::size_t kSize>
const char* FindName(const std::array<NamedKey, kSize>& table, xkb_keysym_t keysym) {
  const auto found =
      std::find_if(table.begin(), table.end(), [keysym](const NamedKey& key) { return key.keysym == keysym; });
  return found == table.end() ? nullptr : found->name;
}

// The tables are tried in a fixed order (named keys, keypad, dead keys) and the first hit is
// returned.
const char* NameOf(xkb_keysym_t keysym) {
  if (const char* name = FindName(kNamedKeys, keysym)) return name;
  if (const char* name = FindName(kKeypadKeys, keysym)) return name;
  return FindName(kDeadKeys, keysym);
}

// The character the symbol types, in capitals where it has one.
QString PrintedSign(xkb_keysym_t keysym) {
  std::array<char, 8> utf8{};
  // xkb_keysym_to_utf8 counts the terminating zero, returns 0 when the symbol types nothing, and
  // returns -1 when the buffer is too small. A size of 1 or less therefore leaves no character to
  // show.
  const int size = xkb_keysym_to_utf8(xkb_keysym_to_upper(keysym), utf8.data(), utf8.size());
  if (size <= 1) return {};
  const QString sign = QString::fromUtf8(utf8.data());
  // The result must be one UTF-16 unit, or a surrogate pair for a character beyond the basic
  // plane; a symbol that types several characters is not used as a label.
  if (sign.size() != 1 && !(sign.size() == 2 && sign[0].isHighSurrogate())) return {};
  // A surrogate pair is accepted without a print test, because isPrint on a lone high surrogate
  // cannot judge it.
  return sign[0].isPrint() || sign[0].isHighSurrogate() ? sign : QString();
}

}  // namespace

QString LabelOfKeysym(std::uint32_t keysym) {
  if (keysym == XKB_KEY_NoSymbol) return {};
  if (const char* name = NameOf(keysym)) return QString::fromUtf8(name);
  if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9) {
    // The keypad digit symbols follow one another, so subtracting KP_0 gives the digit: KP_7 gives
    // "Num 7".
    return QStringLiteral("Num %1").arg(static_cast<int>(keysym - XKB_KEY_KP_0));
  }
  // The symbols F1 to F35 follow one another: F3 minus F1 plus 1 gives "F3".
  if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F35) return QStringLiteral("F%1").arg(keysym - XKB_KEY_F1 + 1);
  if (const QString sign = PrintedSign(keysym); !sign.isEmpty()) return sign;
  // Anything else by the symbol's own name: "dead_circumflex", "XF86AudioMute".
  std::array<char, 64> name{};
  // A symbol without a name returns 0 or less and yields the empty label, which callers read as no
  // label.
  if (xkb_keysym_get_name(keysym, name.data(), name.size()) <= 0) return {};
  return QString::fromLatin1(name.data());
}

}  // namespace tarvolix
