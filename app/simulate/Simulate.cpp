/*
 * Runs the simulate command: plays each seed of a run under each tuning in child processes, or
 * merges the folders of earlier shards, and makes the report. The games hand their results over as
 * files: PlayOne writes two tables a game, run.json lists the finished seeds, and MakeReport reads
 * back just those. A sharded run stops after writing run.json, and MergeShards later copies the
 * shards' tables into one folder and reports from there. Options and tunings are checked before
 * the output folder is cleared, so the order of the steps in RunSimulation and MergeShards
 * matters.
 */
#include "app/simulate/Simulate.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <thread>

#include "app/Driver.h"
#include "app/simulate/BuildVersionText.h"
#include "app/simulate/Children.h"
#include "app/simulate/EventLog.h"
#include "app/simulate/GameRun.h"
#include "app/simulate/Join.h"
#include "app/simulate/PlayerFile.h"
#include "app/simulate/Report.h"
#include "app/simulate/RunRecord.h"
#include "app/simulate/Sweep.h"
#include "scene/BoilerScene.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// A tuning of the run with its records loaded, beside what run.json says of it.
struct Tuning {
  RecordedTuning recorded;
  std::shared_ptr<const TuningSet> set;
};

// The last part of the path names the tuning. "tunings/fast/" has no filename after its slash, so
// the parent's is taken: "fast". For "/" both are empty and the text stands as given.
std::string LabelOf(const std::string& directory, bool given) {
  if (!given) return "scene";
  const fs::path path = fs::path(directory).lexically_normal();
  const std::string name = (path.has_filename() ? path.filename() : path.parent_path().filename()).string();
  return name.empty() ? directory : name;
}

// Needs recorded.directory set beforehand; fills in incomeMaxLevel, values and the set, and only
// once the files have loaded. `option` serves the message alone.
bool LoadTuning(const std::string& option, Tuning& tuning, std::ostream& err) {
  const std::string& directory = tuning.recorded.directory;
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    err << "boilerworks: " << option << " '" << directory << "' is not a folder\n";
    return false;
  }
  auto set = std::make_shared<TuningSet>();
  std::string error;
  if (!LoadTuningSet(directory, *set, error)) {
    err << "boilerworks: the tuning files in '" << directory << "' cannot be used:\n" << error << "\n";
    return false;
  }
  tuning.recorded.incomeMaxLevel = set->Upgrade(UpgradeTypes::Income).MaxUpgradeCount();
  tuning.recorded.values = TuningValues(*set);
  tuning.set = std::move(set);
  return true;
}

// Gives "out/games/seed-7.csv" for seed 7 of the folder games. PlayOne, MakeReport and MergeShards
// all find a game's files by this one rule.
std::string TablePath(const std::string& out, const std::string& folder, std::uint32_t seed, const char* suffix) {
  return (fs::path(out) / folder / Join({"seed-", std::to_string(seed), suffix})).string();
}

// An --out to write into: missing (it is made), empty, or with --force the folder of an
// earlier run, which is cleared. Tried with a file, so that a folder that cannot be written
// stops the run before any game is played.
bool PrepareOut(const std::string& out, bool force, std::ostream& err) {
  std::error_code ec;
  if (fs::is_directory(out, ec) && !fs::is_empty(out, ec)) {
    if (!force) {
      err << "boilerworks: --out '" << out << "' is not empty (an earlier run?): give --force to clear it first, "
          << "or another folder\n";
      return false;
    }
    // A run.json is the sign of an earlier run; without it --force could empty a folder that has
    // nothing to do with the simulator.
    if (!fs::exists(fs::path(out) / "run.json", ec)) {
      err << "boilerworks: --force clears only the folder of an earlier run, and '" << out << "' holds no run.json\n";
      return false;
    }
    for (const auto& entry : fs::directory_iterator(out, ec)) fs::remove_all(entry.path(), ec);
  }
  fs::create_directories(out, ec);
  const fs::path probe = fs::path(out) / ".written";
  bool written = false;
  if (!ec) {
    std::ofstream file(probe);
    file << "ok\n";
    // Closing flushes the buffer, so a full disk shows in fail() here and not after the test.
    file.close();
    written = !file.fail();
  }
  // A second error code, so that removing the probe does not overwrite the one the message below
  // reports.
  std::error_code ignored;
  fs::remove(probe, ignored);
  if (!written) {
    err << "boilerworks: --out '" << out << "' cannot be written" << (ec ? Join({": ", ec.message()}) : std::string()) << "\n";
  }
  return written;
}

