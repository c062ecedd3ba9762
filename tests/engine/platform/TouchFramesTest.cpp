#include "engine/platform/TouchFrames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::TouchFrames;
using Event = engine::TouchFrames::Event;

// One frame's touches as "id:Phase@x,y+dx,dy" joined by spaces.
std::string Frame(TouchFrames& frames) {
  engine::Input input;
  frames.Poll(input);
  std::string text;
  for (const engine::Touch& t : input.touches()) {
    if (!text.empty()) text += ' ';
    text += std::to_string(t.fingerId) + ":" + engine::TouchPhaseName(t.phase) + "@" +
            std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) +
            "+" + std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
            std::to_string(static_cast<int>(t.deltaPosition.y));
  }
  return text;
}

TEST(TouchFramesTest, OneFingerDragsAndLifts) {
  TouchFrames frames;
  EXPECT_EQ(Frame(frames), "");
  frames.Add(Event::Start, 900, {10, 20});
  EXPECT_EQ(Frame(frames), "0:Began@10,20+0,0");
  EXPECT_EQ(Frame(frames), "0:Stationary@10,20+0,0");
  frames.Add(Event::Move, 900, {15, 20});
  frames.Add(Event::Move, 900, {30, 25});  // two moves in one frame add up
  EXPECT_EQ(Frame(frames), "0:Moved@30,25+20,5");
  frames.Add(Event::Move, 900, {31, 25});
  EXPECT_EQ(Frame(frames), "0:Moved@31,25+1,0");
  frames.Add(Event::End, 900, {31, 25});
  EXPECT_EQ(Frame(frames), "0:Ended@31,25+0,0");
  EXPECT_FALSE(frames.active());
  EXPECT_EQ(Frame(frames), "");
}

// A lift takes no drag with it: a finger that moved and lifted since the last frame (a swipe
// quicker than a frame, or its last moves) is Moved to where it lifted, then Ended.
TEST(TouchFramesTest, AMoveBeforeALiftIsReportedBeforeTheLift) {
  TouchFrames frames;
  frames.Add(Event::Start, 7, {10, 50});
  frames.Add(Event::Move, 7, {60, 50});
  frames.Add(Event::Move, 7, {110, 52});
  frames.Add(Event::End, 7, {112, 52});
  EXPECT_EQ(Frame(frames), "0:Began@10,50+0,0");
  EXPECT_EQ(Frame(frames), "0:Moved@112,52+102,2");
  EXPECT_EQ(Frame(frames), "0:Ended@112,52+0,0");
  EXPECT_FALSE(frames.active());
}

// A tap shorter than a frame still lands, then lifts in the next frame where it ended.
TEST(TouchFramesTest, TapWithinOneFrameSpansTwo) {
  TouchFrames frames;
  frames.Add(Event::Start, 1, {100, 200});
  frames.Add(Event::End, 1, {100, 200});
  EXPECT_EQ(Frame(frames), "0:Began@100,200+0,0");
  EXPECT_EQ(Frame(frames), "0:Ended@100,200+0,0");
  EXPECT_EQ(Frame(frames), "");
}

// Two fingers take ids 0 and 1; when the first lifts, its id is free again only after
// its Ended frame; a cancel ends as Canceled; stray events are ignored.
TEST(TouchFramesTest, FingersKeepSmallIdsAndStrayEventsAreIgnored) {
  TouchFrames frames;
  frames.Add(Event::Move, 5, {1, 1});  // never started
  frames.Add(Event::Start, 70, {1, 1});
  frames.Add(Event::Start, 71, {2, 2});
  EXPECT_EQ(Frame(frames), "0:Began@1,1+0,0 1:Began@2,2+0,0");
  frames.Add(Event::End, 70, {1, 1});
  frames.Add(Event::Start, 72, {3, 3});  // lands while id 0 still awaits its Ended
  EXPECT_EQ(Frame(frames), "0:Ended@1,1+0,0 1:Stationary@2,2+0,0 2:Began@3,3+0,0");
  frames.Add(Event::Cancel, 71, {2, 2});
  frames.Add(Event::End, 71, {9, 9});   // after its cancel
  frames.Add(Event::Start, 72, {6, 3});  // a repeated start is a move
  frames.Add(Event::Start, 73, {4, 4});
  EXPECT_EQ(Frame(frames), "1:Canceled@2,2+0,0 2:Moved@6,3+3,0 0:Began@4,4+0,0");
  EXPECT_EQ(Frame(frames), "2:Stationary@6,3+0,0 0:Stationary@4,4+0,0");
}


// Taps quicker than the frames (three between two frames, one more while the first is
// still to be lifted) come one after another, each landing and lifting in frames of its
// own with id 0, so a game that follows one finger sees every tap once.
TEST(TouchFramesTest, TapsQuickerThanTheFramesComeOneAfterAnother) {
  TouchFrames frames;
  frames.Add(Event::Start, 1, {10, 10});
  frames.Add(Event::End, 1, {10, 10});
  frames.Add(Event::Start, 2, {20, 20});
  frames.Add(Event::End, 2, {20, 20});
  frames.Add(Event::Start, 3, {30, 30});
  frames.Add(Event::Move, 3, {31, 30});
  frames.Add(Event::End, 3, {31, 30});
  EXPECT_EQ(Frame(frames), "0:Began@10,10+0,0");
  frames.Add(Event::Start, 4, {40, 40});
  EXPECT_EQ(Frame(frames), "0:Ended@10,10+0,0");
  EXPECT_EQ(Frame(frames), "0:Began@20,20+0,0");
  EXPECT_EQ(Frame(frames), "0:Ended@20,20+0,0");
  EXPECT_EQ(Frame(frames), "0:Began@30,30+0,0");
  EXPECT_EQ(Frame(frames), "0:Moved@31,30+1,0");
  EXPECT_EQ(Frame(frames), "0:Ended@31,30+0,0");
  EXPECT_EQ(Frame(frames), "0:Began@40,40+0,0");
  EXPECT_EQ(Frame(frames), "0:Stationary@40,40+0,0");
  frames.Add(Event::End, 4, {40, 40});
  EXPECT_EQ(Frame(frames), "0:Ended@40,40+0,0");
  EXPECT_FALSE(frames.active());
}

}  // namespace
