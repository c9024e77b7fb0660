// The tools panel's tab strip on a headless screen: pages in tab order with and without tabs,
// the selection moving when a selected tab goes, the tab order set from a partial list, the
// strip and its pages placed beside each other at either edge, the tabs' length and tooltips,
// tabs reordered and detached by injected drags, the tabs drawn under the blue and the dark
// look, and the strip's accessible names.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "app/core/DialogFramework.h"
#include "app/tables/RegisteredMessageNames.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/InputRecord.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "settings/ToolBoxState.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/toolspanel/AutomationClient.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/themes/ThemeThread.h"
#include "toolspanel/panel/ToolsPageTable.h"
#include "ui/themes/CThemeInstaller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace toolstabstriptest {

namespace {

constexpr int kPageCount = 12;

UINT DetachMessage()
{
    static const UINT message = RegisterWindowMessageW(kToolsTabDetachMessageName);
    return message;
}

// A page window as the panel has them: it answers the detach message as told and counts it,
// and, when asked to, grows wider as it is shown and has the strip make room for it, as a page
// that lays itself out on showing does.
class TestPage : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == DetachMessage()) {
            ++detaches;
            return detachAnswer;
        }
        if (message == WM_SHOWWINDOW && wParam != FALSE && growOnShow > 0 && strip != nullptr) {
            CRect rect;
            GetClientRect(&rect);
            SetWindowPos(nullptr, 0, 0, rect.Width() + growOnShow, rect.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            growOnShow = 0;
            strip->PlacePage(this);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    int detaches = 0;
    LRESULT detachAnswer = 0;
    int growOnShow = 0;
    CToolsTabCtrl* strip = nullptr;
};

// An owner with its pages (client widths 150, 160, 170, ...) and a strip over them, made on the
// calling thread.
struct StripScene {
    CWnd owner;
    std::vector<std::unique_ptr<TestPage>> pages;
    std::unique_ptr<CToolsTabCtrl> strip;

    ::testing::AssertionResult Make(int height = 400)
    {
        if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP | WS_VISIBLE, 10, 10, 400, 560, nullptr,
                            nullptr))
            return ::testing::AssertionFailure() << "no owner";
        for (int index = 0; index < kPageCount; ++index) {
            pages.push_back(std::make_unique<TestPage>());
            if (!pages.back()->Create(AfxRegisterWndClass(0), L"page", WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, 150 + 10 * index, 100), &owner, 100 + index))
                return ::testing::AssertionFailure() << "no page " << index;
        }
        return NewStrip(height);
    }
    // A new strip over the pages, all shown again and narrow again, as none was added yet.
    ::testing::AssertionResult NewStrip(int height = 400)
    {
        if (strip != nullptr)
            strip->DestroyWindow();
        for (std::size_t index = 0; index < pages.size(); ++index) {
            pages[index]->SetWindowPos(nullptr, 0, 0, 150 + 10 * static_cast<int>(index), 100,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            pages[index]->ShowWindow(SW_SHOW);
        }
        strip = std::make_unique<CToolsTabCtrl>(&owner);
        if (!strip->Create(WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 25, height), 1))
            return ::testing::AssertionFailure() << "no strip";
        for (const auto& page : pages)
            page->strip = strip.get();
        return ::testing::AssertionSuccess();
    }
    void Destroy()
    {
        if (strip != nullptr)
            strip->DestroyWindow();
        strip.reset();
        for (const auto& page : pages)
            page->DestroyWindow();
        pages.clear();
        owner.DestroyWindow();
    }
    // Pages 0 to count - 1 under their own numbers, image i, tooltip "tip i".
    void AddPages(int count, bool detachableLast = false)
    {
        for (int index = 0; index < count; ++index)
            ASSERT_TRUE(strip->AddPage(pages[index].get(), index, index, L"Label", L"tip " + std::to_wstring(index),
                                       detachableLast && index == count - 1));
    }
    std::vector<int> TabbedPages() const
    {
        std::vector<int> tabbed;
        for (const ToolsTabPage& record : strip->GetPages())
            if (record.hasTab)
                tabbed.push_back(record.page);
        return tabbed;
    }
    std::vector<int> Order() const
    {
        std::vector<int> order{42};
        strip->GetPageOrder(order);
        return order;
    }
    CRect InOwner(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(&rect);
        owner.ScreenToClient(&rect);
        return rect;
    }
    // The middle of the page's tab on the screen.
    CPoint TabOnScreen(int page) const
    {
        CPoint point = strip->GetTabRect(page).CenterPoint();
        strip->ClientToScreen(&point);
        return point;
    }
};

class TabStripTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        toolstest::ClearSettings();
        ASSERT_TRUE(m_scene.Make());
    }
    void TearDown() override
    {
        m_scene.Destroy();
        toolstest::ClearSettings();
        qvtest::HeadlessDialogTest::TearDown();
    }
    CToolsTabCtrl& Strip() { return *m_scene.strip; }
    TestPage& Page(int index) { return *m_scene.pages[static_cast<std::size_t>(index)]; }

    // Input as the screen delivers it, handled at once; every event a second after the last, so
    // that two presses never make a double click.
    void Mouse(platform::InputKind kind, POINT screen)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = screen;
        record.button =
            kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
        m_time += 1000;
        record.time = m_time;
        platform::DeliverInput(record);
        qvtest::PumpDialogInput();
    }
    void Press(POINT screen) { Mouse(platform::InputKind::ButtonDown, screen); }
    void MoveTo(POINT screen) { Mouse(platform::InputKind::MouseMove, screen); }
    void Release(POINT screen) { Mouse(platform::InputKind::ButtonUp, screen); }

    StripScene m_scene;
    DWORD m_time = 1000;
};

struct Step {
    enum class Kind { Show, ShowAndSelect, Hide, Order } kind;
    int page = -1;
    std::vector<int> order = {};
};

struct PageCase {
    const char* name;
    int added;
    std::vector<Step> steps;
    int selected;
    std::vector<int> tabbed;
    std::vector<int> order;
};

using Kind = Step::Kind;

}

TEST_F(TabStripTest, PagesTabsAndTheSelectionFollowEachOperation)
{
    const PageCase cases[] = {
        {"added pages have tabs and none is selected", 3, {}, -1, {0, 1, 2}, {0, 1, 2}},
        {"showing with select selects", 3, {{Kind::ShowAndSelect, 1}}, 1, {0, 1, 2}, {0, 1, 2}},
        {"hiding the selected tab selects the next",
         3,
         {{Kind::ShowAndSelect, 1}, {Kind::Hide, 1}},
         2,
         {0, 2},
         {0, 1, 2}},
        {"hiding the selected last tab selects the one before it",
         3,
         {{Kind::ShowAndSelect, 2}, {Kind::Hide, 2}},
         1,
         {0, 1},
         {0, 1, 2}},
        {"the next tab passes over a page without a tab",
         4,
         {{Kind::Hide, 2}, {Kind::ShowAndSelect, 1}, {Kind::Hide, 1}},
         3,
         {0, 3},
         {0, 1, 2, 3}},
        {"hiding the only tab leaves none selected", 1, {{Kind::ShowAndSelect, 0}, {Kind::Hide, 0}}, -1, {}, {0}},
        {"showing a page before the selected tab without selecting keeps the selection on its page",
         4,
         {{Kind::ShowAndSelect, 2}, {Kind::Hide, 0}, {Kind::Show, 0}},
         2,
         {0, 1, 2, 3},
         {0, 1, 2, 3}},
        {"hiding another tab keeps the selection on its page",
         3,
         {{Kind::ShowAndSelect, 2}, {Kind::Hide, 0}},
         2,
         {1, 2},
         {0, 1, 2}},
        {"a page shown again gets its tab back in its place",
         3,
         {{Kind::Hide, 1}, {Kind::Show, 1}},
         -1,
         {0, 1, 2},
         {0, 1, 2}},
        {"a page shown again and selected is the one selected",
         4,
         {{Kind::ShowAndSelect, 3}, {Kind::Hide, 1}, {Kind::ShowAndSelect, 1}},
         1,
         {0, 1, 2, 3},
         {0, 1, 2, 3}},
        {"showing a number the strip does not hold does nothing", 2, {{Kind::ShowAndSelect, 7}}, -1, {0, 1}, {0, 1}},
        {"hiding a page twice changes nothing more",
         3,
         {{Kind::ShowAndSelect, 0}, {Kind::Hide, 1}, {Kind::Hide, 1}},
         0,
         {0, 2},
         {0, 1, 2}},
        {"the neighbour of a hidden tab is the next in tab order, not by number",
         3,
         {{Kind::Order, -1, {2, 0, 1}}, {Kind::ShowAndSelect, 0}, {Kind::Hide, 0}},
         1,
         {2, 1},
         {2, 0, 1}},
        {"the selection stays on its page through a new order",
         3,
         {{Kind::ShowAndSelect, 1}, {Kind::Order, -1, {2, 1, 0}}},
         1,
         {2, 1, 0},
         {2, 1, 0}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_scene.NewStrip());
        m_scene.AddPages(c.added);
        for (const Step& step : c.steps) {
            switch (step.kind) {
            case Kind::Show:
                Strip().ShowPage(step.page, false);
                break;
            case Kind::ShowAndSelect:
                Strip().ShowPage(step.page, true);
                break;
            case Kind::Hide:
                Strip().HidePage(step.page);
                break;
            case Kind::Order:
                Strip().SetPageOrder(step.order);
                break;
            }
        }
        EXPECT_EQ(Strip().GetSelectedPage(), c.selected);
        EXPECT_EQ(m_scene.TabbedPages(), c.tabbed);
        EXPECT_EQ(m_scene.Order(), c.order);
        EXPECT_EQ(Strip().GetFirstTabbedPage(), c.tabbed.empty() ? -1 : c.tabbed.front());
        EXPECT_EQ(Strip().GetItemCount(), static_cast<int>(c.tabbed.size())) << "one tab item per tabbed page";
        for (int index = 0; index < static_cast<int>(c.tabbed.size()); ++index) {
            const ToolsTabPage* shown = Strip().GetShownPage(index);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->page, c.tabbed[static_cast<std::size_t>(index)]);
            TCITEMW item{};
            item.mask = TCIF_PARAM | TCIF_IMAGE;
            ASSERT_TRUE(Strip().GetItem(index, &item));
            EXPECT_EQ(item.lParam, reinterpret_cast<LPARAM>(shown->window)) << "the tab item carries its window";
            EXPECT_EQ(item.iImage, shown->page) << "and its page's image";
        }
        EXPECT_EQ(Strip().GetShownPage(static_cast<int>(c.tabbed.size())), nullptr);
        for (int page = 0; page < c.added; ++page) {
            SCOPED_TRACE(page);
            const bool tabbed = std::find(c.tabbed.begin(), c.tabbed.end(), page) != c.tabbed.end();
            EXPECT_EQ(Strip().HasTab(page), tabbed);
            ASSERT_NE(Strip().FindPage(page), nullptr) << "a page without a tab is still found";
            // Only the selected page's window shows; added pages are hidden until selected.
            EXPECT_EQ(Page(page).IsWindowVisible() != FALSE, page == c.selected);
        }
    }
}

