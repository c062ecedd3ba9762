#include "engine/json/Json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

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

}  // namespace

bool ParseJson(std::string_view text, const std::string& source, nlohmann::json& out, std::string& error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    return Fail(error, source + ": arrays and objects nested more than " + std::to_string(kMaxJsonDepth) + " deep");
  }
  // A number too large for a double is an out_of_range error, which has no position: the
  // member of the outermost object being read when it came says where it is. The name is
  // kept as it is (into the same string each time) and spelled as JSON only for the message.
  std::string member;
  bool inMember = false;
  auto track = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
      member.assign(parsed.get_ref<const std::string&>());
      inMember = true;
    }
    return true;
  };
  try {
    out = nlohmann::json::parse(text.data(), text.data() + text.size(), track);
  } catch (const nlohmann::json::out_of_range& e) {
    std::string where = source + ": ";
    if (inMember) where.append("member ").append(nlohmann::json(member).dump()).append(": ");
    return Fail(error, where + e.what());
  } catch (const nlohmann::json::exception& e) {
    return Fail(error, source + ": " + e.what());
  }
  return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  std::string text;
  return ReadSmallFile(path, text, error) && ParseJson(text, path, out, error);
}

double FloatForJson(float value) {
  double result = value;
  ParseDecimal(ShortestText(value), result);
  return result;
}

}  // namespace engine
