#pragma once
#include <memory>

#include <nlohmann/json.hpp>

#include "game/data/TuningLoader.h"

namespace engine {
class SceneManager;
}

namespace scene {

// The kit's module, beside the executable, and its entry (boilerworks_kit_entries below).
inline constexpr const char* kKitModule = "boilerworks-kit.so";
inline constexpr const char* kKitEntry = "boilerworks_kit_entries";

// What the template kit offers the driver. The desktop executable finds it in the kit's
// module beside it (boilerworks-kit.so) when a run asks for the kit scene, so that no other
// run loads Bullet; a program that links the kit in calls boilerworks_kit_entries itself.
struct KitEntries {
  void (*registerScene)(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning);  // RegisterKitScene
  nlohmann::ordered_json (*state)();                                                           // KitState
};

}  // namespace scene

// The kit module's one exported function, looked up by this name.
extern "C" const scene::KitEntries* boilerworks_kit_entries();
