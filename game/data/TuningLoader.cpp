/*
 * Turns JSON files or text into tuning records and records back into JSON, with one member visitor
 * per record serving both directions. Loads fill a copy and assign it to the caller's record only
 * on success, so a failure leaves that record as it was. Loading a whole set applies the same rule
 * across its files and gathers the faults of all of them instead of stopping at the first.
 */
#include "game/data/TuningLoader.h"

#include <cctype>
#include <filesystem>

#include "engine/json/Json.h"
#include "engine/json/JsonMemberReader.h"
#include "engine/json/JsonMemberWriter.h"
#include "game/data/TuningMembers.h"

namespace {

// Starts from the caller's values, so a member the reader leaves alone keeps what it had. The
// visit itself returns nothing; Finish decides whether the copy may replace `out`.
template <typename Record>
bool Read(const nlohmann::ordered_json& file, const std::string& source, Record& out, std::string& error) {
  Record record = out;
  engine::JsonMemberReader reader(file, source);
  VisitTuningMembers(reader, record);
  if (!reader.Finish(error)) return false;
  out = std::move(record);
  return true;
}

// The path doubles as the source name for the reader. When the file can't be read, Read is skipped
// and `error` stays as ReadJsonFile left it.
template <typename Record>
bool Load(const std::string& path, Record& out, std::string& error) {
  nlohmann::ordered_json file;
  return engine::ReadJsonFile(path, file, error) && Read(file, path, out, error);
}

template <typename Record>
bool Parse(std::string_view text, const std::string& source, Record& out, std::string& error) {
  nlohmann::ordered_json file;
  return engine::ParseJson(text, source, file, error) && Read(file, source, out, error);
}

// Takes the record by value, so the visitor gets a modifiable copy while the public functions keep
// const references.
template <typename Record>
nlohmann::ordered_json ToJson(Record record) {
  engine::JsonMemberWriter writer;
  VisitTuningMembers(writer, record);
  return writer.Result();
}

// Guards against an upgrade file holding the record of another upgrade. Load assigns its target as
// soon as the JSON is accepted, before the type is compared, so it is given a local copy here and
// `out` changes only after both checks.
bool LoadUpgrade(const std::string& path, UpgradeTypes type, UpgradeDataSO& out, std::string& error) {
  UpgradeDataSO record = out;
  if (!Load(path, record, error)) return false;
  if (record.UpgradeType() != type) {
    error = path + ": member \"UpgradeType\" must be \"" + UpgradeTypesName(type) +
            "\" in this file, found \"" + UpgradeTypesName(record.UpgradeType()) + "\"";
    return false;
  }
  out = record;
  return true;
}

// Adds the fault lines of one file to the list of all of them.
void Collect(bool loaded, const std::string& fileError, std::string& errors) {
  if (loaded) return;
  errors += (errors.empty() ? "" : "\n") + fileError;
}

}  // namespace

// These overloads are the linkable entry points to the templates above, which are local to this
// source file. A new record type needs one in each of the three groups: load, parse and write.
bool LoadTuningRecord(const std::string& path, BoilerSystemDataSO& out, std::string& error) {
  return Load(path, out, error);
}
bool LoadTuningRecord(const std::string& path, CameraDataSO& out, std::string& error) {
  return Load(path, out, error);
}
bool LoadTuningRecord(const std::string& path, InputDataSO& out, std::string& error) {
  return Load(path, out, error);
}
bool LoadTuningRecord(const std::string& path, MoneySystemDataSO& out, std::string& error) {
  return Load(path, out, error);
}
// Does not compare the upgrade type with an expected one; LoadUpgrade does that for a whole set.
bool LoadTuningRecord(const std::string& path, UpgradeDataSO& out, std::string& error) {
  return Load(path, out, error);
}
bool LoadTuningRecord(const std::string& path, WeldSystemDataSO& out, std::string& error) {
  return Load(path, out, error);
}

bool ParseTuningRecord(std::string_view text, const std::string& source, BoilerSystemDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}
bool ParseTuningRecord(std::string_view text, const std::string& source, CameraDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}
bool ParseTuningRecord(std::string_view text, const std::string& source, InputDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}
bool ParseTuningRecord(std::string_view text, const std::string& source, MoneySystemDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}
bool ParseTuningRecord(std::string_view text, const std::string& source, UpgradeDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}
bool ParseTuningRecord(std::string_view text, const std::string& source, WeldSystemDataSO& out, std::string& error) {
  return Parse(text, source, out, error);
}

nlohmann::ordered_json TuningRecordToJson(const BoilerSystemDataSO& record) { return ToJson(record); }
nlohmann::ordered_json TuningRecordToJson(const CameraDataSO& record) { return ToJson(record); }
nlohmann::ordered_json TuningRecordToJson(const InputDataSO& record) { return ToJson(record); }
nlohmann::ordered_json TuningRecordToJson(const MoneySystemDataSO& record) { return ToJson(record); }
nlohmann::ordered_json TuningRecordToJson(const UpgradeDataSO& record) { return ToJson(record); }
nlohmann::ordered_json TuningRecordToJson(const WeldSystemDataSO& record) { return ToJson(record); }

// Gives each upgrade record the type it is looked up by. Reading starts from a copy of the record,
// so this type stands until a file sets another.
TuningSet::TuningSet() {
  for (UpgradeTypes type : kAllUpgradeTypes) Upgrade(type).SetUpgradeType(type);
}

std::string UpgradeTuningFile(UpgradeTypes type) {
  std::string name = UpgradeTypesName(type);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char can hold. A type named "Abc" would give "upgrade_abc.json".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "upgrade_" + name + ".json";
}

bool LoadTuningSet(const std::string& directory, TuningSet& out, std::string& error) {
  const std::filesystem::path dir(directory);
  auto path = [&](const std::string& file) { return (dir / file).string(); };
  TuningSet set = out;
  std::string errors;
  std::string fileError;
  // `fileError` is passed by reference, so Collect sees the text Load has just written, whatever
  // order the arguments are evaluated in. The string is reused for each file; text left from an
  // earlier failure does no harm, since Collect ignores it when the load succeeded.
  Collect(Load(path(kBoilerTuningFile), set.boiler, fileError), fileError, errors);
  Collect(Load(path(kCameraTuningFile), set.camera, fileError), fileError, errors);
  Collect(Load(path(kInputTuningFile), set.input, fileError), fileError, errors);
  Collect(Load(path(kMoneyTuningFile), set.money, fileError), fileError, errors);
  Collect(Load(path(kWeldTuningFile), set.weld, fileError), fileError, errors);
  for (UpgradeTypes type : kAllUpgradeTypes) {
    Collect(LoadUpgrade(path(UpgradeTuningFile(type)), type, set.Upgrade(type), fileError), fileError,
            errors);
  }
  // Success is judged by the collected text alone, so a failing load has to leave a message. One
  // bad file rejects the whole set, including the records that loaded into the copy.
  if (!errors.empty()) {
    error = errors;
    return false;
  }
  out = std::move(set);
  return true;
}