// The progress line: rewritten in place on a terminal, a line per game otherwise.
class Progress {
 public:
  // The terminal is looked for on the process's standard error, whatever stream is passed in.
  Progress(std::ostream& err, int total) : err_(err), total_(total), terminal_(::isatty(STDERR_FILENO) == 1) {}

  void GameEnded() {
    // The count only grows, so after "\r" the new text covers the old one entirely. The flush is
    // needed because on a terminal the line has no newline until the last game.
    ++done_;
    err_ << (terminal_ ? "\r" : "") << "simulate: " << done_ << "/" << total_ << " games done" << (terminal_ ? "" : "\n");
    if (terminal_ && done_ == total_) err_ << "\n";
    err_.flush();
  }

 private:
  std::ostream& err_;
  int total_;
  bool terminal_;
  int done_ = 0;
};

// MergeShards compares this text, so shards of the same version but of different build types are
// not merged.
std::string BuildText() { return Join({BOILERWORKS_BUILD_VERSION, " (", BOILERWORKS_BUILD_TYPE, ")"}); }

// The player --policy names, with --sell-at's threshold.
bool LoadPlayer(const Options& options, PlayerRules& player, std::string& text, std::ostream& err) {
  const std::string policy = options.policy.value_or("greedy");
  std::string error;
  if (!ReadPlayerFile(PlayerFilePath(policy), player, error)) {
    err << "boilerworks: --policy " << policy << ": " << error << "\n";
    return false;
  }
  text = player.name;
  if (options.sellAt) {
    // The options overwrite the player's own rules, not just the text, so they reach the plan
    // through PlayerJson and shards played with different thresholds do not merge.
    player.sellAtFill = static_cast<float>(*options.sellAt);
    text += Join({" (selling at a fill of ", NumberText(*options.sellAt), ")"});
  }
  if (options.sessions) {
    // The option is in minutes, the rules in seconds: 10 and 50 become 600 and 3000. The text
    // keeps the minutes.
    player.sessions = PlayerRules::Sessions{options.sessions->first * 60.0, options.sessions->second * 60.0};
    text += Join({" (playing ", NumberText(options.sessions->first), " min, then away ",
                  NumberText(options.sessions->second), " min, in turn)"});
  }
  return true;
}

