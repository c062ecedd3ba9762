#pragma once
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/BoilerSystemDataSO.h"
#include "game/data/CameraDataSO.h"
#include "game/data/InputDataSO.h"
#include "game/data/MoneySystemDataSO.h"
#include "game/data/UpgradeDataSO.h"
#include "game/data/UpgradeTypes.h"
#include "game/data/WeldSystemDataSO.h"

// Loading tuning records from their JSON files. A file holds one object whose members are
// named as the record's fields (the upgrade record's by its property names). A member the
// file leaves out keeps the value the record had before the load, its default for a fresh
// record. An unknown member, a wrong type, a number outside the member's bounds (listed in
// TuningMembers.h) or an unknown enum name fails the load: `error` gets one line per fault,
// each naming the file and the member, and `out` is left untouched. So does a file that
// cannot be used at all (missing, a folder, too large, not JSON, nested too deep), with one
// line naming the file and what is wrong with it. Materials and route templates are set by
// the scene and have no place in the files.
bool LoadTuningRecord(const std::string& path, BoilerSystemDataSO& out, std::string& error);
bool LoadTuningRecord(const std::string& path, CameraDataSO& out, std::string& error);
bool LoadTuningRecord(const std::string& path, InputDataSO& out, std::string& error);
bool LoadTuningRecord(const std::string& path, MoneySystemDataSO& out, std::string& error);
bool LoadTuningRecord(const std::string& path, UpgradeDataSO& out, std::string& error);
bool LoadTuningRecord(const std::string& path, WeldSystemDataSO& out, std::string& error);

// The same from the text of a file; `source` stands for its path in the messages.
bool ParseTuningRecord(std::string_view text, const std::string& source, BoilerSystemDataSO& out, std::string& error);
bool ParseTuningRecord(std::string_view text, const std::string& source, CameraDataSO& out, std::string& error);
bool ParseTuningRecord(std::string_view text, const std::string& source, InputDataSO& out, std::string& error);
bool ParseTuningRecord(std::string_view text, const std::string& source, MoneySystemDataSO& out, std::string& error);
bool ParseTuningRecord(std::string_view text, const std::string& source, UpgradeDataSO& out, std::string& error);
bool ParseTuningRecord(std::string_view text, const std::string& source, WeldSystemDataSO& out, std::string& error);

// The record as its file would hold it, every member in declaration order.
nlohmann::ordered_json TuningRecordToJson(const BoilerSystemDataSO& record);
nlohmann::ordered_json TuningRecordToJson(const CameraDataSO& record);
nlohmann::ordered_json TuningRecordToJson(const InputDataSO& record);
nlohmann::ordered_json TuningRecordToJson(const MoneySystemDataSO& record);
nlohmann::ordered_json TuningRecordToJson(const UpgradeDataSO& record);
nlohmann::ordered_json TuningRecordToJson(const WeldSystemDataSO& record);

// Every tuning record of the scene: one of each kind and one upgrade record per upgrade type.
struct TuningSet {
  TuningSet();

  UpgradeDataSO& Upgrade(UpgradeTypes type) { return upgrades[static_cast<std::size_t>(type)]; }
  const UpgradeDataSO& Upgrade(UpgradeTypes type) const { return upgrades[static_cast<std::size_t>(type)]; }

  BoilerSystemDataSO boiler;
  CameraDataSO camera;
  InputDataSO input;
  MoneySystemDataSO money;
  WeldSystemDataSO weld;
  // Indexed by the UpgradeTypes value; each starts with its own type and the defaults.
  std::array<UpgradeDataSO, kAllUpgradeTypes.size()> upgrades;
};

// File names within a tuning directory.
inline constexpr const char* kBoilerTuningFile = "boiler.json";
inline constexpr const char* kCameraTuningFile = "camera.json";
inline constexpr const char* kInputTuningFile = "input.json";
inline constexpr const char* kMoneyTuningFile = "money.json";
inline constexpr const char* kWeldTuningFile = "weld.json";
// "upgrade_" and the type's name in lower case: "upgrade_addwelder.json".
std::string UpgradeTuningFile(UpgradeTypes type);

// Loads every record from the directory's files (all of them must exist). Each upgrade file
// must hold the record of its own type. On failure `error` lists the faults of every file
// and `out` is left untouched.
bool LoadTuningSet(const std::string& directory, TuningSet& out, std::string& error);
