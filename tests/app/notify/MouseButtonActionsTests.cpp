/*
 * Tests the table of mouse button actions, both through its lookup by index and by walking the
 * table itself: which indexes have an entry, what the default button settings lead to, and which
 * entries carry a release of their own. The tests only read, so they can run in any order.
 */
#include "app/notify/MouseButtonActions.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"

#include <gtest/gtest.h>

namespace {

TEST(MouseButtonActions, OnlyIndexesZeroToSevenHaveAnEntry)
{
    for (int index = 0; index < 8; ++index) {
        const MouseButtonAction* action = GetMouseButtonAction(index);
        ASSERT_NE(action, nullptr) << index;
        EXPECT_EQ(action->index, static_cast<std::uint32_t>(index));
    }
    // Probes both ends: 8 is the first index past the table, and a negative index would slip
    // through a check that compares only with the upper bound.
    for (const int index : {8, 9, -1, -8, 1 << 30})
        EXPECT_EQ(GetMouseButtonAction(index), nullptr) << index;
}

// The settings' defaults (the test program's profile is empty): 7 for the left button, 4 for
// the right one.
TEST(MouseButtonActions, TheDefaultButtonsStackAndSetTheGrayLevels)
{
    const MouseButtonAction* left = GetMouseButtonAction(Settings::GetLeftButton());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->nameId, IDS_MSACTION_STACK);
    EXPECT_EQ(left->actionCode, 80u);
    EXPECT_EQ(left->press, MouseButtonPress::Stack);
    EXPECT_EQ(left->release, MouseButtonRelease::Shared);
    const MouseButtonAction* right = GetMouseButtonAction(Settings::GetRightButton());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->nameId, IDS_MSACTION_GRAY);
    EXPECT_EQ(right->actionCode, 12u);
    EXPECT_EQ(right->release, MouseButtonRelease::Gray);
}

TEST(MouseButtonActions, EntryZeroDoesNothingAndOnlyTheGrayActionsReleaseThemselves)
{
    const MouseButtonAction& none = MouseButtonActions[0];
    EXPECT_EQ(none.press, MouseButtonPress::None);
    EXPECT_EQ(none.release, MouseButtonRelease::None);
    EXPECT_EQ(none.nameId, IDS__NO_ACTION_);
    for (const MouseButtonAction& action : MouseButtonActions) {
        // Entry 0 has neither press nor release. Its release None differs from Shared, so without
        // this skip it would count as an action with its own release.
        if (action.index == 0)
            continue;
        EXPECT_NE(action.press, MouseButtonPress::None) << action.index;
        const bool own = action.index == 4 || action.index == 5;
        EXPECT_EQ(action.release != MouseButtonRelease::Shared, own) << action.index;
    }
}

}
