// The page's address as the program reads it: the query part after "?", where a teacher's link
// carries the lesson's starting state (?y=2x^2-4x+1&grid=1).
#pragma once

#include <string>

namespace platform {

// The query of the page's address, "?" included; empty without one.
std::string page_address_query();

}  // namespace platform
