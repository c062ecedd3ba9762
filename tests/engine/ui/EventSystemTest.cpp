#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::ui::EventSystem;
using engine::ui::RaycastTarget;

namespace {

// Catches every point; sits on `node` (none: outside the scene).
class Everywhere : public RaycastTarget {
 public:
  explicit Everywhere(const Node* node) : node_(node) {}
  bool CatchesScreenPoint(const engine::Vector2&) const override { return true; }
  const Node* raycastNode() const override { return node_; }

 private:
  const Node* node_;
};

}  // namespace

// root
// ├── a
// │   ├── a0
// │   │   └── a00
// │   │       └── a000
// │   └── a1
// └── b
//     └── b0
// other (a second root, after the first)
class EventSystemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Load("s", [&](engine::Scene& s) {
      Node& root = s.CreateRoot("root");
      Node& a = Put(root, "a");
      Node& a0 = Put(a, "a0");
      Put(Put(a0, "a00"), "a000");
      Put(a, "a1");
      Put(Put(root, "b"), "b0");
      nodes["root"] = &root;
      nodes["other"] = &s.CreateRoot("other");
    });
  }
  Node& Put(Node& parent, const std::string& name) {
    Node& child = parent.CreateChild(name);
    nodes[name] = &child;
    return child;
  }
  // The name of the topmost target when targets on these nodes ("" for none) register in
  // this order.
  std::string Topmost(const std::vector<std::string>& order) {
    std::vector<Everywhere> targets;
    targets.reserve(order.size());
    for (const std::string& name : order) targets.emplace_back(name.empty() ? nullptr : nodes.at(name));
    EventSystem events;
    for (const Everywhere& t : targets) events.Add(&t);
    const RaycastTarget* top = events.TopmostAt({0, 0});
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (top == &targets[i]) return order[i] + "#" + std::to_string(i);
    }
    return "none";
  }
  std::map<std::string, Node*> nodes;
};

TEST_F(EventSystemTest, TheTargetLatestInHierarchyOrderIsOnTopWhateverTheRegistrationOrder) {
  struct Case {
    std::vector<std::string> order;
    std::string top;
  };
  const Case cases[] = {
      {{"a", "a0"}, "a0#1"},                 // a child over its parent
      {{"a0", "a"}, "a0#0"},
      {{"root", "a000"}, "a000#1"},          // a deep descendant over the top
      {{"a000", "root"}, "a000#0"},
      {{"a1", "a0"}, "a1#0"},                // a later sibling over an earlier one
      {{"a000", "a1"}, "a1#1"},              // a later sibling's subtree over a deeper cousin
      {{"a1", "a000"}, "a1#0"},
      {{"b", "a000"}, "b#0"},                // decided at the top of the paths, not the bottom
      {{"b0", "a000", "a1"}, "b0#0"},
      {{"other", "b0"}, "other#0"},          // a later root over all of an earlier one
      {{"b0", "other"}, "other#1"},
      {{"a0", "a0"}, "a0#1"},                // the same node: the later registration
      {{"", "a"}, "a#1"},                    // a target in the scene over one outside it
      {{"a", ""}, "a#0"},
      {{"", ""}, "#1"},                      // outside the scene: the later registration
  };
  for (const Case& c : cases) {
    std::string order;
    for (const std::string& name : c.order) order += (name.empty() ? std::string("-") : name) + " ";
    EXPECT_EQ(Topmost(c.order), c.top) << order;
  }
  EXPECT_EQ(Topmost({}), "none");
}
