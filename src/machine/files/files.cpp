// Reading data files from the current folder or the program's data folders.
#include "machine/files/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifndef WAKUWAKU_INSTALL_DATA_DIR
// Fallback for a build that does not define this folder itself; default_data_search puts it after
// the folders derived from the executable.
#define WAKUWAKU_INSTALL_DATA_DIR "/usr/local/share/wakuwaku-parabola"
#endif

namespace platform {

Files::Files() = default;

// Collects one candidate path per folder in search order, then walks them. Absence moves on to the
// next folder; whatever else turns up ends the search with the bytes or an error.
std::variant<std::vector<std::uint8_t>, FileError> Files::read(std::string_view name,
                                                               std::size_t limit,
                                                               std::filesystem::path* found) const {
  namespace fs = std::filesystem;
  const fs::path file_name{std::string(name)};
  // Only plain file names are looked up: a name with folders in it is refused so that no
  // caller can reach outside the data folders.
  if (file_name.has_parent_path() || file_name.empty() || file_name.is_absolute()) {
    return FileError{"refused to read \"" + std::string(name) + "\": not a plain file name"};
  }
  // A non-empty pack replaces the folder search entirely, so a name missing from it is not looked
  // for on disk.
  if (!packed_.empty()) return read_packed(name, limit, found);
  std::vector<fs::path> candidates;
  if (!current_folder_last_) candidates.push_back(fs::current_path() / file_name);
  for (const auto& folder : data_folders_) candidates.push_back(folder / file_name);
  if (current_folder_last_) candidates.push_back(fs::current_path() / file_name);
  std::string searched;
  for (const auto& path : candidates) {
    std::error_code ec;
    // Looks at the entry itself without following a link, so a dangling link counts as present and
    // gets its own message below. A status that could not be determined (none) is passed over like
    // an absent file.
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found || link.type() == fs::file_type::none) {
      if (!searched.empty()) searched += ", ";
      searched += path.parent_path().string();
      continue;
    }
    const fs::file_status target = fs::status(path, ec);
    // Tested before ec, because a missing link target may set ec as well and would then get the
    // general message.
    if (target.type() == fs::file_type::not_found) {
      return FileError{path.string() + " is a link to nothing (" +
                       fs::read_symlink(path, ec).string() + " does not exist)"};
    }
    if (ec) return FileError{"cannot read " + path.string() + ": " + ec.message()};
    if (target.type() == fs::file_type::directory) {
      return FileError{path.string() + " is a folder, not a file"};
    }
    // Must come before the open: opening a pipe for reading can block until something writes to
    // it.
    if (target.type() != fs::file_type::regular) {
      return FileError{path.string() + " is not a plain file (a device, pipe or socket)"};
    }
    std::string text;
    if (const int error_number = read_file_bytes(path, limit, text); error_number != 0) {
      return FileError{"cannot read " + path.string() + ": " + std::strerror(error_number)};
    }
    if (found != nullptr) *found = path;
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }
  return FileError{"file " + std::string(name) + " not found (looked in " + searched + ")"};
}

// Names must match exactly, and the first of two equal names wins.
std::variant<std::vector<std::uint8_t>, FileError> Files::read_packed(
    std::string_view name, std::size_t limit, std::filesystem::path* found) const {
  for (const PackedFile& file : packed_) {
    if (file.name != name) continue;
    // As from a folder: a file longer than the limit comes back longer than the limit.
    const std::size_t size = std::min(file.bytes.size(), limit + 1);
    if (found != nullptr) *found = std::filesystem::path(packed_where_) / std::string(name);
    return std::vector<std::uint8_t>(file.bytes.begin(),
                                     file.bytes.begin() + static_cast<std::ptrdiff_t>(size));
  }
  return FileError{"file " + std::string(name) + " not found (looked in " + packed_where_ + ")"};
}

// Returns errno from the failing call. After a failed read, `out` keeps the bytes that had already
// arrived.
int read_file_bytes(const std::filesystem::path& path, std::size_t limit, std::string& out) {
  out.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[65536];
  // The size is tested between reads, so a file of exactly `limit` bytes gets one more read, which
  // returns 0, while a longer one leaves more than `limit` bytes in `out`.
  while (out.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, since close may change errno.
      const int error_number = errno;
      close(fd);
      return error_number;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return 0;
}

DataSearch default_data_search(const std::filesystem::path& executable) {
  namespace fs = std::filesystem;
  DataSearch search;
  if (!executable.empty()) {
    const fs::path dir = executable.parent_path();
    // For /opt/x/bin/prog this gives /opt/x/share/wakuwaku-parabola. The path is worked out as
    // text, without resolving links.
    const fs::path installed =
        (dir.parent_path() / "share" / "wakuwaku-parabola").lexically_normal();
    std::error_code ec;
    // Both conditions are needed: a bin/ folder without the share folder beside it is searched
    // like a build tree.
    if (dir.filename() == "bin" && fs::is_directory(installed, ec)) {
      search.folders.push_back(installed);
      search.current_folder_last = true;
    } else {
      search.folders.push_back(dir / "data");
      search.folders.push_back(dir);
      // An installation whose program is not in a bin/ folder still finds its pictures.
      search.folders.push_back(installed);
    }
  }
  const fs::path compiled{WAKUWAKU_INSTALL_DATA_DIR};
  // A program in /usr/local/bin may already have listed this same folder; a second entry would be
  // searched and named twice.
  if (std::find(search.folders.begin(), search.folders.end(), compiled) == search.folders.end()) {
    search.folders.push_back(compiled);
  }
  return search;
}

}  // namespace platform
