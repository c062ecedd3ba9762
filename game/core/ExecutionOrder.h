#pragma once

// Execution orders of the game's components (lower runs first in first-frame and per-frame
// steps). Pools fill before anything fetches from them; the game manager starts the game
// after every other first-frame step of the scene has run.
namespace ExecutionOrder {
inline constexpr int kPools = -100;
inline constexpr int kDefault = 0;
inline constexpr int kGameManager = 100;
}  // namespace ExecutionOrder
