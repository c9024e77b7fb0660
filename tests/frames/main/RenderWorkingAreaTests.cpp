// A working area drawn into a bitmap by the main frame: panes whose fake views paint solid
// colours, probed where each colour must be; the enlarged pane alone; a view that cannot draw
// itself; and the fit of the bitmap into a device rectangle, with the print message that uses it.
#include "frames/main/ProportionalFit.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/MainFrameMessages.h"
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace renderworkingarea_tests {

using namespace viewfakes;
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

// COLORREF keeps red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue. The values all
// differ, which lets one probed pixel tell which part of the renderer painted it.
constexpr COLORREF kPage = 0xFFFFFF;
constexpr COLORREF kPaneColour = 0x404040;
constexpr COLORREF kEmptyCell = 0x202020;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

// Shared between the tests and their views: a test sets what each view paints, and the views log
// the mode changes they receive.
struct RenderWorld {
    std::map<const View*, COLORREF> colours; // a view without a colour cannot render
    std::vector<std::string> printModes;     // "<view> <mode>" in order
};

// The record outlives a single test because it is a function static, so SetUp has to reset it
// before views are drawn.
RenderWorld& Render()
{
    static RenderWorld world;
    return world;
}

// A view that renders itself in the colour the record gives it (none: it cannot render), its
// print modes recorded.
class RenderView final : public View {
public:
    void SetPrintMode(int mode) override { Render().printModes.push_back(name + " " + std::to_string(mode)); }
    // Fills from the origin of the DC it is given, so the colour lands in the right cell only if
    // the caller has placed that origin at the view's corner.
    bool RenderInto(HDC dc, int width, int height) override
    {
        // The lookup goes by the address of the view, so two views with the same name would still
        // have separate colours.
        const auto found = Render().colours.find(this);
        if (found == Render().colours.end())
            return false;
        HBRUSH brush = ::CreateSolidBrush(found->second);
        const RECT all{0, 0, width, height};
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        return true;
    }
};

// A 210 x 100 area of four 100 x 50 panes in two rows (the last 10 columns are no pane's); each
// pane holds one view inset by 5 pixels. The views paint red, green and blue; the fourth is
// empty.
class RenderWorkingArea : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        Render() = RenderWorld{};
        frame = LoadMainFrame();
        ASSERT_NE(frame, nullptr);
        area.windowed = true;
        // The area stands at (300, 200) on the screen, so screen coordinates and positions within
        // the area differ by that offset.
        ASSERT_TRUE(area.CreateEx(0, L"Static", L"", WS_POPUP, CRect(300, 200, 510, 300), nullptr, 0));
        FakePane* panes[] = {&p1, &p2, &p3, &p4};
        View* views[] = {&v1, &v2, &v3, &v4};
        const char* names[] = {"v1", "v2", "v3", "v4"};
        for (int i = 0; i < 4; ++i) {
            // Index 3 gives left 100 and top 50, the lower right cell.
            const int left = (i % 2) * 100;
            const int top = (i / 2) * 50;
            ASSERT_TRUE(paneWindows[i].CreateEx(0, L"Static", L"", WS_CHILD, CRect(left, top, left + 100, top + 50),
                                                &area, 10 + i));
            // The rectangle is relative to the pane, so each view is 90 x 40. In the area, the
            // fourth view covers x 105 to 194 and y 55 to 94.
            ASSERT_TRUE(viewWindows[i].CreateEx(0, L"Static", L"", WS_CHILD, CRect(5, 5, 95, 45), &paneWindows[i], 1));
            views[i]->name = names[i];
            views[i]->pane = panes[i];
            views[i]->window = &viewWindows[i];
            views[i]->frame = frame;
            // The fourth view gets no series, and that is what makes its cell count as empty.
            if (i < 3)
                views[i]->series = odm::SeriesBase_C::Create(nullptr);
            panes[i]->views = {Base(*views[i])};
            panes[i]->window = &paneWindows[i];
            area.panes.push_back(panes[i]);
        }
        // v4 has no colour, so an attempt to draw it would fail and cost the whole bitmap. A
        // successful Draw therefore also shows that the empty view was left alone.
        Render().colours = {{&v1, kRed}, {&v2, kGreen}, {&v3, kBlue}};
    }
    void TearDown() override
    {
        // Destroying the area's window also destroys the pane and view windows below it, so they
        // are gone before the base fixture is torn down.
        area.DestroyWindow();
        MainFrameTest::TearDown();
        SetViewBaseServices(nullptr);
    }

    // Renders the area; the bitmap is kept for the probes and freed with the test.
    bool Draw(int mode = 1, bool printAll = false)
    {
        // A test may draw several times. The previous bitmap goes first, and pixels read through
        // the old bits pointer are not valid after that.
        FreeBitmap();
        m_bitmap = frame->RenderWorkingArea(*&area, header, &bits, mode, kPage, kPaneColour, kEmptyCell, printAll);
        return m_bitmap != nullptr;
    }
    // The colour at (x, y) counted from the top left; the rows of the bitmap run bottom up.
    COLORREF At(int x, int y) const
    {
        // Rows are padded to a multiple of four bytes: 210 pixels take 630 bytes, and (630 + 3) &
        // ~3 gives 632. The enlarged pane's 100 pixels take exactly 300.
        const int stride = (header.biWidth * 3 + 3) & ~3;
        // With a height of 100, y = 0 reads stored row 99 and y = 99 reads stored row 0.
        const auto* row = static_cast<const std::uint8_t*>(bits) + (header.biHeight - 1 - y) * stride;
        const std::uint8_t* pixel = row + x * 3;
        // A 24-bit pixel is stored blue, green, red, so the bytes are swapped round to build a
        // COLORREF.
        return RGB(pixel[2], pixel[1], pixel[0]);
    }
    void FreeBitmap()
    {
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
        m_bitmap = nullptr;
    }
    // Runs after TearDown, so the last bitmap is released even when an assertion ended the test
    // early.
    ~RenderWorkingArea() override { FreeBitmap(); }

    FakeServices fakes;
    FakeWorkingArea area;
    FakePane p1, p2, p3, p4;
    RenderView v1, v2, v3, v4;
    CWnd paneWindows[4];
    CWnd viewWindows[4];
    CMainFrame* frame = nullptr;
    BITMAPINFOHEADER header{};
    void* bits = nullptr;

