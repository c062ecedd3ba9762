/*
 * Turns the command line into an Options value and writes the usage text, both driven by one table
 * of rows, kOptions. ParseOptions finds the row for an argument, lets the row's read function
 * check and store the value, and builds error texts from that same row. Once the arguments are
 * used up, CheckCombination applies the rules between options, handing those about simulations and
 * merges to CheckSimulation and CheckMerge. UsageText walks the same table through OptionLines, so
 * a new row shows up in parsing and in the help together. Faults come back as false with a
 * message, and the first one found ends the parse.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

#include "app/Excerpt.h"
#include "app/simulate/PolicyName.h"
#include "engine/text/FloatText.h"

namespace app {
namespace {

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and is refused. Empty text, a leading space or '+', and a value
// too large for long long are refused too.
bool ParseInteger(std::string_view text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Gives the reading of numbers to the engine's own parser and adds no range check; NumberIn does
// that.
bool ParseNumber(std::string_view text, double& out) { return engine::ParseDecimal(text, out); }

// The longest run the command line asks for: a thousand game hours, in frames at the
// default step. A run that long already takes hours; anything larger is a slip that would
// never end.
constexpr long long kMaxRunFrames = 1000LL * 3600 * 60;
// Works out to 3600000, the figure the --seconds row spells out in its text.
constexpr double kMaxRunSeconds = 1000.0 * 3600;  // both named in the bad-value texts below
#ifndef __EMSCRIPTEN__
// The most games of one simulation: far more than a designer waits for (16 one-hour games
// take a few seconds), and each is a process and a file.
constexpr long long kMaxRuns = 10000;
// The --jobs row repeats this number in its text, so the two have to change together.
constexpr long long kMaxJobs = 1024;
constexpr double kMaxSessionMinutes = 1440.0;  // a day
#endif
// In seconds, and written out as 86400 in the --away row.
constexpr double kMaxAwaySeconds = 86400.0;  // a day, the most a tuning's cap allows
// Also the shortest --seconds a simulation accepts, so that its tables have at least one full row.
constexpr double kMinuteSeconds = 60.0;  // the simulation's tables have a row per game minute
// The largest screen side: more than any display, and its pixel count still fits an int.
constexpr long long kMaxScreenSide = 16384;
#ifdef BOILERWORKS_HAS_KIT
// A constant rather than an #ifdef inside the --scene reader, so the reader stays one expression
// in both builds.
constexpr bool kHasKit = true;
#else
constexpr bool kHasKit = false;
#endif
// The smallest number above 0, so that a range starting here takes every positive number.
constexpr double kAboveZero = std::numeric_limits<double>::denorm_min();

// Appends piece by piece: "literal" + std::string(...) makes GCC 12 at -O3 warn about
// overlapping copies that do not happen.
std::string Join(std::initializer_list<std::string_view> pieces) {
  // The pieces are views, so a temporary passed in, such as a std::to_string result, has to live
  // until this returns. It does when it is made inside the call itself. The result owns its own
  // copy of the characters.
  std::string text;
  for (std::string_view piece : pieces) text += piece;
  return text;
}

// The shared readers of values: each gives the value, or nothing when the text is not one.
std::optional<long long> WholeIn(std::string_view text, long long low, long long high) {
  // Left unset because the parse is tested first: when it fails, || stops before n is read. Both
  // bounds are inclusive.
  long long n;
  if (!ParseInteger(text, n) || n < low || n > high) return std::nullopt;
  return n;
}

// Both bounds are inclusive, so a range that must leave out 0 passes kAboveZero as its low end, as
// --dt does.
std::optional<double> NumberIn(std::string_view text, double low, double high) {
  double x;
  if (!ParseNumber(text, x) || x < low || x > high) return std::nullopt;
  return x;
}

// For options whose value is a path: just the empty text is refused here, and whether the path
// exists is not looked at.
std::optional<std::string> NonEmpty(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return text;
}

#ifndef __EMSCRIPTEN__
bool IsBuiltInPlayer(std::string_view text) { return IsPolicyName(text); }

// The suffix is five characters long, so the size test refuses a bare ".json" with no name before
// it. The file itself is not opened here.
bool IsPlayerFile(std::string_view text) { return text.size() > 5 && text.ends_with(".json"); }

// "money.moneyOnCrackRemove=5,10": a file, a member and at least one value, none empty.
// What they name is checked against the tuning when the run starts.
bool SweepShape(std::string_view text) {
  // Both searches find the first match. In "a.b=5" the dot is at 1 and the equals sign at 3, so a
  // member name fits between them. "a.=5" fails as dot + 1 equals the position of '=', and "a=1.5"
  // fails because its first dot comes after the '='.
  const auto equals = text.find('=');
  const auto dot = text.find('.');
  if (equals == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 >= equals) return false;
  std::string_view values = text.substr(equals + 1);
  if (values.empty()) return false;
  // Walks the values one comma at a time. "5,10" checks "5", drops two characters, then checks
  // "10" and finds no further comma, which ends the loop with true. "5," leaves an empty rest and
  // "5,,10" an empty middle, and both are refused. With no comma left, substr(0, npos) is the
  // whole rest, so the last value is checked like the others.
  for (auto comma = values.find(','); ; comma = values.find(',')) {
    if (values.substr(0, comma).empty()) return false;
    if (comma == std::string_view::npos) return true;
    values.remove_prefix(comma + 1);
  }
}

// "2/8": 1 <= K <= N <= kMaxRuns.
std::optional<std::pair<int, int>> Shard(std::string_view text) {
  // N is read before K because it is K's upper bound: "2/8" reads 8, then accepts 2 within 1 to 8,
  // while "9/8" fails on the 9. When N is bad, K is not read at all. A second slash ends up in N's
  // text, which then is no whole number.
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto of = WholeIn(text.substr(slash + 1), 1, kMaxRuns);
  const auto index = of ? WholeIn(text.substr(0, slash), 1, *of) : std::nullopt;
  if (!index) return std::nullopt;
  // Narrowing to int loses nothing, as both numbers are at most kMaxRuns.
  return std::pair{static_cast<int>(*index), static_cast<int>(*of)};
}
#endif

// "540x960": both sides from 1 to kMaxScreenSide.
std::optional<std::pair<int, int>> ScreenSize(std::string_view text) {
  // Splits at the first lower-case 'x'. In "540x960x2" the height text is "960x2", which is not a
  // whole number, so the size is refused.
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = WholeIn(text.substr(0, x), 1, kMaxScreenSide);
  const auto height = WholeIn(text.substr(x + 1), 1, kMaxScreenSide);
  if (!width || !height) return std::nullopt;
  return std::pair{static_cast<int>(*width), static_cast<int>(*height)};
}

// Stores a value that was read, in the member's type; false when there is none.
template <class Member, class Value>
bool Store(Member& member, const std::optional<Value>& value) {
  // A refused value leaves the member as it was, default included. The cast serves plain members
  // and optional ones alike; it does not check for loss, so the reader's range has to fit the
  // member, as --seed's upper bound fits its 32 bits.
  if (value) member = static_cast<Member>(*value);
  return value.has_value();
}

using Text = const std::string&;

// The reader of an option without a value: it only turns its flag on.
template <bool Options::*Flag>
bool SetFlag(Text, Options& out) {
  // The flag is a template argument, so each use is a plain function without captures, which is
  // what OptionRow::read can point to.
  out.*Flag = true;
  return true;
}

// The row order is the order of the usage, and a row's position is also its index in ParseOptions'
// record of options seen. Limits named in the texts are typed by hand beside the constants the
// readers use, so a changed limit needs both edited. The readers are lambdas without captures
// because read is a plain function pointer.
constexpr OptionRow kOptions[] = {
    {.name = "--headless",
     .help = "run without a window, on a fixed step",
     .read = SetFlag<&Options::headless>},
    {.name = "--frames",
     .placeholder = "N",
     .help = "run N frames, then stop",
     .needs = "a whole number of frames from 0 to 216000000",
     .read = [](Text v, Options& o) { return Store(o.frames, WholeIn(v, 0, kMaxRunFrames)); }},
    {.name = "--seconds",
     .placeholder = "S",
     .help = "run S seconds of game time, then stop",
     .needs = "a number of seconds from 0 to 3600000",
     .read = [](Text v, Options& o) { return Store(o.seconds, NumberIn(v, 0, kMaxRunSeconds)); }},
    // Any text: the driver says so when it cannot read the file.
    {.name = "--script",
     .placeholder = "FILE",
     .help = "run a JSON-lines script of inputs and checks ('-': standard input)",
     .read = [](Text v, Options& o) { return Store(o.script, std::optional(v)); }},
    {.name = "--dump",
     .help = "print the game state as one JSON object at the end",
     .read = SetFlag<&Options::dump>},
    {.name = "--stats",
     .help = "print the frame time percentiles (game work and drawing, in ms) and\n"
             "the draw calls per frame as one JSON line at the end",
     .read = SetFlag<&Options::stats>},
    {.name = "--autoplay",
     .help = "a built-in player plays for --seconds or --frames, printing one\n"
             "JSON line per game minute and a summary line",
     .read = SetFlag<&Options::autoplay>},
    {.name = "--save-dir",
     .placeholder = "DIR",
     .help = "keep the save store in DIR (created when missing); headless runs\n"
             "without it use an empty in-memory store",
     .needs = "a directory",
     .quotesBadValue = false,
     .read = [](Text v, Options& o) { return Store(o.saveDir, NonEmpty(v)); }},
    {.name = "--seed",
     .placeholder = "N",
     .help = "seed of the random generator (default 1)",
     .needs = "a whole number from 0 to 4294967295",
     .read = [](Text v, Options& o) { return Store(o.seed, WholeIn(v, 0, 0xFFFFFFFFLL)); }},
    {.name = "--dt",
     .placeholder = "S",
     .help = "fixed step of headless runs in seconds (default 1/60)",
     .needs = "a step in seconds above 0 and at most 1",
     .read = [](Text v, Options& o) { return Store(o.dt, NumberIn(v, kAboveZero, 1)); }},
    {.name = "--away",
     .placeholder = "S",
     .help = "play S seconds of time away as the game starts, as on a player's\n"
             "return (at most the boiler tuning's awayMostSeconds)",
     .needs = "a number of seconds from 0 to 86400",
     .read = [](Text v, Options& o) { return Store(o.away, NumberIn(v, 0, kMaxAwaySeconds)); }},
    {.name = "--screen",
     .placeholder = "WxH",
     .help = "screen size in pixels (default 540x960); a window opens at exactly\n"
             "that size (without it: 540x960, scaled down where the display is smaller)",
     .needs = "WIDTHxHEIGHT in pixels, for example 540x960",
     .read =
         [](Text v, Options& o) {
           // Both sides are read before either is stored, so a bad height cannot leave a new width
           // behind. screenGiven is set even for 540x960, which the sizes alone could not tell
           // from the default.
           const auto size = ScreenSize(v);
           if (!size) return false;
           o.screenWidth = size->first;
           o.screenHeight = size->second;
           o.screenGiven = true;
           return true;
         }},
    {.name = "--screenshot",
     .placeholder = "FILE",
     .help = "window runs: write the last drawn frame to FILE as a PNG at the end",
     .needs = "a file name",
     .quotesBadValue = false,
     .read = [](Text v, Options& o) { return Store(o.screenshot, NonEmpty(v)); }},
    {.name = "--scene",
     .placeholder = "NAME",
#ifdef BOILERWORKS_HAS_KIT
     .help = "the scene to run: boiler (the game, the default) or kit (the\n"
             "template kit's demo scene)",
     .needs = "boiler or kit",
#else
     .help = "the scene to run: boiler (the game; this build has no template kit)",
     .needs = "boiler (this build has no template kit)",
#endif
     .read =
         [](Text v, Options& o) {
           // Without the kit, "kit" is refused like any unknown name, and the error then uses that
           // build's text from the row.
           const bool known = v == "boiler" || (kHasKit && v == "kit");
           if (known) o.scene = v;
           return known;
         }},
#ifndef __EMSCRIPTEN__
    // The browser build cannot start processes, which the simulation plays its games in.
    {.name = "--simulate",
     .help = "play --runs games of --seconds each, in parallel processes, and write\n"
             "their tables and plots to --out (docs/SIMULATOR.md)",
     .read = SetFlag<&Options::simulate>},
    {.name = "--runs",
     .placeholder = "N",
     .help = "--simulate: the number of games, with seeds --seed to --seed + N - 1",
     .needs = "a whole number of games from 1 to 10000",
     .read = [](Text v, Options& o) { return Store(o.runs, WholeIn(v, 1, kMaxRuns)); }},
    {.name = "--policy",
     .placeholder = "P",
     .help = "--simulate: the player: greedy (the default, as --autoplay), careful,\n"
             "idle (never taps), tapper (taps as fast as a finger can), never-merge,\n"
             "quick-sell (sells the moment Sell lights, never taps), or a player file\n"
             "(a path ending in .json; docs/SIMULATOR.md)",
     .needs = "greedy, careful, idle, tapper, never-merge, quick-sell or a player file ending in .json",
     .read =
         [](Text v, Options& o) {
           // A built-in name or a file name of the right form is enough here; the text is stored
           // as given, with no mark of which of the two it was.
           const bool known = IsBuiltInPlayer(v) || IsPlayerFile(v);
           if (known) o.policy = v;
           return known;
         }},
    {.name = "--sell-at",
     .placeholder = "F",
     .help = "--simulate: the player sells when Sell is lit and the tank is at least\n"
             "F full (0 to 1; 0: the moment Sell lights); the player's own when not given",
     .needs = "a fill from 0 to 1",
     .read = [](Text v, Options& o) { return Store(o.sellAt, NumberIn(v, 0, 1)); }},
    {.name = "--sessions",
     .placeholder = "M,N",
     .help = "--simulate: the player plays M minutes, then is away N minutes (played\n"
             "as on a return, capped by awayMostSeconds), and again, to the end",
     .needs = "M,N in minutes, M above 0 and both at most 1440, for example 10,60",
     .read =
         [](Text v, Options& o) {
           // Splits at the first comma: "10,60" gives 10 minutes of play and 60 away. Play has to
           // be above 0 while away may be 0, so "10,0" is accepted and "0,60" is not.
           const auto comma = v.find(',');
           if (comma == std::string::npos) return false;
           const auto play = NumberIn(std::string_view(v).substr(0, comma), kAboveZero, kMaxSessionMinutes);
           const auto away = NumberIn(std::string_view(v).substr(comma + 1), 0, kMaxSessionMinutes);
           // Stored as a pair or not at all, so one good half never sets the option.
           if (play && away) o.sessions = std::pair{*play, *away};
           return play && away;
         }},
    {.name = "--tuning",
     .placeholder = "DIR",
     .help = "play with the tuning files in DIR instead of the scene's (every kind of run)",
     .needs = "a folder",
     .quotesBadValue = false,
     .read = [](Text v, Options& o) { return Store(o.tuning, NonEmpty(v)); }},
    {.name = "--compare",
     .placeholder = "DIR",
     .help = "--simulate: play the same seeds with the tuning files in DIR too",
     .needs = "a folder",
     .quotesBadValue = false,
     .read = [](Text v, Options& o) { return Store(o.compare, NonEmpty(v)); }},
    {.name = "--sweep",
     .placeholder = "MEMBER=V1,V2,...",
     .help = "--simulate: play each value of a member of the tuning (file.member, as\n"
             "money.moneyOnCrackRemove=5,10); given again, every point of the grid",
     .needs = "FILE.MEMBER=V1,V2,... (a tuning file's name without .json, a member, values)",
     .repeatable = true,
     .read =
         [](Text v, Options& o) {
           // The shape is checked before the text is added, and the text is kept whole. Each
           // giving adds one entry, in command-line order.
           if (!SweepShape(v)) return false;
           o.sweeps.push_back(v);
           return true;
         }},
    {.name = "--jobs",
     .placeholder = "N",
     .help = "--simulate: play at most N games at once (default: one per core)",
     .needs = "a whole number of games from 1 to 1024",
     .read = [](Text v, Options& o) { return Store(o.jobs, WholeIn(v, 1, kMaxJobs)); }},
    {.name = "--shard",
     .placeholder = "K/N",
     .help = "--simulate: play only the K-th of N shares of the games (by seed) and\n"
             "write their tables; --merge makes the report",
     .needs = "K/N with 1 <= K <= N <= 10000, for example 2/8",
     .read =
         [](Text v, Options& o) {
           // Stored as the pair K, N, both counted from 1.
           const auto shard = Shard(v);
           if (shard) o.shard = shard;
           return shard.has_value();
         }},
    {.name = "--merge",
     .placeholder = "DIR...",
     .help = "make one report in --out from the folders of a run's shards",
     .needs = "the folders of the shards",
     .quotesBadValue = false,
     .takesList = true,
     .read =
         [](Text v, Options& o) {
           // ParseOptions calls this once for each folder in the list, so folders gather in the
           // order given.
           if (v.empty()) return false;
           o.merge.push_back(v);
           return true;
         }},
    {.name = "--out",
     .placeholder = "DIR",
     .help = "--simulate, --merge: the folder for the tables and plots, created when\n"
             "missing; one that holds files is refused unless --force",
     .needs = "a folder",
     .quotesBadValue = false,
     .read = [](Text v, Options& o) { return Store(o.out, NonEmpty(v)); }},
    {.name = "--force",
     .help = "--simulate, --merge: clear an --out that holds an earlier run first",
     .read = SetFlag<&Options::force>},
#endif
    {.name = "--help",
     .alias = "-h",
     .help = "print this text",
     .read = SetFlag<&Options::help>},
};

// The empty-alias test matters: without it an empty argument would equal the empty alias of the
// first row and turn on --headless. The pointer returned points into kOptions, which ParseOptions
// relies on to work out the row's index.
const OptionRow* FindOption(std::string_view arg) {
  for (const OptionRow& row : kOptions) {
    if (arg == row.name || (!row.alias.empty() && arg == row.alias)) return &row;
  }
  return nullptr;
}

// Uses the spelling the user typed, not the row's name. For --dt 0 it gives "--dt needs a step in
// seconds above 0 and at most 1, not '0'".
std::string BadValue(std::string_view spelling, const OptionRow& row, std::string_view value) {
  std::string error = Join({spelling, " needs ", row.needs});
  if (row.quotesBadValue) error += Join({", not '", Excerpt(value), "'"});
  return error;
}

// "--frames N": the option as the usage shows it.
std::string Label(const OptionRow& row) {
  std::string label(row.name);
  if (!row.placeholder.empty()) label += Join({" ", row.placeholder});
  return label;
}

// The options' lines of the usage: every help text starts in one column, after the longest label.
std::string OptionLines() {
  // A first pass finds the width, since no line can be padded before the longest label is known.
  // The 2 keeps a gap of two spaces after that label.
  std::size_t column = 0;
  for (const OptionRow& row : kOptions) column = std::max(column, Label(row).size() + 2);
  std::string lines;
  for (const OptionRow& row : kOptions) {
    std::string label = Label(row);
    label.resize(column, ' ');
    std::string_view help = row.help;
    // Each pass writes one line of the help and cuts it off, newline included. The text after the
    // last newline is written below the loop, so a help text needs no newline at its end.
    for (auto end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
      lines += Join({"  ", label, help.substr(0, end), "\n"});
      help.remove_prefix(end + 1);
      // From the second line on the label is blanks of the same width, which keeps the help text
      // in its column.
      label.assign(column, ' ');
    }
    lines += Join({"  ", label, help, "\n"});
  }
  return lines;
}

// The simulation plays games of its own: its options go only with it, and nothing that
// shapes a single run goes with it.
// The options of a run's plan: what a merge takes from the shards' run.json instead.
const char* PlanOption(const Options& out) {
  // Names the first option found, in this order, or null when there is none. An optional counts as
  // soon as it holds a value, so --sell-at 0 is reported as given.
  return out.runs             ? "--runs"
         : out.seconds        ? "--seconds"
         : out.policy         ? "--policy"
         : out.sellAt         ? "--sell-at"
         : out.sessions       ? "--sessions"
         : out.tuning         ? "--tuning"
         : out.compare        ? "--compare"
         : !out.sweeps.empty() ? "--sweep"
         : out.shard          ? "--shard"
         : out.jobs           ? "--jobs"
                              : nullptr;
}

// The options that shape a single run, which a simulation's games do not take.
const char* SingleRunOption(const Options& out) {
  // The scene test can name kit outright, because the --scene reader lets through no name but
  // boiler and kit.
  return out.script              ? "--script"
         : out.autoplay          ? "--autoplay"
         : out.frames            ? "--frames"
         : out.dump              ? "--dump"
         : out.stats             ? "--stats"
         : out.saveDir           ? "--save-dir"
         : out.screenshot        ? "--screenshot"
         : out.scene != "boiler" ? "--scene kit"
         : out.away              ? "--away"
                                 : nullptr;
}

// Reports just the first conflict. The verdict is read from error itself, so error has to be empty
// on entry.
bool CheckMerge(const Options& out, std::string& error) {
  if (const char* single = SingleRunOption(out)) {
    error = Join({"--merge cannot be used with ", single});
  } else if (out.simulate) {
    error = "--merge makes a report from a run's shards: not with --simulate";
  } else if (const char* planned = PlanOption(out)) {
    error = Join({"--merge takes the run from the shards' run.json: not with ", planned});
  } else if (!out.out) {
    error = "--merge needs --out DIR";
  }
  return error.empty();
}

// Three cases in turn: a merge goes to CheckMerge, a run without --simulate may carry none of the
// simulation's options, and a simulation must have what it needs. Merge comes first because --out
// and --force belong to it as well, and the second case would refuse them.
bool CheckSimulation(const Options& out, std::string& error) {
  if (!out.merge.empty()) return CheckMerge(out, error);
  if (!out.simulate) {
    // --tuning is left out of this list on purpose of its meaning: it applies to every kind of
    // run.
    const char* alone = out.runs              ? "--runs"
                        : out.policy          ? "--policy"
                        : out.sellAt          ? "--sell-at"
                        : out.sessions        ? "--sessions"
                        : out.compare         ? "--compare"
                        : !out.sweeps.empty() ? "--sweep"
                        : out.jobs            ? "--jobs"
                        : out.shard           ? "--shard"
                        : out.out             ? "--out"
                        : out.force           ? "--force"
                                              : nullptr;
    if (alone) error = Join({alone, " is for --simulate"});
    return !alone;
  }
  // The order of the tests below counts: runs and seconds are known to be present before a later
  // test reads their values.
  const char* single = SingleRunOption(out);
  std::string fault;
  if (single) {
    fault = Join({"--simulate cannot be used with ", single});
  } else if (!out.runs) {
    fault = "--simulate needs --runs N";
  } else if (!out.seconds) {
    fault = "--simulate needs --seconds S";
  } else if (*out.seconds < kMinuteSeconds) {
    fault = "--simulate needs --seconds of at least 60, a game minute";
  } else if (!out.out) {
    fault = "--simulate needs --out DIR";
  } else if (!out.sweeps.empty() && out.compare) {
    fault = "--sweep and --compare cannot be used together: a sweep compares its own points";
  } else if (out.seed + *out.runs - 1 > 0xFFFFFFFFLL) {
    // The last seed is seed + runs - 1: seed 4294967295 with one run just fits, with two it does
    // not. The sum is done in long long, because runs is one, so it does not wrap at 32 bits.
    fault = Join({"--seed ", std::to_string(out.seed), " with --runs ", std::to_string(*out.runs),
                  " goes past seed 4294967295"});
  }
  if (!fault.empty()) error = fault;
  return fault.empty();
}

// The rules between options, once every option is read.
bool CheckCombination(const Options& out, std::string& error) {
  // The two limits on length meet here: --seconds may be within its own range and still mean too
  // many frames at a small step. 3600000 seconds at 0.01 would be 360 million frames, above the
  // 216 million allowed. The division is sound because the --dt reader refuses 0.
  if (out.seconds && *out.seconds / out.dt > static_cast<double>(kMaxRunFrames)) {
    error = Join({"--seconds ", std::to_string(static_cast<long long>(*out.seconds)), " at --dt ",
                  std::to_string(out.dt), " is more than ", std::to_string(kMaxRunFrames), " frames"});
    return false;
  }
  // Comes before the rules for single runs. The options those rules test are ones SingleRunOption
  // names, so a simulation or merge that passes here cannot trip them.
  if (!CheckSimulation(out, error)) return false;
  if (out.frames && out.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  if (out.away && out.scene != "boiler") {
    error = "--away plays time away in the boiler scene, not with --scene kit";
    return false;
  }
  if (out.autoplay && out.script) {
    error = "--autoplay and --script cannot be used together";
    return false;
  }
  // An autoplay run opens no window that could be closed to end it, so its length has to be given.
  if (out.autoplay && !out.frames && !out.seconds) {
    error = "--autoplay needs --seconds S or --frames N";
    return false;
  }
  // Asked once all options are known, since --headless may come after --screenshot or --dump. The
  // two need opposite answers: a screenshot needs a window, a dump needs a run without one.
  const bool windowed = OpensWindow(out);
  if (out.screenshot && !windowed) {
    error = "--screenshot is for window runs, not with --headless, --script or --autoplay";
    return false;
  }
  if (out.dump && windowed) {
    error = "--dump prints the state of a headless run: add --headless";
    return false;
  }
  return true;
}

}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it and
// pointers to its rows.
std::span<const OptionRow> OptionTable() { return kOptions; }

// A merge opens no window either, as it plays nothing.
bool OpensWindow(const Options& options) {
  return !options.headless && !options.script && !options.autoplay && !options.simulate && options.merge.empty();
}

// The conditional parts of the exit codes are neighbouring string literals with no commas between
// them, so they join into one piece whichever build is made. A comma added there would still
// compile, but each part has to keep its own punctuation and line breaks.
std::string UsageText() {
  return Join({"Usage: boilerworks [options]\n"
               "\n"
               "Without options the game opens in a portrait window (540 x 960, smaller where the\n"
               "display has less room; resize it as you like) and runs until it is closed; with\n"
               "--frames or --seconds the window closes after that long.\n"
               "\n"
               "Options:\n",
               OptionLines(),
               "\n"
               "Exit codes: 0 done; 1 a script expectation failed; 2 bad options, a bad script line\n"
               "or bad tuning files, or a save directory that is in use or cannot be used; 3 the\n"
               "window or its drawing cannot be set up"
#ifndef __EMSCRIPTEN__
               "; 4 a game of\n--simulate did not finish"
#endif
               "; 5 the run ended with changes the save store could\nnot write"
#ifndef __EMSCRIPTEN__
               "; 6 --simulate was stopped by SIGTERM or SIGINT (the report holds the games\nthat finished)"
#endif
               ".\n"});
}

// Values are stored as they are read, so after a false return out still holds those that came
// before the fault. Options that were not given keep whatever out held on entry.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  // One mark per row, not per spelling, so -h after --help counts as a repeat.
  bool given[std::size(kOptions)] = {};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionRow* row = FindOption(arg);
    if (!row) {
      error = Join({"unknown option '", Excerpt(arg), "'"});
      return false;
    }
    // A second value would silently win over the first: say so instead.
    bool& seen = given[row - kOptions];
    // Repeatable rows are let through because their readers add to a list instead of replacing a
    // value.
    if (seen && !row->repeatable) {
      error = Join({arg, " is given twice"});
      return false;
    }
    seen = true;
    // The placeholder does double duty: it is shown in the usage and also decides whether the
    // option takes a value.
    const bool takesValue = !row->placeholder.empty();
    // Has to come before the value is fetched below, which steps to the next argument without a
    // check of its own.
    if (takesValue && i + 1 >= args.size()) {
      error = Join({arg, " needs a value"});
      return false;
    }
    if (row->takesList) {
      // Stops with i on the last folder taken, so the outer loop's step lands on the next option.
      // For "--merge a b --out r" it takes a and b, then the outer loop goes on at --out.
      for (; i + 1 < args.size() && !args[i + 1].starts_with("--"); ++i) {
        if (!row->read(args[i + 1], out)) {
          error = BadValue(arg, *row, args[i + 1]);
          return false;
        }
      }
      // Catches "--merge --out r", where an argument does follow but is an option, so the earlier
      // test passes and the list stays empty. It looks at merge by name, so another row with
      // takesList would need its own test.
      if (out.merge.empty()) {
        error = Join({arg, " needs a value"});
        return false;
      }
      continue;
    }
    // The next argument is the value whatever it begins with, so "-" reaches --script and "-1"
    // reaches a number's reader, which refuses it by range.
    const std::string value = takesValue ? args[++i] : std::string();
    if (!row->read(value, out)) {
      error = BadValue(arg, *row, value);
      return false;
    }
  }
  // Left until the end so that the order of the options on the command line does not matter to the
  // rules between them.
  return CheckCombination(out, error);
}

}  // namespace app
