#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

// Plays clips through the default OpenAL device. The sounds handed to Open are made from
// their recipes there and then, at start-up; a clip without a recipe gets a short tone made
// from its name (see ToneSynth) on its first playing. Up to kVoices sounds play at once; a
// new one takes the voice of one that has finished, else of the oldest.
class OpenAlDevice : public AudioDevice {
 public:
  static constexpr int kVoices = 16;

  using Recipes = std::vector<std::pair<std::string, SoundRecipe>>;
  static constexpr int kSampleRate = 44100;

  // Null when no device or context opens; `why` then says so.
  static std::unique_ptr<OpenAlDevice> Open(std::string& why, const Recipes& recipes = {});
  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  const std::string& deviceName() const { return deviceName_; }

 protected:
  void Output(Voice voice, const std::string& clipName, float volume, float pitch, bool loop) override;
  void Silence(Voice voice) override;
  void ChangeVolume(Voice voice, float volume) override;

 private:
  struct Slot {
    unsigned source = 0;
    Voice voice = 0;
  };
  OpenAlDevice(ALCdevice_struct* device, ALCcontext_struct* context);
  unsigned BufferFor(const std::string& clipName);
  unsigned MakeBuffer(const std::string& clipName, const SoundRecipe& recipe);
  Slot* FreeSlot();
  Slot* SlotOf(Voice voice);

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  std::string deviceName_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, unsigned> buffers_;
};

}  // namespace engine
