#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    std::string tag = "r";
    static void Describe(Schema<Recorder>& schema) { schema.Field("tag", &Recorder::tag); }

private:
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class Early final : public Recorder {};

const auto registeredRecorder = RegisterClass<Recorder>("TestRecorder");
const auto registeredEarly = RegisterClass<Early>("TestEarly").SetExecutionOrder(-100);

class Linker final : public Component {
public:
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
    int value = 0;
    static void Describe(Schema<Linker>& schema) {
        schema.Field("target", &Linker::target).Field("recorder", &Linker::recorder).Field("value", &Linker::value);
    }
};
const auto registeredLinker = RegisterClass<Linker>("TestLinker");

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetActive();
        journal.clear();
    }
};

TEST_F(Lifecycle, StepsRunInOrderWithExecutionOrderFirst) {
    Scene& scene = Runtime::Active();
    SceneObject& object = scene.CreateObject("A");
    {
        Recorder& late = object.Add<Recorder>();
        late.tag = "late";
    }
    SceneObject& other = scene.CreateObject("B");
    Early& early = other.Add<Early>();
    early.tag = "early";
    journal.clear();
    Runtime::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                                 "early.LateUpdate", "late.LateUpdate"}));
}

// Components come and go over several steps, some inactive until later:
// each starts once, and updates run by execution order, then by age.
TEST_F(Lifecycle, UpdateOrderHoldsAsComponentsComeAndGoAcrossSteps) {
    Scene& scene = Runtime::Active();
    std::vector<SceneObject*> objects;
    auto add = [&](const std::string& tag, bool early, bool active = true) {
        SceneObject& object = scene.CreateObject(tag);
        object.SetActive(active);
        Recorder& recorder = early ? object.Add<Early>() : object.Add<Recorder>();
        recorder.tag = tag;
        objects.push_back(&object);
        return &object;
    };
    add("a", false);
    add("b", true);
    SceneObject* sleeper = add("c", false, false);
    Runtime::Step();
    add("d", true);
    add("e", false);
    Destroy(*objects[0]);
    Runtime::Step();
    add("f", true);
    sleeper->SetActive(true);
    Destroy(*objects[1]);
    add("g", false, false);
    journal.clear();
    Runtime::Step();
    // The doomed b is passed over until it goes at the end of the step.
    EXPECT_EQ(journal, (std::vector<std::string>{"f.Start", "c.Start", "d.Update", "f.Update", "c.Update", "e.Update",
                                                 "d.LateUpdate", "f.LateUpdate", "c.LateUpdate", "e.LateUpdate",
                                                 "b.OnDisable", "b.OnDestroy"}));
    journal.clear();
    objects.back()->SetActive(true);
    Runtime::Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.Start", "d.Update", "f.Update", "c.Update",
                                                 "e.Update", "g.Update", "d.LateUpdate", "f.LateUpdate", "c.LateUpdate",
                                                 "e.LateUpdate", "g.LateUpdate"}));
}

TEST_F(Lifecycle, DisablingStopsUpdatesButDeactivatingAlsoDisables) {
    SceneObject& object = Runtime::Active().CreateObject("A");
    Recorder& recorder = object.Add<Recorder>();
    Runtime::Step();
    journal.clear();
    recorder.SetEnabled(false);
    Runtime::Step();
    EXPECT_EQ(journal, std::vector<std::string>{"r.OnDisable"});
    journal.clear();
    recorder.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheStepAndDisablesEverythingFirst) {
    SceneObject& parent = Runtime::Active().CreateObject("P");
    parent.Add<Recorder>().tag = "p";
    SceneObject& child = Runtime::Active().CreateObject("C", &parent);
    child.Add<Recorder>().tag = "c";
    Ref<SceneObject> handle = &child;
    Runtime::Step();
    journal.clear();
    Destroy(parent);
    EXPECT_TRUE(handle);
    Runtime::Step();
    EXPECT_FALSE(handle);
    // Doomed objects skip the rest of the step's updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_THROW((void)handle->Name(), DeadReference);
}

// What a leaving component adds while it is torn down (a popup that hides
// uncovers the one below, which may add its fade group, or makes the popup
// layer again) goes with what it was added to, and the engine's lists keep
// nothing that was freed.
class Freed final : public Component {
public:
    static inline std::vector<const Component*> gone;
    ~Freed() override { gone.push_back(this); }
    static void Describe(Schema<Freed>&) {}
};
const auto registeredFreed = RegisterClass<Freed>("TestFreed");

