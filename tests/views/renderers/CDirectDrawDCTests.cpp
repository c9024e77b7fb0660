// The DirectDraw back-end on the headless screen, where "ddraw.dll" does not load: the display
// list stays empty and its refresh (also on a display change) answers false, every drawing DC draws through a memory DC over
// the window DC (nothing shows until the DC goes), a printer DC is drawn on directly, and the
// back-end's guards and DC lending.
#include "views/render/CDirectDrawDC.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/window/WindowPaint.h"
#include "tests/platform/print/PrinterDcTestSupport.h"
#include "tests/views/renderers/PlainWindowScene.h"
#include "views/render/CDirectDrawViewRenderer.h"
#include "views/render/DirectDrawMonitorList.h"
#include "views/services/FrameViewServices.h"

#include <gtest/gtest.h>

namespace directdrawtest {

namespace {

constexpr COLORREF kRed = RGB(200, 10, 20);
constexpr COLORREF kBlue = RGB(10, 20, 200);

}

class DirectDraw : public rendererstest::PlainWindowScene {
protected:
    DirectDraw() : PlainWindowScene(80, 60) {}
    COLORREF Pixel(int x, int y)
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    }
    void FillWindow(COLORREF colour)
    {
        HDC dc = ::GetDC(m_window);
        const RECT all{0, 0, 80, 60};
        CDC wrapper;
        wrapper.Attach(dc);
        wrapper.FillSolidRect(&all, colour);
        wrapper.Detach();
        ::ReleaseDC(m_window, dc);
    }
};

TEST_F(DirectDraw, TheDisplayListFindsNoDisplayAndItsRefreshAnswersFalse)
{
    EXPECT_FALSE(RefreshDirectDrawMonitors());
    DirectDrawMonitorList& displays = DirectDrawMonitorList::Instance();
    EXPECT_FALSE(displays.IsEnumerated());
    EXPECT_EQ(displays.GetCount(), 0u);
    EXPECT_EQ(displays.Acquire(RECT{0, 0, 80, 60}), nullptr);
    EXPECT_EQ(displays.Acquire(RECT{}), nullptr);
    EXPECT_FALSE(displays.Enumerate());
    EXPECT_EQ(DirectDrawMonitor::Create(nullptr, nullptr), nullptr);
}

