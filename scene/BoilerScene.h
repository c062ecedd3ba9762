#pragma once
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/data/TuningLoader.h"

namespace scene {

inline constexpr const char* kBoilerSceneName = "Boiler";
inline constexpr int kLevelCount = 3;

// Registers the boiler scene, built in code from the tuning records it is given.
void RegisterBoilerScene(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning);

// The directory of the tuning assets: assets/tuning beside the executable when present,
// else the source tree's.
std::string TuningDirectory();
// The scene's tuning records from that directory; null, with `error` naming every fault
// by file and member, when they cannot be used.
std::shared_ptr<const TuningSet> LoadSceneTuning(std::string& error);
// The same from another folder of tuning files (a designer's, or a test's).
std::shared_ptr<const TuningSet> LoadTuningFrom(const std::string& directory, std::string& error);

}  // namespace scene
