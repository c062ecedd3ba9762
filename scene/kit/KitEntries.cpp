/*
 * Hands out one constant table of function pointers, which the caller must not free.
 */
#include "scene/kit/KitEntries.h"

#include "scene/kit/KitScene.h"
#include "scene/kit/KitState.h"

extern "C" const scene::KitEntries* boilerworks_kit_entries() {
  static constexpr scene::KitEntries kEntries{&scene::RegisterKitScene, &scene::KitState};
  return &kEntries;
}
