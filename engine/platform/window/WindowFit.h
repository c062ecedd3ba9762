#pragma once

namespace engine {

// A size in the display's screen coordinates (a window's, a display's work area).
struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The portrait window the game opens in: a phone's 9:16.
inline constexpr WindowSize kPortraitWindow{540, 960};
// What a window manager adds around the drawing surface: a title bar and borders. The work
// area is what the display leaves to windows (without panels and docks), and the window with
// its frame must fit in it whole; typical title bars are 24 to 40 units high.
inline constexpr WindowSize kWindowFrameAllowance{16, 48};
// The smallest window, a third of the portrait one: the buttons are still big enough to
// press, though their labels no longer read.
inline constexpr WindowSize kSmallestWindow{180, 320};

// The window for a display whose work area is `workArea`: the portrait window where it fits
// with its frame, else scaled down, 9:16 kept, until it does, but never below the smallest
// window. A work area that is unknown (a side of 0 or less) gets the portrait window.
WindowSize FitPortraitWindow(WindowSize workArea);

}  // namespace engine
