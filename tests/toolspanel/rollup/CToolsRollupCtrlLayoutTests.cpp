// The roll-up's stack on a 200 x 300 page: groups one pixel apart at the page's width, the
// scroll position kept between the page's bottom and top, the wheel, collapsing with the stored
// expanded state and the active-view refresh, widening, and a group grown to its caption.
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/HookFunctions.h"
#include "settings/ToolBoxState.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace rolluptest {
namespace {

std::vector<std::pair<HWND, WPARAM>>* s_seen = nullptr;

class RollupLayout : public RollupTest {
protected:
    void Wheel(int delta)
    {
        const CRect page = ScreenRectOf(*m_page);
        m_page->SendMessage(
            WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16,
            static_cast<LPARAM>(MAKELONG(static_cast<WORD>(page.left + 10), static_cast<WORD>(page.top + 10))));
    }
    int GroupTop(int index) { return PageRectOf(*m_page, Box(index)).top; }
    int GroupBottom(int index) { return PageRectOf(*m_page, Box(index)).bottom; }
};

// The regular interface font's character height, as the font reports it.
int RegularCharacterHeight()
{
    CClientDC dc(nullptr);
    const HGDIOBJ previous = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle()));
    TEXTMETRICW metrics{};
    EXPECT_TRUE(dc.GetTextMetrics(&metrics));
    dc.SelectObject(previous);
    return metrics.tmHeight;
}

TEST_F(RollupLayout, TheCaptionBandIsTheRegularTextHeightAndFourPixelsAtTheScale)
{
    // The text height is the character height and 2, or 5 from 15 pixels on; the band adds
    // 4 x scale, truncated. The character heights are the headless host's regular font's.
    struct Case {
        double scale;
        int characterHeight;
        int band;
    };
    const Case cases[] = {
        {1.0, 14, 14 + 2 + 4},
        // Exactly 15 pixels: the larger room; 4.4 truncated.
        {1.1, 15, 15 + 5 + 4},
        {1.5, 21, 21 + 5 + 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const InterfaceScale scale(c.scale);
        MakePage(L"Band");
        ASSERT_NE(Add(0x40001, 50), nullptr);
        ASSERT_NE(Add(0x40002, 50, ""), nullptr);
        EXPECT_EQ(RegularCharacterHeight(), c.characterHeight);
        EXPECT_EQ(Box(0).GetMargins(), CRect(0, c.band, 0, 0));
        // A group without a caption has no band at all.
        EXPECT_EQ(Box(1).GetMargins(), CRect(0, 0, 0, 0));
        EXPECT_EQ(PageRectOf(*m_page, Box(1)).top, c.band + 51);
    }
}

TEST_F(RollupLayout, GroupsStackOnePixelApartAtThePagesWidth)
{
    TestSubDialog* first = Add(0x40001, 60);
    TestSubDialog* second = Add(0x40002, 40);
    ASSERT_NE(second, nullptr);
    const int band = BandHeight();
    EXPECT_EQ(PageRectOf(*m_page, Box(0)), CRect(0, 0, kPageWidth, band + 60));
    EXPECT_EQ(PageRectOf(*m_page, *first), CRect(0, band, kPageWidth, band + 60));
    EXPECT_EQ(PageRectOf(*m_page, Box(1)), CRect(0, band + 61, kPageWidth, 2 * band + 101));
    EXPECT_EQ(PageRectOf(*m_page, *second), CRect(0, 2 * band + 61, kPageWidth, 2 * band + 101));
    EXPECT_EQ(m_page->GetContentHeight(), 2 * band + 102);
    EXPECT_TRUE(first->IsWindowVisible());
}

TEST_F(RollupLayout, TheScrollPositionStaysBetweenThePagesBottomAndTop)
{
    struct Case {
        const char* what;
        std::vector<int> heights;
        std::vector<int> wheels;
        int collapse; // the group collapsed after the wheels, or -1
        bool atTop;   // the stack starts at the page's top
        bool endsAtBottom;
    };
    const Case cases[] = {
        {"a short stack stays at the top, whatever the wheel", {50, 50}, {-120, -1200, 240}, -1, true, false},
        {"scrolled to the bottom the last group ends at the page's bottom", {150, 150, 150}, {-1200}, -1, false, true},
        {"collapsing at the bottom moves the stack down to keep it there", {150, 150, 150}, {-1200}, 2, false, true},
        {"collapsing when the rest fits moves the stack back to the top", {150, 150}, {-1200}, 1, true, false},
        {"the wheel back up stops at the top", {150, 150, 150}, {-1200, 2400}, -1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePage(L"Layout");
        for (std::size_t i = 0; i < c.heights.size(); ++i)
            ASSERT_NE(Add(0x40001 + static_cast<int>(i), c.heights[i]), nullptr);
        for (const int delta : c.wheels)
            Wheel(delta);
        if (c.collapse >= 0)
            m_page->SetExpanded(c.collapse, false, false);
        const int last = m_page->GetEntryCount() - 1;
        EXPECT_LE(m_page->GetScrollPos(), 0);
        if (c.atTop) {
            EXPECT_EQ(GroupTop(0), 0);
        }
        if (c.endsAtBottom) {
            // The stack's end is the last group's one-pixel gap: the box itself stops a pixel
            // above the page's bottom.
            EXPECT_EQ(GroupBottom(last), kPageHeight - 1);
        }
        EXPECT_EQ(GroupTop(0), m_page->GetScrollPos());
    }
}

TEST_F(RollupLayout, ANotchOfTheWheelMovesThirtyPixels)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Add(0x40001 + i, 150), nullptr);
    struct Case {
        int delta;
        int moved;
    };
    const Case cases[] = {{-120, -30}, {-3, 0}, {-240, -60}, {120, 30}, {-7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        const int before = GroupTop(0);
        Wheel(c.delta);
        EXPECT_EQ(GroupTop(0) - before, c.moved);
    }
}

TEST_F(RollupLayout, TheWheelOutsideThePageIsNotTaken)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(Add(0x40001 + i, 150), nullptr);
    const LRESULT taken = m_page->SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-120)) << 16,
                                              static_cast<LPARAM>(MAKELONG(5, 5)));
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(m_page->GetScrollPos(), 0);
}

