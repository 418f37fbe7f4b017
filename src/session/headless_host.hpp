// The headless host: a scripted session (the script player's virtual clock and input) with
// dumps of what a pupil would see and hear, written into the session's output folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "session/script_player.hpp"

namespace platform {

class HeadlessHost : public ScriptPlayer {
 public:
  HeadlessHost(std::vector<ScriptCommand> script, std::filesystem::path out_dir);

  // Errors met while writing dumps (reported at the end; the session goes on).
  const std::vector<std::string>& errors() const { return errors_; }
  // A saved screen goes into the session's output folder, named by the virtual time of day.
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override;
  // A saved screen that could not be written is reported with the dump errors.
  void output_failed(const std::string& message) override { errors_.push_back(message); }

  // Writes one dump now (also used by tests).
  void dump(DumpKind kind, const std::string& name);

 protected:
  void on_dump(DumpKind kind, const std::string& name) override { dump(kind, name); }

 private:
  std::filesystem::path out_dir_;
  std::vector<std::string> errors_;
};

}  // namespace platform
