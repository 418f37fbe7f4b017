// The monkey pupil: seeded random sessions of the whole program with a checker at quiet points.
//
// A session starts the program on the headless host and feeds it input a little at a time, as
// a wild pupil would: moves and clicks mostly on the buttons of the hit map, held buttons, right
// clicks, both buttons at once (the quit, which ends the session), the HELP key at any moment,
// waits of random length, and challenge problems actually attempted (the step buttons pushed
// toward the target). Every so often it lets the program come to rest and checks the state and
// the screen: counters in range, the pointer inside its limits, the step width in 0.1-10, no NaN
// or infinity anywhere, and the text layer showing what the state says (the equation on row 2,
// the value fields, the registered rows, the background colour and the menu labels).
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/run.hpp"
#include "core/app.hpp"
#include "machine/screen/number_picture.hpp"
#include "session/headless_host.hpp"
#include "temp_folder.hpp"
#include "texts/text_encoding.hpp"

namespace monkey {

using platform::ScriptButtons;
using platform::ScriptCommand;

struct Totals {
  long events = 0;
  long sessions = 0;
  long checks = 0;
  long quits = 0;
  long challenges_started = 0;
  long catches = 0;
  long run_time_errors = 0;
  std::vector<std::string> failures;  // "seed N, event M: what" (the first few)
  void fail(std::string what) {
    if (failures.size() < 50) failures.push_back(std::move(what));
  }
};

struct Area {
  int x0, y0, x1, y1;
};

// The buttons of the hit map (and the 終了 cell), where a pupil's clicks mostly go.
inline constexpr std::array<Area, 22> buttons = {{
    {475, 48, 505, 63},   {506, 48, 535, 63},   {536, 48, 565, 63},    // a: letter, down, up
    {475, 64, 504, 78},   {505, 64, 535, 78},   {536, 64, 565, 78},    // b or p
    {475, 79, 504, 92},   {505, 79, 535, 92},   {536, 79, 565, 92},    // c or q
    {486, 96, 504, 112},  {510, 96, 528, 112},  {534, 96, 552, 112},   // recall
    {430, 225, 450, 240}, {430, 241, 450, 255}, {430, 256, 450, 270},  // register
    {430, 297, 490, 327}, {491, 297, 550, 327}, {551, 297, 610, 327},  // menu row 1
    {430, 328, 490, 357}, {491, 328, 550, 357}, {551, 328, 610, 357},  // menu row 2
    {430, 358, 490, 387},                                              // 型変更
}};
inline constexpr Area reset_button{491, 358, 550, 387};
inline constexpr Area quit_button{551, 358, 611, 387};

// One session: generates input on demand and checks the program at quiet points.
class Session {
 public:
  // `trace`, when given, receives every generated line in the script format.
  Session(std::uint32_t seed, long max_events, Totals& totals, std::ostream* trace = nullptr)
      : seed_(seed), rng_(seed), max_events_(max_events), totals_(totals), trace_(trace) {}

  // Runs the session to its end (a quit, or the event budget used up and then a quit).
  void run() {
    const testing_support::TempFolder folder("wakuwaku-monkey");
    platform::HeadlessHost host({}, folder.path());
    app::RunOptions options;
    options.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    options.attach = [&host](platform::Platform& machine) { host.attach(machine); };
    app::Program program(host, std::move(options));
    app_ = &program.app();
    host.set_script_source([this](std::vector<ScriptCommand>& out) { return more(out); });
    const app::RunResult result = program.run();
    ++totals_.sessions;
    if (!result.message.empty()) {
      ++totals_.run_time_errors;
      fail("the program ended with a run-time error: " + result.message);
    }
  }

 private:
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void fail(const std::string& what) {
    totals_.fail("seed " + std::to_string(seed_) + ", event " + std::to_string(events_) + ": " +
                 what);
  }

