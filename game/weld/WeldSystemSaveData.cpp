#include "game/weld/WeldSystemSaveData.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/data/StoredValues.h"
#include "game/data/WeldSystemDataSO.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kRouteCount = "routeCount";
constexpr const char* kWelderCounts = "welderCounts";

engine::KeyValueStore& Store() { return engine::SaveStore::Current(); }

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string.
std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append(1, '"').append(name).append(1, '"');
  return quoted;
}

// Empty when `value` is a 32-bit signed integer; otherwise what was found instead.
std::string IntFault(const Json& value) {
  if (!value.is_number_integer()) {
    return value.is_number_float() ? "the number " + value.dump() : std::string(value.type_name());
  }
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t{kMax}
                                               : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
  return fits ? "" : "the integer " + value.dump() + ", outside the 32-bit range";
}

std::string WrongType(std::string_view member, std::string_view expected, std::string_view found) {
  return "has " + std::string(member) + " of the wrong type (expected " + std::string(expected) + ", found " +
         std::string(found) + ")";
}

// Reads the stored text into `out`; returns the fault, empty when the text was read.
// `ignored` collects members that have no place in the record.
std::string Parse(const std::string& text, WeldSystemSaveData& out, std::vector<std::string>& ignored) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    // A syntax error, or a number too large for any type (an out-of-range error).
    return std::string("is not valid JSON (") + e.what() + ")";
  }
  if (!json.is_object()) return "is not a JSON object (found " + std::string(json.type_name()) + ")";
  for (const char* member : {kRouteCount, kWelderCounts}) {
    if (!json.contains(member)) return "lacks the member " + Quoted(member);
  }
  const Json& route = json[kRouteCount];
  if (std::string fault = IntFault(route); !fault.empty()) {
    return WrongType(Quoted(kRouteCount), "a 32-bit integer", fault);
  }
  const Json& counts = json[kWelderCounts];
  if (!counts.is_array()) return WrongType(Quoted(kWelderCounts), "an array of integers", counts.type_name());
  std::vector<std::int32_t> read;
  read.reserve(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (std::string fault = IntFault(counts[i]); !fault.empty()) {
      return WrongType(Quoted(kWelderCounts) + "[" + std::to_string(i) + "]", "a 32-bit integer", fault);
    }
    read.push_back(counts[i].get<std::int32_t>());
  }
  for (const auto& item : json.items()) {
    if (item.key() != kRouteCount && item.key() != kWelderCounts) ignored.push_back(item.key());
  }
  out.routeCount = route.get<std::int32_t>();
  out.welderCounts = std::move(read);
  return "";
}

std::string Prefix() { return std::string("Stored ") + Quoted(WeldSystemSaveData::kStoreKey) + " "; }

// Pads a short list with zeros, keeps a long one, brings the route count and every welder
// count into what the game can hold. Returns what had to change, one line each.
std::vector<std::string> Repair(WeldSystemSaveData& record, int maxMergeLevel) {
  const auto wanted = static_cast<std::size_t>(std::max(maxMergeLevel, 0));
  const std::size_t stored = record.welderCounts.size();
  if (stored < wanted) {
    engine::Log::Info(Prefix() + "has " + std::to_string(stored) + " welder counts for " + std::to_string(wanted) +
                      " merge levels; the missing levels read as 0");
    record.welderCounts.resize(wanted, 0);
  } else if (stored > wanted) {
    engine::Log::Warning(Prefix() + "has " + std::to_string(stored) + " welder counts for " + std::to_string(wanted) +
                         " merge levels; the counts above level " + std::to_string(wanted) +
                         " are kept as stored and build no welder");
  }
  std::vector<std::string> repairs;
  constexpr std::int32_t kMost = WeldSystemSaveData::kMaxRouteCount;
  if (record.routeCount < 0 || record.routeCount > kMost) {
    const std::int32_t repaired = std::clamp(record.routeCount, 0, kMost);
    repairs.push_back("has " + Quoted(kRouteCount) + " " + std::to_string(record.routeCount) + ", outside 0 to " +
                      std::to_string(kMost) + "; it reads as " + std::to_string(repaired));
    record.routeCount = repaired;
  }
  for (std::size_t i = 0; i < record.welderCounts.size(); ++i) {
    std::int32_t& count = record.welderCounts[i];
    if (count >= 0) continue;
    repairs.push_back("has a negative count for merge level " + std::to_string(i + 1) + " (" + std::to_string(count) +
                      "); it reads as 0");
    count = 0;
  }
  return repairs;
}

// The kind of value under `key` when it is a number (a damaged store), else null.
const char* OtherKindAt(const engine::KeyValueStore& store, const std::string& key) {
  const auto entries = store.Entries();
  const auto it = entries.find(key);
  if (it == entries.end()) return nullptr;
  if (std::holds_alternative<std::int32_t>(it->second)) return "an integer";
  if (std::holds_alternative<float>(it->second)) return "a float";
  return nullptr;
}

}  // namespace

WeldSystemSaveData::WeldSystemSaveData(int maxMergeLevel, std::int32_t routeCount)
    : routeCount(routeCount), welderCounts(static_cast<std::size_t>(std::max(maxMergeLevel, 0)), 0) {}

