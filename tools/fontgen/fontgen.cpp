// Build-time generator of the text layer's glyph table.
//
// Reads the two Shinonome 16-dot bitmap fonts (gzipped PCF, opened by FreeType): the JIS X 0208
// full-width font with 16x16 glyphs and the JIS X 0201 half-width font with 8x16 glyphs. Every
// glyph is placed in its text cell, its font code is turned into Shift-JIS bytes and mapped to
// Unicode through CP932 (so the code points match what a CP932 decoder gives for the program's
// texts), and the result is written as a C++ source file: one bitmap blob plus an index sorted
// by code point. The two user-defined characters of the program's texts are drawn here as
// '#'/'.' pictures.
//
// The letters the other languages' texts use and the Japanese fonts lack (ã, ç, ñ, ơ, ư, 们, 这
// and the like) come from a third font of the same cells, GNU Unifont (16-dot PCF, Unicode
// encoding): only the characters some text of the catalogue has, each in the cell its width on
// the text screen gives (Latin letters 8x16, ideographs 16x16). A glyph of the Japanese fonts is
// never replaced; the table of the Japanese fonts alone can be written beside the full one, so
// that a check sees those glyphs stay as they are.
//
// Usage: fontgen <full-width font.pcf.gz> <half-width font.pcf.gz> <output.cpp>
//                [<extra font.pcf.gz> <Japanese-only output.cpp>]

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "texts/languages.hpp"
#include "texts/text_encoding.hpp"

namespace {

constexpr int cell_rows = 16;
// A font file larger than this is not one of ours; refuse it rather than eat memory.
constexpr std::size_t max_font_bytes = 64u * 1024u * 1024u;

// A problem with one input or output file; the message is shown after the file name.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%0*X", digits, value);
  return buffer.data();
}

// ---------------------------------------------------------------------------------------------
// Reading a font through FreeType

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// FreeType's own texts are often left out of its build; the errors a damaged file gives.
std::string freetype_error(FT_Error status) {
  switch (status) {
    case FT_Err_Cannot_Open_Resource:
      return "the file cannot be opened";
    case FT_Err_Unknown_File_Format:
      return "unknown file format: damaged, cut short or not a font";
    case FT_Err_Invalid_File_Format:
      return "broken file";
    case FT_Err_Invalid_Table:
      return "a damaged table";
    case FT_Err_Out_Of_Memory:
      return "out of memory";
    default:
      return "FreeType error " + std::to_string(status);
  }
}

Library open_freetype() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
  return Library(library);
}

// The font file as a bitmap font of one size (FreeType reads the gzip and the PCF itself).
Face open_face(FT_Library library, const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw FileError("the file does not exist or is not a regular file");
  }
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > max_font_bytes) {
    throw FileError("the file is larger than " + std::to_string(max_font_bytes) + " bytes");
  }
  FT_Face face = nullptr;
  if (const FT_Error status = FT_New_Face(library, path.c_str(), 0, &face); status != 0) {
    throw FileError("FreeType cannot read it as a font (" + freetype_error(status) + ")");
  }
  Face owned(face);
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
    throw FileError("not a bitmap font");
  }
  // A PCF font in a JIS encoding has one charmap, of the font's own codes; FreeType chooses only
  // a Unicode one by itself.
  if (face->charmap == nullptr) {
    if (face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
      throw FileError("the font has no encoding table");
    }
  }
  return owned;
}

// ---------------------------------------------------------------------------------------------
// Glyphs in text cells

enum class CellWidth { half = 1, full = 2 };

int cell_pixels(CellWidth width) {
  return 8 * static_cast<int>(width);
}

// One glyph placed in its cell: 16 rows of 1 or 2 bytes, MSB leftmost.
struct CellGlyph {
  CellWidth width;
  std::vector<std::uint8_t> bits;
};

struct FontGlyph {
  unsigned code;  // the font's own encoding
  CellGlyph glyph;
};

