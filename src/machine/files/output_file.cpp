// Output files: a temporary file beside the target, checked, then renamed into place.
#include "machine/files/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

std::string system_reason(int error_number) {
  return std::strerror(error_number);
}

namespace {

// Renames `from` to `to` only when `to` does not exist. Where the file system cannot rename
// that way, a hard link (which also refuses an existing name) and the removal of the old name.
int rename_new(const char* from, const char* to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
  if (link(from, to) != 0) return -1;
  unlink(from);
  return 0;
}

// The permissions of a new file as the user's umask allows them (rw for all, less the mask).
mode_t new_file_mode() {
  const mode_t mask = umask(022);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// The hidden name of the temporary file: "." + the name + ".XXXXXX", with the name cut short
// (at a character's start) where that would be longer than a name may be, so that any name the
// file system takes for the target can be written.
std::string temporary_name(const std::string& name) {
  constexpr std::size_t longest_name = 255;
  constexpr std::size_t added = std::string_view(".").size() + std::string_view(".XXXXXX").size();
  std::size_t keep = std::min(name.size(), longest_name - added);
  while (keep > 0 && keep < name.size() &&
         (static_cast<unsigned char>(name[keep]) & 0xC0U) == 0x80U) {
    --keep;
  }
  std::string temporary = ".";
  temporary.append(name, 0, keep);
  temporary += ".XXXXXX";
  return temporary;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path target, std::string what)
    : target_(std::move(target)), what_(std::move(what)) {
  const std::filesystem::path folder = target_.parent_path();
  const std::string name = target_.filename().string();
  if (name.empty()) {
    error_ =
        "cannot write " + (what_.empty() ? "" : what_ + " ") + target_.string() + ": no file name";
    return;
  }
  // A folder (or a link to one) under the name could never be replaced by the file.
  std::error_code ec;
  if (std::filesystem::is_directory(target_, ec)) {
    fail("write", EISDIR);
    return;
  }
  std::string pattern = (folder / temporary_name(name)).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  fd_ = mkostemp(buffer.data(), O_CLOEXEC);
  if (fd_ < 0) {
    fail("write", errno);
    return;
  }
  temporary_ = buffer.data();
  fchmod(fd_, new_file_mode());
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!kept_ && !temporary_.empty()) unlink(temporary_.c_str());
}

void PendingFile::fail(const std::string& doing, int error_number) {
  if (error_.empty()) {
    error_ = "cannot " + doing + " " + (what_.empty() ? "" : what_ + " ") + target_.string() +
             ": " + system_reason(error_number);
  }
}

bool PendingFile::write(std::span<const std::uint8_t> bytes) {
  if (!ok() || fd_ < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that took nothing without an error: the device is full.
      fail("write", n < 0 ? errno : ENOSPC);
      size_ += done;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  size_ += done;
  return true;
}

bool PendingFile::write(std::string_view text) {
  return write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                             text.size()));
}

void PendingFile::truncate(std::uint64_t bytes) {
  if (fd_ < 0 || bytes > size_) return;
  if (ftruncate(fd_, static_cast<off_t>(bytes)) == 0) {
    size_ = bytes;
    lseek(fd_, static_cast<off_t>(bytes), SEEK_SET);
  }
}

bool PendingFile::close() {
  if (temporary_.empty()) return false;
  if (fd_ < 0) return !close_failed_;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail("write", errno);
    close_failed_ = true;
  }
  return !close_failed_;
}

bool PendingFile::commit() {
  if (!close()) return false;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail("write", errno);
    return false;
  }
  temporary_ = target_;
  kept_ = true;
  return true;
}

bool PendingFile::place_new(const std::filesystem::path& name) {
  exists_ = false;
  if (!close()) return false;
  if (rename_new(temporary_.c_str(), name.c_str()) != 0) {
    if (errno == EEXIST) {
      exists_ = true;
    } else {
      const int error_number = errno;
      target_ = name;
      fail("write", error_number);
    }
    return false;
  }
  temporary_ = name;
  target_ = name;
  return true;
}

std::string write_output_file(const std::filesystem::path& path,
                              std::span<const std::uint8_t> content) {
  PendingFile file(path);
  if (file.write(content)) file.commit();
  return file.error();
}

std::string write_output_file(const std::filesystem::path& path, std::string_view content) {
  return write_output_file(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(content.data()),
                                          content.size()));
}

}  // namespace platform
