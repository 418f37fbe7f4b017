// Files: reads a data file into memory.
//
// A name is looked up in the current folder first (so that pictures beside the program win),
// then in the program's data folders: beside the executable in the build tree and the installed
// data folder. A program that carries its files inside itself (the browser build, which has no
// file system) looks them up there instead. A failure says which file is missing and where it
// was looked for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct FileError {
  std::string message;
};

// A file carried inside the program.
struct PackedFile {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};

class Files {
 public:
  Files();
  // Folders searched after the current folder, in order.
  void set_data_folders(std::vector<std::filesystem::path> folders) {
    data_folders_ = std::move(folders);
  }
  const std::vector<std::filesystem::path>& data_folders() const { return data_folders_; }
  // Files carried inside the program, looked up instead of any folder; `where` names them in
  // messages (as the folder a file was found in). The files must outlive this object.
  void set_packed_files(std::span<const PackedFile> files, std::string where) {
    packed_ = files;
    packed_where_ = std::move(where);
  }
  // Reads at most `limit` bytes past the size a caller can use, so that an oversized file is
  // noticed without reading it all. The first folder that holds anything under the name
  // decides: a folder, a device, a pipe or a link to nothing there is an error, not skipped
  // (it would otherwise hide the fault behind a file found further on). `found`, when given,
  // receives the path that was read.
  std::variant<std::vector<std::uint8_t>, FileError> read(
      std::string_view name, std::size_t limit = 1 << 20,
      std::filesystem::path* found = nullptr) const;

 private:
  std::variant<std::vector<std::uint8_t>, FileError> read_packed(
      std::string_view name, std::size_t limit, std::filesystem::path* found) const;

  std::vector<std::filesystem::path> data_folders_;
  std::span<const PackedFile> packed_;
  std::string packed_where_;
};

// Reads at most `limit` + 1 bytes of the file at `path` into `out` (so that a caller notices a
// file longer than it can use without reading it all). Returns 0, or the system's error number.
int read_file_bytes(const std::filesystem::path& path, std::size_t limit, std::string& out);

// The default data folders for an executable at `executable`: <dir>/data, <dir>,
// <dir>/../share/wakuwaku-parabola (an installation under any prefix), and the installed data
// folder of the build's prefix.
std::vector<std::filesystem::path> default_data_folders(const std::filesystem::path& executable);

}  // namespace platform
