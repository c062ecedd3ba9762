/*
 * Checks the test journal, which subscribes to channels and keeps an entry per delivery with its
 * text, values, frame and time. One test hears typed, payload and bare channels together and then
 * lets the journal go out of scope; the other looks at entries added while an earlier delivery is
 * still running. The channels are globals shared by both tests, so each test must leave them
 * without hearers.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/Channel.h"
#include "game/core/Payload.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

namespace {

Channel<int, std::string> gTyped{"journal.typed"};
Channel<const Payload&> gPayload{"journal.payload"};
Channel<> gBare{"journal.bare"};

using ChannelJournalTest = GameTest;

TEST_F(ChannelJournalTest, RecordsEveryKindOfChannelInOrderAndUnsubscribesOnlyItselfWhenItGoes) {
  struct Other {
    int heard = 0;
    void Hear() { ++heard; }
  } other;
  gBare.Subscribe<&Other::Hear>(&other);
  {
    ChannelJournal journal{gTyped, gPayload};
    journal.Hear(gBare, [] { return "bare"; });
    EXPECT_EQ(gBare.count(), 2u);
    gTyped.Raise(7, "seven");
    Frames(2);
    gPayload.Raise(Payload::Of(2.5f, true));
    gBare.Raise();

    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"journal.typed", "journal.payload", "bare"}));
    EXPECT_EQ(journal.Values(gTyped), (std::vector<std::tuple<int, std::string>>{{7, "seven"}}));
    EXPECT_EQ(journal[1].payload().GetFloat(0), 2.5f);
    EXPECT_TRUE(journal[1].payload().GetBool(1));
    EXPECT_EQ(journal[1].frame - journal[0].frame, 2);
    EXPECT_EQ(journal[2].frame, journal[1].frame);
    EXPECT_GT(journal[1].time, journal[0].time);
  }
  EXPECT_TRUE(gTyped.empty());
  EXPECT_TRUE(gPayload.empty());
  ASSERT_EQ(gBare.count(), 1u);
  gBare.Raise();
  EXPECT_EQ(other.heard, 2) << "the other hearer is still subscribed";
  // The channel outlives this local hearer, so the hearer must be taken off before the test
  // returns.
  gBare.Unsubscribe<&Other::Hear>(&other);
}

// A hearer that raises again inside its delivery: the outer delivery's entry comes first
// and keeps its own note, although the inner ones were added while its note ran.
TEST_F(ChannelJournalTest, ARaiseInsideANoteComesAfterTheDeliveryThatLedToIt) {
  ChannelJournal journal;
  journal.Hear(gTyped, [](int n, const std::string& text) {
    // Raising 2 leads to 1 and then to 0, where the guard ends the chain. The notes are finished
    // from the inside out (0, 10, 20), yet each must end up beside its own delivery: 20, 10, 0.
    if (n > 0) gTyped.Raise(n - 1, text + "'");
    return n * 10;
  });
  gTyped.Raise(2, "a");
  using Delivery = std::tuple<int, std::string>;
  EXPECT_EQ(journal.Values(gTyped), (std::vector<Delivery>{{2, "a"}, {1, "a'"}, {0, "a''"}}));
  EXPECT_EQ(journal.Notes<int>(gTyped), (std::vector<int>{20, 10, 0}));

  journal.StopHearing();
  gTyped.Raise(5, "b");
  EXPECT_EQ(journal.size(), 3u) << "stopped, and what was heard stays";
  EXPECT_TRUE(gTyped.empty());
}

}  // namespace
