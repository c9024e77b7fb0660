// The palette's wheel and scroll bars: a notch moves a thumbnail's size and gap from where the
// content is, clamped to the range and never back from past the thumb's end; each scroll code moves the position by its step, page or end, a line step at the end of
// the arrangement bringing a short last block to the view's start; messages of other bars, or
// while there is no block, change nothing; a bar without scroll information leaves the wheel to
// the palette's parent.
#include "tests/thumbnails/ThumbnailsSizeScope.h"
#include "tests/thumbnails/palette/PaletteScene.h"
#include "tests/ui/controls/InterfaceScale.h"

#include "platform/window/PaintFunctions.h"

#include <algorithm>
#include <initializer_list>

namespace palettescrolltest {
namespace {

using palettetest::PaletteScene;
using palettetest::ScrollInfoOf;
using thumbnailstest::ThumbnailsSizeScope;

class PaletteScrolling : public PaletteScene {
protected:
    void SetUp() override { ASSERT_TRUE(palette->Create(&parent)); }

    // Blocks of these extents one after the other along the arrangement, laid out by hand, with
    // the scroll range they give.
    void Place(bool vertical, std::initializer_list<int> extents)
    {
        palette->SetVertical(vertical);
        int origin = 0;
        bool first = true;
        for (const int extent : extents) {
            AddBlock(first ? study : OtherStudy(std::to_string(origin)), origin, extent);
            origin += extent;
            first = false;
        }
        palette->m_layoutStale = false;
        palette->UpdateScrollRange();
    }
    CThumbnailPaletteWnd::CThumbnailsScrollBar& Bar()
    {
        return palette->m_vertical ? palette->m_vScrollBar : palette->m_hScrollBar;
    }
    // The palette scrolled to `position`, its bar showing `barPosition` (the same when negative),
    // nothing waiting to be painted and the hover fresh.
    void StartAt(int position, int barPosition = -1)
    {
        palette->m_scrollPos = position;
        (void)Bar().SetScrollPos(barPosition < 0 ? position : barPosition, FALSE);
        palette->ValidateRect(nullptr);
        palette->m_hoverStale = false;
    }
    void Scroll(UINT code, HWND bar, UINT message)
    {
        palette->SendMessage(message, MAKELONG(static_cast<WORD>(code), 0), reinterpret_cast<LPARAM>(bar));
    }
    void Scroll(UINT code) { Scroll(code, Bar().m_hWnd, palette->m_vertical ? WM_VSCROLL : WM_HSCROLL); }
    LRESULT Wheel(CWnd& window, short delta)
    {
        return window.SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(delta)), MAKELONG(50, 50));
    }
    bool PaintPending() const
    {
        RECT pending{};
        return ::GetUpdateRect(palette->m_hWnd, &pending, FALSE) != FALSE;
    }
};

// Two blocks of 500 pixels from top to bottom: a content of 1000 in a client 400 high, so a range
// up to 998 whose last page begins at 600, a page of 399 and a line step of 39.
constexpr int kLastPage = 600;

// Blocks of 500, 500 and 200 pixels from top to bottom: a content of 1200 in a client 400 high,
// so a range up to 1198 whose thumb ends at 800, and lines that stop where the last block, shorter
// than the view, starts it.
constexpr int kThumbEnd = 800;
constexpr int kLinesEnd = 1000;

