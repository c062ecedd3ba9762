#pragma once

namespace engine {

// Whether the page is on show: hidden when the player switches tab or app, or locks the
// phone. Read once a frame by the loop, which pauses the game while the page is hidden. A
// browser sends a hidden page no frames at all, so the loop also asks whether the page was
// hidden since it last asked, to count its first frame back as a nominal one.
class PageLifecycle {
 public:
  PageLifecycle();
  ~PageLifecycle();
  PageLifecycle(const PageLifecycle&) = delete;
  PageLifecycle& operator=(const PageLifecycle&) = delete;

  bool hidden() const { return hidden_; }
  // True once after the page has been hidden, even if it is on show again by now.
  bool TakeHiddenSinceAsked();

 private:
  bool hidden_ = false;
  bool hiddenSinceAsked_ = false;
  friend struct PageLifecycleCallbacks;
};

}  // namespace engine
