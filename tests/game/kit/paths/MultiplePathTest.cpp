/*
 * Drives MultiplePathGenerator through whole runs, each test once with automatic roads and once
 * with zigzag roads. The fixture puts a chain on its own node with templates and set-up callbacks;
 * a test then alters settings, calls GenerateMultiPath and reads the two lists it fills.
 * pathHolders lists the roads, while arrangedPathPieces lists roads and middle pieces in the order
 * they join, so with middle parts a road sits at each even index. The helpers Ends, StartOf and
 * FinishOf hide which generator a holder carries, which lets the same checks serve both kinds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/kit/paths/AutoPathGenerator.h"
#include "game/kit/paths/AutoZigZagPathGenerator.h"
#include "game/kit/paths/MiddlePartAnchors.h"
#include "game/kit/paths/MultiplePathGenerator.h"
#include "game/kit/paths/PathEnds.h"
#include "tests/game/kit/paths/PathKitFixture.h"

using engine::Node;
using engine::Ref;
using engine::Vector3;
namespace math = engine::math;

namespace {

// A middle piece ten long whose end anchor turns the next road by 30 degrees.
engine::Template Bridge(std::string name) {
  // The name is captured by value because the template is stored in the chain and runs long after
  // Bridge has returned.
  return [name](Node& parent) -> Node& {
    Node& piece = parent.CreateChild(name);
    Node& end = piece.CreateChild("End");
    // The offset is local to the piece: a bridge that itself looks along yaw 40 hands the next
    // road yaw 70.
    end.SetLocalPosition({0, 0, 10});
    end.SetLocalEulerAngles({0, 30, 0});
    piece.AddComponent<MiddlePartAnchors>().endAnchorTransform = &end;
    return piece;
  };
}

// Turned with no roll: the node's right is level and its up above it (the pitch of a
// climbing road may remain).
void ExpectNoRoll(const Node& node) {
  // A level right vector rules out roll at any pitch or yaw, but it is level upside down too, so
  // the up vector is checked as well. A limit of 0.9 leaves room for a pitch of about 25 degrees.
  EXPECT_NEAR(node.right().y, 0.0f, 1e-4f);
  EXPECT_GT(node.up().y, 0.9f);
}

// The holder must carry a PathEnds component, since the result is dereferenced without a check.
PathEnds& Ends(const Ref<Node>& holder) { return *holder->GetComponent<PathEnds>(); }

// The start and finish pieces a holder's generator placed.
Ref<Node> StartOf(const Ref<Node>& holder) {
  // A holder without an automatic generator is taken to have a zigzag one. An empty result means
  // that no such piece was placed.
  if (auto* g = holder->GetComponent<AutoPathGenerator>()) return g->previousStartPiece;
  return holder->GetComponent<AutoZigZagPathGenerator>()->previousStartPiece;
}
Ref<Node> FinishOf(const Ref<Node>& holder) {
  if (auto* g = holder->GetComponent<AutoPathGenerator>()) return g->previousFinishPiece;
  return holder->GetComponent<AutoZigZagPathGenerator>()->previousFinishPiece;
}

}  // namespace

// A chain generator on a node away from the origin, with wavering roads.
class MultiplePathTest : public GameTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("chain", [&](engine::Scene& s) {
      holder = &s.CreateRoot("Chain");
      // With the chain off the origin, a mix-up of local and world coordinates shows up in the
      // position checks.
      holder->SetPosition({10, 0, -5});
      chain = &holder->AddComponent<MultiplePathGenerator>();
    });
    chain->useZigZagPath = GetParam();
    chain->middleParts = {Bridge("Bridge")};
    chain->startPieceTemplate = pathkit::Piece("Start");
    chain->finishPieceTemplate = pathkit::Piece("Finish");
    // Random heights make the roads climb and sink, so their ends have a pitch that the roll
    // checks have to tell from roll.
    chain->setUpAutoPath = [](AutoPathGenerator& g) {
      g.xRandomness = 5.0f;
      g.yRandomness = 1.0f;
    };
    chain->setUpZigZagPath = [](AutoZigZagPathGenerator& g) {
      g.useY = true;
      g.yRandomness = 1.0f;
    };
  }
  Node* holder = nullptr;
  MultiplePathGenerator* chain = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Kinds, MultiplePathTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ZigZag" : "Auto"; });

TEST_P(MultiplePathTest, EachRoadBeginsAtTheEndAnchorOfThePieceBeforeIt) {
  chain->GenerateMultiPath();
  ASSERT_EQ(chain->pathHolders.size(), 3u);
  const auto& placed = chain->arrangedPathPieces;
  // The default amount is relied on here: three roads with a bridge between neighbours give road,
  // bridge, road, bridge, road.
  ASSERT_EQ(placed.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(placed[2 * i], chain->pathHolders[i]);
    EXPECT_EQ(chain->pathHolders[i]->name(), "Path Holder " + std::to_string(i));
    EXPECT_EQ(chain->pathHolders[i]->parent(), holder);
  }
  // The first road begins at the generator, as the world is turned.
  ExpectNear(Ends(placed[0]).GetStartPoint(), {10, 0, -5}, 1e-4f);
  ExpectNear(placed[0]->forward(), math::kForward);
  // Odd indexes 1 and 3 are the bridges, so p - 1 is the road leading in and p + 1 the road
  // leading out.
  for (std::size_t p = 1; p < placed.size(); p += 2) {
    const Node& piece = *placed[p];
    EXPECT_EQ(piece.name(), "Bridge");
    EXPECT_EQ(piece.parent(), holder);
    const PathEnds& before = Ends(placed[p - 1]);
    ExpectNear(piece.position(), before.GetEndPoint(), 1e-4f);
    // Upright, looking along the road's end.
    ExpectNoRoll(piece);
    ExpectNear(piece.forward(), before.GetEndRotation() * math::kForward, 1e-4f);
    const auto& anchors = *piece.GetComponent<MiddlePartAnchors>();
    const Node& next = *placed[p + 1];
    ExpectNear(next.position(), anchors.EndAnchor(), 1e-4f);
    // The next road takes over the anchor's rotation, which includes the bridge's turn of 30
    // degrees.
    pathkit::ExpectSameRotation(next.rotation(), anchors.EndAnchorRotation());
    ExpectNear(Ends(placed[p + 1]).GetStartPoint(), anchors.EndAnchor(), 1e-3f);
  }
  // Start piece on the first road only, finish on the last only.
  EXPECT_TRUE(StartOf(chain->pathHolders[0]));
  EXPECT_FALSE(FinishOf(chain->pathHolders[0]));
  EXPECT_FALSE(StartOf(chain->pathHolders[1]) || FinishOf(chain->pathHolders[1]));
  EXPECT_FALSE(StartOf(chain->pathHolders[2]));
  // This one is an ASSERT because the finish piece is dereferenced below.
  ASSERT_TRUE(FinishOf(chain->pathHolders[2]));
  ExpectNear(StartOf(chain->pathHolders[0])->position(), {10, 0, -5}, 1e-4f);
  ExpectNoRoll(*StartOf(chain->pathHolders[0]));
  ExpectNoRoll(*FinishOf(chain->pathHolders[2]));

  // Every road gets its mesh, drawn with the chain's material when it has one.
  Frames(1);
  for (const Ref<Node>& h : chain->pathHolders) {
    EXPECT_NE(h->GetComponent<engine::RoadMeshCreator>()->mesh(), nullptr);
    // The renderer has to show the very mesh the creator holds.
    EXPECT_EQ(h->GetComponent<engine::MeshRenderer>()->mesh(), h->GetComponent<engine::RoadMeshCreator>()->mesh());
  }
}

TEST_P(MultiplePathTest, OneRoadGetsBothPiecesAndNoMiddlePiece) {
  // A single road is first and last at once, so it earns both the start and the finish piece.
  chain->amountOfPathsToGenerate = 1;
  chain->GenerateMultiPath();
  ASSERT_EQ(chain->pathHolders.size(), 1u);
  ASSERT_EQ(chain->arrangedPathPieces.size(), 1u);
  const Ref<Node>& only = chain->pathHolders[0];
  ASSERT_TRUE(StartOf(only) && FinishOf(only));
  const engine::VertexPath& path = only->GetComponent<engine::PathCreator>()->path();
  ExpectNear(FinishOf(only)->position(), path.GetPointAtDistance(path.length(), engine::EndOfPathInstruction::Stop),
             1e-3f);
  ExpectNoRoll(*FinishOf(only));
}

TEST_P(MultiplePathTest, ARunClearsThePreviousChainAndNoCountMakesNoChain) {
  chain->GenerateMultiPath();
  // The list is copied because the next run refills the chain's own. The copied Refs turn empty
  // once their nodes are destroyed, which is what the loop below tests.
  const std::vector<Ref<Node>> first = chain->arrangedPathPieces;
  chain->GenerateMultiPath();
  for (const Ref<Node>& n : first) EXPECT_FALSE(n);
  Frames(1);
  // The count is taken after a frame, when destroyed nodes have left the child list: three roads
  // and two bridges remain.
  EXPECT_EQ(holder->childCount(), 5u) << "only the second chain is left";

  // A count of zero or less still clears what stands: the first pass has to remove the five pieces
  // of the last chain.
  for (const int count : {0, -2}) {
    SCOPED_TRACE(count);
    const std::vector<Ref<Node>> before = chain->arrangedPathPieces;
    chain->amountOfPathsToGenerate = count;
    chain->GenerateMultiPath();
    for (const Ref<Node>& n : before) EXPECT_FALSE(n);
    EXPECT_TRUE(chain->pathHolders.empty());
    EXPECT_TRUE(chain->arrangedPathPieces.empty());
    EXPECT_TRUE(
        pathkit::Warned(engine(), "MultiplePathGenerator on 'Chain' has no paths to generate: no chain is made"));
  }
  Frames(1);
  EXPECT_EQ(holder->childCount(), 0u);
}

TEST_P(MultiplePathTest, WithoutMiddlePartsTheRoadsJoinEndToEnd) {
  // With nothing to put in between, the list holds the two roads alone, and the second starts
  // right at the first one's end point.
  chain->middleParts.clear();
  chain->amountOfPathsToGenerate = 2;
  chain->GenerateMultiPath();
  ASSERT_EQ(chain->arrangedPathPieces.size(), 2u);
  const PathEnds& first = Ends(chain->pathHolders[0]);
  const Node& second = *chain->pathHolders[1];
  ExpectNear(second.position(), first.GetEndPoint(), 1e-4f);
  ExpectNoRoll(second);
  EXPECT_TRUE(
      pathkit::Warned(engine(), "MultiplePathGenerator on 'Chain' has no middle parts: its roads join end to end"));
}

TEST_P(MultiplePathTest, MiddlePiecesArePickedByTheEnginesGenerator) {
  chain->middleParts = {Bridge("A"), Bridge("B")};
  chain->amountOfPathsToGenerate = 7;
  // Without the callbacks the roads keep their default settings. The zigzag callback's useY would
  // add a height draw for each leg and upset the count below.
  chain->setUpAutoPath = nullptr;
  chain->setUpZigZagPath = nullptr;
  // The roads draw first (an automatic road two numbers a point after its first, a zigzag
  // one a coin per sideways leg), then one pick per middle piece.
  engine::Rng reference = engine().rng();
  // At default settings an automatic road draws 2 numbers for each of 4 points, and a zigzag road
  // flips 2 coins for its 2 sideways legs. Seven roads therefore use up 56 or 14 numbers before
  // the first pick.
  const int drawsPerRoad = GetParam() ? 2 : 8;
  for (int i = 0; i < 7 * drawsPerRoad; ++i) reference.Value();
  chain->GenerateMultiPath();
  ASSERT_EQ(chain->arrangedPathPieces.size(), 13u);
  std::string picks, expected;
  // Seven roads leave six gaps, at the odd indexes 1 to 11. The reference is drawn in that same
  // order, so it has to stay in step with the loop.
  for (std::size_t p = 1; p < 13; p += 2) {
    picks += chain->arrangedPathPieces[p]->name();
    expected += reference.Range(0, 2) == 0 ? "A" : "B";
  }
  EXPECT_EQ(picks, expected);
  // Both letters must turn up; six equal picks would also fit a generator that ignores the draw.
  EXPECT_NE(picks.find('A'), std::string::npos);
  EXPECT_NE(picks.find('B'), std::string::npos);
}

TEST_P(MultiplePathTest, APieceWithoutAnEndAnchorEndsWhereItBegins) {
  // Two ways of having no end anchor are tried: pathkit::Piece gives a node without the
  // MiddlePartAnchors component, and this template gives one whose endAnchorTransform is left
  // unset.
  const engine::Template unanchored = [](Node& parent) -> Node& {
    Node& piece = parent.CreateChild("Unanchored");
    piece.AddComponent<MiddlePartAnchors>();
    return piece;
  };
  for (const engine::Template& part : {pathkit::Piece("Plain"), unanchored}) {
    chain->middleParts = {part};
    chain->amountOfPathsToGenerate = 2;
    chain->GenerateMultiPath();
    ASSERT_EQ(chain->arrangedPathPieces.size(), 3u);
    const Node& piece = *chain->arrangedPathPieces[1];
    SCOPED_TRACE(piece.name());
    // Without an anchor the piece's own position and rotation stand in, so the second road begins
    // where the piece does.
    ExpectNear(chain->pathHolders[1]->position(), piece.position(), 1e-4f);
    pathkit::ExpectSameRotation(chain->pathHolders[1]->rotation(), piece.rotation());
  }
}