  ScriptCommand line(ScriptCommand::Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    return c;
  }
  ScriptCommand at(ScriptCommand::Kind kind, int x, int y, ScriptButtons b = ScriptButtons::left) {
    ScriptCommand c = line(kind);
    c.x = std::clamp(x, 0, 639);
    c.y = std::clamp(y, 0, 399);
    c.buttons = b;
    return c;
  }
  ScriptCommand wait(int ms) {
    ScriptCommand c = line(ScriptCommand::Kind::wait);
    c.seconds = ms / 1000.0;
    return c;
  }
  std::pair<int, int> point_in(const Area& a) { return {uniform(a.x0, a.x1), uniform(a.y0, a.y1)}; }
  std::pair<int, int> somewhere() {
    if (chance(0.7)) return point_in(buttons[static_cast<std::size_t>(uniform(0, 21))]);
    return {uniform(0, 639), uniform(0, 399)};
  }

  // A click on a step button of the coefficient `index` (0 a, 1 b or p, 2 c or q) toward
  // `target`, when it is off by more than half a step.
  bool step_toward(std::vector<ScriptCommand>& out, int index, float value, float target) {
    const float step = app_->s.step_width;
    if (!(std::fabs(value - target) > step / 2)) return false;
    const Area& b = buttons[static_cast<std::size_t>(index * 3 + (value < target ? 2 : 1))];
    auto [x, y] = point_in(b);
    out.push_back(at(ScriptCommand::Kind::click, x, y));
    out.push_back(wait(uniform(150, 400)));
    return true;
  }

  // The next piece of input; false ends the input (the session then ends at its next poll).
  bool more(std::vector<ScriptCommand>& out) {
    if (quiet_pending_) {
      quiet_pending_ = false;
      check();
    }
    if (events_ >= max_events_) {
      // The budget is used up: quit with both buttons.
      if (ended_) return false;
      ended_ = true;
      out.push_back(at(ScriptCommand::Kind::click, 300, 300, ScriptButtons::both));
      out.push_back(wait(2000));
      ++totals_.quits;
      return true;
    }
    const std::size_t before = out.size();
    const auto& s = app_->s;
    const int pick = uniform(0, 999);
    if (s.challenge_prize != 0 && s.challenge_tries != 0 && pick < 450) {
      // Attempt the problem: step the coefficients toward the target.
      const bool moved = step_toward(out, 0, s.current_fn.a, s.challenge_target.a) ||
                         step_toward(out, 1, s.current_fn.b_or_p, s.challenge_target.b_or_p) ||
                         step_toward(out, 2, s.current_fn.c_or_q, s.challenge_target.c_or_q);
      if (!moved) out.push_back(wait(uniform(500, 3000)));
    } else if (pick < 380) {
      auto [x, y] = somewhere();
      out.push_back(at(ScriptCommand::Kind::click, x, y));
      out.push_back(wait(chance(0.5) ? uniform(0, 120) : uniform(200, 1500)));
    } else if (pick < 560) {
      auto [x, y] = somewhere();
      out.push_back(at(ScriptCommand::Kind::move, x, y));
      out.push_back(wait(uniform(0, 2500)));
    } else if (pick < 640) {
      // A held button.
      auto [x, y] = somewhere();
      out.push_back(at(ScriptCommand::Kind::move, x, y));
      ScriptCommand press = line(ScriptCommand::Kind::press);
      press.buttons = chance(0.9) ? ScriptButtons::left : ScriptButtons::right;
      out.push_back(press);
      out.push_back(wait(uniform(30, chance(0.1) ? 20000 : 2500)));
      out.push_back(line(ScriptCommand::Kind::release));
      out.push_back(wait(uniform(0, 500)));
    } else if (pick < 700) {
      // Right clicks, mostly on 型変更 (its exact-value panel).
      auto [x, y] = chance(0.6) ? point_in(buttons[21]) : somewhere();
      out.push_back(at(ScriptCommand::Kind::click, x, y, ScriptButtons::right));
      out.push_back(wait(uniform(100, 1500)));
    } else if (pick < 740) {
      out.push_back(line(ScriptCommand::Kind::key_help));
      out.push_back(wait(uniform(0, 3000)));
    } else if (pick < 755) {
      out.push_back(line(ScriptCommand::Kind::key_any));
      out.push_back(wait(uniform(0, 500)));
    } else if (pick < 775) {
      // 挑戦: start (or end) a challenge.
      auto [x, y] = point_in(buttons[20]);
      out.push_back(at(ScriptCommand::Kind::click, x, y));
      out.push_back(wait(uniform(800, 2500)));
      if (s.challenge_prize == 0) ++totals_.challenges_started;
    } else if (pick < 790) {
      auto [x, y] = point_in(reset_button);
      out.push_back(at(ScriptCommand::Kind::click, x, y));
      out.push_back(wait(uniform(100, 800)));
    } else if (pick < 800) {
      // Rarely: the quit, by both buttons or by 終了.
      if (chance(0.5)) {
        out.push_back(
            at(ScriptCommand::Kind::click, uniform(0, 639), uniform(0, 399), ScriptButtons::both));
      } else {
        auto [x, y] = point_in(quit_button);
        out.push_back(at(ScriptCommand::Kind::click, x, y));
      }
      out.push_back(wait(3000));
      ++totals_.quits;
      ended_ = true;
    } else if (pick < 900) {
      out.push_back(wait(chance(0.8) ? uniform(0, 300) : uniform(1000, 15000)));
    } else {
      // A quiet point: let everything finish, then check.
      out.push_back(at(ScriptCommand::Kind::move, uniform(5, 395), uniform(5, 395)));
      out.push_back(wait(4000));
      quiet_pending_ = true;
    }
    if (trace_ != nullptr) {
      for (std::size_t i = before; i < out.size(); ++i) *trace_ << script_line(out[i]) << '\n';
      trace_->flush();
    }
    events_ += static_cast<long>(out.size() - before);
    totals_.events += static_cast<long>(out.size() - before);
    return true;
  }

