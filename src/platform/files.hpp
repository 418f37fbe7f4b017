// Files: reads a data file into memory.
//
// A name is looked up in the current folder first (where the old program kept its pictures),
// then in the program's data folders: beside the executable in the build tree and the installed
// data folder. A failure says which file is missing and where it was looked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct FileError {
  std::string message;
};

class Files {
 public:
  Files();
  // Folders searched after the current folder, in order.
  void set_data_folders(std::vector<std::filesystem::path> folders) {
    data_folders_ = std::move(folders);
  }
  const std::vector<std::filesystem::path>& data_folders() const { return data_folders_; }
  // Reads at most `limit` bytes past the size a caller can use, so that an oversized file is
  // noticed without reading it all. The first folder that holds anything under the name
  // decides: a folder, a device, a pipe or a link to nothing there is an error, not skipped
  // (it would otherwise hide the fault behind a file found further on). `found`, when given,
  // receives the path that was read.
  std::variant<std::vector<std::uint8_t>, FileError> read(
      std::string_view name, std::size_t limit = 1 << 20,
      std::filesystem::path* found = nullptr) const;

 private:
  std::vector<std::filesystem::path> data_folders_;
};

// The default data folders for an executable at `executable`: <dir>/data, <dir>,
// <dir>/../share/wakuwaku-parabola (an installation under any prefix), and the installed data
// folder of the build's prefix.
std::vector<std::filesystem::path> default_data_folders(const std::filesystem::path& executable);

}  // namespace platform
