#pragma once
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Gathers touch events that arrive between frames (a browser's touchstart, touchmove,
// touchend and touchcancel, with their own identifiers) and hands them to the engine as
// one frame's touches:
//  - each finger gets the lowest finger id not in use when it lands, and keeps it until
//    the frame after it lifts;
//  - a finger that landed since the last frame is Began, even if it moved or lifted
//    already: its lift is reported in the next frame, so a quick tap is never lost;
//  - a finger that lands while no other is down, but one's lift is still to be reported
//    (taps quicker than the frames), waits until that lift has been reported: the frames
//    carry the taps one after the other, as they came, never two at once;
//  - a finger down before is Moved when it moved since the last frame, else Stationary;
//  - a lifted finger is Ended (Canceled when the browser took it away), at the position
//    of its lift, then forgotten; one that moved before it lifted is Moved to where it
//    lifted first, and Ended in the next frame, so that no movement of a swipe is lost;
//  - deltaPosition is the move since the finger's last reported touch.
// Touches are in the order the fingers landed. An event for an identifier that is not
// down (a move or an end after a cancel) is ignored; a second start for one that is down
// is taken as a move.
class TouchFrames : public InputSource {
 public:
  enum class Event { Start, Move, End, Cancel };

  void Add(Event event, long long identifier, const Vector2& position);
  // True while any finger is down or still to be reported.
  bool active() const { return !fingers_.empty(); }

  void Poll(Input& input) override;

 private:
  struct Finger {
    long long identifier = 0;
    int fingerId = -1;      // given when first reported
    Vector2 position{0.0f};   // the latest event's
    Vector2 reported{0.0f};   // the last frame's
    bool fresh = true;        // not reported yet
    bool lifted = false;
    bool canceled = false;
    bool done = false;        // its lift has been reported
    bool waiting = false;     // behind an earlier finger's lift
  };

  Finger* Find(long long identifier);
  int FreeFingerId() const;

  std::vector<Finger> fingers_;
};

}  // namespace engine
