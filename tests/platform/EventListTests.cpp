#include "platform/EventList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Platform;

namespace {

struct EventListFixture : ::testing::Test {
    EventList<const std::string&> event;
    std::string trace;
    // Handlers that log their tag, under keys a and b.
    int a = 0;
    int b = 0;
    EventList<const std::string&>::Handler Tag(char tag) {
        return [this, tag](const std::string& arg) { trace += tag + arg; };
    }
};

TEST_F(EventListFixture, CallsInTheOrderAdded) {
    event.Add(&a, Tag('1'));
    event.Add(&b, Tag('2'));
    event.Add(&a, Tag('3'));
    event.Raise(".");
    EXPECT_EQ(trace, "1.2.3.");
}

TEST_F(EventListFixture, RemoveTakesTheLastMatchingEntryOrNothing) {
    event.Add(&a, Tag('1'));
    event.Add(&b, Tag('2'));
    event.Add(&a, Tag('3'));
    event.Remove(&a);
    event.Raise("");
    EXPECT_EQ(trace, "12");
    int stranger = 0;
    event.Remove(&stranger);
    trace.clear();
    event.Raise("");
    EXPECT_EQ(trace, "12");
}

TEST_F(EventListFixture, RaiseWorksOnTheListAsItWasWhenItBegan) {
    event.Add(&a, [&](const std::string&) {
        trace += "a";
        event.Remove(&b);
        event.Add(Tag('n'));
    });
    event.Add(&b, Tag('b'));
    event.Raise("");
    EXPECT_EQ(trace, "ab");
    trace.clear();
    event.Raise("");
    EXPECT_EQ(trace, "an");
}

TEST_F(EventListFixture, CallbackExceptionsReachTheRaiser) {
    event.Add(&a, [](const std::string&) { throw std::runtime_error("handler"); });
    event.Add(&b, Tag('b'));
    EXPECT_THROW(event.Raise(""), std::runtime_error);
    EXPECT_EQ(trace, "");
}

TEST_F(EventListFixture, FreshKeysRemoveTheirOwnHandler) {
    auto first = event.Add(Tag('1'));
    auto second = event.Add(Tag('2'));
    EXPECT_NE(first, second);
    event.Remove(first);
    event.Raise("");
    EXPECT_EQ(trace, "2");
}

}  // namespace
