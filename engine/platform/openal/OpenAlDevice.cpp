/*
 * Renders sound recipes to 16-bit mono OpenAL buffers and plays them on a fixed pool of sources.
 * Open makes the device and context, then fills the buffer table from the recipes; a clip name not
 * in the table gets its buffer on its first Output. Output picks a slot, points its source at the
 * clip's buffer and notes the voice number there, and Silence and ChangeVolume find the source
 * again by that number.
 */
#include "engine/platform/openal/OpenAlDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/platform/openal/ToneSynth.h"

namespace engine {
namespace {

// Standard error points at /dev/null while it lives. The sound libraries under OpenAL write
// their own lines there while they look for a device (ALSA alone writes eight on a machine
// without a sound card); the game says in one line of its own what came of it.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, since the destructor could not bring it
    // back otherwise.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    // Flushes while the descriptor still points at /dev/null, so that buffered text does not come
    // out after the restore.
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(std::string& why, const Recipes& recipes) {
  ALCdevice* device = nullptr;
  {
    const QuietStandardError quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    why = "no sound device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    why = "the sound device gives no context";
    return nullptr;
  }
  // The object owns both handles from here on, and its destructor closes them.
  std::unique_ptr<OpenAlDevice> opened(new OpenAlDevice(device, context));
  for (const auto& [name, recipe] : recipes) opened->MakeBuffer(name, recipe);
  return opened;
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "default";
  for (int i = 0; i < kVoices; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    // A device may give fewer sources than kVoices: the pool keeps those it got. With none,
    // FreeSlot returns null and Output plays nothing.
    if (alGetError() != AL_NO_ERROR) break;
    slots_.push_back({source, 0});
  }
}

OpenAlDevice::~OpenAlDevice() {
  // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
  // holds.
  for (Slot& slot : slots_) {
    alSourceStop(slot.source);
    alDeleteSources(1, &slot.source);
  }
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

unsigned OpenAlDevice::BufferFor(const std::string& clipName) {
  auto it = buffers_.find(clipName);
  if (it != buffers_.end()) return it->second;
  return MakeBuffer(clipName, NamedTone(clipName));
}

unsigned OpenAlDevice::MakeBuffer(const std::string& clipName, const SoundRecipe& recipe) {
  const std::vector<std::int16_t> samples = ToPcm16(RenderSound(recipe, kSampleRate));
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               kSampleRate);
  // A name listed twice in the recipes keeps its last sound; the earlier buffer is deleted here.
  if (const auto old = buffers_.find(clipName); old != buffers_.end()) alDeleteBuffers(1, &old->second);
  buffers_[clipName] = buffer;
  return buffer;
}

OpenAlDevice::Slot* OpenAlDevice::FreeSlot() {
  Slot* oldest = nullptr;
  for (Slot& slot : slots_) {
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return &slot;
    // With every source playing, the lowest voice number counts as the oldest: of 7, 5 and 9, the
    // slot of 5 is taken.
    if (!oldest || slot.voice < oldest->voice) oldest = &slot;
  }
  return oldest;
}

OpenAlDevice::Slot* OpenAlDevice::SlotOf(Voice voice) {
  for (Slot& slot : slots_) {
    if (slot.voice == voice) return &slot;
  }
  return nullptr;
}

void OpenAlDevice::Output(Voice voice, const std::string& clipName, float volume, float pitch, bool loop) {
  Slot* slot = FreeSlot();
  if (!slot) return;
  // A slot taken from another voice may still be playing, and OpenAL does not let a playing source
  // change its buffer.
  alSourceStop(slot->source);
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(BufferFor(clipName)));
  alSourcef(slot->source, AL_GAIN, std::max(0.0f, volume));
  alSourcef(slot->source, AL_PITCH, std::clamp(pitch, 0.05f, 4.0f));
  alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(slot->source);
  // Overwrites the number of the voice that had the slot, so later calls for that voice find
  // nothing and do nothing.
  slot->voice = voice;
}

void OpenAlDevice::Silence(Voice voice) {
  if (Slot* slot = SlotOf(voice)) alSourceStop(slot->source);
}

void OpenAlDevice::ChangeVolume(Voice voice, float volume) {
  if (Slot* slot = SlotOf(voice)) alSourcef(slot->source, AL_GAIN, std::max(0.0f, volume));
}

}  // namespace engine
