/*
 * Checks the three window device contexts by drawing through them and reading the pixels back from
 * the window's back buffer. CPaintedWnd paints itself green on WM_PAINT and stores the paint and
 * clip rectangles, which the first test compares with the part it invalidated. The second test
 * draws one pixel through a client DC and one through a window DC and finds them at different
 * origins. The last covers a window that has nothing to paint.
 */
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/mfc/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using mfctest::kBlue;
using mfctest::kGreen;
using mfctest::kRed;

// Paints its client area green through a CPaintDC and notes what the paint covered.
class CPaintedWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    void OnPaint()
    {
        // Painting begins with this object and ends with its destructor, which leaves the update
        // region validated.
        CPaintDC dc(this);
        ++paints;
        paintRect = dc.m_ps.rcPaint;
        dc.GetClipBox(&clipBox);
        CRect client;
        GetClientRect(&client);
        // The fill names the whole client area; the clip region confines it to the invalid part.
        dc.FillSolidRect(&client, kGreen);
    }

    int paints = 0;
    CRect paintRect;
    CRect clipBox;
};

const CRuntimeClass CPaintedWnd::kRuntimeClass = RuntimeClassFor<CPaintedWnd, CWnd>("CPaintedWnd");

COLORREF Pixel(HWND window, POINT point)
{
    COLORREF colour = CLR_INVALID;
    // A failed read is reported with its point, and the test carries on with the returned colour.
    EXPECT_TRUE(platform::ReadBackBufferPixel(window, point, colour)) << point.x << "," << point.y;
    return colour;
}

}

const MessageMap* CPaintedWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CPaintedWnd::OnPaint>(),
    };
    // Linked to the map of CWnd, so messages without an entry here are still looked up there.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(WindowDCs, APaintDCDrawsTheInvalidPartAndValidatesIt)
{
    CPaintedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30, nullptr, nullptr));
    // UpdateWindow sends WM_PAINT at once, so the count can be checked without a message loop.
    window.UpdateWindow();
    ASSERT_EQ(window.paints, 1);
    EXPECT_TRUE(window.paintRect == CRect(0, 0, 40, 30));
    EXPECT_EQ(Pixel(window, {39, 29}), kGreen);

    const CRect part(5, 6, 15, 16);
    window.InvalidateRect(&part, FALSE);
    window.UpdateWindow();
    ASSERT_EQ(window.paints, 2);
    EXPECT_TRUE(window.paintRect == part);
    EXPECT_TRUE(window.clipBox == part);
    RECT pending{};
    EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
    window.DestroyWindow();
}

TEST(WindowDCs, ClientAndWindowDCsDrawAtTheirOriginsAndGiveTheDCBack)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 90, nullptr, nullptr));
    MSG message;
    // Waiting paints are handled first; one that ran later could cover the pixels drawn outside
    // WM_PAINT.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    CRect windowRect;
    window.GetWindowRect(&windowRect);
    CPoint clientOrigin(0, 0);
    window.ClientToScreen(&clientOrigin);
    // The distance from the window's corner to its client corner. Both parts must be positive, or
    // the two test pixels could share a row or column of the frame.
    const CPoint offset(clientOrigin - windowRect.TopLeft());
    ASSERT_GT(offset.x, 0);
    ASSERT_GT(offset.y, 0);

    HDC given = nullptr;
    {
        CClientDC client(&window);
        ASSERT_NE(client.m_hDC, nullptr);
        // Copied because the handle is examined after the DC object has gone.
        given = client.m_hDC;
        client.SetPixel(0, 0, kRed);
    }
    // Given back: the handle names no DC any more.
    EXPECT_EQ(GetObjectType(given), 0u);
    {
        CWindowDC whole(&window);
        ASSERT_NE(whole.m_hDC, nullptr);
        whole.SetPixel(0, 0, kBlue);
    }
    // The back buffer is addressed from the window's corner, so client point (0, 0) is found at
    // the offset.
    EXPECT_EQ(Pixel(window, offset), kRed);
    EXPECT_EQ(Pixel(window, {0, 0}), kBlue);
    window.DestroyWindow();
}

TEST(WindowDCs, WithoutAWindowToPaintThePaintDCIsEmpty)
{
    CWnd messageOnly;
    ASSERT_TRUE(messageOnly.CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
    CPaintDC dc(&messageOnly);
    EXPECT_EQ(dc.m_hDC, nullptr);
    dc.FillSolidRect(0, 0, 4, 4, kRed);   // harmless
    messageOnly.DestroyWindow();
}

}
