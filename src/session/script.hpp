// Scripted sessions: the line format that drives the program without a display.
//
// A script is read and checked completely before the program starts; an unknown or malformed
// line is reported with its number and text. See the README for the commands.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "machine/seam/host.hpp"

namespace platform {

enum class ScriptButtons { left, right, both };
enum class DumpKind { shot, text, colours, state, sound, announced, results };
// A key line: a press and release (`key`), or one half of a held key (`keydown`, `keyup`).
enum class KeyPhase { tap, down, up };

struct ScriptCommand {
  enum class Kind {
    clock,
    no_mouse,
    move,
    press,
    release,
    click,
    key_help,
    key_trace,
    key_describe,
    key_any,
    key,
    wait,
    dump
  };
  Kind kind = Kind::wait;
  int x = 0;
  int y = 0;
  ScriptButtons buttons = ScriptButtons::left;
  double seconds = 0;  // wait length, or the time of day for clock
  DumpKind dump = DumpKind::shot;
  std::string name;  // dump name
  Key key = Key::space;
  bool shift = false;
  KeyPhase phase = KeyPhase::tap;
  int line = 0;
};

struct ScriptError {
  std::string message;
};

// Limits no real script comes near; beyond them a script is refused with a message naming the
// line (a runaway file or a wait of years would otherwise eat the memory or the processor).
inline constexpr std::size_t max_script_bytes = std::size_t{16} << 20;  // 16 MB
inline constexpr std::size_t max_script_line_characters = 10000;
inline constexpr double max_wait_ms = 86400000;  // one day of virtual time

// Parses a whole script; blank lines and lines starting with '#' are skipped, and a UTF-8
// byte-order mark at the very start is ignored.
std::variant<std::vector<ScriptCommand>, ScriptError> parse_script(const std::string& text);

// Reads and parses a script file. Every refusal (a missing file, a folder, a file beyond the
// size limit, a bad line) is one message that names the file.
std::variant<std::vector<ScriptCommand>, ScriptError> load_script(
    const std::filesystem::path& path);

// One line, for a script read lazily (from a pipe); nullopt-like empty vector for blank lines.
std::variant<std::vector<ScriptCommand>, ScriptError> parse_script_line(const std::string& line,
                                                                        int number, bool first);

}  // namespace platform