// Puts a glyph's bitmap into its text cell: the cell's top row is the font's ascent above the
// baseline, its left column the glyph's origin.
CellGlyph place_in_cell(const FT_GlyphSlotRec& slot, int ascent, CellWidth width, unsigned code) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int columns = static_cast<int>(width);
  CellGlyph cell{width,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(cell_rows * columns), 0)};
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const std::uint8_t* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if ((line[x / 8] & (0x80u >> (x % 8))) == 0) continue;
      const int cell_x = slot.bitmap_left + static_cast<int>(x);
      const int cell_y = ascent - slot.bitmap_top + static_cast<int>(row);
      if (cell_x < 0 || cell_x >= cell_pixels(width) || cell_y < 0 || cell_y >= cell_rows) {
        throw FileError("glyph " + hex(code, 4) + " has ink outside its " +
                        std::to_string(cell_pixels(width)) + "x16 cell");
      }
      std::uint8_t& target = cell.bits[static_cast<std::size_t>(cell_y * columns + cell_x / 8)];
      target = static_cast<std::uint8_t>(target | (0x80u >> (cell_x % 8)));
    }
  }
  return cell;
}

// The ascent of a 16-dot font, which puts a glyph's baseline in its cell.
int ascent_of_16_dot_font(const Face& face) {
  const FT_Size_Metrics& size = face->size->metrics;
  const int ascent = static_cast<int>(size.ascender / 64);
  const int descent = static_cast<int>(-size.descender / 64);
  if (ascent + descent != cell_rows) {
    throw FileError("not a 16-dot font (ascent " + std::to_string(ascent) + " + descent " +
                    std::to_string(descent) + ")");
  }
  return ascent;
}

// All glyphs of one font file, placed in cells of the given width, under the font's own codes
// (for these fonts byte1 << 8 | byte2 of the JIS code, as FreeType's charmap gives them).
std::vector<FontGlyph> read_font(FT_Library library, const std::string& path, CellWidth width) {
  const Face face = open_face(library, path);
  const int ascent = ascent_of_16_dot_font(face);
  std::vector<FontGlyph> glyphs;
  FT_UInt index = 0;
  for (FT_ULong code = FT_Get_First_Char(face.get(), &index); index != 0;
       code = FT_Get_Next_Char(face.get(), code, &index)) {
    const auto font_code = static_cast<unsigned>(code);
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_DEFAULT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_BITMAP ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      throw FileError("glyph " + hex(font_code, 4) + " has no one-bit bitmap");
    }
    glyphs.push_back({font_code, place_in_cell(*face->glyph, ascent, width, font_code)});
  }
  if (glyphs.empty()) throw FileError("the font has no glyphs");
  return glyphs;
}

// ---------------------------------------------------------------------------------------------
// Font codes to Unicode through CP932

class Cp932Decoder {
 public:
  Cp932Decoder() : handle_(iconv_open("UTF-32LE", "CP932")) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert from CP932 to UTF-32LE on this system");
    }
  }
  ~Cp932Decoder() { iconv_close(handle_); }
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // The code point of one Shift-JIS character, or nothing when CP932 has none for it.
  std::optional<char32_t> decode(std::span<const std::uint8_t> sjis) const {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 4> in{};
    std::copy(sjis.begin(), sjis.end(), in.begin());
    std::array<unsigned char, 8> out{};
    char* in_pointer = in.data();
    char* out_pointer = reinterpret_cast<char*>(out.data());
    std::size_t in_left = sjis.size();
    std::size_t out_left = out.size();
    if (iconv(handle_, &in_pointer, &in_left, &out_pointer, &out_left) ==
        static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    if (in_left != 0 || out.size() - out_left != 4) return std::nullopt;
    const char32_t code_point = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16)) |
                                (static_cast<char32_t>(out[3]) << 24);
    if (code_point == U'\uFFFD') return std::nullopt;
    return code_point;
  }

 private:
  iconv_t handle_;
};

// Shift-JIS bytes of a JIS X 0208 code (both bytes 0x21-0x7E).
std::array<std::uint8_t, 2> jis_to_sjis(unsigned jis) {
  const unsigned row = jis >> 8;
  const unsigned cell = jis & 0xFFu;
  const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70u : 0xB0u);
  unsigned trail = 0;
  if ((row & 1u) != 0) {
    trail = cell + (cell >= 0x60 ? 0x20u : 0x1Fu);
  } else {
    trail = cell + 0x7Eu;
  }
  return {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
}

