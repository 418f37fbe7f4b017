// The headless host's dumps and saved screens, in the session's output folder.
#include "session/headless_host.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "machine/files/output_file.hpp"
#include "machine/platform.hpp"
#include "session/png_writer.hpp"
#include "session/screen_files.hpp"
#include "texts/text_encoding.hpp"

namespace platform {

// Turns the state of a scripted session into files in one output folder: pictures as PNG, and text
// dumps of cells, colours, program state, tones and collected sentences. The script player
// supplies the clock, tones and sentences, while the machine supplies screen, mouse and palette. A
// dump returns nothing, so a failed write goes into the error list and the session continues;
// saving a screen reports its outcome to the caller instead.
HeadlessHost::HeadlessHost(std::vector<ScriptCommand> script, std::filesystem::path out_dir)
    : ScriptPlayer(std::move(script)), out_dir_(std::move(out_dir)) {}

ScreenSaveResult HeadlessHost::save_screen(std::span<const std::uint32_t> frame) {
  std::error_code ec;
  std::filesystem::create_directories(out_dir_, ec);
  // Today's date with the session's time of day.
  const std::time_t today = std::time(nullptr);
  std::tm local{};
  localtime_r(&today, &local);
  const auto seconds = static_cast<int>(time_of_day_seconds());
  // Only the time fields are replaced, the date stays the host's local one. The fraction of a
  // second is already dropped: 3725.9 becomes 3725 and gives 01:02:05.
  local.tm_hour = seconds / 3600;
  local.tm_min = seconds / 60 % 60;
  local.tm_sec = seconds % 60;
  const SavedScreen saved = save_screen_files(frame, out_dir_, screen_file_stem(local));
  if (!saved.ok) return {false, saved.error};
  return {true, saved.path.string()};
}

// Each kind has its own file extension, so one name can serve for several dumps of the same
// moment. Without a machine nothing is written and no error is noted, even for kinds that need
// only the script player.
void HeadlessHost::dump(DumpKind kind, const std::string& name) {
  Platform* const machine = platform();
  if (machine == nullptr) return;
  // With an error code the call does not throw when the folder cannot be made; the file write that
  // follows then fails and is noted.
  std::error_code ec;
  std::filesystem::create_directories(out_dir_, ec);
  const Screen& screen = machine->screen;
  auto write_text = [&](const std::string& file, const std::string& content) {
    if (std::string error = write_output_file(out_dir_ / file, content); !error.empty()) {
      errors_.push_back(error);
    }
  };
  switch (kind) {
    case DumpKind::shot: {
      // The screen as shown, without the pointer and with blinking text lit.
      std::vector<std::uint32_t> frame(static_cast<std::size_t>(screen_width) * screen_height);
      screen.compose(frame, true, false, 0, 0);
      const std::string error =
          write_png((out_dir_ / (name + ".png")).string(), frame, screen_width, screen_height);
      if (!error.empty()) errors_.push_back(error);
      break;
    }
    case DumpKind::text: {
      std::string out;
      for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
          const TextCell& c = screen.cell(row, column);
          // A continuation cell adds nothing, so a row with double-width characters has fewer
          // characters than columns.
          if (c.continuation) continue;
          // A private-use code point has no agreed glyph in ordinary fonts, so the dump writes a
          // visible one.
          if (c.character == U'\uE0AA') {
            out += "◆";
          } else {
            append_utf8(out, c.character);
          }
        }
        out += '\n';
      }
      write_text(name + ".txt", out);
      break;
    }
    case DumpKind::colours: {
      std::string out;
      for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
          if (column > 1) out += ' ';
          // Unlike in the text dump, continuation cells are kept, so a number's place in the row
          // gives its column.
          out += std::to_string(screen.cell(row, column).colour);
        }
        out += '\n';
      }
      write_text(name + ".colours", out);
      break;
    }
    case DumpKind::state: {
      std::string out = machine->state_dump ? machine->state_dump() : std::string{};
      // Follows the program's own state text directly, so that text has to end with its own
      // newline.
      out += "pointer_shown=" + std::to_string(machine->mouse.shown() ? 1 : 0) + "\n";
      out += "mouse_x=" + std::to_string(machine->mouse.x()) + "\n";
      out += "mouse_y=" + std::to_string(machine->mouse.y()) + "\n";
      for (int i = 0; i < 16; ++i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "palette_%d=0x%03X\n", i, machine->screen.palette(i));
        out += buffer;
      }
      write_text(name + ".state", out);
      break;
    }
    case DumpKind::sound: {
      std::string out;
      for (const PlayedTone& t : played()) {
        // Relies on the tones being in order of their start, as the first one still ahead ends the
        // list. The nanosecond of slack keeps a tone that starts right now despite floating-point
        // rounding.
        if (t.start_seconds > now_seconds() + 1e-9) break;  // queued, not started yet
        // Start in milliseconds, pitch in hertz, length in milliseconds: 440 Hz at 1.5 s for 0.25
        // s gives "1500 440 250".
        out += std::to_string(std::llround(t.start_seconds * 1000)) + " " +
               std::to_string(std::llround(t.frequency_hz)) + " " +
               std::to_string(std::llround(t.seconds * 1000)) + "\n";
      }
      write_text(name + ".sound", out);
      break;
    }
    case DumpKind::announced: {
      // Every text given for a screen reader so far (the descriptions, the trace's words), one
      // a line.
      std::string out;
      for (const std::string& text : announced()) out += text + "\n";
      write_text(name + ".announced", out);
      break;
    }
    case DumpKind::results: {
      // Every command's result sentence so far, one a line.
      std::string out;
      for (const std::string& text : results()) out += text + "\n";
      write_text(name + ".results", out);
      break;
    }
  }
}

}  // namespace platform
