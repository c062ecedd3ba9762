#pragma once
#include <array>

#include "engine/core/EngineService.h"

namespace engine {

// Haptic requests of the run, counted by intensity (0 light, 1 medium, 2 heavy). No
// device is driven; the requests are kept for tests and the state dump.
class Haptics : public EngineService {
 public:
  static constexpr int kIntensities = 3;
  Haptics() = default;
  explicit Haptics(Engine&) {}
  // The current engine's.
  static Haptics& Current();
  void Request(int intensity) {
    if (intensity >= 0 && intensity < kIntensities) ++counts_[static_cast<std::size_t>(intensity)];
  }
  int count(int intensity) const { return counts_.at(static_cast<std::size_t>(intensity)); }

 private:
  std::array<int, kIntensities> counts_{};
};

}  // namespace engine
