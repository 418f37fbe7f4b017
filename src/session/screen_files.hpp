// Saving the screen as picture files, for worksheets: the 640 x 400 screen as PNG and a copy at
// twice the size, named by the time they were taken, in the user's pictures folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

struct SavedScreen {
  bool ok = false;
  std::filesystem::path path;  // the 640 x 400 file (the 2x copy lies beside it)
  std::string error;           // what went wrong, when not ok
};

// The folder for saved screens: $WAKUWAKU_PICTURES_DIR when set (for tests), else the folder
// `xdg-user-dir PICTURES` names when it is configured (not the home folder itself) and exists,
// else ~/Pictures when it exists, else the home folder ($HOME); empty without a home folder.
std::filesystem::path pictures_folder();

// "wakuwaku-YYYYMMDD-HHMMSS" for a local time.
std::string screen_file_stem(const std::tm& local);

// Writes frame (640 x 400, 0x00RRGGBB) as folder/STEM.png and its 2x copy folder/STEM@2x.png,
// each whole or not at all; where either name is taken (by anything, a link included), "-2",
// "-3" … is added to the stem of both, so nothing is overwritten and no link is followed.
SavedScreen save_screen_files(std::span<const std::uint32_t> frame,
                              const std::filesystem::path& folder, const std::string& stem);

}  // namespace platform
