// Skinned tab controls: disabled tabs refusing clicks, TCM_SETCURSEL and the keyboard (whatever
// side the tabs are on), the enabled flags following insertions and deletions, the skinned spin
// taking over the scroll arrows of a row that does not fit, the paddings by interface scale, the
// top tabs and pane painted from the shipped styles with hot tracking, static children on the
// pane's colour, and the surface the control stands on choosing the styles' accent.
#include "ui/controls/CTabCtrlEx.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/controls/TabMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/ui/controls/ColourStandIns.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/ArgbColor.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tabtest {
namespace {

using styletest::Opaque;
using styletest::StripPixel;

// The width of one state of the shipped tab styles.
constexpr int kTabFrame = 5;

class TabControl : public skintest::SkinnedControlTest {
protected:
    void TearDown() override
    {
        m_tabs.reset();
        GetGlobalData().SetInterfaceScale(0);
        SkinnedControlTest::TearDown();
    }

    // A tab control with `count` tabs "Tab 0", "Tab 1", ... on the shared parent.
    CTabCtrlEx& Tabs(DWORD style, int count, const RECT& place = RECT{10, 10, 370, 200})
    {
        m_tabs = std::make_unique<CTabCtrlEx>();
        EXPECT_TRUE(m_tabs->Create(WS_CHILD | WS_VISIBLE | style, place, m_parent.get(), 60));
        for (int tab = 0; tab < count; ++tab)
            EXPECT_EQ(m_tabs->InsertItem(tab, (L"Tab " + std::to_wstring(tab)).c_str()), tab);
        return *m_tabs;
    }

