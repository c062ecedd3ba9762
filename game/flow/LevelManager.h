#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Channel.h"
#include "game/core/Singletons.h"
#include "game/flow/LevelOperator.h"

// Keeps the level index in the store ("LEVEL", the actual index; "LEVELTEXT", the shown
// level number) and activates the level node of the actual index.
class LevelManager : public Main::Scripts::Utilities::Singletons::Singleton<LevelManager> {
 public:
  static inline Channel<> OnLevelReset{"LevelManager.OnLevelReset"};

  static constexpr const char* kLevelKey = "LEVEL";
  static constexpr const char* kLevelTextKey = "LEVELTEXT";

  std::vector<engine::Ref<LevelOperator>> levels;
  engine::Ref<LevelOperator> currLevel;

  int GetActualLevelIndex() const;
  int GetMaxActualLevelIndex() const;
  int GetCurrentLevelIndex() const;
  void ResetLevel();
  void LoadNextLevel();
  void LoadPreviousLevel();
  void SetLevelDataToPrevious();

 protected:
  void OnCreate() override;

 private:
  void LoadLevelAtIndex(int index);
  static void ReloadActiveScene();
};
