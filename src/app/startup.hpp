// Start-up: the screen, the shared state, the HELP trap and the mouse, then the first screen
// and the main loop.
#pragma once

struct App;

namespace app {

struct StartSetting;

// Runs the program, starting from `start` where a lesson sets one; returns only by ending it
// (platform::ProgramEnd).
[[noreturn]] void start_program(App& app, const StartSetting& start);

// The HELP-key handler: shows the challenge target at row 1 in red for two seconds.
void help_key_handler(App& app);
// The quit sequence: clears the whole screen and returns to the operating system.
[[noreturn]] void quit_program(App& app);

}  // namespace app
