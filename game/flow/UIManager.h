#pragma once
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/core/Payload.h"
#include "game/core/Singletons.h"
#include "game/data/InputDataSO.h"

namespace engine {
class Camera;
}

namespace engine::ui {
class RectTransform;
class RichTextLabel;
}

class Crack;

// Switches the screen's panels with the game's flow, shows the level number and runs the
// two tutorials: the swipe tutorial a few seconds into every game, and the tap-on-crack
// tutorial when a crack appears, a limited number of times over all runs (the count is
// kept in the store). The tap-on-crack hand points at the crack it was shown for and follows
// it as the boiler turns, until the crack is gone. One flag blocks the tap-on-crack tutorial while either tutorial is
// up; hiding either one clears it. The tutorial timers are routines of this component,
// so they die with its scene.
//
// Every scene reference may be missing: a step that needs a missing one is skipped.
class UIManager : public Main::Scripts::Utilities::Singletons::Singleton<UIManager> {
 public:
  static constexpr const char* kTapOnCrackTutorialCountKey = "CurrentTapOnCrackTutorialCount";

  // Set in the scene.
  engine::Ref<engine::Node> startPanel;
  engine::Ref<engine::Node> winPanel;
  engine::Ref<engine::Node> losePanel;
  engine::Ref<engine::Node> mainPanel;
  engine::Ref<engine::ui::RichTextLabel> levelText;
  engine::Ref<engine::Node> inputPanel;  // active while playing
  engine::Ref<engine::Node> swipeTutorialObject;
  engine::Ref<engine::Node> tapOnCrackTutorialObject;
  // The rectangle the tap-on-crack tutorial is placed in, over the crack.
  engine::Ref<engine::ui::RectTransform> tapOnCrackTutorialParent;

  // A tutorial is on screen, so a crack does not bring up the tap-on-crack tutorial.
  bool isTapOnCrackTutorialActive() const { return isTapOnCrackTutorialActive_; }
  // How often the tap-on-crack tutorial has been shown, over all runs.
  int tapOnCrackTutorialCurrentCount() const { return tapOnCrackTutorialCurrentCount_; }

  void OnGameInit();
  void OnGameStart();
  void OnGameWin();
  void OnGameLose();
  void OnCrackSpawned(const Payload& payload);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Subscribe(bool on);

  void ShowWinPanel();
  void ShowLosePanel();
  void HideStartPanel();
  void ShowMainPanel();
  void HideMainPanel();
  void EnableInput();
  void DisableInput();
  void UpdateLevelText();
  void ActivateSwipeTutorial();
  void DisableSwipeTutorial();
  void ActivateTapOnCrackTutorial(const engine::Vector3& _worldPosition);
  void DisableTapOnCrackTutorial();
  void PlaceTapOnCrackTutorial(const engine::Vector3& worldPosition);
  bool TutorialCrackPoint(engine::Vector3& point);
  template <void (UIManager::*Action)()>
  void After(float seconds);

  // Taken at the first frame.
  std::shared_ptr<const InputDataSO> inputData;
  int tapOnCrackTutorialCurrentCount_ = 0;
  engine::Ref<engine::Camera> cam;
  bool isTapOnCrackTutorialActive_ = false;
  // The crack the tap-on-crack tutorial was shown for, followed while both are on show.
  engine::Ref<Crack> tutorialCrack_;
};
