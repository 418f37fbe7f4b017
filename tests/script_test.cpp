// Scripted sessions from the outside: what the script parser accepts and refuses, and how the
// program answers a bad script, a missing mouse driver or a missing display on the terminal.
#include "session/script.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "session/demo_name.hpp"
#include "temp_folder.hpp"
#include "texts/languages.hpp"

namespace {

namespace fs = std::filesystem;
using platform::ScriptCommand;
using platform::ScriptError;

// Returns the parser's message for a refused script and an empty string for an accepted one. A
// caller that searches the result for a non-empty part therefore fails when a bad script gets
// through.
std::string error_of(const std::string& script) {
  auto parsed = platform::parse_script(script);
  const auto* error = std::get_if<ScriptError>(&parsed);
  return error != nullptr ? error->message : std::string{};
}

// The status stays -1 unless the shell was started and exited normally, so a run that did not come
// about cannot pass for the 0, 1 or 2 the tests expect.
struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs the program with `arguments` (a shell command line's tail) and an environment prefix.
ProgramRun run_program(const std::string& arguments, const std::string& environment = {}) {
  // The shell splits this line, so callers write shell syntax: '' in the arguments reaches the
  // program as an empty argument, and the environment may be assignments or an env command. popen
  // carries only standard output, hence 2>&1 to bring the error messages in as well.
  const std::string command =
      environment + " " + std::string(WAKUWAKU_EXECUTABLE) + " " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Reads until the program closes its end of the pipe. Stopping earlier would lose output, and a
  // program still writing could be ended by the broken pipe. The count n is passed on because the
  // buffer has no terminating zero.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code. The code may be taken out of it only after a
  // normal exit.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A file in the test program's own folder (made once, removed at the end).
fs::path scratch(const std::string& name) {
  // The folder is shared by the tests of this program, so two tests that write the same name would
  // overwrite each other's file. An empty name stands for the folder itself, which the tests use
  // as a path that is no script.
  static const testing_support::TempFolder folder("wakuwaku-script-test");
  return folder / name;
}

void write_file(const fs::path& path, const std::string& text) {
  // The stream closes when the function returns, so the text is on file before the caller starts
  // the program that reads it.
  std::ofstream out(path, std::ios::binary);
  out << text;
}

TEST(ScriptParser, RefusesWithAMessageNamingTheLine) {
  struct Case {
    std::string script;
    std::string message_part;
  };
  // The limits are met from just outside: 640 is one past the last column 639, and 86400001 is one
  // millisecond more than a day (24 * 60 * 60 * 1000 = 86400000). 1e400 is too large for a double
  // and 1e-400 too small, and they get different messages. The long line has 9 + 10000 characters,
  // above the limit of 10000.
  const Case cases[] = {
      {"move 1 1\nmove 99999999999999999999 5\n",
       "script line 2: \"move 99999999999999999999 5\": the number 99999999999999999999 is out "
       "of range"},
      {"click -99999999999 5 left\n", "is out of range"},
      {"move 640 5\n", "position outside 0-639, 0-399"},
      {"wait 86400001\n", "line 1: \"wait 86400001\": the wait 86400001 is out of range"},
      {"wait 1e400\n", "is out of range (at most one day"},
      {"wait 1e-400\n", "line 1: \"wait 1e-400\": the wait 1e-400 is too small to tell from 0"},
      {"wait 1000000000\n", "is out of range"},
      {"wait -1\n", "expected wait MS"},
      {"move 1 1 " + std::string(10000, 'x') + "\n", "longer than 10000 characters"},
      // Control characters are escaped: an escape sequence cannot act on the terminal.
      {"\x1b[2Jclear\n", "\"\\x1b[2Jclear\": unknown command"},
      {"bad\x07\tline\r\n", "\"bad\\x07\\tline\": unknown command"},
      // A byte-order mark is accepted only at the very start.
      {"move 1 1\n\xEF\xBB\xBFmove 1 1\n", "line 2: \"\\u{feff}move 1 1\": unknown command"},
  };
  for (const Case& c : cases) {
    // Only the start of the script goes into the trace, since one case is over 10000 characters
    // long.
    SCOPED_TRACE(c.script.substr(0, 60));
    const std::string message = error_of(c.script);
    EXPECT_NE(message.find(c.message_part), std::string::npos) << message;
    // Holds for every case, and matters for the one whose script has a real escape byte: the
    // message may show it only as the four characters \x1b.
    EXPECT_EQ(message.find('\x1b'), std::string::npos);
    EXPECT_LT(message.size(), 300u) << "the echo of the line is cut";
  }
}

TEST(ScriptParser, AcceptsTheLimitsAndAByteOrderMark) {
  // The counterparts of the refused cases: a wait of exactly one day, the bottom right pixel 639,
  // 399, and a line of 2 + 9990 = 9992 characters, which stays under the limit.
  const std::string ok[] = {
      "\xEF\xBB\xBFmove 1 1\nwait 86400000\n",
      "move 639 399\nclick 0 0 both\n",
      "# " + std::string(9990, 'x') + "\nwait 0.5\n",
  };
  for (const std::string& script : ok) {
    SCOPED_TRACE(script.substr(0, 40));
    auto parsed = platform::parse_script(script);
    // The message is fetched only when the assertion fails, and then the variant does hold an
    // error. ASSERT rather than EXPECT, because the std::get below would throw if the script had
    // been refused.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed))
        << std::get<ScriptError>(parsed).message;
    EXPECT_FALSE(std::get<std::vector<ScriptCommand>>(parsed).empty());
  }
  // The first line after the mark is the first line: nomouse may stand there.
  auto parsed = platform::parse_script("\xEF\xBB\xBFnomouse\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  EXPECT_EQ(std::get<std::vector<ScriptCommand>>(parsed).front().kind,
            ScriptCommand::Kind::no_mouse);
}

TEST(ScriptFile, FoldersEndlessAndHugeFilesAreRefused) {
  const fs::path huge = scratch("huge.script");
  // One byte more than the loader takes. The bytes are all comment signs, so the size is what gets
  // the file refused.
  write_file(huge, std::string(platform::max_script_bytes + 1, '#'));
  struct Case {
    fs::path path;
    std::string message_part;
  };
  // /dev/zero has no end, so the loader has to give up by the amount it has read. Waiting for the
  // end of the file would hang the test.
  const Case cases[] = {
      {scratch(""), "cannot read script " + scratch("").string() + ": it is a folder"},
      {scratch("missing.script"),
       "cannot read script " + scratch("missing.script").string() + ": No such file or directory"},
      {"/dev/zero", "script /dev/zero is larger than 16 MB"},
      {huge, "is larger than 16 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    auto loaded = platform::load_script(c.path);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(loaded));
    EXPECT_NE(std::get<ScriptError>(loaded).message.find(c.message_part), std::string::npos)
        << std::get<ScriptError>(loaded).message;
  }
  // Removed here already, so that more than 16 MB do not lie in the shared folder until the test
  // program ends.
  fs::remove(huge);
}

TEST(CommandLine, EmptyNamesAndWordsBesideVersionOrHelpAreRefused) {
  const fs::path script = scratch("plain.script");
  write_file(script, "move 1 1\nwait 10\n");
  const std::string s = script.string();
  struct Case {
    std::string arguments;
    std::string message_part;
  };
  // The option before --version shows that its place does not matter: it is refused with a word on
  // either side.
  const Case cases[] = {
      {"--record ''", "--record needs a name, not an empty one"},
      {"--script ''", "--script needs a name, not an empty one"},
      {"--headless --script ''", "--script needs a name, not an empty one"},
      {"--headless --script " + s + " --out ''", "--out needs a name, not an empty one"},
      {"--version extra", "--version stands alone"},
      {"--mute --version", "--version stands alone"},
      {"--help extra", "--help stands alone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The prefix empties both variables for the started program only; the environment of the test
    // program stays as it is.
    const ProgramRun run = run_program(c.arguments, "DISPLAY= SDL_VIDEODRIVER=");
    // Status 2 stands for a refused command line or script, while a missing mouse driver or
    // display ends with 1.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("wakuwaku-parabola: " + c.message_part), std::string::npos)
        << run.output;
    // One newline means one line of output: no usage text or second message may follow.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST(CommandLine, BadScriptsEndWithStatusTwoAndOneClearLine) {
  const fs::path bad = scratch("bad.script");
  write_file(bad, "move 1 1\n\x1b[2J" + std::string(100000, 'y') + "\n");
  const ProgramRun folder = run_program("--headless --script " + scratch("").string());
  EXPECT_EQ(folder.status, 2) << folder.output;
  EXPECT_NE(folder.output.find("cannot read script"), std::string::npos) << folder.output;

  const ProgramRun line = run_program("--headless --script " + bad.string());
  EXPECT_EQ(line.status, 2);
  // The doubled backslash looks for the escape written out as text; the next check makes sure that
  // the raw byte is absent.
  EXPECT_NE(line.output.find("script line 2: \"\\x1b[2Jyyy"), std::string::npos) << line.output;
  EXPECT_EQ(line.output.find('\x1b'), std::string::npos);
  EXPECT_LT(line.output.size(), 400u);
}

TEST(CommandLine, WithoutAMouseDriverTheMessagesReachTheTerminal) {
  const fs::path script = scratch("nomouse.script");
  write_file(script, "nomouse\n");
  const ProgramRun run = run_program("--headless --script " + script.string() + " --out " +
                                     scratch("nomouse-out").string());
  EXPECT_EQ(run.status, 1);
  // The whole output is compared, so a headless run must print nothing besides these two lines.
  EXPECT_EQ(run.output, "マウスドライバがインストールされていません．\n強制終了します．\n");
}

// --lang chooses the language of every text, these messages too; an unknown language is named.
TEST(CommandLine, TheLanguageIsChosenAndAnUnknownOneRefused) {
  const fs::path script = scratch("nomouse_en.script");
  write_file(script, "nomouse\n");
  const ProgramRun english = run_program("--headless --lang en --script " + script.string() +
                                         " --out " + scratch("nomouse-en-out").string());
  EXPECT_EQ(english.status, 1);
  EXPECT_EQ(english.output, "No mouse driver is installed.\nEnding now.\n");
  // A code no language can have (codes are letters).
  const ProgramRun unknown = run_program("--lang x1 --headless --script " + script.string());
  EXPECT_EQ(unknown.status, 2);
  // The list of codes is asked from the program's own texts, so a new language needs no change
  // here.
  EXPECT_EQ(unknown.output, "wakuwaku-parabola: --lang takes " + texts::code_list() + ", not x1\n");
}

// --colours chooses the colour scheme of the screen; anything else is named.
TEST(CommandLine, TheColourSchemeIsChosenAndAnUnknownOneRefused) {
  const fs::path script = scratch("colours.script");
  write_file(script, "move 300 300\nwait 100\nshot colours\n");
  struct Case {
    const char* scheme;
    int status;
    const char* output;
  };
  // An accepted scheme plays the script to its end with status 0 and prints nothing; a refused one
  // ends with 2 and names the word it was given.
  const Case cases[] = {
      {"clear", 0, ""},
      {"standard", 0, ""},
      {"bright", 2,
       "wakuwaku-parabola: --colours takes clear or standard (the default), not bright\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(std::string("--headless --colours ") + c.scheme +
                                       " --script " + script.string() + " --out " +
                                       scratch(std::string("colours-") + c.scheme).string());
    EXPECT_EQ(run.status, c.status) << c.scheme;
    EXPECT_EQ(run.output, c.output) << c.scheme;
  }
  // The option stands last so that no word follows it that could be taken as its value.
  const ProgramRun missing = run_program("--headless --script " + script.string() + " --colours");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "wakuwaku-parabola: --colours needs a value\n");
}

TEST(CommandLine, WithoutADisplayOneLineSaysSo) {
  // env -u takes the variables away altogether instead of leaving them empty. Without --headless
  // the program needs a display and finds none.
  const ProgramRun run = run_program("", "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
  EXPECT_EQ(run.status, 1);
  // A library's own complaint about the unset variable must not reach the user; only the program's
  // line may.
  EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace

// The names a page's ?demo= may give: a plain relative name inside the app's folder plays, and
// every way out of it (a scheme, another site, a parent folder, an absolute path, an escaped
// character, a query) is refused.
TEST(DemoName, OnlyPlainNamesInsideTheFolder) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Empty parts are refused wherever they stand, as in lessons//x.script and lessons/, and so are
  // the parts . and .. even behind a good folder name. Letters outside ASCII are accepted, but a
  // space or a control character is not, also beside such letters.
  const Case cases[] = {
      {"lesson1.script", true},
      {"lessons/2A/first-lesson_v2.script", true},
      {"a", true},
      {"実演.script", true},
      {"２年/放物線の実演.script", true},
      {"", false},
      {"https://example.com/x.script", false},
      {"javascript:alert(1)", false},
      {"data:text/plain,move", false},
      {"//example.com/x.script", false},
      {"lessons//x.script", false},
      {"/etc/passwd", false},
      {"../secret.script", false},
      {"lessons/../../x.script", false},
      {"./x.script", false},
      {"lessons/", false},
      {"%2e%2e/x.script", false},
      {"lessons\\x.script", false},
      {"x.script?y=1", false},
      {"x.script#top", false},
      {"lesson one.script", false},
      {"実演/../x.script", false},
      {"実演\x01.script", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::demo_name_is_safe(c.name), c.safe) << c.name;
  }
  // The longest accepted name has 200 bytes; one more is refused.
  EXPECT_TRUE(platform::demo_name_is_safe(std::string(200, 'a')));
  EXPECT_FALSE(platform::demo_name_is_safe(std::string(201, 'a')));
}
