#pragma once
// The fixture of the rubber-band tests: a white view of 200 x 150 at (100, 100) on the headless
// screen, input records at points of the view, and a clean input state afterwards.
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <memory>

namespace mfctest {

class TrackerViewTest : public ::testing::Test {
protected:
    // The view of the window class `className`, whose messages `procedure` answers.
    void MakeView(LPCWSTR className, WNDPROC procedure)
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        const LPCWSTR name =
            qvtest::WindowClassOnce(className, procedure, 0, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_view.CreateEx(0, name, L"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr));
        m_view.UpdateWindow();
        m_view.SetFocus();
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    // Input at a point of the view (client coordinates).
    static platform::InputRecord At(platform::InputKind kind, POINT client,
                                    platform::MouseButton button = platform::MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = POINT{client.x + 100, client.y + 100};
        record.button = button;
        record.time = 100;
        return record;
    }
    // The view's own pixel at a point of its client area.
    COLORREF ViewPixel(POINT client) const
    {
        COLORREF color = CLR_INVALID;
        m_host->ReadWindowPixel(m_view.GetSafeHwnd(), client, color);
        return color;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWnd m_view;
};

}
