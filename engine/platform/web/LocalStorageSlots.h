#pragma once
#include <memory>

#include "engine/platform/ItemStore.h"

namespace engine {

// The page's localStorage as item slots: every set is written synchronously, so a value
// is kept the moment it is set. Unavailable when the browser gives the page no storage (a
// private window, storage turned off); a set the browser refuses (quota) returns false.
std::unique_ptr<ItemSlots> OpenLocalStorage();

}  // namespace engine