TEST_F(TabStripTest, ThePageOrderMovesListedPagesToTheirPlaceInTurn)
{
    const struct {
        const char* name;
        std::vector<int> list;
        std::vector<int> order;
    } cases[] = {
        {"a partial list puts its pages first", {3, 1}, {3, 1, 0, 2}},
        {"an empty list changes nothing", {}, {0, 1, 2, 3}},
        {"a repeated page stands at its first place only", {2, 2, 0}, {2, 0, 1, 3}},
        {"an unknown number keeps the page standing at its place", {9, 2}, {0, 2, 1, 3}},
        {"pages listed after an unknown number still move", {3, 9, 2}, {3, 0, 2, 1}},
        {"a page already settled before its place stays", {2, 9, 0}, {2, 0, 1, 3}},
        {"a list longer than the strip stops at its end", {1, 0, 3, 2, 7, 8}, {1, 0, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_scene.NewStrip());
        m_scene.AddPages(4);
        Strip().HidePage(1);
        Strip().SetPageOrder(c.list);
        EXPECT_EQ(m_scene.Order(), c.order);
        std::vector<int> tabbed = c.order;
        std::erase(tabbed, 1);
        EXPECT_EQ(m_scene.TabbedPages(), tabbed) << "the page without a tab keeps its place in the order";
    }
}

TEST_F(TabStripTest, APageNumberIsAddedOnlyOnce)
{
    m_scene.AddPages(1);
    EXPECT_FALSE(Strip().AddPage(&Page(1), 5, 0, L"again", L"", true));
    ASSERT_EQ(Strip().GetPages().size(), 1u);
    EXPECT_EQ(Strip().GetPages()[0].window, &Page(0));
    EXPECT_EQ(Strip().GetPages()[0].image, 0);
    EXPECT_FALSE(Strip().GetPages()[0].detachable);
    EXPECT_EQ(Strip().GetItemCount(), 1);
    EXPECT_NE(Page(1).IsWindowVisible(), FALSE) << "the refused window is left as it was";
    EXPECT_EQ(m_scene.InOwner(Page(1)), CRect(0, 0, 160, 100)) << "and where it was";
    EXPECT_FALSE(Strip().HasTab(5));
}

TEST_F(TabStripTest, TheStripAndThePagesLieBesideEachOtherAtEitherEdge)
{
    ASSERT_EQ(GetSystemMetrics(SM_CXBORDER), 1) << "the places below are worked for one-pixel borders";
    ASSERT_EQ(Strip().GetTabThickness(), 22);
    EXPECT_EQ(Strip().GetPlacement(), CToolsTabCtrl::kTabsRight) << "a new strip runs along the right edge";
    EXPECT_NE(Strip().GetStyle() & TCS_RIGHT, 0u);
    EXPECT_EQ(Strip().GetStyle() & TCS_MULTILINE, 0u);
    for (const DWORD style : {TCS_VERTICAL, TCS_FIXEDWIDTH, TCS_OWNERDRAWFIXED, TCS_HOTTRACK, TCS_TOOLTIPS})
        EXPECT_NE(Strip().GetStyle() & style, 0u) << std::hex << style;

    // Each added page goes 3 pixels in, from 2 below the strip's top to 2 above its bottom, as
    // wide as it is; the strip, 25 wide, 4 past the widest page.
    m_scene.AddPages(3); // client widths 150, 160, 170
    EXPECT_EQ(m_scene.InOwner(Page(0)), CRect(3, 2, 153, 398));
    EXPECT_EQ(m_scene.InOwner(Page(2)), CRect(3, 2, 173, 398));
    EXPECT_EQ(m_scene.InOwner(Strip()), CRect(174, 0, 199, 400));

    // Fitted to a page area: every page as wide as the widest, the strip over the area's height.
    Strip().SetPageArea(CRect(0, 10, 400, 410));
    Strip().RecalcLayout();
    const struct {
        const char* name;
        bool left;
        CRect strip;
        int pageLeft;
        int requiredWidth;
    } cases[] = {
        // Tabs left: the strip at the edge, pages 27 in; the panel needs up to a page's right
        // edge and one more.
        {"left", true, CRect(0, 10, 25, 410), 27, 198},
        // Tabs right: the panel needs up to the strip's right edge.
        {"right", false, CRect(174, 10, 199, 410), 3, 199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.left)
            Strip().PlaceTabsLeft();
        else
            Strip().PlaceTabsRight();
        EXPECT_EQ(Strip().GetPlacement(), c.left ? CToolsTabCtrl::kTabsLeft : CToolsTabCtrl::kTabsRight);
        EXPECT_EQ((Strip().GetStyle() & TCS_RIGHT) != 0, !c.left);
        EXPECT_EQ(m_scene.InOwner(Strip()), c.strip);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(m_scene.InOwner(Page(page)), CRect(c.pageLeft, 12, c.pageLeft + 170, 408)) << page;
        EXPECT_EQ(Strip().GetRequiredWidth(), c.requiredWidth);
    }

    // A wider page added later pushes the strip out.
    ASSERT_TRUE(Strip().AddPage(&Page(5), -1, 5, L"", L"", false)); // 200 wide
    EXPECT_EQ(m_scene.InOwner(Page(5)), CRect(3, 12, 203, 408));
    EXPECT_EQ(m_scene.InOwner(Strip()), CRect(204, 10, 229, 410));
    EXPECT_EQ(Strip().GetRequiredWidth(), 229);

    Strip().PlaceTabsLeft();
    for (const int page : {0, 1, 2, 5})
        Strip().HidePage(page);
    EXPECT_EQ(Strip().GetRequiredWidth(), 25) << "with the tabs left and no tabbed page, the strip alone";
}

TEST_F(TabStripTest, TabsShareTheStripUpToFourThicknessesLong)
{
    const struct {
        int height;
        int tabs;
        int length;
    } cases[] = {
        {420, 3, 88},  // (420 - 6 - 10) / 3 = 134, held at 4 x 22
        {500, 12, 38}, // (500 - 24 - 10) / 12
        {40, 12, 1},   // (40 - 24 - 10) / 12 = 0: still one pixel each
        {10, 3, 1},    // (10 - 6 - 10) / 3 below zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(m_scene.NewStrip(c.height));
        for (int page = 0; page < c.tabs; ++page)
            ASSERT_TRUE(Strip().AddPage(&Page(page), -1, page, L"", L"", false));
        // The tabs stand on the strip's right side, 2 pixels from its outer edge, one below the
        // other from 2 pixels below its top.
        for (int page = 0; page < c.tabs; ++page) {
            const int top = 2 + page * c.length;
            EXPECT_EQ(Strip().GetTabRect(page), CRect(1, top, 23, top + c.length)) << page;
        }
        Strip().HidePage(0);
        EXPECT_TRUE(Strip().GetTabRect(0).IsRectEmpty()) << "a page without a tab has no tab rectangle";
    }
    // The length follows the strip's height.
    ASSERT_TRUE(m_scene.NewStrip(500));
    m_scene.AddPages(12);
    EXPECT_EQ(Strip().GetTabRect(0).Height(), 38);
    Strip().SetWindowPos(nullptr, 0, 0, 25, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(Strip().GetTabRect(0).Height(), 22) << "(300 - 24 - 10) / 12";
}

TEST_F(TabStripTest, EveryTabWithATooltipHasAToolOverIt)
{
    ASSERT_TRUE(m_scene.NewStrip(420));
    const std::vector<std::wstring> tips{L"Tools", L"", L"Measurements", L"Sections"};
    for (int page = 0; page < 4; ++page)
        ASSERT_TRUE(Strip().AddPage(&Page(page), -1, page, L"", tips[static_cast<std::size_t>(page)], false));
    CToolTipCtrl* tooltip = Strip().GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    ASSERT_NE(tooltip->GetSafeHwnd(), nullptr);
    const auto tools = [&] {
        std::vector<std::pair<int, std::wstring>> found;
        for (int id = 1; id <= 8; ++id) {
            TOOLINFOW info{};
            if (tooltip->GetToolInfo(info, &Strip(), static_cast<UINT_PTR>(id)) == FALSE)
                continue;
            std::wstring text;
            tooltip->GetText(text, &Strip(), static_cast<UINT_PTR>(id));
            const ToolsTabPage* shown = Strip().GetShownPage(id - 1);
            EXPECT_NE(shown, nullptr) << id;
            if (shown != nullptr) {
                EXPECT_EQ(CRect(info.rect), Strip().GetTabRect(shown->page)) << "over its tab";
            }
            found.emplace_back(id, text);
        }
        return found;
    };
    using Tools = std::vector<std::pair<int, std::wstring>>;
    EXPECT_EQ(tools(), (Tools{{1, L"Tools"}, {3, L"Measurements"}, {4, L"Sections"}}));
    EXPECT_EQ(tooltip->GetToolCount(), 3);
    Strip().HidePage(0);
    EXPECT_EQ(tools(), (Tools{{2, L"Measurements"}, {3, L"Sections"}})) << "the tools follow the tabs";
    Strip().SetPageOrder({3});
    EXPECT_EQ(tools(), (Tools{{1, L"Sections"}, {3, L"Measurements"}}));
    EXPECT_EQ(tooltip->GetToolCount(), 2);
}

TEST_F(TabStripTest, AMoveOverATabIsHandedToTheTooltipOnItsWayToTheStrip)
{
    ASSERT_TRUE(m_scene.NewStrip(420));
    ASSERT_TRUE(Strip().AddPage(&Page(0), -1, 0, L"", L"Tools", false));
    ASSERT_TRUE(Strip().AddPage(&Page(1), -1, 1, L"", L"", false));
    ASSERT_TRUE(Strip().AddPage(&Page(2), -1, 2, L"", L"Measurements", false));
    const HWND tip = Strip().GetToolTip()->GetSafeHwnd();
    const auto restOver = [&](int page) {
        const CPoint at = Strip().GetTabRect(page).CenterPoint();
        MSG move{Strip().GetSafeHwnd(),
                 WM_MOUSEMOVE,
                 0,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(at.x), static_cast<WORD>(at.y))),
                 0,
                 {}};
        CWnd::WalkPreTranslateTree(nullptr, &move);
        SendMessageW(tip, WM_TIMER, platform::TooltipControl::kInitialTimer, 0);
        wchar_t text[64] = {};
        GetWindowTextW(tip, text, 64);
        return IsWindowVisible(tip) != FALSE ? std::wstring(text) : std::wstring();
    };
    EXPECT_EQ(restOver(2), L"Measurements");
    EXPECT_EQ(restOver(0), L"Tools");
    EXPECT_EQ(restOver(1), L"") << "a tab without a tooltip shows none";
}

