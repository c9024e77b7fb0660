#include "ui/controls/CSliderCtrlEx.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/ArgbColor.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/SubclassPaint.h"
#include "ui/dialogs/CSkinnedDialog.h"
#include "ui/neighbours/BarsPanes.h"

#include <cstdint>
#include <string>
#include <utility>

const CRuntimeClass CSliderCtrlEx::kRuntimeClass = RuntimeClassFor<CSliderCtrlEx, CSliderCtrl>("CSliderCtrlEx");

HBRUSH CSliderCtrlEx::GetBackgroundBrush() const
{
    CGlobalData& global = GetGlobalData();
    HWND window = m_hWnd;
    // Child windows pass the question on; the first window that is not one ends it.
    while (window != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) {
        const HWND parent = ::GetParent(window);
        if (parent == nullptr)
            break;
        CWnd* object = CWnd::FromHandlePermanent(parent);
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(object)) {
            // A dialog without a brush for the slider leaves it on the face.
            const HBRUSH brush = dialog->GetControlBrush(const_cast<CSliderCtrlEx*>(this));
            return brush != nullptr ? brush : global.brBtnFace;
        }
        if (object != nullptr && (IsFixedWidthPaneDialog(object) || object->IsKindOf(&CBasePane::kRuntimeClass) ||
                                  object->IsKindOf(&CFrameWnd::kRuntimeClass)))
            return global.brBarFace;
        window = parent;
    }
    return global.brBtnFace;
}

CRect CSliderCtrlEx::ThumbRect() const
{
    CRect thumb;
    ::SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    return thumb;
}

UINT CSliderCtrlEx::GetThumbState() const
{
    if ((GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_DISABLED) != 0)
        return 4;
    if (m_pressed && m_dragged)
        return 2;
    if (m_hot || m_pressed)
        return 1;
    if (::GetFocus() == m_hWnd)
        return 3;
    return 0;
}

void CSliderCtrlEx::RedrawNow()
{
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CSliderCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_MOUSEMOVE: {
        const bool hot = ThumbRect().PtInRect(CPoint(lParam)) != FALSE;
        const bool hotChanged = hot != m_hot;
        m_hot = hot;
        const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
        if (m_pressed && !m_dragged) {
            m_dragged = true;
            RedrawNow();
        }
        if (hotChanged)
            RedrawNow();
        if (!m_trackingLeave)
            m_trackingLeave = platform::TrackMouseLeave(m_hWnd) != FALSE;
        return result;
    }
    case WM_LBUTTONDOWN:
        m_pressed = ThumbRect().PtInRect(CPoint(lParam)) != FALSE;
        if (m_pressed) {
            m_dragged = false;
            RedrawNow();
        }
        break;
    case WM_LBUTTONUP:
        if (m_pressed) {
            m_pressed = false;
            RedrawNow();
        }
        break;
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        if (m_hot) {
            m_hot = false;
            RedrawNow();
        }
        break;
    case WM_CANCELMODE: {
        const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
        m_hot = false;
        m_pressed = false;
        m_dragged = false;
        RedrawNow();
        return result;
    }
    default:
        break;
    }
    return CSliderCtrl::WindowProc(message, wParam, lParam);
}

void CSliderCtrlEx::OnPaint(HDC given)
{
    PaintSubclassWindow(m_hWnd, given, [this](CDC& dc) { Paint(dc); });
}

void CSliderCtrlEx::Paint(CDC& target)
{
    CRect clip;
    ::GetClipBox(target, &clip);
    CMemDC buffer(target, clip);
    CDC& dc = buffer.GetDC();
    ::FillRect(dc, &clip, GetBackgroundBrush());

    const SkinnedStyleChoice choice = ChooseSkinnedStyle(this);
    const std::wstring name = JoinStyleName({L"TRACK_BAR_THUMB", kMetroScheme, choice.colour});
    CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), choice.parameters);
    if (renderer == nullptr)
        return;

    CRect channel;
    ::SendMessageW(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // A vertical track bar answers its channel lying down.
    if ((GetWindowLongPtrW(m_hWnd, GWL_STYLE) & TBS_VERT) != 0) {
        std::swap(channel.left, channel.top);
        std::swap(channel.right, channel.bottom);
    }
    const auto& palettes = renderer->Palettes();
    if (const auto found = palettes.find(kChannelPalette); found != palettes.end() && !channel.IsRectEmpty()) {
        dc.FillSolidRect(&channel, ColorOfArgb(found->second[kChannelFrameEntry]));
        CRect inside = channel;
        inside.DeflateRect(1, 1);
        if (!inside.IsRectEmpty())
            dc.FillSolidRect(&inside, ColorOfArgb(found->second[kChannelFillEntry]));
    }

    renderer->Draw(&dc, ThumbRect(), GetThumbState(), 255);

    if (::GetFocus() == m_hWnd &&
        (static_cast<DWORD>(::SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0)) & UISF_HIDEFOCUS) == 0) {
        CRect client;
        ::GetClientRect(m_hWnd, &client);
        dc.DrawFocusRect(&client);
    }
}
