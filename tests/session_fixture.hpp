// Scripted sessions of the whole program, run in-process for black-box tests.
//
// A Session starts the program on the headless host with a script (the same line format as
// `wakuwaku-parabola --headless --script`), runs it until the script ends or the program quits,
// and then gives access to what the pupil would see and hear: the shared state, the text layer
// and the pixels, the tones played, and the dumps the script wrote into its output folder under
// the build tree.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/run.hpp"
#include "core/app.hpp"
#include "session/headless_host.hpp"
#include "session/recorder.hpp"
#include "session/script.hpp"
#include "temp_folder.hpp"
#include "texts/text_encoding.hpp"
#include "tunes/effects.hpp"

namespace session {

// `line` repeated `times` times, one per line (for runs of identical clicks).
inline std::string repeat(std::string_view line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += line;
    out += '\n';
  }
  return out;
}

// Script lines for what a pupil does: clicks at "X Y", a click on a command with time for its
// sound (or dialog) to finish, and a button held for a while.
inline std::string clicks(std::string_view position, int times = 1) {
  return repeat(std::string("click ") + std::string(position), times);
}
inline std::string command(std::string_view position) {
  return clicks(position) + "wait 300\n";
}
inline std::string hold(std::string_view position, int ms) {
  return "move " + std::string(position) + "\npress left\nwait " + std::to_string(ms) +
         "\nrelease\n";
}

// The program's machine and context on a headless host, built by the composition root but not
// started: for tests that call single operations of the program. `script` feeds the host's input
// and `out_dir` (else a folder of its own) takes its dumps; the pictures come from the build's data
// folder.
class Bench {
 public:
  explicit Bench(std::vector<platform::ScriptCommand> script = {},
                 const std::filesystem::path& out_dir = {})
      : host_(std::move(script), out_dir.empty() ? own_folder_.path() : out_dir),
        program_(host_, options(host_)) {}

  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;

  platform::HeadlessHost& host() { return host_; }
  platform::Platform& machine() { return program_.machine(); }
  App& app() { return program_.app(); }

 private:
  static app::RunOptions options(platform::HeadlessHost& host) {
    app::RunOptions o;
    o.mouse_installed = host.mouse_installed();
    o.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    o.attach = [&host](platform::Platform& machine) { host.attach(machine); };
    return o;
  }

  testing_support::TempFolder own_folder_{"wakuwaku-bench"};  // the dumps' folder unless given
  platform::HeadlessHost host_;
  app::Program program_;
};

