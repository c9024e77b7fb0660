#pragma once
// The scenes of the rectangle tests: the ellipse's mapped view of pydicom's CT_small (image point p
// at (256, 256) + 200 (p - (0.5, 0.5))) with rectangles made there from client corners as a press
// and a release place them; and the density area's scene of real image views with their pixels
// loaded, with rectangles whose corners are set on image pixel edges.
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementRectangle.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rectangletest {

// A rectangle on the view with corners at the client points, as the manager's creation places them.
inline utility::intrusive_ptr<CMeasurementRectangle> MakeRectangle(CBaseView* view, POINT a, POINT b)
{
    utility::intrusive_ptr<CMeasurementRectangle> rectangle(new CMeasurementRectangle(nullptr));
    ellipsetest::PlaceCorners(*rectangle, view, a, b);
    return rectangle;
}

// A rectangle on the view's image whose corners lie on the image pixel positions `a` and `b`
// exactly (stored as the view stores points drawn on it), its value switches all on. Its values
// are those of its creation on the view, before the corners were moved there.
inline utility::intrusive_ptr<CMeasurementRectangle> MakeOnPixels(CImageView* view, const zolib::Point2& a,
                                                                  const zolib::Point2& b)
{
    const auto client = [view](const zolib::Point2& pixel) {
        const bridgetest::ImagePtr image = view->GetCurrentImage();
        const zolib::Point2 shown =
            view->NormalizedToView(zolib::Point2{pixel.x / image->GetColumns(), pixel.y / image->GetRows()}, 0);
        return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
    };
    auto rectangle = MakeRectangle(view, client(a), client(b));
    rectangle->SetValueSwitches({true, true, true, true, true, true});
    CMeasurementPointGroup* group = rectangle->GetGroup(0);
    group->SetPoint(0, densityareavaluestest::StoredPointOf(*view, a));
    group->SetPoint(1, densityareavaluestest::StoredPointOf(*view, b));
    return rectangle;
}

}
