// Fuzz target: the reader of a lesson's starting state, as a page address gives it. Whatever the
// address, every value used lies within the buttons' bounds at one decimal, and every word left
// out or held is said.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/start_setting.hpp"
#include "core/coefficients.hpp"
#include "texts/catalogue.hpp"

namespace {

bool within(float v, float least, float most) {
  return std::isfinite(v) && v >= least && v <= most && core::round_tenth(v) == v;
}

bool usable(const std::optional<app::StartFunction>& f) {
  if (!f) return true;
  return within(f->fn.a, -100, 100) && within(f->fn.b_or_p, -100, 100) &&
         within(f->fn.c_or_q, -100, 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  static const platform::TextCatalogue texts(texts::Language::english);
  const auto words = app::address_words(query);
  const app::StartReading reading = app::read_start_words(words, texts, false);
  const app::StartSetting& s = reading.setting;
  if (!usable(s.function)) __builtin_trap();
  for (const auto& slot : s.slots) {
    if (!usable(slot)) __builtin_trap();
  }
  if (s.step_width && !within(*s.step_width, 0.1f, 10.0f)) __builtin_trap();
  if (s.class_word.size() > 12) __builtin_trap();
  for (const auto& problem : reading.problems) {
    if (problem.message.empty()) __builtin_trap();
  }
  // The function reader alone, on the whole input.
  (void)app::read_function(query);
  return 0;
}
