// The ellipse as it is drawn: the ellipse inscribed in its box, never smaller than 5 x 5 pixels so
// that it stays visible and grabbable, with a centre cross and its dotted bounding box while the
// manager highlights it; the rubber band while the second corner is being placed.
#include "measurements/objects/CMeasurementEllipse.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LineDrawing.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The smallest extent an ellipse is drawn with, in window pixels.
constexpr LONG kSmallestExtent = 5;
// The cross's half size is at most this fraction of the image width on the screen.
constexpr double kCrossFraction = 0.01;

// The cross's half size: an eighth of the box's smaller side, at most 1 % of the image width on
// the screen, at least 1 pixel.
std::int32_t CrossHalfSize(CBaseView* view, const RECT& box)
{
    const zolib::Point2 unitX = LabelView::ImageVectorToClient(view, zolib::Point2{1.0, 0.0});
    const LONG smaller = std::min(std::labs(box.right - box.left), std::labs(box.bottom - box.top));
    const auto fromBox = static_cast<std::int32_t>(smaller / 8);
    const auto fromImage =
        static_cast<std::int32_t>(std::trunc(kCrossFraction * (std::fabs(unitX.x) + std::fabs(unitX.y))));
    return std::max(1, std::min(fromBox, fromImage));
}

}

HRESULT CMeasurementEllipse::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr ||
        GetVisiblePoints(view, flags) < 1)
        return E_FAIL;
    // Values that found no pixels when they were computed are computed again once the image is
    // there, unless another image has taken its place.
    if (const utility::intrusive_ptr<odm::Image> shown = LabelView::GetShownImage(view);
        shown && HasNoPixelSource() && !shown->HasLinkedImage() && RecomputeValues(view, flags))
        ClearNoPixelSource();

    RECT box{};
    if (!GetScreenRectangle(view, 0, box, flags))
        return E_FAIL;
    if (std::labs(box.top - box.bottom) < kSmallestExtent)
        box.bottom = box.top + kSmallestExtent;
    if (std::labs(box.left - box.right) < kSmallestExtent)
        box.left = box.right + kSmallestExtent;

    const int mode = LineDrawing::GetDrawMode(view);
    const COLORREF colour = GetSettings().GetColorForView(view);
    const int lineWidth = views::GetLineWidthForView(view);
    const bool highlighted = (flags & LineDrawing::kDrawHighlightBits) != 0;
    const int width = highlighted ? 2 * lineWidth : lineWidth;
    ShadowDrawing::CEllipse(box, colour, width, ShadowDrawing::LineStyle::Solid).Draw(&dc, mode);
    if (highlighted) {
        const POINT centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        DrawCrossMark(dc, centre, CrossHalfSize(view, box), colour, lineWidth,
                      (mode & ShadowDrawing::MODE_SHADOW) != 0);
        ShadowDrawing::CRectangle(box, colour, width, ShadowDrawing::LineStyle::Dot).Draw(&dc, mode);
    }
    (void)CMeasurement2DRectangle::Draw(dc, view, flags);
    return S_OK;
}

void CMeasurementEllipse::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (view == nullptr || GetPointCount() != 1)
        return;
    POINT corner{};
    if (!GetScreenPoint(0, 0, view, corner, flags))
        return;
    // A view nested in another one's window (a magnifier) sees the cursor through its host.
    POINT cursor{};
    if (auto* host = dynamic_cast<CBaseView*>(view->GetHostView())) {
        if (!LabelView::GetCursorInClient(host, cursor))
            return;
        view->MapPointFromHostView(cursor);
    } else if (!LabelView::GetCursorInClient(view, cursor)) {
        return;
    }
    const RECT band{std::min(corner.x, cursor.x), std::min(corner.y, cursor.y), std::max(corner.x, cursor.x),
                    std::max(corner.y, cursor.y)};
    ShadowDrawing::CEllipse(band, GetSettings().GetColorForView(view), views::GetLineWidthForView(view),
                            ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, LineDrawing::GetDrawMode(view));
}
