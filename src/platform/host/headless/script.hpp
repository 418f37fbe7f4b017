// Scripted sessions: the line format that drives the program without a display.
//
// A script is read and checked completely before the program starts; an unknown or malformed
// line is reported with its number and text. See the README for the commands.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/host.hpp"

namespace platform {

enum class ScriptButtons { left, right, both };
enum class DumpKind { shot, text, colours, state, sound };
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

// Parses a whole script; blank lines and lines starting with '#' are skipped.
std::variant<std::vector<ScriptCommand>, ScriptError> parse_script(const std::string& text);

// One line, for a script read lazily (from a pipe); nullopt-like empty vector for blank lines.
std::variant<std::vector<ScriptCommand>, ScriptError> parse_script_line(const std::string& line,
                                                                        int number, bool first);

}  // namespace platform
