/*
 * Plays scripted touches frame by frame into the touch sources and compares the events they raise,
 * written as text such as "drag(12,0)", with the expected ones. A table holds whole scripts, and
 * one loop runs them, adding a source for each. The frames of a script build on one another,
 * because the last x and the smoothed drag carry over. The other tests cover smoothing while
 * nothing listens and the touch that a press hands to its hearers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/input/InputController.h"
#include "game/input/SwerveInput_Default.h"
#include "game/input/SwerveInput_Path.h"
#include "tests/support/InputFixture.h"

namespace {

using engine::TouchPhase;
constexpr TouchPhase kBegan = TouchPhase::Began;
constexpr TouchPhase kMoved = TouchPhase::Moved;
constexpr TouchPhase kStill = TouchPhase::Stationary;
constexpr TouchPhase kEnded = TouchPhase::Ended;
constexpr TouchPhase kCanceled = TouchPhase::Canceled;

// One frame: what the source sees and the text it must raise. An empty text is an expectation too:
// no event may come.
struct Step {
  std::vector<engine::Touch> touches;
  std::string heard;
};

enum class Kind { Controller, Default };

struct Case {
  const char* name;
  Kind kind;
  // Frame rate and sensitivity together set the smoothing. The expected drags fit a factor of
  // sensitivity / fps, at most 1: 100 / 60 passes the raw movement, while 100 / 200 and 30 / 60
  // both give one half.
  double fps;
  float sensitivity;
  std::vector<Step> steps;
};

engine::Touch A(TouchPhase phase, float x) { return Finger(phase, x, 1); }
engine::Touch B(TouchPhase phase, float x) { return Finger(phase, x, 2); }

// A drag is measured from the last x the source took, whichever finger left it there: A last
// followed at 110, then B alone at 330, gives 220. With a factor of one half, 4 px steps give 2,
// then 2 + (4 - 2) / 2 = 3, then 3.5. After a clear, a step from 104 to 54 gives -50 / 2 = -25; a
// kept value of 2 would make it -24.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a 12 px move, a rest and a lift at 60 fps",
       Kind::Controller, 60, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 112)}, "drag(12,0)"},
        {{A(kStill, 112)}, "drag(0,0)"},
        {{A(kStill, 112)}, "drag(0,0)"},
        {{A(kMoved, 100)}, "drag(-12,0)"},
        {{A(kEnded, 100)}, "release"},
        {{}, ""}}},
      {"a steady 4 px per frame at 200 fps is smoothed toward 4; the lift clears it",
       Kind::Controller, 200, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 104)}, "drag(2,0)"},
        {{A(kMoved, 108)}, "drag(3,0)"},
        {{A(kMoved, 112)}, "drag(3.5,0)"},
        {{A(kMoved, 116)}, "drag(3.75,0)"},
        {{A(kEnded, 116)}, "release"},
        {{A(kBegan, 200)}, "press"},
        {{A(kMoved, 204)}, "drag(2,0)"}}},
      {"a lower sensitivity smooths at 60 fps too",
       Kind::Controller, 60, 30,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 112)}, "drag(6,0)"},
        {{A(kMoved, 124)}, "drag(9,0)"}}},
      {"a canceled touch raises nothing and keeps the smoothed value",
       Kind::Controller, 200, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 104)}, "drag(2,0)"},
        {{A(kCanceled, 104)}, ""},
        {{B(kBegan, 300)}, "press"},
        {{B(kMoved, 304)}, "drag(3,0)"}}},
      {"a finger down on the user interface raises no press, then drags from the last x and releases",
       Kind::Controller, 60, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kEnded, 100)}, "release"},
        {{B(kBegan, 50)}, ""},
        {{B(kMoved, 60)}, "drag(-40,0)"},
        {{B(kMoved, 70)}, "drag(10,0)"},
        {{B(kEnded, 70)}, "release"}}},
      {"a finger down on the user interface clears the smoothed value",
       Kind::Controller, 200, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 104)}, "drag(2,0)"},
        {{A(kCanceled, 104)}, ""},
        {{B(kBegan, 50)}, ""},
        {{B(kMoved, 54)}, "drag(-25,0)"}}},
      {"two fingers: nothing while both are down, the lift included; the other finger goes on alone",
       Kind::Controller, 60, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 110)}, "drag(10,0)"},
        {{A(kMoved, 120), B(kBegan, 300)}, ""},
        {{A(kMoved, 130), B(kMoved, 310)}, ""},
        {{A(kEnded, 130), B(kMoved, 320)}, ""},
        {{B(kMoved, 330)}, "drag(220,0)"},
        {{B(kMoved, 335)}, "drag(5,0)"},
        {{B(kEnded, 335)}, "release"}}},
      {"two fingers coming down together raise no press",
       Kind::Controller, 60, 100,
       {{{A(kBegan, 100), B(kBegan, 300)}, ""},
        {{A(kMoved, 110), B(kMoved, 300)}, ""},
        {{A(kEnded, 110), B(kEnded, 300)}, ""}}},
      {"the default source follows the first finger while two are down",
       Kind::Default, 60, 100,
       {{{A(kBegan, 100), B(kBegan, 300)}, "press"},
        {{A(kMoved, 110), B(kMoved, 290)}, "drag(10,0)"},
        {{A(kEnded, 110), B(kMoved, 280)}, "release"},
        {{B(kMoved, 270)}, "drag(160,0)"},
        {{B(kEnded, 270)}, "release"}}},
      {"the default source presses on the user interface",
       Kind::Default, 60, 100,
       {{{A(kBegan, 50)}, "press"},
        {{A(kMoved, 62)}, "drag(12,0)"},
        {{A(kStill, 62)}, "drag(0,0)"},
        {{A(kCanceled, 62)}, ""},
        {{}, ""}}},
      {"the default source smooths like the game's source",
       Kind::Default, 200, 100,
       {{{A(kBegan, 100)}, "press"},
        {{A(kMoved, 104)}, "drag(2,0)"},
        {{A(kMoved, 108)}, "drag(3,0)"},
        {{A(kEnded, 108)}, "release"}}},
  };
  return cases;
}

class SwipeDeltaInputTest : public InputTest {};

TEST_F(SwipeDeltaInputTest, EachScriptRaisesExactlyTheEventsOfItsFrames) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    StartEngine(540);
    // The branches differ in type, so one is cast to the shared base and the other converts to it.
    // The result refers to the source itself, not to a copy.
    SwipeDeltaInput& source = c.kind == Kind::Controller ? static_cast<SwipeDeltaInput&>(AddSource<InputController>())
                                                         : AddSource<SwerveInput_Default>();
    source.inputSensitivity = c.sensitivity;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      EXPECT_EQ(Frame(c.steps[i].touches, c.fps), c.steps[i].heard) << "frame " << i;
    }
  }
}

// The unheard move must update both the last x and the smoothed value: then 108 gives 2 + (4 - 2)
// / 2 = 3. Skipping that frame would give 8 / 2 = 4, and a smoothed value left at 0 would give 2.
TEST_F(SwipeDeltaInputTest, TheSmoothedValueMovesOnWhileNobodyHears) {
  AddSource<InputController>();
  EXPECT_EQ(Frame({A(kBegan, 100)}, 200), "press");
  Listen(false);
  Frame({A(kMoved, 104)}, 200);
  Listen(true);
  EXPECT_EQ(Frame({A(kMoved, 108)}, 200), "drag(3,0)");
}

// Every source's press carries the touch it followed as it came down, point and finger:
// its hearers read where the tap landed from the event, not from the engine's input.
TEST_F(SwipeDeltaInputTest, APressCarriesTheTouchThatCameDown) {
  // Hides the table's Kind inside this test, which needs the path source too.
  enum class Kind { Game, Default, Path };
  struct Source {
    const char* name;
    Kind kind;
    std::vector<engine::Touch> down;  // the frame a finger comes down
  };
  // x and y differ, and the second finger has another id and x, so swapped coordinates or the
  // wrong finger would show.
  engine::Touch followed = A(kBegan, 123);
  followed.position.y = 456;
  const Source sources[] = {
      {"game", Kind::Game, {followed}},
      {"default, two fingers", Kind::Default, {followed, B(kBegan, 300)}},
      {"path, two fingers", Kind::Path, {followed, B(kBegan, 300)}},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    StartEngine(540);
    heard_.Clear();
    if (s.kind == Kind::Game) AddSource<InputController>();
    if (s.kind == Kind::Default) AddSource<SwerveInput_Default>();
    if (s.kind == Kind::Path) AddSource<SwerveInput_Path>();
    // Ends the test on failure, since the next line reads a press that must exist.
    ASSERT_EQ(Frame(s.down), "press");
    const engine::Touch pressed = Presses().at(0);
    EXPECT_EQ(pressed.fingerId, followed.fingerId);
    EXPECT_EQ(pressed.position, engine::Vector2(123, 456));
    EXPECT_EQ(pressed.phase, kBegan);
  }
}

}  // namespace
