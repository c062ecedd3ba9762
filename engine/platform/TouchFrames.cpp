#include "engine/platform/TouchFrames.h"

#include <algorithm>

namespace engine {

TouchFrames::Finger* TouchFrames::Find(long long identifier) {
  for (Finger& f : fingers_) {
    // A lifted finger no longer matches, so an identifier that starts again before the next Poll
    // gets a new finger beside the old one.
    if (f.identifier == identifier && !f.lifted) return &f;
  }
  return nullptr;
}

int TouchFrames::FreeFingerId() const {
  for (int id = 0;; ++id) {
    // With ids 0 and 2 taken this gives 1.
    const bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; });
    if (!used) return id;
  }
}

void TouchFrames::Add(Event event, long long identifier, const Vector2& position) {
  Finger* finger = Find(identifier);
  if (event == Event::Start && !finger) {
    Finger f;
    f.identifier = identifier;
    f.position = f.reported = position;
    f.waiting = !fingers_.empty() &&
                std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& g) { return g.lifted || g.waiting; });
    if (!f.waiting) f.fingerId = FreeFingerId();
    fingers_.push_back(f);
    return;
  }
  if (!finger) return;
  finger->position = position;
  if (event == Event::End || event == Event::Cancel) {
    finger->lifted = true;
    finger->canceled = event == Event::Cancel;
  }
}

void TouchFrames::Poll(Input& input) {
  std::vector<Touch> touches;
  touches.reserve(fingers_.size());
  bool behindALift = false;  // a finger before this one lifts in this frame or waits
  for (Finger& f : fingers_) {
    if (f.waiting) {
      if (behindALift) continue;
      f.waiting = false;
      f.fingerId = FreeFingerId();
    }
    behindALift = behindALift || f.lifted || f.waiting;
    Touch t;
    t.fingerId = f.fingerId;
    if (f.fresh) {
      t.phase = TouchPhase::Began;
      t.position = f.reported;  // where it landed; a move or lift since shows next frame
      f.fresh = false;
    } else {
      t.position = f.position;
      t.deltaPosition = f.position - f.reported;
      const bool moved = f.position != f.reported;
      if (f.lifted && (f.canceled || !moved)) {
        t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        f.done = true;
      } else {
        // A finger that moved and then lifted since the last frame moves first and lifts in
        // the next frame: a lift carries no drag, so its movement would be lost.
        t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
      }
      f.reported = f.position;
    }
    touches.push_back(t);
  }
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.done; }),
                 fingers_.end());
  input.SetTouches(std::move(touches));
}

}  // namespace engine
