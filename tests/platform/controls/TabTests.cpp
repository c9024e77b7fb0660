// The "SysTabControl32" control: its page rectangle both ways and its tab rectangles in each
// layout as worked by hand, hit zones, selection by the user with the parent's right to refuse,
// the scroll arrows of a row that does not fit, owner-drawn tabs and the tabs' tips.
#include "ParentWindowLog.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using controltest::ParentedControlTest;
using controltest::Sides;
using controltest::SidesOf;

// What the parent was told, copied while the records live.
struct TabNotice {
    UINT message;
    UINT code;       // WM_NOTIFY's code
    UINT_PTR from;   // WM_NOTIFY's idFrom
    UINT type;       // WM_DRAWITEM's CtlType
    UINT item;       // WM_DRAWITEM's itemID
};
std::vector<TabNotice> g_notices;

class TabTest : public ParentedControlTest {
protected:
    void SetUp() override
    {
        ParentedControlTest::SetUp();
        g_notices.clear();
        controltest::Parent().watch = [](UINT message, WPARAM, LPARAM lParam) {
            if (message == WM_NOTIFY) {
                const auto* header = reinterpret_cast<const NMHDR*>(lParam);
                g_notices.push_back({message, header->code, header->idFrom, 0, 0});
            } else if (message == WM_DRAWITEM) {
                const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
                g_notices.push_back({message, 0, 0, draw->CtlType, draw->itemID});
            }
        };
    }
    // 300 x 200 at (10, 10) with `count` tabs "Tab 0".. of a fixed 60 x 20: the tabs' row (or
    // column) is 20 thick and stands 2 pixels off the control's edge, and the first tab starts 2
    // pixels in.
    HWND Tabs(DWORD style, int count = 3, int width = 300)
    {
        m_tabs = Child(L"SysTabControl32", style | TCS_FIXEDWIDTH, 10, 10, width, 200);
        SendMessageW(m_tabs, TCM_SETITEMSIZE, 0, MAKELONG(60, 20));
        for (int index = 0; index < count; ++index) {
            std::wstring text = L"Tab " + std::to_wstring(index);
            TCITEMW item{};
            item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
            item.pszText = text.data();
            item.lParam = 100 + index;
            item.iImage = index;
            EXPECT_EQ(SendMessageW(m_tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)),
                      index);
        }
        return m_tabs;
    }
    Sides ItemRect(int index) const
    {
        RECT rect{};
        EXPECT_TRUE(SendMessageW(m_tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect)));
        return SidesOf(rect);
    }
    Sides Adjusted(BOOL larger, RECT rect) const
    {
        SendMessageW(m_tabs, TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(&rect));
        return SidesOf(rect);
    }
    static std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const TabNotice& notice : g_notices) {
            if (notice.message == WM_NOTIFY)
                codes.push_back(notice.code);
        }
        return codes;
    }
    int Selected() const { return static_cast<int>(SendMessageW(m_tabs, TCM_GETCURSEL, 0, 0)); }

    HWND m_tabs = nullptr;
};

TEST_F(TabTest, ThePageRectangleBothWaysAndTheTabsInEachLayout)
{
    struct Case {
        DWORD style;
        Sides page;      // TCM_ADJUSTRECT FALSE of the whole client area
        Sides firstTab;
        Sides secondTab;
    };
    const Case cases[] = {
        {0, {2, 24, 298, 198}, {2, 2, 62, 22}, {62, 2, 122, 22}},
        {TCS_BOTTOM, {2, 2, 298, 176}, {2, 178, 62, 198}, {62, 178, 122, 198}},
        {TCS_VERTICAL, {24, 2, 298, 198}, {2, 2, 22, 62}, {2, 62, 22, 122}},
        {TCS_VERTICAL | TCS_RIGHT, {2, 2, 276, 198}, {278, 2, 298, 62}, {278, 62, 298, 122}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << "style " << item.style);
        Tabs(item.style);
        EXPECT_EQ(Adjusted(FALSE, RECT{0, 0, 300, 200}), item.page);
        EXPECT_EQ(Adjusted(TRUE, RECT{item.page[0], item.page[1], item.page[2], item.page[3]}), (Sides{0, 0, 300, 200}));
        EXPECT_EQ(ItemRect(0), item.firstTab);
        EXPECT_EQ(ItemRect(1), item.secondTab);
        EXPECT_EQ(SendMessageW(m_tabs, TCM_GETROWCOUNT, 0, 0), 1);
        DestroyWindow(m_tabs);
    }
    // Four standing tabs of 60 need a second column in 196 pixels.
    Tabs(TCS_VERTICAL | TCS_RIGHT, 4);
    EXPECT_EQ(SendMessageW(m_tabs, TCM_GETROWCOUNT, 0, 0), 2);
    EXPECT_EQ(Adjusted(FALSE, RECT{0, 0, 300, 200}), (Sides{2, 2, 256, 198}));
    EXPECT_EQ(ItemRect(3), (Sides{258, 2, 278, 62}));
    SendMessageW(m_tabs, TCM_ADJUSTRECT, FALSE, 0);   // no rectangle: nothing happens
    DestroyWindow(m_tabs);

    // Four tabs of 60 in a multi-line row of 196 pixels: the fourth starts a second row.
    Tabs(TCS_MULTILINE, 4, 200);
    EXPECT_EQ(SendMessageW(m_tabs, TCM_GETROWCOUNT, 0, 0), 2);
    EXPECT_EQ(ItemRect(3), (Sides{2, 22, 62, 42}));
    EXPECT_EQ(Adjusted(FALSE, RECT{0, 0, 200, 200}), (Sides{2, 44, 198, 198}));
}

