/*
 * Builds the window's parts in the struct's declaration order, each given those before it, so this
 * initializer list must keep that order.
 */
#include "game/window_parts.h"

#include <QTimer>
#include <QWidget>

#include "game/audio/sound_output.h"
#include "game/menu/menu_panel.h"
#include "game/player_settings.h"
#include "game/present/canvas_font_file.h"
#include "game/screen_centring.h"
#include "game/sdl/sdl_services.h"
#include "play/canvas.h"
#include "play/sprite.h"
#include "play/typeface.h"
#include "replay/recorded_game.h"

namespace tarvolix {

WindowParts::WindowParts(QWidget& window, QSize client_size, const std::filesystem::path& ranking_folder,
                         FileStore& store, PlayerSettings& settings, WindowClock& clock,
                         Gamepads::PressHandler pad_pressed)
    : typeface(Typeface::Load(FindCanvasFontFile())),
      canvas(std::make_unique<Canvas>(*typeface)),
      sprite_sheet(LoadSpriteSheet()),
      sdl(std::make_unique<SdlServices>()),
      sound(std::make_unique<SoundOutput>(*sdl, settings.Muted())),
      picMain(*new MenuPanel(&window)),
      Timer1(*new QTimer(&window)),
      host(window, clock),
      game(std::make_unique<RecordedGame>(*canvas, sprite_sheet, host)),
      held(game->State()),
      mode(window, Timer1),
      pause(mode),
      pads(*sdl, std::move(pad_pressed)),
      ranking(window, picMain, *game, *sound, ranking_folder, store),
      replays(window, picMain, mode, ranking, *canvas, sprite_sheet, clock, *sound),
      videos(window, picMain, mode, ranking, typeface->FilePath(), sprite_sheet),
      picMain_design(picMain),
      keys(window, picMain, picMain_design, settings.Keys(),
           [&settings](const KeyChoice& chosen) { settings.SetKeys(chosen); }),
      centring(*new ScreenCentring(window)),
      display(window, client_size, settings, centring) {}

WindowParts::~WindowParts() = default;

}  // namespace tarvolix
