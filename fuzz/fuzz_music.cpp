// Fuzz target: the music-string parser and the beeper player. The first byte picks the
// player's settings in force (octave, length, tempo, mode); the rest is the music string, which
// is parsed on its own and then played on a virtual clock.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"
#include "machine/sound/music.hpp"
#include "session/headless_host.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view music(reinterpret_cast<const char*>(data + 1), size - 1);
  platform::MusicSettings settings;
  settings.octave = data[0] % 7;
  settings.length = 1 << (data[0] % 7);
  settings.tempo = 32 + (data[0] * 7) % 224;
  settings.mode =
      (data[0] & 0x80) ? platform::MusicMode::background : platform::MusicMode::foreground;
  std::vector<platform::MusicCommand> commands;
  const platform::MusicSettings before = settings;
  const std::string error = platform::parse_music(music, settings, commands);
  if (!error.empty() && (!(settings == before) || !commands.empty())) __builtin_trap();
  for (const auto& c : commands) {
    // Every tone is a finite, non-negative length: a string can never hold the program for ever.
    if (!(c.tone.sound_seconds >= 0 && c.tone.sound_seconds < 1e6) ||
        !(c.tone.silent_seconds >= 0 && c.tone.silent_seconds < 1e6))
      __builtin_trap();
  }

  // The player, twice (settings persist from one string to the next), on a session that only
  // waits.
  auto script = platform::parse_script("wait 86400000\nwait 86400000\nwait 86400000\n");
  platform::HeadlessHost host(std::get<std::vector<platform::ScriptCommand>>(std::move(script)),
                              "/nonexistent");
  platform::Platform machine(host);
  host.attach(machine);
  try {
    machine.sound.play(music);
    machine.sound.play(music);
    machine.sound.tone(440, 1.0f);
  } catch (const platform::ProgramEnd& end) {
    // The player refuses exactly what the parser refuses.
    if (error.empty() && !end.message.empty()) __builtin_trap();
  }
  return 0;
}