TEST_F(RollupLayout, CollapsingStoresTheStateAndExpandingRefreshesTheSubDialog)
{
    TestSubDialog* subDialog = Add(0x40001, 80, "RollupLayoutCollapse");
    TestSubDialog* fixed = Add(0x40002, 80, "RollupLayoutFixed", {false});
    ASSERT_NE(fixed, nullptr);
    subDialog->Register();
    fixed->Register();
    Settings::SetToolBoxExpandState(L"RollupLayoutFixed", true);

    m_page->SetExpanded(0, false, false);
    EXPECT_FALSE(m_page->IsExpanded(0));
    EXPECT_FALSE(subDialog->IsWindowVisible());
    EXPECT_EQ(PageRectOf(*m_page, Box(0)).Height(), BandHeight());
    EXPECT_FALSE(Box(0).IsExpandedFlag());
    EXPECT_EQ(subDialog->viewNotifications, 0);
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetToolBoxExpandState(L"RollupLayoutCollapse"));

    m_page->SetExpanded(0, true, false);
    EXPECT_TRUE(subDialog->IsWindowVisible());
    EXPECT_EQ(subDialog->viewNotifications, 1);
    // The sub-dialog keeps its height through collapsing.
    EXPECT_EQ(PageRectOf(*m_page, *subDialog).Height(), 80);
    Settings::ResetCache();
    EXPECT_TRUE(Settings::GetToolBoxExpandState(L"RollupLayoutCollapse"));

    // A group that cannot collapse stays expanded and stores nothing.
    Settings::SetToolBoxExpandState(L"RollupLayoutFixed", false);
    m_page->SetExpanded(1, false, false);
    EXPECT_TRUE(m_page->IsExpanded(1));
    EXPECT_TRUE(fixed->IsWindowVisible());
    EXPECT_EQ(fixed->viewNotifications, 0);
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetToolBoxExpandState(L"RollupLayoutFixed"));
}

