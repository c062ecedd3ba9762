/*
 * Turns one line of script text into a checked ScriptLine, or into a message saying why it is
 * refused. ReadScriptLine tests the raw text first, then parses it, finds the single member's name
 * in the command table and hands its value to ReadValue, which picks the reader for that kind.
 * Each reader fills its own members of the result and returns true, or returns through Refuse. A
 * refused line may leave the result partly filled, so it is of use only after true.
 */
#include "app/ScriptLine.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "app/Excerpt.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Kind = ScriptLine::Kind;

// Names match exactly, capitals included. Kind::Skip has no entry, so no command can ask for it by
// name.
constexpr std::pair<const char*, Kind> kCommands[] = {
    {"frames", Kind::Frames},     {"advance", Kind::Advance}, {"touch", Kind::Touch},     {"press", Kind::Press},
    {"move", Kind::Move},         {"tap", Kind::Tap},         {"release", Kind::Release}, {"tapCrack", Kind::TapCrack},
    {"swipe", Kind::Swipe},       {"click", Kind::Click},     {"call", Kind::Call},       {"restart", Kind::Restart},
    {"dump", Kind::Dump},         {"expect", Kind::Expect},
};

// The refusal in ReadCall spells these names out again, so a new entry has to be added to that
// text as well.
constexpr std::pair<const char*, EntryPoint> kEntryPoints[] = {
    {"WinGame", EntryPoint::WinGame},
    {"LoseGame", EntryPoint::LoseGame},
    {"ResetLevel", EntryPoint::ResetLevel},
    {"LoadNextLevel", EntryPoint::LoadNextLevel},
    {"LoadPreviousLevel", EntryPoint::LoadPreviousLevel},
    {"AddMoney", EntryPoint::AddMoney},
    {"AddMoney100M", EntryPoint::AddMoney100M},
};

// Leaves out untouched for an unknown name, so the caller must go by the result and not by the
// kind.
bool FindCommand(const std::string& name, Kind& out) {
  for (const auto& [command, kind] : kCommands) {
    if (name == command) {
      out = kind;
      return true;
    }
  }
  return false;
}

// Counted on the raw text, outside strings, so that a line too deep is never parsed.
bool NestsDeeperThan(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  // Brackets inside strings do not count: {"dump": "[[["} is one level deep, while {"expect":
  // {"a": [1]}} is three.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character, a quote perhaps
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Tested as a bracket opens, so with a limit of 64 the 65th open level ends the scan.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      // Opening and closing kinds are not matched up here; an unbalanced line is left for the
      // parser to reject.
      --depth;
    }
  }
  return false;
}

// The two failures are kept apart so that each caller can word its own message for them.
enum class Count { Fits, NotACount, TooLarge };

// A whole number from 0 to `max`. JSON reads integers above the signed range as unsigned.
Count ReadCount(const Json& v, long long max, long long& out) {
  if (v.is_number_unsigned()) {
    // Compared as unsigned before any conversion: 18446744073709551615 read as a signed number
    // could turn into -1 and slip under the limit.
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return Count::TooLarge;
  } else if (!v.is_number_integer() || v.get<long long>() < 0) {
    // Catches negative numbers and values of other types, and also 10.0, which the parser holds as
    // a float and not as an integer.
    return Count::NotACount;
  }
  out = v.get<long long>();
  return Count::Fits;
}

// Written so that NaN and infinities are refused too, should a value ever carry one.
bool WithinReach(double v, int screenSize) { return std::fabs(v) <= double{kScriptReachInScreens} * screenSize; }

// Builds the range part of a refusal. For a screen of 540 by 960 it gives -5400 to 5400 for the
// first name and -9600 to 9600 for the second.
std::string ReachText(const ScriptBounds& b, const std::string& x, const std::string& y) {
  const std::string w = std::to_string(kScriptReachInScreens * b.screenWidth);
  const std::string h = std::to_string(kScriptReachInScreens * b.screenHeight);
  return x + " must be from -" + w + " to " + w + " and " + y + " from -" + h + " to " + h + " (" +
         std::to_string(kScriptReachInScreens) + " screens)";
}

// The result is false in every case, so a reader can set the error and fail in one return
// statement, or after || when a test did not hold.
bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

bool ReadFrames(const Json& v, ScriptLine& out, std::string& error) {
  // ReadCount writes out.count only when the value fits. TooLarge leaves the switch for the last
  // return; 2160000 frames pass and 2160001 do not.
  switch (ReadCount(v, kMaxScriptFrames, out.count)) {
    case Count::Fits: return true;
    case Count::NotACount: return Refuse(error, "frames needs a whole number, 0 or more");
    case Count::TooLarge: break;
  }
  return Refuse(error, "frames: at most " + std::to_string(kMaxScriptFrames) +
                           " in one line (10 hours at 60 frames a second)");
}

