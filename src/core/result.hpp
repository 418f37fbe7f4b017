// A command's result for the ear: what a press did, as one sentence made from the catalogue's
// texts, handed to the host once (a page reads it aloud whole before the next help text).
#pragma once

#include <string>
#include <string_view>

#include "texts/text_id.hpp"

struct App;

namespace core {

// Says `shown`, a text written as the screen writes it (full-width letters, equations with their
// signs), as the result of the command that runs: in the program's language, written for the
// ear.
void say_result(App& app, std::string_view shown);

// Two parts of a result as one sentence, in the language's own way ("{}。{}").
std::string joined_result(App& app, std::string_view first, std::string_view second);

}  // namespace core
