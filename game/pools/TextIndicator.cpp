/*
 * Shows a short-lived text that drifts upward, shrinks and fades. SpawnIndicator places it and
 * starts the fade; the fade's start callback begins the shrink and its completion hands the object
 * to the pool. OnUpdate moves it only while activationState is Active, and DisableFromPool ends
 * the tweens and stores the holder that the next spawn may use.
 */
#include "game/pools/TextIndicator.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/text/InlineText.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichTextLabel.h"
#include "game/pools/TextIndicatorPoolManager.h"

namespace VornUtils {

namespace {
constexpr float kRandomOffset = 0.6f;
constexpr float kShrinkDuration = 0.2f;
}  // namespace

void TextIndicator::OnCreate() { _transform = &node(); }

void TextIndicator::SpawnIndicator(const std::string& _value, engine::Node& _parent, engine::Vector3 _localPosition,
                                   TextIndicatorTypes _textIndicatorType, float _sizeMultiplier, bool _followParent,
                                   bool _useRandomizedPosition) {
  engine::Node& self = node();
  self.SetActive(true);
  activationState = ActivationStates::Active;
  self.SetParent(&_parent, true);
  // One random number shifts the text sideways only, by up to 0.6 to the left or right in the
  // parent's space.
  if (_useRandomizedPosition) _localPosition += engine::Random::Range(-kRandomOffset, kRandomOffset) * engine::math::kRight;
  self.SetLocalPosition(_localPosition);
  if (!_followParent && poolHolder) self.SetParent(poolHolder.get(), true);
  self.SetLocalScale({1.0f, 1.0f, 1.0f});
  if (!valueText) return;
  valueText->SetText(engine::InlineText<32>{"+", _value, "<sprite=0>"});
  valueText->SetFontSize(valueText->fontSize() * _sizeMultiplier);
  const auto type = static_cast<std::size_t>(_textIndicatorType);
  // A negative enum value turns into a huge size_t in the cast, so this single comparison rejects
  // it as well.
  if (type < colors.size()) {
    valueText->SetColor(colors[type]);
  } else {
    engine::Log::Warning("TextIndicator has no colour for type " + std::to_string(type));
  }
  engine::Ref<TextIndicator> me(this);
  engine::Tweens::ToMember(*valueText, &engine::ui::RichTextLabel::alpha, &engine::ui::RichTextLabel::SetAlpha, 0.0f,
                           fadeDuration)
      .SetEase(engine::Ease::Linear)
      .SetDelay(fadeDelay)
      .SetLink(self)
      .SetTarget(this)
      .OnStart([me] {
        if (me) me->StartShrink();
      })
      .OnComplete([me] {
        if (!me) return;
        if (TextIndicatorPoolManager* pool = TextIndicatorPoolManager::Instance()) pool->AddToPool(me.get());
      });
}

// Counted from the fade's start callback: with the default fadeDuration of 0.75 the shrink waits
// 0.375 s and ends at 0.575 s, before the fade does. It fits inside the fade as long as
// fadeDuration is at least 0.4.
void TextIndicator::StartShrink() {
  engine::TweenLocalScale(node(), {0.0f, 0.0f, 0.0f}, kShrinkDuration)
      .SetEase(engine::Ease::Linear)
      .SetDelay(fadeDuration * 0.5f)
      .SetLink(node())
      .SetTarget(this);
}

void TextIndicator::OnUpdate() {
  if (activationState != ActivationStates::Active) return;
  node().SetLocalPosition(node().localPosition() + engine::math::kUp * upwardSpeed * engine::Time::deltaTime());
}

void TextIndicator::DisableFromPool(engine::Node& _poolHolder) {
  activationState = ActivationStates::Passive;
  node().SetActive(false);
  // Fade and shrink both have this component as target, so one call ends both; a leftover tween
  // would otherwise act on the indicator's next use.
  engine::Tweens::Kill(this, false);
  poolHolder = &_poolHolder;
  node().SetParent(&_poolHolder, true);
  if (valueText) valueText->SetText("99");
}

}  // namespace VornUtils
