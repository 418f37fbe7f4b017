// The layers of the source tree run one way: a file includes only folders below its own (or its
// own folder), and only the entry points know the hosts behind the platform. The order is the
// one CMakeLists.txt defines; a failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layer_order() {
  std::vector<std::string> layers;
  std::stringstream list(WAKUWAKU_LAYERS);
  for (std::string layer; list >> layer;) layers.push_back(layer);
  return layers;
}

// The position of a folder in the order, or -1 for a folder that is not a layer.
int rank_of(const std::vector<std::string>& layers, const std::string& folder) {
  const auto at = std::find(layers.begin(), layers.end(), folder);
  return at == layers.end() ? -1 : static_cast<int>(at - layers.begin());
}

struct Include {
  int line;
  std::string path;
};

std::vector<Include> quoted_includes(const fs::path& file) {
  static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch match;
    if (std::regex_search(text, match, include_line)) out.push_back({line, match[1].str()});
  }
  return out;
}

// The layer violations of one source file below src/ (path relative to src/).
std::vector<std::string> violations(const std::vector<std::string>& layers, const fs::path& src,
                                    const fs::path& relative) {
  std::vector<std::string> found;
  const auto first = relative.begin();
  // Files directly in src/ (the program's entry) stand above every layer.
  if (std::next(first) == relative.end()) return found;
  const std::string folder = first->string();
  const int own = rank_of(layers, folder);
  const bool in_host = relative.string().rfind("platform/host/", 0) == 0;
  for (const Include& inc : quoted_includes(src / relative)) {
    const std::string where = "src/" + relative.generic_string() + ":" + std::to_string(inc.line) +
                              " includes \"" + inc.path + "\"";
    if (own < 0) {
      found.push_back(where + ": folder " + folder + " has no place in the layer order");
      continue;
    }
    const std::string target = fs::path(inc.path).begin()->string();
    const int rank = rank_of(layers, target);
    if (rank < 0) continue;  // a generated header or a tool's table, not a layer
    if (rank > own) {
      found.push_back(where + ": " + folder + " may include only folders below it");
    } else if (!in_host && inc.path.rfind("platform/host/", 0) == 0) {
      found.push_back(where + ": only the entry points and the hosts know a host");
    }
  }
  return found;
}

std::vector<std::string> tree_violations(const fs::path& src) {
  const std::vector<std::string> layers = layer_order();
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
    for (std::string& v : violations(layers, src, fs::relative(entry.path(), src))) {
      found.push_back(std::move(v));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, EveryFolderIncludesOnlyFoldersBelowIt) {
  const fs::path src = fs::path(WAKUWAKU_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  for (const std::string& v : tree_violations(src)) ADD_FAILURE() << v;
}

// The check itself: an include that climbs a layer, one that reaches a host and a folder
// outside the order are each reported with the file, the line and the include.
TEST(Layers, ReportsAWrongIncludeByFileAndLine) {
  const testing_support::TempFolder folder("wakuwaku-layer-test");
  const fs::path src = folder / "src";
  fs::create_directories(src / "graph");
  fs::create_directories(src / "extra");
  std::ofstream(src / "graph" / "curve.cpp") << "#include \"graph/curve.hpp\"\n"
                                             << "#include \"core/app.hpp\"\n"
                                             << "#include \"app/commands.hpp\"\n"
                                             << "#include \"platform/host/sdl/sdl_host.hpp\"\n";
  std::ofstream(src / "extra" / "thing.hpp") << "#include \"core/app.hpp\"\n";
  std::ofstream(src / "main.cpp") << "#include \"platform/host/sdl/sdl_host.hpp\"\n";
  const std::vector<std::string> expected = {
      "src/extra/thing.hpp:1 includes \"core/app.hpp\": folder extra has no place in the layer "
      "order",
      "src/graph/curve.cpp:3 includes \"app/commands.hpp\": graph may include only folders below "
      "it",
      "src/graph/curve.cpp:4 includes \"platform/host/sdl/sdl_host.hpp\": only the entry points "
      "and the hosts know a host",
  };
  EXPECT_EQ(tree_violations(src), expected);
}

}  // namespace
