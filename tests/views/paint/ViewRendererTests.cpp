// The window-DC and memory-DC paint back-ends on a plain top-level window of the headless screen:
// the reference counting and its answers, the guards of a drawing, the retained DIB section and
// its size tolerance, and the preserved paint that starts from the retained picture.
#include "views/render/CMemDCViewRenderer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <string>

namespace viewrenderertest {

namespace {

// Hands every message to the default handling and draws nothing itself, so the colours the tests
// look for come from their own drawing.
LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Reads one pixel of what the window shows. The colour starts as CLR_INVALID, which no RGB value
// equals, so a failed read cannot pass for an expected colour, and the read itself is reported
// with its point.
COLORREF WindowPixel(HWND window, POINT point)
{
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(window, point, colour)) << point.x << "," << point.y;
    return colour;
}

// Width and height of a bitmap, or 0 x 0 for a null handle or one GDI cannot describe, so a
// missing section fails a size comparison instead of ending the test.
SIZE SectionSize(HBITMAP section)
{
    BITMAP description{};
    if (section == nullptr || ::GetObjectW(section, sizeof(description), &description) == 0)
        return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

// A back-end that the test releases when it ends.
template <class Renderer>
struct Held {
    // Construction gives the one reference that the destructor drops, so there must be one holder
    // per renderer. As a local of the test body it is released before TearDown destroys the
    // window, also when an ASSERT leaves the test early.
    Renderer* renderer = new Renderer();
    ~Held() { renderer->Release(); }
    Renderer* operator->() const { return renderer; }
};

}

class ViewRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        const LPCWSTR className = qvtest::WindowClassOnce(L"ViewRendererTestWindow", &PlainProcedure);
        // A popup without border or caption has a client area as large as the window, so the sizes
        // given here and in Resize are client sizes.
        m_window = ::CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                     nullptr, nullptr);
        // A new visible window starts with its area invalid. Validating it afterwards lets a test
        // begin with no update region but the one it makes.
        ASSERT_NE(m_window, nullptr);
        ::ValidateRect(m_window, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when there may be no window yet.
        if (m_window != nullptr)
            ::DestroyWindow(m_window);
        qvtest::UseStandardHeadlessDisplay();
    }
    void Resize(int width, int height)
    {
        // A fatal assertion in this helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(::SetWindowPos(m_window, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE));
    }
    // One paint of the whole client area through `renderer`, filled with `colour`.
    void PaintWith(CViewRenderer& renderer, COLORREF colour)
    {
        ::InvalidateRect(m_window, nullptr, FALSE);
        // The area was invalidated first because a paint reaches only the update region; without
        // that the fill would not cover the client area.
        CDC* dc = nullptr;
        PAINTSTRUCT* paint = nullptr;
        ASSERT_EQ(renderer.BeginPaint(&dc, &paint), S_OK);
        ASSERT_NE(dc, nullptr);
        ASSERT_NE(paint, nullptr);
        RECT client{};
        ::GetClientRect(m_window, &client);
        dc->FillSolidRect(&client, colour);
        ASSERT_EQ(renderer.EndDraw(), S_OK);
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_window = nullptr;
};