WeldSystemSaveData::WeldSystemSaveData(const WeldSystemDataSO& data, std::int32_t routeCount)
    : WeldSystemSaveData(data.maxMergeLevel, routeCount) {}

WeldSystemSaveData WeldSystemSaveData::InitWeldSystemSaveData(int maxMergeLevel) {
  WeldSystemSaveData record(maxMergeLevel, 0);
  if (Store().HasKey(kStoreKey)) {
    record.LoadWeldSystemSaveData(maxMergeLevel);
  } else {
    record.SaveWeldSystemData();
  }
  return record;
}

void WeldSystemSaveData::LoadWeldSystemSaveData(int maxMergeLevel) {
  engine::KeyValueStore& store = Store();
  if (!store.HasKey(kStoreKey)) return;
  const std::string text = store.GetString(kStoreKey);
  std::string fault;
  std::vector<std::string> ignored;
  WeldSystemSaveData read;
  if (text.empty()) {
    const char* kind = OtherKindAt(store, kStoreKey);
    if (!kind) return;  // an empty string holds no layout: keep this record
    fault = std::string("holds ") + kind + ", not JSON text";
  } else {
    fault = Parse(text, read, ignored);
  }
  // The next write replaces the stored value (a fresh layout at once, a repaired or trimmed
  // one with the next change), so the original is kept first, once.
  if (!fault.empty()) {
    const std::string backup = StoredValues::KeepOriginal(store, kStoreKey);
    engine::Log::Warning(Prefix() + fault + "; the original is kept under " + Quoted(backup) +
                         " and a fresh layout is used");
    *this = WeldSystemSaveData(maxMergeLevel, 0);
    SaveWeldSystemData();
    return;
  }
  std::vector<std::string> changes;
  for (const std::string& name : ignored) {
    changes.push_back("has the unknown member " + Quoted(name) + ", which is ignored");
  }
  for (std::string& repair : Repair(read, maxMergeLevel)) changes.push_back(std::move(repair));
  if (!changes.empty()) {
    const std::string backup = StoredValues::KeepOriginal(store, kStoreKey);
    for (const std::string& change : changes) {
      engine::Log::Warning(Prefix() + change + "; the original is kept under " + Quoted(backup));
    }
  }
  *this = std::move(read);
}

// A save is written at a merge or a new welder, in a frame of play: the key and the text are
// kept between saves, so that writing one allocates nothing once the text has reached its
// length.
void WeldSystemSaveData::SaveWeldSystemData() const {
  static const std::string key = kStoreKey;
  static std::string text;
  WriteJson(text);
  Store().SetString(key, text);
}

std::string WeldSystemSaveData::ToJson() const {
  std::string text;
  WriteJson(text);
  return text;
}

namespace {
void AppendInt(std::string& out, std::int32_t value) {
  char digits[std::numeric_limits<std::int32_t>::digits10 + 3];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}
}  // namespace

void WeldSystemSaveData::WriteJson(std::string& out) const {
  out.assign("{\"").append(kRouteCount).append("\":");
  AppendInt(out, routeCount);
  out.append(",\"").append(kWelderCounts).append("\":[");
  for (std::size_t i = 0; i < welderCounts.size(); ++i) {
    if (i > 0) out.append(1, ',');
    AppendInt(out, welderCounts[i]);
  }
  out.append("]}");
}

void WeldSystemSaveData::IncreaseRouteCount() { ++routeCount; }

bool WeldSystemSaveData::AddWelderInfo(int _mergeLevel) {
  if (_mergeLevel < 0 || static_cast<std::size_t>(_mergeLevel) >= welderCounts.size()) return false;
  ++welderCounts[static_cast<std::size_t>(_mergeLevel)];
  return true;
}

bool WeldSystemSaveData::RemoveWelderInfo(int _mergeLevel) {
  if (_mergeLevel < 0 || static_cast<std::size_t>(_mergeLevel) >= welderCounts.size()) return false;
  std::int32_t& count = welderCounts[static_cast<std::size_t>(_mergeLevel)];
  count = std::max(count - 1, 0);
  return true;
}

void WeldSystemSaveData::IncreaseRouteCountOnSaveData() {
  IncreaseRouteCount();
  SaveWeldSystemData();
}

namespace {
void WarnLevelOutside(const char* what, int mergeLevel, std::size_t levels) {
  engine::Log::Warning(std::string(what) + ": merge level " + std::to_string(mergeLevel) + " has no entry in " +
                       Quoted(WeldSystemSaveData::kStoreKey) + " (" + std::to_string(levels) +
                       " levels); nothing is saved");
}
}  // namespace

void WeldSystemSaveData::AddWelderInfoToSaveData(int mergeLevel) {
  if (!AddWelderInfo(mergeLevel - 1)) {
    return WarnLevelOutside("AddWelderInfoToSaveData", mergeLevel, welderCounts.size());
  }
  SaveWeldSystemData();
}

void WeldSystemSaveData::RemoveWelderInfoFromSaveData(int mergeLevel) {
  if (!RemoveWelderInfo(mergeLevel - 1)) {
    return WarnLevelOutside("RemoveWelderInfoFromSaveData", mergeLevel, welderCounts.size());
  }
  SaveWeldSystemData();
}
