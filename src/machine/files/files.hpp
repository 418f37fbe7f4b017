// Files: reads a data file into memory.
//
// A name is looked up in the current folder and in the program's data folders: in the build tree
// the current folder first, then beside the executable and the installed data folder; an
// installed program its installed data folder first and the current folder last, so that a
// stray picture file where a launcher starts it cannot stand in for its own. A program that carries
// its files inside itself (the browser build, which has no file system) looks them up there
// instead. A failure says which file is missing and where it was looked for.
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
  // Folders searched after the current folder (before it, when the current folder is last), in
  // order.
  void set_data_folders(std::vector<std::filesystem::path> folders) {
    data_folders_ = std::move(folders);
  }
  void set_current_folder_last(bool last) { current_folder_last_ = last; }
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
  bool current_folder_last_ = false;
  std::span<const PackedFile> packed_;
  std::string packed_where_;
};

// Reads at most `limit` + 1 bytes of the file at `path` into `out` (so that a caller notices a
// file longer than it can use without reading it all). Returns 0, or the system's error number.
int read_file_bytes(const std::filesystem::path& path, std::size_t limit, std::string& out);

// Where an executable's data is looked up.
struct DataSearch {
  std::vector<std::filesystem::path> folders;
  bool current_folder_last = false;
};

// The default search for an executable at `executable`. Installed (in a folder bin/ beside
// share/wakuwaku-parabola/): <prefix>/share/wakuwaku-parabola, the installed data folder of the
// build's prefix, then the current folder. Elsewhere (the build tree): the current folder, then
// <dir>/data, <dir>, <dir>/../share/wakuwaku-parabola and the installed data folder.
DataSearch default_data_search(const std::filesystem::path& executable);

}  // namespace platform
