#pragma once
#include <memory>

#include "app/Options.h"
#include "game/data/TuningLoader.h"

namespace engine {
class Engine;
}

namespace app {

// Registers the scenes this build has and loads the one the options name (--scene).
void LoadChosenScene(engine::Engine& engine, const Options& options, std::shared_ptr<const TuningSet> tuning);

// Whether the run keeps the player's save: the kit's demo scene never touches it.
bool KeepsPlayersSave(const Options& options);

}  // namespace app
