#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where sound sources send their sounds. The window build plays them through a real
// device; headless runs use the silent device.
//
// Every device counts the playings of each clip, by name. A game plays a handful of
// distinct clips, so the counts stay a few entries long however long it runs; a clip is
// named by its index in that table (the order of first playing), which costs nothing to
// keep per playing.
//
// The order of the playings (what the state dump lists, and what tests look at) is kept
// only while the play log is on: as clip indices, turned into names only when asked for.
// The silent device keeps it from the start, since headless runs are the scripted and
// tested ones; a device that plays for real keeps it only when told to, so a game left
// running in the window for hours does not collect a list of every sound it ever made.
// Turning the log off forgets it.
class AudioDevice {
 public:
  // One playing of a clip; 0 is no voice.
  using Voice = std::uint64_t;

  virtual ~AudioDevice() = default;
  Voice Play(const std::string& clipName, float volume, float pitch, bool loop);
  // Ends a voice early (a voice that has ended by itself is ignored).
  void Stop(Voice voice) {
    if (voice != 0) Silence(voice);
  }
  void SetVolume(Voice voice, float volume) {
    if (voice != 0) ChangeVolume(voice, volume);
  }

  void KeepPlayLog(bool keep);
  bool keepsPlayLog() const { return keepLog_; }
  // The clips played while the log was on, in order.
  std::vector<std::string> played() const;
  // How many times the clip has been played on this device, log or not.
  std::uint64_t playCount(std::string_view clipName) const;
  // Every playing on this device.
  std::uint64_t totalPlays() const { return nextVoice_ - 1; }

 protected:
  virtual void Output(Voice voice, const std::string& clipName, float volume, float pitch, bool loop) = 0;
  virtual void Silence(Voice) {}
  virtual void ChangeVolume(Voice, float) {}

 private:
  struct Clip {
    std::string name;
    std::uint64_t plays = 0;
  };
  std::uint32_t ClipIndex(const std::string& clipName);

  std::vector<Clip> clips_;
  std::vector<std::uint32_t> log_;  // indices into clips_
  bool keepLog_ = false;
  Voice nextVoice_ = 1;
};

class SilentAudioDevice : public AudioDevice {
 public:
  SilentAudioDevice() { KeepPlayLog(true); }

 protected:
  void Output(Voice, const std::string&, float, float, bool) override {}
};

}  // namespace engine
