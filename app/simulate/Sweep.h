#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/TuningLoader.h"

namespace app {

// One --sweep: a member of one tuning file and the values it takes, as given.
struct SweepMember {
  std::string file;    // "money", for money.json
  std::string member;  // "moneyOnCrackRemove"
  std::vector<std::string> values;

  std::string Name() const { return file + "." + member; }
};

// Reads "money.moneyOnCrackRemove=5,10" (the shape the options checked).
SweepMember ParseSweep(const std::string& text);

// The points of the grid, each the index of a value of every member; the last member's
// value changes fastest.
std::vector<std::vector<std::size_t>> SweepGrid(const std::vector<SweepMember>& members);

// Writes the tuning files of the folder `base` (whose records `set` holds) into `folder`
// with each member set to the point's value. False, with `error` naming the sweep, when a
// file or a member is not the tuning's or a value is not JSON; the point's folder is
// checked by loading it afterwards.
bool WritePointTuning(const std::string& base, const TuningSet& set, const std::vector<SweepMember>& members,
                      const std::vector<std::size_t>& point, const std::string& folder, std::string& error);

// Every record's values, by file name, as the files would hold them.
nlohmann::ordered_json TuningValues(const TuningSet& set);

}  // namespace app