class Session {
 public:
  // Runs `script` from start-up, with a final second of waiting so that the command of the last
  // click finishes (the session ends at the first poll after the script's end). `name` names
  // the output folder of the script's dumps; it is emptied first.
  // `configure` may change the run options before the program is built (to attach a recorder,
  // say); it gets the scripted host.
  Session(std::string_view name, const std::string& script,
          const std::function<void(app::RunOptions&, platform::HeadlessHost&)>& configure = {})
      : out_dir_(std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / "session-output" /
                 std::string(name)) {
    std::error_code ec;
    std::filesystem::remove_all(out_dir_, ec);
    auto parsed = platform::parse_script(script + "\nwait 1000\n");
    if (const auto* error = std::get_if<platform::ScriptError>(&parsed)) {
      ADD_FAILURE() << error->message;
      parsed = std::vector<platform::ScriptCommand>{};
    }
    host_ = std::make_unique<platform::HeadlessHost>(
        std::get<std::vector<platform::ScriptCommand>>(std::move(parsed)), out_dir_);
    app::RunOptions options;
    options.mouse_installed = host_->mouse_installed();
    options.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    options.attach = [this](platform::Platform& machine) { host_->attach(machine); };
    if (configure) configure(options, *host_);
    program_ = std::make_unique<app::Program>(*host_, std::move(options));
    const app::RunResult result = program_->run();
    status_ = result.status;
    end_message_ = result.message;
    for (const std::string& e : host_->errors()) ADD_FAILURE() << e;
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  core::State& state() { return program_->app().s; }
  App& app() { return program_->app(); }
  platform::Platform& machine() { return program_->machine(); }
  const platform::Screen& screen() const { return program_->machine().screen; }
  const std::vector<platform::PlayedTone>& tones() const { return host_->played(); }
  const platform::HeadlessHost& host() const { return *host_; }
  // Exit status and run-time error message (empty for a normal end).
  int status() const { return status_; }
  const std::string& end_message() const { return end_message_; }
  const std::filesystem::path& out_dir() const { return out_dir_; }

  // A dump file the script wrote ("name.txt", "name.state", ...); empty when it is missing.
  std::string read_dump(std::string_view file) const {
    std::ifstream in(out_dir_ / std::string(file), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // `columns` text columns from (row, column) of a text dump ("name.txt"), as UTF-8.
  std::string dump_text(std::string_view file, int row, int column, int columns) const {
    std::istringstream lines(read_dump(file));
    std::string line;
    for (int r = 1; r <= row && std::getline(lines, line); ++r) {
      if (r != row) continue;
      std::string out;
      int at = 1;
      for (char32_t cp : platform::decode_utf8(line)) {
        if (at >= column && at < column + columns) platform::append_utf8(out, cp);
        at += platform::shift_jis_columns(cp);
      }
      return out;
    }
    return {};
  }

  // The text colour of cell (row, column) in a colours dump ("name.colours"); -1 when missing.
  int dump_colour(std::string_view file, int row, int column) const {
    std::istringstream lines(read_dump(file));
    std::string line;
    for (int r = 1; r <= row && std::getline(lines, line); ++r) {
      if (r != row) continue;
      std::istringstream cells(line);
      int colour = -1;
      for (int c = 1; c <= column && cells >> colour; ++c) {
        if (c == column) return colour;
      }
    }
    return -1;
  }

  // `columns` text columns from (row, column) as UTF-8; a double-width character counts two.
  std::string text(int row, int column, int columns) const {
    std::string out;
    for (int c = column; c < column + columns && c <= platform::text_columns; ++c) {
      const platform::TextCell& cell = screen().cell(row, c);
      if (!cell.continuation) platform::append_utf8(out, cell.character);
    }
    return out;
  }

  // The frequencies (Hz) of all tones played with the given length in ticks, in order.
  std::vector<int> frequencies(float ticks) const {
    std::vector<int> out;
    for (const platform::PlayedTone& t : tones()) {
      if (same_length(t.seconds, ticks))
        out.push_back(static_cast<int>(std::lround(t.frequency_hz)));
    }
    return out;
  }

  // Index in tones() where the effect's tone list was played as one run, searching from `from`.
  std::optional<std::size_t> find_effect(const std::vector<tunes::EffectTone>& effect,
                                         std::size_t from = 0) const {
    const auto& played = tones();
    for (std::size_t i = from; i + effect.size() <= played.size(); ++i) {
      const bool match = std::equal(
          effect.begin(), effect.end(), played.begin() + static_cast<std::ptrdiff_t>(i),
          [](const tunes::EffectTone& e, const platform::PlayedTone& p) {
            return std::lround(p.frequency_hz) == e.frequency_hz && same_length(p.seconds, e.ticks);
          });
      if (match) return i;
    }
    return std::nullopt;
  }

  // Separate runs of `colour` along pixel column x, rows y0 to y1: how many curves cross it.
  int colour_runs(int x, int y0, int y1, int colour) const {
    int runs = 0;
    bool inside = false;
    for (int y = y0; y <= y1; ++y) {
      const bool hit = screen().pixel(x, y) == colour;
      if (hit && !inside) ++runs;
      inside = hit;
    }
    return runs;
  }

  // Pixels of `colour` in the rectangle (x0, y0)-(x1, y1), both corners included.
  int count_pixels(int colour, int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) count += screen().pixel(x, y) == colour ? 1 : 0;
    }
    return count;
  }

 private:
  static bool same_length(double seconds, float ticks) {
    return std::fabs(seconds - static_cast<double>(ticks) / platform::ticks_per_second) < 1e-6;
  }

  std::filesystem::path out_dir_;
  std::unique_ptr<platform::HeadlessHost> host_;
  std::unique_ptr<app::Program> program_;
  int status_ = -1;
  std::string end_message_;
};

// A replay plays the tones of the session it was recorded from, at the same times.
inline void expect_same_tones(const Session& replay, const Session& original) {
  ASSERT_EQ(replay.tones().size(), original.tones().size());
  for (std::size_t i = 0; i < original.tones().size(); ++i) {
    EXPECT_EQ(replay.tones()[i].frequency_hz, original.tones()[i].frequency_hz) << i;
    EXPECT_NEAR(replay.tones()[i].start_seconds, original.tones()[i].start_seconds, 1e-6) << i;
  }
}

// A session whose input is recorded on the program's timeline, as the window records a pupil:
// the session, and the script the recorder wrote (into `file`, beside the build's data folder).
struct Recording {
  std::unique_ptr<Session> original;
  std::string script;
};
inline Recording record_session(std::string_view name, const std::string& script,
                                const std::string& file) {
  const auto path = std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / file;
  std::unique_ptr<platform::Recorder> recorder;
  auto original = std::make_unique<Session>(
      name, script, [&](app::RunOptions& options, platform::HeadlessHost& host) {
        recorder = std::make_unique<platform::Recorder>(path.string(), host.time_of_day_seconds());
        options.recorder = recorder.get();
      });
  recorder.reset();  // the recorder has written all of its file once it is gone
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return {std::move(original), text.str()};
}

}  // namespace session
