#include "app/core/ServiceSlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

class Greeting {
public:
    virtual ~Greeting() = default;
    virtual std::string Say() = 0;
};

class SilentGreeting : public Greeting {
public:
    std::string Say() override { return {}; }
};

class SaidGreeting : public Greeting {
public:
    explicit SaidGreeting(std::string text) : m_text(std::move(text)) {}
    std::string Say() override { return m_text; }

private:
    std::string m_text;
};

// One slot per test, as each neighbour keeps one for the program's life.
class ServiceSlotTest : public testing::Test {
protected:
    app::ServiceSlot<Greeting, SilentGreeting> slot;
};

TEST_F(ServiceSlotTest, TheStandInAnswersUntilAnImplementationIsRegisteredAndAfterANullOne)
{
    EXPECT_EQ(slot.Get().Say(), "");
    slot.Set(std::make_unique<SaidGreeting>("registered"));
    EXPECT_EQ(slot.Get().Say(), "registered");
    slot.Set(nullptr);
    EXPECT_EQ(slot.Get().Say(), "");
}

TEST_F(ServiceSlotTest, AnOverrideAnswersForItsScopeThenWhatAnsweredBefore)
{
    slot.Set(std::make_unique<SaidGreeting>("registered"));
    // Passed by reference below, so it has to outlive the override; the inner one is handed over
    // by unique_ptr instead.
    SaidGreeting outer("outer");
    {
        const auto outerOverride = slot.Override(outer);
        EXPECT_EQ(slot.Get().Say(), "outer");
        {
            const auto innerOverride = slot.Override(std::make_unique<SaidGreeting>("inner"));
            EXPECT_EQ(slot.Get().Say(), "inner");
        }
        EXPECT_EQ(slot.Get().Say(), "outer");
        // A registration meanwhile answers once the overrides are gone.
        slot.Set(std::make_unique<SaidGreeting>("registered again"));
        EXPECT_EQ(slot.Get().Say(), "outer");
    }
    EXPECT_EQ(slot.Get().Say(), "registered again");
}

TEST_F(ServiceSlotTest, AMovedOverrideLeavesNothingToUndo)
{
    SaidGreeting fake("fake");
    // The optional lets the test end the override at a chosen point, by reset, instead of at the
    // end of a scope.
    std::optional<app::ServiceOverride<Greeting>> kept;
    {
        app::ServiceOverride<Greeting> made = slot.Override(fake);
        kept.emplace(std::move(made));
    }
    EXPECT_EQ(slot.Get().Say(), "fake") << "the moved-from override went without undoing";
    kept.reset();
    EXPECT_EQ(slot.Get().Say(), "");
}

// Closing is for good: it happens only in the processes the death tests start.
void RegisterAfterClosing(bool overrideFirst)
{
    app::ServiceSlot<Greeting, SilentGreeting> slot;
    slot.Set(std::make_unique<SaidGreeting>("early"));
    app::CloseServiceRegistration();
    // An abort here prints no assertion text, so EXPECT_DEATH fails on the missing message instead
    // of taking it for the expected death.
    if (app::IsServiceRegistrationOpen())
        std::abort();
    if (overrideFirst) {
        SaidGreeting fake("fake");
        const auto override = slot.Override(fake);
        if (slot.Get().Say() != "fake")
            std::abort();
    }
    slot.Set(std::make_unique<SaidGreeting>("late"));
    // Reached only if the late registration passed. A normal exit is no death, so EXPECT_DEATH
    // fails.
    std::exit(0);
}

TEST(ServiceRegistrationDeathTest, ARegistrationAfterTheProgramClosedRegistrationAsserts)
{
    ASSERT_TRUE(app::IsServiceRegistrationOpen()) << "a test program never closes registration";
#ifndef NDEBUG
    // This style runs the test program anew for each child, so the child does not depend on
    // threads or state of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RegisterAfterClosing(false), "before the first window");
    // A test's override is allowed after closing; the late registration after it asserts.
    EXPECT_DEATH(RegisterAfterClosing(true), "before the first window");
#else
    GTEST_SKIP() << "the registration check is an assertion of debug builds";
#endif
}

}
