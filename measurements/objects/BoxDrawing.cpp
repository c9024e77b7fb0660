/*
 * Works out, in window pixels, the geometry that box drawing needs, and keeps no state between
 * calls. Two functions work on a box already on the screen; GetRubberBand builds one from a stored
 * corner and the current cursor position.
 */
#include "measurements/objects/BoxDrawing.h"

#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/LabelViewQueries.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace boxdrawing {
namespace {

// The cross's half size is at most this fraction of the image width on the screen.
constexpr double kCrossFraction = 0.01;
}

void EnlargeSmallSides(RECT& box)
{
    // The result need not be ordered: top 10 and bottom 12 give bottom 15, but left 10 and right
    // 12 give left 17.
    if (std::labs(box.top - box.bottom) < kSmallestSide)
        box.bottom = box.top + kSmallestSide;
    if (std::labs(box.left - box.right) < kSmallestSide)
        box.left = box.right + kSmallestSide;
}

std::int32_t CrossHalfSize(CBaseView* view, const RECT& box)
{
    const zolib::Point2 unitX = LabelView::ImageVectorToClient(view, zolib::Point2{1.0, 0.0});
    const LONG smaller = std::min(std::labs(box.right - box.left), std::labs(box.bottom - box.top));
    const auto fromBox = static_cast<std::int32_t>(smaller / 8);
    const auto fromImage =
        static_cast<std::int32_t>(std::trunc(kCrossFraction * (std::fabs(unitX.x) + std::fabs(unitX.y))));
    // The tighter limit wins, but not below 1: a 100 x 40 box allows 40 / 8 = 5, an image 320
    // pixels wide on the screen allows 3, so the half size is 3.
    return std::max(1, std::min(fromBox, fromImage));
}

bool GetRubberBand(CMeasurement2DRectangle& box, CBaseView* view, std::int32_t flags, RECT& band, std::int32_t group)
{
    if (view == nullptr)
        return false;
    POINT corner{};
    if (!box.GetScreenPoint(0, group, view, corner, flags))
        return false;
    POINT cursor{};
    if (auto* host = dynamic_cast<CBaseView*>(view->GetHostView())) {
        if (!LabelView::GetCursorInClient(host, cursor))
            return false;
        view->MapPointFromHostView(cursor);
    } else if (!LabelView::GetCursorInClient(view, cursor)) {
        return false;
    }
    // The band is written only when both points are known; on false it keeps its old value.
    band = RECT{std::min(corner.x, cursor.x), std::min(corner.y, cursor.y), std::max(corner.x, cursor.x),
                std::max(corner.y, cursor.y)};
    return true;
}
}
