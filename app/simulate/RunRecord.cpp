/*
 * Turns a run's record into the JSON of run.json and back. RecordJson nests Plan() beside the
 * shard, its seeds and the finished games; ReadRunRecord looks up the same keys one by one and
 * rebuilds the struct, so a key renamed on one side must be renamed on the other. The seeds of a
 * run and of a shard are computed from runs, firstSeed, shard and shards, so those fields must be
 * set first. Reading reports its faults by exceptions that end in one catch, as a message and
 * false.
 */
#include "app/simulate/RunRecord.h"

#include <filesystem>
#include <fstream>

#include "app/simulate/GameTable.h"
#include "app/simulate/Join.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

Json TuningJson(const RecordedTuning& tuning) {
  // An ordered_json keeps its keys in the order they were added, so TuningOf gets the members back
  // in the order of the sweep. A tuning outside a sweep writes an empty object.
  Json sweep = Json::object();
  for (const auto& [member, value] : tuning.sweep) sweep[member] = value;
  return {{"label", tuning.label},   {"directory", tuning.directory}, {"folder", tuning.folder},
          {"incomeMaxLevel", tuning.incomeMaxLevel}, {"sweep", sweep}, {"values", tuning.values}};
}

// A missing key or a value of the wrong type throws from at() or get(); ReadRunRecord catches it,
// so no field falls back to a default.
RecordedTuning TuningOf(const Json& json) {
  RecordedTuning tuning;
  tuning.label = json.at("label").get<std::string>();
  tuning.directory = json.at("directory").get<std::string>();
  tuning.folder = json.at("folder").get<std::string>();
  tuning.incomeMaxLevel = json.at("incomeMaxLevel").get<int>();
  for (const auto& [member, value] : json.at("sweep").items()) tuning.sweep.emplace_back(member, value.get<std::string>());
  tuning.values = json.at("values");
  // A folder name that leaves the run's folder would read tables from elsewhere.
  if (tuning.folder.empty() || tuning.folder.find('/') != std::string::npos || tuning.folder.starts_with(".")) {
    throw std::runtime_error(Join({"tuning folder '", tuning.folder, "' is not a folder name"}));
  }
  return tuning;
}

}  // namespace

std::vector<std::uint32_t> RunRecord::Seeds() const {
  std::vector<std::uint32_t> seeds;
  for (int i = 0; i < runs; ++i) seeds.push_back(firstSeed + static_cast<std::uint32_t>(i));
  return seeds;
}

// Deals the seeds out in turn, so that the shards of a run overlap nowhere and together give
// Seeds(). With firstSeed 1, 8 runs and shard 2/3, i is 1, 4, 7 and the seeds are 2, 5, 8. Needs
// shards of at least 1, or i would not advance; a shard numbered above runs gets none.
std::vector<std::uint32_t> RunRecord::ShardSeeds() const {
  std::vector<std::uint32_t> seeds;
  for (int i = shard - 1; i < runs; i += shards) seeds.push_back(firstSeed + static_cast<std::uint32_t>(i));
  return seeds;
}

Json RunRecord::Plan() const {
  Json tuningList = Json::array();
  for (const RecordedTuning& tuning : tunings) tuningList.push_back(TuningJson(tuning));
  return {{"runs", runs},
          {"seconds", seconds},
          {"firstSeed", firstSeed},
          {"dt", dt},
          {"screen", Join({std::to_string(screenWidth), "x", std::to_string(screenHeight)})},
          {"playerText", playerText},
          {"player", player},
          {"sweep", sweep},
          {"tunings", tuningList}};
}

Json RunRecord::SharedPlan() const {
  Json plan = Plan();
  // Plan() returned a new value, so the erasing leaves the record as it was. Label, folder, sweep
  // and values stay and are compared.
  for (Json& tuning : plan["tunings"]) tuning.erase("directory");
  return plan;
}

Json RecordJson(const RunRecord& record) {
  Json finished = Json::object();
  for (const auto& [folder, seeds] : record.finished) finished[folder] = seeds;
  // The seeds are written for whoever reads the file: ReadRunRecord skips them, as ShardSeeds()
  // can compute them again.
  return {{"build", record.build},
          {"plan", record.Plan()},
          {"shard", Join({std::to_string(record.shard), "/", std::to_string(record.shards)})},
          {"seeds", record.ShardSeeds()},
          {"finished", finished},
          {"stopped", record.stopped}};
}

bool WriteRunRecord(const std::string& folder, const RunRecord& record, std::string& error) {
  return WriteWhole((std::filesystem::path(folder) / "run.json").string(), RecordJson(record).dump(2) + "\n", error);
}

bool ReadRunRecord(const std::string& folder, RunRecord& record, std::string& error) {
  const std::string path = (std::filesystem::path(folder) / "run.json").string();
  std::ifstream file(path);
  if (!file) {
    error = Join({"'", folder, "' holds no run.json: it is not the folder of a run or of a shard"});
    return false;
  }
  // With false as its last argument parse does not throw but returns a discarded value, which the
  // try block turns into the same kind of error as the rest.
  const Json json = Json::parse(file, nullptr, false);
  try {
    if (json.is_discarded()) throw std::runtime_error("not JSON");
    // Filled apart and moved into `record` at the very end, so a failed read leaves the caller's
    // record untouched.
    RunRecord read;
    read.build = json.at("build").get<std::string>();
    const Json& plan = json.at("plan");
    read.runs = plan.at("runs").get<int>();
    read.seconds = plan.at("seconds").get<double>();
    read.firstSeed = plan.at("firstSeed").get<std::uint32_t>();
    read.dt = plan.at("dt").get<double>();
    const std::string screen = plan.at("screen").get<std::string>();
    read.screenWidth = std::stoi(screen.substr(0, screen.find('x')));
    read.screenHeight = std::stoi(screen.substr(screen.find('x') + 1));
    read.playerText = plan.at("playerText").get<std::string>();
    read.player = plan.at("player");
    read.sweep = plan.at("sweep").get<std::vector<std::string>>();
    for (const Json& tuning : plan.at("tunings")) read.tunings.push_back(TuningOf(tuning));
    const std::string shard = json.at("shard").get<std::string>();
    // "2/3" is cut at the slash into shard 2 and shards 3; stoi throws on text without a number.
    read.shard = std::stoi(shard.substr(0, shard.find('/')));
    read.shards = std::stoi(shard.substr(shard.find('/') + 1));
    for (const auto& [name, seeds] : json.at("finished").items()) read.finished[name] = seeds.get<std::vector<std::uint32_t>>();
    read.stopped = json.at("stopped").get<bool>();
    // ShardSeeds() and the merge's search for missing shards count on shard lying in 1 to shards.
    if (read.runs < 1 || read.shards < 1 || read.shard < 1 || read.shard > read.shards || read.tunings.empty()) {
      throw std::runtime_error("its runs or shard are out of range");
    }
    record = std::move(read);
    return true;
  } catch (const std::exception& e) {
    error = Join({path, ": not a run's record (", e.what(), ")"});
    return false;
  }
}

}  // namespace app
