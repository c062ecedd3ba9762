#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WeldSystemDataSO;

// The saved layout of the weld system: how many routes exist and how many welders of each
// merge level they hold. It lives as compact JSON text under one key of the engine's store,
// {"routeCount":1,"welderCounts":[1,0,0,0,0]}, and every change through the *OnSaveData /
// *ToSaveData calls is written at once, one store write per change. Loading never writes
// a readable record back; the next change does.
//
// Stored text that cannot be read (not JSON, not an object, a member missing or of the wrong
// type, the key holding a number) is copied under a backup key (kDamagedKey, then
// kDamagedKey + "-2", "-3", ... when taken) and replaced by a fresh record, with a warning
// naming the key and the fault. A readable record is repaired in place: a short list is
// padded with zeros, a long one kept as stored (warning), a negative count reads as 0 and a
// route count outside 0 to kMaxRouteCount is brought into it (warnings; the original text
// is kept under the backup key).
class WeldSystemSaveData {
 public:
  static constexpr const char* kStoreKey = "WeldSystemSaveData";
  static constexpr const char* kDamagedKey = "WeldSystemSaveData.damaged";
  // The most routes a stored layout may name: far beyond what play builds, few enough that a
  // damaged count cannot exhaust memory at start-up.
  static constexpr std::int32_t kMaxRouteCount = 1000;

  // Number of routes, counting the base route.
  std::int32_t routeCount = 0;
  // Entry i is the number of welders of merge level i + 1.
  std::vector<std::int32_t> welderCounts;

  // An empty record: no routes, no entries.
  WeldSystemSaveData() = default;
  // A fresh record: `maxMergeLevel` zero counts and the given route count.
  WeldSystemSaveData(int maxMergeLevel, std::int32_t routeCount);
  WeldSystemSaveData(const WeldSystemDataSO& data, std::int32_t routeCount);

  // The record for this run: a fresh one with route count 0, replaced by the stored one when
  // the key exists; when it does not, the fresh record is written at once.
  static WeldSystemSaveData InitWeldSystemSaveData(int maxMergeLevel);

  // Replaces this record with the stored one (see the class comment for damaged text). An
  // empty stored string leaves the record as it is.
  void LoadWeldSystemSaveData(int maxMergeLevel);
  // Writes ToJson() under kStoreKey.
  void SaveWeldSystemData() const;

  // In-memory changes, no store write.
  void IncreaseRouteCount();
  // `_mergeLevel` is the 0-based entry index (merge level - 1). An index outside the list
  // changes nothing and returns false.
  bool AddWelderInfo(int _mergeLevel);
  // Lowers the entry, never below 0.
  bool RemoveWelderInfo(int _mergeLevel);

  // Changes written at once. These take the 1-based merge level of the welder.
  void IncreaseRouteCountOnSaveData();
  // A level outside the list is skipped with a warning and nothing is written.
  void AddWelderInfoToSaveData(int mergeLevel);
  void RemoveWelderInfoFromSaveData(int mergeLevel);

  // The counts list itself, entry i for merge level i + 1.
  const std::vector<std::int32_t>& GetActiveWeldLevelCountsDataList() const { return welderCounts; }

  // The stored form: both members in order, no spaces.
  std::string ToJson() const;
  // The same text into `out`, in its storage.
  void WriteJson(std::string& out) const;

  bool operator==(const WeldSystemSaveData&) const = default;
};
