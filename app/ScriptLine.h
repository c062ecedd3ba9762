#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/data/UpgradeTypes.h"

namespace app {

// What one script line may ask for. A line is refused beyond these, before the game sees it.
//
// Brackets and braces nest at most this deep on a line (the command object counts as one).
// State paths and expected values of real scripts need a handful; the JSON library dumps and
// compares nested values recursively, so a line of thousands would overflow the stack.
inline constexpr int kMaxScriptNesting = 64;
// Frames of one line: ten hours at the game's 60 frames a second. A headless frame costs
// tens of microseconds, so this is already minutes of waiting; anything larger is a slip.
inline constexpr long long kMaxScriptFrames = 10LL * 3600 * 60;
// Game time of one `advance`: ten hours, the same ten hours at the default step. With a smaller
// --dt the line must also fit in kMaxScriptFrames frames, else it would run for hours.
inline constexpr double kMaxScriptAdvance = 10.0 * 3600;
// Touches of one `touch` frame: as many fingers as a phone screen reports.
inline constexpr std::size_t kMaxScriptTouches = 10;
// Points and swipe distances lie within this many screen sizes of the top-left corner, either
// way: a finger may leave the screen, but much further would turn the boiler's rotation and
// the cracks' positions to infinities and NaN.
inline constexpr int kScriptReachInScreens = 10;

// The run a line is checked for: its fixed step and screen size.
struct ScriptBounds {
  double dt = 1.0 / 60.0;
  int screenWidth = 540;
  int screenHeight = 960;
};

// The scene's public entry points a `call` reaches.
enum class EntryPoint { WinGame, LoseGame, ResetLevel, LoadNextLevel, LoadPreviousLevel, AddMoney, AddMoney100M };

// One script line, read and checked. Only the members of its kind are set.
struct ScriptLine {
  enum class Kind { Skip, Frames, Advance, Touch, Press, Move, Tap, Release, TapCrack, Swipe, Click, Call, Restart,
                    Dump, Expect };
  Kind kind = Kind::Skip;
  std::string name;                    // the command as written
  long long count = 0;                 // frames; tapCrack's crack index
  double seconds = 0.0;                // advance
  engine::Vector2 point{0.0f};         // press, move, tap
  float distance = 0.0f;               // swipe
  std::vector<engine::Touch> touches;  // touch, finger ids 0, 1, ... in list order
  UpgradeTypes upgrade{};              // click
  EntryPoint entry{};                  // call
  std::string text;                    // call's entry point name; dump's label
  nlohmann::ordered_json expect;               // expect's PATH: VALUE members
};

// Reads one line of a script as the driver runs it. Blank lines and lines starting with '#'
// read as Kind::Skip. On a line that cannot be read returns false and sets `error` to what is
// wrong (the driver puts "script line N: " before it).
bool ReadScriptLine(const std::string& text, const ScriptBounds& bounds, ScriptLine& out, std::string& error);

}  // namespace app
