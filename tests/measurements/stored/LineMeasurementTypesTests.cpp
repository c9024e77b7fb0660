// The line measurements' stored names make their own classes once registered.
#include "measurements/objects/LineMeasurementTypes.h"

#include "measurements/objects/CMeasurementAngle.h"
#include "measurements/objects/CMeasurementCTR.h"
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementRatio.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "frames/neighbours/MeasurementTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Checks the round trip between stored name and class for the five line measurements: registration
// fills the factory, the factory makes an object from the name, and that object must be of the
// right class and give back the same type number and name. The names are what stored items carry,
// so a changed one would leave existing items unreadable by their class.
TEST(LineMeasurementTypes, EachStoredNameMakesItsOwnClassOfItsType)
{
    // Has to come first, as the factory makes these classes only for names that are registered.
    measurements::RegisterLineMeasurementTypes();
    struct Row {
        const char* name;
        std::int32_t type;
        // A dynamic_cast per row, because the type number alone would not show which class was
        // made.
        std::function<bool(CMeasurement*)> isKind;
    };
    const Row rows[] = {
        {"DISTANCE", frames::DISTANCE,
         [](CMeasurement* m) { return dynamic_cast<CMeasurementDistance*>(m) != nullptr; }},
        {"ANGLE", frames::ANGLE, [](CMeasurement* m) { return dynamic_cast<CMeasurementAngle*>(m) != nullptr; }},
        {"COBB", frames::COBB, [](CMeasurement* m) { return dynamic_cast<CMeasurementCobbAngle*>(m) != nullptr; }},
        {"RATIO", frames::RATIO, [](CMeasurement* m) { return dynamic_cast<CMeasurementRatio*>(m) != nullptr; }},
        {"CTR", frames::CTR, [](CMeasurement* m) { return dynamic_cast<CMeasurementCTR*>(m) != nullptr; }},
    };
    for (const Row& row : rows) {
        const utility::intrusive_ptr<CMeasurement> made = measurements::CreateStoredMeasurement(row.name, nullptr);
        ASSERT_TRUE(made) << row.name;
        EXPECT_TRUE(row.isKind(made.get())) << row.name;
        EXPECT_EQ(made->GetType(), row.type) << row.name;
        EXPECT_EQ(made->GetStoredTypeName(), row.name);
        // Made from the name alone, the object has no groups until an item is loaded.
        EXPECT_EQ(made->GetGroupCount(), 0) << row.name;
    }
}

}
