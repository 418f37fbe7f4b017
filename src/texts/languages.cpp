// The language table's words for the command line.
#include "texts/languages.hpp"

namespace texts {

namespace {

// `first`, then the other codes of `table` joined by ", " and a last " or ".
std::string joined(std::string first, std::span<const LanguageInfo> table) {
  std::string out = std::move(first);
  for (std::size_t i = 1; i < table.size(); ++i) {
    out += i + 1 == table.size() ? " or " : ", ";
    out += table[i].code();
  }
  return out;
}

}  // namespace

std::string code_list(std::span<const LanguageInfo> table) {
  if (table.empty()) return "";
  return joined(std::string(table.front().code()), table);
}

std::string code_choices(std::span<const LanguageInfo> table) {
  if (table.empty()) return "";
  const LanguageInfo& first = table.front();
  return joined(std::string(first.code()) + " (" + std::string(first.name()) + ", the default)",
                table);
}

std::string unknown_code_message(std::string_view code, std::span<const LanguageInfo> table) {
  return "--lang takes " + code_list(table) + ", not " + std::string(code);
}

}  // namespace texts
