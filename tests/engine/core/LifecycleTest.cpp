/*
 * Steps small scenes through the engine and compares the order in which component hooks fire.
 * Recorder components append lines such as "a:Start" to a journal the test owns. A typical test
 * loads a scene, clears the lines written by loading, runs frames or changes nodes, then compares
 * the whole journal, so an extra or missing hook fails just as a misplaced one does. Small local
 * components act from inside a hook or a pass, to check destruction, loading and activation while
 * the engine is in the middle of a frame.
 */
#include <functional>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "tests/support/EngineFixture.h"

using engine::Node;
using engine::Ref;
using Journal = std::vector<std::string>;

// The journal belongs to the fixture so that it outlives the engine's teardown.
class LifecycleTest : public EngineTest {
 protected:
  Journal j;
};

TEST_F(LifecycleTest, SceneLoadRunsCreationThenEnableInBuildOrderAndStartsNextFrame) {
  Load("s", [&](engine::Scene& s) {
    s.CreateRoot("a").AddComponent<Recorder>(&j, "a");
    s.CreateRoot("b").AddComponent<Recorder>(&j, "b");
  });
  // Creation is finished for the whole scene before the first enable: b is created before a is
  // enabled. Loading runs no start hook; that waits for the frame below.
  EXPECT_EQ(j, (Journal{"a:Create", "b:Create", "a:Enable", "b:Enable"}));
  j.clear();
  Frames(1);
  EXPECT_EQ(j, (Journal{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRulesStartsAndUpdatesThenCreationOrder) {
  Load("s", [&](engine::Scene& s) {
    Node& n = s.CreateRoot("n");
    // Added in neither execution order nor reverse, so the expected lists can only come from
    // sorting: -5 first, the two plain recorders next in the order they were added, 5 last.
    n.AddComponent<OrderedRecorder<5>>(&j, "late");
    n.AddComponent<OrderedRecorder<-5>>(&j, "early");
    n.AddComponent<Recorder>(&j, "mid1");
    n.AddComponent<Recorder>(&j, "mid2");
  });
  j.clear();
  Frames(1);
  Journal starts(j.begin(), j.begin() + 4);
  EXPECT_EQ(starts, (Journal{"early:Start", "mid1:Start", "mid2:Start", "late:Start"}));
  Journal updates(j.begin() + 4, j.begin() + 8);
  EXPECT_EQ(updates, (Journal{"early:Update", "mid1:Update", "mid2:Update", "late:Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButReadsNullAtOnce) {
  Recorder* r = nullptr;
  Load("s", [&](engine::Scene& s) { r = &s.CreateRoot("n").AddComponent<Recorder>(&j, "r"); });
  Frames(1);
  j.clear();
  // Both handles are made while the objects are alive. Destroy has to turn them null within the
  // call, although the node leaves the scene only at the end of the next frame.
  Ref<Recorder> ref(r);
  Ref<Node> nodeRef(&r->node());
  engine::Destroy(&r->node());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(nodeRef);
  // The disable hook runs inside the Destroy call itself; only the destroy hook is put off.
  EXPECT_EQ(j, (Journal{"r:Disable"}));
  Frames(1);
  EXPECT_EQ(j, (Journal{"r:Disable", "r:Destroy"})) << "no update, the destroy hook at the end of the frame";
  EXPECT_EQ(engine().scenes().activeScene()->rootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyHookRunsAtEndOfFrameAfterLateUpdate) {
  // Destroys another node in the middle of the update pass. The test runs one frame, so this
  // happens once, with the victim still alive.
  struct Killer : engine::Component {
    Ref<Node> victim;
    void OnUpdate() override { engine::Destroy(victim.get()); }
  };
  Load("s", [&](engine::Scene& s) {
    Node& v = s.CreateRoot("v");
    v.AddComponent<Recorder>(&j, "v");
    s.CreateRoot("k").AddComponent<Killer>().victim = &v;
  });
  Frames(1);
  EXPECT_EQ(j.back(), "v:Destroy");
  // Disable directly before Destroy also shows that v had no late update: it was disabled during
  // the update pass, and a late update would stand between the two lines.
  EXPECT_EQ(j[j.size() - 2], "v:Disable");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
  Node* parent = nullptr;
  Load("s", [&](engine::Scene& s) {
    parent = &s.CreateRoot("p");
    parent->CreateChild("c").AddComponent<Recorder>(&j, "c");
  });
  j.clear();
  parent->SetActive(false);
  // Setting the state a node already has must add nothing, so three calls give only two lines.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Disable", "c:Enable"}));
  Node& child = *parent->Find("c");
  // With its own flag off, the child is inactive whatever the parent does. This call writes the
  // one new Disable, and the parent's two changes after it write nothing.
  child.SetActive(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c:Disable", "c:Enable", "c:Disable"}));
}

TEST_F(LifecycleTest, InactiveComponentStartsOnlyOnceActive) {
  Node* n = nullptr;
  Load("s", [&](engine::Scene& s) {
    n = &s.CreateRoot("n");
    // The node is switched off before the component is added, so creation still runs but enabling
    // waits for activation.
    n->SetActive(false);
    n->AddComponent<Recorder>(&j, "r");
  });
  EXPECT_EQ(j, (Journal{"r:Create"}));
  Frames(2);
  EXPECT_EQ(j, (Journal{"r:Create"}));
  n->SetActive(true);
  Frames(1);
  // Enable is written by SetActive itself; the start and both updates follow in the frame after
  // it.
  EXPECT_EQ(j, (Journal{"r:Create", "r:Enable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateBuildsThenRunsHooksAndNewComponentsUpdateFromNextFrame) {
  Node* holder = nullptr;
  Load("s", [&](engine::Scene& s) { holder = &s.CreateRoot("holder"); });
  // A template builds its nodes under the given parent and returns the top one, which is the node
  // Instantiate hands back.
  engine::Template tmpl = [&](Node& parent) -> Node& {
    Node& top = parent.CreateChild("top");
    top.AddComponent<Recorder>(&j, "top");
    top.CreateChild("leaf").AddComponent<Recorder>(&j, "leaf");
    return top;
  };
  Node& built = engine::Instantiate(tmpl, *holder);
  EXPECT_EQ(built.parent(), holder);
  // No frame has run yet: by the time Instantiate returns, the whole subtree has been created,
  // then enabled.
  EXPECT_EQ(j, (Journal{"top:Create", "leaf:Create", "top:Enable", "leaf:Enable"}));
  j.clear();
  Frames(1);
  EXPECT_EQ(j.front(), "top:Start");
}

TEST_F(LifecycleTest, AnInactiveBuildRunsOnlyItsCreationHooksUntilItIsActivated) {
  Node* holder = nullptr;
  Load("s", [&](engine::Scene& s) { holder = &s.CreateRoot("holder"); });
  Frames(1);
  engine::Template tmpl = [&](Node& parent) -> Node& {
    Node& top = parent.CreateChild("top");
    top.AddComponent<Recorder>(&j, "top");
    top.CreateChild("leaf").AddComponent<Recorder>(&j, "leaf");
    return top;
  };
  Node& built = engine::InstantiateInactive(tmpl, *holder);
  EXPECT_FALSE(built.activeSelf());
  // Only the top node's own flag is off. The leaf keeps its flag on and is held inactive by its
  // parent, so one SetActive(true) on the top enables both.
  EXPECT_TRUE(built.Find("leaf")->activeSelf());
  EXPECT_EQ(j, (Journal{"top:Create", "leaf:Create"}));
  Frames(2);
  EXPECT_EQ(j, (Journal{"top:Create", "leaf:Create"})) << "nothing enabled, started or updated";
  j.clear();
  built.SetActive(true);
  EXPECT_EQ(j, (Journal{"top:Enable", "leaf:Enable"}));
  j.clear();
  Frames(1);
  EXPECT_EQ(j, (Journal{"top:Start", "leaf:Start", "top:Update", "leaf:Update", "top:LateUpdate", "leaf:LateUpdate"}));
}

// A creation hook that builds another template: the inner build runs its hooks inside the
// outer one's, and builds after both still run theirs.
TEST_F(LifecycleTest, AnInstantiateInsideACreationHookRunsItsOwnHooksAndLaterBuildsRunTheirs) {
  Node* holder = nullptr;
  Load("s", [&](engine::Scene& s) { holder = &s.CreateRoot("holder"); });
  struct Spawner : Recorder {
    Spawner(Journal* journal, engine::Template inner) : Recorder(journal, "outer"), inner_(std::move(inner)) {}
    void OnCreate() override {
      // The base hook goes first so that "outer:Create" is in the journal before the lines of the
      // nested build.
      Recorder::OnCreate();
      engine::Instantiate(inner_, node());
    }
    engine::Template inner_;
  };
  engine::Template inner = [&](Node& parent) -> Node& {
    Node& n = parent.CreateChild("inner");
    n.AddComponent<Recorder>(&j, "inner");
    return n;
  };
  engine::Template outer = [&](Node& parent) -> Node& {
    Node& n = parent.CreateChild("outer");
    n.AddComponent<Spawner>(&j, inner);
    n.AddComponent<Recorder>(&j, "sibling");
    return n;
  };
  engine::Instantiate(outer, *holder);
  // The inner build runs complete, enable included, in the middle of the outer creation pass. That
  // pass then goes on with the sibling, and only afterwards is the outer build enabled.
  EXPECT_EQ(j, (Journal{"outer:Create", "inner:Create", "inner:Enable", "sibling:Create", "outer:Enable",
                        "sibling:Enable"}));
  j.clear();
  // Repeated builds would show anything the nested one left behind as a missing, doubled or
  // misplaced line.
  for (int i = 0; i < 3; ++i) engine::Instantiate(inner, *holder);
  EXPECT_EQ(j, (Journal{"inner:Create", "inner:Enable", "inner:Create", "inner:Enable", "inner:Create",
                        "inner:Enable"}));
}

TEST_F(LifecycleTest, LoadSceneDuringFrameWaitsForEndOfFrameAndKeepsPersistentNodes) {
  engine().scenes().Register("second", [&](engine::Scene& s) { s.CreateRoot("fresh").AddComponent<Recorder>(&j, "fresh"); });
  // Asks for the other scene from inside the update pass; the flag keeps it from asking again in a
  // later update.
  struct Loader : engine::Component {
    bool fired = false;
    void OnUpdate() override {
      if (!fired) engine::SceneManager::LoadScene("second");
      fired = true;
    }
  };
  Load("first", [&](engine::Scene& s) {
    s.CreateRoot("old").AddComponent<Recorder>(&j, "old");
    Node& keep = s.CreateRoot("keep");
    keep.AddComponent<Recorder>(&j, "keep");
    keep.DontDestroyOnLoad();
    s.CreateRoot("loader").AddComponent<Loader>();
  });
  j.clear();
  Frames(1);
  // The request is made during Update, yet the old scene still gets its late updates. Then "old"
  // is torn down before "fresh" is created. "keep" has no Disable or Destroy line, and "fresh" has
  // no Start because that waits for the next frame.
  Journal expected{"old:Start", "keep:Start", "old:Update", "keep:Update", "old:LateUpdate", "keep:LateUpdate",
                   "old:Disable", "old:Destroy", "fresh:Create", "fresh:Enable"};
  EXPECT_EQ(j, expected);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "second");
  EXPECT_EQ(engine().scenes().persistentScene().rootCount(), 1u);
  EXPECT_NE(engine::SceneManager::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
  Recorder *first = nullptr, *second = nullptr;
  Load("s", [&](engine::Scene& s) {
    first = &s.CreateRoot("a").AddComponent<Recorder>(&j, "a");
    second = &s.CreateRoot("b").AddComponent<Recorder>(&j, "b");
  });
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<Recorder>(), first);
  first->node().SetActive(false);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<Recorder>(), second);
  // Destroys the component, not its node, and no frame runs before the search: a component waiting
  // for its destroy hook is already skipped.
  engine::Destroy(second);
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, FindObjectsOfTypeListsTheActiveSceneThenThePersistentOneInactiveOnesWhenAsked) {
  Recorder *kept = nullptr, *shown = nullptr, *hidden = nullptr;
  Load("s", [&](engine::Scene& s) {
    Node& persistent = s.CreateRoot("kept");
    kept = &persistent.AddComponent<Recorder>(&j, "kept");
    persistent.DontDestroyOnLoad();
    shown = &s.CreateRoot("shown").AddComponent<Recorder>(&j, "shown");
    Node& off = s.CreateRoot("hidden");
    hidden = &off.AddComponent<Recorder>(&j, "hidden");
    off.SetActive(false);
  });
  using Found = std::vector<Recorder*>;
  // "kept" was created first but comes last, because DontDestroyOnLoad moved it out of the active
  // scene.
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Recorder>(), (Found{shown, kept}));
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Recorder>(true), (Found{shown, hidden, kept}));
}

TEST_F(LifecycleTest, TeardownDisablesAndDestroysEverything) {
  Load("s", [&](engine::Scene& s) {
    s.CreateRoot("a").AddComponent<Recorder>(&j, "a");
    Node& p = s.CreateRoot("p");
    p.AddComponent<Recorder>(&j, "p");
    p.DontDestroyOnLoad();
  });
  j.clear();
  // Ends the engine inside the test body, while the journal can still be read.
  engine_.reset();
  EXPECT_EQ(j, (Journal{"a:Disable", "a:Destroy", "p:Disable", "p:Destroy"}));
}

// Adds a component to its own node when destroyed: the node is dying, so the new one never
// runs, and the walk goes on to the components and children after it.
class LateAdder : public Recorder {
 public:
  LateAdder(Journal* journal, std::string name) : Recorder(journal, std::move(name)), journal_(journal) {}

 protected:
  void OnDestroy() override {
    // Notes its own destruction before adding, so a line from the new component could only come
    // later.
    Recorder::OnDestroy();
    node().AddComponent<Recorder>(journal_, "added");
  }

 private:
  Journal* journal_;
};

TEST_F(LifecycleTest, DestroyingATreeRunsEveryDestroyHookOnceComponentsBeforeChildren) {
  Node* top = nullptr;
  Load("s", [&](engine::Scene& s) {
    top = &s.CreateRoot("top");
    top->AddComponent<Recorder>(&j, "top");
    Node& a = top->CreateChild("a");
    a.AddComponent<LateAdder>(&j, "a1");
    a.AddComponent<Recorder>(&j, "a2");
    a.CreateChild("a-leaf").AddComponent<Recorder>(&j, "a-leaf");
    top->CreateChild("b").AddComponent<Recorder>(&j, "b");
  });
  Frames(1);
  j.clear();
  engine::Destroy(top);
  Frames(1);
  // Drops the disable lines but would keep "added:Destroy", so the comparison below also shows
  // that the late component got no destroy hook.
  std::erase_if(j, [](const std::string& line) { return !line.ends_with(":Destroy"); });
  EXPECT_EQ(j, (Journal{"top:Destroy", "a1:Destroy", "a2:Destroy", "a-leaf:Destroy", "b:Destroy"}));
}

TEST_F(LifecycleTest, WhatIsAddedToADestroyedNodeNeverRunsAndGoesWithIt) {
  engine::Node* n = nullptr;
  Load("s", [&](engine::Scene& s) { n = &s.CreateRoot("doomed"); });
  // The node is dead from here on but stays in memory until the end of the next frame, so the
  // calls on it below must come before Frames.
  engine::Destroy(n);
  auto& late = n->AddComponent<Recorder>(&j, "late");
  n->CreateChild("child").AddComponent<Recorder>(&j, "child");
  EXPECT_FALSE(late.IsAlive());
  Frames(2);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(engine().scenes().activeScene()->rootCount(), 0u);
}

// Runs an action in its update, after noting it.
class Actor : public Recorder {
 public:
  Actor(Journal* journal, std::function<void()> action) : Recorder(journal, "actor"), action_(std::move(action)) {}

 protected:
  void OnUpdate() override {
    Recorder::OnUpdate();
    // Calling an empty std::function throws, so an actor without an action only takes its notes.
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

TEST_F(LifecycleTest, AComponentWokenDuringAPassRunsInItIfItComesLaterAndNeverTwice) {
  Node* early = nullptr;
  Node* late = nullptr;
  bool wake = false;
  Load("s", [&](engine::Scene& s) {
    early = &s.CreateRoot("early");
    early->AddComponent<OrderedRecorder<-10>>(&j, "early");
    // The action is written before "late" is assigned, so it must capture the pointers by
    // reference.
    s.CreateRoot("actor").AddComponent<Actor>(&j, [&] {
      if (!wake) return;
      early->SetActive(true);
      late->SetActive(true);
      late->SetActive(false);  // off and on again within the pass: listed once
      late->SetActive(true);
    });
    late = &s.CreateRoot("late");
    late->AddComponent<OrderedRecorder<10>>(&j, "late");
  });
  // Gets the starts out of the way, so the later journals hold no Start lines.
  Frames(1);
  j.clear();
  early->SetActive(false);
  late->SetActive(false);
  Frames(1);
  EXPECT_EQ(j, (Journal{"early:Disable", "late:Disable", "actor:Update", "actor:LateUpdate"}));

  wake = true;
  j.clear();
  Frames(1);
  // When the actor runs, order -10 has already been passed and order 10 is still ahead. So "early"
  // misses this update, and "late" gets exactly one despite being enabled twice.
  EXPECT_EQ(j, (Journal{"actor:Update", "early:Enable", "late:Enable", "late:Disable", "late:Enable", "late:Update",
                        "early:LateUpdate", "actor:LateUpdate", "late:LateUpdate"}))
      << "the earlier one is past in this update pass and runs from the late pass on";
}

TEST(EngineOverlapTest, AnEngineDestroyedAfterANewerOneWasMadeTearsDownItsOwnScenes) {
  // Declared before both engines, so it is destroyed after them and can take the lines they write
  // while going down.
  std::vector<std::string> j;
  engine::EngineOptions a;
  a.echoLog = false;
  auto older = std::make_unique<engine::Engine>(std::move(a));
  older->scenes().Register("s", [&](engine::Scene& s) { s.CreateRoot("n").AddComponent<Recorder>(&j, "old"); });
  older->LoadSceneNow("s");
  engine::EngineOptions b;
  b.echoLog = false;
  engine::Engine newer(std::move(b));
  // The older engine goes while the newer one exists, so its teardown must reach its own scene and
  // not that of the current engine.
  older.reset();
  EXPECT_EQ(j, (std::vector<std::string>{"old:Create", "old:Enable", "old:Disable", "old:Destroy"}));
  EXPECT_EQ(&engine::Engine::Current(), &newer) << "the newer engine is current again";
}