class AddsWhileLeaving final : public Component {
public:
    bool onDestroy = false;
    static void Describe(Schema<AddsWhileLeaving>&) {}

private:
    void OnDisable() override {
        if (!onDestroy) Leave();
    }
    void OnDestroy() override {
        if (onDestroy) Leave();
    }
    void Leave() {
        Object().Add<Freed>();
        Object().OwnerScene().CreateObject("Late", &Object()).Add<Freed>();
        Object().OwnerScene().CreateObject("Layer").Add<Freed>();
    }
};
const auto registeredAdds = RegisterClass<AddsWhileLeaving>("TestAddsWhileLeaving");

TEST_F(Lifecycle, WhatATreeGainsWhileItIsDestroyedGoesWithIt) {
    for (const bool unload : {false, true}) {
        for (const bool inOnDestroy : {false, true}) {
            SCOPED_TRACE(std::string(unload ? "scene unloaded, " : "tree destroyed, ") +
                         (inOnDestroy ? "added on destroy" : "added on disable"));
            Runtime::ResetActive();
            Freed::gone.clear();
            SceneObject& root = Runtime::Active().CreateObject("Leaving");
            SceneObject& child = Runtime::Active().CreateObject("Child", &root);
            child.Add<AddsWhileLeaving>().onDestroy = inOnDestroy;
            Runtime::Step();
            if (unload)
                Runtime::ResetActive();
            else
                Destroy(root);
            Runtime::Step();
            // The new root outlives a destroyed tree, not an unloaded scene.
            ASSERT_EQ(Freed::gone.size(), unload ? 3u : 2u);
            const auto& world = scene_detail::TheWorld();
            for (const auto* list : {&world.added, &world.ordered, &world.unstarted, &world.updating})
                for (const Component* freed : Freed::gone)
                    EXPECT_EQ(std::count(list->begin(), list->end(), freed), 0) << "a freed component is still listed";
        }
    }
}

TEST_F(Lifecycle, CopyRemapsReferencesInsideTheTreeAndSharesThoseOutside) {
    Scene& scene = Runtime::Active();
    SceneObject& outside = scene.CreateObject("Outside");
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& inner = scene.CreateObject("Inner", &root);
    Recorder& innerRecorder = inner.Add<Recorder>();
    Linker& linker = root.Add<Linker>();
    linker.target = &outside;
    linker.recorder = &innerRecorder;
    linker.value = 7;

    SceneObject& copy = Instantiate(root);
    Linker* copied = copy.Get<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->target, linker.target);
    EXPECT_NE(copied->recorder, linker.recorder);
    EXPECT_EQ(&copied->recorder->Object(), copy.Find("Inner"));
}