    // A key as the thread's message loop hands it over: pre-translation first, then the control.
    static void Key(HWND window, UINT key)
    {
        MSG message{};
        message.hwnd = window;
        message.message = WM_KEYDOWN;
        message.wParam = key;
        if (!CWnd::WalkPreTranslateTree(::GetParent(window), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        qvtest::DrainQueue();
    }

    // A press and release of the left button on the middle of a tab.
    void Click(CTabCtrlEx& tabs, int tab) const
    {
        CRect rect;
        ASSERT_TRUE(tabs.GetItemRect(tab, &rect));
        POINT point = rect.CenterPoint();
        ClientToScreen(tabs.GetSafeHwnd(), &point);
        uitest::DeliverMouse(platform::InputKind::ButtonDown, point);
        uitest::DeliverMouse(platform::InputKind::ButtonUp, point);
        qvtest::DrainQueue();
    }

    std::unique_ptr<CTabCtrlEx> m_tabs;
};

}

TEST(TabStyles, EveryShippedStyleLoadsWithItsStatesAndThePaneNamesItsFace)
{
    const SkinnedParameterSet surface{{WORD{0}, RGB(240, 240, 240)}};
    for (const wchar_t* side : {L"TOP", L"BOTTOM", L"LEFT", L"RIGHT"}) {
        for (const wchar_t* accent : {L"BLUE", L"ORANGE"}) {
            const std::wstring name = std::wstring(L"TAB_CONTROL_METRO_") + side + L"_" + accent;
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            CSkinnedControlRenderer* style = GetSkinnedControlRenderer(name.c_str(), surface);
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(style->GetImageCount(), 4u);
            EXPECT_EQ(style->GetImageSize(), CSize(kTabFrame, kTabFrame));
            // Normal, hot, selected and disabled differ in the middle of the outer edge.
            const bool vertical = side[0] == L'L' || side[0] == L'R';
            const int outer = side[0] == L'B' || side[0] == L'R' ? kTabFrame - 1 : 0;
            std::set<std::uint32_t> edges;
            for (int state = 0; state < 4; ++state)
                edges.insert(vertical ? StripPixel(style, state * kTabFrame + outer, 2)
                                      : StripPixel(style, state * kTabFrame + 2, outer));
            EXPECT_EQ(edges.size(), 4u);
        }
    }
    for (const wchar_t* name : {L"TAB_CONTROL_METRO_PANE_BLUE", L"TAB_CONTROL_METRO_PANE_ORANGE"}) {
        SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
        CSkinnedControlRenderer* pane = GetSkinnedControlRenderer(name, surface);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetImageCount(), 1u);
        // The face in the middle of the pane is the colour its palette names for the pages.
        EXPECT_EQ(Opaque(StripPixel(pane, 1, 1)), ColorOfArgb(pane->GetPalette(100)[255]));
        EXPECT_EQ(StripPixel(pane, 1, 1) >> 24, 0xFFu);
    }
}

TEST_F(TabControl, DisabledTabsRefuseClicksSetCurSelAndTheKeyboardOnEverySide)
{
    enum class Way { Click, SetCurSel, Key };
    struct Case {
        const char* what;
        DWORD style;
        std::set<int> disabled;
        int from;
        Way way;
        UINT argument; // the tab clicked or set, or the key
        int expected;
    };
    const Case cases[] = {
        {"click on a disabled tab", 0, {2}, 0, Way::Click, 2, 0},
        {"click on an enabled tab", 0, {2}, 0, Way::Click, 3, 3},
        {"set a disabled tab", 0, {1}, 0, Way::SetCurSel, 1, 0},
        {"right skips a disabled tab", 0, {1}, 0, Way::Key, VK_RIGHT, 2},
        {"left skips a disabled tab", 0, {1}, 2, Way::Key, VK_LEFT, 0},
        {"home with the first tab disabled", 0, {0}, 3, Way::Key, VK_HOME, 1},
        {"end with the last tab disabled", 0, {4}, 0, Way::Key, VK_END, 3},
        {"right before only disabled tabs stays", 0, {4}, 3, Way::Key, VK_RIGHT, 3},
        {"left after only disabled tabs stays", 0, {0}, 1, Way::Key, VK_LEFT, 1},
        {"home with every tab disabled changes nothing", 0, {0, 1, 2, 3, 4}, 2, Way::Key, VK_HOME, 2},
        {"up without rows stays", 0, {1}, 0, Way::Key, VK_UP, 0},
        {"bottom tabs: click on a disabled tab", TCS_BOTTOM, {2}, 0, Way::Click, 2, 0},
        {"bottom tabs: set a disabled tab", TCS_BOTTOM, {2}, 0, Way::SetCurSel, 2, 0},
        {"bottom tabs: right skips a disabled tab", TCS_BOTTOM, {1}, 0, Way::Key, VK_RIGHT, 2},
        {"bottom tabs: home with the first tab disabled", TCS_BOTTOM, {0}, 2, Way::Key, VK_HOME, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabCtrlEx& tabs = Tabs(c.style, 5);
        ASSERT_EQ(tabs.SetCurSel(c.from), -1);
        for (int tab : c.disabled)
            tabs.EnableTab(tab, FALSE);
        SetFocus(tabs.GetSafeHwnd());
        switch (c.way) {
        case Way::Click:
            Click(tabs, static_cast<int>(c.argument));
            break;
        case Way::SetCurSel: {
            const LRESULT answer = tabs.SendMessage(TCM_SETCURSEL, c.argument);
            EXPECT_EQ(answer, -1) << "a refused selection answers -1";
            break;
        }
        case Way::Key:
            Key(tabs.GetSafeHwnd(), c.argument);
            break;
        }
        EXPECT_EQ(tabs.GetCurSel(), c.expected);
    }
}

TEST_F(TabControl, UpAndDownKeepTheColumnAcrossRowsAndSkipDisabledTabs)
{
    // Equal tabs of 60 pixels: five to a row of 340, so tab 7 stands under tab 2.
    CTabCtrlEx& tabs = Tabs(TCS_MULTILINE | TCS_FIXEDWIDTH, 12, RECT{10, 10, 354, 250});
    tabs.SetItemSize(CSize(60, 20));
    ASSERT_EQ(tabs.GetRowCount(), 3);
    struct Case {
        int from;
        UINT key;
        std::set<int> disabled;
        int expected;
    };
    const Case cases[] = {
        {2, VK_DOWN, {}, 7},
        {7, VK_UP, {}, 2},
        {2, VK_DOWN, {7}, 8}, // the next enabled after it
        {7, VK_UP, {2}, 1},   // the previous enabled before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
        for (int tab = 0; tab < 12; ++tab)
            tabs.EnableTab(tab, c.disabled.count(tab) == 0);
        tabs.SetCurSel(c.from);
        Key(tabs.GetSafeHwnd(), c.key);
        EXPECT_EQ(tabs.GetCurSel(), c.expected);
    }
}

TEST_F(TabControl, TheEnabledFlagsMoveWithInsertedAndDeletedTabs)
{
    CTabCtrlEx& tabs = Tabs(0, 4);
    tabs.EnableTab(2, FALSE);
    ASSERT_EQ(tabs.InsertItem(0, L"First"), 0);
    EXPECT_TRUE(tabs.IsTabEnabled(2));
    EXPECT_FALSE(tabs.IsTabEnabled(3)) << "the disabled tab moved up with the insertion";
    ASSERT_TRUE(tabs.DeleteItem(1));
    EXPECT_FALSE(tabs.IsTabEnabled(2)) << "and down again with the deletion";
    EXPECT_TRUE(tabs.IsTabEnabled(3));
    EXPECT_TRUE(tabs.IsTabEnabled(40)) << "tabs beyond the flags count as enabled";
    ASSERT_TRUE(tabs.DeleteAllItems());
    for (int tab = 0; tab < 3; ++tab)
        tabs.InsertItem(tab, L"Again");
    EXPECT_TRUE(tabs.IsTabEnabled(2)) << "deleting every tab forgets the flags";
    EXPECT_EQ(tabs.SendMessage(TCM_SETCURSEL, 2), -1) << "the old selection";
}

TEST_F(TabControl, BottomTabsKeepTheCommonControlsPainting)
{
    // The same tabs, font and paddings on the common control alone: the pixels must agree.
    CTabCtrlEx& tabs = Tabs(TCS_BOTTOM, 3, RECT{10, 10, 190, 140});
    tabs.EnableTab(1, FALSE);
    const HWND plain = Child(L"SysTabControl32", WS_VISIBLE | TCS_BOTTOM, RECT{200, 10, 380, 140});
    ::SendMessageW(plain, WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), FALSE);
    ::SendMessageW(plain, TCM_SETPADDING, 0,
                   static_cast<LPARAM>(MAKELONG(static_cast<WORD>(tabs.GetHorizontalPadding()),
                                                static_cast<WORD>(tabs.GetVerticalPadding()))));
    for (int tab = 0; tab < 3; ++tab) {
        std::wstring text = L"Tab " + std::to_wstring(tab);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        ::SendMessageW(plain, TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    }
    Paint();
    EXPECT_EQ(Pixels(tabs.GetSafeHwnd()), Pixels(plain));
}

TEST_F(TabControl, TheSkinnedSpinTakesOverTheArrowsAndNoTabIsPaintedUnderIt)
{
    MoveTo(m_parent->GetSafeHwnd(), POINT{390, 290});
    CTabCtrlEx& tabs = Tabs(0, 14, RECT{10, 10, 250, 120});
    tabs.SetCurSel(0);
    const HWND arrows = ::GetWindow(tabs.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(arrows, nullptr) << "the row does not fit: the common control shows its arrows";
    EXPECT_EQ(tabs.GetSpin().GetSafeHwnd(), arrows);
    EXPECT_EQ(CWnd::FromHandlePermanent(arrows), &tabs.GetSpin());
    Paint();
    CRect place;
    ::GetClientRect(arrows, &place);
    ::MapWindowPoints(arrows, tabs.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
    ASSERT_GT(place.Width(), 0);
    // The arrows are the spin's glyphs: in the first half, on the face, exactly the left arrow of
    // the spin's arrow style (state 0).
    CSkinnedControlRenderer* glyphs = GetSkinnedControlRenderer(tabs.GetSpin().GetArrowStyleName().c_str(),
                                                                ChooseSkinnedStyle(&tabs.GetSpin()).parameters);
    ASSERT_NE(glyphs, nullptr);
    CRect first;
    tabs.GetSpin().GetPartRect(0, first);
    const COLORREF face = Pixel(arrows, POINT{first.left, first.top});
    CRect inked(first.right, first.bottom, first.left, first.top);
    for (int y = first.top; y < first.bottom; ++y) {
        for (int x = first.left; x < first.right; ++x) {
            if (Pixel(arrows, POINT{x, y}) != face)
                inked = CRect(std::min<int>(inked.left, x), std::min<int>(inked.top, y),
                              std::max<int>(inked.right, x + 1), std::max<int>(inked.bottom, y + 1));
        }
    }
    const CSize glyph = glyphs->GetImageSize();
    ASSERT_EQ(inked.Size(), glyph);
    for (int y = 0; y < glyph.cy; ++y) {
        for (int x = 0; x < glyph.cx; ++x) {
            const std::uint32_t strip = StripPixel(glyphs, x, y);
            if (strip >> 24 == 0xFF) {
                EXPECT_EQ(Pixel(arrows, POINT{inked.left + x, inked.top + y}), Opaque(strip)) << x << "," << y;
            }
        }
    }

    // The tab control painted again on its own, over the arrows it does not clip: their pixels
    // stay the spin's.
    const std::vector<COLORREF> before = Pixels(arrows);
    RedrawWindow(tabs.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Pixels(arrows), before);
    // The tab reaching under the arrows, selected, leaves them alone, and the pane's top line it
    // would stand over runs on under them.
    int under = -1;
    for (int tab = 0; tab < tabs.GetItemCount() && under < 0; ++tab) {
        CRect rect;
        if (tabs.GetItemRect(tab, &rect) && rect.left < place.left && rect.right > place.left + 1)
            under = tab;
    }
    ASSERT_GE(under, 0);
    tabs.SetCurSel(under);
    RedrawWindow(tabs.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Pixels(arrows), before);
    CRect display;
    tabs.GetClientRect(&display);
    tabs.AdjustRect(FALSE, &display);
    CSkinnedControlRenderer* pane = tabs.GetTabRenderer(CTabCtrlEx::kPane);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(Pixel(tabs.GetSafeHwnd(), {place.left + 1, display.top - 2}), Opaque(StripPixel(pane, 1, 0)));
    Save("tab-control-arrows.png");

    // The arrows still scroll the row: a click on the right half brings the next tab first.
    tabs.SetCurSel(0);
    CRect firstTab;
    ASSERT_TRUE(tabs.GetItemRect(1, &firstTab));
    CRect second;
    tabs.GetSpin().GetPartRect(1, second);
    POINT point = second.CenterPoint();
    ClientToScreen(arrows, &point);
    uitest::DeliverMouse(platform::InputKind::ButtonDown, point);
    uitest::DeliverMouse(platform::InputKind::ButtonUp, point);
    qvtest::DrainQueue();
    CRect scrolled;
    ASSERT_TRUE(tabs.GetItemRect(1, &scrolled));
    EXPECT_LT(scrolled.left, firstTab.left);

    // Arrows the common control makes again after it dropped them are taken over again.
    ASSERT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetSpin().GetSafeHwnd(), nullptr);
    for (int tab = 0; tab < 14; ++tab)
        tabs.InsertItem(tab, L"Again");
    ASSERT_NE(tabs.GetSpin().GetSafeHwnd(), nullptr);
    EXPECT_EQ(tabs.GetSpin().GetSafeHwnd(), ::GetWindow(tabs.GetSafeHwnd(), GW_CHILD));
}

TEST_F(TabControl, ATemplatesTabControlTakenOverIsSetUpLikeOneMadeHere)
{
    // As a dialog's child walk finds it: tabs and arrows already there, the common font.
    const HWND window = Child(L"SysTabControl32", WS_VISIBLE, RECT{10, 10, 250, 120});
    for (int tab = 0; tab < 14; ++tab) {
        std::wstring text = L"Tab " + std::to_wstring(tab);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        ::SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    }
    const HWND arrows = ::GetWindow(window, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    m_tabs = std::make_unique<CTabCtrlEx>();
    ASSERT_TRUE(m_tabs->SubclassWindow(window));
    EXPECT_EQ(m_tabs->GetSpin().GetSafeHwnd(), arrows);
    EXPECT_EQ(m_tabs->GetHorizontalPadding(), 3);
    // The common control already lays its tabs out with these paddings: asking again moves nothing.
    CRect taken;
    ASSERT_TRUE(m_tabs->GetItemRect(1, &taken));
    m_tabs->SetPadding(CSize(3, 3));
    CRect again;
    ASSERT_TRUE(m_tabs->GetItemRect(1, &again));
    EXPECT_EQ(skintest::SidesOf(again), skintest::SidesOf(taken));
    EXPECT_EQ(::SendMessageW(window, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(GetGlobalData().fontRegular.GetSafeHandle()));
    EXPECT_EQ(m_tabs->GetHotTab(), -1);
}

TEST_F(TabControl, PaddingsAreThreeTimesTheWholeScale)
{
    struct Case {
        double scale;
        int padding;
    };
    const Case cases[] = {{1.0, 3}, {1.25, 3}, {1.5, 3}, {2.0, 6}, {3.0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        GetGlobalData().SetInterfaceScale(c.scale);
        CTabCtrlEx& tabs = Tabs(0, 1);
        EXPECT_EQ(tabs.GetHorizontalPadding(), c.padding);
        EXPECT_EQ(tabs.GetVerticalPadding(), c.padding);
        // The common control lays its tabs out with them: each padding twice in the row.
        CRect padded;
        ASSERT_TRUE(tabs.GetItemRect(0, &padded));
        tabs.SetPadding(CSize(0, 0));
        CRect bare;
        ASSERT_TRUE(tabs.GetItemRect(0, &bare));
        EXPECT_EQ(padded.Height() - bare.Height(), 2 * c.padding);
        EXPECT_EQ(padded.Width() - bare.Width(), 2 * c.padding);
    }
    // Paddings set from outside are the ones painted with.
    CTabCtrlEx& tabs = Tabs(0, 1);
    tabs.SetPadding(CSize(7, 5));
    EXPECT_EQ(tabs.GetHorizontalPadding(), 7);
    EXPECT_EQ(tabs.GetVerticalPadding(), 5);
}

TEST_F(TabControl, TopTabsAndThePaneArePaintedFromTheShippedStyles)
{
    CTabCtrlEx& tabs = Tabs(0, 3);
    tabs.SetCurSel(1);
    tabs.EnableTab(2, FALSE);
    Paint();
    CSkinnedControlRenderer* top = tabs.GetTabRenderer(CTabCtrlEx::kTop);
    CSkinnedControlRenderer* pane = tabs.GetTabRenderer(CTabCtrlEx::kPane);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(top->GetImageCount(), 4u);
    ASSERT_EQ(top->GetImageSize(), CSize(kTabFrame, kTabFrame));
    const HWND window = tabs.GetSafeHwnd();
    const auto edge = [&](int state) { return Opaque(StripPixel(top, state * kTabFrame + 2, 0)); };
    const auto face = [&](int state) { return Opaque(StripPixel(top, state * kTabFrame + 2, kTabFrame - 1)); };
    ASSERT_NE(edge(0), edge(3));
    ASSERT_NE(edge(1), edge(0));

    CRect normal;
    CRect selected;
    CRect disabled;
    ASSERT_TRUE(tabs.GetItemRect(0, &normal));
    ASSERT_TRUE(tabs.GetItemRect(1, &selected));
    ASSERT_TRUE(tabs.GetItemRect(2, &disabled));
    CRect display;
    tabs.GetClientRect(&display);
    const int clientRight = display.right;
    tabs.AdjustRect(FALSE, &display);
    const int paneTop = display.top - 2;

    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, normal.top}), edge(0)) << "normal tab";
    EXPECT_EQ(Pixel(window, {disabled.CenterPoint().x, disabled.top}), edge(3)) << "disabled tab";
    // The selected tab stands 2 pixels out of its rectangle on three sides and over the pane's
    // top line; the row stands off the client's top by that raise, so the selected tab's accent
    // on its outer edge is the control's top line.
    ASSERT_EQ(selected.top, 2);
    EXPECT_EQ(Pixel(window, {selected.CenterPoint().x, 0}), edge(2)) << "selected tab's accent";
    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, 0}), GetGlobalData().clrBtnFace) << "above a normal tab";
    EXPECT_EQ(Pixel(window, {selected.CenterPoint().x, selected.top}), face(2)) << "selected tab";
    EXPECT_EQ(Pixel(window, {selected.left - 2, selected.CenterPoint().y}), Opaque(StripPixel(top, 2 * kTabFrame, 2)));
    EXPECT_EQ(Pixel(window, {selected.right + 1, selected.CenterPoint().y}),
              Opaque(StripPixel(top, 3 * kTabFrame - 1, 2)));
    EXPECT_EQ(Pixel(window, {selected.CenterPoint().x, paneTop}), face(2)) << "over the pane's edge";
    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, paneTop}), Opaque(StripPixel(pane, 1, 0))) << "pane edge";
    EXPECT_EQ(Pixel(window, {0, paneTop + 20}), Opaque(StripPixel(pane, 0, 1))) << "pane's left edge";
    EXPECT_EQ(Pixel(window, {clientRight / 2, paneTop + 40}), tabs.GetPaneColor()) << "page face";
    EXPECT_EQ(Pixel(window, {clientRight - 3, 2}), GetGlobalData().clrBtnFace) << "the surface beside the tabs";
    EXPECT_EQ(tabs.GetPaneColor(), ColorOfArgb(pane->GetPalette(100)[255]));

    // Hot tracking: the tab under the pointer turns hot, and back when the pointer leaves.
    MoveTo(window, normal.CenterPoint());
    Paint();
    EXPECT_EQ(tabs.GetHotTab(), 0);
    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, normal.top}), edge(1)) << "hot tab";
    MoveTo(window, POINT{disabled.CenterPoint().x, disabled.CenterPoint().y});
    Paint();
    EXPECT_EQ(tabs.GetHotTab(), 2);
    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, normal.top}), edge(0)) << "no longer hot";
    EXPECT_EQ(Pixel(window, {disabled.CenterPoint().x, disabled.top}), edge(3)) << "a hot disabled tab stays disabled";
    tabs.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(tabs.GetHotTab(), -1);
    Save("tab-control-top.png");

    // A disabled control draws every tab disabled.
    tabs.EnableWindow(FALSE);
    Paint();
    EXPECT_EQ(Pixel(window, {normal.CenterPoint().x, normal.top}), edge(3));
    EXPECT_EQ(Pixel(window, {selected.left - 2, selected.CenterPoint().y}), Opaque(StripPixel(top, 3 * kTabFrame, 2)));
}

