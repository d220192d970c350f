#include "player_settings.h"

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

// Only the words this program writes count; anything else is damage.
std::optional<bool> ReadFlag(const QSettings& settings, const QString& key) {
  const QString text = settings.value(key).toString().trimmed().toLower();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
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
}

void PlayerSettings::SetMuted(bool muted) {
  muted_ = muted;
  Save();
}

void PlayerSettings::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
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
  settings.sync();
  if (settings.status() == QSettings::NoError || save_failure_reported_) return;
  save_failure_reported_ = true;
  std::fprintf(stderr, "tarvolix: the settings could not be saved to \"%s\"; they last until the program ends.\n",
               qPrintable(QFileInfo(file_).absoluteFilePath()));
}

}  // namespace tarvolix
