// The reference points of the ROI resampling tool as every bitmap view draws them over its picture:
// those lying in the plane it shows, each with its icon and its label beside it.
#include "views/bitmap/CBitmapView.h"

#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A point shows in the plane only this close (mm) to it.
constexpr double kPlanePointTolerance = 0.01;
// The icon's top-left corner lies this far left of and above the point; the label's colour and its
// box from the point.
constexpr int kPlanePointIconAnchor = 5;
constexpr COLORREF kPlanePointLabelColour = RGB(0, 220, 100);
constexpr int kLabelBoxNear = 3;
constexpr int kLabelBoxFar = 50;

}

std::vector<CBitmapView::DrawnPlanePoint> CBitmapView::DrawPlanePoints(CDC& dc, const ImagePlaneGeometry& geometry,
                                                                       HICON icon,
                                                                       const std::vector<views::OverlayPoint>& points,
                                                                       int setCount)
{
    std::vector<DrawnPlanePoint> drawn;
    const std::size_t count = std::min(points.size(), static_cast<std::size_t>(std::max(setCount, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const zolib::Point3 point(points[i].x, points[i].y, points[i].z);
        if (!(std::abs(geometry.GetPlane().SignedDistance(point)) < kPlanePointTolerance))
            continue;
        const POINT place = NormalizedToViewPoint(geometry.PatientToImage(point));
        ::DrawIconEx(dc.GetSafeHdc(), place.x - kPlanePointIconAnchor, place.y - kPlanePointIconAnchor, icon, 0, 0, 0,
                     nullptr, DI_NORMAL);
        RECT box{place.x + kLabelBoxNear, place.y + kLabelBoxNear, place.x + kLabelBoxFar, place.y + kLabelBoxFar};
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldColour = dc.SetTextColor(kPlanePointLabelColour);
        ::DrawTextW(dc.GetSafeHdc(), points[i].label.c_str(), static_cast<int>(points[i].label.size()), &box,
                    DT_NOPREFIX);
        dc.SetTextColor(oldColour);
        dc.SetBkMode(oldMode);
        drawn.push_back({place, points[i].label});
    }
    return drawn;
}
