#pragma once
#include "game/core/Channel.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singletons.h"

// Starts play in its first frame and offers win and lose to the scene's controls.
class GameManager : public Main::Scripts::Utilities::Singletons::Singleton<GameManager> {
 public:
  static constexpr int kExecutionOrder = ExecutionOrder::kGameManager;

  static inline Channel<> OnGameInit{"GameManager.OnGameInit"};
  static inline Channel<> OnGameStart{"GameManager.OnGameStart"};
  static inline Channel<> OnGameWin{"GameManager.OnGameWin"};
  static inline Channel<> OnGameLose{"GameManager.OnGameLose"};

  void StartGame();
  void WinGame();
  void LoseGame();

 protected:
  void OnCreate() override;
  void OnStart() override;
};