  // A generated line in the script format, so that a session can be replayed from its trace.
  static std::string script_line(const ScriptCommand& c) {
    const auto button_name = [](ScriptButtons b) {
      return b == ScriptButtons::left ? "left" : b == ScriptButtons::right ? "right" : "both";
    };
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    switch (c.kind) {
      case ScriptCommand::Kind::move:
        return "move " + at;
      case ScriptCommand::Kind::click:
        return "click " + at + " " + button_name(c.buttons);
      case ScriptCommand::Kind::press:
        return std::string("press ") + button_name(c.buttons);
      case ScriptCommand::Kind::release:
        return "release";
      case ScriptCommand::Kind::key_help:
        return "key help";
      case ScriptCommand::Kind::key_any:
        return "key any";
      case ScriptCommand::Kind::wait:
        return "wait " + std::to_string(std::lround(c.seconds * 1000));
      default:
        return "# (a line the monkey does not write)";
    }
  }

  // ---- the checker ----

  // `columns` columns of text from (row, column) on, following a wrap onto the next row.
  std::string screen_text(int row, int column, int columns) const {
    const auto& screen = app_->m.screen;
    std::string out;
    for (int k = 0; k < columns && row <= 25; ++k) {
      const platform::TextCell& c = screen.cell(row, column);
      if (!c.continuation) platform::append_utf8(out, c.character);
      if (++column > 80) {
        column = 1;
        ++row;
      }
    }
    return out;
  }

  // Checks that `text` stands at (row, column) in `colour` and that the row is blank after it
  // up to column 80 (what a longer earlier text would have left there). Of a text that wraps
  // onto the next row only the part on its own row is compared (other texts may stand where it
  // went on).
  void expect_text(const char* what, int row, int column, const std::string& text, int colour) {
    std::string fits;
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t start = i;
      const int w = platform::shift_jis_columns(platform::next_utf8(text, i));
      if (column + width + w > 81) break;
      width += w;
      fits.append(text, start, i - start);
    }
    const std::string shown = screen_text(row, column, width);
    if (shown != fits) {
      fail(std::string(what) + ": the screen shows \"" + shown + "\" instead of \"" + fits + "\"");
      return;
    }
    const auto& screen = app_->m.screen;
    int r = row;
    int c = column;
    for (int k = 0; k < width; ++k) {
      if (screen.cell(r, c).colour != colour) {
        fail(std::string(what) + ": column " + std::to_string(c) + " in colour " +
             std::to_string(screen.cell(r, c).colour) + " instead of " + std::to_string(colour));
        return;
      }
      ++c;
    }
    if (fits.size() == text.size()) {
      for (; c <= 80; ++c) {
        if (screen.cell(r, c).character != U' ') {
          fail(std::string(what) + ": a stray character after it at row " + std::to_string(r) +
               ", column " + std::to_string(c) + ": \"" + screen_text(row, column, 80 - column) +
               "\"");
          return;
        }
      }
    }
  }

