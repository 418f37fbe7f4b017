// Where the program looks for its data: an installed program in its installed data folder
// first and the current folder last; the build tree the current folder first, as always.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "machine/files/files.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs a lookup of `name` with the current folder set to `folder`, and restores it.
std::string read_from(const platform::Files& files, const fs::path& folder,
                      const std::string& name) {
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  const auto result = files.read(name);
  fs::current_path(before);
  if (const auto* error = std::get_if<platform::FileError>(&result))
    return "error: " + error->message;
  const auto& bytes = std::get<std::vector<std::uint8_t>>(result);
  return std::string(bytes.begin(), bytes.end());
}

TEST(DataSearch, InstalledProgramReadsItsOwnDataBeforeTheCurrentFolder) {
  testing_support::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path prefix = temp / "prefix";
  write_file(prefix / "bin" / "wakuwaku-parabola", "");
  write_file(prefix / "share" / "wakuwaku-parabola" / "PIC.GRA", "installed");
  write_file(temp / "desktop" / "PIC.GRA", "stray");
  write_file(temp / "desktop" / "ONLY.GRA", "only here");

  const platform::DataSearch search =
      platform::default_data_search(prefix / "bin" / "wakuwaku-parabola");
  EXPECT_TRUE(search.current_folder_last);
  ASSERT_FALSE(search.folders.empty());
  EXPECT_EQ(search.folders.front(), prefix / "share" / "wakuwaku-parabola");

  platform::Files files;
  files.set_data_folders(search.folders);
  files.set_current_folder_last(search.current_folder_last);
  EXPECT_EQ(read_from(files, temp / "desktop", "PIC.GRA"), "installed");
  // What the installed folder lacks is still found in the current folder, after it.
  EXPECT_EQ(read_from(files, temp / "desktop", "ONLY.GRA"), "only here");
}

TEST(DataSearch, BuildTreeReadsTheCurrentFolderFirst) {
  testing_support::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  const fs::path build = temp / "build";
  write_file(build / "wakuwaku-parabola", "");
  write_file(build / "data" / "PIC.GRA", "built");
  write_file(temp / "lesson" / "PIC.GRA", "the teacher's");

  const platform::DataSearch search = platform::default_data_search(build / "wakuwaku-parabola");
  EXPECT_FALSE(search.current_folder_last);
  ASSERT_GE(search.folders.size(), 2U);
  EXPECT_EQ(search.folders[0], build / "data");
  EXPECT_EQ(search.folders[1], build);

  platform::Files files;
  files.set_data_folders(search.folders);
  files.set_current_folder_last(search.current_folder_last);
  EXPECT_EQ(read_from(files, temp / "lesson", "PIC.GRA"), "the teacher's");
  EXPECT_EQ(read_from(files, build, "PIC.GRA"), "built");
}

// A bin/ folder without the data folder beside it is not an installation.
TEST(DataSearch, BinFolderWithoutDataIsNoInstallation) {
  testing_support::TempFolder temp;
  ASSERT_FALSE(temp.path().empty());
  write_file(temp / "bin" / "wakuwaku-parabola", "");
  const platform::DataSearch search =
      platform::default_data_search(temp / "bin" / "wakuwaku-parabola");
  EXPECT_FALSE(search.current_folder_last);
}

}  // namespace
