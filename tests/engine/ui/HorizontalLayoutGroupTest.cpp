/*
 * Checks that the layout group places its active children side by side, centred in the room its
 * padding leaves, and changes nothing but their positions. Build turns a RowCase into a group with
 * children, and Edges reads back where the active ones ended up. The first test runs the whole
 * table; the others start from one row, change a child or the group, and run a frame, since the
 * new layout is expected only after the frame's late update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/support/UiFixture.h"

using engine::Vector2;
using engine::ui::HorizontalLayoutGroup;
using engine::ui::RectTransform;

namespace {

// Members after the width have defaults, so a table row can give a plain child as {200} and a
// hidden one as {200, false}.
struct Child {
  float width;
  bool active = true;
  Vector2 pivot{0.5f};
  float height = 100.0f;
};

// Each Vector2 in `edges` is a pair of x values, left then right, not a point. Hidden children
// have no entry, so the list can be shorter than `children`.
struct RowCase {
  const char* name;
  std::vector<Child> children;
  float spacing;
  float paddingLeft;
  float paddingRight;
  // Left and right edges of the active children, in the group's space (origin at its
  // centre: the group is 1000 wide, 300 high, pivot in the middle).
  std::vector<Vector2> edges;
};

// The row's width is the sum of the active widths plus one gap between neighbours, and half of it
// lies on each side of the centre: 200 + 20 + 100 = 320 starts at -160. A left padding of 200
// leaves room from -300 to 500, whose middle is 100, so a child 100 wide spans 50 to 150. Later
// tests pick rows by index, so new rows belong at the end.
const RowCase kRows[] = {
    {"one child sits in the middle", {{200}}, 16, 0, 0, {{-100, 100}}},
    {"two with a gap, centred", {{200}, {100}}, 20, 0, 0, {{-160, 40}, {60, 160}}},
    {"a hidden child takes no room", {{200}, {200, false}, {200}}, 16, 0, 0, {{-208, -8}, {8, 208}}},
    {"five buttons of the upgrade panel", {{200}, {200}, {200}, {200}, {200}}, 16, 0, 0,
     {{-532, -332}, {-316, -116}, {-100, 100}, {116, 316}, {332, 532}}},
    {"the same with Merge hidden", {{200}, {200, false}, {200}, {200}, {200}}, 16, 0, 0,
     {{-424, -224}, {-208, -8}, {8, 208}, {224, 424}}},
    {"padding moves the centre of the room", {{100}}, 0, 200, 0, {{50, 150}}},
    {"the pivot of a child does not move its rectangle", {{100, true, {0.0f, 1.0f}}, {100, true, {1.0f, 0.0f}}}, 0, 0, 0,
     {{-100, 0}, {0, 100}}},
    {"a row wider than the group overflows both sides alike", {{800}, {800}}, 0, 0, 0, {{-800, 0}, {0, 800}}},
    {"no active child, nothing to lay out", {{100, false}}, 10, 0, 0, {}},
};

}  // namespace

class HorizontalLayoutGroupTest : public UiTest {
 protected:
  // A group under the canvas centre with the case's children (laid out by the group's first
  // frame), each at a position the group must replace.
  HorizontalLayoutGroup& Build(const RowCase& row) {
    group = &AddRect(*canvasNode, "Row", {.sizeDelta = {1000, 300}});
    // Build may run several times in a test; pointers from the previous group must not stay in the
    // list.
    children.clear();
    for (std::size_t i = 0; i < row.children.size(); ++i) {
      const Child& c = row.children[i];
      RectTransform& child = AddRect(group->node(), "Child" + std::to_string(i),
                                     {.pivot = c.pivot, .anchoredPosition = {333, -77}, .sizeDelta = {c.width, c.height}});
      child.node().SetActive(c.active);
      children.push_back(&child);
    }
    auto& layout = group->node().AddComponent<HorizontalLayoutGroup>();
    layout.SetSpacing(row.spacing);
    layout.SetPadding(row.paddingLeft, row.paddingRight);
    return layout;
  }

  // The active children's left and right edges and their vertical centres.
  std::vector<Vector2> Edges(std::vector<float>* middles = nullptr) const {
    std::vector<Vector2> out;
    for (const RectTransform* child : children) {
      // Skipping hidden children means an index into the result counts active children and may
      // differ from the index in `children`.
      if (!child->node().activeSelf()) continue;
      const engine::ui::Rect r = child->rectInParent();
      out.push_back({r.min.x, r.max().x});
      if (middles) middles->push_back(r.center().y);
    }
    return out;
  }

  RectTransform* group = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(HorizontalLayoutGroupTest, LaysTheActiveChildrenOutInACentredRow) {
  for (const RowCase& row : kRows) {
    SCOPED_TRACE(row.name);
    Build(row);
    std::vector<float> middles;
    const std::vector<Vector2> edges = Edges(&middles);
    // The loop below indexes the expected edges with the same i, so a count mismatch has to stop
    // the test here.
    ASSERT_EQ(edges.size(), row.edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
      ExpectVec2Near(edges[i], row.edges[i]);
      EXPECT_NEAR(middles[i], 0.0f, 1e-3f) << "centred on the group's height";
    }
    // From here until the next Build, `group` and `children` point at destroyed objects and must
    // not be used.
    engine::Destroy(group->node());
    Frames(1);
  }
}

TEST_F(HorizontalLayoutGroupTest, AChildThatHidesOrShowsClosesOrOpensTheRowAfterTheFrame) {
  // Five times 200 plus four gaps of 16 is 1064, wider than the 1000 of the group, so the row
  // starts at -532.
  Build(kRows[3]);  // five buttons
  children[1]->node().SetActive(false);
  EXPECT_NEAR(children[0]->rectInParent().min.x, -532.0f, 1e-3f) << "not before the frame's late update";
  Frames(1);
  // With four buttons the row is 848 wide and starts at -424.
  std::vector<Vector2> expected = {{-424, -224}, {-208, -8}, {8, 208}, {224, 424}};
  std::vector<Vector2> edges = Edges();
  ASSERT_EQ(edges.size(), expected.size());
  for (std::size_t i = 0; i < edges.size(); ++i) ExpectVec2Near(edges[i], expected[i]);

  children[1]->node().SetActive(true);
  Frames(1);
  edges = Edges();
  ASSERT_EQ(edges.size(), 5u);
  ExpectVec2Near(edges[1], {-316, -116});
  ExpectVec2Near(edges[4], {332, 532});
}

TEST_F(HorizontalLayoutGroupTest, OnlyPositionsChange) {
  Build(kRows[1]);
  // A scale set from outside, as an animation would do, must survive the layout.
  children[0]->node().SetLocalScale({1.2f, 0.8f, 1.0f});
  children[1]->node().SetActive(false);
  Frames(1);
  EXPECT_EQ(children[0]->sizeDelta(), Vector2(200, 100));
  EXPECT_EQ(children[0]->anchorMin(), Vector2(0.5f));
  EXPECT_EQ(children[0]->node().localScale(), engine::Vector3(1.2f, 0.8f, 1.0f)) << "a squash in progress stays";
  EXPECT_NEAR(children[0]->anchoredPosition().x, 0.0f, 1e-3f) << "alone, it moves to the middle at its own width";
}

TEST_F(HorizontalLayoutGroupTest, AGroupWhoseRectangleChangesLaysOutAgain) {
  // The expected edges stay empty because this test checks centres itself.
  Build({"", {{100}}, 0, 300, 0, {}});
  EXPECT_NEAR(children[0]->rectInParent().center().x, 150.0f, 1e-3f) << "room from -500 + 300 to 500";
  // With the pivot on the left edge the group spans 0 to 1000 in its own space, so the room is 300
  // to 1000 and its middle 650.
  group->SetPivot({0.0f, 0.5f});
  Frames(1);
  EXPECT_NEAR(children[0]->rectInParent().center().x, 650.0f, 1e-3f) << "the group's space now starts at its left edge";
  group->SetSizeDelta({600, 300});
  Frames(1);
  EXPECT_NEAR(children[0]->rectInParent().center().x, 450.0f, 1e-3f) << "room from 300 to 600";
}
