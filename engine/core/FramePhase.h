#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The per-frame steps a component may have work in; a component is listed for a step only
// when its class overrides that step's hook, so an empty hook costs nothing.
enum class FramePhase : std::uint8_t { Update, LateUpdate };
inline constexpr std::size_t kFramePhases = 2;

}  // namespace engine
