// The rooms of the source tree stand on one another one way: a file includes only its own room
// and the rooms its room stands on (directly or through others), as CMakeLists.txt declares them
// (the same declaration makes each room's library link only those). A file directly in src/ is
// an entry point and stands above every room. A failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// Each room (a folder below src/) and the rooms it stands on, directly.
using Rooms = std::map<std::string, std::vector<std::string>>;

// "room:below1,below2 room2: ..." as CMakeLists.txt writes it.
Rooms parse_rooms(const std::string& list) {
  Rooms rooms;
  std::stringstream words(list);
  for (std::string word; words >> word;) {
    const auto colon = word.find(':');
    std::vector<std::string>& below = rooms[word.substr(0, colon)];
    std::stringstream deps(colon == std::string::npos ? "" : word.substr(colon + 1));
    for (std::string dep; std::getline(deps, dep, ',');) {
      if (!dep.empty()) below.push_back(dep);
    }
  }
  return rooms;
}

// The room a path below src/ is in: the longest room folder it starts with, or "".
std::string room_of(const Rooms& rooms, const std::string& path) {
  std::string best;
  for (const auto& [room, below] : rooms) {
    if (path.rfind(room + "/", 0) == 0 && room.size() > best.size()) best = room;
  }
  return best;
}

// The rooms `room` may include: itself and every room below it.
std::set<std::string> reach(const Rooms& rooms, const std::string& room) {
  std::set<std::string> seen{room};
  std::vector<std::string> todo{room};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    const auto at = rooms.find(next);
    if (at == rooms.end()) continue;
    for (const std::string& dep : at->second) {
      if (seen.insert(dep).second) todo.push_back(dep);
    }
  }
  return seen;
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

// The violations of one source file below src/ (path relative to src/).
std::vector<std::string> violations(const Rooms& rooms, const fs::path& src,
                                    const fs::path& relative) {
  std::vector<std::string> found;
  // Files directly in src/ (the program's entries) stand above every room.
  if (std::next(relative.begin()) == relative.end()) return found;
  const std::string own = room_of(rooms, relative.generic_string());
  const std::set<std::string> allowed = own.empty() ? std::set<std::string>{} : reach(rooms, own);
  for (const Include& inc : quoted_includes(src / relative)) {
    const std::string where = "src/" + relative.generic_string() + ":" + std::to_string(inc.line) +
                              " includes \"" + inc.path + "\"";
    if (own.empty()) {
      found.push_back(where + ": folder " + relative.begin()->string() + " is in no room");
      continue;
    }
    const std::string target = room_of(rooms, inc.path);
    if (target.empty()) continue;  // a generated header or a tool's table, not a room
    if (allowed.count(target) == 0) {
      found.push_back(where + ": " + own + " does not stand on " + target);
    }
  }
  return found;
}

std::vector<std::string> tree_violations(const Rooms& rooms, const fs::path& src) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
    for (std::string& v : violations(rooms, src, fs::relative(entry.path(), src))) {
      found.push_back(std::move(v));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Layers, EveryFileIncludesOnlyTheRoomsItsRoomStandsOn) {
  const fs::path src = fs::path(WAKUWAKU_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  for (const std::string& v : tree_violations(parse_rooms(WAKUWAKU_ROOMS), src)) {
    ADD_FAILURE() << v;
  }
}

// No room stands on itself through others.
TEST(Layers, TheRoomsHaveNoCycle) {
  const Rooms rooms = parse_rooms(WAKUWAKU_ROOMS);
  for (const auto& [room, below] : rooms) {
    for (const std::string& dep : below) {
      EXPECT_EQ(reach(rooms, dep).count(room), 0u) << room << " stands on itself through " << dep;
    }
  }
}

// The check itself: an include that climbs, one that reaches a host from the program and a
// folder in no room are each reported with the file, the line and the include.
TEST(Layers, ReportsAWrongIncludeByFileAndLine) {
  const testing_support::TempFolder folder("wakuwaku-layer-test");
  const fs::path src = folder / "src";
  fs::create_directories(src / "graph");
  fs::create_directories(src / "extra");
  std::ofstream(src / "graph" / "curve.cpp") << "#include \"graph/curve.hpp\"\n"
                                             << "#include \"core/app.hpp\"\n"
                                             << "#include \"app/commands.hpp\"\n"
                                             << "#include \"hosts/window/sdl_host.hpp\"\n";
  std::ofstream(src / "extra" / "thing.hpp") << "#include \"core/app.hpp\"\n";
  std::ofstream(src / "main.cpp") << "#include \"hosts/window/sdl_host.hpp\"\n";
  const Rooms rooms =
      parse_rooms("machine: core:machine graph:core app:graph hosts/window:machine");
  const std::vector<std::string> expected = {
      "src/extra/thing.hpp:1 includes \"core/app.hpp\": folder extra is in no room",
      "src/graph/curve.cpp:3 includes \"app/commands.hpp\": graph does not stand on app",
      "src/graph/curve.cpp:4 includes \"hosts/window/sdl_host.hpp\": graph does not stand on "
      "hosts/window",
  };
  EXPECT_EQ(tree_violations(rooms, src), expected);
}

}  // namespace
