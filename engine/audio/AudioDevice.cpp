/*
 * Turns a play request into a numbered voice: the clip's table entry is found or made, then
 * counted and, with the log on, noted by index before the virtual Output is called. Entries are
 * appended and never removed or reordered, so the indices in the log stay valid.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

AudioDevice::Voice AudioDevice::Play(const std::string& clipName, float volume, float pitch, bool loop) {
  const std::uint32_t clip = ClipIndex(clipName);
  ++clips_[clip].plays;
  if (keepLog_) log_.push_back(clip);
  const Voice voice = nextVoice_++;
  Output(voice, clipName, volume, pitch, loop);
  return voice;
}

void AudioDevice::KeepPlayLog(bool keep) {
  keepLog_ = keep;
  // Swapping with an empty vector gives the log's memory back, which clear() would not.
  if (!keep) std::vector<std::uint32_t>().swap(log_);
}

std::vector<std::string> AudioDevice::played() const {
  std::vector<std::string> names;
  names.reserve(log_.size());
  for (const std::uint32_t clip : log_) names.push_back(clips_[clip].name);
  return names;
}

std::uint64_t AudioDevice::playCount(std::string_view clipName) const {
  for (const Clip& clip : clips_) {
    if (clip.name == clipName) return clip.plays;
  }
  return 0;
}

// A linear search: the table holds one entry per distinct clip, a handful in a game.
std::uint32_t AudioDevice::ClipIndex(const std::string& clipName) {
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == clipName) return static_cast<std::uint32_t>(i);
  }
  clips_.push_back({clipName, 0});
  return static_cast<std::uint32_t>(clips_.size() - 1);
}

}  // namespace engine
