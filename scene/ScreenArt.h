#pragma once
#include <array>
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/data/UpgradeTypes.h"

// The pictures of the screen, made in code once per process: rounded buttons and panels,
// the coins, the tutorial hand and arrow, one content picture per upgrade, and the round
// sound and vibration switches with their on and off icons. Each is
// painted when the renderer first draws it; a headless run keeps only their names and sizes.
namespace scene {

using SpriteRef = std::shared_ptr<const engine::ui::Sprite>;

struct ScreenArt {
  SpriteRef buttonOn;
  SpriteRef buttonOff;
  SpriteRef panel;       // the money panel and the level badge
  SpriteRef bigPanel;    // start, win and lose cards
  SpriteRef coinOn;
  SpriteRef coinOff;
  SpriteRef flyingCoin;  // the coins of a burst: gold, a dark edge, a shine
  SpriteRef hand;
  SpriteRef arrow;
  std::array<SpriteRef, kAllUpgradeTypes.size()> contentOn;
  std::array<SpriteRef, kAllUpgradeTypes.size()> contentOff;
  SpriteRef roundButton;
  SpriteRef soundOn;
  SpriteRef soundOff;
  SpriteRef vibrationOn;
  SpriteRef vibrationOff;
};

std::shared_ptr<const ScreenArt> MakeScreenArt();

}  // namespace scene
