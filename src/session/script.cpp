// Parsing of scripted-session lines.
#include "session/script.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "machine/files/files.hpp"
#include "texts/text_encoding.hpp"

namespace platform {
namespace {

// Turns script text into a list of checked commands, or one error message at the first line that
// fails. parse_script cuts the text into lines and hands each to parse_script_line, together with
// its number and whether a command has come before. That function splits the line into words,
// picks a branch by the first word and fills one ScriptCommand, using the small readers above it
// for numbers, clock times, key names and dump names. Nothing is kept between calls, so a caller
// feeding single lines must track the number and the first flag itself.
enum class Number { ok, bad, out_of_range };

Number read_int(const std::string& word, int& out) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(first, last, out);
  // Trailing characters are tested before the range, because from_chars stops after the digits
  // even when they overflow: 99999999999 is out of range, while 99999999999x is bad. An empty word
  // passes this test and is caught by the last return.
  if (ptr != last) return Number::bad;
  if (ec == std::errc::result_out_of_range) return Number::out_of_range;
  return ec == std::errc{} ? Number::ok : Number::bad;
}

// std::from_chars for a double, also where the standard library lacks it (the browser build's):
// no sign but '-', no hexadecimal, the value left as it was when it is out of range.
std::from_chars_result read_double(const std::string& word, double& value) {
  const char* first = word.data();
#if defined(__EMSCRIPTEN__)
  // strtod would accept a leading plus, hexadecimal and leading white space, which from_chars
  // refuses, so these are turned away first to keep both builds alike.
  if (word.empty() || word.find_first_of("+xX \t") != std::string::npos) {
    return {first, std::errc::invalid_argument};
  }
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise be taken for this word's.
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(word.c_str(), &end);
  if (end == word.c_str()) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc{}};
#else
  return std::from_chars(first, first + word.size(), value);
#endif
}

bool parse_int(const std::string& word, int& out) {
  return read_int(word, out) == Number::ok;
}