// --- Dragging -----------------------------------------------------------------------------------

TEST_F(TabStripTest, APressStartsADragOnlyWhenTheStripStaysWhereItWas)
{
    ASSERT_TRUE(m_scene.NewStrip(500));
    m_scene.AddPages(6);
    Strip().ShowPage(0, true);
    const struct {
        const char* name;
        int pressed;
        int growOnShow;
        bool dragging;
    } cases[] = {
        {"a press on another tab", 2, 0, true},
        {"a press on the selected tab", 2, 0, true},
        {"a selection that widens the page past the others moves the strip", 4, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Page(c.pressed).growOnShow = c.growOnShow;
        const CPoint tab = m_scene.TabOnScreen(c.pressed);
        const CRect before = m_scene.InOwner(Strip());
        Press(tab);
        EXPECT_EQ(Strip().GetSelectedPage(), c.pressed);
        EXPECT_NE(Page(c.pressed).IsWindowVisible(), FALSE);
        EXPECT_EQ(m_scene.InOwner(Strip()) != before, c.growOnShow > 0);
        EXPECT_EQ(::GetCapture() == Strip().GetSafeHwnd(), c.dragging);
        // Over the next tab while the button is held: the dragged tab moves only in a drag.
        MoveTo(m_scene.TabOnScreen(c.pressed + 1));
        std::vector<int> order{0, 1, 2, 3, 4, 5};
        if (c.dragging)
            std::swap(order[static_cast<std::size_t>(c.pressed)], order[static_cast<std::size_t>(c.pressed + 1)]);
        EXPECT_EQ(m_scene.Order(), order);
        Release(m_scene.TabOnScreen(c.pressed + 1));
        EXPECT_EQ(::GetCapture(), nullptr) << "the button's release ends the drag";
        Strip().SetPageOrder({0, 1, 2, 3, 4, 5});
    }
}

TEST_F(TabStripTest, APressHandledAfterTheButtonWentUpSelectsWithoutADrag)
{
    ASSERT_TRUE(m_scene.NewStrip(500));
    m_scene.AddPages(4);
    Strip().ShowPage(0, true);
    // The press reaches the strip late, the button already up again: a click, no drag.
    ASSERT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
    const CPoint tab = Strip().GetTabRect(2).CenterPoint();
    Strip().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(tab.x, tab.y)));
    EXPECT_EQ(Strip().GetSelectedPage(), 2);
    EXPECT_EQ(::GetCapture(), nullptr);
    MoveTo(m_scene.TabOnScreen(3));
    EXPECT_EQ(m_scene.Order(), (std::vector<int>{0, 1, 2, 3})) << "moves reorder nothing";
}

