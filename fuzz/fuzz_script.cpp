// Any line of text reads as a checked command or a message, without a crash, a hang or a
// sanitizer report; a command holds only values the driver can serve in a run of bounded
// length, and its expectations can be compared and printed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptExpect.h"
#include "app/ScriptLine.h"
#include "engine/input/Input.h"

namespace {

bool Reachable(engine::Vector2 p, const app::ScriptBounds& b) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= app::kScriptReachInScreens * b.screenWidth &&
         std::fabs(p.y) <= app::kScriptReachInScreens * b.screenHeight;
}

bool Servable(const app::ScriptLine& line, const app::ScriptBounds& b) {
  using Kind = app::ScriptLine::Kind;
  switch (line.kind) {
    case Kind::Frames: return line.count >= 0 && line.count <= app::kMaxScriptFrames;
    case Kind::Advance: return line.seconds >= 0 && line.seconds <= app::kMaxScriptAdvance;
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap: return Reachable(line.point, b);
    case Kind::Swipe: return Reachable({line.distance, 0.0f}, b);
    case Kind::TapCrack: return line.count >= 0;
    case Kind::Touch:
      if (line.touches.size() > app::kMaxScriptTouches) return false;
      for (const engine::Touch& t : line.touches) {
        if (!Reachable(t.position, b)) return false;
      }
      return true;
    case Kind::Expect: return line.expect.is_object() && !line.expect.empty();
    default: return true;
  }
}

// A state with the shapes a real dump has: objects, lists, numbers, text, flags.
const nlohmann::ordered_json& SampleState() {
  static const auto state = nlohmann::ordered_json::parse(
      R"({"label": "", "frame": 3, "time": 0.05, "state": "OnStart", "level": {"actual": 0, "text": 1, "active": 0},
          "cracks": [{"hp": 1.5, "leaking": true, "position": [0.1, 2, -0.3], "screen": [270, 480]}],
          "indicators": [], "haptics": {"Light": 0, "Medium": 0, "Heavy": 0}})");
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::ScriptBounds bounds;
  app::ScriptLine line;
  std::string error;
  if (!app::ReadScriptLine(text, bounds, line, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!Servable(line, bounds)) std::abort();
  if (line.kind == app::ScriptLine::Kind::Expect) {
    for (const auto& [path, wanted] : line.expect.items()) {
      std::string mismatch;
      if (!app::ExpectMatches(SampleState(), path, wanted, mismatch) && mismatch.empty()) std::abort();
    }
  }
  return 0;
}