// The tunings of the run: --tuning (or the scene's) and --compare, or the points of the
// sweep made of the first, written below --out.
bool PlanTunings(const Options& options, const std::string& out, std::vector<Tuning>& tunings, std::ostream& err) {
  // The base is loaded even for a sweep, since each point is made from its directory and set. The
  // level count and the values are left empty here for LoadTuning to fill.
  Tuning base;
  base.recorded = {LabelOf(options.tuning.value_or(""), options.tuning.has_value()),
                   options.tuning.value_or(scene::TuningDirectory()), "games", 0, {}, {}};
  if (!LoadTuning("--tuning", base, err)) return false;
  if (options.compare) {
    Tuning compare;
    std::string label = LabelOf(*options.compare, true);
    // "a/fast" and "b/fast" would both be called "fast" in the tables, so the second becomes "fast
    // (compare)".
    if (label == base.recorded.label) label += " (compare)";
    compare.recorded = {label, *options.compare, "compare", 0, {}, {}};
    if (!LoadTuning("--compare", compare, err)) return false;
    tunings = {std::move(base), std::move(compare)};
    return true;
  }
  if (options.sweeps.empty()) {
    tunings = {std::move(base)};
    return true;
  }
  std::vector<SweepMember> members;
  for (const std::string& text : options.sweeps) members.push_back(ParseSweep(text));
  const auto grid = SweepGrid(members);
  // grid[p][m] is an index into the values of member m, not a value: with values 10, 20, 30 an
  // index of 2 picks 30.
  for (std::size_t p = 0; p < grid.size(); ++p) {
    Tuning point;
    // Numbered from 1, so the first point is point-1. The same name serves twice: below tunings/
    // for the point's tuning files, and directly below --out for its games' tables.
    const std::string folder = Join({"point-", std::to_string(p + 1)});
    const std::string directory = (fs::path(out) / "tunings" / folder).string();
    std::string error;
    if (!WritePointTuning(base.recorded.directory, *base.set, members, grid[p], directory, error)) {
      err << "boilerworks: " << error << "\n";
      return false;
    }
    std::string label;
    for (std::size_t m = 0; m < members.size(); ++m) {
      const std::string& value = members[m].values[grid[p][m]];
      point.recorded.sweep.emplace_back(members[m].Name(), value);
      label += Join({m > 0 ? ", " : "", members[m].Name(), "=", value});
    }
    point.recorded.label = label;
    // LoadTuning opens this path, so it has to be the real folder until the load is done; only
    // then does the description take its place.
    point.recorded.directory = directory;
    point.recorded.folder = folder;
    if (!LoadTuning("--sweep", point, err)) return false;
    // The report names the folder it was made of, the same on every shard.
    point.recorded.directory = Join({base.recorded.directory, " with ", label});
    tunings.push_back(std::move(point));
  }
  return true;
}

// The child's part: one game, its table and its events written, its log's warnings handed on.
int PlayOne(const RunRecord& record, const PlayerRules& player, const Tuning& tuning, std::uint32_t seed,
            const std::string& out, std::ostream& err) {
  GameSetup setup{tuning.set, player, seed, record.seconds, record.dt, record.screenWidth, record.screenHeight};
  GameNotes notes;
  const GameTable table = PlayGame(setup, notes);
  for (const std::string& line : notes.logLines) err << "boilerworks: seed " << seed << ": " << line << "\n";
  // Not a failure: the tables up to that moment are still written and the game counts as finished.
  if (notes.timeStopped) err << "boilerworks: seed " << seed << ": game time does not pass (time scale 0); stopped\n";
  std::string error;
  const GameLabels labels{seed, player.name, tuning.recorded.label};
  // Both files have to be written for the game to count, as MakeReport reads the pair. A failure
  // of either returns 1.
  if (!WriteEventLog(TablePath(out, tuning.recorded.folder, seed, ".events.csv"), notes.events, error) ||
      !WriteGameTable(TablePath(out, tuning.recorded.folder, seed, ".csv"), labels, table, error)) {
    err << "boilerworks: " << error << "\n";
    return 1;
  }
  return 0;
}