bool is_jis_x0208_code(unsigned code) {
  const unsigned row = code >> 8;
  const unsigned cell = code & 0xFFu;
  return row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E;
}

bool is_jis_x0201_code(unsigned code) {
  return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF);
}

struct Mapping {
  std::map<char32_t, CellGlyph> glyphs;
  int outside = 0;     // font codes outside the JIS X 0208 / JIS X 0201 character ranges
  int unmapped = 0;    // font codes CP932 has no character for
  int duplicates = 0;  // font codes whose code point another glyph already took
};

// Adds a font's glyphs under their CP932 code points. The first glyph for a code point stays;
// passing the half-width font first makes it win for ASCII and half-width katakana.
void add_font(Mapping& mapping, const std::vector<FontGlyph>& glyphs, CellWidth width,
              const Cp932Decoder& decoder) {
  for (const FontGlyph& font_glyph : glyphs) {
    std::optional<char32_t> code_point;
    if (width == CellWidth::full && is_jis_x0208_code(font_glyph.code)) {
      code_point = decoder.decode(jis_to_sjis(font_glyph.code));
    } else if (width == CellWidth::half && is_jis_x0201_code(font_glyph.code)) {
      const std::array<std::uint8_t, 1> byte{static_cast<std::uint8_t>(font_glyph.code)};
      code_point = decoder.decode(byte);
    } else {
      ++mapping.outside;
      continue;
    }
    if (!code_point) {
      ++mapping.unmapped;
      continue;
    }
    if (!mapping.glyphs.emplace(*code_point, font_glyph.glyph).second) ++mapping.duplicates;
  }
}

// ---------------------------------------------------------------------------------------------
// The other languages' letters

// Every character of the catalogue's texts, in every language.
std::set<char32_t> catalogue_characters() {
  std::set<char32_t> out;
  for (const texts::LanguageInfo& language : texts::languages) {
    for (const texts::Entry& entry : language.entries()) {
      for (std::size_t at = 0; at < entry.text.size();) {
        out.insert(platform::next_utf8(entry.text, at));
      }
    }
  }
  return out;
}

// Adds, from a Unicode font, the glyph of every character in `wanted` that the table lacks, in
// the cell its width on the text screen gives; a character the font lacks too, or draws in
// other cells, is left out (the catalogue test names it). Returns how many were added.
int add_missing(Mapping& mapping, FT_Library library, const std::string& path,
                const std::set<char32_t>& wanted) {
  const Face face = open_face(library, path);
  const int ascent = ascent_of_16_dot_font(face);
  if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0) {
    throw FileError("the font has no Unicode encoding table");
  }
  int added = 0;
  for (const char32_t code_point : wanted) {
    if (code_point < 0x20 || mapping.glyphs.count(code_point) != 0) continue;
    const FT_UInt index = FT_Get_Char_Index(face.get(), code_point);
    if (index == 0) continue;
    const auto code = static_cast<unsigned>(code_point);
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_DEFAULT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_BITMAP ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
      throw FileError("glyph U+" + hex(code, 4) + " has no one-bit bitmap");
    }
    // A glyph of another width than the character takes on the text screen (such as the minus
    // sign U+2212 of the spoken texts, 8 pixels in the font, two columns on the screen) would
    // not stand in its cells; it is left out, and a text on the screen that has it fails the
    // catalogue test.
    const auto width = static_cast<CellWidth>(platform::shift_jis_columns(code_point));
    if (static_cast<int>(face->glyph->advance.x / 64) != cell_pixels(width)) continue;
    mapping.glyphs.emplace(code_point, place_in_cell(*face->glyph, ascent, width, code));
    ++added;
  }
  return added;
}

// ---------------------------------------------------------------------------------------------
// The user-defined characters

using GlyphPicture = std::array<std::string_view, cell_rows>;

