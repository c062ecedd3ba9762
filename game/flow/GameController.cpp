/*
 * Passes two events on: the game's initialisation becomes a call to StartGame, and a press becomes
 * OnIncreaseWelderSpeed with an empty payload.
 */
#include "game/flow/GameController.h"

#include "game/flow/GameManager.h"
#include "game/input/InputBase.h"

void GameController::Register(bool _isActive) {
  GameManager::OnGameInit.Set<&GameController::OnGameInit>(_isActive, this);
  InputBase::OnInputPressed.Set<&GameController::OnInputPressed>(_isActive, this);
}

void GameController::OnGameInit() {
  if (GameManager* game = GameManager::Instance()) game->StartGame();
}

void GameController::OnInputPressed(const engine::Touch&) {
  // canClick holds back presses alone; the start of the game does not depend on it.
  if (canClick) Anounce(EventManager::OnIncreaseWelderSpeed, Payload());
}
