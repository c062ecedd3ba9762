/*
 * Reads members of a JSON object into fields and gathers what is wrong, so that one pass can
 * report several faults together. The typed readers look a member up through Find, check its type
 * and bounds, and then either assign the field or record a message through Fault. Find also notes
 * the names asked for, and Finish compares the object's members with them, so Finish must come
 * after the calls that name members.
 */
#include "engine/json/JsonMemberReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/FloatText.h"

namespace engine {
namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string.
std::string Quoted(std::string_view name) {
  std::string quoted;
  quoted.reserve(name.size() + 2);
  quoted.append(1, '"').append(name).append(1, '"');
  return quoted;
}

// The offending value as it would appear in the file, cut short when long. Invalid UTF-8
// never reaches here from the parser; it is replaced rather than thrown on all the same.
std::string Shown(const nlohmann::ordered_json& value) {
  // The limit counts bytes of the dumped text, quotes included; the dots come on top of it.
  constexpr std::size_t kMaxLength = 40;
  std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

// An integer value from min to max; one above the 64-bit signed range is outside every bound.
bool IntegerWithin(const nlohmann::ordered_json& value, std::int64_t min, std::int64_t max) {
  // Checked before the signed conversion below, which would turn 18446744073709551615 into -1 and
  // let it pass a minimum of -1.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return false;
  }
  const auto number = value.get<std::int64_t>();
  return number >= min && number <= max;
}

}  // namespace

// Only a reference to the object is kept, so it must outlive the reader; the source is owned.
JsonMemberReader::JsonMemberReader(const nlohmann::ordered_json& object, std::string source)
    : object_(object), source_(std::move(source)) {}

const nlohmann::ordered_json* JsonMemberReader::Find(std::string_view name) {
  // Noted before the look-up, so a member whose value is at fault is not reported as unknown as
  // well.
  named_.emplace_back(name);
  // With a root that is not an object each member counts as absent, and Finish reports the root
  // once.
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  return it == object_.end() ? nullptr : &*it;
}

void JsonMemberReader::Fault(std::string_view name, std::string_view rule, const nlohmann::ordered_json& found) {
  // Int with bounds 1 and 10 on a value of 12 gives, for example: cfg.json: member "speed" must be
  // an integer from 1 to 10, found 12.
  faults_.push_back(source_ + ": member " + Quoted(name) + " must be " + std::string(rule) + ", found " +
                    Shown(found));
}

void JsonMemberReader::Int(std::string_view name, int& field, int min, int max) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return;
  if (!value->is_number_integer() || !IntegerWithin(*value, min, max)) {
    return Fault(name, "an integer from " + std::to_string(min) + " to " + std::to_string(max), *value);
  }
  field = value->get<int>();
}

void JsonMemberReader::Float(std::string_view name, float& field, float min, float max) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return;
  const std::string rule = "a number from " + ShortestText(min) + " to " + ShortestText(max);
  if (!value->is_number()) return Fault(name, rule, *value);
  const double number = value->get<double>();
  // Beyond the float range the conversion itself would be undefined.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return Fault(name, rule, *value);
  const auto narrowed = static_cast<float>(number);
  // Compared after narrowing: the double 0.7 is slightly above 0.7f and would fail a maximum of
  // 0.7f, while the narrowed value equals it.
  if (narrowed < min || narrowed > max) return Fault(name, rule, *value);
  field = narrowed;
}

void JsonMemberReader::Bool(std::string_view name, bool& field) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return;
  if (!value->is_boolean()) return Fault(name, "true or false", *value);
  field = value->get<bool>();
}

void JsonMemberReader::String(std::string_view name, std::string& field) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return;
  if (!value->is_string()) return Fault(name, "a string", *value);
  field = value->get<std::string>();
}

void JsonMemberReader::Mask(std::string_view name, std::uint32_t& field) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return;
  if (!value->is_number_integer() || !IntegerWithin(*value, 0, std::numeric_limits<std::uint32_t>::max())) {
    return Fault(name, "an integer from 0 to 4294967295", *value);
  }
  field = value->get<std::uint32_t>();
}

bool JsonMemberReader::Choice(std::string_view name, std::span<const std::string_view> names,
                              std::size_t& index) {
  const nlohmann::ordered_json* value = Find(name);
  if (!value) return false;
  if (value->is_string()) {
    // The match is exact, case included; the position found is what Enum uses to pick from its
    // values.
    auto it = std::find(names.begin(), names.end(), value->get_ref<const std::string&>());
    if (it != names.end()) {
      index = static_cast<std::size_t>(it - names.begin());
      return true;
    }
  }
  // Reached by a value that is not a string as well as by an unlisted name; the rule then reads
  // like: one of "Low", "High".
  std::string rule = "one of";
  for (std::size_t i = 0; i < names.size(); ++i) rule += (i == 0 ? " " : ", ") + Quoted(names[i]);
  Fault(name, rule, *value);
  return false;
}

void JsonMemberReader::Excluded(std::string_view name, std::string_view reason) {
  excluded_.emplace_back(name, reason);
}

bool JsonMemberReader::Finish(std::string& error) const {
  // Works on a copy, so calling Finish twice does not list the unknown members twice.
  std::vector<std::string> faults = faults_;
  if (!object_.is_object()) {
    // Placed first, ahead of the member faults.
    faults.insert(faults.begin(), source_ + ": the file must hold one JSON object, found " + Shown(object_));
  } else {
    for (const auto& item : object_.items()) {
      const std::string& name = item.key();
      // Exclusions are looked up before the named members, so a name in both lists is still
      // reported, with its reason.
      auto excluded = std::find_if(excluded_.begin(), excluded_.end(),
                                   [&](const auto& entry) { return entry.first == name; });
      if (excluded != excluded_.end()) {
        faults.push_back(source_ + ": unknown member " + Quoted(name) + " (" + excluded->second + ")");
      } else if (std::find(named_.begin(), named_.end(), name) == named_.end()) {
        // As JSON, so that a name with a line break in it still makes one line.
        faults.push_back(source_ + ": unknown member " + Shown(nlohmann::ordered_json(name)));
      }
    }
  }
  // On success the caller's error text is left untouched.
  if (faults.empty()) return true;
  error.clear();
  // The line break goes between faults, with none after the last.
  for (const std::string& fault : faults) error += (error.empty() ? "" : "\n") + fault;
  return false;
}

}  // namespace engine
