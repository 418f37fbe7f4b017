// A language is one file and a row of the language table: a language added in a test (German,
// made of the English texts with one changed) reaches the choices of --help, the message for an
// unknown code, the buttons' names of --help and the page's read-aloud tag, with nothing else
// written for it. And the program's own --help lists the table.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "page_texts.hpp"
#include "texts/catalogue.hpp"
#include "texts/languages.hpp"

namespace {

using texts::TextId;

// The English texts with the buttons' names of --help in German.
const std::vector<texts::Entry>& german_entries() {
  static const std::vector<texts::Entry> entries = [] {
    std::vector<texts::Entry> out(texts::english_file.entries.begin(),
                                  texts::english_file.entries.end());
    for (texts::Entry& e : out) {
      if (e.id == TextId::usage_buttons) e.text = "  Ende: beenden";
    }
    return out;
  }();
  return entries;
}

const texts::LanguageFile german_file = {
    .code = "de", .name = "German", .speech = "de-DE", .entries = german_entries()};

// The program's table with German at its end.
const std::array<texts::LanguageInfo, 3> with_german = {{
    texts::languages[0],
    texts::languages[1],
    {texts::Language::english, &german_file},
}};

TEST(Languages, ALanguageAddedToTheTableReachesHelpTheErrorAndReadAloud) {
  EXPECT_EQ(texts::code_choices(with_german), "ja (Japanese, the default), en or de");
  EXPECT_EQ(texts::unknown_code_message("x1", with_german), "--lang takes ja, en or de, not x1");
  const std::string buttons = platform::buttons_in_every_language(with_german);
  EXPECT_NE(buttons.find("with --lang de:\n  Ende: beenden\n"), std::string::npos) << buttons;
  const std::string page = page_words::page_texts_json(with_german);
  EXPECT_NE(page.find(R"("codes": ["ja", "en", "de"])"), std::string::npos) << page;
  EXPECT_NE(page.find(R"("de": "de-DE")"), std::string::npos) << page;
  EXPECT_NE(page.find(R"("de": {"title": )"), std::string::npos);
}

TEST(Languages, TheProgramsTablesAreWhatHelpAndTheErrorList) {
  EXPECT_EQ(texts::code_choices().rfind("ja (Japanese, the default)", 0), 0u);
  EXPECT_EQ(texts::language_info(texts::Language::japanese).speech(), "ja-JP");
  EXPECT_EQ(texts::language_info(texts::Language::english).speech(), "en");
  const std::string page = page_words::page_texts_json();
  for (const texts::LanguageInfo& info : texts::languages) {
    EXPECT_NE(page.find(page_words::json(info.code()) + ": " + page_words::json(info.speech())),
              std::string::npos)
        << page;
  }

  FILE* help = popen(WAKUWAKU_EXECUTABLE " --help", "r");
  ASSERT_NE(help, nullptr);
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, help)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(help), 0);
  EXPECT_NE(out.find("  --lang CODE       the language of the screen texts: " +
                     texts::code_choices() + "\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("The buttons:\n" + platform::buttons_in_every_language()), std::string::npos)
      << out;
}

// The pupils' home languages: their codes for --lang and ?lang=, and the voices read-aloud asks
// the browser for.
TEST(Languages, EveryLanguageHasItsCodeAndSpeechTag) {
  struct Row {
    texts::Language language;
    std::string_view code;
    std::string_view speech;
  };
  const Row rows[] = {
      {texts::Language::japanese, "ja", "ja-JP"},     {texts::Language::english, "en", "en"},
      {texts::Language::portuguese, "pt", "pt-BR"},   {texts::Language::spanish, "es", "es"},
      {texts::Language::filipino, "fil", "fil-PH"},   {texts::Language::vietnamese, "vi", "vi-VN"},
      {texts::Language::chinese, "zh-Hans", "zh-CN"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(texts::language_info(row.language).code(), row.code);
    EXPECT_EQ(texts::language_info(row.language).speech(), row.speech) << row.code;
    EXPECT_EQ(platform::language_of_code(row.code), row.language) << row.code;
  }
  EXPECT_EQ(texts::code_list(), "ja, en, pt, es, fil, vi or zh-Hans");
}

}  // namespace