private:
    HBITMAP m_bitmap = nullptr;
};

TEST_F(RenderWorkingArea, EachViewPaintsItsCellOverThePaneColourAndEmptyCellsTakeTheirColour)
{
    ASSERT_TRUE(Draw(2));
    EXPECT_EQ(header.biWidth, 210);
    EXPECT_EQ(header.biHeight, 100);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biSizeImage, static_cast<DWORD>(632 * 100)) << "rows padded to four bytes";
    // Points 2 pixels inside a pane fall in its 5 pixel margin: (102, 52) is in the fourth pane,
    // which starts at (100, 50), while its view starts at (105, 55). x = 205 lies past the last
    // pane, which ends at 200.
    const struct {
        int x, y;
        COLORREF colour;
        const char* what;
    } probes[] = {
        {50, 25, kRed, "first view"},
        {150, 25, kGreen, "second view"},
        {50, 75, kBlue, "third view"},
        {150, 75, kEmptyCell, "the empty pane, view part"},
        {2, 2, kPaneColour, "first pane's margin"},
        {102, 48, kPaneColour, "second pane's margin"},
        {102, 52, kEmptyCell, "the empty pane, margin"},
        {205, 50, kPage, "the page beside the panes"},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(At(probe.x, probe.y), probe.colour) << probe.what;
    // v4 is missing from the list: an empty view is not even switched to the print mode.
    EXPECT_EQ(Render().printModes, (std::vector<std::string>{"v1 2", "v1 0", "v2 2", "v2 0", "v3 2", "v3 0"}))
        << "each view drawn in the print mode and put back to the screen mode";
}

