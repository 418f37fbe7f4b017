// The challenge's entry points. The challenge itself fills these in; until then a challenge
// never starts, so the coefficient editing calls them only while none is running.
#include "challenge/challenge.hpp"

namespace challenge {

void refresh_challenge_marks(App& /*app*/) {}

void check_challenge_catch(App& /*app*/) {}

}  // namespace challenge
