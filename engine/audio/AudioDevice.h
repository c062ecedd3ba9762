#pragma once
#include <string>
#include <vector>

namespace engine {

// Where sound sources send their sounds. The window build plays them through a real
// device; headless runs use the silent device. Every device keeps the names of the clips
// played this run, for tests and the state dump.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  void Play(const std::string& clipName, float volume, float pitch, bool loop) {
    played_.push_back(clipName);
    Output(clipName, volume, pitch, loop);
  }
  const std::vector<std::string>& played() const { return played_; }

 protected:
  virtual void Output(const std::string& clipName, float volume, float pitch, bool loop) = 0;

 private:
  std::vector<std::string> played_;
};

class SilentAudioDevice : public AudioDevice {
 protected:
  void Output(const std::string&, float, float, bool) override {}
};

}  // namespace engine
