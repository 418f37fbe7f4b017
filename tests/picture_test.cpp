// The pictures: every packed file read back through the loader and put on the screen as its
// source shows it, the placement rule, XOR and OR drawing, and broken picture files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/app.hpp"
#include "machine/files/files.hpp"
#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"
#include "pictures/pictures.hpp"
#include "session/headless_host.hpp"
#include "session_fixture.hpp"
#include "temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using pictures::Placement;
using platform::PutMode;

// The picture sources of the repository.
const fs::path source_dir = fs::path(WAKUWAKU_SOURCE_DIR) / "assets" / "pictures";

// A source as the picture's author wrote it: the background and one character per pixel.
struct Source {
  int background = -1;
  std::vector<std::string> rows;
};

Source read_source(const std::string& name) {
  std::ifstream in(source_dir / (name + ".txt"));
  Source source;
  std::string line;
  bool in_grid = false;
  while (std::getline(in, line)) {
    if (!in_grid) {
      if (line.rfind("background:", 0) == 0) source.background = std::stoi(line.substr(11));
      in_grid = line.empty();
    } else if (!line.empty()) {
      source.rows.push_back(line);
    }
  }
  return source;
}

int colour_of(char ch) {
  return ch <= '9' ? ch - '0' : ch - 'A' + 10;
}

class PictureTest : public ::testing::Test {
 protected:
  // Runs `step` and returns the run-time error it ended with, if any.
  template <typename Step>
  std::optional<std::string> error_of(Step step) {
    try {
      step();
    } catch (const platform::ProgramEnd& end) {
      return end.message;
    }
    return std::nullopt;
  }

  session::Bench bench;
  platform::HeadlessHost& host = bench.host();
  platform::Platform& machine = bench.machine();
  App& app = bench.app();
};

