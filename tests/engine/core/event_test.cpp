/*
 * Checks the order, removal and lifetime rules of Event. Handlers are attached under an owner with
 * Add or through a Subscription that detaches when it ends, and each raise runs over the handlers
 * present when it began. Listener records what it hears, so the expected lists show which raises
 * reached it and how often.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/runtime.h"

namespace eng {
namespace {

struct Listener {
    std::vector<int> heard;
    void Hear(int value) { heard.push_back(value); }
};

TEST(Event, HandlersRunInOrderAndRemovingTakesOffOne) {
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::Hear);
    event.Add(&b, &Listener::Hear);
    event.Add(&a, &Listener::Hear);
    event(1);
    // One of a's two attachments goes, so it hears 1 twice and then 2 and 3 once each. The second
    // removal of b further down finds nothing and must do no harm.
    event.Remove(&a, &Listener::Hear);
    event(2);
    event.Remove(&b, &Listener::Hear);
    event.Remove(&b, &Listener::Hear);
    event(3);
    EXPECT_EQ(a.heard, (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(b.heard, (std::vector<int>{1, 2}));
}

TEST(Event, RaisingWorksOverASnapshot) {
    Event<int> event;
    Listener late, removed;
    std::vector<int> order;
    // Raising 1 takes the list {order, removed}. This handler then changes the event and raises 2
    // over {order, late}, so late hears only 2. Back in the outer raise, removed still hears 1
    // from the older list.
    event.Add(&order, [&](int v) {
        order.push_back(v);
        event.Add(&late, &Listener::Hear);
        event.Remove(&removed, &Listener::Hear);
        if (v == 1) event(2);
    });
    event.Add(&removed, &Listener::Hear);
    event(1);
    // The nested raise began after the removal and the addition.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(late.heard, std::vector<int>{2});
    EXPECT_EQ(removed.heard, std::vector<int>{1});
}

TEST(Event, HandlersOfDestroyedObjectsAreDropped) {
    Runtime::ResetActive();
    Event<int> event;
    SceneObject& object = Runtime::Active().CreateObject("Owner");
    int calls = 0;
    event.Add(&object, [&](int) { ++calls; });
    event(1);
    Destroy(object);
    // Destroy is followed by a step before the next raise, which then has to skip the handler and
    // drop it, though nobody called Remove.
    Runtime::Step();
    event(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, ASubscriptionDetachesWhenItEndsAndOutlivesItsEvent) {
    Listener kept, scoped;
    Subscriptions held;
    {
        Event<int> event;
        held += event.Subscribe(&kept, &Listener::Hear);
        {
            // The attachment passes to moved and ends with this scope, so scoped hears 1 and 2 but
            // not 3.
            Subscription inner = event.Subscribe(&scoped, &Listener::Hear);
            event(1);
            // Moving keeps one attachment; the moved-from end detaches nothing.
            Subscription moved = std::move(inner);
            event(2);
        }
        event(3);
        EXPECT_EQ(event.Count(), 1u);
        held.Clear();
        event(4);
        EXPECT_EQ(event.Count(), 0u);
        // Attached again so that held still has a live subscription when the event is destroyed at
        // the end of this scope.
        held += event.Subscribe(&kept, &Listener::Hear);
    }
    // The event is gone: ending the subscription touches nothing.
    held.Clear();
    EXPECT_EQ(kept.heard, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(scoped.heard, (std::vector<int>{1, 2}));
}

TEST(Event, ASubscriptionEndedDuringARaiseStillRunsInThatRaise) {
    Event<int> event;
    Listener second;
    Subscription later;
    // The first handler ends the second one's subscription while 1 is being raised. The second is
    // already in that raise's list, so it hears 1 but not 2.
    Subscription first = event.Subscribe([&](int) { later.Reset(); });
    later = event.Subscribe(&second, &Listener::Hear);
    event(1);
    event(2);
    EXPECT_EQ(second.heard, (std::vector<int>{1}));
}

}  // namespace
}  // namespace eng