// The report from the tables below `out` of every game run.json says is finished.
int MakeReport(const std::string& out, const RunRecord& record, std::ostream& stdOut, std::ostream& err) {
  std::vector<TuningResult> results;
  int done = 0;
  for (const RecordedTuning& tuning : record.tunings) {
    TuningResult result;
    result.label = tuning.label;
    result.directory = tuning.directory;
    result.incomeMaxLevel = tuning.incomeMaxLevel;
    result.sweep = tuning.sweep;
    // A tuning with no finished games still gets a result with empty lists, so the results keep
    // the order and number of the tunings.
    const auto found = record.finished.find(tuning.folder);
    std::vector<std::uint32_t> seeds = found == record.finished.end() ? std::vector<std::uint32_t>{} : found->second;
    std::sort(seeds.begin(), seeds.end());
    for (std::uint32_t seed : seeds) {
      GameTable table;
      EventLog events;
      std::string error;
      if (!ReadGameTable(TablePath(out, tuning.folder, seed, ".csv"), table, error) ||
          !ReadEventLog(TablePath(out, tuning.folder, seed, ".events.csv"), events, error)) {
        err << "boilerworks: " << error << "\n";
        return kExitGameFailed;
      }
      // seeds, games and events grow together: the same index in all three is the same game.
      result.seeds.push_back(seed);
      result.games.push_back(std::move(table));
      result.events.push_back(std::move(events));
    }
    done += static_cast<int>(seeds.size());
    // Must come before the loop below, which reads result.stalls; nothing else here fills them.
    Summarise(result);
    for (const auto& [seed, stall] : result.stalls) err << "boilerworks: stall: " << StallText(result, seed, stall) << "\n";
    results.push_back(std::move(result));
  }
  // The games done stand beside the games asked for: 50 runs of 2 tunings make 100, of which a
  // stopped run may have finished fewer.
  const RunDescription run{record.runs, record.seconds, record.playerText, record.firstSeed, done,
                           record.runs * static_cast<int>(record.tunings.size()), record.sweep};
  std::string error;
  if (!WriteReport(out, run, results, error)) {
    err << "boilerworks: " << error << "\n";
    return kExitBadInput;
  }
  stdOut << SummaryMarkdown(run, results) << "\n" << "The plots: " << (fs::path(out) / "index.html").string() << "\n";
  return kExitDone;
}

int StoppedExit(std::ostream& err) {
  err << "boilerworks: stopped by signal " << StopOnSignal::Asked() << "; the report holds the games that finished\n";
  return kExitStopped;
}

}  // namespace

