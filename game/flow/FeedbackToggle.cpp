/*
 * Connects a button press to one of the player's switches and the icon to its state. The toggle
 * keeps no state of its own: Flip changes FeedbackSettings, and Show asks there again through
 * isOn.
 */
#include "game/flow/FeedbackToggle.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/FeedbackSettings.h"

void FeedbackToggle::OnCreate() {
  auto* button = GetComponent<engine::ui::Button>();
  if (!button) {
    engine::Log::Warning("FeedbackToggle on '" + node().name() + "' finds no button on its node; it cannot be pressed");
    return;
  }
  // The listener holds a reference it can test instead of a bare this, so a press after the toggle
  // is gone does nothing.
  engine::Ref<FeedbackToggle> self(this);
  button->onClick().AddListener([self] {
    if (self) self->Flip();
  });
}

// The player's switch itself: time away played in silence leaves the icon as it was.
bool FeedbackToggle::isOn() const {
  const FeedbackSettings* settings = FeedbackSettings::Instance();
  if (!settings) return true;
  // Whatever is not Sound counts as vibration, here and in Flip; a third setting needs its own
  // branch in both.
  return setting == Setting::Sound ? settings->soundOn() : settings->vibrationOn();
}

void FeedbackToggle::Flip() {
  FeedbackSettings* settings = FeedbackSettings::Instance();
  if (!settings) {
    engine::Log::Warning("FeedbackToggle found no FeedbackSettings; the switch stays on");
    return;
  }
  if (setting == Setting::Sound) {
    settings->SetSoundOn(!settings->soundOn());
  } else {
    settings->SetVibrationOn(!settings->vibrationOn());
  }
  Show();
}

void FeedbackToggle::Show() {
  if (icon) icon->SetSprite(isOn() ? onSprite : offSprite);
}
