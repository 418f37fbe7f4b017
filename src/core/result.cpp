// A command's result for the ear.
#include "core/result.hpp"

#include "core/app.hpp"
#include "texts/spoken_text.hpp"

namespace core {

void say_result(App& app, std::string_view shown) {
  // With nothing to say the host gets no call at all.
  if (shown.empty()) return;
  app.m.host.result(texts::spoken_text(shown, texts::spoken_words(app.m.text.language())));
}

// Only builds the sentence; the host receives nothing until a caller hands it to say_result.
std::string joined_result(App& app, std::string_view first, std::string_view second) {
  return app.m.text.fill(texts::TextId::result_joined, {first, second});
}

}  // namespace core
