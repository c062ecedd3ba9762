#pragma once
// Finding the upgrade buttons in a frame by their colours, for any picture with at(x, y)
// giving an Rgb, width() and height().
#include <algorithm>
#include <cstdlib>

namespace window_test {

struct Rgb {
  int r, g, b;
};

inline bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The screen's own colours: the upgrade buttons' fill when they can be bought and when not.
inline constexpr Rgb kButtonOn{46, 158, 242};
inline constexpr Rgb kButtonOff{107, 115, 128};

inline bool IsButton(Rgb c) { return Near(c, kButtonOn, 14) || Near(c, kButtonOff, 14); }

// Separate stretches of button colour along one row (from x `from` to `to`), each at least
// `minWidth` wide.
template <class Picture>
int ButtonRuns(const Picture& p, int y, int minWidth, int from = 0, int to = -1) {
  if (to < 0) to = p.width();
  int runs = 0, length = 0;
  for (int x = from; x <= to; ++x) {
    if (x < to && IsButton(p.at(x, y))) {
      ++length;
      continue;
    }
    if (length >= minWidth) ++runs;
    length = 0;
  }
  return runs;
}

// Where the row of upgrade buttons lies: the first and the last pixel row of the frame's
// lower part on which at least `buttons` stretches of button colour stand side by side.
struct ButtonRow {
  int top = -1, bottom = -1;
  bool found() const { return top >= 0; }
};

template <class Picture>
ButtonRow FindButtonRow(const Picture& p, int buttons) {
  ButtonRow row;
  // A button is about a sixth as wide as the portrait column the screen lays out in.
  const int column = std::min(p.width(), p.height() * 9 / 16);
  const int minWidth = column / 18;
  for (int y = p.height() / 2; y < p.height(); ++y) {
    if (ButtonRuns(p, y, minWidth) < buttons) continue;
    if (!row.found()) row.top = y;
    row.bottom = y;
  }
  return row;
}

}  // namespace window_test
