#include "engine/json/Json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "engine/text/FloatText.h"

namespace engine {
namespace {

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// The deepest nesting of arrays and objects, brackets inside strings left out. Closing
// brackets without an opening one are not counted: the parser stops at the first of them,
// before anything after it could nest.
int NestingDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// The whole of a regular file no larger than kMaxJsonFileBytes. A folder must be refused
// before it is opened: reading one throws from inside the stream buffer.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return Fail(error, path + ": is a folder, not a file");
  if (fs::exists(status) && !fs::is_regular_file(status)) return Fail(error, path + ": is not a regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, path + ": cannot open the file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return Fail(error, path + ": cannot read the file");
  if (size > kMaxJsonFileBytes) {
    return Fail(error, path + ": the file is " + std::to_string(size) + " bytes long, more than the " +
                           std::to_string(kMaxJsonFileBytes) + " bytes a file may hold");
  }
  text.resize(static_cast<std::size_t>(size));
  if (!file.read(text.data(), static_cast<std::streamsize>(size))) return Fail(error, path + ": cannot read the file");
  return true;
}

struct DuplicateMember {
  std::string where;
};

// Where the parser is, as the names of the members it is inside ("boiler"."spawnRate"), and
// the names each open object has seen: a name given twice throws DuplicateMember, since the
// parser would keep the last value and silently drop the first.
class MemberTrail {
 public:
  void Follow(nlohmann::ordered_json::parse_event_t event, const nlohmann::ordered_json& parsed) {
    using Event = nlohmann::ordered_json::parse_event_t;
    switch (event) {
      case Event::object_start: open_.push_back({}); break;
      case Event::object_end:
        if (!open_.empty()) open_.pop_back();
        break;
      case Event::key: Key(parsed.get_ref<const std::string&>()); break;
      default: break;
    }
  }

  // The member names down to the one read last, spelled as JSON and joined by dots.
  std::string Place() const {
    std::string place;
    for (const Object& object : open_) {
      if (object.current.empty() && object.seen.empty()) continue;
      if (!place.empty()) place += '.';
      place += nlohmann::ordered_json(object.current).dump();
    }
    return place;
  }

 private:
  struct Object {
    std::set<std::string> seen;
    std::string current;
  };

  void Key(const std::string& name) {
    if (open_.empty()) return;
    open_.back().current = name;
    if (!open_.back().seen.insert(name).second) throw DuplicateMember{Place()};
  }

  std::vector<Object> open_;
};

}  // namespace

bool ParseJson(std::string_view text, const std::string& source, nlohmann::ordered_json& out, std::string& error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    return Fail(error, source + ": arrays and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep");
  }
  // The parser takes a NUL byte for the end of the text and would ignore what follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    return Fail(error, source + ": a NUL byte at byte " + std::to_string(nul + 1) + "; the text must not hold one");
  }
  MemberTrail trail;
  try {
    out = nlohmann::ordered_json::parse(text.data(), text.data() + text.size(),
                                [&trail](int, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json& parsed) {
                                  trail.Follow(event, parsed);
                                  return true;
                                });
  } catch (const DuplicateMember& duplicate) {
    return Fail(error, source + ": member " + duplicate.where + " is given twice; each member may appear once");
  } catch (const nlohmann::ordered_json::out_of_range& e) {
    // A number too large for a double has no position: the member being read says where.
    std::string where = source + ": ";
    if (!trail.Place().empty()) where.append("member ").append(trail.Place()).append(": ");
    return Fail(error, where + e.what());
  } catch (const nlohmann::ordered_json::exception& e) {
    return Fail(error, source + ": " + e.what());
  }
  return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error) {
  std::string text;
  return ReadSmallFile(path, text, error) && ParseJson(text, path, out, error);
}

double FloatForJson(float value) {
  double result = value;
  ParseDecimal(ShortestText(value), result);
  return result;
}

}  // namespace engine
