// The mouse in a print cell: the wheel steps the film's frames (faster with Shift on long
// objects), the tools that make no sense on film do nothing and show why, and a film offers no
// true size.
#include "views/image/DPView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/Control.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "views/neighbours/Options.h"

#include <algorithm>

namespace {

// The cursor of the point tools a film refuses.
constexpr WORD kRefusedToolCursor = 976;
// The step kind the frame's stepping takes from a print cell.
constexpr int kPrintCellStepKind = 0;
// With Shift the wheel steps a hundredth of the frames at a time, at least this many.
constexpr int kMinimumShiftStep = 3;

constexpr bool IsAnalysisRegionCode(int code)
{
    return code >= 114 && code <= 117;
}

// Point selection, measurements and annotations, the value ratio, browsing, analysis regions.
constexpr bool IsRefusedPress(int code)
{
    switch (code) {
    case 2:
    case 20:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 80:
    case 81:
        return true;
    default:
        return IsAnalysisRegionCode(code);
    }
}

}

BOOL DPView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    if (auto* calling = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
        calling != nullptr && calling->InModalState())
        return TRUE;
    if (!GetCurrentImage() || GetFrameCount() == 0)
        return TRUE;
    BOOL result = TRUE;
    if (IsSelectedInPane() && m_pane != nullptr) {
        views::GetOptionsServices().MarkWheelUsed();
        // Ctrl zooms, and the zoom tells the composer itself.
        if ((flags & MK_CONTROL) != 0)
            return CBitmapView::OnMouseWheel(flags, delta, point);
        int step = 1;
        if ((flags & MK_SHIFT) != 0)
            step = std::max(kMinimumShiftStep, static_cast<int>(GetFrameCount() * 0.01));
        // Less than a notch waits for the next turn; past one the rest keeps its sign.
        const int notches = platform::TakeWheelNotches(m_wheelRemainder, delta);
        if (notches != 0)
            if (CGenericFrameWnd* frame = GetFrame())
                frame->ScrollImages(-step * notches, kPrintCellStepKind, 1);
    } else {
        result = CBitmapView::OnMouseWheel(flags, delta, point);
    }
    NotifyDisplayChanged();
    return result;
}

void DPView::DispatchButtonAction(UINT message, UINT flags, POINT point)
{
    if (IsRefusedPress(GetActionCode(flags, point))) {
        m_pressAndMove = false;
        return;
    }
    CImageView::DispatchButtonAction(message, flags, point);
}

void DPView::DispatchMouseMove(UINT message, POINT point)
{
    // Browsing has no film to browse.
    if (GetActionCode(0, point) == 81)
        return;
    CImageView::DispatchMouseMove(message, point);
}

void DPView::UpdateCursor(bool force)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    if (code == 2 || code == 3 || code == 81 || IsAnalysisRegionCode(code)) {
        SetViewCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kRefusedToolCursor)), force);
        return;
    }
    if ((code >= 20 && code <= 27) || code == 102 || code == 103) {
        SetViewCursor(::LoadCursorW(nullptr, IDC_ARROW), force);
        return;
    }
    CImageView::UpdateCursor(force);
}

bool DPView::GetZoomFactors(double& /*x*/, double& /*y*/)
{
    return false;
}

bool DPView::GetZoomFactors(zolib::Point2* spacing, zolib::Point2* displayPixelSize, zolib::Point2* aspect,
                            zolib::Point2* trueSize)
{
    if (trueSize != nullptr)
        return false;
    return CBitmapView::GetZoomFactors(spacing, displayPixelSize, aspect, nullptr);
}
