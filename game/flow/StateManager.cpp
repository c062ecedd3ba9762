/*
 * Turns GameManager's start, win and lose events into an analytics report and a new state, while
 * the component is enabled.
 */
#include "game/flow/StateManager.h"

#include "engine/core/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::OnStart: return "OnStart";
    case GameState::OnLose: return "OnLose";
    case GameState::OnWin: return "OnWin";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "None";
}

void StateManager::OnEnable() { Subscribe(true); }
void StateManager::OnDisable() { Subscribe(false); }

void StateManager::Subscribe(bool on) {
  GameManager::OnGameStart.Set<&StateManager::StartGame>(on, this);
  GameManager::OnGameLose.Set<&StateManager::LoseGame>(on, this);
  GameManager::OnGameWin.Set<&StateManager::WinGame>(on, this);
}

namespace {
// Without a level manager the report still goes out, as level 1.
void Report(engine::AnalyticsEvent event) {
  LevelManager* levels = LevelManager::Instance();
  engine::Analytics::Current().Report(event, levels ? levels->GetCurrentLevelIndex() : 1);
}
}  // namespace

void StateManager::StartGame() {
  // Reported before the state changes, so CurrentState still gives the old state meanwhile.
  Report(engine::AnalyticsEvent::Started);
  gameState = GameState::OnStart;
}

void StateManager::WinGame() {
  Report(engine::AnalyticsEvent::Completed);
  gameState = GameState::OnWin;
}

void StateManager::LoseGame() {
  Report(engine::AnalyticsEvent::Failed);
  gameState = GameState::OnLose;
}
