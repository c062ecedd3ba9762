// The command line read in process: the options each argument list gives, the error it
// stops with, and the usage text made from the same table.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using Args = std::vector<std::string>;

// Renders an argument list for failure messages, each argument in its own quotes, so that empty
// arguments and stray blanks can be seen: --seed followed by a blank and 1 comes out as '--seed' '
// 1'.
std::string Shown(const Args& args) {
  std::string text;
  for (const std::string& arg : args) {
    // The text is empty only before the first argument, since even an empty argument leaves its
    // two quotes behind. The separating space therefore falls between arguments and never in
    // front.
    text += text.empty() ? "'" : " '";
    text += arg;
    text += "'";
  }
  // Only an empty list gets the words in brackets; a list holding one empty argument comes back as
  // ''.
  return text.empty() ? "(no arguments)" : text;
}

// Each case compares the whole of the parsed options with the expected ones, so a field the case
// does not list must still have its default. That is how --scene boiler, expecting nothing set,
// pins boiler as the default scene.
TEST(OptionsTest, EachOptionReadsItsValueIntoTheOptions) {
  const struct {
    Args args;
    // Designated initializers must follow the order in which app::Options declares its fields, not
    // the order of the arguments. Moving a field there can stop this table from compiling.
    app::Options options;
  } cases[] = {
      {{}, {}},
      {{"--headless"}, {.headless = true}},
      {{"--headless", "--frames", "0"}, {.headless = true, .frames = 0}},
      {{"--headless", "--frames", "216000000"}, {.headless = true, .frames = 216000000}},
      {{"--headless", "--seconds", "2.5"}, {.headless = true, .seconds = 2.5}},
      {{"--headless", "--seconds", "0"}, {.headless = true, .seconds = 0.0}},
      {{"--script", "-"}, {.script = "-"}},
      // A value is the next argument, whatever it looks like.
      {{"--script", "--dump"}, {.script = "--dump"}},
      {{"--headless", "--dump"}, {.headless = true, .dump = true}},
      // The stats line goes with every kind of run.
      {{"--stats"}, {.stats = true}},
      {{"--headless", "--dump", "--stats"}, {.headless = true, .dump = true, .stats = true}},
      {{"--stats", "--script", "-"}, {.script = "-", .stats = true}},
      {{"--autoplay", "--seconds", "1", "--stats"}, {.seconds = 1.0, .stats = true, .autoplay = true}},
      {{"--autoplay", "--frames", "60"}, {.frames = 60, .autoplay = true}},
      {{"--save-dir", "saves/one"}, {.saveDir = "saves/one"}},
      {{"--seed", "0"}, {.seed = 0}},
      {{"--seed", "4294967295"}, {.seed = 4294967295u}},
      {{"--headless", "--dt", "1"}, {.headless = true, .dt = 1.0}},
      {{"--headless", "--away", "86400"}, {.headless = true, .away = 86400.0}},
      {{"--away", "0"}, {.away = 0.0}},
      // Any step above 0 is taken, the smallest a double holds too.
      {{"--headless", "--dt", "5e-324"}, {.headless = true, .dt = 5e-324}},
      {{"--screen", "1x16384"}, {.screenWidth = 1, .screenHeight = 16384, .screenGiven = true}},
      {{"--screen", "720x1280"}, {.screenWidth = 720, .screenHeight = 1280, .screenGiven = true}},
      {{"--screenshot", "shot.png", "--frames", "2"}, {.frames = 2, .screenshot = "shot.png"}},
      {{"--scene", "boiler"}, {}},
#ifdef BOILERWORKS_HAS_KIT
      {{"--headless", "--scene", "kit"}, {.headless = true, .scene = "kit"}},
#endif
      {{"--help"}, {.help = true}},
      {{"-h"}, {.help = true}},
      // The frame limit holds at its bound: 216000 s at 1/1000 s are 216000000 frames.
      {{"--headless", "--seconds", "216000", "--dt", "0.001"}, {.headless = true, .seconds = 216000.0, .dt = 0.001}},
  };
  for (const auto& c : cases) {
    // Options and error are made anew for each case, so nothing one command line set can make the
    // next one pass or fail.
    app::Options options;
    std::string error;
    EXPECT_TRUE(app::ParseOptions(c.args, options, error)) << Shown(c.args) << ": " << error;
    // The equality is wrapped in EXPECT_TRUE, so a failure prints the command line but not which
    // field differs.
    EXPECT_TRUE(options == c.options) << Shown(c.args);
  }
}