TEST_F(DirectDraw, ADisplayChangeReachingTheViewsEnumeratesTheDisplaysAgain)
{
    // What the main frame calls on WM_DISPLAYCHANGE: the views' answer looks for the library
    // (and finds no module of its name); the frames' stand-in did nothing.
    ::SetLastError(0);
    ViewBaseStandIn().RefreshDisplayDevices();
    EXPECT_EQ(::GetLastError(), 0u);
    views::FrameViewBaseServices().RefreshDisplayDevices();
    EXPECT_EQ(::GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(DirectDrawMonitorList::Instance().GetCount(), 0u);
}

TEST_F(DirectDraw, TheDrawingDCFallsBackToAMemoryDCThatShowsWhenItGoes)
{
    FillWindow(kBlue);
    HDC windowDC = ::GetDC(m_window);
    CDC target;
    ASSERT_TRUE(target.Attach(windowDC));
    target.IntersectClipRect(10, 10, 50, 40);
    {
        CDirectDrawDC drawing(&target, m_window);
        EXPECT_FALSE(drawing.IsDirectDrawActive());
        EXPECT_TRUE(drawing.IsDrawingThroughMemoryDC());
        ASSERT_NE(drawing.GetSafeHdc(), nullptr);
        EXPECT_NE(drawing.GetSafeHdc(), target.GetSafeHdc());
        // Client coordinates, as on the window DC.
        const RECT all{0, 0, 80, 60};
        drawing.FillSolidRect(&all, kRed);
        EXPECT_EQ(Pixel(20, 20), kBlue);
    }
    // Only the clip box came back.
    EXPECT_EQ(Pixel(10, 10), kRed);
    EXPECT_EQ(Pixel(49, 39), kRed);
    EXPECT_EQ(Pixel(50, 20), kBlue);
    EXPECT_EQ(Pixel(5, 5), kBlue);
    target.Detach();
    ::ReleaseDC(m_window, windowDC);
}

TEST_F(DirectDraw, APrinterDCIsDrawnOnDirectly)
{
    printtest::TemporaryFolder jobs;
    const printtest::RegisteredFolderPrinter printer{printtest::A4FolderPrinter(jobs.Path())};
    CDC target;
    ASSERT_TRUE(target.Attach(printtest::PrinterDc(L"Paper folder")));
    ASSERT_EQ(target.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    {
        CDirectDrawDC drawing(&target, m_window);
        EXPECT_EQ(drawing.GetSafeHdc(), target.GetSafeHdc());
        EXPECT_FALSE(drawing.IsDirectDrawActive());
        EXPECT_FALSE(drawing.IsDrawingThroughMemoryDC());
    }
    // The printer's context outlives the drawing DC that shared it.
    EXPECT_EQ(target.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
}

TEST_F(DirectDraw, TheBackEndLendsOneDrawingDCPerDrawAndShowsItAtTheEnd)
{
    FillWindow(kBlue);
    auto* renderer = new CDirectDrawViewRenderer();
    CDC* dc = nullptr;
    EXPECT_EQ(renderer->BeginDraw(nullptr, &dc), E_FAIL); // no window yet
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    EXPECT_TRUE(renderer->IsReady());
    EXPECT_EQ(renderer->GetDC(&dc), E_FAIL); // no draw
    EXPECT_EQ(renderer->GetDC(nullptr), E_POINTER);

    const RECT clip{0, 0, 40, 30};
    ASSERT_EQ(renderer->BeginDraw(&clip, &dc), S_OK);
    auto* drawing = dynamic_cast<CDirectDrawDC*>(dc);
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(drawing->IsDrawingThroughMemoryDC());
    CDC* again = nullptr;
    EXPECT_EQ(renderer->GetDC(&again), S_OK);
    EXPECT_EQ(again, dc);
    EXPECT_EQ(renderer->BeginDraw(&clip, &again), E_FAIL);
    PAINTSTRUCT* paint = nullptr;
    EXPECT_EQ(renderer->BeginPaint(&again, &paint), E_FAIL);
    EXPECT_EQ(renderer->BeginPaintPreserved(&again, &paint), E_NOTIMPL);
    const RECT all{0, 0, 80, 60};
    dc->FillSolidRect(&all, kRed);
    EXPECT_EQ(Pixel(5, 5), kBlue);
    EXPECT_EQ(renderer->EndDraw(), S_OK);
    EXPECT_EQ(Pixel(5, 5), kRed);
    EXPECT_EQ(Pixel(39, 29), kRed);
    EXPECT_EQ(Pixel(40, 29), kBlue);
    EXPECT_EQ(renderer->EndDraw(), E_FAIL);

    // A paint: the update rectangle is handed out and drawn through a new drawing DC.
    const RECT band{0, 40, 80, 50};
    ::InvalidateRect(m_window, &band, FALSE);
    ASSERT_EQ(renderer->BeginPaint(&dc, &paint), S_OK);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(CRect(paint->rcPaint), CRect(band));
    EXPECT_NE(dynamic_cast<CDirectDrawDC*>(dc), nullptr);
    dc->FillSolidRect(&all, kRed);
    EXPECT_EQ(renderer->EndDraw(), S_OK);
    EXPECT_EQ(Pixel(70, 45), kRed);
    EXPECT_EQ(Pixel(70, 55), kBlue);
    RECT update{};
    EXPECT_EQ(::GetUpdateRect(m_window, &update, FALSE), FALSE);

    // Released in the middle of a draw, it gives the window its DC back.
    ASSERT_EQ(renderer->BeginDraw(nullptr, &dc), S_OK);
    EXPECT_EQ(renderer->Release(), 0u);
    auto* next = new CDirectDrawViewRenderer();
    ASSERT_EQ(next->Attach(m_window), S_OK);
    EXPECT_EQ(next->BeginDraw(nullptr, &dc), S_OK);
    EXPECT_EQ(next->EndDraw(), S_OK);
    EXPECT_EQ(next->Release(), 0u);
}

}
