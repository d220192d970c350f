#pragma once

#include <QString>

#include "game/input/key_choice.h"
#include "game/present/field_layout.h"

namespace tarvolix {

// The player's choices kept between starts, in an INI file of the player's own
// (by default $XDG_CONFIG_HOME/tarvolix/tarvolix.conf). A missing, damaged or
// unreadable file means the defaults; a file that cannot be written costs one
// line on stderr and the choice lasts until the program ends.
class PlayerSettings {
 public:
  // The settings kept in the given file.
  explicit PlayerSettings(QString file);

  // The player's own settings file, following the XDG base directories:
  // $XDG_CONFIG_HOME/tarvolix/tarvolix.conf when XDG_CONFIG_HOME is an
  // absolute path, else ~/.config/tarvolix/tarvolix.conf.
  static QString DefaultFile();

  bool Muted() const { return muted_; }
  void SetMuted(bool muted);

  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);

  // The window's scale chosen with the zoom keys, in device pixels per
  // canvas pixel; 0 while none was chosen (the window at its own size).
  int WindowScale() const { return window_scale_; }
  void SetWindowScale(int scale);

  // The scale chosen fullscreen; by default the largest whole number.
  FieldScale FullscreenScale() const { return fullscreen_scale_; }
  void SetFullscreenScale(FieldScale scale);

  // The keys chosen for the controls, under [keys] by their place (the X
  // keycode); a control with none, or with a damaged or impossible entry,
  // keeps its default key.
  const KeyChoice& Keys() const { return keys_; }
  void SetKeys(const KeyChoice& keys);

  const QString& File() const { return file_; }

 private:
  void Load();
  void Save();

  QString file_;
  bool muted_ = false;
  bool fullscreen_ = false;
  int window_scale_ = 0;
  FieldScale fullscreen_scale_;
  KeyChoice keys_;
  bool damaged_ = false;
  bool save_failure_reported_ = false;
};

}  // namespace tarvolix
