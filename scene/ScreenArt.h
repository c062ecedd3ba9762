#pragma once
#include <array>
#include <memory>

#include "engine/ui/Sprite.h"
#include "game/data/UpgradeTypes.h"

// The pictures of the screen, made in code once per process: rounded buttons and panels,
// the coin, the tutorial hand and arrow, and one content picture per upgrade. Each is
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
  SpriteRef hand;
  SpriteRef arrow;
  std::array<SpriteRef, kAllUpgradeTypes.size()> contentOn;
  std::array<SpriteRef, kAllUpgradeTypes.size()> contentOff;
};

std::shared_ptr<const ScreenArt> MakeScreenArt();

}  // namespace scene
