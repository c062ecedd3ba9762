#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class KeyValueStore;
class Rng;

struct EngineOptions {
  // Out of line: the store and the generator are only declared here.
  EngineOptions();
  EngineOptions(EngineOptions&&) noexcept;
  EngineOptions& operator=(EngineOptions&&) noexcept;
  ~EngineOptions();

  // Fixed step of Step() without an argument.
  double fixedDeltaTime = 1.0 / 60.0;
  std::uint32_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
  // Log lines also go to standard error.
  bool echoLog = true;
  // Step times its own work and the renderer's on a steady clock (lastFrameTimings); off, the
  // timings stay 0 and a frame reads no clock.
  bool timeFrames = false;
  // The save store, handed to the store service (SaveStore); an empty in-memory store when
  // not given.
  std::shared_ptr<KeyValueStore> store;
  // Continue this generator instead of seeding a new one (a restart keeps the stream).
  std::unique_ptr<Rng> rng;
};

}  // namespace engine
