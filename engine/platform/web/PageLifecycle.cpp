/*
 * Keeps the page's visibility up to date from browser events, which the owner polls through flags.
 */
#include "engine/platform/web/PageLifecycle.h"

#include <emscripten/html5.h>

namespace engine {

struct PageLifecycleCallbacks {
  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    auto& page = *static_cast<PageLifecycle*>(user);
    page.hidden_ = event->hidden != 0;
    // Showing the page again leaves this set, so a hide and return between two polls is still
    // reported.
    if (page.hidden_) page.hiddenSinceAsked_ = true;
    return EM_FALSE;
  }
};

PageLifecycle::PageLifecycle() {
  EmscriptenVisibilityChangeEvent now;
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = now.hidden != 0;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &PageLifecycleCallbacks::Visibility);
}

bool PageLifecycle::TakeHiddenSinceAsked() {
  const bool was = hiddenSinceAsked_;
  hiddenSinceAsked_ = false;
  return was;
}

// The browser holds a raw pointer to this object, so the callback must go with it.
PageLifecycle::~PageLifecycle() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }

}  // namespace engine
