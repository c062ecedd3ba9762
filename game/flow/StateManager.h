#pragma once
#include "game/core/Singletons.h"
#include "game/flow/GameState.h"

// Keeps the game state and sends the level reports to the analytics service.
class StateManager : public Main::Scripts::Utilities::Singletons::Singleton<StateManager> {
 public:
  GameState CurrentState() const { return gameState; }
  void UpdateState(GameState state) { gameState = state; }

  void StartGame();
  void WinGame();
  void LoseGame();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);
  GameState gameState = GameState::None;
};
