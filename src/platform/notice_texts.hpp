// The short notices that the window shows over the picture and in its title (the volume, a saved
// screen), in one place. They are the on-screen texts: the terminal gets its own English lines.
#pragma once

#include <string>

namespace platform::notice_text {

inline const char* const muted = "消音 (M)";
inline std::string volume(int level, int steps) {
  return "音量 " + std::to_string(level) + "/" + std::to_string(steps);
}
inline std::string saved(const std::string& where) {
  return "保存しました: " + where;
}
inline const char* const not_saved = "保存できません";

}  // namespace platform::notice_text
