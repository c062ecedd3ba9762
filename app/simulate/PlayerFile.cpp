/*
 * Finds a player's file, reads its JSON into PlayerRules and writes rules as JSON. ReadPlayerFile
 * starts from default rules and passes their fields to Reader methods, which overwrite a field
 * when its member is present and valid. The Reader remembers the names it was asked for and the
 * first fault; Unknown compares those names with the object's members, so it has to run after the
 * other readers. The caller's rules change only when no fault was found.
 */
#include "app/simulate/PlayerFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/simulate/Join.h"
#include "app/simulate/PolicyName.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMostTurns = 3600;

const char* BuyText(BuyRule rule) { return rule == BuyRule::Cheapest ? "cheapest" : "inOrder"; }

// Choice matches a file's text against these words and PlayerJson writes them; a new rule needs
// its word here and its place in the array that ReadPlayerFile passes to Choice.
const char* MergeText(MergeRule rule) {
  switch (rule) {
    case MergeRule::Never: return "never";
    case MergeRule::WithOthers: return "withOthers";
    case MergeRule::AtOnce: return "atOnce";
  }
  return "";
}

// Reads the members one by one; the first fault is kept, with the member's name.
class Reader {
 public:
  explicit Reader(const Json& object) : object_(object) {}

  const std::string& fault() const { return fault_; }

  void Turns(const char* name, int& out, int lowest) {
    const Json* value = Find(name);
    if (!value) return;
    // The range is tested as long long before the narrowing to int: 4294967297 could otherwise
    // wrap to 1 and pass. 2.0 is refused, since the library holds it as a floating-point number.
    if (!value->is_number_integer() || value->get<long long>() < lowest || value->get<long long>() > kMostTurns) {
      Fail(name, Join({"a whole number of turns from ", std::to_string(lowest), " to ", std::to_string(kMostTurns)}));
      return;
    }
    out = value->get<int>();
  }

  void Fill(const char* name, float& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (!value->is_number() || value->get<double>() < 0.0 || value->get<double>() > 1.0) {
      Fail(name, "a fill from 0 to 1");
      return;
    }
    out = value->get<float>();
  }

  void Text(const char* name, std::string& out) {
    const Json* value = Find(name);
    if (!value) return;
    if (!value->is_string()) {
      Fail(name, "a text");
      return;
    }
    out = value->get<std::string>();
  }

  template <class Rule, std::size_t N>
  void Choice(const char* name, Rule& out, const std::array<Rule, N>& rules, const char* (*text)(Rule), const char* needs) {
    const Json* value = Find(name);
    if (!value) return;
    // A value that is not a string matches no rule and ends in the same fault as an unknown word.
    // The comparison is exact, so "Cheapest" is refused where "cheapest" is taken.
    for (Rule rule : rules) {
      if (value->is_string() && value->get<std::string>() == text(rule)) {
        out = rule;
        return;
      }
    }
    Fail(name, needs);
  }

  void Upgrades(const char* name, std::vector<UpgradeTypes>& out) {
    const Json* value = Find(name);
    if (!value) return;
    std::vector<UpgradeTypes> types;
    // A value that is no array is replaced by a list holding one null, which fails the item test
    // below and so gives the same fault. An empty array skips the loop and yields an empty list.
    for (const Json& item : value->is_array() ? *value : Json::array({nullptr})) {
      UpgradeTypes type{};
      const bool known = item.is_string() && ParseUpgradeTypes(item.get<std::string>(), type) &&
                         (type == UpgradeTypes::AddWelder || type == UpgradeTypes::AddRoute || type == UpgradeTypes::Income);
      if (!known || std::find(types.begin(), types.end(), type) != types.end()) {
        Fail(name, "a list of AddWelder, AddRoute and Income, each at most once");
        return;
      }
      types.push_back(type);
    }
    out = std::move(types);
  }

  void Sessions(const char* name, std::optional<PlayerRules::Sessions>& out) {
    const Json* value = Find(name);
    if (!value) return;
    const char* needs = "{\"playSeconds\": above 0, \"awaySeconds\": 0 or more}";
    // Exactly these two members: Unknown looks at the outer object alone and would not see a
    // misspelt one in here. The test has to precede the [] below, which must not be given a
    // missing key on a const object.
    if (!value->is_object() || value->size() != 2 || !value->contains("playSeconds") || !value->contains("awaySeconds")) {
      Fail(name, needs);
      return;
    }
    const Json& play = (*value)["playSeconds"];
    const Json& away = (*value)["awaySeconds"];
    if (!play.is_number() || !away.is_number() || !(play.get<double>() > 0.0) || away.get<double>() < 0.0) {
      Fail(name, needs);
      return;
    }
    out = PlayerRules::Sessions{play.get<double>(), away.get<double>()};
  }

