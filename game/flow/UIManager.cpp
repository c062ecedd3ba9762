#include "game/flow/UIManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/store/SaveStore.h"
#include "game/boiler/Crack.h"
#include "game/core/EventManager.h"
#include "game/core/Utils.h"
#include "game/data/DataManager.h"
#include "game/data/StoredValues.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace {
engine::KeyValueStore& Store() { return engine::SaveStore::Current(); }

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}
}  // namespace

// A routine of this component: it never runs once the manager is gone (a scene load) or
// inactive, and it waits scaled game time. The action is part of the type, so the routine's
// function holds only the manager and is kept without the heap.
template <void (UIManager::*Action)()>
void UIManager::After(float seconds) {
  engine::StartRoutine(*this, VornUtils::Utils::DelayerCor(seconds, [this] { (this->*Action)(); }));
}

void UIManager::OnEnable() { Subscribe(true); }
void UIManager::OnDisable() { Subscribe(false); }

void UIManager::Subscribe(bool on) {
  GameManager::OnGameInit.Set<&UIManager::OnGameInit>(on, this);
  GameManager::OnGameStart.Set<&UIManager::OnGameStart>(on, this);
  GameManager::OnGameWin.Set<&UIManager::OnGameWin>(on, this);
  GameManager::OnGameLose.Set<&UIManager::OnGameLose>(on, this);
  EventManager::OnCrackSpawned.Set<&UIManager::OnCrackSpawned>(on, this);
}

// The start handler reads inputData, so this has to run before GameManager's first frame
// raises OnGameInit. This class keeps the default execution order (0), which runs before
// GameManager's ExecutionOrder::kGameManager (100).
void UIManager::OnStart() {
  cam = engine::Camera::main();
  if (DataManager* data = DataManager::Instance()) inputData = data->inputData;
  tapOnCrackTutorialCurrentCount_ =
      StoredValues::LoadInt(Store(), kTapOnCrackTutorialCountKey, 0, 0, StoredValues::kMaxCount);
}

void UIManager::OnGameInit() {
  SetActive(swipeTutorialObject, false);
  SetActive(tapOnCrackTutorialObject, false);
}

void UIManager::OnGameStart() {
  UpdateLevelText();
  ShowMainPanel();
  HideStartPanel();
  EnableInput();
  if (inputData) After<&UIManager::ActivateSwipeTutorial>(inputData->swipeTutorialActivateDelay);
}

void UIManager::OnGameWin() {
  ShowWinPanel();
  HideMainPanel();
  DisableInput();
}

void UIManager::OnGameLose() {
  ShowLosePanel();
  HideMainPanel();
  DisableInput();
}

void UIManager::OnCrackSpawned(const Payload& payload) {
  engine::Vector3 worldPosition = payload.GetVector3(1);
  if (!inputData) return;
  if (tapOnCrackTutorialCurrentCount_ < inputData->tapOnCrackTutorialMaxCount && !isTapOnCrackTutorialActive_) {
    // The crack's node stands inside the tank; the hand points at its look on the wall.
    tutorialCrack_ = payload.Get<Crack>(0);
    TutorialCrackPoint(worldPosition);
    ActivateTapOnCrackTutorial(worldPosition);
  }
}

// While the hand is up it stays on its crack as the boiler turns and the camera moves. Once
// the crack dies the hand stays where it last pointed: the crack is let go at once, so that
// the pool's next crack from the same object is never followed.
void UIManager::OnLateUpdate() {
  if (!tapOnCrackTutorialObject || !tapOnCrackTutorialObject->activeSelf()) return;
  engine::Vector3 point;
  if (TutorialCrackPoint(point)) PlaceTapOnCrackTutorial(point);
}

bool UIManager::TutorialCrackPoint(engine::Vector3& point) {
  const Crack* crack = tutorialCrack_.get();
  if (!crack || crack->CurrHp() < 1.0f || !crack->node().activeInHierarchy() || !crack->GetWeldHolder()) {
    tutorialCrack_ = nullptr;
    return false;
  }
  point = crack->GetWeldHolder()->position();
  return true;
}

void UIManager::ShowWinPanel() { SetActive(winPanel, true); }
void UIManager::ShowLosePanel() { SetActive(losePanel, true); }
void UIManager::HideStartPanel() { SetActive(startPanel, false); }
void UIManager::ShowMainPanel() { SetActive(mainPanel, true); }
void UIManager::HideMainPanel() { SetActive(mainPanel, false); }
void UIManager::EnableInput() { SetActive(inputPanel, true); }
void UIManager::DisableInput() { SetActive(inputPanel, false); }

void UIManager::UpdateLevelText() {
  if (levelText) levelText->SetText(std::to_string(Store().GetInt(LevelManager::kLevelTextKey, 1)));
}

void UIManager::ActivateSwipeTutorial() {
  isTapOnCrackTutorialActive_ = true;
  SetActive(swipeTutorialObject, true);
  After<&UIManager::DisableSwipeTutorial>(inputData->swipeTutorialDisableDelay);
}

void UIManager::DisableSwipeTutorial() {
  SetActive(swipeTutorialObject, false);
  isTapOnCrackTutorialActive_ = false;
}

void UIManager::ActivateTapOnCrackTutorial(const engine::Vector3& _worldPosition) {
  isTapOnCrackTutorialActive_ = true;
  ++tapOnCrackTutorialCurrentCount_;
  Store().SetInt(kTapOnCrackTutorialCountKey, tapOnCrackTutorialCurrentCount_);
  PlaceTapOnCrackTutorial(_worldPosition);
  SetActive(tapOnCrackTutorialObject, true);
  After<&UIManager::DisableTapOnCrackTutorial>(inputData->tapOnCrackTutorialDisableDuration);
}

void UIManager::DisableTapOnCrackTutorial() {
  isTapOnCrackTutorialActive_ = false;
  SetActive(tapOnCrackTutorialObject, false);
}

// Puts the tutorial's pivot on the crack's point of the screen, inside the parent
// rectangle, whatever the tutorial's anchors. Without a camera, a parent rectangle or a
// rectangle of its own, or with the crack behind the camera, the tutorial stays where the
// scene placed it.
void UIManager::PlaceTapOnCrackTutorial(const engine::Vector3& worldPosition) {
  if (!cam || !tapOnCrackTutorialParent || !tapOnCrackTutorialObject) return;
  engine::Node& tutorial = *tapOnCrackTutorialObject;
  if (!tutorial.GetComponent<engine::ui::RectTransform>()) return;
  const engine::Vector3 screen = cam->WorldToScreenPoint(worldPosition);
  if (screen.z <= 0.0f) return;
  engine::Vector2 local;
  if (!engine::ui::ScreenPointToLocalPointInRectangle(*tapOnCrackTutorialParent, engine::Vector2(screen), local)) {
    return;
  }
  // The node's local position holds the pivot; the point goes from the parent
  // rectangle's space to that of the tutorial's own parent (the same one, as a rule).
  const engine::Vector3 world = tapOnCrackTutorialParent->node().TransformPoint({local.x, local.y, 0.0f});
  engine::Vector3 pivot = tutorial.parent() ? tutorial.parent()->InverseTransformPoint(world) : world;
  pivot.z = tutorial.localPosition().z;
  tutorial.SetLocalPosition(pivot);
}

