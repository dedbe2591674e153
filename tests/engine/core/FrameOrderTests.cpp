/*
 * Pins down the order in which the engine calls component callbacks within a frame and around
 * activation, destruction, focus changes and quitting. Recording components append "tag.Callback"
 * strings to a log reached through g_calls, a HeadlessWorld advances one frame per Step, and the
 * tests compare the log with the expected calls. The fixture points g_calls at its own vector for
 * the length of a test. The later tests change the object tree, between frames or from inside an
 * Update, and check the frames that follow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

// Set only between SetUp and TearDown; null at other times.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Rec(const char* what) {
        // The null check covers callbacks made after TearDown has cleared the pointer, as when the
        // world goes down with components still in it.
        if (g_calls) g_calls->push_back(tag + "." + what);
    }
    void Awake() override { Rec("Awake"); }
    void OnEnable() override { Rec("OnEnable"); }
    void Start() override { Rec("Start"); }
    void FixedUpdate() override { Rec("FixedUpdate"); }
    void Update() override { Rec("Update"); }
    void LateUpdate() override { Rec("LateUpdate"); }
    void OnDisable() override { Rec("OnDisable"); }
    void OnDestroy() override { Rec("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Rec(f ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Rec("Quit"); }
};

// Components that override only some of the per-frame callbacks, one through a base.
struct UpdateOnly : Component {
    std::string tag;
    explicit UpdateOnly(std::string t) : tag(std::move(t)) {}
    // Needs no null check, since Update runs only in a frame that a test steps while the log is
    // set.
    void Update() override { g_calls->push_back(tag + ".Update"); }
};
// Its Update comes from UpdateOnly, so a phase mask that looked only at the most derived type
// would miss it.
struct LateFromBase : UpdateOnly {
    using UpdateOnly::UpdateOnly;
    void LateUpdate() override { g_calls->push_back(tag + ".LateUpdate"); }
};
struct FixedOnly : Component {
    void FixedUpdate() override { g_calls->push_back("fixed.FixedUpdate"); }
};
// Start is not one of the per-frame phases, so overriding it alone leaves the mask at 0.
struct Quiet : Component {
    void Start() override {}
};

// The masks are worked out at compile time from the per-frame callbacks a type overrides, itself
// or through a base. A bit missing here would mean a callback the loop could pass over.
static_assert(CallbackPhasesOf<Quiet>() == 0);
static_assert(CallbackPhasesOf<Transform>() == 0);
static_assert(CallbackPhasesOf<FixedOnly>() == kFixedUpdatePhase);
static_assert(CallbackPhasesOf<UpdateOnly>() == kUpdatePhase);
static_assert(CallbackPhasesOf<LateFromBase>() == (kUpdatePhase | kLateUpdatePhase));
static_assert(CallbackPhasesOf<Recorder>() == kAllPhases);

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
    // Declared after calls and so destroyed before it, which keeps the log alive while the world
    // is torn down.
    HeadlessWorld world;
};

}  // namespace

TEST_F(FrameOrder, AwakeAndOnEnableInsideAddComponentStartBeforeFirstUpdate) {
    auto& o = GameObject::Create("a");
    // Awake and OnEnable run before AddComponent returns, so they are in the log without a step.
    o.AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    calls.clear();
    // 0.02 seconds is exactly one fixed step, so FixedUpdate shows up once, between Start and
    // Update.
    world.Step(0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameOrder, HierarchyOrderIsDepthFirstParentFirst) {
    auto& root = GameObject::Create("root");
    root.AddComponent<Recorder>("root");
    auto& child = root.CreateChild("child");
    child.AddComponent<Recorder>("child");
    auto& other = GameObject::Create("other");
    other.AddComponent<Recorder>("other");
    // Gets the Start calls out of the way, so that the next frame holds only per-frame callbacks.
    world.Step();
    calls.clear();
    world.Step(0.0);  // no fixed step
    // A child comes right after its parent and before the parent's next sibling. LateUpdate is a
    // pass of its own that begins when the Update pass is over, not a second call per object.
    EXPECT_EQ(calls, (std::vector<std::string>{"root.Update", "child.Update", "other.Update",
                                               "root.LateUpdate", "child.LateUpdate", "other.LateUpdate"}));
}

TEST_F(FrameOrder, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto& o = GameObject::Create("a");
    o.AddComponent<Recorder>("a");
    // Starts the component without adding time, so the fixed step count below begins from zero.
    world.Step(0.0);
    calls.clear();
    world.Step(0.05);  // two steps, 0.01 left over
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 2);
    calls.clear();
    world.Step(0.01);  // the leftover completes a third
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 1);
    Time::SetTimeScale(0);
    calls.clear();
    // Half a second would cover many fixed steps, but scaled by 0 it adds nothing to the time they
    // consume. Unscaled delta time still reports the full 0.5.
    world.Step(0.5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    // The scale is process-wide, so it is put back and not left at zero.
    Time::SetTimeScale(1);
}

TEST_F(FrameOrder, DeltaTimeIsClampedButUnscaledIsNot) {
    // Two seconds is over the cap of a third of a second. Only the scaled delta is cut; the
    // unscaled delta and the running unscaled time take the whole 2.
    world.Step(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);
}

TEST_F(FrameOrder, InactiveObjectWakesOnFirstActivation) {
    auto& o = GameObject::Create("a");
    // Comes before AddComponent, so that adding the component to an inactive object must call
    // neither Awake nor OnEnable.
    o.SetActive(false);
    o.AddComponent<Recorder>("a");
    EXPECT_TRUE(calls.empty());
    world.Step();
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    // Both calls are made inside SetActive, with no step in between. OnDisable below is just as
    // immediate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    o.SetActive(false);
    EXPECT_EQ(calls.back(), "a.OnDisable");
}

TEST_F(FrameOrder, DisabledComponentStartsWhenFirstEnabled) {
    auto& o = GameObject::Create("a");
    auto& r = o.AddComponent<Recorder>("a");
    // Awake and OnEnable have already run by now; disabling before the first step is what holds
    // Start back.
    r.SetEnabled(false);
    world.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 0);
    // Enabling does not make up for the missed Start at once; the next step does it, and only
    // once.
    r.SetEnabled(true);
    world.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
}

TEST_F(FrameOrder, DestroyIsDeferredToTheDestroyPhaseAndHandlesGoEmpty) {
    auto& o = GameObject::Create("a");
    o.AddComponent<Recorder>("a");
    auto& child = o.CreateChild("c");
    child.AddComponent<Recorder>("c");
    Ref<GameObject> ref(&o);
    Ref<GameObject> childRef(&child);
    world.Step();
    Destroy(o);
    EXPECT_TRUE(ref);  // still there until the destroy phase
    calls.clear();
    world.Step(0.0);
    EXPECT_FALSE(ref);
    // The child was never passed to Destroy; it goes with its parent.
    EXPECT_FALSE(childRef);
    // No Update or LateUpdate appears: an object marked for destruction gets no more per-frame
    // calls, though its handles still resolve until the destroy phase. OnDisable reaches the whole
    // subtree before the first OnDestroy, parent first in both rounds.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}));
}

TEST_F(FrameOrder, DestroyingAComponentLeavesTheObject) {
    auto& o = GameObject::Create("a");
    auto& r = o.AddComponent<Recorder>("a");
    Ref<Recorder> ref(&r);
    // Given a component, Destroy removes just that one. The Transform found below shows that the
    // object itself lives on.
    Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(o.GetComponent<Transform>(), nullptr);
}

TEST_F(FrameOrder, FocusReachesComponentsAndTheApplicationEvent) {
    auto& o = GameObject::Create("a");
    o.AddComponent<Recorder>("a");
    // Starts as true, so that false afterwards proves the handler ran.
    bool seen = true;
    Lifetime listening;  // the application's event outlives the test
    Application::focusChanged().Subscribe(listening.Token(), [&](bool f) { seen = f; });
    // The change is only queued here and is delivered during the next step.
    world.engine().QueueFocusChange(false);
    world.Step();
    EXPECT_FALSE(seen);
    EXPECT_FALSE(Application::isFocused());
    // Searched for and not compared as a list, because the log also holds the Awake, Start and
    // Update calls of this frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "a.Unfocus"), calls.end());
}

TEST_F(FrameOrder, QuitPathUnloadsScenesThenPersistentObjectsThenShutdownListeners) {
    world.LoadScene("Level", [](Scene& s) { s.CreateGameObject("x").AddComponent<Recorder>("scene"); });
    auto& keeper = GameObject::Create("keeper");
    keeper.AddComponent<Recorder>("persistent");
    // Takes the object out of the scene's fate, so that it is still there when the scene has been
    // unloaded.
    DontDestroyOnLoad(keeper);
    world.engine().shutdown.Subscribe([&] { calls.push_back("app.shutdown"); });
    world.Step();
    calls.clear();
    world.engine().Shutdown();
    // Quit reaches the components of both groups before either is torn down. Then the scene goes
    // completely, OnDisable and OnDestroy, before the persistent object is touched, so shutdown
    // listeners run with both recorders already destroyed.
    std::vector<std::string> expected{"scene.Quit",      "persistent.Quit",      "scene.OnDisable",
                                      "scene.OnDestroy", "persistent.OnDisable", "persistent.OnDestroy",
                                      "app.shutdown"};
    EXPECT_EQ(calls, expected);
}

// The loop passes over subtrees with nothing to call; what it does call keeps the
// depth-first order as objects move between such subtrees and components come and go.
TEST_F(FrameOrder, OnlyOverriddenCallbacksRunInHierarchyOrderAsTheTreeChanges) {
    auto& quiet = GameObject::Create("quiet");
    quiet.AddComponent<Quiet>();
    // Two levels down, with nothing but Quiet above it, so the loop must find mover below objects
    // that have no per-frame callbacks of their own.
    auto& deep = quiet.CreateChild("deep").CreateChild("deeper");
    auto& mover = deep.AddComponent<UpdateOnly>("mover");
    auto& late = GameObject::Create("late");
    late.AddComponent<LateFromBase>("late");
    auto& empty = GameObject::Create("empty");
    auto& last = GameObject::Create("last");
    last.AddComponent<FixedOnly>();
    // Made without its type at hand: every callback is called, as the base does nothing.
    last.AddComponent(std::unique_ptr<Component>(new Recorder("plain")));
    world.Step();

    // The changes add up: each one applies to the tree the one before it left.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> frame;  // one frame with one fixed step, after the change
    };
    // Position in the tree alone decides the order. In the first entry mover sits under quiet, a
    // root before late, so mover.Update precedes late.Update; moved under empty, a root after
    // late, it follows. Within one phase the log runs through the tree from top to bottom,
    // whichever object was created or added first.
    const std::vector<Change> changes{
        {"as built",
         [] {},
         {"fixed.FixedUpdate", "plain.FixedUpdate", "mover.Update", "late.Update", "plain.Update",
          "late.LateUpdate", "plain.LateUpdate"}},
        {"moved under an empty root after late",
         [&] { deep.SetParent(&empty); },
         {"fixed.FixedUpdate", "plain.FixedUpdate", "late.Update", "mover.Update", "plain.Update",
          "late.LateUpdate", "plain.LateUpdate"}},
        {"moved back into the quiet tree",
         [&] { deep.SetParent(&quiet.GetChild(0)); },
         {"fixed.FixedUpdate", "plain.FixedUpdate", "mover.Update", "late.Update", "plain.Update",
          "late.LateUpdate", "plain.LateUpdate"}},
        {"its component destroyed",
         [&] { Destroy(mover); },
         {"fixed.FixedUpdate", "plain.FixedUpdate", "late.Update", "plain.Update", "late.LateUpdate",
          "plain.LateUpdate"}},
        {"one added deep in the quiet tree",
         [&] {
             deep.AddComponent<UpdateOnly>("again");
             world.Step(0.0);  // destroys the old one and starts the new one
         },
         {"fixed.FixedUpdate", "plain.FixedUpdate", "again.Update", "late.Update", "plain.Update",
          "late.LateUpdate", "plain.LateUpdate"}},
        {"the quiet tree deactivated",
         [&] { quiet.SetActive(false); },
         {"fixed.FixedUpdate", "plain.FixedUpdate", "late.Update", "plain.Update", "late.LateUpdate",
          "plain.LateUpdate"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Cleared after the change, so that callbacks the change itself causes, such as OnDisable,
        // stay out of the compared frame.
        calls.clear();
        world.Step(0.02);
        EXPECT_EQ(calls, change.frame);
    }
}

namespace {

// Runs a change once, from inside its own Update, between the objects before and after it.
struct Actor : Component {
    // Set by a test between frames; an empty function means a plain Update.
    std::function<void()> change;
    void Update() override {
        // Logged before the change runs, so callbacks made directly by the change follow
        // "actor.Update" in the log.
        g_calls->push_back("actor.Update");
        // The exchange empties the member before the call, so the change can't run again next
        // frame, and the running function is held by a local and not by the component.
        if (auto c = std::exchange(change, nullptr)) c();
    }
};

// Roots: early (e), actor, late (l) with a child (lc); each with a recorder.
class MidFrame : public FrameOrder {
protected:
    // Makes a fresh set of objects for a case, whatever the case before did to the old ones. The
    // roots are created in the order in which the passes must visit them.
    void Build() {
        // A case may have destroyed some of them already: the references know.
        for (GameObject* o : {early.Get(), actorObject.Get(), late.Get()})
            if (o) Destroy(*o);
        // Runs the destroy phase now, so that teardown calls of the old objects can't land in a
        // frame that is compared.
        world.Step(0.0);
        early = &GameObject::Create("early");
        actorObject = &GameObject::Create("actor");
        late = &GameObject::Create("late");
        lateChild = &late->CreateChild("lateChild");
        e = &early->AddComponent<Recorder>("e");
        actor = &actorObject->AddComponent<Actor>();
        l = &late->AddComponent<Recorder>("l");
        lc = &lateChild->AddComponent<Recorder>("lc");
        // Uses up the Start calls of the new components, so a Start in a later log belongs to
        // something the case did.
        world.Step();
    }
    // Runs one frame with no time added, hence no FixedUpdate entries, and returns only what that
    // frame logged.
    std::vector<std::string> Frame() {
        calls.clear();
        world.Step(0.0);
        return calls;
    }
    // The references go empty when their object is destroyed, which Build relies on to clean up
    // after a case.
    Ref<GameObject> early;
    Ref<GameObject> actorObject;
    Ref<GameObject> late;
    Ref<GameObject> lateChild;
    // Unlike the references, these plain pointers don't notice destruction. They hold from one
    // Build until a case destroys their component, and the next Build sets them again.
    Recorder* e = nullptr;
    Actor* actor = nullptr;
    Recorder* l = nullptr;
    Recorder* lc = nullptr;
};

}  // namespace

// What a change made by one component's Update does to the rest of that pass: what is
// still ahead in tree order sees the change this frame, what the pass is past sees it next
// frame, a component that has not started waits for the next start pass, and nothing is
// called twice or passed over.
TEST_F(MidFrame, ChangesDuringUpdateTakeEffectInTreeOrder) {
    using V = std::vector<std::string>;
    // A frame with nothing changed. There is no "actor.LateUpdate" in it because Actor overrides
    // only Update.
    const V steady{"e.Update",     "actor.Update", "l.Update",     "lc.Update",
                   "e.LateUpdate", "l.LateUpdate", "lc.LateUpdate"};
    // The functions capture by reference and look the objects up when called, so they act on the
    // set that Build has just made and not on the one present when the table is filled.
    struct Case {
        const char* what;
        std::function<void()> before;  // between frames
        std::function<void()> change;  // inside actor's Update
        // Enabling and disabling call OnEnable and OnDisable at once, in the middle of the Update
        // pass, while Destroy leaves OnDisable and OnDestroy to the end of the frame, after
        // LateUpdate.
        V frame;                       // the frame of the change
        // Shows that a call missed in the frame of the change is back in its tree position here,
        // and that nothing is made up for twice.
        V next;                        // the frame after
    };
    // A component added during Update is not updated in that frame, even when it lies ahead: its
    // Start comes after the Update pass, then it joins LateUpdate. Moves follow the same idea.
    // When lateChild goes under early, the pass is already past that place, so lc.Update drops out
    // of this frame, yet lc.LateUpdate runs between e and l. When early goes under lateChild, it
    // comes up ahead again but has had its Update, so it isn't called a second time.
    const std::vector<Case> cases{
        {"component added after",
         [] {},
         [&] { late->AddComponent<Recorder>("n"); },
         {"e.Update", "actor.Update", "n.Awake", "n.OnEnable", "l.Update", "lc.Update", "n.Start",
          "e.LateUpdate", "l.LateUpdate", "n.LateUpdate", "lc.LateUpdate"},
         {"e.Update", "actor.Update", "l.Update", "n.Update", "lc.Update", "e.LateUpdate", "l.LateUpdate",
          "n.LateUpdate", "lc.LateUpdate"}},
        {"component added before",
         [] {},
         [&] { early->AddComponent<Recorder>("n"); },
         {"e.Update", "actor.Update", "n.Awake", "n.OnEnable", "l.Update", "lc.Update", "n.Start",
          "e.LateUpdate", "n.LateUpdate", "l.LateUpdate", "lc.LateUpdate"},
         {"e.Update", "n.Update", "actor.Update", "l.Update", "lc.Update", "e.LateUpdate", "n.LateUpdate",
          "l.LateUpdate", "lc.LateUpdate"}},
        {"enabled after",
         [&] { l->SetEnabled(false); },
         [&] { l->SetEnabled(true); },
         {"e.Update", "actor.Update", "l.OnEnable", "l.Update", "lc.Update", "e.LateUpdate", "l.LateUpdate",
          "lc.LateUpdate"},
         steady},
        {"enabled before",
         [&] { e->SetEnabled(false); },
         [&] { e->SetEnabled(true); },
         {"actor.Update", "e.OnEnable", "l.Update", "lc.Update", "e.LateUpdate", "l.LateUpdate",
          "lc.LateUpdate"},
         steady},
        {"enabled after before it ever started",
         [&] {
             // Awake and OnEnable happen inside AddComponent; disabling right after leaves the
             // component awake but not started.
             late->AddComponent<Recorder>("n").SetEnabled(false);
             // Lets a whole frame go by, so that n has been passed over by the start pass before
             // the case enables it.
             world.Step(0.0);
         },
         [&] { late->GetComponents<Recorder>()[1]->SetEnabled(true); },
         {"e.Update", "actor.Update", "n.OnEnable", "l.Update", "lc.Update", "n.Start", "e.LateUpdate",
          "l.LateUpdate", "n.LateUpdate", "lc.LateUpdate"},
         {"e.Update", "actor.Update", "l.Update", "n.Update", "lc.Update", "e.LateUpdate", "l.LateUpdate",
          "n.LateUpdate", "lc.LateUpdate"}},
        {"disabled after",
         [] {},
         [&] { l->SetEnabled(false); },
         {"e.Update", "actor.Update", "l.OnDisable", "lc.Update", "e.LateUpdate", "lc.LateUpdate"},
         {"e.Update", "actor.Update", "lc.Update", "e.LateUpdate", "lc.LateUpdate"}},
        {"disabled before",
         [] {},
         [&] { e->SetEnabled(false); },
         {"e.Update", "actor.Update", "e.OnDisable", "l.Update", "lc.Update", "l.LateUpdate",
          "lc.LateUpdate"},
         {"actor.Update", "l.Update", "lc.Update", "l.LateUpdate", "lc.LateUpdate"}},
        {"component destroyed after",
         [] {},
         [&] { Destroy(*l); },
         {"e.Update", "actor.Update", "lc.Update", "e.LateUpdate", "lc.LateUpdate", "l.OnDisable",
          "l.OnDestroy"},
         {"e.Update", "actor.Update", "lc.Update", "e.LateUpdate", "lc.LateUpdate"}},
        {"object destroyed after, with its child",
         [] {},
         [&] { Destroy(*late); },
         {"e.Update", "actor.Update", "e.LateUpdate", "l.OnDisable", "lc.OnDisable", "l.OnDestroy",
          "lc.OnDestroy"},
         {"e.Update", "actor.Update", "e.LateUpdate"}},
        {"object activated after",
         [&] { late->SetActive(false); },
         [&] { late->SetActive(true); },
         {"e.Update", "actor.Update", "l.OnEnable", "lc.OnEnable", "l.Update", "lc.Update", "e.LateUpdate",
          "l.LateUpdate", "lc.LateUpdate"},
         steady},
        {"object deactivated after",
         [] {},
         [&] { late->SetActive(false); },
         {"e.Update", "actor.Update", "l.OnDisable", "lc.OnDisable", "e.LateUpdate"},
         {"e.Update", "actor.Update", "e.LateUpdate"}},
        {"child moved under an object the pass is past",
         [] {},
         [&] { lateChild->SetParent(early.Get()); },
         {"e.Update", "actor.Update", "l.Update", "e.LateUpdate", "lc.LateUpdate", "l.LateUpdate"},
         {"e.Update", "lc.Update", "actor.Update", "l.Update", "e.LateUpdate", "lc.LateUpdate",
          "l.LateUpdate"}},
        {"object the pass is past moved after it",
         [] {},
         [&] { early->SetParent(lateChild.Get()); },
         {"e.Update", "actor.Update", "l.Update", "lc.Update", "l.LateUpdate", "lc.LateUpdate",
          "e.LateUpdate"},
         {"actor.Update", "l.Update", "lc.Update", "e.Update", "l.LateUpdate", "lc.LateUpdate",
          "e.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        c.before();
        // Plays out what the before function did and drops the log, so only the change itself
        // shows in the next two frames.
        Frame();
        // Set only after that frame; any earlier and the change would fire there and be lost from
        // the compared log.
        actor->change = c.change;
        EXPECT_EQ(Frame(), c.frame);
        // The actor's change is used up by now, so this is an ordinary frame over the altered
        // tree.
        EXPECT_EQ(Frame(), c.next);
    }
}

TEST_F(FrameOrder, SiblingOrderIsCallOrder) {
    auto& parent = GameObject::Create("parent");
    for (const char* tag : {"a", "b", "c"}) parent.CreateChild(tag).AddComponent<UpdateOnly>(tag);
    world.Step();
    // Child 2 is c, so the order goes from a, b, c to c, a, b.
    parent.GetChild(2).transform().SetAsFirstSibling();
    calls.clear();
    world.Step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Update", "a.Update", "b.Update"}));
    // Child 0 is now c; moved to index 1 it gives a, c, b. The index is the place it ends up in,
    // with the others closing up around it.
    parent.GetChild(0).transform().SetSiblingIndex(1);
    calls.clear();
    world.Step(0.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "c.Update", "b.Update"}));
}
