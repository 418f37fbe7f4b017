// Saved screens: the folder, the names and the two PNG files.
#include "session/screen_files.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "machine/files/output_file.hpp"
#include "machine/seam/types.hpp"
#include "session/png_writer.hpp"

namespace platform {
namespace {

bool is_folder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

// The answer of `xdg-user-dir PICTURES`, or empty when the tool is missing.
std::filesystem::path xdg_pictures() {
  std::FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

std::filesystem::path pictures_folder() {
  if (const char* forced = std::getenv("WAKUWAKU_PICTURES_DIR"); forced != nullptr && *forced) {
    return forced;
  }
  const char* home_env = std::getenv("HOME");
  const std::filesystem::path home = home_env != nullptr ? home_env : "";
  if (home.empty()) return {};
  // Without a configured pictures folder the tool answers with the home folder itself.
  const auto xdg = xdg_pictures();
  std::error_code ec;
  if (is_folder(xdg) && !(is_folder(home) && std::filesystem::equivalent(xdg, home, ec))) {
    return xdg;
  }
  if (is_folder(home / "Pictures")) return home / "Pictures";
  // The home folder, never the folder the program was started from (a source checkout, say);
  // without a home folder the saving fails with a message saying so.
  return home;
}

std::string screen_file_stem(const std::tm& local) {
  char name[64];
  std::snprintf(name, sizeof name, "wakuwaku-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

SavedScreen save_screen_files(std::span<const std::uint32_t> frame,
                              const std::filesystem::path& folder, const std::string& stem) {
  SavedScreen result;
  if (frame.size() != static_cast<std::size_t>(screen_width) * screen_height) {
    result.error = "the screen has the wrong size";
    return result;
  }
  if (folder.empty()) {
    result.error = "no pictures folder and no home folder (HOME is not set)";
    return result;
  }
  // The copy at twice the size, each pixel a 2 x 2 block, for printing.
  constexpr int w2 = 2 * screen_width;
  constexpr int h2 = 2 * screen_height;
  std::vector<std::uint32_t> doubled(static_cast<std::size_t>(w2) * h2);
  for (int y = 0; y < h2; ++y) {
    for (int x = 0; x < w2; ++x) {
      doubled[static_cast<std::size_t>(y) * w2 + static_cast<std::size_t>(x)] =
          frame[static_cast<std::size_t>(y / 2) * screen_width + static_cast<std::size_t>(x / 2)];
    }
  }
  // Both pictures are written whole to temporary files first; then each is moved to its name
  // only where nothing is there yet (not even a link, which would lead outside the folder).
  // Where either name is taken, both take the next stem: "-2", "-3" ...
  PendingFile single(folder / (stem + ".png"));
  PendingFile twice(folder / (stem + "@2x.png"));
  const auto write = [&result](PendingFile& file, std::span<const std::uint32_t> pixels, int w,
                               int h) {
    if (!file.ok()) {
      result.error = file.error();
      return false;
    }
    std::string error;
    const std::vector<std::uint8_t> bytes = encode_png(pixels, w, h, error);
    if (bytes.empty()) {
      result.error = "cannot write " + file.target().string() + ": " + error;
      return false;
    }
    if (!file.write(bytes) || !file.close()) {
      result.error = file.error();
      return false;
    }
    return true;
  };
  if (!write(single, frame, screen_width, screen_height) || !write(twice, doubled, w2, h2)) {
    return result;
  }
  constexpr int most_names = 1000;
  for (int n = 1; n <= most_names; ++n) {
    const std::string chosen = n == 1 ? stem : stem + "-" + std::to_string(n);
    if (!single.place_new(folder / (chosen + ".png"))) {
      if (single.exists()) continue;
      result.error = single.error();
      return result;
    }
    if (!twice.place_new(folder / (chosen + "@2x.png"))) {
      if (twice.exists()) continue;  // the 1x picture moves on with the next name
      result.error = twice.error();
      return result;
    }
    single.keep();
    twice.keep();
    result.path = folder / (chosen + ".png");
    result.ok = true;
    return result;
  }
  result.error = "cannot write " + (folder / (stem + ".png")).string() + ": every name up to -" +
                 std::to_string(most_names) + " is taken";
  return result;
}

}  // namespace platform
