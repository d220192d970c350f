/*
 * Tracks the X server's keyboard layout for labelling keys by place. OfThisDisplay sets up the XKB
 * extension on Qt's own xcb connection, reads the keymap and state, then installs the object as a
 * native event filter. Keymap and layout-group events mark the data stale and notify the owner;
 * the next Label call reads the keymap again.
 */
#include "game/keys/x11_keymap.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "game/keys/keysym_labels.h"

namespace tarvolix {

namespace {

// The start of the XKB events watched, as the protocol lays them out (xcb's
// own header for them does not compile as C++: a field is named "explicit").
struct XkbEventStart {
  std::uint8_t response_type;
  std::uint8_t xkb_type;
  std::uint16_t sequence;
  std::uint32_t time;
  std::uint8_t device;
  // The state event's fields from here.
  std::uint8_t mods;
  std::uint8_t base_mods;
  std::uint8_t latched_mods;
  std::uint8_t locked_mods;
  // Only state events are read this far; for the other two types these bytes are not a group.
  std::uint8_t group;
};

// The XKB event types.
constexpr std::uint8_t kNewKeyboardNotify = 0;
constexpr std::uint8_t kMapNotify = 1;
constexpr std::uint8_t kStateNotify = 2;

}  // namespace

std::unique_ptr<X11Keymap> X11Keymap::OfThisDisplay() {
  // Returns none when no GUI application exists or the platform is not X, for example under
  // Wayland or offscreen.
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 == nullptr || x11->connection() == nullptr) return nullptr;
  xcb_connection_t* connection = x11->connection();
  std::uint8_t first_event = 0;
  // On success first_event receives the base event code the server gives to XKB, which is what
  // nativeEventFilter matches against.
  if (xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                  XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event, nullptr) == 0) {
    return nullptr;
  }
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  if (device < 0) return nullptr;
  std::unique_ptr<X11Keymap> keymap(new X11Keymap(connection, device, first_event));
  // A keymap that cannot be read on the first try is not kept, and the filter is never installed
  // for it.
  if (!keymap->Read()) return nullptr;
  QCoreApplication::instance()->installNativeEventFilter(keymap.get());
  return keymap;
}

X11Keymap::X11Keymap(xcb_connection_t* connection, std::int32_t device, std::uint8_t first_event)
    : connection_(connection),
      device_(device),
      first_event_(first_event),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

X11Keymap::~X11Keymap() {
  // The filter is removed only while the application still exists, so a keymap that outlives it
  // does not call into it.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
  // State and keymap go before the context they were made from.
  Free();
  if (context_ != nullptr) xkb_context_unref(context_);
}

void X11Keymap::Free() {
  // The state refers to the keymap, so it is released first.
  if (state_ != nullptr) xkb_state_unref(state_);
  if (keymap_ != nullptr) xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
}

bool X11Keymap::Read() {
  Free();
  if (context_ == nullptr) return false;
  keymap_ = xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap_ != nullptr) state_ = xkb_x11_state_new_from_device(keymap_, connection_, device_);
  // Without a state the keymap stays stale, so the next Label tries the read again.
  stale_ = state_ == nullptr;
  if (!stale_) group_ = static_cast<int>(xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
  return !stale_;
}

std::optional<QString> X11Keymap::Label(ScanCode place) {
  // A stale keymap is read again here, on demand, and never inside the event that marked it stale.
  if (stale_ && !Read()) return std::nullopt;
  // A place outside the legal X keycode range or outside this keymap's range gets no label.
  if (!xkb_keycode_is_legal_x11(place) || place < xkb_keymap_min_keycode(keymap_) ||
      place > xkb_keymap_max_keycode(keymap_)) {
    return std::nullopt;
  }
  // The symbol without Shift, in the layout in use.
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, place);
  if (layout == XKB_LAYOUT_INVALID) return std::nullopt;
  const xkb_keysym_t* symbols = nullptr;
  // Level 0 is the symbol without Shift; only the first symbol of that level is used.
  if (xkb_keymap_key_get_syms_by_level(keymap_, place, layout, 0, &symbols) < 1) return std::nullopt;
  const QString label = LabelOfKeysym(symbols[0]);
  if (label.isEmpty()) return std::nullopt;
  return label;
}

bool X11Keymap::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const XkbEventStart*>(message);
  // The mask clears the high bit X sets on events sent by another client. All XKB events share
  // this one code and are told apart by xkb_type.
  if ((event->response_type & 0x7f) != first_event_) return false;
  switch (event->xkb_type) {
    case kNewKeyboardNotify:
    case kMapNotify: Changed(); break;
    case kStateNotify: {
      // Most state events are a modifier pressed; only another layout group counts.
      const int group = event->group;
      // A state event whose group matches the current one changes nothing, so pressing a modifier
      // triggers neither a reread nor a refresh.
      if (group != group_) {
        group_ = group;
        Changed();
      }
      break;
    }
    default: break;
  }
  // The toolkit takes every event as well.
  return false;
}

void X11Keymap::Changed() {
  // Only marks the keymap stale and tells the owner; the reread waits for the next Label call.
  stale_ = true;
  if (changed_) changed_();
}

}  // namespace tarvolix
