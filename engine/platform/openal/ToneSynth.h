#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A short tone made for a sound's name, so that every clip sounds the same each run and
// different clips sound different: the name picks a note of a pentatonic scale and one of
// three shapes (a bell, a rising pair of notes, a falling chirp). Mono 16-bit samples.
std::vector<std::int16_t> SynthesizeTone(const std::string& name, int sampleRate);

}  // namespace engine
