#pragma once
// A density area picked up as the manager picks it up: the mouse over a point of it and the button
// pressed there.
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace densityareatest {

// The hit flags the manager then keeps: the whole area's handle, for a point on its region.
inline std::int32_t Grab(CMeasurementDensityArea& area, CBaseView* view, POINT at)
{
    std::int32_t flags = 0;
    bool changed = false;
    EXPECT_TRUE(area.HitTest(at, view, changed, flags));
    EXPECT_EQ(flags, measurements::kHitHandle);
    EXPECT_TRUE(area.HitTestChanged(at, view, flags));
    return flags;
}

}
