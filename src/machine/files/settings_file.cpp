// The kept settings: one key=value a line, "#" comments, blank lines; any other line or a value
// out of its range makes the file damaged, and then none of it is used.
#include "machine/files/settings_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "machine/files/output_file.hpp"

namespace platform {
namespace {

// The whole text has to be one decimal number: from_chars skips no spaces and takes no plus sign,
// and the end check turns down "3x". Empty text and numbers too big for an int come back as
// errors, so they too give nullopt.
std::optional<int> whole_number(std::string_view text, int least, int most) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < least || n > most) {
    return std::nullopt;
  }
  return n;
}

std::optional<bool> switch_value(std::string_view text) {
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

// The code is checked for form only, not against a list of known ones. None of the characters let
// through can break a key=value line when it is written back.
bool is_code(std::string_view text) {
  if (text.empty() || text.size() > 32) return false;
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Also drops the carriage return that CRLF line ends leave before the newline.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Sets one key; false when the key is unknown or its value out of range.
bool set_key(KeptSettings& s, std::string_view key, std::string_view value) {
  if (key == "scale") {
    // The two words set only the mode and leave a number from an earlier line in place; scale=3 in
    // turn leaves the mode alone, so a file can hold both.
    if (value == "fit" || value == "integer") {
      s.whole_factors = value == "integer";
      return true;
    }
    s.scale = whole_number(value, 1, 16);
    return s.scale.has_value();
  }
  if (key == "scale_mode") {
    if (value != "fit" && value != "integer") return false;
    s.whole_factors = value == "integer";
    return true;
  }
  if (key == "fullscreen") return (s.fullscreen = switch_value(value)).has_value();
  if (key == "muted") return (s.muted = switch_value(value)).has_value();
  if (key == "display") return (s.display = whole_number(value, 1, 64)).has_value();
  if (key == "volume") return (s.volume = whole_number(value, 0, 8)).has_value();
  if (key == "language" || key == "colours") {
    if (!is_code(value)) return false;
    (key == "language" ? s.language : s.colours) = std::string(value);
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::filesystem::path> settings_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  // An empty or relative XDG_CONFIG_HOME is to be ignored.
  if (config != nullptr && config[0] == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return base / "wakuwaku-parabola" / "settings.ini";
}

SettingsReading parse_settings(std::string_view text) {
  SettingsReading reading;
  int number = 0;
  while (!text.empty()) {
    // Without a final newline find gives npos, so end becomes the text's size; the same cap below
    // keeps remove_prefix within the text. For "muted=1" end is 7 and 7 characters are removed,
    // not 8.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Blank and comment lines count too, so the number agrees with a text editor's.
    ++number;
    if (line.empty() || line.front() == '#' || line == "[window]") continue;
    const std::size_t equals = line.find('=');
    const bool ok = equals != std::string_view::npos &&
                    set_key(reading.settings, trimmed(line.substr(0, equals)),
                            trimmed(line.substr(equals + 1)));
    if (!ok) {
      // Drops what earlier lines had set, so a damaged file is not applied in part.
      reading.settings = {};
      reading.problem = "line " + std::to_string(number) + " (" + std::string(line.substr(0, 60)) +
                        ") cannot be read";
      return reading;
    }
  }
  return reading;
}

// Unset settings get no line, so they are unset again when read back. Values go out unchecked: the
// caller keeps them in the ranges set_key takes, since volume=9 would make the next reading reject
// the whole file.
std::string settings_text(const KeptSettings& s) {
  std::ostringstream out;
  out << "# wakuwaku-parabola: the window's settings, kept between runs.\n"
         "# A command-line option beats the value here for its run; --no-settings ignores\n"
         "# this file.\n"
         "[window]\n";
  if (s.scale) out << "scale=" << *s.scale << '\n';
  if (s.whole_factors) out << "scale_mode=" << (*s.whole_factors ? "integer" : "fit") << '\n';
  if (s.fullscreen) out << "fullscreen=" << (*s.fullscreen ? 1 : 0) << '\n';
  if (s.display) out << "display=" << *s.display << '\n';
  if (s.language) out << "language=" << *s.language << '\n';
  if (s.volume) out << "volume=" << *s.volume << '\n';
  if (s.muted) out << "muted=" << (*s.muted ? 1 : 0) << '\n';
  if (s.colours) out << "colours=" << *s.colours << '\n';
  return out.str();
}

SettingsReading read_settings(const std::filesystem::path& path) {
  std::error_code ec;
  // Only a definite absence counts as no file; when the check itself fails, the open below
  // decides.
  if (!std::filesystem::exists(path, ec) && !ec) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the check below and reads as
  // nothing set.
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    SettingsReading unreadable;
    unreadable.problem = "cannot be read";
    return unreadable;
  }
  // A settings file is a few lines; anything large is not one.
  if (text.str().size() > 65536) {
    SettingsReading large;
    large.problem = "is too large to be a settings file";
    return large;
  }
  return parse_settings(text.str());
}

std::string write_settings(const std::filesystem::path& path, const KeptSettings& settings) {
  std::error_code ec;
  // A folder that is already there is not an error, so this can run before each write.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot make " + path.parent_path().string() + ": " + ec.message();
  return write_output_file(path, settings_text(settings));
}

}  // namespace platform
