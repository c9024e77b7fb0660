/*
 * Drives the three writers of the reference line settings through a table of starting states and
 * checks four things after each call: the shown values, the visible values, the stored numbers and
 * what a fresh read gives. The starting state is made with the same writers, first switching both
 * lines off and then switching on those the case wants. The cache is shared by all cases, so the
 * order of these calls matters.
 */
#include "settings/CachedGetters.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "tests/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ReferenceLineWriters : public qvtest::EmptyProfile {
protected:
    void SetUp() override
    {
        // The profile is emptied before the cache is reset, so the first reads of a test find
        // defaults and not values of an earlier test.
        EmptyProfile::SetUp();
        Settings::ResetCache();
    }
};

enum class Operation { FirstLast, Selected, Both };

// The expected shown values are in the table; the expected visible values are not, because the
// test derives them from the starting state and the operation.
struct Case {
    const char* name;
    bool selectedBefore;  // stored
    bool firstLastBefore; // stored
    Operation operation;
    bool value;
    bool shownSelected;
    bool shownFirstLast;
};

// The shown values decide which mode the views offer while both lines are stored off; every
// case starts from both shown.
TEST_F(ReferenceLineWriters, ShownValuesKeepTheModeLastOn)
{
    // While at least one line is stored on, the shown values equal the stored ones. Switching off
    // the last one leaves them as they were: from selected off and first/last on, shown is false
    // and true, and stays so after first/last goes off.
    const Case cases[] = {
        {"first/last on, selected on", true, false, Operation::FirstLast, true, true, true},
        {"first/last on, selected off", false, false, Operation::FirstLast, true, false, true},
        {"first/last off, was on, selected on", true, true, Operation::FirstLast, false, true, false},
        {"first/last off, was on, selected off", false, true, Operation::FirstLast, false, false, true},
        {"first/last off, was off, selected on", true, false, Operation::FirstLast, false, true, false},
        {"first/last off, both were off", false, false, Operation::FirstLast, false, true, true},
        {"selected on, first/last on", false, true, Operation::Selected, true, true, true},
        {"selected on, first/last off", false, false, Operation::Selected, true, true, false},
        {"selected off, was on, first/last on", true, true, Operation::Selected, false, false, true},
        {"selected off, was on, first/last off", true, false, Operation::Selected, false, true, false},
        {"selected off, was off, first/last on", false, true, Operation::Selected, false, false, true},
        {"selected off, both were off", false, false, Operation::Selected, false, true, true},
        {"both on", false, false, Operation::Both, true, true, true},
        {"both off", true, true, Operation::Both, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also brings both shown values back to true, which the single writers do not do when
        // switching off. After a case that ends with true and false, the next one still starts
        // from both shown.
        ASSERT_TRUE(Settings::SetReferenceLinesVisible(false));
        if (c.selectedBefore) {
            ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(true));
        }
        if (c.firstLastBefore) {
            ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(true));
        }
        // Checked only when neither line was switched on, since switching on one line alone
        // already hides the other: selected on gives shown true and false.
        if (!c.selectedBefore && !c.firstLastBefore) {
            ASSERT_TRUE(Settings::GetReferenceLineShownSelected());
            ASSERT_TRUE(Settings::GetReferenceLineShownFirstLast());
        }

        // A single writer may change only its own line, so the other keeps its starting value in
        // the expectation.
        bool selectedAfter = c.selectedBefore;
        bool firstLastAfter = c.firstLastBefore;
        switch (c.operation) {
        case Operation::FirstLast:
            ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(c.value));
            firstLastAfter = c.value;
            break;
        case Operation::Selected:
            ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(c.value));
            selectedAfter = c.value;
            break;
        case Operation::Both:
            ASSERT_TRUE(Settings::SetReferenceLinesVisible(c.value));
            selectedAfter = firstLastAfter = c.value;
            break;
        }
        EXPECT_EQ(Settings::GetReferenceLineShownSelected(), c.shownSelected);
        EXPECT_EQ(Settings::GetReferenceLineShownFirstLast(), c.shownFirstLast);
        EXPECT_EQ(Settings::GetReferenceLineVisibleSelected(), selectedAfter);
        EXPECT_EQ(Settings::GetReferenceLineVisibleFirstLast(), firstLastAfter);
        // The default of -1 matches neither 0 nor 1, so a value that was never written fails here
        // instead of passing for off.
        EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", L"ReferenceLineVisible_Selected", -1), selectedAfter ? 1u : 0u);
        EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", L"ReferenceLineVisible_FirstLast", -1), firstLastAfter ? 1u : 0u);
        // What was written is what the next run reads.
        Settings::ResetCache();
        // Only the visible values are compared after the reset; the shown ones are set up again at
        // the start of the next case.
        EXPECT_EQ(Settings::GetReferenceLineVisibleSelected(), selectedAfter);
        EXPECT_EQ(Settings::GetReferenceLineVisibleFirstLast(), firstLastAfter);
    }
}

}
