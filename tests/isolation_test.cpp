// Two test runs on one machine never share a folder or a display: every temporary folder of the
// tests is made with mkdtemp (through temp_folder.hpp, or mktemp -d in the shell tests), and
// every virtual display is picked free by the X server itself (Xvfb -displayfd). A failure names
// the file and the line that takes a fixed folder or display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> fixed_places(const fs::path& folder) {
  static const std::regex fixed_folder(R"(temp_directory_path\(\))");
  static const std::regex fixed_display(R"((display=[0-9]|Xvfb +:[0-9]|DISPLAY=":?[0-9]))");
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path& path = entry.path();
    if (path.string().find("node_modules") != std::string::npos || !entry.is_regular_file()) {
      continue;
    }
    const std::string extension = path.extension().string();
    const bool source = extension == ".cpp" || extension == ".hpp";
    const bool shell = extension == ".sh";
    if (!(source || shell) || path.filename() == "temp_folder.hpp") continue;
    std::ifstream in(path);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      const std::string where =
          fs::relative(path, folder.parent_path()).string() + ":" + std::to_string(line);
      if (source && std::regex_search(text, fixed_folder)) {
        found.push_back(where + " names a folder under the temporary directory itself");
      }
      if (shell && std::regex_search(text, fixed_display)) {
        found.push_back(where + " takes a fixed display number");
      }
    }
  }
  return found;
}

TEST(TestIsolation, FoldersAreMadeWithMkdtempAndDisplaysPickedFree) {
  for (const char* folder : {"tests", "bench", "web/tests"}) {
    for (const std::string& f : fixed_places(fs::path(WAKUWAKU_SOURCE_DIR) / folder)) {
      ADD_FAILURE() << f;
    }
  }
}

}  // namespace
