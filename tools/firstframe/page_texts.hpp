// The browser page's own words (its title, the labels of its buttons, its notices) and the
// language tag read-aloud speaks each language with, from the program's text catalogue: one
// JavaScript object literal
//   {"codes": [...], "speech": {CODE: TAG}, "texts": {CODE: {NAME: TEXT}}}
// with the languages in the table's order (Japanese first).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "texts/catalogue.hpp"

namespace page_words {

using texts::TextId;

struct PageText {
  std::string_view name;
  TextId id;
};

// The names the page knows its words by.
inline constexpr PageText page_texts[] = {
    {"title", TextId::program_name},
    {"screen", TextId::page_screen_name},
    {"restart", TextId::page_restart},
    {"help_key", TextId::page_help_key},
    {"full_screen", TextId::page_full_screen},
    {"full_screen_label", TextId::page_full_screen_label},
    {"how_to", TextId::page_how_to},
    {"describe", TextId::page_describe},
    {"describe_title", TextId::page_describe_title},
    {"read_aloud", TextId::page_read_aloud},
    {"read_aloud_title", TextId::page_read_aloud_title},
    {"read_aloud_on", TextId::read_aloud_on},
    {"read_aloud_no_voice", TextId::read_aloud_no_voice},
    {"read_aloud_no_voice_mark", TextId::read_aloud_no_voice_mark},
    {"read_aloud_no_speech", TextId::read_aloud_no_speech},
    {"read_aloud_no_speech_mark", TextId::read_aloud_no_speech_mark},
    {"cannot_run", TextId::page_cannot_run},
    {"damaged", TextId::page_damaged},
    {"turn", TextId::page_turn},
    {"app_description", TextId::app_description},
    {"no_webaudio", TextId::page_no_webaudio},
    {"audio_failed", TextId::page_audio_failed},
};

inline std::string json(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '<') {
      out += "\\u003c";  // no "</script" inside the page's script element
    } else {
      out += c;
    }
  }
  return out + "\"";
}

inline std::string page_texts_json(std::span<const texts::LanguageInfo> table = texts::languages) {
  std::string out = "{\"codes\": [";
  for (const texts::LanguageInfo& info : table) {
    out += (&info == &table.front() ? "" : ", ") + json(info.code());
  }
  out += "], \"speech\": {";
  for (const texts::LanguageInfo& info : table) {
    out += (&info == &table.front() ? "" : ", ") + json(info.code()) + ": " + json(info.speech());
  }
  out += "}, \"texts\": {";
  for (const texts::LanguageInfo& info : table) {
    const platform::TextCatalogue catalogue(info);
    out += (&info == &table.front() ? "\n  " : ",\n  ") + json(info.code()) + ": {";
    for (const PageText& text : page_texts) {
      out +=
          (&text == &page_texts[0] ? "" : ", ") + json(text.name) + ": " + json(catalogue(text.id));
    }
    out += "}";
  }
  return out + "}}\n";
}

}  // namespace page_words
