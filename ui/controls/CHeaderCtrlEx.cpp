#include "ui/controls/CHeaderCtrlEx.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cstdlib>

const CRuntimeClass CHeaderCtrlEx::kRuntimeClass = RuntimeClassFor<CHeaderCtrlEx, CHeaderCtrl>("CHeaderCtrlEx");

const MessageMap* CHeaderCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CHeaderCtrlEx::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CHeaderCtrlEx::OnEraseBkgnd>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CHeaderCtrlEx::OnLButtonDblClk>(),
        WindowMessageEntry<WM_SETCURSOR, &CHeaderCtrlEx::OnSetCursor>(),
        WindowMessageEntry<WM_NCHITTEST, &CHeaderCtrlEx::OnNcHitTest>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CHeaderCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CHeaderCtrlEx::OnLButtonUp>(),
        MessageEntry<HDM_LAYOUT, &CHeaderCtrlEx::OnLayout>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CHeaderCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CHeaderCtrlEx::OnMouseLeave>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &CHeaderCtrlEx::OnCaptureChanged>(),
        WindowMessageEntry<WM_WINDOWPOSCHANGING, &CHeaderCtrlEx::OnWindowPosChanging>(),
    };
    static constexpr MessageMap map{&CHeaderCtrl::GetThisMessageMap, entries};
    return &map;
}

CHeaderCtrlEx::CHeaderCtrlEx() = default;

CHeaderCtrlEx::~CHeaderCtrlEx() = default;

void CHeaderCtrlEx::PreSubclassWindow()
{
}

LRESULT CHeaderCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}

void CHeaderCtrlEx::DrawItem(DRAWITEMSTRUCT*)
{
}

void CHeaderCtrlEx::DrawItemBackground(CDC*, int, bool, bool, const DRAWITEMSTRUCT*)
{
}

void CHeaderCtrlEx::DrawItemContent(CDC*, HDITEMW*, const DRAWITEMSTRUCT*)
{
}

void CHeaderCtrlEx::NotifyDropDown(int item)
{
    NotifyListParent(HDN_DROPDOWN, item);
}

void CHeaderCtrlEx::OnPaint()
{
    Default();
}

BOOL CHeaderCtrlEx::OnEraseBkgnd(HDC)
{
    return TRUE;
}

void CHeaderCtrlEx::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

BOOL CHeaderCtrlEx::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}

LRESULT CHeaderCtrlEx::OnNcHitTest(CPoint)
{
    return Default();
}

void CHeaderCtrlEx::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CHeaderCtrlEx::OnLButtonUp(UINT, CPoint)
{
    Default();
}

LRESULT CHeaderCtrlEx::OnLayout(WPARAM, LPARAM)
{
    return Default();
}

void CHeaderCtrlEx::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CHeaderCtrlEx::OnMouseLeave()
{
    Default();
}

void CHeaderCtrlEx::OnCaptureChanged(CWnd*)
{
    Default();
}

void CHeaderCtrlEx::OnWindowPosChanging(WINDOWPOS*)
{
    Default();
}

bool CHeaderCtrlEx::IsAwayFromDividers(int) const
{
    return true;
}

int CHeaderCtrlEx::HitTestZones(POINT, UINT& flags)
{
    flags = 0;
    return -1;
}

bool CHeaderCtrlEx::HasCheckBox(int, int) const
{
    return false;
}

void CHeaderCtrlEx::NotifyListParent(UINT, int)
{
}

void CHeaderCtrlEx::ClearPressed()
{
    m_pressedItem = -1;
    m_pressedSplitItem = -1;
}

void CHeaderCtrlEx::InvalidateItem(int)
{
}

int CHeaderCtrlEx::FormatOf(int) const
{
    return 0;
}
