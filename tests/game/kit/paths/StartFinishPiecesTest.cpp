/*
 * Checks how the automatic and the zigzag generator handle the pieces at the two ends of a road,
 * running each test once for either type. The pieces are reached through previousStartPiece and
 * previousFinishPiece, references that turn empty when their node is destroyed. Tests either let
 * GeneratePath place the pieces or put nodes into those fields by hand, then call the removing,
 * updating, rotating or spawning method and look at what is left and where it stands.
 */
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/kit/paths/AutoPathGenerator.h"
#include "game/kit/paths/AutoZigZagPathGenerator.h"
#include "tests/game/kit/paths/PathKitFixture.h"

using engine::Node;
using engine::Ref;
using engine::Vector3;
namespace math = engine::math;

// Both generators place, move and remove their start and finish pieces the same way.
template <class G>
class StartFinishPiecesTest : public RoadNodeTest<G> {
 protected:
  // The base set-up has to come first: it loads the scene and fills in road and generator, which
  // the lines below dereference.
  void SetUp() override {
    RoadNodeTest<G>::SetUp();
    g().startTemplate = pathkit::Piece("Start");
    g().finishTemplate = pathkit::Piece("Finish");
    // Moved and turned, the road gives its pieces different local and world values, so a mix-up
    // between the two fails the checks.
    this->road->SetPosition({2, 0, 3});
    this->road->SetEulerAngles({0, 30, 0});
  }
  G& g() { return *this->generator; }
  // The live children of the road node with that name.
  int Children(const std::string& name) const {
    // A destroyed node can stay in the child list until the frame ends, so the count asks IsAlive
    // as well as the name.
    int count = 0;
    for (std::size_t i = 0; i < this->road->childCount(); ++i) {
      const Node& child = this->road->child(i);
      if (child.IsAlive() && child.name() == name) ++count;
    }
    return count;
  }
  // The piece's up must match the world's, which rules out pitch and roll together and leaves the
  // yaw free.
  void ExpectUpright(const Node& piece) const { ExpectNear(piece.rotation() * math::kUp, math::kUp, 1e-4f); }
};

using Generators = ::testing::Types<AutoPathGenerator, AutoZigZagPathGenerator>;
TYPED_TEST_SUITE(StartFinishPiecesTest, Generators);

TYPED_TEST(StartFinishPiecesTest, PiecesStandUprightAtTheRoadsEndsAndARunReplacesThem) {
  this->g().useStartAndFinish = true;
  this->g().GeneratePath();
  // Held as copies, because the second run puts new pieces into the generator's fields; the copies
  // then show whether the old nodes are gone.
  const Ref<Node> start = this->g().previousStartPiece;
  const Ref<Node> finish = this->g().previousFinishPiece;
  ASSERT_TRUE(start && finish);
  EXPECT_EQ(start->parent(), this->road);
  EXPECT_EQ(finish->parent(), this->road);
  const engine::VertexPath& path = this->creator->path();
  ExpectNear(start->position(), path.GetPointAtDistance(0.0f), 1e-4f);
  ExpectNear(finish->position(), path.GetPointAtDistance(path.length(), engine::EndOfPathInstruction::Stop), 1e-3f);
  this->ExpectUpright(*start);
  this->ExpectUpright(*finish);
  // An upright piece can match the road's direction fully because the road begins level here.
  ExpectNear(start->forward(), path.GetDirectionAtDistance(0.0f), 1e-4f);
  EXPECT_NEAR(finish->eulerAngles().z, 0.0f, 1e-3f);

  this->g().GeneratePath();
  EXPECT_FALSE(start) << "the old pieces go";
  EXPECT_FALSE(finish);
  ASSERT_TRUE(this->g().previousStartPiece && this->g().previousFinishPiece);
  this->Frames(1);
  // One of each name after two runs shows that the first pair was replaced and not added to.
  EXPECT_EQ(this->Children("Start"), 1);
  EXPECT_EQ(this->Children("Finish"), 1);
}