// Superscript two (user-defined character 0xEB9F): a small "2" raised into the upper half of the
// cell, drawn like the font's own digits with one-pixel strokes, a round shoulder, a straight
// diagonal and a flat foot.
constexpr GlyphPicture superscript_two_picture = {
    "................",  //
    "......####......",  //
    ".....#....#.....",  //
    ".....#....#.....",  //
    ".........#......",  //
    "........#.......",  //
    ".......#........",  //
    "......#.........",  //
    ".....######.....",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
};

// Registration button (user-defined character 0xEBAA): a rounded push button with a filled
// diamond on its face and a heavier lower-right edge, so it reads as "press here".
constexpr GlyphPicture registration_button_picture = {
    "................",  //
    "..###########...",  //
    ".#...........#..",  //
    "#......#......#.",  //
    "#.....###.....##",  //
    "#....#####....##",  //
    "#...#######...##",  //
    "#..#########..##",  //
    "#...#######...##",  //
    "#....#####....##",  //
    "#.....###.....##",  //
    "#......#......##",  //
    ".#...........###",  //
    "..#############.",  //
    "...###########..",  //
    "................",  //
};

CellGlyph picture_to_glyph(const GlyphPicture& picture, const char* name) {
  CellGlyph glyph{CellWidth::full, std::vector<std::uint8_t>(cell_rows * 2, 0)};
  for (int y = 0; y < cell_rows; ++y) {
    const std::string_view row = picture[static_cast<std::size_t>(y)];
    if (row.size() != 16 || row.find_first_not_of("#.") != std::string_view::npos) {
      throw std::runtime_error(std::string("the picture of the ") + name + " has a bad row " +
                               std::to_string(y) + " (want 16 of '#' or '.')");
    }
    for (int x = 0; x < 16; ++x) {
      if (row[static_cast<std::size_t>(x)] != '#') continue;
      std::uint8_t& byte = glyph.bits[static_cast<std::size_t>(y * 2 + x / 8)];
      byte = static_cast<std::uint8_t>(byte | (0x80u >> (x % 8)));
    }
  }
  return glyph;
}

// The drawn characters replace whatever a font might give at the same code point.
void add_user_defined(Mapping& mapping) {
  mapping.glyphs.insert_or_assign(U'\u00B2',
                                  picture_to_glyph(superscript_two_picture, "superscript two"));
  mapping.glyphs.insert_or_assign(
      U'\uE0AA', picture_to_glyph(registration_button_picture, "registration button"));
}

// ---------------------------------------------------------------------------------------------
// Output

struct TableSize {
  std::size_t glyphs;
  std::size_t bitmap_bytes;
  std::size_t index_bytes;
};

TableSize table_size(const Mapping& mapping) {
  TableSize size{mapping.glyphs.size(), 0, 0};
  for (const auto& entry : mapping.glyphs) size.bitmap_bytes += entry.second.bits.size();
  size.index_bytes = size.glyphs * (sizeof(char32_t) + sizeof(std::uint8_t));
  return size;
}

std::string generated_source(const Mapping& mapping, const std::string& full_font,
                             const std::string& half_font, const std::string& extra_font) {
  const TableSize size = table_size(mapping);
  std::string out;
  out += "// Glyph table of the text layer, generated by tools/fontgen from\n";
  if (extra_font.empty()) {
    out += "// " + std::filesystem::path(full_font).filename().string() + " and " +
           std::filesystem::path(half_font).filename().string() + ". Do not edit.\n\n";
  } else {
    out += "// " + std::filesystem::path(full_font).filename().string() + ", " +
           std::filesystem::path(half_font).filename().string() + " and (the letters they lack) " +
           std::filesystem::path(extra_font).filename().string() + ". Do not edit.\n\n";
  }
  out += "#include \"glyph_table.hpp\"\n\n";
  out += "namespace platform::glyph_table {\nnamespace {\n\n";
  out += "constexpr std::size_t count = " + std::to_string(size.glyphs) + ";\n\n";
  out += "constexpr char32_t code_point_list[count] = {\n";
  int in_line = 0;
  for (const auto& entry : mapping.glyphs) {
    out += (in_line == 0 ? "    " : " ");
    out += "0x" + hex(static_cast<unsigned>(entry.first), 4) + ",";
    if (++in_line == 10) {
      out += "\n";
      in_line = 0;
    }
  }
  if (in_line != 0) out += "\n";
  out += "};\n\n";
  out += "constexpr std::uint8_t column_list[count] = {\n";
  in_line = 0;
  for (const auto& entry : mapping.glyphs) {
    out += (in_line == 0 ? "    " : " ");
    out += std::to_string(static_cast<int>(entry.second.width)) + ",";
    if (++in_line == 32) {
      out += "\n";
      in_line = 0;
    }
  }
  if (in_line != 0) out += "\n";
  out += "};\n\n";
  out += "constexpr std::uint8_t bitmap_blob[" + std::to_string(size.bitmap_bytes) + "] = {\n";
  for (const auto& [code_point, glyph] : mapping.glyphs) {
    out += "    // U+" + hex(static_cast<unsigned>(code_point), 4) + "\n    ";
    for (std::size_t i = 0; i < glyph.bits.size(); ++i) {
      out += "0x" + hex(glyph.bits[i], 2) + (i + 1 < glyph.bits.size() ? ", " : ",\n");
    }
  }
  out += "};\n\n}  // namespace\n\n";
  out += "Data data() { return {code_point_list, column_list, bitmap_blob}; }\n\n";
  out += "}  // namespace platform::glyph_table\n";
  return out;
}

