#pragma once
#include "engine/input/Input.h"

namespace app {

// An input source that can be held: while held, frames see no touches (time away is played
// with no player), and what the source gathers meanwhile waits for the frames after.
class HeldInput : public engine::InputSource {
 public:
  explicit HeldInput(engine::InputSource& source) : source_(source) {}
  void Poll(engine::Input& input) override {
    if (held) {
      input.SetTouches({});
    } else {
      source_.Poll(input);
    }
  }

  bool held = false;

 private:
  engine::InputSource& source_;
};

}  // namespace app
