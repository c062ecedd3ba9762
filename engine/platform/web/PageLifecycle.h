#pragma once

namespace engine {

// Whether the page is on show: hidden when the player switches tab or app, or locks the
// phone. Read once a frame by the loop, which pauses the game while the page is hidden.
class PageLifecycle {
 public:
  PageLifecycle();
  ~PageLifecycle();
  PageLifecycle(const PageLifecycle&) = delete;
  PageLifecycle& operator=(const PageLifecycle&) = delete;

  bool hidden() const { return hidden_; }

 private:
  bool hidden_ = false;
  friend struct PageLifecycleCallbacks;
};

}  // namespace engine