bool ReadAdvance(const Json& v, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  if (!v.is_number() || v.get<double>() < 0) {
    return Refuse(error, "advance needs a number of seconds, 0 or more");
  }
  out.seconds = v.get<double>();
  if (!(out.seconds <= kMaxScriptAdvance)) {
    return Refuse(error, "advance: at most " + std::to_string(static_cast<int>(kMaxScriptAdvance)) +
                             " seconds (10 hours of game time) in one line");
  }
  // Counted as the driver's run counts its frames, which forgives a millionth of the last step.
  if (out.seconds / b.dt - 1e-6 > static_cast<double>(kMaxScriptFrames)) {
    // The time alone may be allowed and still need too many steps: 36000 seconds at a step of 0.01
    // s are 3600000 frames, over the limit of 2160000. At 1/60 s they come to just the limit,
    // where the forgiven fraction absorbs rounding.
    return Refuse(error, "advance: " + v.dump() + " seconds at the step of " + Json(b.dt).dump() +
                             " s take more than " + std::to_string(kMaxScriptFrames) + " frames");
  }
  return true;
}

bool ReadPoint(const Json& v, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  // The type and size tests must stay ahead of the indexing, since reading a constant JSON array
  // past its end is undefined.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    return Refuse(error, out.name + " needs a screen point [X, Y]");
  }
  if (!WithinReach(v[0].get<double>(), b.screenWidth) || !WithinReach(v[1].get<double>(), b.screenHeight)) {
    return Refuse(error, out.name + ": " + ReachText(b, "X", "Y"));
  }
  // Narrowed to float only after the range check on the doubles, as a value like 1e300 does not
  // fit a float.
  out.point = {v[0].get<float>(), v[1].get<float>()};
  return true;
}

bool ReadTouch(const Json& t, std::size_t i, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  const std::string where = "touch " + std::to_string(i) + ": ";
  if (!t.is_object()) return Refuse(error, where + "a touch is an object {\"x\", \"y\", \"phase\"}");
  // Refusing unknown members makes a misspelled key show up by its own name.
  for (const auto& [key, member] : t.items()) {
    if (key != "x" && key != "y" && key != "phase") return Refuse(error, where + "unknown member '" + Excerpt(key) + "'");
  }
  // The contains tests come first because the constant [] may not be used with a key that is
  // absent.
  if (!t.contains("x") || !t["x"].is_number() || !t.contains("y") || !t["y"].is_number()) {
    return Refuse(error, where + "x and y must be numbers");
  }
  if (!WithinReach(t["x"].get<double>(), b.screenWidth) || !WithinReach(t["y"].get<double>(), b.screenHeight)) {
    return Refuse(error, where + ReachText(b, "x", "y"));
  }
  engine::Touch touch;
  // The phase name is handed on as C text, which a NUL inside would cut short.
  const std::string phase = t.contains("phase") && t["phase"].is_string() ? t["phase"].get<std::string>() : "";
  if (phase.find('\0') != std::string::npos || !engine::ParseTouchPhase(phase.c_str(), touch.phase)) {
    return Refuse(error, where + "phase must be Began, Moved, Stationary, Ended or Canceled");
  }
  // The place in the list is the finger's id, so a finger that goes on over several lines must
  // keep its place in each list.
  touch.fingerId = static_cast<int>(i);
  touch.position = {t["x"].get<float>(), t["y"].get<float>()};
  out.touches.push_back(touch);
  return true;
}

bool ReadTouches(const Json& v, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  if (!v.is_array()) return Refuse(error, "touch needs a list of touches");
  if (v.size() > kMaxScriptTouches) {
    return Refuse(error, "touch: at most " + std::to_string(kMaxScriptTouches) + " touches (fingers) in one frame, not " +
                             std::to_string(v.size()));
  }
  // An empty list passes and gives a frame without touches. The first bad touch ends the reading,
  // with the earlier ones already in out.
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!ReadTouch(v[i], i, b, out, error)) return false;
  }
  return true;
}

bool ReadSwipe(const Json& v, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  if (!v.is_number()) return Refuse(error, "swipe needs a distance in pixels");
  // Measured against the screen width alone and allowed in both directions: at a width of 540,
  // -5400 to 5400.
  if (!WithinReach(v.get<double>(), b.screenWidth)) {
    const std::string w = std::to_string(kScriptReachInScreens * b.screenWidth);
    return Refuse(error, "swipe: the distance must be from -" + w + " to " + w + " pixels (" +
                             std::to_string(kScriptReachInScreens) + " screen widths)");
  }
  out.distance = v.get<float>();
  return true;
}

