// The density profile as it is drawn: a solid line from its start to its end, wide while its graph
// window on the view has the focus or while it is highlighted, then its "S" and "E" labels.
#include "measurements/objects/CMeasurementDensityProfile.h"

#include "app/core/CViewContext.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

namespace {

// Both ends must be on the view for the line to be drawn.
constexpr std::int32_t kBothEndsBits = 0x3;

bool HasKeyboardFocus(const CMeasurementDensityProfileWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && ::GetFocus() == window->GetSafeHwnd();
}

}

HRESULT CMeasurementDensityProfile::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (dynamic_cast<CViewTransformation*>(view) == nullptr || dynamic_cast<CViewContext*>(view) == nullptr)
        return E_FAIL;
    if ((GetVisiblePoints(view, flags) & kBothEndsBits) != kBothEndsBits)
        return S_OK;
    POINT first{};
    POINT second{};
    if (!GetScreenPointByIndex(0, view, first, flags) || !GetScreenPointByIndex(1, view, second, flags))
        return E_FAIL;
    // A profile left without pixels tries again once the view has them.
    if (HasNoPixelSource()) {
        const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
        if (image && !image->HasLinkedImage() && RecomputeValues(view, flags))
            ClearNoPixelSource();
    }

    const bool wide = HasKeyboardFocus(FindGraphWindow(view)) || LineDrawing::IsHighlighted(flags);
    const int width = views::GetLineWidthForView(view) * (wide ? 3 : 1);
    LineDrawing::LineEndsInput input;
    input.first = first;
    input.second = second;
    input.firstVisible = true;
    input.secondVisible = true;
    input.secondMoving = (flags & measurements::kHitCreating) != 0 && GetHotPoint() == 1;
    input.configured = static_cast<ShadowDrawing::EndType>(GetLineEndType());
    input.highlighted = wide;
    LineDrawing::DrawLine(dc, view, input,
                          {ShadowDrawing::LineStyle::Solid, GetSettings().GetColorForView(view), width});
    return CMeasurement2DLine::Draw(dc, view, flags);
}
