/*
 * Finds the sound device through the current engine's AudioOutput service.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/core/Engine.h"

namespace engine {

AudioDevice& AudioOutput::Current() { return Engine::Current().Service<AudioOutput>().device(); }

}  // namespace engine
