/*
 * Scales the portrait window down to the work area less its frame allowance, within a floor and a
 * ceiling.
 */
#include "engine/platform/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

WindowSize FitPortraitWindow(WindowSize workArea) {
  if (workArea.width <= 0 || workArea.height <= 0) return kPortraitWindow;
  const double roomWidth = workArea.width - kWindowFrameAllowance.width;
  const double roomHeight = workArea.height - kWindowFrameAllowance.height;
  // A 1366 by 768 area leaves 1350 by 720, so the height decides: 720 / 960 = 0.75 gives 405 by
  // 720.
  const double scale = std::min({1.0, roomWidth / kPortraitWindow.width, roomHeight / kPortraitWindow.height});
  const double smallest = static_cast<double>(kSmallestWindow.height) / kPortraitWindow.height;
  const double used = std::max(scale, smallest);
  return {static_cast<int>(std::floor(kPortraitWindow.width * used)),
          static_cast<int>(std::floor(kPortraitWindow.height * used))};
}

}  // namespace engine