TEST_F(PaletteScrolling, AWheelNotchMovesOneThumbnailAndItsGapClampedToTheRange)
{
    struct Case {
        const char* what;
        int size;
        double scale;
        int start;
        short delta;
        int expected;
    };
    const Case cases[] = {
        {"a notch away from the user scrolls back 66 pixels", 64, 1.0, 100, 120, 34},
        {"a notch toward the user scrolls on 66 pixels", 64, 1.0, 0, -120, 66},
        {"two notches at once", 64, 1.0, 0, -240, 132},
        {"half a notch moves half as far", 64, 1.0, 100, 60, 67},
        {"half a notch the other way, truncated toward zero", 64, 1.0, 100, -61, 133},
        {"back past the start stops there", 64, 1.0, 30, 120, 0},
        {"on past the end stops where the thumb ends", 64, 1.0, 780, -120, kThumbEnd},
        // Lines bring the short last block to the view's start, past the thumb's end.
        {"on from where lines brought the last block moves nothing", 64, 1.0, kLinesEnd, -120, kLinesEnd},
        {"back from where lines brought the last block", 64, 1.0, kLinesEnd, 120, kLinesEnd - 66},
        {"on from a line past the thumb's end moves nothing", 64, 1.0, 839, -120, 839},
        {"back from a line past the thumb's end to within it", 64, 1.0, 839, 120, 773},
        {"smaller thumbnails move less", 32, 1.0, 0, -120, 34},
        {"at twice the interface scale", 64, 2.0, 0, -120, 130},
    };
    Place(true, {500, 500, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ThumbnailsSizeScope size(c.size);
        const uitest::InterfaceScale interfaceScale(c.scale);
        StartAt(c.start);
        EXPECT_EQ(Wheel(*palette, c.delta), TRUE);
        EXPECT_EQ(palette->m_scrollPos, c.expected);
        EXPECT_EQ(ScrollInfoOf(palette->m_vScrollBar).nPos, std::min(c.expected, kThumbEnd)) << "the bar ends there";
        EXPECT_EQ(palette->GetScrollOffset(), CPoint(0, -c.expected));
        EXPECT_TRUE(palette->m_hoverStale);
    }
}

TEST_F(PaletteScrolling, TheWheelMovesASideBySidePaletteAlongItsOwnBar)
{
    Place(false, {400, 400});
    StartAt(0);
    EXPECT_EQ(Wheel(*palette, -120), TRUE);
    EXPECT_EQ(palette->m_scrollPos, 66);
    EXPECT_EQ(ScrollInfoOf(palette->m_hScrollBar).nPos, 66);
    EXPECT_EQ(palette->GetScrollOffset(), CPoint(-66, 0));
}

TEST_F(PaletteScrolling, EachScrollCodeMovesByItsStepPageOrEnd)
{
    struct Case {
        const char* what;
        UINT code;
        int start;
        int barPosition; // Negative: the bar shows the start.
        int expected;
    };
    const Case cases[] = {
        {"a line up", SB_LINEUP, 100, -1, 61},
        {"a line up near the start stops there", SB_LINEUP, 20, -1, 0},
        {"a line down", SB_LINEDOWN, 100, -1, 139},
        // The last block is longer than the view: a line down stops where the last page begins.
        {"a line down near the end", SB_LINEDOWN, 590, -1, kLastPage},
        {"a page up", SB_PAGEUP, 500, -1, 101},
        {"a page up near the start", SB_PAGEUP, 300, -1, 0},
        {"a page down", SB_PAGEDOWN, 100, -1, 499},
        {"a page down near the end", SB_PAGEDOWN, 300, -1, kLastPage},
        {"the thumb released where the bar shows it", SB_THUMBPOSITION, 100, 250, 250},
        {"the thumb dragged where the bar shows it", SB_THUMBTRACK, 100, 250, 250},
        {"the top", SB_TOP, 300, -1, 0},
        // Where the bar's thumb ends, not the range's maximum that would show no block.
        {"the bottom", SB_BOTTOM, 300, -1, kLastPage},
        {"the end of a scroll", SB_ENDSCROLL, 300, -1, 300},
        {"a code after the end of a scroll", SB_ENDSCROLL + 1, 300, -1, 300},
    };
    Place(true, {500, 500});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(c.start, c.barPosition);
        Scroll(c.code);
        EXPECT_EQ(palette->m_scrollPos, c.expected);
        EXPECT_TRUE(palette->m_hoverStale);
        const bool moved = c.expected != c.start;
        EXPECT_EQ(PaintPending(), moved);
        if (moved) {
            EXPECT_EQ(ScrollInfoOf(palette->m_vScrollBar).nPos, c.expected);
        }
    }
}

