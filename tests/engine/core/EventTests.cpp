#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePool.h"

using namespace Engine;

namespace {

class EventTest : public TestSupport::EngineTest {
protected:
    std::vector<std::string> calls;
    // The lambda holds its own copy of name but only a pointer to the fixture, so a handler must
    // not be invoked after its test has ended.
    auto Record(const std::string& name) {
        return [this, name](int v) { calls.push_back(name + ":" + std::to_string(v)); };
    }
};

TEST_F(EventTest, HandlersRunSynchronouslyInSubscriptionOrder) {
    Event<int> e;
    e.Subscribe(Record("a"));
    e.Subscribe(Record("b"));
    EventToken c = e.Subscribe(Record("c"));
    e.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:5", "b:5", "c:5"}));

    // A handler that comes back is added at the end.
    e.Unsubscribe(c);
    e.Subscribe(Record("c"));
    // Handlers are not merged by what they do: this second "a" is a subscription of its own, so
    // "a:6" turns up twice.
    e.Subscribe(Record("a"));
    calls.clear();
    e.Invoke(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:6", "b:6", "c:6", "a:6"}));
}

TEST_F(EventTest, NoSubscribersAndHasSubscribers) {
    Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke(1);  // nothing to call, nothing happens
    EXPECT_FALSE(e.Subscribe(Event<int>::Handler{}));  // an empty handler is not added
    EXPECT_FALSE(e.HasSubscribers());

    EventToken a = e.Subscribe(Record("a"));
    EventToken b = e.Subscribe(Record("b"));
    EXPECT_NE(a, b);
    EXPECT_TRUE(e.HasSubscribers());
    EXPECT_EQ(e.SubscriberCount(), 2);
    e.Unsubscribe(a);
    e.Unsubscribe(a);              // twice is harmless
    e.Unsubscribe(EventToken{});   // so is a token that was never given out
    EXPECT_EQ(e.SubscriberCount(), 1);
    e.Unsubscribe(b);
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke(2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, ChangesDuringAnInvokeFollowTheSnapshot) {
    Event<int> e;
    // Declared before the first handler, which captures b by reference and reads it only during
    // Invoke, when b has long been assigned.
    EventToken b, later;
    bool added = false;
    e.Subscribe([&](int v) {
        Record("a")(v);
        // Without the flag the second Invoke would subscribe another "added", and the count at the
        // end would be 4 instead of 3.
        if (!added) {
            added = true;
            later = e.Subscribe(Record("added"));
        }
        e.Unsubscribe(b);
    });
    b = e.Subscribe(Record("b"));
    e.Subscribe(Record("c"));

    e.Invoke(1);  // "added" is not called yet, "b" is skipped
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "c:1"}));
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "c:2", "added:2"}));
    EXPECT_EQ(e.SubscriberCount(), 3);
}

TEST_F(EventTest, RemovalsInANestedInvokeHoldForTheOuterOne) {
    Event<int> e;
    EventToken c;
    e.Subscribe([&](int v) {
        Record("a")(v);
        // Only the value 1 nests, so this goes one level deep. The inner pass runs a and b, and b
        // removes c before either pass has reached it; the outer pass then goes on with b.
        if (v == 1) e.Invoke(2);
    });
    e.Subscribe([&](int v) {
        Record("b")(v);
        e.Unsubscribe(c);
    });
    c = e.Subscribe(Record("c"));
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "b:2", "b:1"}));
    EXPECT_EQ(e.SubscriberCount(), 2);
}

TEST_F(EventTest, SelfRemovalAndClearDuringAnInvoke) {
    Event<int> e;
    EventToken self;
    // Captured by reference because the token exists only once Subscribe has returned; a copy
    // taken here would still be the empty one.
    self = e.Subscribe([&](int v) {
        Record("once")(v);
        e.Unsubscribe(self);
    });
    e.Subscribe(Record("b"));
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once:1", "b:1", "b:2"}));

    calls.clear();
    // Runs after b, so b still gets the 3, while the handler subscribed next is in the list when
    // Invoke begins and is still skipped.
    e.Subscribe([&](int) { e.Clear(); });
    e.Subscribe(Record("after clear"));
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3"}));
    EXPECT_FALSE(e.HasSubscribers());
    // A cleared event takes new handlers.
    e.Subscribe(Record("new"));
    e.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3", "new:4"}));
}

struct Listener : Component {};

TEST_F(EventTest, OwnerBoundHandlersAreDroppedWithTheirOwner) {
    Event<int> e;
    GameObject* owner = GameObject::Create("owner");
    Listener* component = GameObject::Create("other")->AddComponent<Listener>();
    e.Subscribe(*owner, Record("object"));
    e.Subscribe(*component, Record("component"));
    e.Subscribe(Record("free"));

    Destroy(owner);
    Destroy(component);
    // Until the end of the frame the owners are still there.
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"object:1", "component:1", "free:1"}));
    Step();
    // The two owned handlers are gone from the count as soon as the frame is over, without another
    // Invoke to sweep them.
    EXPECT_EQ(e.SubscriberCount(), 1);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"free:2"}));

    // A new object in the freed slot is not the old owner.
    GameObject::Create("newcomer");
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"free:2", "free:3"}));
}

// An event that is never raised (a locale change) still hands the entries of destroyed owners to
// later subscribers: scenes that subscribe labels again and again take no new blocks.
TEST_F(EventTest, ADestroyedOwnersEntryServesTheNextSubscriberWithoutAnInvoke) {
    Event<int> e;
    for (int scene = 0; scene < 3; ++scene) {
        std::vector<GameObject*> labels;
        for (int i = 0; i < 20; ++i) {
            labels.push_back(GameObject::Create("label"));
            e.Subscribe(*labels.back(), Record("label"));
        }
        for (GameObject* label : labels) Destroy(label);
        Step();
    }
    const std::size_t parked = Detail::FramePool::CachedBlockCount();
    for (int i = 0; i < 20; ++i) e.Subscribe(*GameObject::Create("label"), Record("label"));
    EXPECT_EQ(Detail::FramePool::CachedBlockCount(), parked) << "the new handlers took fresh blocks";
    EXPECT_EQ(e.SubscriberCount(), 20);
    e.Invoke(1);
    EXPECT_EQ(calls.size(), 20u);
}

TEST_F(EventTest, AHandlersExceptionReachesTheRaiserAndTheEventKeepsWorking) {
    Event<int> e;
    bool fail = true;
    EventToken a = e.Subscribe(Record("a"));
    e.Subscribe([&](int v) {
        Record("thrower")(v);
        if (fail) throw std::runtime_error("handler failed");
    });
    e.Subscribe(Record("c"));

    try {
        e.Invoke(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& ex) {
        EXPECT_EQ(std::string(ex.what()), "handler failed");
    }
    // The exception leaves Invoke at once, so c, which comes after the thrower, does not get this
    // value.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "thrower:1"}));

    fail = false;
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "thrower:2", "c:2"}));
    // The interrupted invoke left nothing half done: removals are swept again.
    e.Unsubscribe(a);
    EXPECT_EQ(e.SubscriberCount(), 2);
}

}  // namespace
