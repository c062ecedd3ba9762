/*
 * Keeps a hidden flag in step with the browser's visibilitychange event.
 */
#include "engine/platform/web/PageLifecycle.h"

#include <emscripten/html5.h>

namespace engine {

struct PageLifecycleCallbacks {
  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<PageLifecycle*>(user)->hidden_ = event->hidden != 0;
    return EM_FALSE;
  }
};

PageLifecycle::PageLifecycle() {
  EmscriptenVisibilityChangeEvent now;
  // A page can open in a background tab, so the state is read before the first event; if that
  // fails, the flag stays false.
  if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = now.hidden != 0;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &PageLifecycleCallbacks::Visibility);
}

// The browser holds a pointer to this object until the callback is cleared.
PageLifecycle::~PageLifecycle() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }

}  // namespace engine
