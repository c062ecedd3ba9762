#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where sound sources send their sounds. The window build plays them through a real
// device; headless runs use the silent device. Every device keeps the names of the clips
// played this run, for tests and the state dump.
class AudioDevice {
 public:
  // One playing of a clip; 0 is no voice.
  using Voice = std::uint64_t;

  virtual ~AudioDevice() = default;
  Voice Play(const std::string& clipName, float volume, float pitch, bool loop) {
    played_.push_back(clipName);
    const Voice voice = nextVoice_++;
    Output(voice, clipName, volume, pitch, loop);
    return voice;
  }
  // Ends a voice early (a voice that has ended by itself is ignored).
  void Stop(Voice voice) {
    if (voice != 0) Silence(voice);
  }
  void SetVolume(Voice voice, float volume) {
    if (voice != 0) ChangeVolume(voice, volume);
  }
  const std::vector<std::string>& played() const { return played_; }

 protected:
  virtual void Output(Voice voice, const std::string& clipName, float volume, float pitch, bool loop) = 0;
  virtual void Silence(Voice) {}
  virtual void ChangeVolume(Voice, float) {}

 private:
  std::vector<std::string> played_;
  Voice nextVoice_ = 1;
};

class SilentAudioDevice : public AudioDevice {
 protected:
  void Output(Voice, const std::string&, float, float, bool) override {}
};

}  // namespace engine