bool ReadTapCrack(const Json& v, ScriptLine& out, std::string& error) {
  // The only upper limit is the type's own range. Whether a crack with this index exists is not
  // checked here.
  switch (ReadCount(v, std::numeric_limits<long long>::max(), out.count)) {
    case Count::Fits: return true;
    case Count::NotACount: return Refuse(error, "tapCrack needs a crack index, 0 or more");
    case Count::TooLarge: break;
  }
  return Refuse(error, "tapCrack: there is no live crack " + v.dump());
}

bool ReadCall(const Json& v, ScriptLine& out, std::string& error) {
  if (!v.is_string()) return Refuse(error, "call needs the name of an entry point");
  out.text = v.get<std::string>();
  for (const auto& [name, entry] : kEntryPoints) {
    if (out.text == name) {
      out.entry = entry;
      return true;
    }
  }
  return Refuse(error, "call: unknown entry point '" + Excerpt(out.text) +
                           "' (WinGame, LoseGame, ResetLevel, LoadNextLevel, LoadPreviousLevel, AddMoney, AddMoney100M)");
}

bool ReadValue(const Json& v, const ScriptBounds& b, ScriptLine& out, std::string& error) {
  // The kind must be set before this call. Without a default label, compilers that warn about
  // unhandled enumerators can point out a new kind missing here.
  switch (out.kind) {
    case Kind::Skip: return true;
    case Kind::Frames: return ReadFrames(v, out, error);
    case Kind::Advance: return ReadAdvance(v, b, out, error);
    case Kind::Touch: return ReadTouches(v, b, out, error);
    case Kind::Press:
    case Kind::Move:
    case Kind::Tap: return ReadPoint(v, b, out, error);
    // Only the JSON boolean passes; 1 or "true" is of another type and compares unequal.
    case Kind::Release: return v == true || Refuse(error, "release takes true");
    case Kind::TapCrack: return ReadTapCrack(v, out, error);
    case Kind::Swipe: return ReadSwipe(v, b, out, error);
    case Kind::Click:
      // The string test guards the conversion, which throws for other types. A wrong type and an
      // unknown name share one message.
      return (v.is_string() && ParseUpgradeTypes(v.get<std::string>(), out.upgrade)) ||
             Refuse(error, "click needs an upgrade type: AddWelder, Merge, AddRoute, Sell or Income");
    case Kind::Call: return ReadCall(v, out, error);
    case Kind::Restart: return v == true || Refuse(error, "restart takes true");
    case Kind::Dump:
      if (!v.is_string()) return Refuse(error, "dump needs a label string");
      out.text = v.get<std::string>();
      return true;
    case Kind::Expect:
      // An empty object would expect nothing and so pass whatever the state, hence the refusal.
      if (!v.is_object() || v.empty()) return Refuse(error, "expect needs an object of PATH: VALUE members");
      out.expect = v;
      return true;
  }
  return true;
}

}  // namespace

bool ReadScriptLine(const std::string& text, const ScriptBounds& bounds, ScriptLine& out, std::string& error) {
  // Clears what an earlier line left behind; this matters most for touches, which ReadTouch
  // appends to.
  out = ScriptLine{};
  // Counting \r as blank lets an empty line with a Windows line end be skipped. A '#' after
  // leading blanks starts a comment too.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos || text[first] == '#') return true;
  if (NestsDeeperThan(text, kMaxScriptNesting)) {
    return Refuse(error, "brackets and braces nest more than " + std::to_string(kMaxScriptNesting) + " deep");
  }
  // The parser takes a NUL byte for the end of the line and would ignore what follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    // The position is given counting from 1, while find counts from 0.
    return Refuse(error, "a NUL byte at byte " + std::to_string(nul + 1) + "; a line must not hold one");
  }
  // The false turns exceptions off: broken text gives a discarded value, which the next line must
  // test before anything else is asked of it.
  const Json command = Json::parse(text, nullptr, false);
  if (command.is_discarded()) return Refuse(error, "not a valid JSON object");
  if (!command.is_object()) return Refuse(error, "a command is a JSON object, like {\"frames\": 10}");
  if (command.size() != 1) {
    return Refuse(error, "a command object holds exactly one member, this one holds " + std::to_string(command.size()));
  }
  out.name = command.begin().key();
  if (!FindCommand(out.name, out.kind)) return Refuse(error, "unknown command '" + Excerpt(out.name) + "'");
  // Name and kind are in place by now, as ReadValue chooses by the kind and ReadPoint puts the
  // name into its messages.
  return ReadValue(command.begin().value(), bounds, out, error);
}

}  // namespace app