// Characters of a UTF-8 text (bytes that do not continue a character).
std::size_t characters(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so only the other bytes count: "aé" is three
  // bytes but two characters.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// A dump name becomes a file name in the output folder: plain names only.
bool valid_name(const std::string& name) {
  // Both dot names would pass the character test below, yet they mean folders. Path separators
  // need no case of their own, since they are not among the permitted characters.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

bool parse_clock(const std::string& word, double& seconds) {
  int h = 0;
  int m = 0;
  int s = 0;
  int ms = 0;
  // The fixed length and separator places make the substr calls below safe and force leading
  // zeros: 9:05:00.000 is refused.
  if (word.size() != 12 || word[2] != ':' || word[5] != ':' || word[8] != '.') return false;
  if (!parse_int(word.substr(0, 2), h) || !parse_int(word.substr(3, 2), m) ||
      !parse_int(word.substr(6, 2), s) || !parse_int(word.substr(9, 3), ms))
    return false;
  // A two-character field can still read as negative, such as "-1", hence the lower bounds.
  // Milliseconds need no upper bound, as three characters give at most 999.
  if (h > 23 || m > 59 || s > 59 || h < 0 || m < 0 || s < 0 || ms < 0) return false;
  // For example, 13:05:09.250 gives 46800 + 300 + 9 + 0.25 = 47109.25 seconds.
  seconds = h * 3600.0 + m * 60.0 + s + ms / 1000.0;
  return true;
}

struct KeyName {
  std::string_view name;
  Key key;
};

// The keys a script can press by name; `shift+` may precede any of them.
constexpr std::array<KeyName, 14> key_names = {{
    {"left", Key::left},
    {"right", Key::right},
    {"up", Key::up},
    {"down", Key::down},
    {"tab", Key::tab},
    {"space", Key::space},
    {"enter", Key::enter},
    {"menu", Key::menu},
    {"escape", Key::escape},
    {"m", Key::mute},
    {"plus", Key::volume_up},
    {"minus", Key::volume_down},
    {"f12", Key::save_screen},
    {"printscreen", Key::save_screen},
}};

// Takes the word by value because the prefix is cut off it. One prefix is removed, so
// "shift+shift+left" finds no match. `shift` is set even when the name is unknown, so the outputs
// count only on true.
bool parse_key_name(std::string word, Key& key, bool& shift) {
  shift = word.rfind("shift+", 0) == 0;
  if (shift) word.erase(0, 6);
  for (const KeyName& k : key_names) {
    if (word == k.name) {
      key = k.key;
      return true;
    }
  }
  return false;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> parse_script_line(const std::string& raw,
                                                                        int number, bool first) {
  std::string_view line = raw;
  // Lines are split at '\n' alone, so a file with CRLF endings leaves a '\r' here. Removing it
  // also keeps it out of error messages.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The line is shown in the message with its control characters escaped and cut short.
  auto fail = [&](const std::string& why) {
    return ScriptError{"script line " + std::to_string(number) + ": \"" + message_excerpt(line) +
                       "\": " + why};
  };
  if (characters(line) > max_script_line_characters) {
    return fail("the line is longer than " + std::to_string(max_script_line_characters) +
                " characters");
  }
  // Words between white space (without a string stream: the browser build carries no streams).
  std::vector<std::string> words;
  constexpr std::string_view white = " \t\n\v\f\r";
  for (std::size_t at = line.find_first_not_of(white); at != std::string_view::npos;) {
    const std::size_t end = line.find_first_of(white, at);
    words.emplace_back(line.substr(at, end == std::string_view::npos ? end : end - at));
    at = end == std::string_view::npos ? end : line.find_first_not_of(white, end);
  }
  // Words are never empty, so reading the first character is safe. The empty result is also how
  // parse_script knows that no command has been seen yet, which lets comments and blank lines
  // stand before nomouse.
  if (words.empty() || words[0][0] == '#') return std::vector<ScriptCommand>{};
  ScriptCommand c;
  c.line = number;
  const std::string& verb = words[0];
  const std::size_t n = words.size();
  if (verb == "clock") {
    if (n != 2 || !parse_clock(words[1], c.seconds)) return fail("expected clock HH:MM:SS.mmm");
    c.kind = ScriptCommand::Kind::clock;
  } else if (verb == "nomouse") {
    if (n != 1) return fail("nomouse takes no arguments");
    if (!first) return fail("nomouse must be the first line");
    c.kind = ScriptCommand::Kind::no_mouse;
  } else if (verb == "move" || verb == "click") {
    const bool click = verb == "click";
    const char* usage = click ? "expected click X Y [left|right|both]" : "expected move X Y";
    // The count includes the verb: move needs exactly three words, click three or four. Without a
    // fourth word, click keeps the default left button.
    if (n < 3 || n > (click ? 4u : 3u)) return fail(usage);
    for (std::size_t k = 1; k <= 2; ++k) {
      const Number read = read_int(words[k], k == 1 ? c.x : c.y);
      // Two range messages exist: a number too big for an int is reported here, while one that
      // fits, such as 700 for x, reaches the position check below.
      if (read == Number::out_of_range) {
        return fail("the number " + message_excerpt(words[k], 24) +
                    " is out of range (positions are 0-639, 0-399)");
      }
      if (read == Number::bad) return fail(usage);
    }
    if (c.x < 0 || c.x > 639 || c.y < 0 || c.y > 399) return fail("position outside 0-639, 0-399");
    c.kind = click ? ScriptCommand::Kind::click : ScriptCommand::Kind::move;
    if (n == 4) {
      if (words[3] == "left") {
        c.buttons = ScriptButtons::left;
      } else if (words[3] == "right") {
        c.buttons = ScriptButtons::right;
      } else if (words[3] == "both") {
        c.buttons = ScriptButtons::both;
      } else {
        return fail("button must be left, right or both");
      }
    }
  } else if (verb == "press") {
    if (n != 2) return fail("expected press left|right|both");
    if (words[1] == "left") {
      c.buttons = ScriptButtons::left;
    } else if (words[1] == "right") {
      c.buttons = ScriptButtons::right;
    } else if (words[1] == "both") {
      c.buttons = ScriptButtons::both;
    } else {
      return fail("button must be left, right or both");
    }
    c.kind = ScriptCommand::Kind::press;
  } else if (verb == "release") {
    if (n != 1) return fail("release takes no arguments");
    // These four words are tested before the general key branch because key_names does not hold
    // them. With keydown, keyup or a shift+ prefix they fall through to that branch and are
    // refused.
    c.kind = ScriptCommand::Kind::release;
  } else if (verb == "key" && n == 2 &&
             (words[1] == "help" || words[1] == "trace" || words[1] == "describe" ||
              words[1] == "any")) {
    c.kind = words[1] == "help"       ? ScriptCommand::Kind::key_help
             : words[1] == "trace"    ? ScriptCommand::Kind::key_trace
             : words[1] == "describe" ? ScriptCommand::Kind::key_describe
                                      : ScriptCommand::Kind::key_any;
  } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (n != 2 || !parse_key_name(words[1], c.key, c.shift))
      return fail(
          "expected " + verb +
          " help|trace|describe|any|[shift+]left|right|up|down|tab|space|enter|menu|escape|m|plus|"
          "minus|f12|printscreen");
    c.kind = ScriptCommand::Kind::key;
    c.phase = verb == "key" ? KeyPhase::tap : verb == "keydown" ? KeyPhase::down : KeyPhase::up;
  } else if (verb == "wait") {
    // Whole milliseconds as a rule; recordings may carry fractions.
    double ms = 0;
    // A bare "wait" has no second word, so the verb stands in; it does not parse as a number and
    // ends at the usage message below.
    const std::string& word = words.size() > 1 ? words[1] : verb;
    const auto [ptr, ec] = read_double(word, ms);
    const bool whole = ptr == word.data() + word.size();
    // The range error covers both ends and leaves ms at 0, so strtod tells them apart: 1e-400
    // comes back near 0 and is too small, 1e400 comes back huge and falls to the next check.
    if (n == 2 && whole && ec == std::errc::result_out_of_range && word[0] != '-' &&
        std::fabs(std::strtod(word.c_str(), nullptr)) < 1.0) {
      return fail("the wait " + message_excerpt(word, 24) +
                  " is too small to tell from 0 (write 0 for no wait)");
    }
    if (n == 2 && whole && (ec == std::errc::result_out_of_range || ms > max_wait_ms) &&
        word[0] != '-') {
      return fail("the wait " + message_excerpt(word, 24) +
                  " is out of range (at most one day, 86400000 ms)");
    }
    // Written as !(ms >= 0) so that NaN, which from_chars accepts, is refused along with negative
    // numbers.
    if (n != 2 || ec != std::errc{} || !whole || !(ms >= 0))
      return fail("expected wait MS (a number of milliseconds, 0 or more)");
    c.kind = ScriptCommand::Kind::wait;
    c.seconds = ms / 1000.0;
  } else if (verb == "shot" || verb == "text" || verb == "colours" || verb == "state" ||
             verb == "sound" || verb == "announced" || verb == "results") {
    if (n != 2 || !valid_name(words[1]))
      return fail("expected " + verb + " NAME (letters, digits, '_', '-', '.')");
    c.kind = ScriptCommand::Kind::dump;
    c.name = words[1];
    c.dump = verb == "shot"      ? DumpKind::shot
             : verb == "text"    ? DumpKind::text
             : verb == "colours" ? DumpKind::colours
             : verb == "state"   ? DumpKind::state
             : verb == "sound"   ? DumpKind::sound
             : verb == "results" ? DumpKind::results
                                 : DumpKind::announced;
  } else {
    return fail("unknown command");
  }
  return std::vector<ScriptCommand>{c};
}

std::variant<std::vector<ScriptCommand>, ScriptError> parse_script(const std::string& text) {
  std::vector<ScriptCommand> out;
  std::string_view rest = text;
  // Left in place, the mark would stick to the first word and make its verb unknown.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark
  int number = 0;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    // A last line without '\n' takes all that remains, which ends the loop; a final '\n' does not
    // produce an extra empty line.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++number;
    auto parsed = parse_script_line(line, number, first);
    // Parsing stops at the first error and the commands gathered so far are dropped, so a caller
    // never gets part of a script.
    if (auto* error = std::get_if<ScriptError>(&parsed)) return *error;
    auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    if (!commands.empty()) first = false;
    out.insert(out.end(), commands.begin(), commands.end());
  }
  return out;
}

}  // namespace platform