TEST_F(Lifecycle, CopyWakesEveryComponentBeforeEnablingAny) {
    SceneObject& root = Runtime::Templates().CreateObject("Template");
    root.Add<Recorder>().tag = "a";
    SceneObject& child = Runtime::Templates().CreateObject("Child", &root);
    child.Add<Recorder>().tag = "b";
    EXPECT_TRUE(journal.empty());
    Instantiate(root);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(Lifecycle, InterfaceLookUpsFindBasesAndExactClassTestsDoNot) {
    SceneObject& object = Runtime::Active().CreateObject("A");
    object.Add<Early>();
    ASSERT_NE(object.Get<Recorder>(), nullptr);
    EXPECT_FALSE(object.Get<Recorder>()->Is<Recorder>());
    EXPECT_TRUE(object.Get<Recorder>()->Is<Early>());
    EXPECT_EQ(object.Get<Linker>(), nullptr);
}

class Counter final : public Component {
public:
    std::vector<std::string> seen;
    Routine Count() {
        seen.push_back("first");
        co_await NextFrame{};
        seen.push_back("second");
        co_await Child();
        seen.push_back("after child");
        co_await Seconds{0.5};
        seen.push_back("half a second");
    }
    Routine Child() {
        seen.push_back("child");
        co_await NextFrame{};
        seen.push_back("child done");
    }
};

TEST_F(Lifecycle, RoutinesRunTheirFirstStepAtOnceAndEndWithTheirObject) {
    SceneObject& object = Runtime::Active().CreateObject("A");
    Counter& counter = object.Add<Counter>();
    counter.StartRoutine(counter.Count());
    EXPECT_EQ(counter.seen, std::vector<std::string>{"first"});
    Runtime::Step();
    EXPECT_EQ(counter.seen, (std::vector<std::string>{"first", "second", "child"}));
    Runtime::Step();
    EXPECT_EQ(counter.seen.back(), "after child");
    counter.SetEnabled(false);
    Runtime::Advance(40);
    EXPECT_EQ(counter.seen.back(), "half a second");

    counter.seen.clear();
    counter.StartRoutine(counter.Count());
    object.SetActive(false);
    object.SetActive(true);
    Runtime::Advance(5);
    EXPECT_EQ(counter.seen, std::vector<std::string>{"first"});
}

/// A routine that hides its own object, as a picture does once its last
/// clip has played, and would go on if it were resumed.
class SelfHider final : public Component {
public:
    int steps = 0;
    Routine HideAfterAFrame(bool thenWait) {
        ++steps;
        co_await NextFrame{};
        Object().SetActive(false);
        if (!thenWait) co_return;
        co_await NextFrame{};
        ++steps;
    }
};

// The stop comes from inside the routine's own frame: it takes effect when
// the frame suspends or ends, never while it runs.
TEST_F(Lifecycle, ARoutineThatDeactivatesItsOwnObjectEndsThereCleanly) {
    for (bool thenWait : {false, true}) {
        SceneObject& object = Runtime::Active().CreateObject("Picture");
        SelfHider& hider = object.Add<SelfHider>();
        hider.StartRoutine(hider.HideAfterAFrame(thenWait));
        Runtime::Advance(3);
        EXPECT_FALSE(object.ActiveSelf());
        object.SetActive(true);
        Runtime::Advance(3);
        EXPECT_EQ(hider.steps, 1);
    }
}

class Waiter final : public Component {
public:
    std::vector<std::uint64_t> lasted;
    Routine Wait(std::size_t index) {
        const std::uint64_t begun = Runtime::Frame();
        co_await Seconds{2};
        lasted[index] = Runtime::Frame() - begun;
    }
};

TEST_F(Lifecycle, AWaitOfSecondsLastsAsManyStepsWhicheverStepItBegins) {
    // Summed seconds miss whole steps by rounding: without slack about one
    // start in three hundred ends a step late.
    Waiter& waiter = Runtime::Active().CreateObject("W").Add<Waiter>();
    const std::size_t starts = 3000;
    waiter.lasted.assign(starts, 0);
    for (std::size_t i = 0; i < starts; ++i) {
        waiter.StartRoutine(waiter.Wait(i));
        Runtime::Step();
    }
    Runtime::Advance(130);
    for (std::size_t i = 0; i < starts; ++i) ASSERT_EQ(waiter.lasted[i], 120u) << "begun " << i << " steps on";
}

// A late step with work only now and then: it rests when it has none, and
// whoever gives it work wakes it.
class Sleeper final : public Component {
public:
    std::string tag = "s";
    /// The sleeper this one wakes in its next late step, once.
    Sleeper* wakes = nullptr;
    static void Describe(Schema<Sleeper>& schema) { schema.Field("tag", &Sleeper::tag); }
    void Wake() { WakeLateUpdate(); }

private:
    void LateUpdate() override {
        journal.push_back(tag);
        if (Sleeper* other = std::exchange(wakes, nullptr)) other->Wake();
        if (tag == "s") RestLateUpdate();
    }
};
const auto registeredSleeper = RegisterClass<Sleeper>("TestSleeper");

// A woken sleeper runs in its own place: this step when that is still to
// come, the next when it has passed, once however often it is woken; the
// rest of the pass neither skips nor repeats anyone.
TEST_F(Lifecycle, ARestingLateStepRunsInItsPlaceOnceWoken) {
    SceneObject& object = Runtime::Active().CreateObject("A");
    Sleeper& a = object.Add<Sleeper>();
    a.tag = "a";
    Sleeper& s = object.Add<Sleeper>();
    Sleeper& b = object.Add<Sleeper>();
    b.tag = "b";
    auto step = [] {
        journal.clear();
        Runtime::Step();
        return journal;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(step(), (Order{"a", "s", "b"}));
    EXPECT_EQ(step(), (Order{"a", "b"}));
    s.Wake();
    EXPECT_EQ(step(), (Order{"a", "s", "b"}));
    b.wakes = &s;
    EXPECT_EQ(step(), (Order{"a", "b"}));
    EXPECT_EQ(step(), (Order{"a", "s", "b"}));
    // Woken ahead of its place, and again after it rested in the same pass.
    a.wakes = &s;
    b.wakes = &s;
    EXPECT_EQ(step(), (Order{"a", "s", "b"}));
    EXPECT_EQ(step(), (Order{"a", "s", "b"}));
    EXPECT_EQ(step(), (Order{"a", "b"}));
    // Waking one that never rested lists it no second time; a resting one
    // is destroyed safely.
    b.wakes = &a;
    Destroy(s);
    EXPECT_EQ(step(), (Order{"a", "b"}));
    EXPECT_EQ(step(), (Order{"a", "b"}));
}

}  // namespace
}  // namespace eng
