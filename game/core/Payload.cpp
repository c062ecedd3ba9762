/*
 * Makes default-constructed payloads share one zero-count array, allocated on first use.
 */
#include "game/core/Payload.h"


Payload::Payload() {
  static const std::shared_ptr<const Data> empty = std::make_shared<Data>();
  data_ = empty;
}
