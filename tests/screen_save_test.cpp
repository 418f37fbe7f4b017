// Saving the screen (F12, Print Screen): the file equals the scripted shot of the same moment,
// a 2x copy lies beside it, the program's timeline does not notice, and the folder is the
// user's pictures folder.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "buttons.hpp"
#include "session/screen_files.hpp"
#include "session_fixture.hpp"

namespace {

struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

Png read_png(const std::filesystem::path& path) {
  Png out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return {};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

std::vector<std::filesystem::path> saved_screens(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("wakuwaku-", 0) == 0) out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The vertex form, a registered function and the pointer resting on a button with its help
// text: much to see, and a pointer that must not be in the picture.
const std::string busy_screen = "clock 09:30:05.000\n" + session::clicks(buttons::a_up, 2) +
                                session::command(buttons::register_green) +
                                session::command(buttons::form_button) + "move 520 312\nwait 300\n";

TEST(ScreenSave, F12WritesTheScreenAsTheShotOfTheSameMomentAndATwiceSizeCopy) {
  session::Session s("screen_save", busy_screen + "key f12\nshot same\nwait 100\n");
  ASSERT_EQ(s.status(), 0) << s.end_message();
  ASSERT_TRUE(s.state().current_form == core::Form::vertex);
  const auto files = saved_screens(s.out_dir());
  ASSERT_EQ(files.size(), 2u);
  const std::filesystem::path one =
      files[0].string().find("@2x") == std::string::npos ? files[0] : files[1];
  const std::filesystem::path two = one == files[0] ? files[1] : files[0];
  EXPECT_TRUE(
      std::regex_match(one.filename().string(), std::regex(R"(wakuwaku-\d{8}-093005\.png)")))
      << one;
  EXPECT_EQ(two.filename().string(), one.stem().string() + "@2x.png");
  EXPECT_EQ(s.read_dump(one.filename().string()), s.read_dump("same.png"));
  const Png small = read_png(one);
  const Png big = read_png(two);
  ASSERT_EQ(small.width, 640);
  ASSERT_EQ(small.height, 400);
  ASSERT_EQ(big.width, 1280);
  ASSERT_EQ(big.height, 800);
  int differences = 0;
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1280; ++x) {
      for (int c = 0; c < 3; ++c) {
        const auto at_big = static_cast<std::size_t>((y * 1280 + x) * 3 + c);
        const auto at_small = static_cast<std::size_t>(((y / 2) * 640 + x / 2) * 3 + c);
        differences += big.rgb[at_big] != small.rgb[at_small] ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(differences, 0);
  // The title tells where, for three seconds.
  const auto& statuses = s.host().statuses();
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].text, "保存しました: " + one.string());
  EXPECT_EQ(statuses[0].seconds, 3.0);
}

TEST(ScreenSave, NeitherPausesNorSoundsAndNeverOverwrites) {
  const std::string after = session::command(buttons::b_up) + "state end\nsound end\nshot end\n";
  session::Session plain("screen_save_plain", busy_screen + "key any\nkey any\n" + after);
  session::Session saved("screen_save_twice", busy_screen + "key f12\nkey printscreen\n" + after);
  EXPECT_EQ(plain.read_dump("end.state"), saved.read_dump("end.state"));
  EXPECT_EQ(plain.read_dump("end.sound"), saved.read_dump("end.sound"));
  EXPECT_EQ(plain.read_dump("end.png"), saved.read_dump("end.png"));
  // Two saves in the same second: the second gets its own name.
  const auto files = saved_screens(saved.out_dir());
  ASSERT_EQ(files.size(), 4u);
  std::vector<std::string> patterns;
  for (const auto& f : files) {
    patterns.push_back(std::regex_replace(f.filename().string(), std::regex(R"(\d{8})"), "DATE"));
  }
  EXPECT_EQ(patterns,
            (std::vector<std::string>{"wakuwaku-DATE-093005-2.png", "wakuwaku-DATE-093005-2@2x.png",
                                      "wakuwaku-DATE-093005.png", "wakuwaku-DATE-093005@2x.png"}));
}

// Runs the folder choice with HOME and the override set as given, then puts them back.
std::filesystem::path folder_with(const char* home, const char* forced) {
  const char* old_home = std::getenv("HOME");
  const std::string saved_home = old_home != nullptr ? old_home : "";
  const char* old_forced = std::getenv("WAKUWAKU_PICTURES_DIR");
  const std::string saved_forced = old_forced != nullptr ? old_forced : "";
  setenv("HOME", home, 1);
  if (forced != nullptr) {
    setenv("WAKUWAKU_PICTURES_DIR", forced, 1);
  } else {
    unsetenv("WAKUWAKU_PICTURES_DIR");
  }
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const std::string saved_config = old_config != nullptr ? old_config : "";
  unsetenv("XDG_CONFIG_HOME");
  const auto folder = platform::pictures_folder();
  setenv("HOME", saved_home.c_str(), 1);
  if (old_forced != nullptr) {
    setenv("WAKUWAKU_PICTURES_DIR", saved_forced.c_str(), 1);
  } else {
    unsetenv("WAKUWAKU_PICTURES_DIR");
  }
  if (old_config != nullptr) setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  return folder;
}

TEST(ScreenSave, FolderIsTheConfiguredPicturesFolderElsePicturesElseHomeNeverTheCurrentFolder) {
  const auto root = std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / "save-folders";
  std::filesystem::remove_all(root);
  const auto bare = root / "bare";          // a home without a pictures folder
  const auto plain = root / "plain";        // a home with ~/Pictures
  const auto configured = root / "config";  // a home whose user-dirs name another folder
  std::filesystem::create_directories(bare);
  std::filesystem::create_directories(plain / "Pictures");
  std::filesystem::create_directories(configured / ".config");
  std::filesystem::create_directories(configured / "Bilder");
  {
    std::ofstream dirs(configured / ".config" / "user-dirs.dirs");
    dirs << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  }
  EXPECT_EQ(folder_with(bare.c_str(), nullptr), bare);
  // Without a home folder nothing is written, least of all into the current folder.
  EXPECT_EQ(folder_with("", nullptr), std::filesystem::path());
  const std::vector<std::uint32_t> frame(
      static_cast<std::size_t>(platform::screen_width) * platform::screen_height, 0);
  const platform::SavedScreen nowhere = platform::save_screen_files(frame, {}, "wakuwaku-nowhere");
  EXPECT_FALSE(nowhere.ok);
  EXPECT_NE(nowhere.error.find("home folder"), std::string::npos) << nowhere.error;
  EXPECT_FALSE(std::filesystem::exists("wakuwaku-nowhere.png"));
  EXPECT_EQ(folder_with(plain.c_str(), nullptr), plain / "Pictures");
  if (std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0) {
    EXPECT_EQ(folder_with(configured.c_str(), nullptr), configured / "Bilder");
  }
  EXPECT_EQ(folder_with(plain.c_str(), "/somewhere/else"), "/somewhere/else");
}

}  // namespace