// The caller must have set out, and for a run also runs and seconds: they are dereferenced
// unchecked. A merge takes its plan from the shards and leaves here at once.
int RunSimulation(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.merge.empty()) return MergeShards(options, out, err);
  const std::string& folder = *options.out;
  RunRecord record;
  PlayerRules player;
  if (!LoadPlayer(options, player, record.playerText, err)) return kExitBadInput;
  // The tunings are loaded before --out is cleared, so that a fault leaves an earlier run
  // alone; a sweep's points are written below --out, once it is ready.
  std::vector<Tuning> tunings;
  {
    // Without the sweeps PlanTunings writes nothing to disk. For a run that has none, this is
    // already the final list.
    Options unswept = options;
    unswept.sweeps.clear();
    if (!PlanTunings(unswept, folder, tunings, err)) return kExitBadInput;
  }
  if (!PrepareOut(folder, options.force, err)) return kExitBadInput;
  if (!options.sweeps.empty()) {
    // PlanTunings appends the points of a sweep, so the base tuning from the first call has to go
    // or it would be played as well.
    tunings.clear();
    if (!PlanTunings(options, folder, tunings, err)) {
      std::error_code ec;
      // The points written before the fault are removed, so no half-made sweep is left behind.
      fs::remove_all(fs::path(folder) / "tunings", ec);
      return kExitBadInput;
    }
  }
  for (const Tuning& tuning : tunings) {
    std::error_code ec;
    // The children only open files, so the folders must exist before the first game starts.
    fs::create_directories(fs::path(folder) / tuning.recorded.folder, ec);
  }
  record.build = BuildText();
  record.runs = static_cast<int>(*options.runs);
  record.seconds = *options.seconds;
  record.firstSeed = options.seed;
  record.dt = options.dt;
  record.screenWidth = options.screenWidth;
  record.screenHeight = options.screenHeight;
  record.player = PlayerJson(player);
  for (const std::string& sweep : options.sweeps) record.sweep.push_back(ParseSweep(sweep).Name());
  // Copied after loading, when the values and the income level are filled in; both become part of
  // the plan in run.json.
  for (const Tuning& tuning : tunings) record.tunings.push_back(tuning.recorded);
  // Without --shard the record keeps its defaults, 1/1, and ShardSeeds() below gives all the
  // seeds.
  if (options.shard) std::tie(record.shard, record.shards) = *options.shard;

  const std::vector<std::uint32_t> seeds = record.ShardSeeds();
  const int perTuning = static_cast<int>(seeds.size());
  const int total = perTuning * static_cast<int>(tunings.size());
  // hardware_concurrency may return 0 when the number is unknown, hence at least 1.
  const int atOnce = static_cast<int>(options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency())));
  // The message names no more games at a time than there are: 3 games with 8 jobs say 3.
  err << "simulate: " << total << " games (" << perTuning << " of " << NumberText(record.seconds) << " s for each of "
      << tunings.size() << (tunings.size() == 1 ? " tuning" : " tunings") << "), " << std::min(atOnce, std::max(total, 1))
      << " at a time\n";
  // An entry for each tuning, even if none of its games finishes, so that run.json lists it with
  // an empty list.
  for (const Tuning& tuning : tunings) record.finished[tuning.recorded.folder] = {};
  Progress progress(err, total);
  std::vector<std::string> faults;
  // Set up before the first child starts and kept to the end of the function; Asked() is 0 as long
  // as no signal has come.
  StopOnSignal stop;
  // One index stands for a tuning and a seed, tuning by tuning: with 10 seeds each, index 13 is
  // the second tuning's fourth seed. Both callbacks must split it the same way, or a game would be
  // recorded under another's name.
  RunInChildren(
      total, atOnce,
      [&](int index) { return PlayOne(record, player, tunings[index / perTuning], seeds[index % perTuning], folder, err); },
      [&](int index, const std::string& fault) {
        const Tuning& tuning = tunings[index / perTuning];
        const std::uint32_t seed = seeds[index % perTuning];
        // An empty text means the game finished. "stopped" is neither a success nor a fault: the
        // game is just left out of the finished ones. Other faults are collected and printed after
        // the run, clear of the progress line.
        if (fault.empty()) {
          progress.GameEnded();
          record.finished[tuning.recorded.folder].push_back(seed);
        } else if (fault != "stopped") {
          faults.push_back(Join({"seed ", std::to_string(seed), " (", tuning.recorded.label, "): ", fault}));
        }
      });
  record.stopped = StopOnSignal::Asked() != 0;
  // Games were added in the order they ended, which changes from run to run with several at a
  // time; sorting makes the record independent of it.
  for (auto& [name, done] : record.finished) std::sort(done.begin(), done.end());
  std::string error;
  // Written before the faults are looked at, so a run with failed games still leaves a record of
  // those that finished.
  if (!WriteRunRecord(folder, record, error)) {
    err << "boilerworks: " << error << "\n";
    return kExitBadInput;
  }
  if (!faults.empty()) {
    for (const std::string& fault : faults) err << "boilerworks: the game of " << fault << "\n";
    return kExitGameFailed;
  }
  // A shard holds only part of the seeds, so it ends with its tables and run.json and makes no
  // report.
  if (record.shards > 1) {
    std::size_t done = 0;
    for (const auto& [name, seeds] : record.finished) done += seeds.size();
    out << "Shard " << record.shard << "/" << record.shards << ": the tables of " << done << " games are in " << folder
        << "; make the report with --merge and every shard's folder.\n";
    return record.stopped ? StoppedExit(err) : kExitDone;
  }
  const int code = MakeReport(folder, record, out, err);
  // A stop only replaces the code of a report that went well; a failed report keeps its own.
  return code == kExitDone && record.stopped ? StoppedExit(err) : code;
}

