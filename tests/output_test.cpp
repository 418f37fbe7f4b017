// Outputs that are written whole or not at all, never through a link: the saved screens' names
// (both pictures take the next free name where either is taken), a dump in place of a link, and
// a saved screen that cannot be written failing the session with a message. Full and read-only
// disks are tried in full_disk.sh.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/seam/types.hpp"
#include "session/screen_files.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Runs the program with `arguments` (quoted by the caller); its status and what it printed.
struct ProgramRun {
  int status = -1;
  std::string output;
};
ProgramRun run_program(const std::string& arguments) {
  ProgramRun r;
  const std::string command = std::string("'") + WAKUWAKU_EXECUTABLE + "' " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SavedScreenNames, BothPicturesTakeTheNextFreeNameAndNoLinkIsFollowed) {
  const std::vector<std::uint32_t> frame(
      static_cast<std::size_t>(platform::screen_width) * platform::screen_height, 0x00FFFF00);
  struct Case {
    const char* name;
    std::vector<std::string> files;  // there before, each with the text "old"
    std::vector<std::string> links;  // links there before, to a file that does not exist
    const char* saved;               // the stem both pictures get
  };
  const Case cases[] = {
      {"free", {}, {}, "shot"},
      {"1x taken", {"shot.png"}, {}, "shot-2"},
      {"only 2x taken", {"shot@2x.png"}, {}, "shot-2"},
      {"2x of -2 taken", {"shot.png", "shot-2@2x.png"}, {}, "shot-3"},
      {"links to nothing", {"shot.png"}, {"shot-2.png", "shot-3@2x.png"}, "shot-4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder("wakuwaku-saved-names");
    ASSERT_FALSE(folder.path().empty());
    const fs::path outside = folder / "outside";
    for (const std::string& f : c.files) write_file(folder / f, "old");
    for (const std::string& l : c.links) fs::create_symlink(outside / l, folder / l);
    const platform::SavedScreen saved = platform::save_screen_files(frame, folder.path(), "shot");
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.path, folder / (std::string(c.saved) + ".png"));
    EXPECT_GT(fs::file_size(folder / (std::string(c.saved) + ".png")), 100u);
    EXPECT_GT(fs::file_size(folder / (std::string(c.saved) + "@2x.png")), 100u);
    for (const std::string& f : c.files) EXPECT_EQ(read_file(folder / f), "old") << f;
    for (const std::string& l : c.links) EXPECT_TRUE(fs::is_symlink(folder / l)) << l;
    EXPECT_FALSE(fs::exists(outside)) << "a picture went through a link";
    // Nothing else: no temporary file left.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++count;
    EXPECT_EQ(count, c.files.size() + c.links.size() + 2);
  }
}

TEST(SessionOutputs, ADumpReplacesALinkInItsPlaceAndLeavesNoTemporaryFile) {
  // A link in the dump's place (here to the device that is always full) is replaced by the
  // whole dump, not written through.
  TempFolder folder("wakuwaku-dump-link");
  ASSERT_FALSE(folder.path().empty());
  fs::create_directories(folder / "out");
  fs::create_symlink("/dev/full", folder / "out" / "s.sound");
  write_file(folder / "s.script", "click 550 56\nwait 300\nsound s\n");
  const ProgramRun r = run_program("--headless --script '" + (folder / "s.script").string() +
                                   "' --out '" + (folder / "out").string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(fs::is_symlink(folder / "out" / "s.sound"));
  EXPECT_NE(read_file(folder / "out" / "s.sound").find(" 1075 "), std::string::npos);
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "out")) ++count;
  EXPECT_EQ(count, 1u);
}

TEST(SessionOutputs, AScreenSavedWhereNoFolderCanBeFailsTheSessionWithTheReason) {
  // --out names a file, so nothing can be written under it: F12 fails as a `shot` does.
  TempFolder folder("wakuwaku-f12-nowhere");
  ASSERT_FALSE(folder.path().empty());
  write_file(folder / "not-a-folder", "");
  for (const char* dump : {"key f12", "shot d"}) {
    SCOPED_TRACE(dump);
    write_file(folder / "s.script",
               std::string("clock 10:00:00.000\nmove 300 300\nwait 100\n") + dump + "\nwait 100\n");
    const ProgramRun r = run_program("--headless --script '" + (folder / "s.script").string() +
                                     "' --out '" + (folder / "not-a-folder").string() + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write " + (folder / "not-a-folder").string() + "/"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(": Not a directory"), std::string::npos) << r.output;
  }
}

}  // namespace
