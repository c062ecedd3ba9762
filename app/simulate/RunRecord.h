#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

// One tuning of a run: what its games played with and where their tables are.
struct RecordedTuning {
  std::string label;      // in the legends and tables
  std::string directory;  // the folder it came from, or how a sweep point was made of one
  std::string folder;     // of its tables, below the run's folder: games, compare, point-3
  int incomeMaxLevel = 0;
  // For a point of a sweep: each member's value, in the order of the sweep.
  std::vector<std::pair<std::string, std::string>> sweep;
  nlohmann::ordered_json values;  // every record's values, by file
};

// What a run.json holds. The plan is what every shard of a run shares; the rest says
// which share this folder holds and what of it is done.
struct RunRecord {
  std::string build;  // the commit and the build type
  // The plan.
  int runs = 0;
  double seconds = 0.0;
  std::uint32_t firstSeed = 1;
  double dt = 0.0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::string playerText;          // as the report names it
  nlohmann::ordered_json player;   // its rules, as a player file gives them
  std::vector<std::string> sweep;  // the members of a sweep, in order
  std::vector<RecordedTuning> tunings;
  // This folder.
  int shard = 1;
  int shards = 1;
  std::map<std::string, std::vector<std::uint32_t>> finished;  // the seeds done, by tuning folder
  bool stopped = false;

  // The seeds of the run (all shards) and of this shard, in order.
  std::vector<std::uint32_t> Seeds() const;
  std::vector<std::uint32_t> ShardSeeds() const;
  // Everything the shards of one run share.
  nlohmann::ordered_json Plan() const;
  // The plan without the tuning folders' paths, which may differ from machine to machine
  // while their values, which are compared, do not.
  nlohmann::ordered_json SharedPlan() const;
};

nlohmann::ordered_json RecordJson(const RunRecord& record);

// Writes run.json into the folder. False, with `error` naming the file, when it cannot.
bool WriteRunRecord(const std::string& folder, const RunRecord& record, std::string& error);

// Reads the folder's run.json. False, with `error` naming the file and what is wrong, when
// it is missing or not a run's record.
bool ReadRunRecord(const std::string& folder, RunRecord& record, std::string& error);

}  // namespace app