TYPED_TEST(StartFinishPiecesTest, RemovingNeedsBothPieces) {
  // Each pass makes a pair, destroys one half and asks for removal: the surviving half has to
  // stay.
  for (const bool keepStart : {true, false}) {
    SCOPED_TRACE(keepStart ? "start alone" : "finish alone");
    this->g().previousStartPiece = &this->road->CreateChild("Start");
    this->g().previousFinishPiece = &this->road->CreateChild("Finish");
    const Ref<Node> lone = keepStart ? this->g().previousStartPiece : this->g().previousFinishPiece;
    engine::Destroy((keepStart ? this->g().previousFinishPiece : this->g().previousStartPiece).get());
    this->g().RemovePreviousStartAndFinish();
    EXPECT_TRUE(lone);
    // The survivor is destroyed by hand so that it does not linger into the next pass.
    engine::Destroy(lone.get());
  }
  const Ref<Node> start = &this->road->CreateChild("Start");
  const Ref<Node> finish = &this->road->CreateChild("Finish");
  this->g().previousStartPiece = start;
  this->g().previousFinishPiece = finish;
  // With both pieces alive the same call takes both away.
  this->g().RemovePreviousStartAndFinish();
  EXPECT_FALSE(start);
  EXPECT_FALSE(finish);
}

TYPED_TEST(StartFinishPiecesTest, UpdateMovesBothPiecesToTheEndsOfTheChangedRoad) {
  this->g().useStartAndFinish = true;
  this->g().GeneratePath();
  engine::BezierPath& bezier = this->creator->bezierPath();
  const std::size_t last = bezier.numAnchors() - 1;
  // The anchors are edited behind the generator's back, and the pieces move when
  // UpdateStartAndFinish is called. Anchors are local to the road, hence the TransformPoint in the
  // checks.
  bezier.SetAnchor(0, bezier.anchor(0) + Vector3(0, 0, -6));
  bezier.SetAnchor(last, bezier.anchor(last) + Vector3(4, 0, 8));
  this->g().UpdateStartAndFinish();
  ExpectNear(this->g().previousStartPiece->position(), this->road->TransformPoint(bezier.anchor(0)), 1e-3f);
  ExpectNear(this->g().previousFinishPiece->position(), this->road->TransformPoint(bezier.anchor(last)), 1e-3f);
  this->ExpectUpright(*this->g().previousFinishPiece);

  // With one piece gone, nothing moves.
  engine::Destroy(this->g().previousStartPiece.get());
  // Taken after the start piece is destroyed and before the road's end moves by 10, so that any
  // following by the finish piece would show.
  const Vector3 before = this->g().previousFinishPiece->position();
  bezier.SetAnchor(last, bezier.anchor(last) + Vector3(0, 0, 10));
  this->g().UpdateStartAndFinish();
  ExpectNear(this->g().previousFinishPiece->position(), before);
}

TYPED_TEST(StartFinishPiecesTest, AdjustRotationsKeepsPitchAndYawAndDropsTheRoll) {
  Node& start = this->road->CreateChild("Start");
  Node& finish = this->road->CreateChild("Finish");
  start.SetEulerAngles({10, 20, 30});
  // Pitch 340 equals -20, and the roll of 200 turns the piece upside down. Dropping the roll must
  // still give back pitch -20 and yaw 100.
  finish.SetEulerAngles({340, 100, 200});
  this->g().previousStartPiece = &start;
  this->g().previousFinishPiece = &finish;
  this->g().AdjustRotations();
  pathkit::ExpectSameRotation(start.rotation(), math::FromEuler({10, 20, 0}));
  pathkit::ExpectSameRotation(finish.rotation(), math::FromEuler({340, 100, 0}));
  // A missing piece is skipped.
  this->g().previousFinishPiece = nullptr;
  // With roll as the sole angle, the expected result is no rotation at all, even though the finish
  // piece is missing.
  start.SetEulerAngles({0, 0, 45});
  this->g().AdjustRotations();
  pathkit::ExpectSameRotation(start.rotation(), math::FromEuler({0, 0, 0}));
}

TYPED_TEST(StartFinishPiecesTest, SpawningAloneReplacesALonePieceAndAnEmptyTemplatePlacesNone) {
  this->g().GeneratePath();
  this->g().SpawnStart();
  const Ref<Node> first = this->g().previousStartPiece;
  this->g().SpawnStart();
  // SpawnStart replaces the earlier start by itself, whereas RemovePreviousStartAndFinish would
  // leave a lone piece standing.
  EXPECT_FALSE(first);
  ASSERT_TRUE(this->g().previousStartPiece);
  this->ExpectUpright(*this->g().previousStartPiece);

  this->g().finishTemplate = nullptr;
  this->g().SpawnFinish();
  EXPECT_FALSE(this->g().previousFinishPiece);
  // The warning begins with the generator's class name, so the expected text depends on the type
  // under test.
  const std::string kind =
      std::is_same_v<TypeParam, AutoPathGenerator> ? "AutoPathGenerator" : "AutoZigZagPathGenerator";
  EXPECT_TRUE(pathkit::Warned(this->engine(), kind + " on 'Road' has no finish template: no finish piece is placed"));
}
