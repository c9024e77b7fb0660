// A view of another series than the selected point's finds the point only through a usable
// registration from that series to its own, and only while the selection is shown.
#include "tests/views/geometry/PointSelectionFixture.h"

#include <gtest/gtest.h>

namespace {

using geometrytest::ExpectPoint;
using geometrytest::ImagePtr;
using geometrytest::PointSelectionTest;

TEST_F(PointSelectionTest, AnotherSeriesFindsThePointOnlyThroughAUsableRegistration)
{
    const zolib::Point3 selected = PatientPointOf(*first[0], zolib::Point2{0.5, 0.5});
    // The registration in this test is a plain translation, so the expected point is the selected
    // one plus the shift on each axis, with no rotation to allow for.
    const zolib::Point3 moved{selected.x + shift.x, selected.y + shift.y, selected.z + shift.z};
    Global_C::Instance().SetImagePointSelection(zolib::Point2{0.5, 0.5}, selected, first[0]);

    struct Case {
        const char* name;
        bool registered;
        bool visible;
        const ImagePtr* shown;
        zolib::Point3 expected;
    };
    const Case cases[] = {
        {"the selection's own series", false, true, &first[0], selected},
        {"another series without registration", false, true, &second[0], zolib::Point3{}},
        {"another series registered to it", true, true, &second[0], moved},
        {"registered, the selection hidden", true, false, &second[0], zolib::Point3{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The registrations are static and outlive a case. Without clearing them, the pair
        // registered by the third case would still be there in the fourth.
        selectiontest::PairRegistrations::pairs.clear();
        if (c.registered)
            Register(first[0], second[0], shift);
        Settings::SetIsPointSelectionVisible(c.visible);
        view->ShowObject(At(*c.shown), 0, false, false);
        // The start value is not the origin, so a case that expects the origin passes only if the
        // call overwrites the point, not if it leaves it alone.
        zolib::Point3 point{1, 1, 1};
        view->GetSelectedPoint(point);
        ExpectPoint(point, c.expected);
    }

    // A registration whose series keys name no series carries nothing.
    Settings::SetIsPointSelectionVisible(true);
    // The last case left the selection hidden, which gives the origin by itself. With it shown
    // again, only the registration can be the reason for an empty answer.
    selectiontest::PairRegistrations::pairs.clear();
    selectiontest::PairRegistrations::pairs.push_back(
        {first[0]->GetSeries().get(), second[0]->GetSeries().get(),
         utility::intrusive_ptr<odm::CorrelationBase_C>(new geometrytest::TranslationCorrelation("", "", shift))});
    view->ShowObject(At(second[0]), 0, false, false);
    zolib::Point3 point{1, 1, 1};
    view->GetSelectedPoint(point);
    ExpectPoint(point, zolib::Point3{});
}

}