// Writes through a temporary file so that a failed run leaves no half-written table behind.
void write_file(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw FileError("the file cannot be created");
    file << content;
    file.close();
    if (!file) throw FileError("the file cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw FileError("the file cannot be put in place (" + error.message() + ")");
}

std::vector<FontGlyph> read_font_or_report(FT_Library library, const std::string& path,
                                           CellWidth width) {
  try {
    return read_font(library, path, width);
  } catch (const FileError& error) {
    throw std::runtime_error("font " + path + ": " + error.what() +
                             " (the Debian package xfonts-shinonome provides the fonts)");
  }
}

}  // namespace

namespace {

void write_table(const std::string& output, const Mapping& mapping, const std::string& full_font,
                 const std::string& half_font, const std::string& extra_font) {
  try {
    write_file(output, generated_source(mapping, full_font, half_font, extra_font));
  } catch (const FileError& error) {
    throw std::runtime_error("output " + output + ": " + error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::cerr << "usage: fontgen <full-width font.pcf.gz> <half-width font.pcf.gz> <output.cpp>"
                 " [<extra font.pcf.gz> <Japanese-only output.cpp>]\n";
    return 2;
  }
  const std::string full_font = argv[1];
  const std::string half_font = argv[2];
  const std::string output = argv[3];
  const std::string extra_font = argc == 6 ? argv[4] : "";
  try {
    const Library library = open_freetype();
    const std::vector<FontGlyph> full_glyphs =
        read_font_or_report(library.get(), full_font, CellWidth::full);
    const std::vector<FontGlyph> half_glyphs =
        read_font_or_report(library.get(), half_font, CellWidth::half);
    const Cp932Decoder decoder;
    Mapping mapping;
    add_font(mapping, half_glyphs, CellWidth::half, decoder);
    add_font(mapping, full_glyphs, CellWidth::full, decoder);
    add_user_defined(mapping);
    int added = 0;
    if (!extra_font.empty()) {
      write_table(argv[5], mapping, full_font, half_font, "");
      try {
        added = add_missing(mapping, library.get(), extra_font, catalogue_characters());
      } catch (const FileError& error) {
        throw std::runtime_error("font " + extra_font + ": " + error.what() +
                                 " (the Debian package xfonts-unifont provides the font)");
      }
    }
    write_table(output, mapping, full_font, half_font, extra_font);
    const TableSize size = table_size(mapping);
    std::cout << "fontgen: " << size.glyphs << " glyphs (" << added
              << " of them from the extra font), " << size.bitmap_bytes << " bytes of bitmaps + "
              << size.index_bytes << " bytes of index = " << size.bitmap_bytes + size.index_bytes
              << " bytes (" << mapping.outside << " font codes outside the JIS ranges, "
              << mapping.unmapped << " font codes without a CP932 character, " << mapping.duplicates
              << " duplicate code points skipped)\n";
  } catch (const std::exception& error) {
    std::cerr << "fontgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