TEST_F(TabTest, TheSelectedTabsRaiseStaysInsideTheControlOnEachSide)
{
    // Tab 1 is selected: its raised edge is the control's outermost line, where beside tab 0
    // there is only the face. The raised edge is light at the top and left, dark at the bottom
    // and right.
    struct Case {
        DWORD style;
        POINT selected; // on the selected tab's outer line
        POINT beside;   // on the same line over tab 0
        int colour;
    };
    const Case cases[] = {
        {0, {92, 0}, {32, 0}, COLOR_3DLIGHT},
        {TCS_BOTTOM, {92, 199}, {32, 199}, COLOR_3DDKSHADOW},
        {TCS_VERTICAL, {0, 92}, {0, 32}, COLOR_3DLIGHT},
        {TCS_VERTICAL | TCS_RIGHT, {299, 92}, {299, 32}, COLOR_3DDKSHADOW},
    };
    const auto pixel = [this](POINT point) {
        ClientToScreen(m_tabs, &point);
        COLORREF colour = 0xFFFFFFFF;
        EXPECT_TRUE(m_host->ReadScreenPixel(point, colour));
        return colour;
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << "style " << item.style);
        Tabs(item.style);
        SendMessageW(m_tabs, TCM_SETCURSEL, 1, 0);
        UpdateWindow(m_parent);
        EXPECT_EQ(pixel(item.selected), GetSysColor(item.colour));
        EXPECT_EQ(pixel(item.beside), GetSysColor(COLOR_BTNFACE));
        DestroyWindow(m_tabs);
    }
}

TEST_F(TabTest, HitTestsNameEachZoneOfEachTab)
{
    Tabs(TCS_FORCEICONLEFT | TCS_FORCELABELLEFT);
    const HIMAGELIST images = ImageList_Create(16, 16, 0, 3, 0);
    ImageList_SetImageCount(images, 3);
    SendMessageW(m_tabs, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    // In each 60 x 20 tab: the image 6..22 pixels in and 2..18 down, the label from 28 on; the
    // zones' x are those of the first tab, which starts at 2, and the row starts 2 down.
    struct Zone {
        int x;
        int y;
        UINT flags;
    };
    const Zone zones[] = {{10, 10, TCHT_ONITEMICON}, {32, 10, TCHT_ONITEMLABEL}, {3, 10, TCHT_ONITEM}, {25, 10, TCHT_ONITEM}};
    for (int tab = 0; tab < 3; ++tab) {
        for (const Zone& zone : zones) {
            TCHITTESTINFO test{{60 * tab + zone.x, zone.y}, 0};
            EXPECT_EQ(SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), tab)
                << "tab " << tab << " at " << zone.x;
            EXPECT_EQ(test.flags, zone.flags) << "tab " << tab << " at " << zone.x;
        }
    }
    for (const POINT nowhere : {POINT{250, 10}, POINT{30, 100}}) {
        TCHITTESTINFO test{nowhere, 0};
        EXPECT_EQ(SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), -1);
        EXPECT_EQ(test.flags, TCHT_NOWHERE);
    }
    SendMessageW(m_tabs, TCM_SETCURSEL, 1, 0);
    SaveParent("tabs.png");
    DestroyWindow(m_tabs);
    ImageList_Destroy(images);
}

TEST_F(TabTest, TheUserSelectsAndTheParentMayRefuseWhileTheProgramSelectsSilently)
{
    Tabs(0);
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(SendMessageW(m_tabs, TCM_SETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageW(m_tabs, TCM_SETCURSEL, 7, 0), -1) << "no such tab";
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(g_notices.empty());

    Click(m_tabs, POINT{90, 10});
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(SendMessageW(m_tabs, TCM_GETCURFOCUS, 0, 0), 1);
    EXPECT_EQ(GetFocus(), m_tabs);

    g_notices.clear();
    controltest::Parent().answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        return message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING;
    };
    Click(m_tabs, POINT{150, 10});
    Key(VK_HOME);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING}));
    EXPECT_EQ(Selected(), 1);

    controltest::Parent().answer = nullptr;
    g_notices.clear();
    struct Step {
        UINT key;
        int selected;
    };
    for (const Step step : {Step{VK_RIGHT, 2}, Step{VK_RIGHT, 2}, Step{VK_HOME, 0}, Step{VK_END, 2}, Step{VK_LEFT, 1}}) {
        Key(step.key);
        EXPECT_EQ(Selected(), step.selected) << "key " << step.key;
    }
    EXPECT_EQ(Codes().size(), 8u) << "four changes, none for a key that stays";

    // Deleting the selected tab leaves none selected; indexes outside answer false.
    EXPECT_TRUE(SendMessageW(m_tabs, TCM_DELETEITEM, 1, 0));
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(SendMessageW(m_tabs, TCM_DELETEITEM, 5, 0));
    TCITEMW item{};
    item.mask = TCIF_PARAM;
    EXPECT_FALSE(SendMessageW(m_tabs, TCM_GETITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)));
    EXPECT_TRUE(SendMessageW(m_tabs, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 102);
}

