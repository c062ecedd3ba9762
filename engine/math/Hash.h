#pragma once
#include <cstdint>

namespace engine::math {

// A well-mixed 32-bit integer hash: neighbouring inputs give unrelated outputs. For looks
// that must be random-looking yet the same every time (camera noise, drawn particles),
// without touching the game's random stream.
inline std::uint32_t MixHash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

}  // namespace engine::math
