#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/TuningLoader.h"
#include "game/data/TuningMembers.h"

namespace {

namespace fs = std::filesystem;

// One int or float member with the bounds the member list gives it.
struct Bound {
  std::string name;
  double min;
  double max;
  bool integer;
};

// A visitor that records the bounds instead of reading or writing.
struct BoundsCollector {
  void Int(std::string_view name, int&, int min, int max) {
    bounds.push_back({std::string(name), static_cast<double>(min), static_cast<double>(max), true});
  }
  void Float(std::string_view name, float&, float min, float max) {
    bounds.push_back({std::string(name), min, max, false});
  }
  void Bool(std::string_view, bool&) {}
  void Mask(std::string_view, std::uint32_t&) {}
  template <typename E, std::size_t N>
  void Enum(std::string_view, E&, const std::array<E, N>&, const char* (*)(E)) {}
  void Excluded(std::string_view, std::string_view) {}

  std::vector<Bound> bounds;
};

template <typename Record>
std::vector<Bound> BoundsOf() {
  Record record;
  BoundsCollector collector;
  VisitTuningMembers(collector, record);
  return collector.bounds;
}

// The file holding only the member with `value`, read into `record`.
template <typename Record>
bool LoadOne(const Bound& bound, double value, Record& record, std::string& error) {
  nlohmann::json file = nlohmann::json::object();
  if (bound.integer) {
    file[bound.name] = static_cast<std::int64_t>(value);
  } else {
    file[bound.name] = value;
  }
  return ParseTuningRecord(file.dump(), "tuning.json", record, error);
}

// Both bounds are taken and kept; a step beyond either is refused, naming the member. The
// record goes from one bound to the other and back, so that each is seen to arrive even
// where the default sits on one of them.
template <typename Record>
void ExpectEdgesChecked(const char* kind) {
  for (const Bound& bound : BoundsOf<Record>()) {
    const std::string label = std::string(kind) + "." + bound.name;
    Record loaded;
    for (double edge : {bound.min, bound.max, bound.min}) {
      std::string error;
      EXPECT_TRUE(LoadOne(bound, edge, loaded, error)) << label << ": " << error;
      EXPECT_EQ(TuningRecordToJson(loaded)[bound.name].template get<float>(), static_cast<float>(edge)) << label;
    }
    const double step = bound.integer ? 1.0 : (bound.max - bound.min) / 1000.0;
    for (double outside : {bound.min - step, bound.max + step}) {
      Record record;
      std::string error;
      EXPECT_FALSE(LoadOne(bound, outside, record, error)) << label << " " << outside;
      EXPECT_NE(error.find("\"" + bound.name + "\" must be"), std::string::npos) << label << ": " << error;
    }
  }
}

TEST(TuningBoundsTest, EveryBoundIsTakenAndAStepBeyondIsRefused) {
  ExpectEdgesChecked<BoilerSystemDataSO>("boiler");
  ExpectEdgesChecked<CameraDataSO>("camera");
  ExpectEdgesChecked<InputDataSO>("input");
  ExpectEdgesChecked<MoneySystemDataSO>("money");
  ExpectEdgesChecked<UpgradeDataSO>("upgrade");
  ExpectEdgesChecked<WeldSystemDataSO>("weld");
}

// The bounds column of each member row of docs/TUNING.md, by member name: rows read
// "| `name` | type | default | scene | bounds | meaning |".
std::map<std::string, std::string> DocumentedBounds() {
  std::ifstream doc(fs::path(BOILERWORKS_SOURCE_DIR) / "docs" / "TUNING.md");
  std::map<std::string, std::string> bounds;
  std::string line;
  while (std::getline(doc, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    std::vector<std::string> cells;
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell.substr(1, cell.size() - 2));
    if (cells.size() == 6) bounds[cells[0].substr(1, cells[0].size() - 2)] = cells[4];
  }
  return bounds;
}

// "1,000" as 1000.
double Number(std::string text) {
  std::erase(text, ',');
  return std::stod(text);
}

template <typename Record>
void ExpectDocumented(const std::map<std::string, std::string>& documented) {
  for (const Bound& bound : BoundsOf<Record>()) {
    const auto row = documented.find(bound.name);
    ASSERT_NE(row, documented.end()) << bound.name << " has no row in docs/TUNING.md";
    const std::string& cell = row->second;
    const auto to = cell.find(" to ");
    ASSERT_NE(to, std::string::npos) << bound.name << ": " << cell;
    // Compared as floats, the precision of a float member.
    EXPECT_EQ(static_cast<float>(Number(cell.substr(0, to))), static_cast<float>(bound.min)) << bound.name;
    EXPECT_EQ(static_cast<float>(Number(cell.substr(to + 4))), static_cast<float>(bound.max)) << bound.name;
  }
}

TEST(TuningBoundsTest, DocsGiveEveryMembersBounds) {
  const std::map<std::string, std::string> documented = DocumentedBounds();
  ExpectDocumented<BoilerSystemDataSO>(documented);
  ExpectDocumented<CameraDataSO>(documented);
  ExpectDocumented<InputDataSO>(documented);
  ExpectDocumented<MoneySystemDataSO>(documented);
  ExpectDocumented<UpgradeDataSO>(documented);
  ExpectDocumented<WeldSystemDataSO>(documented);
}

}  // namespace
