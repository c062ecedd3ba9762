#include "game/flow/SellTutorial.h"

#include "engine/store/SaveStore.h"
#include "game/core/EventManager.h"
#include "game/data/StoredValues.h"

void SellTutorial::Subscribe(bool on) {
  EventManager::OnSendCurrentWaterFillAmount.Set<&SellTutorial::OnSendCurrentWaterFillAmount>(on, this);
  EventManager::OnWaterStartsEmptying.Set<&SellTutorial::OnWaterStartsEmptying>(on, this);
}

void SellTutorial::OnStart() {
  shownCount_ = StoredValues::LoadInt(engine::SaveStore::Current(), kCountKey, 0, 0, StoredValues::kMaxCount);
  Show(false);
}

// Slot 0: the fill fraction, 1 when the tank is full.
void SellTutorial::OnSendCurrentWaterFillAmount(const Payload& payload) {
  if (shownCount_ >= kMaxCount || isShown() || payload.GetFloat(0) < 1.0f) return;
  ++shownCount_;
  engine::SaveStore::Current().SetInt(kCountKey, shownCount_);
  Show(true);
}

// A sale empties the tank: the hint has done its work.
void SellTutorial::OnWaterStartsEmptying(const Payload&) { Show(false); }

void SellTutorial::Show(bool shown) {
  if (hintObject) hintObject->SetActive(shown);
}
