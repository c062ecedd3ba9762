#include <gtest/gtest.h>

#include "engine/platform/window/WindowFit.h"

namespace {

using engine::FitPortraitWindow;
using engine::WindowSize;

struct FitCase {
  WindowSize workArea;
  WindowSize window;
};

// Work areas of common displays (some with a panel taken off) and the window opened on each:
// 540 x 960 wherever it fits with its frame, else the largest 9:16 window that does.
TEST(WindowFitTest, ThePortraitWindowFitsTheWorkAreaWithItsFrame) {
  const FitCase cases[] = {
      {{1920, 1080}, {540, 960}},   // full HD: room to spare
      {{1920, 1008}, {540, 960}},   // with a 72-unit panel: just room for 960 and a title bar
      {{1080, 1920}, {540, 960}},   // a display turned to portrait
      {{1366, 768}, {405, 720}},    // a laptop
      {{1366, 741}, {389, 693}},    // the laptop with a top bar
      {{800, 600}, {310, 552}},     // an old display
      {{500, 1920}, {484, 860}},    // narrow: the width decides
      {{300, 300}, {180, 320}},     // too small for the smallest window, which it gets anyway
      {{0, 0}, {540, 960}},         // no work area known
      {{-1, 900}, {540, 960}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.workArea.width) + " x " + std::to_string(c.workArea.height));
    const WindowSize w = FitPortraitWindow(c.workArea);
    EXPECT_EQ(w, c.window) << w.width << " x " << w.height;
    EXPECT_NEAR(static_cast<double>(w.width) / w.height, 9.0 / 16.0, 1.0 / w.height) << "9:16 kept";
    const bool roomForTheSmallest =
        c.workArea.width >= engine::kSmallestWindow.width + engine::kWindowFrameAllowance.width &&
        c.workArea.height >= engine::kSmallestWindow.height + engine::kWindowFrameAllowance.height;
    if (roomForTheSmallest) {
      EXPECT_LE(w.height + engine::kWindowFrameAllowance.height, c.workArea.height) << "the frame does not fit";
      EXPECT_LE(w.width + engine::kWindowFrameAllowance.width, c.workArea.width) << "the frame does not fit";
    }
  }
}

}  // namespace