TEST_F(RenderWorkingArea, PrintingAllCellsDrawsAnEmptyViewToo)
{
    // With printAll the empty view is asked to draw, so it needs a colour here or the rendering
    // would fail.
    Render().colours[&v4] = kRed;
    ASSERT_TRUE(Draw(1, true));
    EXPECT_EQ(At(150, 75), kRed);
    // The margin changes as well: the same point has the empty cell colour when printAll is off.
    EXPECT_EQ(At(102, 52), kPaneColour);
}

TEST_F(RenderWorkingArea, AnEmptyCurvedReformatViewStillPrintsItsPane)
{
    const struct {
        std::uint32_t kind;
        COLORREF margin;
        const char* what;
    } cases[] = {
        {2051, kPaneColour, "a curved reformat view"},
        {4099, kPaneColour, "a curved reformat cross-section view"},
        {0, kEmptyCell, "any other empty view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same view is drawn again with each kind. It still has no colour, so for these kinds
        // the pane is painted but the view is not asked to render.
        v4.kind = c.kind;
        ASSERT_TRUE(Draw());
        EXPECT_EQ(At(102, 52), c.margin) << "the pane's margin";
        EXPECT_EQ(At(150, 75), kEmptyCell) << "the empty view itself";
    }
}

TEST_F(RenderWorkingArea, AnEnlargedPaneIsRenderedAloneWithOnlyItsEnlargedView)
{
    RenderView extra;
    extra.name = "extra";
    extra.series = odm::SeriesBase_C::Create(nullptr);
    CWnd extraWindow;
    // Lies within v2's rectangle, at x 60 to 94 of the pane, so the probe at (80, 25) would turn
    // blue if this view were drawn as well.
    ASSERT_TRUE(extraWindow.CreateEx(0, L"Static", L"", WS_CHILD, CRect(60, 5, 95, 45), &paneWindows[1], 2));
    extra.window = &extraWindow;
    p2.views = viewfakes::Cells({&v2, &extra});
    Render().colours[&extra] = kBlue;
    // The area names the enlarged pane and the pane names its enlarged view; this test sets both.
    area.enlargedPane = &p2;
    p2.enlargedView = Base(v2);
    ASSERT_TRUE(Draw());
    // The bitmap now has the size of the pane, and the probes count from the pane's corner: (50,
    // 25) here was (150, 25) in the full area.
    EXPECT_EQ(header.biWidth, 100);
    EXPECT_EQ(header.biHeight, 50);
    EXPECT_EQ(At(50, 25), kGreen) << "its enlarged view";
    EXPECT_EQ(At(80, 25), kGreen) << "the other view of the pane is not drawn over it";
    EXPECT_EQ(At(2, 2), kPaneColour);
    EXPECT_EQ(Render().printModes, (std::vector<std::string>{"v2 1", "v2 0"}));
}

TEST_F(RenderWorkingArea, AViewThatCannotDrawItselfLeavesNoBitmapAndThePrintAnswersSix)
{
    // v1 and v3 can still draw, yet one failing view is enough for no bitmap to be returned.
    Render().colours.erase(&v2);
    EXPECT_FALSE(Draw());
    frames::WorkingAreaPrintSettings settings;
    HDC dc = ::CreateCompatibleDC(nullptr);
    const frames::WorkingAreaPrintRequest request{&settings, &area, RECT{0, 0, 105, 100}, dc};
    // The request travels as a pointer to a local. That works because SendMessage returns only
    // after the message has been handled.
    EXPECT_EQ(frame->SendMessage(frames::WM_PRINT_WORKING_AREA, 0, reinterpret_cast<LPARAM>(&request)),
              frames::kPrintNoBitmap);
    ::DeleteDC(dc);
}

TEST_F(RenderWorkingArea, ThePrintFitsTheAreaIntoTheTopLeftOfTheRectangleKeepingItsProportions)
{
    // A memory DC of 210 x 100 filled with a marker colour.
    constexpr COLORREF kMarker = 0x00FFFF;
    // The marker differs from every colour the rendering uses, so a pixel that still has it was
    // not drawn on.
    const gditest::MemorySurface target(210, 100, kMarker);
    ASSERT_NE(target.Bits(), nullptr);

    frames::WorkingAreaPrintSettings settings;
    settings.whitePageBackground = true;
    settings.viewPrintMode = 2;
    // The 210 x 100 area goes into 105 x 100: the width limits the scale to one half, so the
    // picture takes 105 x 50. Target (20, 10) shows source (40, 20) in the first view, and (102,
    // 20) shows (204, 40) beside the panes.
    const frames::WorkingAreaPrintRequest request{&settings, &area, RECT{0, 0, 105, 100}, target.Dc()};
    EXPECT_EQ(frame->SendMessage(frames::WM_PRINT_WORKING_AREA, 0, reinterpret_cast<LPARAM>(&request)), 0);

    EXPECT_EQ(target.At(20, 10), kRed) << "the first view at half size";
    EXPECT_EQ(target.At(102, 20), kPage) << "the page colour, white as set";
    EXPECT_EQ(target.At(20, 70), kMarker) << "below the fitted height nothing is drawn";
    EXPECT_EQ(target.At(150, 10), kMarker) << "nor right of the rectangle";
    // Only the first entry is checked, the mode set before the first view draws.
    EXPECT_EQ(Render().printModes.front(), "v1 3") << "settings mode 2 is view print mode 3";
}

TEST(WorkingAreaFit, TheRectangleKeepsTheClientsProportionsFromItsTopLeftCorner)
{
    const RECT landscape{0, 0, 400, 200};
    const RECT portrait{0, 0, 200, 400};
    // One side of the destination is kept and the other follows from the client. Landscape 400 x
    // 200 into 100 x 200 gives height 100 * 200 / 400 = 50, so bottom is 20 + 50 = 70. Truncation
    // applies to the final edge: 30 * 1 / 4 = 7.5 from top -10 is -2.5, which becomes -2, whereas
    // truncating the size to 7 would give -3. Negative extents keep their sign, so a mirrored 900
    // wide rectangle shrinks to 600 and its right edge moves from 0 to 300.
    const struct {
        const char* what;
        RECT destination;
        RECT client;
        RECT fitted;
    } cases[] = {
        {"a landscape area into a taller rectangle: the height shrinks",
         {10, 20, 110, 220},
         landscape,
         {10, 20, 110, 70}},
        {"a landscape area into a wider rectangle: the width shrinks", {0, 0, 1000, 100}, landscape, {0, 0, 200, 100}},
        {"a portrait area into a square", {0, 0, 300, 300}, portrait, {0, 0, 150, 300}},
        {"a y-up device: the height stays negative", {0, 0, 300, -300}, landscape, {0, 0, 300, -150}},
        {"a y-up device, relatively wide", {0, 0, 900, -300}, landscape, {0, 0, 600, -300}},
        {"the edge is truncated toward zero", {0, 0, 100, 100}, RECT{0, 0, 3, 1}, {0, 0, 100, 33}},
        {"negative and truncated", {0, 0, 100, -100}, RECT{0, 0, 3, 1}, {0, 0, 100, -33}},
        {"the edge, not the size, is truncated toward zero", {0, -10, 30, 20}, RECT{0, 0, 4, 1}, {0, -10, 30, -2}},
        {"a mirrored width keeps the height the right way up", {300, 0, 0, 300}, landscape, {300, 0, 0, 150}},
        {"a mirrored width, relatively wide: it stays mirrored", {900, 0, 0, 300}, landscape, {900, 0, 300, 300}},
        {"an empty client leaves the rectangle", {1, 2, 3, 4}, RECT{}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT fitted = frames::FitKeepingProportions(c.destination, c.client);
        // The edges are compared one by one with non-fatal checks, so a failing case shows every
        // edge that is off and the remaining cases still run.
        EXPECT_EQ(fitted.left, c.fitted.left);
        EXPECT_EQ(fitted.top, c.fitted.top);
        EXPECT_EQ(fitted.right, c.fitted.right);
        EXPECT_EQ(fitted.bottom, c.fitted.bottom);
    }
}

}
