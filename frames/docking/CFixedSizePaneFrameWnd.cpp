/*
 * Limits the sizing of a floating frame to what its pane allows, through three places that must
 * agree. The hit test and the resize code pass the base's answer through FilterResizeCode, while
 * the WM_GETMINMAXINFO handling pins the largest tracking size to the smallest. The pane is
 * fetched anew each time, so no state is kept here.
 */
#include "frames/docking/CFixedSizePaneFrameWnd.h"

#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CFixedWidthPaneDialog.h"

const CRuntimeClass CFixedSizePaneFrameWnd::kRuntimeClass =
    CreatableRuntimeClassFor<CFixedSizePaneFrameWnd, CGenericPaneFrameWnd>("CFixedSizePaneFrameWnd");

namespace {

// A stored layout names the class to make it again.
const bool g_fixedSizePaneFrameRegistered = AfxClassInit(&CFixedSizePaneFrameWnd::kRuntimeClass);

}

CFixedSizePaneFrameWnd::CFixedSizePaneFrameWnd() = default;

CFixedSizePaneFrameWnd::~CFixedSizePaneFrameWnd() = default;

UINT CFixedSizePaneFrameWnd::FilterResizeCode(const CBasePane* pane, UINT hitCode)
{
    // The eight sizing codes run without a gap from 10 to 17, so one range test lets caption and
    // button codes through.
    if (hitCode < HTLEFT || hitCode > HTBOTTOMRIGHT)
        return hitCode;
    if (dynamic_cast<const CFixedWidthPaneDialog*>(pane) != nullptr)
        return 0;
    // A null pane fails both casts and ends here, so an empty frame keeps its sizing codes.
    if (dynamic_cast<const CFixedWidthPane*>(pane) == nullptr)
        return hitCode;
    // A corner keeps only its vertical part: HTTOPRIGHT (14) becomes HTTOP (12).
    switch (hitCode) {
    case HTLEFT:
    case HTRIGHT:
        return 0;
    case HTTOPLEFT:
    case HTTOPRIGHT:
        return HTTOP;
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        return HTBOTTOM;
    default:
        return hitCode;
    }
}

LRESULT CFixedSizePaneFrameWnd::HitTest(CPoint screenPoint, BOOL detectCaption) const
{
    const LRESULT code = CGenericPaneFrameWnd::HitTest(screenPoint, detectCaption);
    if (code < HTLEFT || code > HTBOTTOMRIGHT)
        return code;
    const UINT kept = FilterResizeCode(GetPane(), static_cast<UINT>(code));
    return kept != 0 ? static_cast<LRESULT>(kept) : HTBORDER;
}

UINT CFixedSizePaneFrameWnd::GetResizeHitCode(UINT hitCode)
{
    // A 0 from the base lies below HTLEFT, so it passes the filter and still means no resize.
    return FilterResizeCode(GetPane(), CGenericPaneFrameWnd::GetResizeHitCode(hitCode));
}

LRESULT CFixedSizePaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base goes first, because the smallest size it leaves in the structure is copied below.
    const LRESULT result = CGenericPaneFrameWnd::WindowProc(message, wParam, lParam);
    if (message == WM_GETMINMAXINFO) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const CBasePane* pane = GetPane();
        if (dynamic_cast<const CFixedWidthPaneDialog*>(pane) != nullptr) {
            info->ptMaxTrackSize = info->ptMinTrackSize;
        } else if (dynamic_cast<const CFixedWidthPane*>(pane) != nullptr) {
            info->ptMaxTrackSize.x = info->ptMinTrackSize.x;
        }
    }
    return result;
}
