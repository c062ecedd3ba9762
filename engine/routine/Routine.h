#pragma once
#include <functional>
#include <utility>

namespace engine {

// A delayed routine: waits a number of frames or of seconds, then calls its action once.
// Start it on a component (Component::StartRoutine); routines resume once per frame,
// after the per-frame steps, and never in the frame they were started in.
class Routine {
 public:
  enum class Wait { Frames, ScaledSeconds, RealSeconds };

  // Waits until the next frame.
  static Routine NextFrame(std::function<void()> action) { return Frames(1, std::move(action)); }
  static Routine Frames(int frames, std::function<void()> action) {
    return Routine(Wait::Frames, frames, 0.0f, std::move(action));
  }
  // Waits that many seconds of game time (scaled by the time scale).
  static Routine Seconds(float seconds, std::function<void()> action) {
    return Routine(Wait::ScaledSeconds, 0, seconds, std::move(action));
  }
  // Waits that many seconds of real time (ignores the time scale).
  static Routine RealSeconds(float seconds, std::function<void()> action) {
    return Routine(Wait::RealSeconds, 0, seconds, std::move(action));
  }

  Wait wait() const { return wait_; }
  int frames() const { return frames_; }
  float seconds() const { return seconds_; }
  const std::function<void()>& action() const { return action_; }
  // Hands the action over, for a routine that has fired and is done with it.
  std::function<void()> TakeAction() { return std::move(action_); }

 private:
  Routine(Wait wait, int frames, float seconds, std::function<void()> action)
      : wait_(wait), frames_(frames), seconds_(seconds), action_(std::move(action)) {}

  Wait wait_;
  int frames_;
  float seconds_;
  std::function<void()> action_;
};

}  // namespace engine
