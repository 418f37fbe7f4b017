// The window's settings that stay from one run to the next: scale, full screen, display,
// language, volume, mute and the colour scheme, kept in one small text file of key=value lines
// ($XDG_CONFIG_HOME/wakuwaku-parabola/settings.ini). The pupil's functions, slots and cups are
// never kept: each run starts with them as always.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Each setting is unset until the file (or a change during the run) sets it.
struct KeptSettings {
  std::optional<int> scale;           // 1-16
  std::optional<bool> whole_factors;  // scale=integer rather than fit
  std::optional<bool> fullscreen;
  std::optional<int> display;           // 1-64
  std::optional<std::string> language;  // a language code: ja, en
  std::optional<int> volume;            // 0-8
  std::optional<bool> muted;
  std::optional<std::string> colours;  // the colour scheme, as its option takes it
  bool operator==(const KeptSettings&) const = default;
};

// What reading the file gave: the settings, or (for a damaged or unreadable file) nothing set
// and one line saying what is wrong. A missing file is no problem.
struct SettingsReading {
  KeptSettings settings;
  std::string problem;
};

// The file's place: $XDG_CONFIG_HOME, else $HOME/.config; nothing without either.
std::optional<std::filesystem::path> settings_path();

// The settings in a file's text; `problem` names the first line that cannot be read.
SettingsReading parse_settings(std::string_view text);
// The text of a settings file.
std::string settings_text(const KeptSettings& settings);

SettingsReading read_settings(const std::filesystem::path& path);
// Writes the file whole (a temporary file beside it, renamed into place), making its folder when
// needed: empty on success, else the message.
std::string write_settings(const std::filesystem::path& path, const KeptSettings& settings);

}  // namespace platform
