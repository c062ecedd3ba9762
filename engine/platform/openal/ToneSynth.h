#pragma once
#include <string>

#include "engine/audio/Synth.h"

namespace engine {

// The sound of a clip that has no recipe of its own: a short tone made from its name, so
// that it sounds the same each run and different names sound different. The name picks a
// note of a pentatonic scale and one of three shapes: a bell, a rising pair of notes, a
// falling chirp.
SoundRecipe NamedTone(const std::string& name);

}  // namespace engine
