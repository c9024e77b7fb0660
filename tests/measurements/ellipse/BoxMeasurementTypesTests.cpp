// The region measurements' stored names make their own classes once registered: "ELLIPSE" an
// ellipse that is no marker, "ELLIPSE_MARKER" a marker, "AREA" a density area.
#include "measurements/objects/BoxMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementEllipse.h"
#include "measurements/objects/CMeasurementEllipseMarker.h"
#include "measurements/objects/StoredMeasurementTypes.h"

#include <gtest/gtest.h>

namespace {

// Each row's name goes through the registry and the object that comes back is checked by its
// dynamic class, its type number and the name it reports, then cloned and checked again.
TEST(BoxMeasurementTypes, EachStoredNameMakesItsOwnClassOfItsType)
{
    // Registration has to come before CreateStoredMeasurement looks a name up. Both tests call it
    // themselves, so each can run alone and in either order.
    measurements::RegisterBoxMeasurementTypes();
    const struct {
        const char* name;
        std::int32_t type;
        bool marker;
    } rows[] = {
        {"ELLIPSE", frames::ELLIPSE, false},
        {"ELLIPSE_MARKER", frames::ELLIPSE_MARKER, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const utility::intrusive_ptr<CMeasurement> made = measurements::CreateStoredMeasurement(row.name, nullptr);
        ASSERT_TRUE(made);
        EXPECT_NE(dynamic_cast<CMeasurementEllipse*>(made.get()), nullptr);
        // The cast to CMeasurementEllipse succeeds for both rows, so it cannot tell a marker from
        // a plain ellipse. This second cast does, and it must fail for "ELLIPSE".
        EXPECT_EQ(dynamic_cast<CMeasurementEllipseMarker*>(made.get()) != nullptr, row.marker);
        EXPECT_EQ(made->GetType(), row.type);
        EXPECT_EQ(made->GetStoredTypeName(), row.name);
        EXPECT_EQ(made->GetGroupCount(), 0);
        // A copy keeps the class and the type.
        utility::intrusive_ptr<CMeasurement> copy;
        // Clone hands its result back through the empty pointer, so the copy is checked for null
        // before it is used.
        made->Clone(copy);
        ASSERT_TRUE(copy);
        EXPECT_EQ(dynamic_cast<CMeasurementEllipseMarker*>(copy.get()) != nullptr, row.marker);
        EXPECT_EQ(copy->GetType(), row.type);
    }
}

TEST(BoxMeasurementTypes, TheAreaNameMakesADensityAreaOfTypeTwo)
{
    measurements::RegisterBoxMeasurementTypes();
    const utility::intrusive_ptr<CMeasurement> made = measurements::CreateStoredMeasurement("AREA", nullptr);
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<CMeasurementDensityArea*>(made.get()), nullptr);
    EXPECT_EQ(made->GetType(), frames::AREA);
    EXPECT_EQ(made->GetStoredTypeName(), "AREA");
    EXPECT_EQ(made->GetGroupCount(), 0);
    utility::intrusive_ptr<CMeasurement> copy;
    made->Clone(copy);
    ASSERT_TRUE(copy);
    // The copy is inspected through its dynamic class, because a clone made as a base class would
    // still convert to CMeasurement.
    EXPECT_NE(dynamic_cast<CMeasurementDensityArea*>(copy.get()), nullptr);
}
}
