// The stored names "PROBE" and "MARKER" make their own classes once their kinds are registered, as
// the annotation reader and the mouse creation make them.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementMarker.h"
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/LineMeasurementTypes.h"
#include "measurements/objects/PointMeasurementTypes.h"
#include "measurements/objects/StoredMeasurementTypes.h"

#include <gtest/gtest.h>

namespace probe_stored_name_tests {

TEST(ProbeAndMarkerStoredNames, EachMakesItsOwnEmptyClassOfItsType)
{
    measurements::RegisterPointMeasurementTypes();
    measurements::RegisterLineMeasurementTypes();
    const utility::intrusive_ptr<CMeasurement> probe = measurements::CreateStoredMeasurement("PROBE", nullptr);
    ASSERT_TRUE(probe);
    EXPECT_NE(dynamic_cast<CMeasurementProbe*>(probe.get()), nullptr);
    EXPECT_EQ(probe->GetType(), frames::PROBE);
    EXPECT_EQ(probe->GetGroupCount(), 0);

    const utility::intrusive_ptr<CMeasurement> marker = measurements::CreateStoredMeasurement("MARKER", nullptr);
    ASSERT_TRUE(marker);
    EXPECT_NE(dynamic_cast<CMeasurementMarker*>(marker.get()), nullptr);
    EXPECT_EQ(marker->GetType(), frames::MARKER);
    EXPECT_EQ(marker->GetStoredTypeName(), "MARKER");
    // Names are matched exactly.
    const utility::intrusive_ptr<CMeasurement> other = measurements::CreateStoredMeasurement("Probe", nullptr);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetType(), frames::UNKNOWN);
}

}
