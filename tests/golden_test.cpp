// Golden screens: every scripted session under docs/ is run as the README says (the program
// itself, headless), and every dump it writes must equal the file of the same name committed in
// its folder: docs/, or the folder its comments name with `--out DIR`; a `--lang CODE` in its
// comments runs it in that language, a `--colours SCHEME` in that colour scheme. Pictures are
// compared by their decoded pixels, so that another zlib or libpng that packs the same pixels
// differently does not fail the test; the text, state and sound dumps byte for byte. The contact
// sheet of the pictures is made again the same way. On a difference the test names the file, counts
// the differing pixels of a picture and writes the new file beside the old one (NAME.new.png);
// `UPDATE_GOLDENS=1 ./test` replaces the committed files instead. Look at the pictures before
// committing a refresh.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path docs_dir = fs::path(WAKUWAKU_SOURCE_DIR) / "docs";
const fs::path output_root = fs::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / "golden-output";

bool updating() {
  const char* value = std::getenv("UPDATE_GOLDENS");
  return value != nullptr && std::string(value) == "1";
}

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Image {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<png_byte> rgba;
};

std::optional<Image> decode_png(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGBA;
  Image out{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

// What differs between two pictures, in words; nothing when their pixels are the same.
std::optional<std::string> picture_difference(const std::string& made, const std::string& golden) {
  const auto a = decode_png(made);
  const auto b = decode_png(golden);
  if (!a || !b) return "one of them is no readable PNG";
  if (a->width != b->width || a->height != b->height) {
    return "the size differs: " + std::to_string(a->width) + "x" + std::to_string(a->height) +
           " instead of " + std::to_string(b->width) + "x" + std::to_string(b->height);
  }
  long differing = 0;
  for (std::size_t i = 0; i < a->rgba.size(); i += 4) {
    if (!std::equal(a->rgba.begin() + static_cast<long>(i),
                    a->rgba.begin() + static_cast<long>(i) + 4,
                    b->rgba.begin() + static_cast<long>(i))) {
      ++differing;
    }
  }
  if (differing == 0) return std::nullopt;
  return std::to_string(differing) + " of " + std::to_string(a->width * a->height) +
         " pixels differ";
}

// What differs between a made file and its golden, in words; nothing when they agree.
std::optional<std::string> difference(const fs::path& golden, const std::string& made,
                                      const std::string& committed) {
  if (golden.extension() == ".png") return picture_difference(made, committed);
  if (made == committed) return std::nullopt;
  return "its content differs";
}

// NAME.new.EXT beside NAME.EXT.
fs::path beside(const fs::path& golden) {
  return golden.parent_path() / (golden.stem().string() + ".new" + golden.extension().string());
}

// Compares a file the run made with the committed one; refreshes it in update mode.
void check_against_golden(const fs::path& made, const fs::path& golden) {
  const fs::path fresh = beside(golden);
  std::error_code ec;
  if (updating()) {
    fs::copy_file(made, golden, fs::copy_options::overwrite_existing);
    fs::remove(fresh, ec);
    return;
  }
  if (!fs::exists(golden)) {
    fs::copy_file(made, fresh, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << golden << " is missing; the new file is " << fresh
                  << " (UPDATE_GOLDENS=1 ./test adds it)";
    return;
  }
  const std::string made_bytes = read_bytes(made);
  const std::string golden_bytes = read_bytes(golden);
  const auto what = difference(golden, made_bytes, golden_bytes);
  if (!what) {
    fs::remove(fresh, ec);  // a leftover from an earlier failure
    return;
  }
  fs::copy_file(made, fresh, fs::copy_options::overwrite_existing);
  ADD_FAILURE() << golden << " is not made again: " << *what << "; the new file is " << fresh
                << " (look at it; UPDATE_GOLDENS=1 ./test accepts it)";
}

// Built by appending: GCC 12 at -O2 takes a text put before a string for an overlapping copy
// and warns.
std::string quoted(const fs::path& p) {
  std::string text = "'";
  text += p.string();
  text += '\'';
  return text;
}

std::vector<fs::path> docs_scripts() {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::recursive_directory_iterator(docs_dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".script") {
      scripts.push_back(entry.path());
    }
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// The value of the first `OPTION VALUE` in a script's comment lines, or nothing.
std::optional<std::string> comment_option(const fs::path& script, const std::string& option) {
  std::ifstream in(script);
  const std::regex pattern("^#.*" + option + R"re(\s+(\S+))re");
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (std::regex_search(line, match, pattern)) return match[1].str();
  }
  return std::nullopt;
}

// The folder of a script's committed files: the first `--out DIR` in its comment lines (relative
// to the repository), else docs/.
fs::path golden_folder(const fs::path& script) {
  const auto out = comment_option(script, "--out");
  return out ? fs::path(WAKUWAKU_SOURCE_DIR) / *out : docs_dir;
}

class DocsScript : public testing::TestWithParam<fs::path> {};

TEST_P(DocsScript, MakesItsCommittedFilesAgain) {
  const fs::path script = GetParam();
  const fs::path out = output_root / script.stem();
  fs::remove_all(out);
  fs::create_directories(out);
  const auto language = comment_option(script, "--lang");
  const auto colours = comment_option(script, "--colours");
  const std::string command = quoted(WAKUWAKU_EXECUTABLE) + " --headless --script " +
                              quoted(script) + " --out " + quoted(out) +
                              (language ? " --lang " + quoted(fs::path(*language)) : "") +
                              (colours ? " --colours " + quoted(fs::path(*colours)) : "");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<fs::path> made;
  for (const auto& entry : fs::directory_iterator(out)) made.push_back(entry.path());
  std::sort(made.begin(), made.end());
  ASSERT_FALSE(made.empty()) << script << " writes nothing to compare";
  const fs::path golden = golden_folder(script);
  for (const fs::path& file : made) check_against_golden(file, golden / file.filename());
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsScript, testing::ValuesIn(docs_scripts()),
                         [](const testing::TestParamInfo<fs::path>& script) {
                           std::string name = script.param.stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// The comparison itself: the same pixels packed another way pass, one changed pixel fails and
// is counted.
TEST(GoldenComparison, ComparesPixelsNotBytes) {
  const fs::path golden = docs_dir / "screen.png";
  const std::string committed = read_bytes(golden);
  auto image = decode_png(committed);
  ASSERT_TRUE(image);
  auto encode = [](Image& picture, bool packed) {
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = picture.width;
    out.height = picture.height;
    out.format = packed ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    std::vector<png_byte> source = picture.rgba;
    if (packed) {  // the same colours without the alpha channel
      std::vector<png_byte> rgb;
      for (std::size_t i = 0; i < source.size(); i += 4) {
        rgb.insert(rgb.end(), source.begin() + static_cast<long>(i),
                   source.begin() + static_cast<long>(i) + 3);
      }
      source = rgb;
    }
    png_alloc_size_t size = 0;
    EXPECT_NE(png_image_write_to_memory(&out, nullptr, &size, 0, source.data(), 0, nullptr), 0);
    std::string bytes(size, '\0');
    EXPECT_NE(png_image_write_to_memory(&out, bytes.data(), &size, 0, source.data(), 0, nullptr),
              0);
    bytes.resize(size);
    return bytes;
  };
  const std::string repacked = encode(*image, true);
  ASSERT_NE(repacked, committed);
  EXPECT_EQ(difference(golden, repacked, committed), std::nullopt);
  image->rgba[4 * 1000] ^= 0xFF;
  EXPECT_EQ(difference(golden, encode(*image, false), committed), "1 of 256000 pixels differ");
  EXPECT_EQ(difference(fs::path("x.txt"), "a", "b"), "its content differs");
}

// The contact sheet of all pictures, as the contact_sheet target renders it.
TEST(DocsPictures, ContactSheetIsMadeAgain) {
  std::vector<fs::path> sources;
  for (const auto& entry :
       fs::directory_iterator(fs::path(WAKUWAKU_SOURCE_DIR) / "assets" / "pictures")) {
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  fs::create_directories(output_root);
  const fs::path sheet = output_root / "pictures.png";
  std::string command = quoted(WAKUWAKU_PICSHEET) + " " + quoted(sheet) + " " +
                        quoted(WAKUWAKU_BUILD_DATA_DIR) + " 3";
  for (const fs::path& source : sources) {
    command += ' ';
    command += quoted(source);
  }
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  check_against_golden(sheet, docs_dir / "pictures.png");
}

}  // namespace