TEST_F(RollupLayout, BadIndicesChangeNothing)
{
    ASSERT_NE(Add(0x40001, 80), nullptr);
    for (const int index : {-1, 1, 7}) {
        SCOPED_TRACE(index);
        m_page->SetExpanded(index, false, true);
        EXPECT_FALSE(m_page->ExpandAndShow(index));
        EXPECT_EQ(m_page->MoveEntry(index, 0), -1);
        EXPECT_EQ(m_page->GetSubDialog(index), nullptr);
        EXPECT_FALSE(m_page->IsExpanded(index));
        m_page->RemoveEntry(index);
    }
    EXPECT_EQ(m_page->GetEntryCount(), 1);
    EXPECT_TRUE(m_page->IsExpanded(0));
    EXPECT_EQ(m_page->InsertSubDialog(L"None", nullptr, -1), -1);
    EXPECT_EQ(m_page->FindGroupBox(nullptr), nullptr);
}

TEST_F(RollupLayout, ASubDialogWiderThanThePageWidensThePageAndTheOthers)
{
    TestSubDialog* narrow = Add(0x40001, 50);
    TestSubDialog* wide = Add(0x40002, 50, "Wide", {}, 260);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(ScreenRectOf(*m_page).Width(), 260);
    EXPECT_EQ(ScreenRectOf(*narrow).Width(), 260);
    EXPECT_EQ(ScreenRectOf(Box(0)).Width(), 260);
    // A narrower one then takes the page's width.
    TestSubDialog* small = Add(0x40003, 50, "Small", {}, 120);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(ScreenRectOf(*small).Width(), 260);
}

TEST_F(RollupLayout, SubDialogsArePlacedByTheLowBitsOfTheirIdentifiers)
{
    TestSubDialog* third = Add(0x40003, 30);
    TestSubDialog* first = Add(0x40001, 30);
    TestSubDialog* last = Add(0x40007, 30);
    TestSubDialog* second = Add(0x40002, 30);
    ASSERT_NE(second, nullptr);
    const std::vector<TestSubDialog*> expected{first, second, third, last};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_page->GetSubDialog(i), expected[static_cast<std::size_t>(i)]) << i;
}