TEST_F(ViewRenderer, AnswersOnlyTheBaseInterfaceAndCountsItsReferences)
{
    // Held by a plain pointer because the test itself drops the last reference; a holder would
    // release once too often.
    auto* renderer = new CWndDCViewRenderer();
    EXPECT_EQ(renderer->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // A non-null start value, so that the null found after the refused query proves the query
    // cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(renderer->QueryInterface(IID_IDispatch, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(renderer->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<CViewRenderer*>(renderer));
    // Construction gave one reference, the query a second.
    EXPECT_EQ(renderer->AddRef(), 3u);
    EXPECT_EQ(renderer->Release(), 2u);
    EXPECT_EQ(renderer->Release(), 1u);
    // Three references, three releases: the last one answers 0, and the pointer must not be used
    // after it.
    EXPECT_EQ(renderer->Release(), 0u);
}

TEST_F(ViewRenderer, AWindowDCDrawingIsGuardedAndDrawsIntoTheWindow)
{
    Held<CWndDCViewRenderer> renderer;
    CDC* dc = nullptr;
    EXPECT_FALSE(renderer->IsReady());
    EXPECT_EQ(renderer->BeginDraw(nullptr, &dc), E_FAIL);
    // Bound to no window it could never draw: refused, so that a view moves on.
    EXPECT_EQ(renderer->Attach(nullptr), E_FAIL);
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    // A renderer is bound once; even the same window is refused a second time.
    EXPECT_EQ(renderer->Attach(m_window), E_FAIL);
    EXPECT_TRUE(renderer->IsReady());

    EXPECT_EQ(renderer->GetDC(nullptr), E_POINTER);
    // There is a DC to lend only between a begin and its EndDraw, and an EndDraw without a begin
    // is refused as well.
    EXPECT_EQ(renderer->GetDC(&dc), E_FAIL);
    EXPECT_EQ(renderer->EndDraw(), E_FAIL);
    // Drawing straight into the window retains no picture, so this back-end has nothing to start a
    // preserved paint from.
    EXPECT_EQ(renderer->BeginPaintPreserved(&dc, nullptr), E_NOTIMPL);
    EXPECT_EQ(renderer->Reset(true), S_OK);

    const RECT clip{10, 10, 20, 20};
    ASSERT_EQ(renderer->BeginDraw(&clip, &dc), S_OK);
    // One drawing at a time.
    CDC* second = nullptr;
    // The refused begins get a pointer of their own, so that dc still names the open drawing that
    // is filled below.
    EXPECT_EQ(renderer->BeginDraw(nullptr, &second), E_FAIL);
    PAINTSTRUCT* paint = nullptr;
    EXPECT_EQ(renderer->BeginPaint(&second, &paint), E_FAIL);
    CDC* lent = nullptr;
    ASSERT_EQ(renderer->GetDC(&lent), S_OK);
    EXPECT_EQ(lent, dc);
    // Clipped to the rectangle given.
    const RECT whole{0, 0, 100, 100};
    dc->FillSolidRect(&whole, RGB(200, 0, 0));
    ASSERT_EQ(renderer->EndDraw(), S_OK);
    // The fill covers 0 to 100, the clip 10 to 20: the point at 15 takes the colour and the one at
    // 5 stays as it was.
    EXPECT_EQ(WindowPixel(m_window, POINT{15, 15}), RGB(200, 0, 0));
    EXPECT_NE(WindowPixel(m_window, POINT{5, 5}), RGB(200, 0, 0));
    EXPECT_EQ(renderer->EndDraw(), E_FAIL);
}

TEST_F(ViewRenderer, AWindowDCPaintValidatesAndGivesTheUpdateRectangle)
{
    Held<CWndDCViewRenderer> renderer;
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    const RECT part{5, 6, 30, 40};
    ::InvalidateRect(m_window, &part, FALSE);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    ASSERT_EQ(renderer->BeginPaint(&dc, &paint), S_OK);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(CRect(paint->rcPaint), CRect(part));
    ASSERT_EQ(renderer->EndDraw(), S_OK);
    RECT update{};
    // GetUpdateRect answers FALSE when nothing is left to paint, so the finished paint has
    // validated the part.
    EXPECT_FALSE(::GetUpdateRect(m_window, &update, FALSE));
}

TEST_F(ViewRenderer, TheMemoryDCKeepsItsSectionUpToAQuarterAboveTheClientSize)
{
    struct Case {
        int width;
        int height;
        // Whether the section made for 100 x 100 serves the second paint too.
        bool kept;
    };
    // Each from a section made for 100 x 100: kept while size <= 100 <= size * 5 / 4.
    const Case cases[] = {
        {100, 100, true},  {90, 90, true}, // 90 * 5 / 4 = 112
        {80, 80, true},                    // 80 * 5 / 4 = 100
        {79, 79, false},                   // 79 * 5 / 4 = 98
        {100, 79, false},                  // one side is enough
        {101, 100, false}, {100, 101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Resize(100, 100);
        // A new renderer for each case, so that the section always comes from the first paint at
        // 100 x 100 and not from the case before.
        Held<CMemDCViewRenderer> renderer;
        ASSERT_EQ(renderer->Attach(m_window), S_OK);
        PaintWith(*renderer.renderer, RGB(0, 0, 255));
        EXPECT_EQ(SectionSize(renderer->GetDibSection()).cx, 100);
        EXPECT_EQ(renderer->GetLastRect(), CRect(0, 0, 100, 100));

        Resize(c.width, c.height);
        PaintWith(*renderer.renderer, RGB(0, 255, 0));
        const SIZE section = SectionSize(renderer->GetDibSection());
        // A section that is not kept is made anew at exactly the client size, in both directions:
        // 100 x 79 gives 100 x 79, although the width alone would have fitted.
        EXPECT_EQ(section.cx, c.kept ? 100 : c.width);
        EXPECT_EQ(section.cy, c.kept ? 100 : c.height);
        EXPECT_EQ(renderer->GetLastRect(), CRect(0, 0, c.width, c.height));
        // What the window shows is the drawing, whichever section held it.
        EXPECT_EQ(WindowPixel(m_window, POINT{c.width - 1, c.height - 1}), RGB(0, 255, 0));
        EXPECT_EQ(WindowPixel(m_window, POINT{0, 0}), RGB(0, 255, 0));
    }
}

TEST_F(ViewRenderer, APreservedPaintStartsFromTheRetainedPicture)
{
    Held<CMemDCViewRenderer> renderer;
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    // Nothing retained yet.
    EXPECT_EQ(renderer->BeginPaintPreserved(&dc, &paint), E_FAIL);
    PaintWith(*renderer.renderer, RGB(0, 0, 255));

    // Something else draws over the window meanwhile.
    {
        // The DC is detached again before ReleaseDC, so the CDC's destructor finds no handle to
        // delete.
        CDC other;
        other.Attach(::GetDC(m_window));
        const RECT whole{0, 0, 100, 100};
        other.FillSolidRect(&whole, RGB(255, 255, 0));
        ::ReleaseDC(m_window, other.Detach());
    }
    ::InvalidateRect(m_window, nullptr, FALSE);
    ASSERT_EQ(renderer->BeginPaintPreserved(&dc, &paint), S_OK);
    ASSERT_NE(dc, nullptr);
    ASSERT_NE(paint, nullptr);
    // Only one preserved paint at a time.
    CDC* second = nullptr;
    EXPECT_EQ(renderer->BeginPaintPreserved(&second, &paint), E_FAIL);
    ASSERT_EQ(renderer->EndDraw(), S_OK);
    // Nothing was drawn between the begin and EndDraw, so the blue over the yellow can only come
    // from the retained picture.
    EXPECT_EQ(WindowPixel(m_window, POINT{50, 50}), RGB(0, 0, 255));
    EXPECT_EQ(WindowPixel(m_window, POINT{99, 0}), RGB(0, 0, 255));
}

TEST_F(ViewRenderer, APictureRetainedFromAPartOfTheWindowIsNotPreservedOverTheWhole)
{
    Held<CMemDCViewRenderer> renderer;
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    PaintWith(*renderer.renderer, RGB(0, 0, 255));
    // A paint of the lower right quarter only: its picture holds nothing of the rest.
    const RECT part{50, 50, 100, 100};
    ::InvalidateRect(m_window, &part, FALSE);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    ASSERT_EQ(renderer->BeginPaint(&dc, &paint), S_OK);
    const RECT whole{0, 0, 100, 100};
    // The fill asks for the whole area, but the paint is confined to the invalid quarter: 60,60
    // turns green while 10,10 keeps the blue of the earlier paint.
    dc->FillSolidRect(&whole, RGB(0, 255, 0));
    ASSERT_EQ(renderer->EndDraw(), S_OK);
    ASSERT_EQ(WindowPixel(m_window, POINT{10, 10}), RGB(0, 0, 255));
    ASSERT_EQ(WindowPixel(m_window, POINT{60, 60}), RGB(0, 255, 0));

    // The whole window to paint again: the retained picture cannot give it, a full paint must.
    ::InvalidateRect(m_window, nullptr, FALSE);
    // A refused begin opens no drawing, so no EndDraw follows and the test clears the update
    // region itself.
    EXPECT_EQ(renderer->BeginPaintPreserved(&dc, &paint), E_FAIL);
    ::ValidateRect(m_window, nullptr);

    // A full paint retains the whole window again.
    PaintWith(*renderer.renderer, RGB(200, 0, 0));
    ::InvalidateRect(m_window, nullptr, FALSE);
    ASSERT_EQ(renderer->BeginPaintPreserved(&dc, &paint), S_OK);
    ASSERT_EQ(renderer->EndDraw(), S_OK);
    EXPECT_EQ(WindowPixel(m_window, POINT{10, 10}), RGB(200, 0, 0));
    EXPECT_EQ(WindowPixel(m_window, POINT{60, 60}), RGB(200, 0, 0));
}

TEST_F(ViewRenderer, APreservedPaintNeedsTheSameSizeGiveOrTakeAPixel)
{
    struct Case {
        int width;
        int height;
        HRESULT expected;
    };
    // Each side may differ by one pixel in either direction, so 99 x 101 passes, while a
    // difference of two on one side is refused. This is stricter than the rule for keeping the
    // section: 100 x 98 lies within the quarter, yet its picture is not preserved.
    const Case cases[] = {
        {100, 100, S_OK}, {101, 100, S_OK}, {99, 101, S_OK}, {102, 100, E_FAIL}, {100, 98, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Resize(100, 100);
        Held<CMemDCViewRenderer> renderer;
        ASSERT_EQ(renderer->Attach(m_window), S_OK);
        PaintWith(*renderer.renderer, RGB(0, 0, 255));
        Resize(c.width, c.height);
        ::InvalidateRect(m_window, nullptr, FALSE);
        CDC* dc = nullptr;
        PAINTSTRUCT* paint = nullptr;
        EXPECT_EQ(renderer->BeginPaintPreserved(&dc, &paint), c.expected);
        // Only a begin that succeeded has a drawing to end.
        if (c.expected == S_OK) {
            EXPECT_EQ(renderer->EndDraw(), S_OK);
        }
        ::ValidateRect(m_window, nullptr);
    }
}

TEST_F(ViewRenderer, DiscardedBuffersLeaveNothingToPreserve)
{
    Held<CMemDCViewRenderer> renderer;
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    PaintWith(*renderer.renderer, RGB(0, 0, 255));
    ASSERT_EQ(renderer->DiscardBuffers(), S_OK);
    // The section stays for the next full paint; the picture's DC over it is gone.
    EXPECT_NE(renderer->GetDibSection(), nullptr);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    // The size still matches and the section still exists, so the refusal comes from the discarded
    // buffers alone.
    EXPECT_EQ(renderer->BeginPaintPreserved(&dc, &paint), E_FAIL);
}

TEST_F(ViewRenderer, AnEmptyClientAreaGetsNoSectionAndNoDrawing)
{
    Resize(0, 0);
    Held<CMemDCViewRenderer> renderer;
    // Attaching succeeds with an empty client area; the size matters only when a drawing begins.
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    CDC* dc = nullptr;
    PAINTSTRUCT* paint = nullptr;
    EXPECT_EQ(renderer->BeginPaint(&dc, &paint), E_FAIL);
    EXPECT_EQ(renderer->GetDibSection(), nullptr);
    EXPECT_EQ(renderer->BeginDraw(nullptr, &dc), E_FAIL);
    // The failed begins ended the window's drawing again: a later one is not refused for them.
    Resize(10, 10);
    EXPECT_EQ(renderer->BeginDraw(nullptr, &dc), S_OK);
    EXPECT_EQ(renderer->EndDraw(), S_OK);
}

TEST_F(ViewRenderer, ARendererReleasedInTheMiddleOfADrawingGivesTheDCBack)
{
    // Not put in a holder, because releasing the only reference while a drawing is open is what
    // this test does.
    auto* renderer = new CMemDCViewRenderer();
    ASSERT_EQ(renderer->Attach(m_window), S_OK);
    CDC* dc = nullptr;
    ASSERT_EQ(renderer->BeginDraw(nullptr, &dc), S_OK);
    EXPECT_EQ(renderer->Release(), 0u);
    Held<CWndDCViewRenderer> next;
    ASSERT_EQ(next->Attach(m_window), S_OK);
    // The old dc belonged to the released renderer and must not be used; this begin replaces it.
    // Its success on the same window shows that the abandoned drawing no longer blocks another
    // renderer.
    EXPECT_EQ(next->BeginDraw(nullptr, &dc), S_OK);
    EXPECT_EQ(next->EndDraw(), S_OK);
}

}