int MergeShards(const Options& options, std::ostream& out, std::ostream& err) {
  const std::string& folder = *options.out;
  std::vector<RunRecord> shards;
  std::error_code ec;
  for (const std::string& dir : options.merge) {
    // equivalent compares the folders themselves, so another spelling of the same path is caught
    // too. Clearing --out with --force would otherwise delete a shard before it is copied. It
    // needs both paths to exist, so that is asked first.
    if (fs::exists(folder, ec) && fs::exists(dir, ec) && fs::equivalent(folder, dir, ec)) {
      err << "boilerworks: --out '" << folder << "' is one of the --merge folders; give the report a folder of its own\n";
      return kExitBadInput;
    }
    RunRecord record;
    std::string error;
    if (!ReadRunRecord(dir, record, error)) {
      err << "boilerworks: --merge: " << error << "\n";
      return kExitBadInput;
    }
    shards.push_back(std::move(record));
  }
  // Not empty, since RunSimulation comes here only with --merge folders. shards[i] was read from
  // options.merge[i], and the loops below rely on that pairing.
  const RunRecord& first = shards.front();
  std::set<int> given;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    const RunRecord& shard = shards[i];
    const std::string& dir = options.merge[i];
    std::string fault;
    // The first shard stands for the run and the others are measured against it. The plan is
    // compared before the build, so a folder of a different run is reported as that, whatever
    // built it.
    if (shard.SharedPlan() != first.SharedPlan() || shard.shards != first.shards) {
      fault = Join({"'", dir, "' is a shard of another run than '", options.merge.front(), "' (its run.json plans other games)"});
    } else if (shard.build != first.build) {
      fault = Join({"'", dir, "' was played by another build (", shard.build, ", not ", first.build, ")"});
    } else if (!given.insert(shard.shard).second) {
      fault = Join({"shard ", std::to_string(shard.shard), "/", std::to_string(shard.shards), " is given twice"});
    }
    if (!fault.empty()) {
      err << "boilerworks: --merge: " << fault << "\n";
      return kExitBadInput;
    }
  }
  std::string missing;
  // ReadRunRecord keeps shard numbers within 1 to shards, so a gap in the set is a missing shard:
  // with 1 and 3 of 4 given, the text is "2/4, 4/4".
  for (int k = 1; k <= first.shards; ++k) {
    if (!given.count(k)) missing += Join({missing.empty() ? "" : ", ", std::to_string(k), "/", std::to_string(first.shards)});
  }
  if (!missing.empty()) {
    err << "boilerworks: --merge: the shards " << missing << " are missing\n";
    return kExitBadInput;
  }
  // Cleared only once the shards are known to fit together, so a refused merge leaves an earlier
  // report alone.
  if (!PrepareOut(folder, options.force, err)) return kExitBadInput;
  RunRecord merged = first;
  // As shard 1/1 the merged record covers all the seeds of the run, and reads like that of a run
  // played in one piece.
  merged.shard = merged.shards = 1;
  merged.finished.clear();
  merged.stopped = false;
  for (std::size_t i = 0; i < shards.size(); ++i) {
    // One stopped shard marks the whole merge as stopped, since its games may be incomplete.
    merged.stopped = merged.stopped || shards[i].stopped;
    for (const auto& [name, seeds] : shards[i].finished) {
      fs::create_directories(fs::path(folder) / name, ec);
      // Only seeds listed as finished are copied, so a table left by a game that did not finish
      // stays behind.
      for (std::uint32_t seed : seeds) {
        for (const char* suffix : {".csv", ".events.csv"}) {
          fs::copy_file(TablePath(options.merge[i], name, seed, suffix), TablePath(folder, name, seed, suffix),
                        fs::copy_options::overwrite_existing, ec);
          if (ec) {
            err << "boilerworks: --merge: cannot copy " << TablePath(options.merge[i], name, seed, suffix) << ": "
                << ec.message() << "\n";
            return kExitGameFailed;
          }
        }
        merged.finished[name].push_back(seed);
      }
    }
  }
  // Shards follow each other here: 1, 3, 5 from the first of two and 2, 4 from the second are put
  // back into order.
  for (auto& [name, seeds] : merged.finished) std::sort(seeds.begin(), seeds.end());
  std::string error;
  if (!WriteRunRecord(folder, merged, error)) {
    err << "boilerworks: " << error << "\n";
    return kExitBadInput;
  }
  return MakeReport(folder, merged, out, err);
}

}  // namespace app
