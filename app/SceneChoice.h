#pragma once
#include <memory>

#include "app/Options.h"
#include "game/data/TuningLoader.h"

namespace engine {
class Engine;
}
namespace scene {
struct KitEntries;
}

namespace app {

// Registers the scenes this program has and loads the one the options name (--scene).
void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning);

// Whether the run keeps the player's save: the kit's demo scene never touches it, and plays
// on a store in memory instead.
bool KeepsPlayersSave(const Options& options);
// For a run that leaves the save alone though --save-dir names one: says so in the log.
void NoteSaveLeftAlone(const Options& options, engine::Engine& engine);

// The template kit, for its scene and its member of the state dump. The executable hands
// over the entries of the kit's module once it has opened it (for a run of the kit scene);
// a program that links the kit in may hand over its own. Until then there is no kit scene.
void UseKit(const scene::KitEntries* kit);
const scene::KitEntries* Kit();

}  // namespace app
