#pragma once
// Shadow owners on the headless screen: a plain pop-up that owns shadows and runs the resizing
// loop as a flat window does (mouse moves and the release while it holds the mouse), with the
// track sizes it answers in WM_GETMINMAXINFO; a white backdrop under it, so that a shadow's
// darkening shows on the screen; and mouse input as the display host delivers it.
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/dialogs/StoredSetting.h"
#include "ui/dialogs/CFlatWindowShadow.h"
#include "ui/dialogs/CFlatWindowShadowMask.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"

#include <gtest/gtest.h>

#include <optional>

namespace flatshadowtest {

using Side = CFlatWindowShadowOwner::ShadowSide;

inline constexpr COLORREF kWhite = 0x00FFFFFF;

class ShadowedWindow : public CWnd, public CFlatWindowShadowOwner {
public:
    QV_DECLARE_MESSAGE_MAP()

    ~ShadowedWindow() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }

    bool Make(DWORD style, const RECT& rect)
    {
        const LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return CreateEx(0, windowClass, L"Owner", style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, nullptr, nullptr) != FALSE;
    }

    CWnd* GetWindow() override { return this; }
    UINT GetResizeHitCode(UINT hitCode) override
    {
        const bool corner =
            hitCode == HTTOPLEFT || hitCode == HTTOPRIGHT || hitCode == HTBOTTOMLEFT || hitCode == HTBOTTOMRIGHT;
        if (refuseCorners && corner)
            return 0;
        return CFlatWindowShadowOwner::GetResizeHitCode(hitCode);
    }

    RECT WindowRect() const
    {
        RECT rect{};
        ::GetWindowRect(m_hWnd, &rect);
        return rect;
    }
    HWND ShadowWindow(Side side) const
    {
        const CFlatWindowShadow* shadow = GetShadow(side);
        return shadow != nullptr ? shadow->m_hWnd : nullptr;
    }

    bool refuseCorners = false;
    // A window that is not told of its lost capture, as a frame whose class does not pass it on.
    bool ignoreCaptureLoss = false;
    // What the loop asked in its last WM_GETMINMAXINFO, and what this window answers instead.
    MINMAXINFO asked{};
    int minMaxQuestions = 0;
    std::optional<POINT> minimumAnswer;
    std::optional<POINT> maximumAnswer;

protected:
    void OnMouseMove(UINT, CPoint point)
    {
        POINT screen{point.x, point.y};
        ::ClientToScreen(m_hWnd, &screen);
        if (!TrackResize(CPoint(screen.x, screen.y)))
            Default();
    }
    void OnLButtonUp(UINT, CPoint)
    {
        if (!EndResize())
            Default();
    }
    void OnCaptureChanged(HWND)
    {
        if (!ignoreCaptureLoss)
            CancelResize();
    }
    void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        asked = *info;
        ++minMaxQuestions;
        if (minimumAnswer)
            info->ptMinTrackSize = *minimumAnswer;
        if (maximumAnswer)
            info->ptMaxTrackSize = *maximumAnswer;
    }
};

inline const MessageMap* ShadowedWindow::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &ShadowedWindow::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONUP, &ShadowedWindow::OnLButtonUp>(),
        WindowMessageEntry<WM_CAPTURECHANGED, &ShadowedWindow::OnCaptureChanged>(),
        WindowMessageEntry<WM_GETMINMAXINFO, &ShadowedWindow::OnGetMinMaxInfo>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

// A white pop-up over the whole screen, below everything made after it.
class Backdrop : public CWnd {
public:
    ~Backdrop() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    bool Make()
    {
        const LPCWSTR windowClass = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (!CreateEx(0, windowClass, L"", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr))
            return false;
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return true;
    }
};

using uitest::StoredSetting;

// The left button pressed at `from`, moved to `to` and released there.
inline void Drag(POINT from, POINT to)
{
    uitest::DeliverMouse(platform::InputKind::ButtonDown, from);
    qvtest::PumpDialogInput();
    uitest::DeliverMouse(platform::InputKind::MouseMove, to);
    qvtest::PumpDialogInput();
    uitest::DeliverMouse(platform::InputKind::ButtonUp, to);
    qvtest::PumpDialogInput();
}

inline void MoveMouse(POINT to)
{
    uitest::DeliverMouse(platform::InputKind::MouseMove, to);
    qvtest::PumpDialogInput();
}

}
