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
    {"offline_failed", TextId::page_offline_failed},
    {"colours", TextId::page_colours},
    {"colours_title", TextId::page_colours_title},
    // What a teacher's link could not use, shown in the page's notice (its glyphs come from here).
    {"start_problem", TextId::start_problem},
    {"start_held", TextId::start_held},
    {"start_not_function", TextId::start_not_function},
    {"start_not_switch", TextId::start_not_switch},
    {"start_not_step", TextId::start_not_step},
    {"start_not_class_word", TextId::start_not_class_word},
    {"start_unknown", TextId::start_unknown},
    // A demonstration the page cannot play.
    {"demo_not_played", TextId::demo_not_played},
    {"demo_outside_folder", TextId::demo_outside_folder},
    {"demo_unreadable", TextId::demo_unreadable},
    // The teacher's page (web/teacher).
    {"teacher_title", TextId::teacher_title},
    {"teacher_function", TextId::teacher_function},
    {"teacher_function_hint", TextId::teacher_function_hint},
    {"teacher_slots", TextId::teacher_slots},
    {"teacher_green", TextId::teacher_green},
    {"teacher_lightblue", TextId::teacher_lightblue},
    {"teacher_red", TextId::teacher_red},
    {"teacher_switches", TextId::teacher_switches},
    {"teacher_grid", TextId::teacher_grid},
    {"teacher_afterimage", TextId::teacher_afterimage},
    {"teacher_vertex", TextId::teacher_vertex},
    {"teacher_step", TextId::teacher_step},
    {"teacher_language", TextId::teacher_language},
    {"teacher_class", TextId::teacher_class},
    {"teacher_task", TextId::teacher_task},
    {"teacher_link", TextId::teacher_link},
    {"teacher_copy", TextId::teacher_copy},
    {"teacher_copied", TextId::teacher_copied},
    {"teacher_print", TextId::teacher_print},
    {"teacher_preview", TextId::teacher_preview},
    {"teacher_scan", TextId::teacher_scan},
    {"teacher_language_name", TextId::teacher_language_name},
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
