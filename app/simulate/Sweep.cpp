/*
 * Turns sweep arguments into tuning folders, one per grid point. ParseSweep splits an argument
 * into a file, a member and value texts; SweepGrid combines the value indices of several sweeps;
 * WritePointTuning copies the base files and overwrites the swept members. Value texts stay
 * unparsed until a point is written, so a malformed one is reported there.
 */
#include "app/simulate/Sweep.h"

#include <filesystem>
#include <fstream>

#include "app/simulate/Join.h"

namespace fs = std::filesystem;

namespace app {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// The dot is sought only before the equals sign, so decimals are left whole: "a.b=0.5,1" gives
// file "a", member "b" and values "0.5" and "1".
SweepMember ParseSweep(const std::string& text) {
  SweepMember sweep;
  const auto equals = text.find('=');
  const std::string name = text.substr(0, equals);
  const auto dot = name.find('.');
  sweep.file = name.substr(0, dot);
  sweep.member = name.substr(dot + 1);
  std::string values = text.substr(equals + 1);
  for (auto comma = values.find(','); comma != std::string::npos; comma = values.find(',')) {
    sweep.values.push_back(values.substr(0, comma));
    values.erase(0, comma + 1);
  }
  sweep.values.push_back(values);
  return sweep;
}

// Extends every point so far by each value of the next member. Members with 2 and 3 values give
// six points: (0,0), (0,1), (0,2), (1,0), (1,1), (1,2). No members give one empty point; a member
// without values empties the grid.
std::vector<std::vector<std::size_t>> SweepGrid(const std::vector<SweepMember>& members) {
  std::vector<std::vector<std::size_t>> points{{}};
  for (const SweepMember& member : members) {
    std::vector<std::vector<std::size_t>> longer;
    for (const auto& point : points) {
      for (std::size_t v = 0; v < member.values.size(); ++v) {
        longer.push_back(point);
        longer.back().push_back(v);
      }
    }
    points = std::move(longer);
  }
  return points;
}

Json TuningValues(const TuningSet& set) {
  Json values;
  values[kBoilerTuningFile] = TuningRecordToJson(set.boiler);
  values[kCameraTuningFile] = TuningRecordToJson(set.camera);
  values[kInputTuningFile] = TuningRecordToJson(set.input);
  values[kMoneyTuningFile] = TuningRecordToJson(set.money);
  values[kWeldTuningFile] = TuningRecordToJson(set.weld);
  for (UpgradeTypes type : kAllUpgradeTypes) values[UpgradeTuningFile(type)] = TuningRecordToJson(set.Upgrade(type));
  return values;
}

// `point` needs one index per member, in the same order. A false return leaves behind whatever was
// already written to the folder.
bool WritePointTuning(const std::string& base, const TuningSet& set, const std::vector<SweepMember>& members,
                      const std::vector<std::size_t>& point, const std::string& folder, std::string& error) {
  const Json values = TuningValues(set);
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    // copy_file without options refuses to overwrite, so the folder must not already hold these
    // files.
    if (entry.path().extension() == ".json") fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename(), ec);
    // Leaves at the first failure, before another copy could reset `ec`.
    if (ec) break;
  }
  if (ec) {
    error = Join({"cannot copy the tuning files of '", base, "' to '", folder, "': ", ec.message()});
    return false;
  }
  for (std::size_t m = 0; m < members.size(); ++m) {
    const SweepMember& sweep = members[m];
    const std::string file = sweep.file + ".json";
    const std::string& text = sweep.values[point[m]];
    // Must come before the lookup below, because indexing a const Json needs an existing key.
    if (!values.contains(file)) {
      error = Join({"--sweep ", sweep.Name(), ": the tuning has no file ", file});
      return false;
    }
    if (!values[file].contains(sweep.member)) {
      error = Join({"--sweep ", sweep.Name(), ": ", file, " has no member \"", sweep.member, "\""});
      return false;
    }
    // With exceptions off, a bad text such as a bare word yields a discarded value instead of
    // throwing.
    const Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) {
      error = Join({"--sweep ", sweep.Name(), ": '", text, "' is not a value (a number, true, false or a quoted text)"});
      return false;
    }
    const fs::path path = fs::path(folder) / file;
    std::ifstream in(path);
    // Read anew for each member, so two sweeps of the same file both end up in it.
    Json record = Json::parse(in, nullptr, false);
    in.close();
    if (!record.is_object()) record = Json::object();  // loading the point names what is wrong
    record[sweep.member] = value;
    // The temporary stream closes at the end of the statement, so the next member reads the
    // finished file.
    std::ofstream(path, std::ios::trunc) << record.dump(2) << "\n";
  }
  return true;
}

}  // namespace app
