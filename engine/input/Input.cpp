/*
 * Holds the frame's touches and converts touch phases to and from names. FrameUpdate polls the
 * sources, which hand their touches to SetTouches for the static getters to read.
 */
#include "engine/input/Input.h"

#include <cstring>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Indexed by the enumerator's value, so the order must match TouchPhase.
constexpr const char* kPhaseNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
}

const char* TouchPhaseName(TouchPhase phase) { return kPhaseNames[static_cast<int>(phase)]; }

bool ParseTouchPhase(const char* name, TouchPhase& out) {
  for (int i = 0; i < 5; ++i) {
    if (std::strcmp(name, kPhaseNames[i]) == 0) {
      out = static_cast<TouchPhase>(i);
      return true;
    }
  }
  return false;
}

Input& Input::Current() { return Engine::Current().Service<Input>(); }

void Input::FrameUpdate() {
  for (InputSource* source : sources_) source->Poll(*this);
}
int Input::touchCount() { return static_cast<int>(Current().touches_.size()); }
// An index out of range throws; -1 becomes a huge size_t and throws too.
Touch Input::GetTouch(int index) { return Current().touches_.at(static_cast<std::size_t>(index)); }

void ScriptedInputSource::Poll(Input& input) {
  input.SetTouches(std::move(next_));
  next_.clear();
}

}  // namespace engine
