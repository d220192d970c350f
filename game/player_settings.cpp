#include "game/player_settings.h"

#include <array>
#include <cstdio>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace tarvolix {

namespace {

const QString kMutedKey = QStringLiteral("sound/muted");
const QString kFullscreenKey = QStringLiteral("display/fullscreen");
const QString kWindowScaleKey = QStringLiteral("display/window_scale");
const QString kFullscreenScaleKey = QStringLiteral("display/fullscreen_scale");
const QString kFillWord = QStringLiteral("fill");
// The controls' entries under [keys], in the order of Control.
const std::array<QString, kControlCount> kKeyEntries{
    QStringLiteral("keys/left"), QStringLiteral("keys/right"), QStringLiteral("keys/up"),
    QStringLiteral("keys/down"), QStringLiteral("keys/fire"),  QStringLiteral("keys/bomb"),
};
// Far beyond any screen: a larger number is damage.
constexpr int kLargestScale = 64;

// Only the words this program writes count; anything else is damage.
std::optional<bool> ReadFlag(const QSettings& settings, const QString& key) {
  const QString text = settings.value(key).toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

// A scale is a whole number from 1 on; anything else means none was chosen.
int ReadScale(const QSettings& settings, const QString& key) {
  bool whole = false;
  const int scale = settings.value(key).toString().trimmed().toInt(&whole);
  return whole && scale >= 1 && scale <= kLargestScale ? scale : 0;
}

FieldScale ReadFieldScale(const QSettings& settings, const QString& key) {
  if (settings.value(key).toString().trimmed().toLower() == kFillWord) return {0, true};
  return {ReadScale(settings, key), false};
}

// A place is an X keycode; anything else, and a place named for two
// controls, counts as none: those controls keep their default keys.
KeyChoice ReadKeys(const QSettings& settings) {
  KeyChoice keys;
  for (const HeldKey& held : kHeldKeys) {
    bool whole = false;
    const uint place = settings.value(kKeyEntries[IndexOf(held.control)]).toString().trimmed().toUInt(&whole);
    if (whole && IsScanCode(place)) keys.Choose(held.control, place);
  }
  KeyChoice unique = keys;
  for (const HeldKey& held : kHeldKeys) {
    const std::optional<Control> first = keys.ControlAt(keys.Of(held.control));
    if (!first || *first == held.control) continue;
    unique.Choose(held.control, kNoScanCode);
    unique.Choose(*first, kNoScanCode);
  }
  return unique;
}

}  // namespace

PlayerSettings::PlayerSettings(QString file) : file_(std::move(file)) { Load(); }

QString PlayerSettings::DefaultFile() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  const QString xdg_config_home = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString config =
      QDir::isAbsolutePath(xdg_config_home) ? xdg_config_home : QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/tarvolix/tarvolix.conf");
}

void PlayerSettings::Load() {
  const QSettings settings(file_, QSettings::IniFormat);
  if (settings.status() != QSettings::NoError) {
    damaged_ = settings.status() == QSettings::FormatError;
    return;
  }
  muted_ = ReadFlag(settings, kMutedKey).value_or(false);
  fullscreen_ = ReadFlag(settings, kFullscreenKey).value_or(false);
  window_scale_ = ReadScale(settings, kWindowScaleKey);
  fullscreen_scale_ = ReadFieldScale(settings, kFullscreenScaleKey);
  keys_ = ReadKeys(settings);
}

void PlayerSettings::SetMuted(bool muted) {
  muted_ = muted;
  Save();
}

void PlayerSettings::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  Save();
}

void PlayerSettings::SetWindowScale(int scale) {
  window_scale_ = scale;
  Save();
}

void PlayerSettings::SetFullscreenScale(FieldScale scale) {
  fullscreen_scale_ = scale;
  Save();
}

void PlayerSettings::SetKeys(const KeyChoice& keys) {
  keys_ = keys;
  Save();
}

// Writes every choice afresh. QSettings leaves a file it could not parse
// alone, so a damaged one (which holds nothing to keep) goes first.
void PlayerSettings::Save() {
  QDir().mkpath(QFileInfo(file_).absolutePath());
  if (damaged_ && QFile::remove(file_)) damaged_ = false;
  QSettings settings(file_, QSettings::IniFormat);
  settings.clear();
  settings.setValue(kMutedKey, muted_);
  settings.setValue(kFullscreenKey, fullscreen_);
  // A scale goes in only once the player has chosen one.
  if (window_scale_ > 0) settings.setValue(kWindowScaleKey, window_scale_);
  if (fullscreen_scale_.fill) {
    settings.setValue(kFullscreenScaleKey, kFillWord);
  } else if (fullscreen_scale_.whole > 0) {
    settings.setValue(kFullscreenScaleKey, fullscreen_scale_.whole);
  }
  // Only the keys chosen: the others keep their defaults.
  for (const HeldKey& held : kHeldKeys) {
    if (keys_.Chosen(held.control)) settings.setValue(kKeyEntries[IndexOf(held.control)], keys_.Of(held.control));
  }
  settings.sync();
  if (settings.status() == QSettings::NoError || save_failure_reported_) return;
  save_failure_reported_ = true;
  std::fprintf(stderr, "tarvolix: the settings could not be saved to \"%s\"; they last until the program ends.\n",
               qPrintable(QFileInfo(file_).absoluteFilePath()));
}

}  // namespace tarvolix
