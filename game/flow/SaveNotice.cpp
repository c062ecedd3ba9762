/*
 * Polls the store every frame, touching the node only on a change.
 */
#include "game/flow/SaveNotice.h"

#include "engine/store/SaveStore.h"

void SaveNotice::Show() {
  const bool failing = engine::SaveStore::Current().HasUnsavedChanges();
  if (line && line->activeSelf() != failing) line->SetActive(failing);
}
