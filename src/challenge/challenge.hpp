// The challenge as the rest of the program calls it: the marks redrawn after each move of the
// pupil's function and the check whether it has caught the target.
#pragma once

struct App;

namespace challenge {

// Counts the move; every fifth move draws the target curve again as a hint; then draws the two
// children and the prize at the target points again.
void refresh_challenge_marks(App& app);
// Tests whether the current function has caught the target and, if so, runs the reward.
void check_challenge_catch(App& app);

}  // namespace challenge
