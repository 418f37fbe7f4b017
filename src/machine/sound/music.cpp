// The music string parser: one pass over the string, commands appended in order.
#include "machine/sound/music.hpp"

#include <cmath>
#include <optional>

#include "texts/text_encoding.hpp"

namespace platform {

namespace {

// Turns a music string into a list of tone and mode commands. parse_music runs a Parser over its
// own copy of the settings: run takes one command letter at a time and passes it to a handler,
// which reads any number or dots that belong to it and then appends a command or changes the copy.
// Handlers report failure as text, empty for success, and the first failure ends the parse.
// Results reach the caller only after the whole string has parsed.
constexpr int shortest_length = 64;
constexpr int lowest_tempo = 32;
constexpr int highest_tempo = 255;
constexpr int highest_note_number = 84;
// More digits than any setting takes; stops the number from overflowing.
constexpr int max_digits = 4;

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

int semitone_of(char note) {
  switch (note) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    default:  // 'B'
      return 11;
  }
}

class Parser {
 public:
  Parser(std::string_view music, MusicSettings settings) : music_(music), settings_(settings) {}

  // Each pass consumes at least the command letter, so the loop ends with the string. A fault is
  // reported at its command's letter, counted from 1, not at the bad number: in "C4 L99" it is
  // position 4, the L.
  std::string run() {
    for (;;) {
      skip_blanks();
      if (at_end()) return {};
      const std::size_t start = pos_;
      const char c = upper(music_[pos_++]);
      std::string error;
      if (c >= 'A' && c <= 'G') {
        error = note(c);
      } else if (c == 'R' || c == 'P') {
        error = rest();
      } else if (c == 'N') {
        error = note_number();
      } else if (c == 'O') {
        error = setting(settings_.octave, lowest_octave, highest_octave, "O");
      } else if (c == 'L') {
        error = setting(settings_.length, 1, shortest_length, "L");
      } else if (c == 'T') {
        error = setting(settings_.tempo, lowest_tempo, highest_tempo, "T");
      } else if (c == '>') {
        // At either end of the octave range the step is ignored, not refused, whereas O with a
        // number out of range is an error.
        if (settings_.octave < highest_octave) ++settings_.octave;
      } else if (c == '<') {
        if (settings_.octave > lowest_octave) --settings_.octave;
      } else if (c == 'M') {
        error = mode();
      } else {
        error = "unexpected '" + message_excerpt(music_.substr(start, 1)) + "'";
      }
      if (!error.empty()) return error + " at position " + std::to_string(start + 1);
    }
  }

  const MusicSettings& settings() const { return settings_; }
  const std::vector<MusicCommand>& commands() const { return commands_; }

 private:
  bool at_end() const { return pos_ >= music_.size(); }

  void skip_blanks() {
    while (!at_end() && music_[pos_] == ' ') ++pos_;
  }