  static std::string equation(const core::Coefficients& fn, core::Form form) {
    using platform::format_picture;
    std::string out = "ｙ＝";
    out += format_picture(fn.a, "###.#");
    if (form == core::Form::standard) {
      out += fn.b_or_p >= 0 ? "ｘ²+" : "ｘ² ";
      out += format_picture(fn.b_or_p, "###.#");
      out += fn.c_or_q >= 0 ? "ｘ+" : "ｘ ";
    } else {
      out += fn.b_or_p >= 0 ? "(ｘ-" : "(ｘ+";
      out += format_picture(fn.b_or_p >= 0 ? fn.b_or_p : -fn.b_or_p, "###.#");
      out += fn.c_or_q >= 0 ? ")²+" : ")² ";
    }
    out += format_picture(fn.c_or_q, "####.#");
    return out;
  }

  void check() {
    ++totals_.checks;
    const core::State& s = app_->s;
    const platform::Platform& m = app_->m;
    // Counters.
    const std::pair<const char*, int> counts[] = {
        {"green_count", s.slot(core::Slot::green).count},
        {"lightblue_count", s.slot(core::Slot::lightblue).count},
        {"red_count", s.slot(core::Slot::red).count},
        {"slot_change_count", s.slot_change_count},
        {"challenge_moves", s.challenge_moves},
        {"challenge_tries", s.challenge_tries},
    };
    for (const auto& [name, value] : counts) {
      if (value < 0) fail(std::string(name) + " = " + std::to_string(value));
    }
    if (s.challenge_solved < 0 || s.challenge_solved > 10)
      fail("challenge_solved = " + std::to_string(s.challenge_solved));
    if (s.series_completed < 0 || s.series_completed > 6)
      fail("series_completed = " + std::to_string(s.series_completed));
    totals_.catches = std::max<long>(totals_.catches, s.challenge_solved);
    // The pointer inside its limits, the step width in range, no NaN or infinity.
    const platform::Rect limits = m.mouse.limits();
    if (m.mouse.x() < limits.x0 || m.mouse.x() > limits.x1 || m.mouse.y() < limits.y0 ||
        m.mouse.y() > limits.y1 || limits.x0 < 0 || limits.x1 > 639 || limits.y0 < 0 ||
        limits.y1 > 399)
      fail("the pointer " + std::to_string(m.mouse.x()) + "," + std::to_string(m.mouse.y()) +
           " is outside its limits");
    if (!(s.step_width >= 0.1f && s.step_width <= 10.0f))
      fail("step_width = " + std::to_string(s.step_width));
    std::vector<const core::Coefficients*> records = {&s.current_fn, &s.pre_toggle_fn,
                                                      &s.challenge_target, &s.preview_fn};
    for (const core::SlotState& slot : s.slots) {
      records.push_back(&slot.record);
      records.push_back(&slot.shown);
    }
    for (const core::Coefficients* r : records) {
      if (!std::isfinite(r->a) || !std::isfinite(r->b_or_p) || !std::isfinite(r->c_or_q)) {
        fail("a record holds NaN or infinity");
        break;
      }
    }
    if (!std::isfinite(s.shift_x) || !std::isfinite(s.shift_y)) fail("a shift is not finite");
    // The screen agrees with the state, when the program rests in its main wait (a dialog
    // confines the pointer; a ceremony hides it).
    const bool main_wait =
        m.mouse.shown() && limits.x0 == 0 && limits.y0 == 0 && limits.x1 == 639 && limits.y1 == 399;
    if (!main_wait) return;
    const std::string row_2 = equation(s.current_fn, s.current_form);
    expect_text("row 2's equation", 2, 52, row_2, 6);
    // What an equation too long for row 2 wrapped onto row 3 is gone once a shorter one stands.
    if (platform::text_width(row_2) <= 29 && m.screen.cell(3, 1).character != U' ')
      fail("a stray character at row 3, column 1 after row 2's equation");
    using platform::format_picture;
    expect_text("the value of a", 4, 72, format_picture(s.current_fn.a, " ###.#"), 7);
    expect_text("the value of b or p", 5, 72, format_picture(s.current_fn.b_or_p, " ###.#"), 7);
    expect_text("the value of c or q", 6, 72, format_picture(s.current_fn.c_or_q, "####.#"), 7);
    for (const core::SlotInfo& info : core::slot_table) {
      const core::SlotState& slot = s.slot(info.slot);
      if (slot.record == s.empty_marker) continue;
      expect_text("a registered row", info.list_row, 52, equation(slot.record, slot.form),
                  info.colour);
    }
    if (s.challenge_prize == 0) {
      const int background = s.current_form == core::Form::standard ? 0x005 : 0x070;
      if (m.screen.palette(0) != background)
        fail("background " + std::to_string(m.screen.palette(0)) + " in form " +
             std::to_string(static_cast<int>(s.current_form)));
    }
    struct Label {
      int row, column;
      bool on;
    };
    const Label labels[] = {{20, 56, s.vertex_on == 1},         {22, 56, s.move_dialog_open != 0},
                            {20, 63, s.step_entry_active != 0}, {22, 63, s.afterimage_on != 0},
                            {20, 71, s.grid_on != 0},           {22, 71, s.challenge_prize != 0}};
    for (const Label& l : labels) {
      const int colour = m.screen.cell(l.row, l.column).colour;
      if (colour != (l.on ? 4 : 2))
        fail("the menu label at row " + std::to_string(l.row) + ", column " +
             std::to_string(l.column) + " is in colour " + std::to_string(colour));
    }
  }

