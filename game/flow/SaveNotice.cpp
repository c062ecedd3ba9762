#include "game/flow/SaveNotice.h"

#include "engine/core/Engine.h"

void SaveNotice::Show() {
  const bool failing = engine::Engine::Current().store().HasUnsavedChanges();
  if (line && line->activeSelf() != failing) line->SetActive(failing);
}
