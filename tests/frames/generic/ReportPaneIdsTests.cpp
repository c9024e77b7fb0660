// The report pane identifiers 39000 to 39020: the lowest free one first, none beyond 21 in use.
#include "frames/generic/ReportPaneIds.h"

#include <gtest/gtest.h>

namespace {

using frames::ReportPaneIds;

TEST(ReportPaneIds, TheLowestFreeIdentifierComesFirstAndTwentyOneAtMost)
{
    ReportPaneIds ids;
    // Nothing is released on the way, so the numbers must come in ascending order without a gap.
    for (int expected = ReportPaneIds::kFirst; expected <= ReportPaneIds::kLast; ++expected)
        ASSERT_EQ(ids.Allocate(), expected);
    EXPECT_EQ(ids.Allocate(), -1) << "the twenty-second";

    // The higher number is released first, so handing them out in the order of release would fail
    // here.
    ids.Release(39007);
    ids.Release(39003);
    EXPECT_EQ(ids.Allocate(), 39003);
    EXPECT_EQ(ids.Allocate(), 39007);
    EXPECT_EQ(ids.Allocate(), -1);
}

TEST(ReportPaneIds, ReleasingWhatIsNotInUseChangesNothing)
{
    ReportPaneIds ids;
    ids.Release(39000);
    ids.Release(1000);
    ids.Release(-1);
    EXPECT_EQ(ids.Allocate(), 39000);
    EXPECT_EQ(ids.Allocate(), 39001);
    ids.Release(39000);
    // Releasing twice must not hand out 39000 twice; 39001 is still taken, so 39002 follows.
    ids.Release(39000);
    EXPECT_EQ(ids.Allocate(), 39000);
    EXPECT_EQ(ids.Allocate(), 39002);
}

}