TEST_F(TabControl, ATabsImageStandsWhereTheStyleAndThePaddingPutIt)
{
    constexpr COLORREF kImage = RGB(200, 10, 10);
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ASSERT_NE(images, nullptr);
    const std::vector<std::uint32_t> bits(16 * 16, 0xFF000000u | 200u << 16 | 10u << 8 | 10u);
    const platform::GdiHandle<HBITMAP> bitmap(CreateBitmap(16, 16, 1, 32, bits.data()));
    ASSERT_EQ(ImageList_Add(images, bitmap.Get(), nullptr), 0);
    struct Case {
        const char* what;
        DWORD style;
        int left; // of the image in the tab
    };
    // A 100 x 24 tab without text, paddings 3: centred (100 - 16 - 3) / 2, else the padding; the
    // image 4 below the top, (24 - 16) / 2.
    const Case cases[] = {
        {"centred", 0, 40},
        {"icon left", TCS_FORCEICONLEFT, 3},
        {"label left", TCS_FORCELABELLEFT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTabCtrlEx& tabs = Tabs(TCS_FIXEDWIDTH | c.style, 0);
        tabs.SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
        tabs.SetItemSize(CSize(100, 24));
        TCITEMW item{};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        wchar_t empty[] = L"";
        item.pszText = empty;
        item.iImage = 0;
        ASSERT_EQ(tabs.InsertItem(0, &item), 0);
        Paint();
        CRect tab;
        ASSERT_TRUE(tabs.GetItemRect(0, &tab));
        ASSERT_EQ(tab.Height(), 24);
        const HWND window = tabs.GetSafeHwnd();
        EXPECT_NE(Pixel(window, {tab.left + c.left - 1, tab.top + 4}), kImage);
        EXPECT_EQ(Pixel(window, {tab.left + c.left, tab.top + 4}), kImage);
        EXPECT_EQ(Pixel(window, {tab.left + c.left + 15, tab.top + 19}), kImage);
        EXPECT_NE(Pixel(window, {tab.left + c.left + 16, tab.top + 19}), kImage);
        EXPECT_NE(Pixel(window, {tab.left + c.left, tab.top + 3}), kImage);
        m_tabs.reset();
    }
    ImageList_Destroy(images);
}

TEST_F(TabControl, StaticChildrenStandOnThePaneColour)
{
    CTabCtrlEx& tabs = Tabs(0, 2);
    const HWND label = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 20, 60, 80, 20, tabs.GetSafeHwnd(),
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    Paint();
    ASSERT_NE(tabs.GetPaneColor(), GetGlobalData().clrBtnFace);
    EXPECT_EQ(uitest::ClientPixel(m_parent->GetSafeHwnd(), label, POINT{40, 10}), tabs.GetPaneColor());
    // The brush answered stays the same while the colour does.
    EXPECT_EQ(tabs.GetPaneBrush(), tabs.GetPaneBrush());
}

namespace {

// A skinned dialog whose controls stand on a brush the test chooses.
class BrushDialog : public CSkinnedDialog {
public:
    explicit BrushDialog(COLORREF colour) : m_brush(CreateSolidBrush(colour)) {}
    HBRUSH GetControlBrush(CWnd*) override { return m_brush.Get(); }

private:
    platform::GdiHandle<HBRUSH> m_brush;
};

}

TEST_F(TabControl, TheSurfaceChoosesTheAccentOfTheStyles)
{
    const uitest::OwnLookScope ownLook;
    CGlobalData& global = GetGlobalData();
    const COLORREF barFace = global.clrBarFace;
    const auto orange = [&](CTabCtrlEx& tabs, bool onBar) {
        const SkinnedParameterSet parameters{{WORD{0}, onBar ? barFace : global.clrBtnFace}};
        return tabs.GetTabRenderer(CTabCtrlEx::kTop) ==
               GetSkinnedControlRenderer(L"TAB_CONTROL_METRO_TOP_ORANGE", parameters);
    };

    // On an ordinary window: the button face, blue.
    CTabCtrlEx& plain = Tabs(0, 1);
    bool onBar = true;
    EXPECT_EQ(plain.GetSurfaceBrush(&onBar), static_cast<HBRUSH>(global.brBtnFace.GetSafeHandle()));
    EXPECT_FALSE(onBar);
    EXPECT_FALSE(orange(plain, false));
    EXPECT_EQ(plain.GetTabRenderer(CTabCtrlEx::kTop),
              GetSkinnedControlRenderer(L"TAB_CONTROL_METRO_TOP_BLUE", {{WORD{0}, global.clrBtnFace}}));

    // In a frame: the bar face, orange under the program's own look.
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}));
    CTabCtrlEx inFrame;
    ASSERT_TRUE(inFrame.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, frame, 61));
    EXPECT_EQ(inFrame.GetSurfaceBrush(&onBar), static_cast<HBRUSH>(global.brBarFace.GetSafeHandle()));
    EXPECT_TRUE(onBar);
    EXPECT_TRUE(orange(inFrame, true));
    inFrame.DestroyWindow();
    // A plain child window between them hands the question on to the frame.
    CWnd between;
    ASSERT_TRUE(between.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 250, 150,
                                 frame->GetSafeHwnd(), nullptr));
    CTabCtrlEx inChild;
    ASSERT_TRUE(inChild.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &between, 63));
    onBar = false;
    EXPECT_EQ(inChild.GetSurfaceBrush(&onBar), static_cast<HBRUSH>(global.brBarFace.GetSafeHandle()));
    EXPECT_TRUE(onBar);
    inChild.DestroyWindow();
    between.DestroyWindow();
    frame->DestroyWindow();

    // In a skinned dialog: the dialog's brush for the control, on a bar surface only in the
    // bar face's colour.
    struct Case {
        COLORREF brush;
        bool onBar;
    };
    for (const Case& c : {Case{RGB(250, 240, 230), false}, Case{barFace, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.brush);
        BrushDialog dialog(c.brush);
        ASSERT_TRUE(
            dialog.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        CTabCtrlEx inDialog;
        ASSERT_TRUE(inDialog.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &dialog, 62));
        EXPECT_EQ(inDialog.GetSurfaceBrush(&onBar), dialog.GetControlBrush(&inDialog));
        EXPECT_EQ(onBar, c.onBar);
        EXPECT_EQ(orange(inDialog, c.onBar), c.onBar);
        inDialog.DestroyWindow();
        dialog.DestroyWindow();
    }
}

}
