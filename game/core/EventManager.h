#pragma once
#include "game/core/Channel.h"
#include "game/core/Payload.h"

// The game's global event channels, each delivering a payload; in declaration order.
// The slots of each channel's payload are listed beside it.
class EventManager {
 public:
  using Event = Channel<const Payload&>;

  static inline Event OnIncreaseWelderSpeed{"OnIncreaseWelderSpeed"};    // empty
  static inline Event OnWelderCreated{"OnWelderCreated"};                // [0] Welder, [1] bool: count in the layout
  static inline Event OnWelderRemoved{"OnWelderRemoved"};                // [0] Welder
  static inline Event OnWelderBought{"OnWelderBought"};                  // never raised
  static inline Event OnRouteBought{"OnRouteBought"};                    // never raised
  static inline Event OnMergeActivated{"OnMergeActivated"};              // never raised
  static inline Event OnWeldSystemUpdated{"OnWeldSystemUpdated"};        // [0] bool: a route has room, [1] bool: merge possible
  static inline Event OnMoneyIncrement{"OnMoneyIncrement"};              // [0] float: money to add
  static inline Event OnSendActiveWelderCapacityInfo{"OnSendActiveWelderCapacityInfo"};  // [0] int active, [1] int capacity
  static inline Event OnWelderFinishedPath{"OnWelderFinishedPath"};      // [0] Welder, [1] int path index, [2] float excess
  static inline Event OnWaterStartsFilling{"OnWaterStartsFilling"};      // empty
  static inline Event OnWaterStartsEmptying{"OnWaterStartsEmptying"};    // empty
  static inline Event OnCrackAffectIncrease{"OnCrackAffectIncrease"};    // [0] float hp fraction, [1] int crack level
  static inline Event OnCrackAffectDecrease{"OnCrackAffectDecrease"};    // [0] float hp fraction, [1] int crack level
  static inline Event OnWaterSellStateUpdate{"OnWaterSellStateUpdate"};  // [0] bool: sellable now
  static inline Event OnCrackSpawned{"OnCrackSpawned"};                  // [0] Crack, [1] Vector3 world position
  static inline Event OnCrackRemoved{"OnCrackRemoved"};                  // [0] Crack
  static inline Event SendCameraTarget{"SendCameraTarget"};              // [0] node to follow
  static inline Event OnCameraShake{"OnCameraShake"};                    // [0] bool: big shake
  static inline Event OnSendCurrentWaterFillAmount{"OnSendCurrentWaterFillAmount"};  // [0] float fill fraction
  static inline Event OnSendCurrentSellPrice{"OnSendCurrentSellPrice"};  // [0] float price
  static inline Event OnDebugWelderCreation{"OnDebugWelderCreation"};    // [0] int merge level

  static constexpr int kChannelCount = 22;
  // The channels in declaration order.
  static const Event* const* All();
};