TEST_F(PaletteScrolling, LinesRightBringAShortLastBlockToTheViewsStart)
{
    // 600 pixels of content in a view 300 wide: a range up to 598, the last page at 300, a line
    // step of 29. The last block, 200 wide, is narrower than the view.
    Place(false, {400, 200});
    const CThmbStudyInfo* last = palette->m_blocks.back();
    StartAt(290);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(palette->m_scrollPos, 319) << "past the last page";
    for (int line = 0; line < 10; ++line)
        Scroll(SB_LINERIGHT);
    EXPECT_EQ(palette->m_scrollPos, last->m_origin.x);
    EXPECT_EQ(palette->m_scrollPos, 598 - 200 + 2);
    EXPECT_EQ(palette->GetScrollOffset().x + last->m_origin.x, 0) << "the last block starts the view";
    // The bar cannot go past its last page.
    EXPECT_EQ(ScrollInfoOf(palette->m_hScrollBar).nPos, 300);
    Scroll(SB_LINELEFT);
    EXPECT_EQ(palette->m_scrollPos, 400 - 29);
}

TEST_F(PaletteScrolling, LinesRightStopAtTheLastPageWhenTheLastBlockIsWiderThanTheView)
{
    Place(false, {200, 400});
    StartAt(290);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(palette->m_scrollPos, 300);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(palette->m_scrollPos, 300);
}

TEST_F(PaletteScrolling, TheBarsOwnKeysScrollThePalette)
{
    Place(true, {500, 500});
    StartAt(100);
    palette->m_vScrollBar.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(palette->m_scrollPos, 139);
    palette->m_vScrollBar.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(palette->m_scrollPos, 538);
    palette->m_vScrollBar.SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(palette->m_scrollPos, 0);
}

TEST_F(PaletteScrolling, MessagesOfOtherBarsOrWithoutBlocksChangeNothing)
{
    CThumbnailPaletteWnd::CThumbnailsScrollBar foreign;
    ASSERT_TRUE(foreign.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 17, 100), &parent, 7));
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    range.nMax = 998;
    range.nPage = 399;
    range.nPos = 100;
    (void)foreign.SetScrollInfo(&range, FALSE);
    (void)palette->m_hScrollBar.SetScrollInfo(&range, FALSE);

    struct Case {
        const char* what;
        UINT message;
        HWND bar;
    };
    Place(true, {500, 500});
    const Case cases[] = {
        {"the other direction's message from the vertical bar", WM_HSCROLL, palette->m_vScrollBar.m_hWnd},
        {"the palette's horizontal bar while it stands", WM_VSCROLL, palette->m_hScrollBar.m_hWnd},
        {"a bar of another window", WM_VSCROLL, foreign.m_hWnd},
        {"no bar at all", WM_VSCROLL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_TOP, SB_BOTTOM}) {
            StartAt(100);
            Scroll(code, c.bar, c.message);
            EXPECT_EQ(palette->m_scrollPos, 100);
            EXPECT_FALSE(palette->m_hoverStale);
            EXPECT_FALSE(PaintPending());
        }
    }

    SCOPED_TRACE("the palette's own bar without blocks");
    for (CThmbStudyInfo* block : palette->m_blocks)
        block->DestroyBlock();
    palette->m_blocks.clear();
    (void)palette->m_vScrollBar.SetScrollInfo(&range, FALSE);
    for (const UINT code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM}) {
        StartAt(100);
        Scroll(code);
        EXPECT_EQ(palette->m_scrollPos, 100);
        EXPECT_FALSE(palette->m_hoverStale);
        EXPECT_FALSE(PaintPending());
    }
    foreign.DestroyWindow();
}

// A window that counts the wheel messages its children leave to it.
class WheelCounter : public CWnd {
public:
    int wheels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL)
            ++wheels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(PaletteScrolling, WithoutScrollInformationTheWheelGoesToTheParent)
{
    WheelCounter counter;
    ASSERT_TRUE(counter.CreateEx(0, nullptr, L"Wheels", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 400}, nullptr, 0));
    CThumbnailPaletteWnd child(true);
    ASSERT_TRUE(child.Create(&counter));
    child.m_layoutStale = false;

    // While its bar stands the palette keeps the wheel.
    EXPECT_EQ(Wheel(child, -120), TRUE);
    EXPECT_EQ(counter.wheels, 0);

    child.m_vScrollBar.DestroyWindow();
    (void)Wheel(child, -120);
    EXPECT_EQ(counter.wheels, 1);
    EXPECT_EQ(child.m_scrollPos, 0);
    child.DestroyWindow();
    counter.DestroyWindow();
}

}
}
