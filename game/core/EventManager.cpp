/*
 * Gives access to the game's channels as one table, for walking them without naming each.
 */
#include "game/core/EventManager.h"

const EventManager::Event* const* EventManager::All() {
  // More entries than kChannelCount fail to compile, but fewer leave null pointers at the end, so
  // change the count and the list together.
  static const Event* const channels[kChannelCount] = {
      &OnIncreaseWelderSpeed, &OnWelderCreated,      &OnWelderRemoved,
      &OnWelderBought,        &OnRouteBought,        &OnMergeActivated,
      &OnWeldSystemUpdated,   &OnMoneyIncrement,     &OnSendActiveWelderCapacityInfo,
      &OnWelderFinishedPath,  &OnWaterStartsFilling, &OnWaterStartsEmptying,
      &OnCrackAffectIncrease, &OnCrackAffectDecrease, &OnWaterSellStateUpdate,
      &OnCrackSpawned,        &OnCrackRemoved,       &SendCameraTarget,
      &OnCameraShake,         &OnSendCurrentWaterFillAmount, &OnSendCurrentSellPrice,
      &OnDebugWelderCreation,
  };
  return channels;
}
