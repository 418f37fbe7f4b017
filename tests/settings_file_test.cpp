// The kept settings file: every key read and written back, the lines a damaged file may have,
// and the file's place.
#include "machine/files/settings_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace {

using platform::KeptSettings;

TEST(SettingsFile, EveryKeyIsReadAndWrittenBack) {
  KeptSettings all;
  all.scale = 3;
  all.whole_factors = true;
  all.fullscreen = true;
  all.display = 2;
  all.language = "en";
  // Zero and false count as set values here, distinct from unset keys. A writer that tested the
  // value for truth would drop volume=0, and the read-back settings would no longer equal these.
  all.volume = 0;
  all.muted = false;
  all.colours = "clear";
  const std::string text = platform::settings_text(all);
  const auto reading = platform::parse_settings(text);
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.settings, all);
  // Unset keys are not written; comments, blank lines, spaces and CRLF are read.
  EXPECT_EQ(platform::parse_settings(platform::settings_text({})).settings, KeptSettings{});
  // scale=fit does not give a number: it sets whole_factors to false. The last line ends in a bare
  // newline, so both line endings occur in one text.
  const auto loose = platform::parse_settings("# mine\r\n\r\n  volume = 7 \r\nscale=fit\n");
  EXPECT_EQ(loose.problem, "");
  EXPECT_EQ(loose.settings.volume, 7);
  EXPECT_EQ(loose.settings.whole_factors, false);
}

TEST(SettingsFile, ADamagedFileGivesNoSettingsAndNamesItsLine) {
  // The second case puts a good line before the bad one. Its fullscreen=1 must be dropped too,
  // since one unreadable line empties the whole result. An unknown key such as function is refused
  // like a bad value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"volume=9", "line 1 (volume=9) cannot be read"},
      {"volume=-1", "line 1 (volume=-1) cannot be read"},
      {"fullscreen=1\nscale=0", "line 2 (scale=0) cannot be read"},
      {"scale=17", "line 1 (scale=17) cannot be read"},
      {"display=x", "line 1 (display=x) cannot be read"},
      {"muted=yes", "line 1 (muted=yes) cannot be read"},
      {"language=", "line 1 (language=) cannot be read"},
      {"colours=Clear Sky", "line 1 (colours=Clear Sky) cannot be read"},
      {"just words", "line 1 (just words) cannot be read"},
      {"function=2x^2", "line 1 (function=2x^2) cannot be read"},
  };
  for (const auto& [text, problem] : cases) {
    const auto reading = platform::parse_settings(text);
    EXPECT_EQ(reading.problem, problem) << text;
    EXPECT_EQ(reading.settings, KeptSettings{}) << text;
  }
}

TEST(SettingsFile, WrittenWholeIntoANewFolderAndReadBack) {
  testing_support::TempFolder folder("wakuwaku-settings");
  // Neither folder level exists yet, so write_settings has to create both before it can place the
  // file.
  const auto path = folder.path() / "config" / "wakuwaku-parabola" / "settings.ini";
  EXPECT_EQ(platform::read_settings(path).problem, "");  // missing: no problem
  KeptSettings kept;
  kept.volume = 2;
  kept.fullscreen = false;
  EXPECT_EQ(platform::write_settings(path, kept), "");
  EXPECT_EQ(platform::read_settings(path).settings, kept);
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(path.parent_path())) {
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST(SettingsFile, ItsPlaceFollowsXdgConfigHome) {
  // A later setenv may invalidate the pointer from getenv, so the text is copied first. After that
  // the pointer serves only to tell unset from empty.
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old_config != nullptr ? old_config : "";
  setenv("XDG_CONFIG_HOME", "/tmp/teacher-config", 1);
  EXPECT_EQ(platform::settings_path(),
            std::filesystem::path("/tmp/teacher-config/wakuwaku-parabola/settings.ini"));
  // A relative one is not used.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    EXPECT_EQ(platform::settings_path(),
              std::filesystem::path(home) / ".config/wakuwaku-parabola/settings.ini");
  }
  // The environment belongs to the whole process, so it is put back for later tests. The checks
  // above are EXPECTs, which let a failing run still reach this.
  if (old_config != nullptr) {
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
