/*
 * Raises the events that mark the game's course; StartGame raises OnGameStart first and then shows
 * the upgrade panel.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Time.h"
#include "game/economy/UpgradeManager.h"
#include "game/flow/StateManager.h"

void GameManager::OnCreate() {
  Singleton::OnCreate();
  engine::Application::SetTargetFrameRate(60);
}

void GameManager::OnStart() { OnGameInit.Raise(); }

void GameManager::StartGame() {
  OnGameStart.Raise();
  if (UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->SetVisibility(true);
}

void GameManager::WinGame() {
  StateManager* state = StateManager::Instance();
  // The state manager leaves OnStart when it handles a win, so a repeated win or a later loss
  // raises nothing.
  if (state && state->CurrentState() == GameState::OnStart) OnGameWin.Raise();
}

void GameManager::LoseGame() {
  StateManager* state = StateManager::Instance();
  if (state && state->CurrentState() == GameState::OnStart) OnGameLose.Raise();
}