TEST_F(RollupLayout, OnlyTheLowFourBitsPlaceASubDialogAndEqualBitsKeepTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<int> added;
        std::vector<int> expected; // identifiers top to bottom
    };
    const Case cases[] = {
        {"a larger identifier with smaller low bits goes first", {0x10003, 0x20001}, {0x20001, 0x10003}},
        {"equal low bits: the later one goes below", {0x10001, 0x20001}, {0x10001, 0x20001}},
        {"equal low bits among others", {0x20002, 0x10003, 0x10002, 0x30001}, {0x30001, 0x20002, 0x10002, 0x10003}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakePage(L"Order");
        for (const int identifier : c.added)
            ASSERT_NE(Add(identifier, 30), nullptr);
        std::vector<int> order;
        order.reserve(static_cast<std::size_t>(m_page->GetEntryCount()));
        for (int i = 0; i < m_page->GetEntryCount(); ++i)
            order.push_back(m_page->GetSubDialog(i)->GetIdentifier());
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(RollupLayout, AGroupCutShorterThanItsCaptionGrowsToIt)
{
    ASSERT_NE(Add(0x40001, 50), nullptr);
    CToolsGroupBox& box = Box(0);
    box.SetWindowPos(nullptr, 0, 0, kPageWidth, 2, SWP_NOMOVE | SWP_NOZORDER);
    // The caption's line as the regular font sets it in the box's width: one line of the
    // font's character height.
    CClientDC dc(&box);
    const HGDIOBJ previous = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle()));
    CRect line(0, 0, kPageWidth, 0);
    dc.DrawText(L"Group", &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
    EXPECT_EQ(line.Height(), RegularCharacterHeight());
    const CRect rect = ScreenRectOf(box);
    EXPECT_EQ(rect.Height(), line.Height() + 3);
    EXPECT_EQ(rect.Width(), kPageWidth);
}

TEST_F(RollupLayout, AFirstSubDialogThatFillsThePageTakesItsHeight)
{
    TestSubDialog* filling = Add(0x40001, 50, "Group", {true, true, true});
    ASSERT_NE(filling, nullptr);
    const int band = BandHeight();
    EXPECT_EQ(PageRectOf(*m_page, *filling), CRect(0, band, kPageWidth, kPageHeight - 1));
    EXPECT_EQ(m_page->GetContentHeight(), kPageHeight);
    EXPECT_EQ(m_page->GetScrollPos(), 0);
}

TEST_F(RollupLayout, AFirstGroupAsTallAsThePageIsShownAndPlaced)
{
    // The group's rectangle is the one its box was made with, hidden: it is shown all the same.
    // The band's height is measured on a page of its own first.
    ASSERT_NE(Add(0x40001, 20), nullptr);
    const int band = BandHeight();
    MakePage(L"Filled");
    TestSubDialog* filling = Add(0x40001, kPageHeight - band);
    ASSERT_NE(filling, nullptr);
    EXPECT_TRUE(Box(0).IsWindowVisible());
    EXPECT_EQ(PageRectOf(*m_page, Box(0)), CRect(0, 0, kPageWidth, kPageHeight));
    EXPECT_TRUE(filling->IsWindowVisible());
    EXPECT_EQ(PageRectOf(*m_page, *filling), CRect(0, band, kPageWidth, kPageHeight));
    EXPECT_EQ(m_page->GetScrollPos(), 0);
}

TEST_F(RollupLayout, RemovingTheLastGroupHidesThePagesTab)
{
    TestSubDialog* first = Add(0x40001, 50);
    TestSubDialog* second = Add(0x40002, 50);
    ASSERT_NE(second, nullptr);
    m_page->RemoveSubDialog(first);
    EXPECT_EQ(m_page->GetEntryCount(), 1);
    EXPECT_TRUE(m_host.pageRequests.empty());
    EXPECT_EQ(PageRectOf(*m_page, Box(0)).top, 0);
    // The sub-dialog lives on with its own dialog procedure again.
    EXPECT_TRUE(::IsWindow(first->GetSafeHwnd()));
    EXPECT_EQ(::GetWindowLongPtrW(first->GetSafeHwnd(), GWLP_USERDATA), 0);
    m_page->RemoveSubDialog(second);
    ASSERT_EQ(m_host.pageRequests.size(), 1u);
    EXPECT_EQ(m_host.pageRequests[0].page, m_page);
    EXPECT_FALSE(m_host.pageRequests[0].show);
}

TEST_F(RollupLayout, ShowingThePageShowsItToEverySubDialog)
{
    // Each sub-dialog hears the page's own show and hide, with the same flag.
    TestSubDialog* first = Add(0x40001, 50);
    TestSubDialog* second = Add(0x40002, 50);
    ASSERT_NE(second, nullptr);
    std::vector<std::pair<HWND, WPARAM>> seen;
    const HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code >= 0 && sent->message == WM_SHOWWINDOW && s_seen != nullptr)
                s_seen->emplace_back(sent->hwnd, sent->wParam);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    s_seen = &seen;
    m_page->ShowWindow(SW_HIDE);
    m_page->ShowWindow(SW_SHOW);
    s_seen = nullptr;
    UnhookWindowsHookEx(hook);
    auto count = [&](HWND window, WPARAM flag) {
        return std::count(seen.begin(), seen.end(), std::make_pair(window, flag));
    };
    for (TestSubDialog* subDialog : {first, second}) {
        EXPECT_EQ(count(subDialog->GetSafeHwnd(), FALSE), 1);
        EXPECT_EQ(count(subDialog->GetSafeHwnd(), TRUE), 1);
    }
}

}
}
