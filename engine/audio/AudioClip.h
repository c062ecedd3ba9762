#pragma once
#include <string>

namespace engine {

// A sound asset: the name the audio device knows it by, and its length in seconds.
class AudioClip {
 public:
  AudioClip(std::string name, float length) : name_(std::move(name)), length_(length < 0.0f ? 0.0f : length) {}

  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

}  // namespace engine
