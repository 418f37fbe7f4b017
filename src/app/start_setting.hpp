// A starting state for a lesson: the function the program starts with (in either form), the
// registered slots, the menu switches, the step width and the class word, as a teacher gives
// them in the page's address (?y=2x^2-4x+1&grid=1) or on the command line (--y "2x^2-4x+1"
// --grid). One reader serves both: the words are read here, in the program, and a word that
// cannot be used is said in the program's language while the program starts as usual.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/coefficients.hpp"
#include "texts/catalogue.hpp"

struct App;

namespace app {

// A function as the teacher wrote it: its coefficients and the form it was written in.
struct StartFunction {
  core::Coefficients fn{};
  core::Form form = core::Form::standard;
  bool operator==(const StartFunction&) const = default;
};

// What a lesson sets at start-up; everything left unset starts as it always does.
struct StartSetting {
  std::optional<StartFunction> function;
  // Indexed by core::Slot (green, light blue, red).
  std::array<std::optional<StartFunction>, 3> slots{};
  bool grid = false;
  bool afterimage = false;
  bool vertex = false;
  std::optional<float> step_width;
  // The word that seeds the challenge's draws; empty: the clock does.
  std::string class_word;

  bool empty() const;
};

// One word of a starting state: its name without dashes ("y", "green", "grid"), its value
// (none for a command-line switch such as --grid) and the word as the teacher wrote it, for the
// messages ("--y 2x^2", "y=2x^2").
struct StartWord {
  std::string name;
  std::optional<std::string> value;
  std::string written;
};

// A word that could not be used as written: `bad` ones are left out, `held` ones were outside
// the program's bounds and are used at the nearest bound.
enum class StartProblemKind { bad, held };
struct StartProblem {
  StartProblemKind kind = StartProblemKind::bad;
  std::string message;
};

struct StartReading {
  StartSetting setting;
  std::vector<StartProblem> problems;
};

// The names a starting state knows, in the order the usage lists them.
bool is_start_word(std::string_view name);
// Whether the name is a switch (on without a value on the command line).
bool is_start_switch(std::string_view name);

// A function written as a pupil reads it: "2x^2-4x+1", "y = -x² + 3", "2(x-1)^2-1",
// "-(x+2)²", "0.5x^2", "3x+1", "5". Nothing when it is neither form. The numbers are as written
// (not yet rounded or held).
std::optional<StartFunction> read_function(std::string_view text);

// Reads the words in order (a later word for the same name wins), rounds every number to the
// program's one decimal and holds it to the bounds the buttons hold it to (coefficients -100 to
// 100, the step width 0.1 to 10), and says in `words`' language what it left out or held.
// Names it does not know are left out silently when `unknown_names_silent` (an address carries
// words of the learning system or the page's own, such as lang) and said otherwise.
StartReading read_start_words(const std::vector<StartWord>& words,
                              const platform::TextCatalogue& texts, bool unknown_names_silent);

// The words of a page address's query ("?y=2x^2-4x%2B1&grid=1"): split at & and =, and
// %-decoded. A "+" stays a plus sign, since a function is written with it.
std::vector<StartWord> address_words(std::string_view query);

// Sets the state at start-up, before the first screen: the function and its form (with the
// form's background colour), the registered slots, the switches, the step width, the class word.
void apply_start_setting(App& app, const StartSetting& setting);
// After the first screen: draws what the first screen leaves out as the buttons would draw it
// (the grid, the registered slots, the vertex display) and the menu panel's switches.
void show_start_setting(App& app, const StartSetting& setting);

}  // namespace app