  // A member that none of the readers took.
  void Unknown() {
    for (const auto& [name, value] : object_.items()) {
      if (fault_.empty() && std::find(read_.begin(), read_.end(), name) == read_.end()) {
        fault_ = Join({"member \"", name, "\" is not one of a player's"});
      }
    }
  }

  void Fail(const char* name, std::string_view needs) {
    if (fault_.empty()) fault_ = Join({"member \"", name, "\" must be ", needs});
  }

 private:
  // The name is noted even when the member is absent. A null pointer means absent, and the field
  // keeps its default; a member whose value is JSON null is found and then refused by its reader.
  const Json* Find(const char* name) {
    read_.push_back(name);
    const auto found = object_.find(name);
    return found == object_.end() ? nullptr : &*found;
  }

  // Held by reference, so the parsed object must outlive the Reader.
  const Json& object_;
  std::vector<std::string> read_;
  std::string fault_;
};

}  // namespace

std::string PlayersDirectory() {
  std::error_code ec;
  // The error code overloads report a missing link or folder without throwing; either case falls
  // through to the source tree's folder.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path() / "assets" / "players";
    if (std::filesystem::is_directory(beside, ec)) return beside.string();
  }
  return std::string(BOILERWORKS_SOURCE_ASSETS) + "/players";
}

std::string PlayerFilePath(const std::string& policy) {
  if (!IsPolicyName(policy)) return policy;
  return (std::filesystem::path(PlayersDirectory()) / Join({policy, ".json"})).string();
}

bool ReadPlayerFile(const std::string& path, PlayerRules& rules, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = Join({"the player file '", path, "' cannot be read"});
    return false;
  }
  // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
  Json object = Json::parse(file, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    error = Join({"the player file '", path, "' is not a JSON object"});
    return false;
  }
  PlayerRules read;
  read.name = std::filesystem::path(path).stem().string();
  Reader reader(object);
  reader.Text("about", read.about);
  reader.Turns("decideEveryTurns", read.decideEveryTurns, 1);
  reader.Fill("sellAtFill", read.sellAtFill);
  reader.Turns("tapEveryTurns", read.tapEveryTurns, 0);
  reader.Choice("buy", read.buy, std::array{BuyRule::Cheapest, BuyRule::InOrder}, BuyText, "\"cheapest\" or \"inOrder\"");
  reader.Upgrades("upgrades", read.upgrades);
  reader.Choice("merge", read.merge, std::array{MergeRule::Never, MergeRule::WithOthers, MergeRule::AtOnce}, MergeText,
                "\"never\", \"withOthers\" or \"atOnce\"");
  reader.Sessions("sessions", read.sessions);
  reader.Unknown();
  // This rule spans two members, so it is tested on the values after both are read, defaults
  // included.
  if (reader.fault().empty() && read.merge == MergeRule::WithOthers && read.buy == BuyRule::InOrder) {
    reader.Fail("merge", "\"never\" or \"atOnce\" with \"buy\": \"inOrder\", which has no place for it in its order");
  }
  if (!reader.fault().empty()) {
    error = Join({"the player file '", path, "': ", reader.fault()});
    return false;
  }
  rules = std::move(read);
  return true;
}

Json PlayerJson(const PlayerRules& rules) {
  Json json;
  json["name"] = rules.name;
  if (!rules.about.empty()) json["about"] = rules.about;
  json["decideEveryTurns"] = rules.decideEveryTurns;
  json["sellAtFill"] = rules.sellAtFill;
  json["tapEveryTurns"] = rules.tapEveryTurns;
  json["buy"] = BuyText(rules.buy);
  // Made an array at once, so that an empty list is written as [] and not as null.
  Json upgrades = Json::array();
  for (UpgradeTypes type : rules.upgrades) upgrades.push_back(UpgradeTypesName(type));
  json["upgrades"] = upgrades;
  json["merge"] = MergeText(rules.merge);
  if (rules.sessions) json["sessions"] = {{"playSeconds", rules.sessions->playSeconds}, {"awaySeconds", rules.sessions->awaySeconds}};
  return json;
}

}  // namespace app
