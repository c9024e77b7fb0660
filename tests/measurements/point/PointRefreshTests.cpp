// A one-point measurement brought up to date on CT_small's mapped view: after a view update only
// while a recompute is pending on a visible view that shows it, and put back at its default
// place by ResetTextAnchor.
#include "tests/measurements/point/PointScene.h"

#include <gtest/gtest.h>

namespace {

using pointtest::ProbeKind;

class PointRefresh : public pointtest::PointScene {
protected:
    void SetUp() override
    {
        PointScene::SetUp();
        ASSERT_NE(UseStepView(image), nullptr);
        ASSERT_TRUE(PlaceAt(probe, POINT{300, 200}));
        probe.calls.clear();
    }

    ProbeKind probe;
};

TEST_F(PointRefresh, AViewUpdateComputesTheValuesOnlyWhileARecomputeIsPending)
{
    probe.OnViewUpdated(view, 0);
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(probe.labelUpdates, 0);

    // A new calibration asks for the values again at the next update of a view that shows them.
    probe.SetOwnCalibration(0.5, 0.5, nullptr, 0);
    ASSERT_TRUE(probe.IsRecomputePending());
    probe.calls.clear();
    view->ShowWindow(SW_HIDE);
    probe.OnViewUpdated(view, 0);
    EXPECT_TRUE(probe.calls.empty());
    probe.OnViewUpdated(nullptr, 0);
    EXPECT_TRUE(probe.IsRecomputePending());

    view->ShowWindow(SW_SHOW);
    probe.OnViewUpdated(view, 0);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls.front().view, view);
    EXPECT_TRUE(probe.calls.front().force);
    EXPECT_EQ(probe.labelUpdates, 1);
    EXPECT_FALSE(probe.IsRecomputePending());

    probe.OnViewUpdated(view, 0);
    EXPECT_EQ(probe.calls.size(), 1u);
}

TEST_F(PointRefresh, ResettingTheAnchorPutsThePointAtItsDefaultPlaceAndComputesTheValues)
{
    EXPECT_FALSE(probe.IsAtDefaultPosition());
    const zolib::Point3 placed = probe.GetGroup(0)->GetPoint(0);
    const zolib::Point3 home{placed.x + 5, placed.y - 3, placed.z};
    probe.GetAuxiliaryPoints2().push_back(home);
    probe.GetAuxiliaryPoints2().push_back(placed);

    EXPECT_TRUE(probe.ResetTextAnchor(view, 0));
    EXPECT_TRUE(probe.IsAtDefaultPosition());
    EXPECT_EQ(probe.GetGroup(0)->GetPoint(0), home);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_TRUE(probe.calls.front().force);

    // Without a default place the point stays; the flag is set all the same.
    ProbeKind other;
    ASSERT_TRUE(PlaceAt(other, POINT{300, 200}));
    EXPECT_TRUE(other.ResetTextAnchor(view, 0));
    EXPECT_TRUE(other.IsAtDefaultPosition());
    EXPECT_EQ(other.GetGroup(0)->GetPoint(0), placed);
}

}
