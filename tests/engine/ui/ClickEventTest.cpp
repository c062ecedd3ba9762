#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"

using engine::ui::ClickEvent;

// A press calls the listeners where they are stored: the ones bound when it began are all
// called, whatever a listener binds or drops meanwhile, and the changes hold after it.
TEST(ClickEventTest, ListenersChangedDuringAPressTakeEffectAfterIt) {
  ClickEvent event;
  std::string calls;
  event.AddListener([&] {
    calls += 'a';
    event.RemoveAllListeners();
    event.AddListener([&] { calls += 'c'; });
  });
  event.AddListener([&] { calls += 'b'; });

  event.Invoke();
  EXPECT_EQ(calls, "ab");  // b was dropped by a, yet bound when the press began
  EXPECT_EQ(event.listenerCount(), 1u);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "c");
}

TEST(ClickEventTest, APressInsideAPressCallsTheListenersBoundAtItsOwnStart) {
  ClickEvent event;
  std::string calls;
  int depth = 0;
  event.AddListener([&] {
    calls += 'a';
    if (depth++ > 0) return;
    event.AddListener([&] { calls += 'n'; });  // bound before the inner press
    event.Invoke();
    event.RemoveAllListeners();
    event.Invoke();  // nothing is bound any more
  });
  event.AddListener([&] { calls += 'b'; });

  event.Invoke();
  // Outer a, inner a b n, then the outer press goes on with b (n came after it began).
  EXPECT_EQ(calls, "aabnb");
  EXPECT_EQ(event.listenerCount(), 0u);
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, "");
  // Bound again after the press, a listener is called.
  event.AddListener([&] { calls += 'x'; });
  event.Invoke();
  EXPECT_EQ(calls, "x");
}