  std::uint32_t seed_;
  std::mt19937 rng_;
  long max_events_;
  Totals& totals_;
  std::ostream* trace_;
  App* app_ = nullptr;
  long events_ = 0;
  bool quiet_pending_ = false;
  bool ended_ = false;
};

// Runs sessions from `first_seed` on until `events` events have been generated; `trace`, when
// given, receives the generated lines of every session (a "# seed N" line before each). A session
// that runs for more than `hang_seconds` of wall time is a hang: the run stops with a message
// naming the seed ("monkey: hang") and aborts, so that the seed can be replayed.
inline Totals run(std::uint32_t first_seed, long events, std::ostream* trace = nullptr,
                  long events_per_session = 1500, int hang_seconds = 120) {
  using clock = std::chrono::steady_clock;
  Totals totals;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::atomic<std::uint32_t> current_seed{first_seed};
  std::atomic<clock::rep> session_start{clock::now().time_since_epoch().count()};
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return done; })) {
      const clock::duration running =
          clock::now().time_since_epoch() - clock::duration(session_start.load());
      if (running > std::chrono::seconds(hang_seconds)) {
        std::fprintf(stderr, "monkey: hang in the session of seed %u\n", current_seed.load());
        std::fflush(stderr);
        std::abort();
      }
    }
  });
  for (std::uint32_t seed = first_seed; totals.events < events; ++seed) {
    current_seed = seed;
    session_start = clock::now().time_since_epoch().count();
    if (trace != nullptr) *trace << "# seed " << seed << '\n';
    Session session(seed, std::min(events_per_session, events - totals.events), totals, trace);
    session.run();
  }
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  finished.notify_all();
  watchdog.join();
  return totals;
}

}  // namespace monkey
