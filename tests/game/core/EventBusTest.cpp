/*
 * Pins the delivery rules of the channels and of what is built on them. A table of small scripts
 * subscribes named hearers to two global channels, raises values and compares the journal of calls
 * with the expected one, so both who was called and in what order are checked. Further tests cover
 * operators that join and leave a channel as they are enabled and disabled, payloads that carry
 * values and node references, and the fixed list of game channels.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/EngineOptions.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/core/Operator.h"
#include "tests/support/GameFixture.h"

using Journal = std::vector<std::string>;

namespace {

// Shared by all the cases, so a case must undo its own subscriptions; the hearers are locals of
// the case and would leave dangling pointers behind.
Channel<int> gChannel{"test.channel"};
Channel<int> gOther{"test.other"};

// A hearer with a journal; `react` runs inside its handler.
struct Hearer {
  std::string name;
  Journal* journal;
  // Called after the hearer has written its own entry, so that entry stands before those of raises
  // made from inside. It may be empty.
  std::function<void(Hearer&, int)> react;
  void Hear(int v) {
    journal->push_back(name + std::to_string(v));
    if (react) react(*this, v);
  }
  void HearOther(int v) { journal->push_back(name + "!" + std::to_string(v)); }
};

// One rule: the script to run and the exact journal it must leave. The name becomes the test's
// name too, so it has to differ from the others even after its punctuation is replaced.
struct BusCase {
  const char* name;
  std::function<void(Journal&)> run;
  Journal expected;
};

// GoogleTest finds this overload by argument lookup and prints the rule's name in place of the raw
// bytes of the struct.
void PrintTo(const BusCase& c, std::ostream* os) { *os << c.name; }

// A handler is identified by its method together with its object, so Sub and Unsub must name the
// same method to match.
void Sub(Hearer& h) { gChannel.Subscribe<&Hearer::Hear>(&h); }
void Unsub(Hearer& h) { gChannel.Unsubscribe<&Hearer::Hear>(&h); }

const BusCase kCases[] = {
    {"raise with no hearer does nothing", [](Journal&) { gChannel.Raise(1); }, {}},
    {"subscription order is delivery order",
     [](Journal& j) {
       Hearer a{"a", &j, {}}, b{"b", &j, {}};
       Sub(a), Sub(b);
       gChannel.Raise(1);
       Unsub(a), Unsub(b);
     },
     {"a1", "b1"}},
    {"a duplicate is called twice, once after one unsubscription",
     [](Journal& j) {
       Hearer a{"a", &j, {}};
       Sub(a), Sub(a);
       gChannel.Raise(1);
       Unsub(a);
       gChannel.Raise(2);
       Unsub(a);
       gChannel.Raise(3);
     },
     {"a1", "a1", "a2"}},
    {"unsubscribe removes the last equal entry",
     [](Journal& j) {
       Hearer a{"a", &j, {}}, b{"b", &j, {}};
       Sub(a), Sub(b), Sub(a);
       // The list is a, b, a. Dropping the last a leaves a, b and the journal a1, b1; dropping the
       // first would leave b, a and turn the order round.
       Unsub(a);
       gChannel.Raise(1);
       Unsub(a), Unsub(b);
     },
     {"a1", "b1"}},
    {"unsubscribing what is not there changes nothing; other methods of the same object are other handlers",
     [](Journal& j) {
       Hearer a{"a", &j, {}};
       Sub(a);
       gChannel.Unsubscribe<&Hearer::HearOther>(&a);
       gChannel.Raise(1);
       Unsub(a);
       // The second removal finds no entry and must be harmless, just as the one with the other
       // method above.
       Unsub(a);
       gChannel.Raise(2);
     },
     {"a1"}},
    {"a handler that unsubscribes itself is still called in that raise, not the next",
     [](Journal& j) {
       Hearer a{"a", &j, [](Hearer& self, int) { Unsub(self); }}, b{"b", &j, {}};
       Sub(a), Sub(b);
       gChannel.Raise(1);
       gChannel.Raise(2);
       Unsub(b);
     },
     {"a1", "b1", "b2"}},
    {"a handler removed by an earlier hearer is still called in that delivery",
     [](Journal& j) {
       // Declared before a, whose reaction captures it by reference.
       Hearer b{"b", &j, {}};
       Hearer a{"a", &j, [&b](Hearer&, int) { Unsub(b); }};
       Sub(a), Sub(b);
       // The first raise still reaches b although a has just removed it, which gives a1, b1. The
       // second finds only a, and a's repeated removal of b changes nothing.
       gChannel.Raise(1);
       gChannel.Raise(2);
       Unsub(a);
     },
     {"a1", "b1", "a2"}},
    {"a handler subscribed during a delivery is first called on the next raise",
     [](Journal& j) {
       Hearer late{"late", &j, {}};
       Hearer a{"a", &j, [&late](Hearer&, int v) {
                  // Without the test on v, the second raise would subscribe late again, and the
                  // single Unsub below would leave one entry behind.
                  if (v == 1) Sub(late);
                }};
       Sub(a);
       gChannel.Raise(1);
       gChannel.Raise(2);
       Unsub(a), Unsub(late);
     },
     {"a1", "a2", "late2"}},
    {"a raise inside a handler is delivered to all its hearers before the outer raise goes on",
     [](Journal& j) {
       Hearer x{"x", &j, {}}, y{"y", &j, {}};
       // The value is multiplied by 10 so that the inner deliveries, x!10 and y!10, can be told
       // from the outer ones.
       Hearer a{"a", &j, [](Hearer&, int v) { gOther.Raise(v * 10); }}, b{"b", &j, {}};
       Sub(a), Sub(b);
       gOther.Subscribe<&Hearer::HearOther>(&x);
       gOther.Subscribe<&Hearer::HearOther>(&y);
       gChannel.Raise(1);
       Unsub(a), Unsub(b);
       gOther.Unsubscribe<&Hearer::HearOther>(&x);
       gOther.Unsubscribe<&Hearer::HearOther>(&y);
     },
     {"a1", "x!10", "y!10", "b1"}},
    {"a nested raise of the same channel sees changes made before it",
     [](Journal& j) {
       Hearer late{"late", &j, {}};
       Hearer a{"a", &j, [&late](Hearer&, int v) {
                  if (v == 1) {
                    Sub(late);
                    // The outer raise of 1 writes a1, then this inner raise writes a2 and late2,
                    // since late was added before it began. Back in the outer raise, late is not
                    // called with 1. The guard on v also keeps the raise of 2 from raising again
                    // without end.
                    gChannel.Raise(2);
                  }
                }};
       Sub(a);
       gChannel.Raise(1);
       Unsub(a), Unsub(late);
     },
     {"a1", "a2", "late2"}},
};

class BusCaseTest : public ::testing::TestWithParam<BusCase> {};

TEST_P(BusCaseTest, DeliversAsRuled) {
  Journal j;
  GetParam().run(j);
  EXPECT_EQ(j, GetParam().expected);
  // Proves that the case cleaned up, so that no hearer is carried into the next one.
  EXPECT_EQ(gChannel.count(), 0u);
  EXPECT_EQ(gOther.count(), 0u);
}

// GoogleTest takes only letters, digits and underscores in parameter names, so spaces, commas and
// semicolons become underscores.
INSTANTIATE_TEST_SUITE_P(Rules, BusCaseTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& c : n) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
});

// An operator that hears one payload channel while enabled.
class Listener : public Operator {
 public:
  Listener(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
  void OnIncreaseWelderSpeed(const Payload&) { journal->push_back(name); }
  Journal* journal;
  std::string name;

 protected:
  // Set subscribes when the flag is true and unsubscribes when it is false, so one line serves
  // both directions.
  void Register(bool _isActive) override {
    EventManager::OnIncreaseWelderSpeed.Set<&Listener::OnIncreaseWelderSpeed>(_isActive, this);
  }
};

}  // namespace

class OperatorTest : public GameTest {};

TEST_F(OperatorTest, DisabledOperatorHearsNothingAndRejoinsAtTheEndWhenEnabled) {
  Journal j;
  Listener *a = nullptr, *b = nullptr;
  Load("s", [&](engine::Scene& s) {
    a = &s.CreateRoot("a").AddComponent<Listener>(&j, "a");
    b = &s.CreateRoot("b").AddComponent<Listener>(&j, "b");
  });
  a->SetEnabled(false);
  EventManager::OnIncreaseWelderSpeed.Raise(Payload());
  a->SetEnabled(true);
  EventManager::OnIncreaseWelderSpeed.Raise(Payload());
  a->node().SetActive(false);
  EventManager::OnIncreaseWelderSpeed.Raise(Payload());
  // The first raise finds only b. Enabling a subscribes it anew behind b, so the second gives b,
  // a. Deactivating the node silences a just as disabling the component did, which leaves b for
  // the third.
  EXPECT_EQ(j, (Journal{"b", "b", "a", "b"}));
  // Destroying the engine takes the scene with it, and b, still enabled until then, must leave the
  // global channel.
  engine_.reset();
  EXPECT_EQ(EventManager::OnIncreaseWelderSpeed.count(), 0u);
}

TEST(PayloadTest, CopiesValuesAtRaiseAndReadsDestroyedReferencesAsNull) {
  float value = 1.5f;
  const Payload p = Payload::Of(true, 7, value, engine::Vector3(1, 2, 3));
  // Changed after the payload was made: it must still read 1.5.
  value = 9.0f;
  EXPECT_EQ(p.size(), 4u);
  EXPECT_TRUE(p.GetBool(0));
  EXPECT_EQ(p.GetInt(1), 7);
  EXPECT_FLOAT_EQ(p.GetFloat(2), 1.5f);
  EXPECT_EQ(p.GetVector3(3), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Payload().size(), 0u);

  // This test has no fixture, so it makes its own engine to get a real node that can be destroyed.
  engine::EngineOptions options;
  options.echoLog = false;
  engine::Engine e(std::move(options));
  engine::Node* node = nullptr;
  e.scenes().Register("s", [&](engine::Scene& s) { node = &s.CreateRoot("n"); });
  e.LoadSceneNow("s");
  const Payload withNode = Payload::Of(node);
  EXPECT_EQ(withNode.Get<engine::Node>(0), node);
  engine::Destroy(node);
  EXPECT_EQ(withNode.Get<engine::Node>(0), nullptr);
}

TEST(EventManagerTest, TwentyTwoChannelsInDeclarationOrder) {
  const char* names[] = {"OnIncreaseWelderSpeed", "OnWelderCreated", "OnWelderRemoved", "OnWelderBought",
                         "OnRouteBought", "OnMergeActivated", "OnWeldSystemUpdated", "OnMoneyIncrement",
                         "OnSendActiveWelderCapacityInfo", "OnWelderFinishedPath", "OnWaterStartsFilling",
                         "OnWaterStartsEmptying", "OnCrackAffectIncrease", "OnCrackAffectDecrease",
                         "OnWaterSellStateUpdate", "OnCrackSpawned", "OnCrackRemoved", "SendCameraTarget",
                         "OnCameraShake", "OnSendCurrentWaterFillAmount", "OnSendCurrentSellPrice",
                         "OnDebugWelderCreation"};
  // Stops the test on another count, because the loop below uses it as the bound for the 22 names.
  ASSERT_EQ(EventManager::kChannelCount, 22);
  for (int i = 0; i < EventManager::kChannelCount; ++i) EXPECT_STREQ(EventManager::All()[i]->name(), names[i]);
}
