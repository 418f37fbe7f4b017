// Output files written whole or not at all: the dumps of a scripted session, saved screens and
// recordings.
//
// A file is written to a temporary file in its own folder, checked after flushing and closing,
// and only then renamed into place, so that a full disk or a failing device never leaves a cut
// file that looks whole; on a failure the temporary file is removed. Messages name the file and
// the system's reason ("cannot write out/a.png: No space left on device").
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The system's reason for an error number, e.g. "No space left on device".
std::string system_reason(int error_number);

// An open temporary file beside `target`, to be renamed into place when complete.
class PendingFile {
 public:
  // Creates the temporary file (a hidden name beside the target, made exclusively); `ok()`
  // tells whether that worked and `error()` why not.
  // `what`, when given, names the file in messages ("the recording").
  explicit PendingFile(std::filesystem::path target, std::string what = {});
  ~PendingFile();  // removes the temporary file unless it was put into place
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::filesystem::path& target() const { return target_; }

  // Appends bytes; false (and error() set) when they could not all be written.
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  // Bytes written so far.
  std::uint64_t size() const { return size_; }
  // Cuts the file back to its first `bytes` bytes (after a failed write: whole lines only).
  void truncate(std::uint64_t bytes);
  // Closes the file and checks the close; false (and error() set) on a failure. Done by the
  // calls below when needed. A file whose write failed can still be closed and put in place
  // (after truncate(), a recording keeps what was written whole).
  bool close();
  // Closes the file and renames it onto the target, replacing what is there (a link in its
  // place is replaced, not followed). False (and error() set) on any failure.
  bool commit();
  // Closes the file and moves it to `name` only when nothing is there under that name, not even
  // a link to nothing: false with exists() true when something is, false with error() set on
  // another failure. The file stays there, still removed by the destructor, until keep().
  bool place_new(const std::filesystem::path& name);
  bool exists() const { return exists_; }
  void keep() { kept_ = true; }

 private:
  void fail(const std::string& doing, int error_number);

  std::filesystem::path target_;
  std::string what_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string error_;
  bool kept_ = false;
  bool close_failed_ = false;
  bool exists_ = false;
};

// Writes `content` to `path` whole: empty on success, else the message.
std::string write_output_file(const std::filesystem::path& path,
                              std::span<const std::uint8_t> content);
std::string write_output_file(const std::filesystem::path& path, std::string_view content);

}  // namespace platform
