/*
 * Keeps two numbers in the store, the index of the level to activate and the number shown to the
 * player. Moving to another level changes both and reloads the scene; the level itself is picked
 * in OnCreate, from the stored index.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "game/data/StoredValues.h"

namespace {
engine::KeyValueStore& Store() { return engine::SaveStore::Current(); }
}  // namespace

void LevelManager::OnCreate() {
  Singleton::OnCreate();
  if (!Store().HasKey(kLevelKey)) Store().SetInt(kLevelKey, 0);
  // The number shown is read where it is shown; loading it here repairs a damaged one first.
  StoredValues::LoadInt(Store(), kLevelTextKey, 1, 1, StoredValues::kMaxCount);
  LoadLevelAtIndex(StoredValues::LoadInt(Store(), kLevelKey, 0, 0, StoredValues::kMaxCount));
}

int LevelManager::GetActualLevelIndex() const { return Store().GetInt(kLevelKey, 0); }
// Gives -1 when there are no levels.
int LevelManager::GetMaxActualLevelIndex() const { return static_cast<int>(levels.size()) - 1; }
// The number shown, counted from 1, and not a position in `levels`; GetActualLevelIndex gives the
// stored position.
int LevelManager::GetCurrentLevelIndex() const { return Store().GetInt(kLevelTextKey, 1); }

void LevelManager::LoadLevelAtIndex(int index) {
  const int n = static_cast<int>(levels.size());
  if (n == 0) {
    engine::Log::Warning("LevelManager has no levels: play starts without a level");
    currLevel = nullptr;
    return;
  }
  if (index < 0) index = 0;  // the stored index was repaired at creation
  // Past the last level a random one is played. With 5 levels, index 5 may become 2; that is
  // written back, so a reload brings the same level and the next step goes to 3. The number shown
  // is left alone.
  if (index >= n) {
    for (auto& level : levels) {
      if (level) level->node().SetActive(false);
    }
    index = engine::Random::Range(0, n);
    Store().SetInt(kLevelKey, index);
    if (levels[static_cast<std::size_t>(index)]) levels[static_cast<std::size_t>(index)]->node().SetActive(true);
  } else {
    for (int i = 0; i < n; ++i) {
      if (levels[static_cast<std::size_t>(i)]) levels[static_cast<std::size_t>(i)]->node().SetActive(i == index);
    }
  }
  // An empty slot in `levels` is passed over above, so currLevel can be null here too.
  currLevel = levels[static_cast<std::size_t>(index)];
}

void LevelManager::ReloadActiveScene() {
  engine::Scene* active = engine::CurrentScenes().activeScene();
  if (active) engine::SceneManager::LoadScene(active->name());
}

void LevelManager::ResetLevel() {
  // Raised before the reload is asked for, while the scene being reset is still the active one.
  OnLevelReset.Raise();
  ReloadActiveScene();
}

void LevelManager::LoadNextLevel() {
  {
    const engine::StoreBatch step(Store());  // the index and the number shown move together
    Store().SetInt(kLevelKey, Store().GetInt(kLevelKey, 0) + 1);
    Store().SetInt(kLevelTextKey, Store().GetInt(kLevelTextKey, 1) + 1);
  }
  // The braces above end the batch before this point, so the reload follows the finished step.
  ReloadActiveScene();
}

void LevelManager::SetLevelDataToPrevious() {
  const engine::StoreBatch step(Store());
  // The index stops at 0 and the number shown at 1, so stepping back from the first level changes
  // nothing. No reload happens here; LoadPreviousLevel adds it.
  Store().SetInt(kLevelKey, std::max(Store().GetInt(kLevelKey, 0) - 1, 0));
  Store().SetInt(kLevelTextKey, std::max(Store().GetInt(kLevelTextKey, 1) - 1, 1));
}

void LevelManager::LoadPreviousLevel() {
  SetLevelDataToPrevious();
  ReloadActiveScene();
}
