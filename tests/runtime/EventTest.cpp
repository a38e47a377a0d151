// Events: RAII subscriptions, and changes to the subscriber list while the event is raised.
#include <vector>

#include "RuntimeFixture.h"
#include "runtime/Event.h"

namespace rt {
namespace {

// Checks that a subscription handle controls how long its handler is called, whichever of handle
// and event goes first. It also pins down what a raise does when handlers change the subscriber
// list under it.
TEST(EventTest, SubscriptionEndsWithItsOwner) {
    Event<int> changed;
    std::vector<int> seen;
    {
        auto subscription = changed.Subscribe([&](int v) { seen.push_back(v); });
        changed.Raise(1);
        EXPECT_EQ(changed.SubscriberCount(), 1u);
    }
    changed.Raise(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(changed.SubscriberCount(), 0u);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription subscription;
    {
        Event<> gone;
        subscription = gone.Subscribe([] {});
    }
    // The event is already destroyed here, so the reset must not reach back into it.
    subscription.Reset();
    EXPECT_FALSE(subscription.IsActive());
}

TEST(EventTest, HandlersMayUnsubscribeAndSubscribeDuringARaise) {
    Event<> raised;
    std::vector<std::string> calls;
    Subscription second, late;
    auto first = raised.Subscribe([&] {
        calls.push_back("first");
        second.Reset();  // not called in this raise any more
        if (!late.IsActive()) late = raised.Subscribe([&] { calls.push_back("late"); });
    });
    second = raised.Subscribe([&] { calls.push_back("second"); });
    // The handler needs a handle that is assigned only after the handler is built, so both share
    // it through a pointer.
    auto self = std::make_shared<Subscription>();
    *self = raised.Subscribe([&, self] {
        calls.push_back("self");
        self->Reset();
    });
    raised.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    raised.Raise();
    // The handler added during the first raise had to wait for this one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

}  // namespace
}  // namespace rt