TEST_F(PictureTest, EveryPackedPictureShowsItsSource) {
  // Largest size each picture may have where it is drawn: centred targets and cups small
  // enough for their places, icons and the large children inside their 35-pixel rows, the
  // celebration scenes inside the picture buffer.
  const auto size_limit = [](int number) -> std::pair<int, int> {
    if ((number >= 2 && number <= 9) || (number >= 23 && number <= 28)) return {15, 15};
    if (number == 35) return {16, 16};
    if (number == 21 || number == 22) return {64, 64};
    if (number == 20) return {16, 16};
    return {32, 40};
  };
  for (int number = 0; number < pictures::picture_count; ++number) {
    const std::string name(pictures::picture_names[static_cast<std::size_t>(number)]);
    SCOPED_TRACE(name);
    const Source source = read_source(name);
    ASSERT_GE(source.background, 0);
    ASSERT_FALSE(source.rows.empty());
    const int width = static_cast<int>(source.rows[0].size());
    const int height = static_cast<int>(source.rows.size());
    EXPECT_LE(width, size_limit(number).first);
    EXPECT_LE(height, size_limit(number).second);

    app.m.screen.fill_box(0, 0, 639, 399, source.background);
    ASSERT_EQ(error_of([&] { pictures::load_picture(app, number); }), std::nullopt);
    EXPECT_EQ(app.s.picture_buffer[0], width);
    EXPECT_EQ(app.s.picture_buffer[1], height);
    pictures::put_picture(app, 100, 50, PutMode::bit_xor);
    int wrong = 0;
    for (int y = -1; y <= height; ++y) {
      for (int x = -1; x <= width; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < width && y < height;
        const char ch =
            inside ? source.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] : '.';
        const int expected = ch == '.' ? source.background : colour_of(ch);
        if (app.m.screen.pixel(100 + x, 50 + y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PictureTest, PlacementRule) {
  struct Case {
    int number;
    float x, y;
    int slot;
    std::int16_t tries;
    Placement expected;
  };
  const Case cases[] = {
      {0, 300.0f, 300.0f, 7, 1, {407, 100, PutMode::bit_xor}},  // position and slot ignored
      {1, 0.0f, 0.0f, 0, 0, {407, 200, PutMode::bit_xor}},
      {2, 214.0f, 230.0f, 9, 0, {207, 223, PutMode::bit_xor}},  // slot ignored
      {3, 100.0f, 150.0f, 0, 0, {93, 143, PutMode::bit_xor}},
      {4, 112.5f, 372.5f, 0, 1, {106, 366, PutMode::bit_or}},  // halves round up
      {23, 57.4f, 10.6f, 0, 2, {50, 4, PutMode::bit_or}},
      {38, 415.0f, 310.0f, 0, 0, {408, 303, PutMode::bit_xor}},
      {10, 99.0f, 99.0f, 1, 1, {442, 100, PutMode::bit_xor}},
      {15, 0.0f, 0.0f, 5, 1, {582, 100, PutMode::bit_xor}},
      {29, 0.0f, 0.0f, 6, 1, {442, 200, PutMode::bit_xor}},
      {34, 0.0f, 0.0f, 10, 1, {582, 200, PutMode::bit_xor}},
      {35, 1.0f, 2.0f, 1, 1, {410, 300, PutMode::bit_xor}},
      {35, 0.0f, 0.0f, 3, 0, {410, 360, PutMode::bit_xor}},
      {35, 0.0f, 0.0f, 4, 0, {615, 300, PutMode::bit_xor}},
      {35, 0.0f, 0.0f, 6, 0, {615, 360, PutMode::bit_xor}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictures::picture_placement(c.number, c.x, c.y, c.slot, c.tries), c.expected)
        << "picture " << c.number << " slot " << c.slot;
  }
}

TEST_F(PictureTest, XorTwiceRestoresAndOrStaysVisible) {
  auto& screen = app.m.screen;
  screen.fill_box(0, 0, 639, 399, 0);
  screen.line(200, 0, 200, 399, 7);  // an axis under the picture
  screen.line(0, 230, 399, 230, 7);
  const auto snapshot = [&] {
    std::vector<int> pixels;
    for (int y = 215; y < 246; ++y) {
      for (int x = 199; x < 230; ++x) pixels.push_back(screen.pixel(x, y));
    }
    return pixels;
  };
  const auto before = snapshot();

  app.s.challenge_tries = 0;
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  EXPECT_NE(snapshot(), before);
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  EXPECT_EQ(snapshot(), before);

  app.s.challenge_tries = 1;
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  const auto once = snapshot();
  EXPECT_NE(once, before);
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  EXPECT_EQ(snapshot(), once);
}

TEST_F(PictureTest, BrokenFilesEndWithAMessage) {
  const testing_support::TempFolder temp("wakuwaku-picture-test");
  const fs::path& folder = temp.path();
  app.m.files.set_data_folders({folder});
  // A valid 2 x 2 block with its file header.
  const std::vector<std::uint8_t> good = {0xFD, 0, 0, 0, 0, 6, 0, 2, 0, 2, 0, 0x12, 0x34};
  struct Case {
    const char* what;
    std::optional<std::vector<std::uint8_t>> file;  // no file at all when empty
    const char* message_part;
  };
  auto with = [&](std::size_t at, std::uint8_t value) {
    auto bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "not found"},
      {"header cut off", std::vector<std::uint8_t>{0xFD, 0, 0}, "too short for the 7-byte header"},
      {"wrong marker", with(0, 0xFE), "starts with 0xFE instead of 0xFD"},
      {"longer than the buffer",
       [&] {
         auto bytes = with(5, 0x43);
         bytes[6] = 0x06;  // 1603 bytes
         return bytes;
       }(),
       "1603 bytes, more than the 1602"},
      {"shorter than its length", with(5, 8), "shorter than the 15 its header announces"},
      {"block bigger than its data", with(7, 4), "needs 8 bytes but has only 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder / "D216.GRA");
    if (c.file) {
      std::ofstream out(folder / "D216.GRA", std::ios::binary);
      out.write(reinterpret_cast<const char*>(c.file->data()),
                static_cast<std::streamsize>(c.file->size()));
    }
    const auto message = error_of([&] { pictures::draw_picture(app, 2, 100.0f, 100.0f, 0); });
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("D216.GRA"), std::string::npos) << *message;
    EXPECT_NE(message->find(c.message_part), std::string::npos) << *message;
    // The folder the broken file came from is named (another folder may hold a good copy).
    EXPECT_NE(message->find(folder.string()), std::string::npos) << *message;
  }
}

TEST_F(PictureTest, SomethingElseUnderAPictureNameIsReportedNotSkipped) {
  // The first folder holds something that is not a readable file under the picture's name;
  // the second a good picture. Skipping the first would hide the fault.
  const testing_support::TempFolder temp("wakuwaku-picture-shadow");
  const fs::path shadow = temp / "shadow";
  const fs::path path = shadow / "D216.GRA";
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* message_part;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "not a plain file"},
      {"a link to nothing",
       [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone.GRA", p); },
       "link to nothing"},
      {"a loop of links",
       [](const fs::path& p) {
         fs::create_symlink(p.parent_path() / "other.GRA", p);
         fs::create_symlink(p, p.parent_path() / "other.GRA");
       },
       ": Too many levels of symbolic links"},
      // A file whose reading fails (the memory of the reading process, which has no page at
      // its first address).
      {"a file that cannot be read",
       [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, ": Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(shadow);
    fs::create_directories(shadow);
    c.make(path);
    app.m.files.set_data_folders({shadow, WAKUWAKU_BUILD_DATA_DIR});
    const auto message = error_of([&] { pictures::draw_picture(app, 2, 100.0f, 100.0f, 0); });
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(path.string()), std::string::npos) << *message;
    EXPECT_NE(message->find(c.message_part), std::string::npos) << *message;
  }
}

TEST_F(PictureTest, PicturesPackedIntoTheProgramAreReadInsteadOfAnyFolder) {
  // As the browser build carries them. The build's data folder holds a good D216.GRA, which a
  // look into the folders would find.
  app.m.files.set_data_folders({WAKUWAKU_BUILD_DATA_DIR});
  const std::vector<std::uint8_t> good = {0xFD, 0, 0, 0, 0, 6, 0, 2, 0, 2, 0, 0x12, 0x34};
  const std::vector<std::uint8_t> cut_off = {0xFD, 0, 0};
  const platform::PackedFile one_good[] = {{"D216.GRA", good}};
  app.m.files.set_packed_files(one_good, "the page");
  EXPECT_FALSE(error_of([&] { pictures::draw_picture(app, 2, 100.0f, 100.0f, 0); }).has_value());
  const platform::PackedFile none[] = {{"OTHER.GRA", good}};
  const platform::PackedFile broken[] = {{"D216.GRA", cut_off}};
  const std::pair<std::span<const platform::PackedFile>, const char*> cases[] = {
      {none, "D216.GRA not found (looked in the page)"},
      {broken, "D216.GRA (in the page) is 3 bytes long"},
  };
  for (const auto& [files, message_part] : cases) {
    SCOPED_TRACE(message_part);
    app.m.files.set_packed_files(files, "the page");
    const auto message = error_of([&] { pictures::draw_picture(app, 2, 100.0f, 100.0f, 0); });
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find(message_part), std::string::npos) << *message;
  }
}

}  // namespace
