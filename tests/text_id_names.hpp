// The names of the text ids as text_id.hpp spells them, read from the header, for the tests'
// messages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The name of an id as text_id.hpp spells it, read from the header, for the messages.
inline std::string id_name(std::size_t index) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    std::ifstream in(std::filesystem::path(WAKUWAKU_SOURCE_DIR) / "src" / "texts" / "text_id.hpp");
    const std::regex enumerator(R"re(^  ([a-z0-9_]+),?$)re");
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (line.find("enum class TextId") != std::string::npos) inside = true;
      std::smatch m;
      if (inside && std::regex_match(line, m, enumerator)) out.push_back(m[1].str());
    }
    return out;
  }();
  return index < names.size() ? names[index] : "text id " + std::to_string(index);
}
