#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineService.h"

namespace engine {

// The engine's sound device as a service: a silent device until a run sets a real one.
class AudioOutput : public EngineService {
 public:
  explicit AudioOutput(Engine&) : device_(std::make_unique<SilentAudioDevice>()) {}
  // The current engine's device.
  static AudioDevice& Current();

  AudioDevice& device() { return *device_; }
  void SetDevice(std::unique_ptr<AudioDevice> device) { device_ = std::move(device); }

 private:
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine
