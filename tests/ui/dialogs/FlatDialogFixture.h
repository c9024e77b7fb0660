#pragma once
// Flat dialogs made from templates in memory on the headless screen: a dialog that counts the
// frame computations, the system commands it receives (kept from acting) and the releases that
// reach its default procedure; and the points of its frame in window coordinates.
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace flatdialogtest {

using Builder = qvtest::DialogTemplateBuilder;

inline constexpr DWORD kSizableStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD kFixedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Where the tests place their dialogs: 400 x 300 at (100, 100).
inline constexpr RECT kPlace{100, 100, 500, 400};

inline Builder Template(DWORD style = kSizableStyle, short cx = 200, short cy = 120)
{
    return Builder(style, 0, 0, cx, cy, L"Flat", 8, L"MS Shell Dlg");
}

// x in the low word, y in the high word.
inline LPARAM PointParameter(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

class ProbeDialog : public CFlatDialog {
public:
    ProbeDialog() : CFlatDialog(0u) {}

    using CFlatDialog::WindowProc;

    int calcSizes = 0;
    std::vector<WPARAM> commands;
    int defaultButtonUps = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE)
            ++calcSizes;
        if (message == WM_SYSCOMMAND) {
            commands.push_back(wParam & 0xFFF0);
            return 0;
        }
        return CFlatDialog::WindowProc(message, wParam, lParam);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONUP)
            ++defaultButtonUps;
        return CFlatDialog::DefWindowProc(message, wParam, lParam);
    }
};

using uitest::InterfaceScale;

class FlatDialogTest : public qvtest::HeadlessDialogTest {
protected:
    void TearDown() override
    {
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }

    // A modeless dialog from `builder`, placed at `place` (screen) when it is not empty.
    static bool Make(CFlatDialog& dialog, const Builder& builder, const RECT& place = RECT{})
    {
        const std::vector<std::uint32_t> bytes = builder.Build();
        if (!dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())))
            return false;
        if (place.right > place.left)
            ::SetWindowPos(dialog.GetSafeHwnd(), nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        qvtest::DrainQueue();
        return true;
    }

    // The screen point of a point in window coordinates.
    static POINT ScreenOf(HWND window, POINT point)
    {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return POINT{rect.left + point.x, rect.top + point.y};
    }

    static LRESULT HitAt(HWND window, POINT point)
    {
        const POINT screen = ScreenOf(window, point);
        return ::SendMessageW(window, WM_NCHITTEST, 0, PointParameter(screen.x, screen.y));
    }

    // The client rectangle in window coordinates.
    static CRect ClientInWindow(HWND window)
    {
        CRect rect;
        ::GetWindowRect(window, &rect);
        CRect client;
        ::GetClientRect(window, &client);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        client.OffsetRect(origin.x - rect.left, origin.y - rect.top);
        return client;
    }
};

}
