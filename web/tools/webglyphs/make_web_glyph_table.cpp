// The browser build's glyph table: the full table without the kanji that no text of the program
// has (see web_glyph_selection.hpp), written in the same form as the full one, so that the
// browser build's glyph lookup is the same code over less data.
//
//   wakuwaku_web_glyph_table OUT_FILE SOURCE_FILE...
//
// The source files are read as UTF-8 text; every character in them counts as shown.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "web_glyph_selection.hpp"

namespace {

std::string hex(unsigned value, int digits) {
  static const char figures[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = figures[value & 15];
  return out;
}

std::string table_source(const platform::glyph_table::Data& table,
                         const std::vector<std::size_t>& kept) {
  std::vector<std::size_t> offsets(table.columns.size() + 1, 0);
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    offsets[i + 1] = offsets[i] + 16u * table.columns[i];
  }
  std::size_t bitmap_bytes = 0;
  for (const std::size_t i : kept) bitmap_bytes += offsets[i + 1] - offsets[i];
  std::string out =
      "// The browser build's glyph table, written by web/tools/webglyphs from the full table:\n"
      "// every glyph but the kanji that no text of the program has. Do not edit.\n\n"
      "#include \"glyph_table.hpp\"\n\nnamespace platform::glyph_table {\nnamespace {\n\n";
  out += "constexpr std::size_t count = " + std::to_string(kept.size()) + ";\n\n";
  out += "constexpr char32_t code_point_list[count] = {\n";
  for (const std::size_t i : kept) {
    out += "    0x" + hex(static_cast<unsigned>(table.code_points[i]), 4) + ",\n";
  }
  out += "};\n\nconstexpr std::uint8_t column_list[count] = {\n";
  for (const std::size_t i : kept) out += "    " + std::to_string(table.columns[i]) + ",\n";
  out += "};\n\nconstexpr std::uint8_t bitmap_blob[" + std::to_string(bitmap_bytes) + "] = {\n";
  for (const std::size_t i : kept) {
    out += "    // U+" + hex(static_cast<unsigned>(table.code_points[i]), 4) + "\n   ";
    for (std::size_t b = offsets[i]; b < offsets[i + 1]; ++b)
      out += " 0x" + hex(table.bits[b], 2) + ",";
    out += "\n";
  }
  out += "};\n\n}  // namespace\n\n";
  out += "Data data() { return {code_point_list, column_list, bitmap_blob}; }\n\n";
  out += "}  // namespace platform::glyph_table\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wakuwaku_web_glyph_table OUT_FILE SOURCE_FILE...\n");
    return 2;
  }
  std::set<char32_t> shown = webglyphs::catalogue_characters();
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "wakuwaku_web_glyph_table: cannot read %s\n", argv[i]);
      return 1;
    }
    webglyphs::add_characters(std::string(std::istreambuf_iterator<char>(in), {}), shown);
  }
  const platform::glyph_table::Data table = platform::glyph_table::data();
  const std::vector<std::size_t> kept = webglyphs::kept_glyphs(table, shown);
  const std::string out_path = argv[1];
  const std::string part = out_path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << table_source(table, kept);
    if (!out.flush()) {
      std::fprintf(stderr, "wakuwaku_web_glyph_table: cannot write %s\n", part.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), out_path.c_str()) != 0) {
    std::fprintf(stderr, "wakuwaku_web_glyph_table: cannot write %s\n", out_path.c_str());
    return 1;
  }
  std::printf("wakuwaku_web_glyph_table: %zu of %zu glyphs\n", kept.size(), table.columns.size());
  return 0;
}