// The frame limit is checked just past its bound: 216000.001 s at 0.001 s are 216000001 frames,
// one more than allowed, while the test above accepts 216000 s. The message shows those seconds as
// 216000, without the fraction, so its numbers alone look as if they were within the limit.
TEST(OptionsTest, FaultsStopWithAMessageNamingTheOption) {
  const struct {
    Args args;
    // The complete message, so any change of wording has to be made here too. The text for a bad
    // --scene depends on the build: with the kit the case shows that names are matched by case,
    // without it that kit itself is refused.
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"headless"}, "unknown option 'headless'"},
      // No option is spelt empty, though some have no alias.
      {{""}, "unknown option ''"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--stats", "--headless", "--stats"}, "--stats is given twice"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      // The alias is the same option, named as it was typed.
      {{"--help", "-h"}, "-h is given twice"},
      {{"-h", "--help"}, "--help is given twice"},
      // Given twice is found before the missing value.
      {{"--seed", "1", "--seed"}, "--seed is given twice"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--screen"}, "--screen needs a value"},
      // Bad values, each quoted as it was given.
      {{"--frames", "x"}, "--frames needs a whole number of frames from 0 to 216000000, not 'x'"},
      {{"--frames", "-1"}, "--frames needs a whole number of frames from 0 to 216000000, not '-1'"},
      {{"--frames", "216000001"}, "--frames needs a whole number of frames from 0 to 216000000, not '216000001'"},
      {{"--frames", "1.5"}, "--frames needs a whole number of frames from 0 to 216000000, not '1.5'"},
      {{"--frames", ""}, "--frames needs a whole number of frames from 0 to 216000000, not ''"},
      {{"--seconds", "abc"}, "--seconds needs a number of seconds from 0 to 3600000, not 'abc'"},
      {{"--seconds", "3600000.5"}, "--seconds needs a number of seconds from 0 to 3600000, not '3600000.5'"},
      {{"--seconds", "-0.5"}, "--seconds needs a number of seconds from 0 to 3600000, not '-0.5'"},
      {{"--seconds", "inf"}, "--seconds needs a number of seconds from 0 to 3600000, not 'inf'"},
      {{"--seconds", "nan"}, "--seconds needs a number of seconds from 0 to 3600000, not 'nan'"},
      {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--seed", " 1"}, "--seed needs a whole number from 0 to 4294967295, not ' 1'"},
      {{"--away", "-1"}, "--away needs a number of seconds from 0 to 86400, not '-1'"},
      {{"--away", "86400.5"}, "--away needs a number of seconds from 0 to 86400, not '86400.5'"},
      {{"--away", "nan"}, "--away needs a number of seconds from 0 to 86400, not 'nan'"},
      {{"--simulate", "--runs", "2", "--seconds", "60", "--out", "o", "--away", "60"},
       "--simulate cannot be used with --away"},
      {{"--dt", "0"}, "--dt needs a step in seconds above 0 and at most 1, not '0'"},
      {{"--dt", "-0"}, "--dt needs a step in seconds above 0 and at most 1, not '-0'"},
      {{"--dt", "1.0001"}, "--dt needs a step in seconds above 0 and at most 1, not '1.0001'"},
      {{"--screen", "540"}, "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '540'"},
      {{"--screen", "0x960"}, "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '0x960'"},
      {{"--screen", "540x16385"}, "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '540x16385'"},
      {{"--screen", "540x"}, "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '540x'"},
      {{"--screen", "540x960x2"}, "--screen needs WIDTHxHEIGHT in pixels, for example 540x960, not '540x960x2'"},
      {{"--save-dir", ""}, "--save-dir needs a directory"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
#ifdef BOILERWORKS_HAS_KIT
      {{"--scene", "Boiler"}, "--scene needs boiler or kit, not 'Boiler'"},
#else
      {{"--scene", "kit"}, "--scene needs boiler (this build has no template kit), not 'kit'"},
#endif
      // Options that do not go together, once all are read.
      {{"--headless", "--seconds", "3600000", "--dt", "0.0001"},
       "--seconds 3600000 at --dt 0.000100 is more than 216000000 frames"},
      {{"--headless", "--seconds", "216000.001", "--dt", "0.001"},
       "--seconds 216000 at --dt 0.001000 is more than 216000000 frames"},
      {{"--headless", "--frames", "1", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
      {{"--autoplay", "--frames", "1", "--script", "-"}, "--autoplay and --script cannot be used together"},
      {{"--autoplay"}, "--autoplay needs --seconds S or --frames N"},
      {{"--headless", "--screenshot", "shot.png"},
       "--screenshot is for window runs, not with --headless, --script or --autoplay"},
      {{"--script", "-", "--screenshot", "shot.png"},
       "--screenshot is for window runs, not with --headless, --script or --autoplay"},
      {{"--frames", "1", "--dump"}, "--dump prints the state of a headless run: add --headless"},
  };
  for (const auto& c : cases) {
    app::Options options;
    std::string error;
    // Only the result and the message are checked; what the options hold after a failed parse is
    // not pinned by this test.
    EXPECT_FALSE(app::ParseOptions(c.args, options, error)) << Shown(c.args);
    EXPECT_EQ(error, c.error) << Shown(c.args);
  }
}

// Every option of the table has its line, in the table's order: its name with the placeholder,
// then its help from one column on, further lines of the help indented to that column.
TEST(OptionsTest, UsageListsEveryOptionWithItsPlaceholder) {
  const std::string usage = app::UsageText();
  // Equal columns collapse into one entry, so a size of 1 at the end means that all the helps line
  // up.
  std::set<std::size_t> columns;
  // Starts at the largest value of the type, so the first row's gap always replaces it.
  std::size_t narrowestGap = std::string::npos;
  // Each label found must lie beyond the previous one. Starting at 0 also means that the first
  // option's line cannot open the text: something has to stand before its newline.
  std::size_t previous = 0;
  for (const app::OptionRow& row : app::OptionTable()) {
    // The newline and the two spaces tie the match to the start of a line, so an option mentioned
    // within another's help is not taken for its own entry.
    std::string label = "\n  ";
    label += row.name;
    // The parentheses make both appends act on the label, first the space, then the placeholder.
    // An option that takes no value keeps its bare name.
    if (!row.placeholder.empty()) (label += " ") += row.placeholder;
    // The space added to the search ends the label, so it cannot match just the beginning of a
    // longer one.
    const std::size_t at = usage.find(label + " ");
    // Stops the test here, because the offsets below would be meaningless without a match.
    ASSERT_NE(at, std::string::npos) << row.name << " is not listed with its placeholder";
    EXPECT_GT(at, previous) << row.name << " is out of the table's order";
    previous = at;
    const std::size_t help = usage.find_first_not_of(' ', at + label.size());
    // The match begins at the newline, so the line itself starts one further on. For a line of two
    // spaces, --abc N, two spaces and the help, found at 100, the label is 10 characters long, the
    // help starts at 112, the column is 11 and the gap is 2.
    const std::size_t column = help - (at + 1);
    columns.insert(column);
    narrowestGap = std::min(narrowestGap, help - (at + label.size()));
    std::string want;
    // Builds the help as it should be printed: with a column of 4, a second line of help is
    // expected after four spaces. The indent follows every newline, even one that ends the help or
    // comes before a blank line.
    for (char c : row.help) {
      want += c;
      if (c == '\n') want.append(column, ' ');
    }
    // One character more than the help is compared, so the line must end right after it; extra
    // text fails, and so does a last entry without its newline.
    EXPECT_EQ(usage.substr(help, want.size() + 1), want + "\n") << row.name;
  }
  // An empty table fails here as well, since the set would then hold nothing.
  EXPECT_EQ(columns.size(), 1u) << "every help starts in one column";
  // With all helps in one column, the smallest gap belongs to the widest label. Requiring exactly
  // 2 catches a column set too far right as well as one that is too tight.
  EXPECT_EQ(narrowestGap, 2u) << "the widest label is two spaces clear of its help";
}

}  // namespace