TEST_F(TabTest, ATabControlThatNeverTakesTheFocusStillSelectsByClick)
{
    const HWND before = GetFocus();
    Tabs(TCS_FOCUSNEVER);
    Click(m_tabs, POINT{90, 10});
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(GetFocus(), before);
}

TEST_F(TabTest, ARowThatDoesNotFitScrollsWithAnUpDownChild)
{
    Tabs(0, 8, 200);
    int scrollers = 0;
    HWND scroller = nullptr;
    for (HWND child = GetWindow(m_tabs, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        GetClassNameW(child, name, 32);
        if (std::wstring(name) == L"msctls_updown32") {
            ++scrollers;
            scroller = child;
        }
    }
    ASSERT_EQ(scrollers, 1);
    EXPECT_EQ(ItemRect(1), (Sides{62, 2, 122, 22}));
    // Two scroll-bar widths at the row's end, over the whole band from the control's edge down to
    // the page frame, which starts at 22.
    RECT place{};
    GetWindowRect(scroller, &place);
    MapWindowPoints(nullptr, m_tabs, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(SidesOf(place), (Sides{200 - 2 * GetSystemMetrics(SM_CXVSCROLL), 0, 200, 22}));
    RECT arrows{};
    GetClientRect(scroller, &arrows);
    // The right arrow shows the next tab first.
    Click(scroller, POINT{arrows.right - 3, arrows.bottom / 2});
    EXPECT_EQ(ItemRect(1), (Sides{2, 2, 62, 22}));
    TCHITTESTINFO test{{10, 10}, 0};
    EXPECT_EQ(SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), 1);
    // Fewer tabs that fit take the arrows away.
    SendMessageW(m_tabs, TCM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(GetWindow(m_tabs, GW_CHILD), nullptr);
}

// A strip without tabs whose client area is shorter than the indents at both ends has nothing
// to scroll and nothing to hit: no arrows, no tab rectangle, one empty row.
TEST_F(TabTest, AnEmptyStripTooShortForItsIndentsPlacesNothing)
{
    struct Case {
        const char* what;
        DWORD style;
        int width;
        int height;
    };
    const Case cases[] = {
        {"row, no length", 0, 0, 200},
        {"row, 2 long", 0, 2, 200},
        {"column, no length", TCS_VERTICAL, 300, 0},
        {"column, 2 long", TCS_VERTICAL, 300, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tabs(c.style, 0);
        SetWindowPos(m_tabs, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER);
        RECT rect{};
        EXPECT_FALSE(SendMessageW(m_tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)));
        TCHITTESTINFO test{{1, 1}, 0};
        EXPECT_EQ(SendMessageW(m_tabs, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), -1);
        EXPECT_EQ(SendMessageW(m_tabs, TCM_GETROWCOUNT, 0, 0), 1);
        EXPECT_EQ(GetWindow(m_tabs, GW_CHILD), nullptr) << "no scroll arrows";
        DestroyWindow(m_tabs);
    }
}

TEST_F(TabTest, OwnerDrawnTabsReachTheParent)
{
    Tabs(TCS_OWNERDRAWFIXED, 2);
    SendMessageW(m_tabs, TCM_SETCURSEL, 1, 0);
    g_notices.clear();
    UpdateWindow(m_parent);
    std::vector<UINT> drawn;
    for (const TabNotice& notice : g_notices) {
        if (notice.message == WM_DRAWITEM) {
            EXPECT_EQ(notice.type, ODT_TAB);
            drawn.push_back(notice.item);
        }
    }
    EXPECT_EQ(drawn, (std::vector<UINT>{0, 1}));
}

TEST_F(TabTest, EachTabsTipAsksTheParentWithTheTabsIndex)
{
    Tabs(TCS_TOOLTIPS);
    const auto tooltip = reinterpret_cast<HWND>(SendMessageW(m_tabs, TCM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    MouseMove(m_tabs, POINT{130, 10});
    SendMessageW(tooltip, WM_TIMER, 1, 0);   // the rest before a tip shows is over
    std::vector<UINT_PTR> asked;
    for (const TabNotice& notice : g_notices) {
        if (notice.code == TTN_GETDISPINFOW)
            asked.push_back(notice.from);
    }
    EXPECT_EQ(asked, (std::vector<UINT_PTR>{2}));
}

}
