#include <map>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/json/Json.h"
#include "game/data/TuningLoader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const fs::path kAssets = fs::path(BOILERWORKS_SOURCE_DIR) / "assets" / "tuning";

// A scratch directory of tuning files, removed again at the end of the test.
class TuningFiles {
 public:
  // The directory is named after the running test, so an object may only be made inside a test
  // body: outside one, current_test_info() returns null. Clearing the directory first drops files
  // that an aborted run left behind, which could otherwise stand in for a file the test expects to
  // be missing. Two objects alive in one test would share the directory, and the first to go would
  // delete the other's files.
  TuningFiles() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("boilerworks_tuning_" + std::string(test->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~TuningFiles() { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller gets the path and loads the file. Opening it truncates, so a second Write of the
    // same name replaces the content.
    std::ofstream(dir_ / name) << content;
    return Path(name);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

// Every file of a tuning directory, with a fresh record's members.
void WriteDefaultSet(const TuningFiles& files) {
  files.Write(kBoilerTuningFile, TuningRecordToJson(BoilerSystemDataSO{}).dump());
  files.Write(kCameraTuningFile, TuningRecordToJson(CameraDataSO{}).dump());
  files.Write(kInputTuningFile, TuningRecordToJson(InputDataSO{}).dump());
  files.Write(kMoneyTuningFile, TuningRecordToJson(MoneySystemDataSO{}).dump());
  files.Write(kWeldTuningFile, TuningRecordToJson(WeldSystemDataSO{}).dump());
  // The record's own type has to be set before it is written: a type that differs from the file's
  // slot makes the whole set fail, as EachUpgradeFileHoldsItsOwnType shows.
  for (UpgradeTypes type : kAllUpgradeTypes) {
    UpgradeDataSO record;
    record.SetUpgradeType(type);
    files.Write(UpgradeTuningFile(type), TuningRecordToJson(record).dump());
  }
}

// ordered_json keeps members in file order and counts that order when comparing, where plain json
// would sort them by name. A missing or malformed file makes parse throw, which fails the calling
// test.
ordered_json ReadOrdered(const fs::path& path) {
  std::ifstream file(path);
  return ordered_json::parse(file);
}

// Each part is looked for on its own, anywhere in the error, so the order and the wording between
// the parts are free. A missing part is reported and the search goes on to the next.
void ExpectMentions(const std::string& error, const std::vector<std::string>& parts, const std::string& label) {
  for (const std::string& part : parts) {
    EXPECT_NE(error.find(part), std::string::npos) << label << ": \"" << part << "\" not in: " << error;
  }
}

TEST(TuningLoaderTest, SceneAssetsHoldDefaultsExceptTheDocumentedDepartures) {
  TuningSet set;
  std::string error;
  ASSERT_TRUE(LoadTuningSet(kAssets.string(), set, error)) << error;

  // Each file lists every member, in declaration order, so designers see them all.
  auto expectFile = [](const std::string& file, ordered_json expected) {
    EXPECT_EQ(ReadOrdered(kAssets / file), expected) << file;
  };
  // Beside the two departures, the scene's files hold its layer masks: Water is layer 4, Crack 8.
  ordered_json boiler = TuningRecordToJson(BoilerSystemDataSO{});
  boiler["boilerTriggerMask"] = 16;
  expectFile(kBoilerTuningFile, boiler);
  expectFile(kCameraTuningFile, TuningRecordToJson(CameraDataSO{}));
  ordered_json input = TuningRecordToJson(InputDataSO{});
  input["tapOnCracksMask"] = 256;
  // The swipe hint goes before the first crack of a new game can come, so that one shows the
  // tap hint.
  input["swipeTutorialActivateDelay"] = 1.0;
  input["swipeTutorialDisableDelay"] = 4.0;
  expectFile(kInputTuningFile, input);
  // The economy: a crack pays far more at each level and a welder adds little to the water's
  // price, so that a ladder of merged welders pays more than a crowd of level-1 ones.
  ordered_json money = TuningRecordToJson(MoneySystemDataSO{});
  money["moneyIncrementOnPerCrackLevel"] = 25;
  money["moneyIncrementPerWelder"] = 1;
  expectFile(kMoneyTuningFile, money);
  ordered_json weld = TuningRecordToJson(WeldSystemDataSO{});
  weld["rotateSpeedMergePowFactor"] = 1.5;
  weld["weldingMask"] = 256;
  // The routes stack up the tank's wall and spread their welders round it.
  weld["welderDistanceOffset"] = 2.0;
  weld["baseRouteOffset"] = 0.9;
  weld["extraRoutesOffset"] = 0.8;
  expectFile(kWeldTuningFile, weld);
  for (UpgradeTypes type : kAllUpgradeTypes) {
    ordered_json upgrade = TuningRecordToJson(UpgradeDataSO{});
    upgrade["UpgradeType"] = UpgradeTypesName(type);
    if (type == UpgradeTypes::Sell) {
      upgrade["UpgradeStartCost"] = 0;
      upgrade["UpgradeCostIncreaseFactor"] = 0.0;
      upgrade["MaxUpgradeCount"] = 0;
    }
    // Welders can be bought and merged for as long as the routes have room.
    if (type == UpgradeTypes::AddWelder || type == UpgradeTypes::Merge) upgrade["MaxUpgradeCount"] = 0;
    // The costs: a first welder within the first sale, each upgrade dearer by a step that
    // grows with its level.
    const std::map<UpgradeTypes, std::pair<int, double>> costs{{UpgradeTypes::AddWelder, {40, 5.0}},
                                                               {UpgradeTypes::Merge, {300, 30.0}},
                                                               {UpgradeTypes::AddRoute, {300, 150.0}},
                                                               {UpgradeTypes::Income, {250, 150.0}}};
    if (const auto cost = costs.find(type); cost != costs.end()) {
      upgrade["UpgradeStartCost"] = cost->second.first;
      upgrade["UpgradeCostIncreaseFactor"] = cost->second.second;
    }
    if (type == UpgradeTypes::Income) upgrade["ValueUpgradeFactor"] = 0.15;
    expectFile(UpgradeTuningFile(type), upgrade);
  }

  // And the loaded set carries those values.
  EXPECT_FLOAT_EQ(set.weld.rotateSpeedMergePowFactor, 1.5f);
  EXPECT_EQ(set.Upgrade(UpgradeTypes::Sell).UpgradeStartCost(), 0);
  EXPECT_EQ(set.Upgrade(UpgradeTypes::Sell).MaxUpgradeCount(), 0);
  EXPECT_FLOAT_EQ(set.Upgrade(UpgradeTypes::Income).ValueAtLevel(10), 2.5f);
  for (UpgradeTypes type : kAllUpgradeTypes) EXPECT_EQ(set.Upgrade(type).UpgradeType(), type);
}

TEST(TuningLoaderTest, MissingMembersKeepTheRecordsValues) {
  TuningFiles files;
  // The record is changed before the load, once in a plain member and once in a function member,
  // to show that loading writes over the members found in the file and not over a whole fresh
  // record.
  WeldSystemDataSO weld;
  weld.initWeldDamage = 7;  // not in the file: stays
  weld.baseRouteTemplate = [](engine::Node& parent) -> engine::Node& { return parent; };
  std::string error;
  ASSERT_TRUE(LoadTuningRecord(files.Write("weld.json", R"({"maxMergeLevel": 4, "welderMergeEase": "OutBack",
                                                         "weldRayRadius": 1})"),
                               weld, error))
      << error;
  EXPECT_EQ(weld.maxMergeLevel, 4);
  EXPECT_EQ(weld.welderMergeEase, engine::Ease::OutBack);
  EXPECT_FLOAT_EQ(weld.weldRayRadius, 1.0f);  // a float member takes an integer
  EXPECT_EQ(weld.initWeldDamage, 7);
  EXPECT_FLOAT_EQ(weld.weldCoolDelay, 0.5f);
  ASSERT_TRUE(weld.baseRouteTemplate);  // what the scene set survives the load

  BoilerSystemDataSO boiler;
  ASSERT_TRUE(LoadTuningRecord(files.Write("boiler.json", "{}"), boiler, error)) << error;
  // Comparing through JSON covers every member that a file can hold at once, but not the ones the
  // scene sets, since those are not written.
  EXPECT_EQ(TuningRecordToJson(boiler), TuningRecordToJson(BoilerSystemDataSO{}));

  InputDataSO input;
  ASSERT_TRUE(LoadTuningRecord(files.Write("input.json", R"({"tapOnCracksMask": 4294967295})"), input, error));
  // 4294967295 is 2^32 - 1, the largest mask. It does not fit a signed 32-bit integer, so a loader
  // that went through int would refuse or change it.
  EXPECT_EQ(input.tapOnCracksMask, 0xFFFFFFFFu);
}

// Hides the record type behind one function signature, so that a single table can mix cases for
// different records. Each call loads into a fresh record and drops it, leaving only the result and
// the error to check.
template <typename Record>
std::function<bool(const std::string&, std::string&)> Loader() {
  return [](const std::string& path, std::string& error) {
    Record record;
    return LoadTuningRecord(path, record, error);
  };
}

// A member holding `depth` nested arrays: `{"shakeValue": [[...]]}` is depth + 1 deep.
std::string NestedShakeValue(int depth) {
  // Depth 2 gives {"shakeValue": [[]]}, which is 3 deep with the object counted. That is why the
  // case at the allowed limit passes kMaxJsonDepth - 1, while 100000 goes far beyond it.
  return R"({"shakeValue": )" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + "}";
}

TEST(TuningLoaderTest, BadFilesNameTheFileAndTheMember) {
  const struct {
    const char* file;
    std::string content;
    std::function<bool(const std::string&, std::string&)> load;
    std::vector<std::string> mentions;
    // The file's place holds a folder instead of the content.
    bool folder = false;
  } cases[] = {
      {"camera.json", R"({"shakeValue": 2, "shakeVolume": 1})", Loader<CameraDataSO>(),
       {"camera.json", "unknown member \"shakeVolume\""}},
      {"boiler.json", R"({"crackMaterials": []})", Loader<BoilerSystemDataSO>(),
       {"boiler.json", "unknown member \"crackMaterials\"", "set by the scene"}},
      {"weld.json", R"({"baseRouteTemplate": "Route"})", Loader<WeldSystemDataSO>(),
       {"weld.json", "unknown member \"baseRouteTemplate\"", "set by the scene"}},
      {"money.json", R"({"moneyOnCrackRemove": 5.5})", Loader<MoneySystemDataSO>(),
       {"money.json", "\"moneyOnCrackRemove\"", "an integer", "5.5"}},
      {"money.json", R"({"moneyOnCrackRemove": "5"})", Loader<MoneySystemDataSO>(),
       {"money.json", "\"moneyOnCrackRemove\"", "an integer"}},
      {"boiler.json", R"({"crackInitHp": 3000000000})", Loader<BoilerSystemDataSO>(),
       {"boiler.json", "\"crackInitHp\"", "an integer from 1 to 100000", "3000000000"}},
      {"input.json", R"({"rotateSpeed": "fast"})", Loader<InputDataSO>(),
       {"input.json", "\"rotateSpeed\"", "a number"}},
      {"input.json", R"({"rotateSpeed": true})", Loader<InputDataSO>(),
       {"input.json", "\"rotateSpeed\"", "a number"}},
      {"input.json", R"({"rotateSpeed": 1e300})", Loader<InputDataSO>(),
       {"input.json", "\"rotateSpeed\"", "a number from 0 to 1000", "1e+300"}},
      {"input.json", R"({"rotateClockWise": 1})", Loader<InputDataSO>(),
       {"input.json", "\"rotateClockWise\"", "true or false"}},
      {"input.json", R"({"tapOnCracksMask": -1})", Loader<InputDataSO>(),
       {"input.json", "\"tapOnCracksMask\"", "4294967295"}},
      {"input.json", R"({"tapOnCracksMask": 4294967296})", Loader<InputDataSO>(), {"\"tapOnCracksMask\""}},
      {"camera.json", R"({"shakeValue": null})", Loader<CameraDataSO>(),
       {"camera.json", "\"shakeValue\"", "null"}},
      {"weld.json", R"({"welderMergeEase": "EaseInBack"})", Loader<WeldSystemDataSO>(),
       {"weld.json", "\"welderMergeEase\"", "\"InBack\"", "\"OutQuad\"", "EaseInBack"}},
      {"weld.json", R"({"welderMergeEase": 10})", Loader<WeldSystemDataSO>(), {"weld.json", "\"welderMergeEase\""}},
      {"upgrade_sell.json", R"({"UpgradeType": "Buy"})", Loader<UpgradeDataSO>(),
       {"upgrade_sell.json", "\"UpgradeType\"", "\"AddWelder\"", "\"Income\""}},
      {"boiler.json", "[1, 2]", Loader<BoilerSystemDataSO>(), {"boiler.json", "one JSON object"}},
      {"camera.json", R"({"shakeValue": })", Loader<CameraDataSO>(), {"camera.json", "parse error", "line 1"}},
      {"money.json", "", Loader<MoneySystemDataSO>(), {"money.json", "parse error"}},
      // Values outside the member's bounds: the message gives the range and the value.
      {"weld.json", R"({"maxMergeLevel": -3})", Loader<WeldSystemDataSO>(),
       {"weld.json", "\"maxMergeLevel\"", "an integer from 1 to 5", "found -3"}},
      {"weld.json", R"({"maxMergeLevel": 1000000000})", Loader<WeldSystemDataSO>(),
       {"\"maxMergeLevel\"", "from 1 to 5", "1000000000"}},
      {"weld.json", R"({"maxMergeLevel": 1e9})", Loader<WeldSystemDataSO>(),
       {"\"maxMergeLevel\"", "an integer from 1 to 5"}},
      {"weld.json", R"({"routeWelderCapacity": 2147483647})", Loader<WeldSystemDataSO>(),
       {"weld.json", "\"routeWelderCapacity\"", "from 1 to 20", "2147483647"}},
      {"boiler.json", R"({"maxActiveCrackCount": 0})", Loader<BoilerSystemDataSO>(),
       {"\"maxActiveCrackCount\"", "from 1 to 200", "found 0"}},
      {"boiler.json", R"({"waterSellablePercent": 1.5})", Loader<BoilerSystemDataSO>(),
       {"\"waterSellablePercent\"", "a number from 0 to 1", "1.5"}},
      {"camera.json", R"({"shakeDuration": -0.1})", Loader<CameraDataSO>(),
       {"\"shakeDuration\"", "a number from 0 to 3600", "-0.1"}},
      {"upgrade_addroute.json", R"({"MaxUpgradeCount": -1})", Loader<UpgradeDataSO>(),
       {"upgrade_addroute.json", "\"MaxUpgradeCount\"", "from 0 to 100", "found -1"}},
      // Files that cannot be used at all: one line naming the file and what is wrong.
      {"camera.json", "", Loader<CameraDataSO>(), {"camera.json", "is a folder"}, true},
      {"camera.json", R"({"bigShakeValue": 1, "shakeValue": 1e400})", Loader<CameraDataSO>(),
       {"camera.json", "member \"shakeValue\"", "1e400"}},
      // The member of a number out of range is named as JSON spells it, an empty name too.
      {"camera.json", R"({"shake\nValue": 1e400})", Loader<CameraDataSO>(), {"member \"shake\\nValue\"", "1e400"}},
      {"camera.json", R"({"": 1e400})", Loader<CameraDataSO>(), {"member \"\"", "1e400"}},
      {"camera.json", NestedShakeValue(100000), Loader<CameraDataSO>(), {"camera.json", "nested more than 64 deep"}},
      {"money.json", std::string(engine::kMaxJsonFileBytes + 1, ' '), Loader<MoneySystemDataSO>(),
       {"money.json", "1048577 bytes"}},
      // As deep as allowed, the file is read and the member's fault found.
      {"camera.json", NestedShakeValue(engine::kMaxJsonDepth - 1), Loader<CameraDataSO>(),
       {"\"shakeValue\"", "a number"}},
      // Brackets within a string, an escaped quote among them, are no nesting.
      {"weld.json", R"({"welderMergeEase": "\")" + std::string(100, '[') + R"("})", Loader<WeldSystemDataSO>(),
       {"\"welderMergeEase\"", "one of"}},
      // A member name with a line break is shown escaped, so each fault stays on one line.
      {"camera.json", R"({"shake\nValue": 1})", Loader<CameraDataSO>(), {"unknown member \"shake\\nValue\""}},
      // A member given twice: the first value would be dropped unseen, a bad one too.
      {"camera.json", R"({"shakeValue": "big", "shakeValue": 2})", Loader<CameraDataSO>(),
       {"camera.json", "member \"shakeValue\" is given twice"}},
      // Bytes after a NUL would be ignored by the parser: the byte is named.
      {"camera.json", std::string("{\"shakeValue\": 2}\0{\"wobble\": 1}", 31), Loader<CameraDataSO>(),
       {"camera.json", "a NUL byte at byte 18"}},
      // Every fault of a file is reported, not only the first.
      {"camera.json", R"({"shakeValue": "big", "bigShakeValue": false, "wobble": 1})", Loader<CameraDataSO>(),
       {"\"shakeValue\"", "\"bigShakeValue\"", "unknown member \"wobble\""}},
  };
  for (const auto& c : cases) {
    TuningFiles files;
    const std::string path = files.Path(c.file);
    if (c.folder) {
      fs::create_directory(path);
    } else {
      files.Write(c.file, c.content);
    }
    const std::string label = c.folder ? "a folder" : c.content.substr(0, 80);
    std::string error;
    EXPECT_FALSE(c.load(path, error)) << label;
    ExpectMentions(error, c.mentions, label);
  }
}

TEST(TuningLoaderTest, FailedLoadLeavesTheRecordAsItWas) {
  TuningFiles files;
  CameraDataSO camera;
  // 9 is neither the default nor the file's value. The file puts a good shakeValue before the bad
  // shakeDuration, so a loader that wrote members as it read them would leave 1 here.
  camera.shakeValue = 9.0f;
  std::string error;
  EXPECT_FALSE(LoadTuningRecord(files.Write("camera.json", R"({"shakeValue": 1, "shakeDuration": "long"})"), camera,
                                error));
  EXPECT_FLOAT_EQ(camera.shakeValue, 9.0f);
  // The member at fault also keeps its value, here the default of 0.15.
  EXPECT_FLOAT_EQ(camera.shakeDuration, 0.15f);
}

TEST(TuningLoaderTest, MissingFileIsNamed) {
  TuningFiles files;
  MoneySystemDataSO money;
  std::string error;
  // Path only builds the name, so no file exists there. The message must hold the full path, not
  // just the file name.
  EXPECT_FALSE(LoadTuningRecord(files.Path("money.json"), money, error));
  ExpectMentions(error, {files.Path("money.json"), "cannot open"}, "missing file");
}

TEST(TuningLoaderTest, SetNeedsEveryFileAndReportsEachBadOne) {
  TuningFiles files;
  WriteDefaultSet(files);
  TuningSet set;
  std::string error;
  // The untouched directory has to load first, so that the failure below can only come from the
  // two files changed after it.
  ASSERT_TRUE(LoadTuningSet(files.Dir().string(), set, error)) << error;

  fs::remove(files.Dir() / "input.json");
  // The missing file and the refused value lie in different files, and the error must name both:
  // the loader has to go on after its first bad file.
  files.Write("money.json", R"({"moneyInitFullTankValue": 1.5})");
  // A marker that no file holds. If the failed load replaced the set, even partly with the good
  // files, 42 could be lost.
  set.money.moneyOnCrackRemove = 42;
  EXPECT_FALSE(LoadTuningSet(files.Dir().string(), set, error));
  ExpectMentions(error, {files.Path("input.json"), files.Path("money.json"), "\"moneyInitFullTankValue\""}, "set");
  EXPECT_EQ(set.money.moneyOnCrackRemove, 42);  // nothing of a failed set is taken
}

TEST(TuningLoaderTest, EachUpgradeFileHoldsItsOwnType) {
  TuningFiles files;
  WriteDefaultSet(files);
  // The content is valid for an UpgradeDataSO on its own, since Sell is a known type. Only
  // LoadTuningSet, which knows the slot that the file belongs to, can find the mismatch, and its
  // message gives both types.
  files.Write("upgrade_merge.json", R"({"UpgradeType": "Sell", "UpgradeStartCost": 50})");
  TuningSet set;
  std::string error;
  EXPECT_FALSE(LoadTuningSet(files.Dir().string(), set, error));
  ExpectMentions(error, {files.Path("upgrade_merge.json"), "\"UpgradeType\"", "\"Merge\"", "\"Sell\""}, "mismatch");

  // A file that leaves the type out gets the type of its slot.
  files.Write("upgrade_merge.json", R"({"UpgradeStartCost": 50})");
  // The same set and error string are used again after the failure, so an earlier failed load must
  // not stand in the way of a good one.
  ASSERT_TRUE(LoadTuningSet(files.Dir().string(), set, error)) << error;
  EXPECT_EQ(set.Upgrade(UpgradeTypes::Merge).UpgradeType(), UpgradeTypes::Merge);
  EXPECT_EQ(set.Upgrade(UpgradeTypes::Merge).UpgradeStartCost(), 50);
  // A neighbouring slot keeps its own type, so filling in the missing one did not spill over.
  EXPECT_EQ(set.Upgrade(UpgradeTypes::AddRoute).UpgradeType(), UpgradeTypes::AddRoute);
}

}  // namespace
