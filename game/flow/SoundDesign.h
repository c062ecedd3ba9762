#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Synth.h"

// How each of the game's sounds is made, by the name the game plays it by (SoundTypes):
// a reward chime, a purchase click, a merge whoosh, a crack's knock, a leak's hiss, the
// water's loop. Their peaks add up to no more than full scale, so nothing clips even when
// every one of them sounds at once.
const std::vector<std::pair<std::string, engine::SoundRecipe>>& GameSounds();