  // A number of digits at the current position; nullopt when there is none or it is too long.
  std::optional<int> number() {
    skip_blanks();
    int value = 0;
    int digits = 0;
    while (!at_end() && is_digit(music_[pos_])) {
      // Leading zeros count as digits too, so 00008 is refused although its value is 8.
      if (++digits > max_digits) return std::nullopt;
      value = value * 10 + (music_[pos_++] - '0');
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  bool next_is_digit() {
    skip_blanks();
    return !at_end() && is_digit(music_[pos_]);
  }

  // The optional length number after a note or rest; 0 when it is missing or out of range.
  int length_after() {
    // Without digits the length set by L applies. Valid lengths start at 1, which leaves 0 free to
    // mark an error: both C0 and C65 give 0.
    if (!next_is_digit()) return settings_.length;
    const std::optional<int> n = number();
    return (n && *n >= 1 && *n <= shortest_length) ? *n : 0;
  }

  // The length in seconds of a note or rest, with its dots; nullopt for too many dots.
  std::optional<double> seconds_of(int length) {
    // At tempo 120 a length of 4 gives 240 / 480 = 0.5 seconds; one dot makes it 0.75 and a second
    // 1.125, as each dot multiplies the result so far.
    double seconds = 240.0 / (static_cast<double>(settings_.tempo) * length);
    skip_blanks();
    int dots = 0;
    while (!at_end() && music_[pos_] == '.') {
      if (++dots > max_dots) return std::nullopt;
      seconds *= 1.5;
      ++pos_;
      skip_blanks();
    }
    return seconds;
  }

  void add_note(double frequency_hz, double seconds) {
    const double sound = seconds * 7.0 / 8.0;
    // The silence is what remains of the total, so both parts add up to the note's full time: 0.5
    // seconds splits into 0.4375 and 0.0625.
    commands_.push_back({MusicCommand::Kind::tone, {frequency_hz, sound, seconds - sound}});
  }

  void add_rest(double seconds) {
    // A silent part of 0 makes Sound::play hand over a single part.
    commands_.push_back({MusicCommand::Kind::tone, {0, seconds, 0}});
  }

  std::string note(char letter) {
    int semitone = semitone_of(letter);
    // No blanks are skipped here, so the sign must touch its letter; in "C #" the # is read as a
    // command and refused. C- gives semitone -1 and B+ gives 12, which note_frequency carries into
    // the next octave.
    if (!at_end() && (music_[pos_] == '+' || music_[pos_] == '#')) {
      ++semitone;
      ++pos_;
    } else if (!at_end() && music_[pos_] == '-') {
      --semitone;
      ++pos_;
    }
    const int length = length_after();
    if (length == 0) return "note length must be 1-64";
    const std::optional<double> seconds = seconds_of(length);
    if (!seconds) return too_many_dots();
    add_note(note_frequency(settings_.octave, semitone), *seconds);
    return {};
  }

  std::string rest() {
    const int length = length_after();
    if (length == 0) return "rest length must be 1-64";
    const std::optional<double> seconds = seconds_of(length);
    if (!seconds) return too_many_dots();
    add_rest(*seconds);
    return {};
  }

  std::string note_number() {
    const std::optional<int> n = number();
    if (!n || *n > highest_note_number) return "N needs a note number 0-84";
    // The number is the pitch, so the length can only come from the L setting, though dots still
    // apply.
    const std::optional<double> seconds = seconds_of(settings_.length);
    if (!seconds) return too_many_dots();
    if (*n == 0) {
      add_rest(*seconds);
    } else {
      // Note numbers start at 1 for C of octave 0, hence the minus 1: N34 gives 33, octave 2 and
      // semitone 9, which is 440 Hz.
      add_note(note_frequency((*n - 1) / 12, (*n - 1) % 12), *seconds);
    }
    return {};
  }

  static std::string too_many_dots() {
    return "a note takes at most " + std::to_string(max_dots) + " dots";
  }

  std::string setting(int& value, int low, int high, const char* name) {
    const std::optional<int> n = number();
    if (!n || *n < low || *n > high) {
      return std::string(name) + " needs a number " + std::to_string(low) + "-" +
             std::to_string(high);
    }
    value = *n;
    return {};
  }

  std::string mode() {
    skip_blanks();
    const char c = at_end() ? '\0' : upper(music_[pos_]);
    if (c == 'F') {
      settings_.mode = MusicMode::foreground;
      // The change is also queued as a command, because Sound::play must switch mode between the
      // right tones, not once for the whole string.
      commands_.push_back({MusicCommand::Kind::foreground, {}});
    } else if (c == 'B') {
      settings_.mode = MusicMode::background;
      commands_.push_back({MusicCommand::Kind::background, {}});
    } else {
      return "M must be followed by F or B";
    }
    ++pos_;
    return {};
  }

  std::string_view music_;
  std::size_t pos_ = 0;
  MusicSettings settings_;
  std::vector<MusicCommand> commands_;
};

}  // namespace

double note_frequency(int octave, int semitone) {
  const int from_a = (octave - 2) * 12 + semitone - 9;
  // Dividing by 12.0 keeps the fraction; an integer division would turn the -9 of octave 2's C
  // into 0 and play it as A.
  return 440.0 * std::pow(2.0, from_a / 12.0);
}

std::string parse_music(std::string_view music, MusicSettings& settings,
                        std::vector<MusicCommand>& out) {
  Parser parser(music, settings);
  std::string error = parser.run();
  // Leaving before the two writes below keeps the caller's settings and list untouched, even when
  // earlier commands in the string were valid.
  if (!error.empty()) return error;
  settings = parser.settings();
  out.insert(out.end(), parser.commands().begin(), parser.commands().end());
  return {};
}

}  // namespace platform
