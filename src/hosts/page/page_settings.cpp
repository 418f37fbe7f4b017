// The page's kept choices in local storage, under the program's own keys.
#include "hosts/page/page_settings.hpp"

#include <emscripten.h>

#include "machine/sound/volume.hpp"

// clang-format off
// The stored whole number under `key`, or -1 when there is none, it is no number, or storage
// throws (off in the browser's settings, or a private window that refuses it).
EM_JS(int, web_kept_number, (const char* key), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null || value.length > 2 || String(parseInt(value, 10)) !== value) return -1;
    return Number(value);
  } catch (e) {
    return -1;
  }
});
EM_JS(void, web_keep_number, (const char* key, int value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), String(value));
  } catch (e) {
    // Nothing is kept; the program goes on as it is.
  }
});
// clang-format on

namespace platform {
namespace {
constexpr const char* volume_key = "wakuwaku-parabola.volume";
constexpr const char* muted_key = "wakuwaku-parabola.muted";
}  // namespace

std::optional<int> page_kept_volume() {
  const int level = web_kept_number(volume_key);
  if (level < 0 || level > volume_steps) return std::nullopt;
  return level;
}

std::optional<bool> page_kept_muted() {
  const int muted = web_kept_number(muted_key);
  if (muted != 0 && muted != 1) return std::nullopt;
  return muted == 1;
}

void page_keep_volume(int level, bool muted) {
  web_keep_number(volume_key, level);
  web_keep_number(muted_key, muted ? 1 : 0);
}

}  // namespace platform
