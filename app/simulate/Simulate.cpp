#include "app/simulate/Simulate.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <memory>
#include <thread>

#include "app/Driver.h"
#include "app/simulate/Children.h"
#include "app/simulate/GameRun.h"
#include "app/simulate/Join.h"
#include "app/simulate/PolicyName.h"
#include "app/simulate/Report.h"
#include "scene/BoilerScene.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// One tuning folder of the run: where its games' tables go below --out.
struct Tuning {
  std::string option;  // "--tuning" or "--compare", for the messages
  std::string directory;
  std::string label;
  std::string gamesFolder;
  std::shared_ptr<const TuningSet> set;
};

std::string LabelOf(const std::string& directory, bool given) {
  if (!given) return "scene";
  const fs::path path = fs::path(directory).lexically_normal();
  const std::string name = (path.has_filename() ? path.filename() : path.parent_path().filename()).string();
  return name.empty() ? directory : name;
}

bool LoadTuning(Tuning& tuning, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(tuning.directory, ec)) {
    err << "boilerworks: " << tuning.option << " '" << tuning.directory << "' is not a folder\n";
    return false;
  }
  auto set = std::make_shared<TuningSet>();
  std::string error;
  if (!LoadTuningSet(tuning.directory, *set, error)) {
    err << "boilerworks: the tuning files in '" << tuning.directory << "' cannot be used:\n" << error << "\n";
    return false;
  }
  tuning.set = std::move(set);
  return true;
}

std::vector<Tuning> TuningsOf(const Options& options) {
  std::vector<Tuning> tunings;
  tunings.push_back({"--tuning", options.tuning.value_or(scene::TuningDirectory()),
                     LabelOf(options.tuning.value_or(""), options.tuning.has_value()), "games", nullptr});
  if (options.compare) {
    std::string label = LabelOf(*options.compare, true);
    if (label == tunings.front().label) label += " (compare)";
    tunings.push_back({"--compare", *options.compare, label, "compare", nullptr});
  }
  return tunings;
}

// Makes the folders of the tables and tries a file in each, so that a folder that cannot
// be written stops the run before any game is played.
bool PrepareOut(const std::string& out, const std::vector<Tuning>& tunings, std::ostream& err) {
  for (const Tuning& tuning : tunings) {
    const fs::path folder = fs::path(out) / tuning.gamesFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path probe = folder / ".written";
    bool written = false;
    if (!ec) {
      std::ofstream file(probe);
      file << "ok\n";
      file.close();
      written = !file.fail();
    }
    std::error_code ignored;
    fs::remove(probe, ignored);
    if (!written) {
      err << "boilerworks: --out '" << out << "' cannot be written"
          << (ec ? Join({": ", ec.message()}) : std::string()) << "\n";
      return false;
    }
  }
  return true;
}

std::string TablePath(const std::string& out, const Tuning& tuning, std::uint32_t seed) {
  return (fs::path(out) / tuning.gamesFolder / Join({"seed-", std::to_string(seed), ".csv"})).string();
}

// The progress line: rewritten in place on a terminal, a line per game otherwise.
class Progress {
 public:
  Progress(std::ostream& err, int total) : err_(err), total_(total), terminal_(::isatty(STDERR_FILENO) == 1) {}

  void GameEnded() {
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

// The child's part: one game, its table written, its log's warnings handed on.
int PlayOne(const Options& options, const Tuning& tuning, std::uint32_t seed, std::ostream& err) {
  PlayerRules player = BuiltInRules(*ParsePolicyName(options.policy.value_or("greedy")));
  if (options.sellAt) player.sellAtFill = static_cast<float>(*options.sellAt);
  GameSetup setup{tuning.set, std::move(player), seed, *options.seconds, options.dt, options.screenWidth,
                  options.screenHeight};
  GameNotes notes;
  const GameTable table = PlayGame(setup, notes);
  for (const std::string& line : notes.logLines) err << "boilerworks: seed " << seed << ": " << line << "\n";
  if (notes.timeStopped) err << "boilerworks: seed " << seed << ": game time does not pass (time scale 0); stopped\n";
  std::string error;
  if (!WriteGameTable(TablePath(*options.out, tuning, seed), table, error)) {
    err << "boilerworks: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunSimulation(const Options& options, std::ostream& out, std::ostream& err) {
  std::vector<Tuning> tunings = TuningsOf(options);
  for (Tuning& tuning : tunings) {
    if (!LoadTuning(tuning, err)) return kExitBadInput;
  }
  if (!PrepareOut(*options.out, tunings, err)) return kExitBadInput;
  const int runs = static_cast<int>(*options.runs);
  const int total = runs * static_cast<int>(tunings.size());
  const int atOnce = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string player = options.policy.value_or("greedy");
  if (options.sellAt) player += Join({" (selling at a fill of ", NumberText(*options.sellAt), ")"});
  const RunDescription run{runs, *options.seconds, player, options.seed};
  err << "simulate: " << total << " games (" << runs << " of " << NumberText(run.seconds) << " s for each tuning), "
      << std::min(atOnce, total) << " at a time\n";
  Progress progress(err, total);
  std::vector<std::string> faults;
  auto seedOf = [&](int index) { return options.seed + static_cast<std::uint32_t>(index % runs); };
  RunInChildren(
      total, atOnce, [&](int index) { return PlayOne(options, tunings[index / runs], seedOf(index), err); },
      [&](int index, const std::string& fault) {
        progress.GameEnded();
        if (!fault.empty()) {
          faults.push_back(Join({"seed ", std::to_string(seedOf(index)), " (", tunings[index / runs].label, "): ", fault}));
        }
      });
  if (!faults.empty()) {
    for (const std::string& fault : faults) err << "boilerworks: the game of " << fault << "\n";
    return kExitGameFailed;
  }
  std::vector<TuningResult> results;
  for (const Tuning& tuning : tunings) {
    TuningResult result;
    result.label = tuning.label;
    result.directory = tuning.directory;
    result.incomeMaxLevel = tuning.set->Upgrade(UpgradeTypes::Income).MaxUpgradeCount();
    for (int i = 0; i < runs; ++i) {
      const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(i);
      GameTable table;
      std::string error;
      if (!ReadGameTable(TablePath(*options.out, tuning, seed), table, error)) {
        err << "boilerworks: " << error << "\n";
        return kExitGameFailed;
      }
      result.seeds.push_back(seed);
      result.games.push_back(std::move(table));
    }
    Summarise(result);
    for (const auto& [seed, stall] : result.stalls) err << "boilerworks: stall: " << StallText(result, seed, stall) << "\n";
    results.push_back(std::move(result));
  }
  std::string error;
  if (!WriteReport(*options.out, run, results, error)) {
    err << "boilerworks: " << error << "\n";
    return kExitBadInput;
  }
  out << SummaryMarkdown(run, results) << "\n" << "The plots: " << (fs::path(*options.out) / "index.html").string() << "\n";
  return kExitDone;
}

}  // namespace app
