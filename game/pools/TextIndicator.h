#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/pools/ActivationStates.h"
#include "game/pools/TextIndicatorTypes.h"

namespace engine::ui {
class RichTextLabel;
}

namespace VornUtils {

// A pooled floating text: pops up with a value and the money icon, drifts upward, shrinks,
// fades out and hands itself back to its pool when the fade ends.
class TextIndicator : public engine::Component {
 public:
  float upwardSpeed = 0.0f;
  float fadeDuration = 0.75f;
  float fadeDelay = 0.5f;
  std::vector<engine::Vector4> colors;  // one per TextIndicatorTypes value
  engine::Ref<engine::ui::RichTextLabel> valueText;
  ActivationStates activationState = ActivationStates::Passive;
  engine::Ref<engine::Node> _transform;
  engine::Ref<engine::Node> poolHolder;

  void SpawnIndicator(const std::string& _value, engine::Node& _parent, engine::Vector3 _localPosition,
                      TextIndicatorTypes _textIndicatorType, float _sizeMultiplier, bool _followParent,
                      bool _useRandomizedPosition);
  void DisableFromPool(engine::Node& _poolHolder);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StartShrink();
};

}  // namespace VornUtils