TEST_F(TabStripTest, ADraggedTabTakesThePlaceOfTheTabItIsDraggedOver)
{
    const struct {
        const char* name;
        int over;
        bool locked;
        std::vector<int> order;
    } cases[] = {
        {"over the next tab the two swap", 2, false, {0, 2, 1, 3, 4, 5}},
        {"further down it moves there and the others move up", 4, false, {0, 2, 3, 4, 1, 5}},
        {"upwards it moves before the tab", 0, false, {1, 0, 2, 3, 4, 5}},
        {"a locked order stays", 4, true, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::SetToolBoxTabsOrderLocked(c.locked);
        ASSERT_TRUE(m_scene.NewStrip(500));
        m_scene.AddPages(6);
        Strip().ShowPage(0, true);
        const CPoint overTab = m_scene.TabOnScreen(c.over);
        Press(m_scene.TabOnScreen(1));
        MoveTo(overTab);
        EXPECT_EQ(m_scene.Order(), c.order);
        EXPECT_EQ(m_scene.TabbedPages(), c.order);
        // The tab under the cursor is the dragged page's, and selected.
        CPoint cursor = overTab;
        Strip().ScreenToClient(&cursor);
        EXPECT_EQ(Strip().HitTestTab(cursor), c.locked ? c.over : 1);
        EXPECT_EQ(Strip().GetSelectedPage(), 1);
        EXPECT_NE(Page(1).IsWindowVisible(), FALSE);
        Release(overTab);
        // Moves after the release reorder nothing.
        MoveTo(m_scene.TabOnScreen(5));
        EXPECT_EQ(m_scene.Order(), c.order);
    }
    Settings::SetToolBoxTabsOrderLocked(false);
}

TEST_F(TabStripTest, CancelModeAndALostCaptureEndTheDrag)
{
    const struct {
        const char* name;
        bool cancelMode;
    } cases[] = {
        {"cancel mode", true},
        {"capture taken by another window", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_scene.NewStrip(500));
        m_scene.AddPages(6);
        Press(m_scene.TabOnScreen(1));
        ASSERT_EQ(::GetCapture(), Strip().GetSafeHwnd());
        if (c.cancelMode) {
            Strip().SendMessage(WM_CANCELMODE);
        } else {
            Page(5).SetCapture();
            ::ReleaseCapture();
        }
        MoveTo(m_scene.TabOnScreen(3));
        EXPECT_EQ(m_scene.Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        Release(m_scene.TabOnScreen(3));
    }
}

TEST_F(TabStripTest, ADetachablePageDraggedOutIsAskedToLeaveAndComesBackWhenItStays)
{
    const struct {
        const char* name;
        LRESULT answer;
        bool tabAfter;
    } cases[] = {
        {"a page that stays gets its tab back, selected", 0, true},
        {"a page that leaves keeps no tab", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_scene.NewStrip(500));
        m_scene.AddPages(4, true); // page 3 detachable
        Strip().ShowPage(0, true);
        Page(3).detaches = 0;
        Page(3).detachAnswer = c.answer;
        const CPoint tab = m_scene.TabOnScreen(3);
        Press(tab);
        MoveTo(CPoint(tab.x, tab.y + 3));
        EXPECT_EQ(Page(3).detaches, 0) << "inside the strip it is still a drag";
        MoveTo(CPoint(tab.x - 40, tab.y));
        EXPECT_EQ(Page(3).detaches, 1);
        EXPECT_EQ(Strip().HasTab(3), c.tabAfter);
        EXPECT_EQ(Strip().GetSelectedPage(), c.tabAfter ? 3 : 2) << "a page that left hands the selection on";
        EXPECT_EQ(m_scene.Order(), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_NE(::GetCapture(), Strip().GetSafeHwnd()) << "the detach ends the drag";
        MoveTo(CPoint(tab.x - 60, tab.y));
        EXPECT_EQ(Page(3).detaches, 1) << "asked once";
        Release(CPoint(tab.x - 60, tab.y));
    }
    // A page that is not detachable is dragged out of the strip without being asked.
    ASSERT_TRUE(m_scene.NewStrip(500));
    m_scene.AddPages(4);
    Page(3).detaches = 0;
    const CPoint tab = m_scene.TabOnScreen(3);
    Press(tab);
    MoveTo(CPoint(tab.x - 40, tab.y));
    EXPECT_EQ(Page(3).detaches, 0);
    EXPECT_TRUE(Strip().HasTab(3));
    Release(CPoint(tab.x - 40, tab.y));

    // A detachable page whose window went while its tab was dragged cannot leave: it gets its
    // tab back, selected.
    ASSERT_TRUE(m_scene.NewStrip(500));
    m_scene.AddPages(4, true);
    Strip().ShowPage(0, true);
    Page(3).detaches = 0;
    Press(tab);
    ASSERT_EQ(::GetCapture(), Strip().GetSafeHwnd());
    Page(3).DestroyWindow();
    MoveTo(CPoint(tab.x - 40, tab.y));
    EXPECT_EQ(Page(3).detaches, 0);
    EXPECT_TRUE(Strip().HasTab(3));
    EXPECT_EQ(Strip().GetSelectedPage(), 3);
    EXPECT_NE(::GetCapture(), Strip().GetSafeHwnd()) << "the detach ends the drag";
    Release(CPoint(tab.x - 40, tab.y));
}

// --- Accessibility ----------------------------------------------------------------------------

TEST_F(TabStripTest, TheStripAndItsTabsAreNamedForAccessibility)
{
    // Pages under the panel's own numbers: Tools, Layout, Measurements, Sections.
    m_scene.AddPages(4);
    const platform::ComRef<IAccessible> object = toolstest::ClientObjectOf(Strip().GetSafeHwnd());
    ASSERT_TRUE(object);
    const auto name = [&](LONG child) {
        return toolstest::ReadAccessibleText(*object.Get(), &IAccessible::get_accName, child);
    };
    EXPECT_EQ(name(CHILDID_SELF).text, L"ToolsTabControl");
    EXPECT_EQ(name(1).text, L"Tools");
    EXPECT_EQ(name(3).text, L"Measurements");
    Strip().HidePage(1);
    EXPECT_EQ(name(3).text, L"Sections") << "child n is the n-th tab";
    Strip().SetPageOrder({3, 2});
    EXPECT_EQ(name(1).text, L"Sections");
    EXPECT_NE(name(4).result, S_OK) << "beyond the tabs";

    // Each tab's place on the screen, so that a client can click it by its name.
    for (LONG child = 1; child <= 3; ++child) {
        SCOPED_TRACE(child);
        CRect tab = Strip().GetTabRect(Strip().GetShownPage(child - 1)->page);
        ASSERT_FALSE(tab.IsRectEmpty());
        Strip().ClientToScreen(&tab);
        LONG left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(object->accLocation(&left, &top, &width, &height, platform::VariantOfLong(child)), S_OK);
        EXPECT_EQ(CRect(left, top, left + width, top + height), tab);
    }
    LONG left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(object->accLocation(&left, &top, &width, &height, platform::VariantOfLong(4)), E_INVALIDARG)
        << "beyond the tabs";
    EXPECT_EQ(object->accLocation(nullptr, &top, &width, &height, platform::VariantOfLong(1)), E_INVALIDARG);

    EXPECT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    VARIANT text{};
    text.vt = VT_BSTR;
    BSTR answer = nullptr;
    EXPECT_EQ(object->get_accName(text, &answer), E_INVALIDARG);
    EXPECT_EQ(answer, nullptr);
}

TEST_F(TabStripTest, AnAutomationClientReadsTheTabNames)
{
    m_scene.AddPages(4);
    const std::string strip = std::to_string(reinterpret_cast<UINT_PTR>(Strip().GetSafeHwnd()));
    const std::vector<Json::Value> replies = toolstest::AskTheClient({
        "acc " + strip + " get_accName --child 0",
        "acc " + strip + " get_accName --child 3",
        "acc " + strip + " accLocation --child 3",
    });
    ASSERT_EQ(replies.size(), 3u);
    for (const Json::Value& reply : replies)
        ASSERT_EQ(reply["status"].asInt(), 0) << reply.toStyledString();
    EXPECT_EQ(replies[0]["text"].asString(), "ToolsTabControl");
    EXPECT_EQ(replies[1]["text"].asString(), "Measurements");
    // Child 3 is the third tab.
    CRect tab = Strip().GetTabRect(Strip().GetShownPage(2)->page);
    Strip().ClientToScreen(&tab);
    Json::Value location(Json::arrayValue);
    for (const LONG v : {tab.left, tab.top, tab.Width(), tab.Height()})
        location.append(v);
    EXPECT_EQ(replies[2]["location"], location);
}

// --- Painting -------------------------------------------------------------------------------------

namespace {

// An image list of one 16 x 16 image per colour.
void AddSolidImages(CImageList& images, const std::vector<COLORREF>& colours)
{
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 0, 4));
    for (const COLORREF colour : colours) {
        const std::vector<std::uint32_t> bits(
            16 * 16, 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                         static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour));
        const platform::GdiHandle<HBITMAP> bitmap(CreateBitmap(16, 16, 1, 32, bits.data()));
        ASSERT_NE(ImageList_Add(images.GetSafeHandle(), bitmap.Get(), nullptr), -1);
    }
}

// What each look draws the tabs with, known from the look rather than asked of it.
struct LookColours {
    COLORREF frame;        // the outline and the edge line along the pages
    COLORREF highlight;    // the tab under the mouse
    COLORREF selectedFill; // the selected tab
    COLORREF resting;      // the other tabs: the button face (240) at 95 per cent, 228
};

class TabStripPaint : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        toolstest::ClearSettings();
        RegisterThemeInstaller(&CThemeInstaller::Get());
    }
    void TearDown() override
    {
        RegisterThemeInstaller(nullptr);
        toolstest::ClearSettings();
        qvtest::HeadlessDialogTest::TearDown();
    }

    // Five tabs with images, the third selected and the first under the mouse, drawn under the
    // look on an interface thread of its own, and probed there.
    void CheckLook(int look, const LookColours& expected, const char* picture)
    {
        uitest::ThemeThread thread;
        thread.Install(look);
        thread.Run([&] {
            StripScene scene;
            ASSERT_TRUE(scene.Make(500));
            const std::vector<COLORREF> colours{RGB(200, 30, 30), RGB(30, 160, 40), RGB(40, 60, 210), RGB(220, 200, 20),
                                                RGB(150, 40, 170)};
            CImageList images;
            AddSolidImages(images, colours);
            scene.strip->SetImageList(&images);
            scene.AddPages(5);
            scene.strip->ShowPage(2, true);
            platform::InputRecord move;
            move.point = scene.TabOnScreen(0);
            move.time = 100;
            platform::DeliverInput(move);
            qvtest::PumpDialogInput();
            uitest::PaintWhole(scene.owner.GetSafeHwnd());
            qvtest::SaveWhenAsked(scene.strip->GetSafeHwnd(), picture);

            const COLORREF frame = expected.frame;
            const COLORREF highlight = expected.highlight;
            const COLORREF selectedFill = expected.selectedFill;
            const COLORREF resting = expected.resting;

            const HWND top = scene.owner.GetSafeHwnd();
            const HWND strip = scene.strip->GetSafeHwnd();
            const auto pixel = [&](int x, int y) { return uitest::ClientPixel(top, strip, POINT{x, y}); };
            const auto tab = [&](int page) { return scene.strip->GetTabRect(page); };
            ASSERT_EQ(tab(0), CRect(1, 2, 23, 90));

            // The edge line along the pages, down the whole strip below the tabs too.
            for (const int y : {0, 1, 150, 450, 499})
                EXPECT_EQ(pixel(0, y), frame) << y;
            // An unselected tab: outlined at its outer side and its ends, filled inside.
            const CRect second = tab(1);
            EXPECT_EQ(pixel(21, second.top + 10), frame) << "the outer side line";
            EXPECT_EQ(pixel(22, second.top + 10), pixel(22, 470)) << "past it the background";
            EXPECT_EQ(pixel(10, tab(3).bottom), frame) << "the end line it shares with the next tab";
            EXPECT_EQ(pixel(10, tab(0).top), frame) << "the first tab's top end line";
            EXPECT_EQ(pixel(1, second.top + 10), resting);
            EXPECT_EQ(pixel(20, second.top + 10), resting);
            EXPECT_EQ(pixel(10, second.top + 1), resting);
            // The hovered tab in the highlight colour.
            EXPECT_EQ(pixel(2, 20), highlight);
            // The selected tab covers the edge line, reaches the outer edge and is 2 pixels
            // longer at each end, over its neighbours.
            const CRect third = tab(2);
            EXPECT_EQ(pixel(0, third.top + 10), selectedFill);
            EXPECT_EQ(pixel(23, third.top + 10), selectedFill);
            EXPECT_EQ(pixel(24, third.top + 10), frame);
            EXPECT_EQ(pixel(10, third.top - 2), frame) << "its top end line";
            EXPECT_EQ(pixel(10, third.top - 1), selectedFill);
            EXPECT_EQ(pixel(10, third.bottom + 1), selectedFill);
            EXPECT_EQ(pixel(10, third.bottom + 2), frame) << "its bottom end line";
            // The images in the middle of the tabs as drawn: 16 x 16 centred in the 21 columns
            // of an unselected tab and the 25 of the selected one.
            for (const int page : {0, 1, 3, 4}) {
                SCOPED_TRACE(page);
                const int y = tab(page).top + 36;
                EXPECT_EQ(pixel(3, y), colours[static_cast<std::size_t>(page)]);
                EXPECT_EQ(pixel(18, y + 15), colours[static_cast<std::size_t>(page)]);
                EXPECT_EQ(pixel(2, y), page == 0 ? highlight : resting);
                EXPECT_EQ(pixel(19, y), page == 0 ? highlight : resting);
                EXPECT_EQ(pixel(10, y - 1), page == 0 ? highlight : resting);
            }
            EXPECT_EQ(pixel(4, third.top + 36), colours[2]);
            EXPECT_EQ(pixel(19, third.top + 36 + 15), colours[2]);
            EXPECT_EQ(pixel(3, third.top + 36), selectedFill);
            // No text: inside a tab only its fill and its image.
            for (const int page : {1, 3}) {
                int others = 0;
                // Clear of the selected tab's ends, which lie over its neighbours' ends.
                const CRect inside(1, tab(page).top + 3, 21, tab(page).bottom - 2);
                for (int y = inside.top; y < inside.bottom; ++y)
                    for (int x = inside.left; x < inside.right; ++x) {
                        const COLORREF shown = pixel(x, y);
                        others += shown != resting && shown != colours[static_cast<std::size_t>(page)] ? 1 : 0;
                    }
                EXPECT_EQ(others, 0) << page;
            }

            // The mouse leaves: the first tab rests again.
            platform::InputRecord away;
            away.point = POINT{5, 5};
            away.time = 200;
            platform::DeliverInput(away);
            qvtest::PumpDialogInput();
            uitest::PaintWhole(top);
            EXPECT_EQ(pixel(2, 20), resting);

            scene.strip->SetImageList(nullptr);
            scene.Destroy();
        });
    }
};
}

TEST_F(TabStripPaint, TheTabsUnderTheBlueLook)
{
    // The blue look outlines in the system's 3D dark shadow and lights the hovered tab with the
    // 3D highlight; its bar face fills the selected tab.
    CheckLook(1, {RGB(105, 105, 105), RGB(255, 255, 255), RGB(248, 248, 248), RGB(228, 228, 228)},
              "tools-tab-strip-blue.png");
}

TEST_F(TabStripPaint, TheTabsUnderTheDarkLook)
{
    // The dark look outlines in its own near-black dark shadow instead of the system's.
    CheckLook(5, {RGB(10, 10, 10), RGB(255, 255, 255), RGB(248, 248, 248), RGB(228, 228, 228)},
              "tools-tab-strip-dark.png");
}
}
