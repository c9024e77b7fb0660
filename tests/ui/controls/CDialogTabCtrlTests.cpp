// The dialog tab strip through its tab messages and the mouse, and what it draws: the folder
// tabs' overlap, selection after deletions, the two notifications, the item text buffer, the
// turned texts of a vertical strip and the bar colours under a dark flat dialog.
#include "ui/controls/CDialogTabCtrl.h"

#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowTree.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "ui/controls/BitmapRotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A parent that records the strip's notifications and answers TCN_SELCHANGING as told.
class NotifiedParent : public skintest::ColourParent {
public:
    NotifiedParent() : ColourParent(RGB(255, 255, 255)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            codes.push_back(header->code);
            if (header->code == TCN_SELCHANGING)
                return refuseChange ? 1 : 0;
            return 0;
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> codes;
    bool refuseChange = false;
};

LPARAM DialogTabPoint(int x, int y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

class DialogTabStrip : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_notified = ReplaceParent(std::make_unique<NotifiedParent>());
        ASSERT_NE(m_notified, nullptr);
    }
    void TearDown() override
    {
        if (m_strip.GetSafeHwnd() != nullptr)
            m_strip.DestroyWindow();
        SkinnedControlTest::TearDown();
    }
    void MakeStrip(std::initializer_list<const wchar_t*> texts, DWORD style = 0, CRect rect = CRect(10, 10, 390, 60))
    {
        ASSERT_TRUE(m_strip.Create(WS_CHILD | WS_VISIBLE | style, rect, m_parent.get(), kChildId));
        int i = 0;
        for (const wchar_t* text : texts) {
            ASSERT_EQ(m_strip.InsertItem(i, text), i);
            ++i;
        }
    }
    CRect ItemRect(int index) const
    {
        CRect rect;
        EXPECT_TRUE(m_strip.GetItemRect(index, &rect));
        return rect;
    }
    void Press(POINT point)
    {
        m_strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, DialogTabPoint(point.x, point.y));
        m_strip.SendMessage(WM_LBUTTONUP, 0, DialogTabPoint(point.x, point.y));
    }
    std::wstring TextOf(int index) const
    {
        wchar_t buffer[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 64;
        EXPECT_TRUE(m_strip.GetItem(index, &item));
        return buffer;
    }
    // The tab height worked from the interface text height.
    static int ExpectedTabHeight() { return 4 + static_cast<int>(1.2 * GetGlobalData().GetTextHeight()); }

    NotifiedParent* m_notified = nullptr;
    CDialogTabCtrl m_strip;
};

TEST_F(DialogTabStrip, EqualTabsOverlapAndAClickOnAnOverlapTakesTheLowerIndex)
{
    MakeStrip({L"Query", L"Query", L"Query", L"Query", L"Query"});
    ASSERT_EQ(m_strip.GetItemCount(), 5);
    EXPECT_EQ(m_strip.GetCurSel(), 0);
    const int h = ExpectedTabHeight();
    EXPECT_EQ(m_strip.GetTabHeight(), h);
    EXPECT_EQ(ItemRect(0).left, 2);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemRect(i).top, 2);
        EXPECT_EQ(ItemRect(i).Height(), h);
        if (i > 0) {
            EXPECT_EQ(ItemRect(i).left, ItemRect(i - 1).right - (5 * h) / 8);
        }
    }
    // The unselected tabs are equally wide; the selected one drops the slant's extra fifth.
    EXPECT_EQ(ItemRect(2).Width(), ItemRect(3).Width());
    EXPECT_NE(ItemRect(0).Width(), ItemRect(1).Width());

    TCHITTESTINFO info{};
    info.pt = POINT{ItemRect(2).left + 1, ItemRect(2).top + 3};
    EXPECT_EQ(m_strip.HitTest(&info), 1);
    EXPECT_EQ(info.flags, TCHT_ONITEM);
    Press(info.pt);
    EXPECT_EQ(m_strip.GetCurSel(), 1);

    info.pt = POINT{300, 50};
    EXPECT_EQ(m_strip.HitTest(&info), -1);
    EXPECT_EQ(info.flags, TCHT_NOWHERE);
    m_notified->codes.clear();
    Press(info.pt);
    EXPECT_TRUE(m_notified->codes.empty());
}

TEST_F(DialogTabStrip, DeletionsMoveTheSelectionWithItsTab)
{
    struct Case {
        const char* name;
        int selected;
        int deleted;
        int selection;
        std::wstring selectedText;
    };
    const Case cases[] = {
        {"the selected first tab", 0, 0, -1, L""},
        {"a tab before the selection", 2, 0, 1, L"Three"},
        {"a tab after the selection", 1, 2, 1, L"Two"},
        {"the selected later tab", 2, 2, 1, L"Two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeStrip({L"One", L"Two", L"Three"});
        m_strip.SetCurSel(c.selected);
        EXPECT_TRUE(m_strip.DeleteItem(c.deleted));
        EXPECT_EQ(m_strip.GetItemCount(), 2);
        EXPECT_EQ(m_strip.GetCurSel(), c.selection);
        if (c.selection >= 0) {
            EXPECT_EQ(TextOf(c.selection), c.selectedText);
        }
        EXPECT_FALSE(m_strip.DeleteItem(5));
        m_strip.DestroyWindow();
    }
    MakeStrip({L"One", L"Two"});
    EXPECT_TRUE(m_strip.DeleteAllItems());
    EXPECT_EQ(m_strip.GetItemCount(), 0);
    EXPECT_EQ(m_strip.GetCurSel(), -1);
}

TEST_F(DialogTabStrip, APressNotifiesTheParentWhichMayKeepTheSelection)
{
    MakeStrip({L"One", L"Two", L"Three"});
    // The selected tab: both notifications, no change.
    Press(ItemRect(0).CenterPoint());
    EXPECT_EQ(m_notified->codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(m_strip.GetCurSel(), 0);

    m_notified->codes.clear();
    m_notified->refuseChange = true;
    Press(POINT{ItemRect(2).right - 3, ItemRect(2).bottom - 2});
    EXPECT_EQ(m_notified->codes, std::vector<UINT>{TCN_SELCHANGING});
    EXPECT_EQ(m_strip.GetCurSel(), 0);

    m_notified->codes.clear();
    m_notified->refuseChange = false;
    Press(POINT{ItemRect(2).right - 3, ItemRect(2).bottom - 2});
    EXPECT_EQ(m_notified->codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(m_strip.GetCurSel(), 2);
    // Setting the selection tells nobody and answers the previous one.
    m_notified->codes.clear();
    EXPECT_EQ(m_strip.SetCurSel(1), 2);
    EXPECT_EQ(m_strip.SetCurSel(7), -1);
    EXPECT_TRUE(m_notified->codes.empty());
}

TEST_F(DialogTabStrip, ItemsAnswerTheirTextParameterAndNoImage)
{
    MakeStrip({L"Worklist"});
    TCITEMW set{};
    set.mask = TCIF_PARAM;
    set.lParam = 4711;
    EXPECT_TRUE(m_strip.SetItem(0, &set));

    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_PARAM | TCIF_IMAGE;
    item.pszText = buffer;
    item.cchTextMax = 5;
    item.iImage = 3;
    EXPECT_TRUE(m_strip.GetItem(0, &item));
    EXPECT_EQ(std::wstring(buffer), L"Work");
    EXPECT_EQ(buffer[5], L'x');
    EXPECT_EQ(item.lParam, 4711);
    EXPECT_EQ(item.iImage, -1);
    EXPECT_FALSE(m_strip.GetItem(1, &item));

    set.mask = TCIF_TEXT;
    set.pszText = nullptr;
    EXPECT_TRUE(m_strip.SetItem(0, &set));
    EXPECT_EQ(TextOf(0), L"");
}

TEST_F(DialogTabStrip, TabsGetToolsOfTheirNumbersWhenTheStripHasTooltips)
{
    MakeStrip({L"One", L"Two"}, TCS_TOOLTIPS);
    const HWND tooltip = m_strip.GetToolTips();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(::GetWindow(tooltip, GW_OWNER), m_strip.GetSafeHwnd());
    // The control's own tool and one per tab.
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_strip.GetSafeHwnd();
    tool.uId = 1;
    ASSERT_TRUE(::SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(skintest::SidesOf(tool.rect), skintest::SidesOf(ItemRect(1)));
    EXPECT_EQ(tool.lpszText, LPSTR_TEXTCALLBACKW);

    // A changed item registers the last number again; the tool count stays.
    TCITEMW set{};
    set.mask = TCIF_TEXT;
    set.pszText = const_cast<LPWSTR>(L"A longer text");
    EXPECT_TRUE(m_strip.SetItem(0, &set));
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 3);
    tool.uId = 1;
    ASSERT_TRUE(::SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(skintest::SidesOf(tool.rect), skintest::SidesOf(ItemRect(1)));

    EXPECT_TRUE(m_strip.DeleteItem(0));
    EXPECT_EQ(::SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0), 2);
    m_strip.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tooltip));
}

TEST_F(DialogTabStrip, ASettingChangeOfTheFontsRebuildsTheInterfaceData)
{
    MakeStrip({L"One"});
    const CRect before = ItemRect(0);
    // A rebuild reads the system's colours again, so a bar face set by hand shows whether one
    // happened.
    CGlobalData& global = GetGlobalData();
    const COLORREF systemFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF marked = systemFace ^ 0x00FFFFFF;
    const struct {
        WPARAM setting;
        bool rebuilds;
    } cases[] = {
        {0x22, true},  // the icon-title font
        {0x2A, true},  // the non-client metrics
        {0x2F, true},  // the work area
        {0x14, false}, // the desktop wallpaper
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        global.clrBarFace = marked;
        m_strip.SendMessage(WM_SETTINGCHANGE, c.setting, 0);
        EXPECT_EQ(global.clrBarFace, c.rebuilds ? systemFace : marked);
    }
    global.clrBarFace = systemFace;
    EXPECT_EQ(skintest::SidesOf(ItemRect(0)), skintest::SidesOf(before));
}

// The colours of the tab strip's client area, by the point.
TEST_F(DialogTabStrip, AVerticalStripTurnsItsTextsToEndOneThicknessAboveTheTabsEnd)
{
    MakeStrip({L"Local", L"Remote"}, TCS_VERTICAL, CRect(10, 10, 60, 290));
    Paint();
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        const CRect tab = ItemRect(index);
        EXPECT_EQ(tab.left, 2);
        EXPECT_EQ(tab.Width(), ExpectedTabHeight());
        // Where the text colour shows inside the tab, away from its outline.
        int top = tab.bottom;
        int bottom = -1;
        int left = tab.right;
        int right = -1;
        for (int y = tab.top + 1; y < tab.bottom - 1; ++y)
            for (int x = tab.left + 1; x < tab.right - 1; ++x)
                if (Pixel(m_strip.GetSafeHwnd(), POINT{x, y}) == text) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(bottom, 0) << "no text drawn";
        // The turned text runs up the tab: taller than wide, ending above the lower W pixels.
        EXPECT_GT(bottom - top, right - left);
        EXPECT_LT(bottom, tab.bottom - tab.Width());
        EXPECT_GE(bottom, tab.bottom - tab.Width() - 4);
    }
    Save("dialog-tab-strip-vertical.png");
}

TEST_F(DialogTabStrip, AHorizontalStripDrawsTheStripAndTheSelectedTabOpen)
{
    MakeStrip({L"Local", L"Remote", L"Prior"});
    m_strip.SetCurSel(1);
    Paint();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const auto mix = [](COLORREF a, COLORREF b, int p) {
        return RGB((GetRValue(a) * p + GetRValue(b) * (100 - p)) / 100,
                   (GetGValue(a) * p + GetGValue(b) * (100 - p)) / 100,
                   (GetBValue(a) * p + GetBValue(b) * (100 - p)) / 100);
    };
    const HWND strip = m_strip.GetSafeHwnd();
    // The strip beyond the tabs, and its line towards the pages.
    EXPECT_EQ(Pixel(strip, POINT{370, 1}), mix(face, shadow, 75));
    EXPECT_EQ(Pixel(strip, POINT{370, 49}), shadow);
    // The selected tab's bottom edge joins the page; an unselected one's is the inner line.
    const CRect selected = ItemRect(1);
    EXPECT_EQ(Pixel(strip, POINT{selected.CenterPoint().x, selected.bottom - 1}), face);
    const CRect last = ItemRect(2);
    EXPECT_EQ(Pixel(strip, POINT{last.right - 4, last.bottom - 1}), shadow);
    // The vertical left edge of the first tab is its outline.
    EXPECT_EQ(Pixel(strip, POINT{ItemRect(0).left, ItemRect(0).top + 6}), GetSysColor(COLOR_3DDKSHADOW));
    Save("dialog-tab-strip-horizontal.png");
}

// The room left before the first tab (where a flat caption's icon sits over a strip beside the
// pages) moves every tab along the strip, set before the tabs or after them; the room itself is
// strip, neither a tab to hit nor one drawn.
TEST_F(DialogTabStrip, TheLeadingWidthMovesEveryTabAlongTheStripAndLeavesItsRoomEmpty)
{
    constexpr int kLeading = 30;
    struct Case {
        const char* what;
        DWORD style;
        CRect rect;
        bool setFirst; // before the tabs are inserted
    };
    const Case cases[] = {
        {"horizontal, set first", 0, CRect(10, 10, 390, 60), true},
        {"horizontal, set afterwards", 0, CRect(10, 10, 390, 60), false},
        {"vertical, set first", TCS_VERTICAL, CRect(10, 10, 60, 290), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool vertical = (c.style & TCS_VERTICAL) != 0;
        ASSERT_NO_FATAL_FAILURE(MakeStrip({L"Local", L"Remote", L"Prior"}, c.style, c.rect));
        std::vector<CRect> plain;
        plain.reserve(3);
        for (int i = 0; i < 3; ++i)
            plain.push_back(ItemRect(i));
        m_strip.DestroyWindow();

        CDialogTabCtrl& strip = m_strip;
        if (c.setFirst)
            strip.SetLeadingWidth(kLeading);
        ASSERT_NO_FATAL_FAILURE(MakeStrip({L"Local", L"Remote", L"Prior"}, c.style, c.rect));
        if (!c.setFirst)
            strip.SetLeadingWidth(kLeading);
        EXPECT_EQ(strip.GetLeadingWidth(), kLeading);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            CRect moved = plain[static_cast<std::size_t>(i)];
            moved.OffsetRect(vertical ? 0 : kLeading, vertical ? kLeading : 0);
            EXPECT_EQ(ItemRect(i), moved);
        }
        EXPECT_EQ(vertical ? ItemRect(0).top : ItemRect(0).left, CDialogTabCtrl::kMargin + kLeading);

        // Halfway into the room: no tab there, and a press selects nothing.
        const int across = (vertical ? ItemRect(0).left + ItemRect(0).right : ItemRect(0).top + ItemRect(0).bottom) / 2;
        const int along = CDialogTabCtrl::kMargin + kLeading / 2;
        TCHITTESTINFO info{};
        info.pt = vertical ? POINT{across, along} : POINT{along, across};
        EXPECT_EQ(strip.HitTest(&info), -1);
        strip.SetCurSel(2);
        Press(info.pt);
        EXPECT_EQ(strip.GetCurSel(), 2);
        info.pt = vertical ? POINT{across, ItemRect(0).top + 3} : POINT{ItemRect(0).left + 3, across};
        EXPECT_EQ(strip.HitTest(&info), 0);

        if (!vertical) {
            Paint();
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
            const COLORREF stripFill = RGB((GetRValue(face) * 75 + GetRValue(shadow) * 25) / 100,
                                           (GetGValue(face) * 75 + GetGValue(shadow) * 25) / 100,
                                           (GetBValue(face) * 75 + GetBValue(shadow) * 25) / 100);
            EXPECT_EQ(Pixel(strip.GetSafeHwnd(), POINT{along, ItemRect(0).top + 6}), stripFill) << "the room is strip";
            EXPECT_EQ(Pixel(strip.GetSafeHwnd(), POINT{ItemRect(0).left, ItemRect(0).top + 6}),
                      GetSysColor(COLOR_3DDKSHADOW))
                << "the first tab's outline starts after the room";
            if (c.setFirst)
                Save("dialog-tab-strip-leading.png");
        }
        strip.DestroyWindow();
        strip.SetLeadingWidth(0);
    }
}

TEST(DialogTabTurning, AQuarterTurnCounterClockwiseMovesTheTopRightToTheTopLeft)
{
    // 3 x 2 pixels, blue channel = 10 x row + column; rows padded to 12 bytes.
    const int width = 3;
    const int height = 2;
    std::vector<BYTE> source(Row24Stride(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            source[Row24Stride(width) * y + 3 * x] = static_cast<BYTE>(10 * y + x);
    const std::vector<BYTE> turned = TurnPixels24CounterClockwise(source.data(), width, height);
    ASSERT_EQ(turned.size(), Row24Stride(height) * width);
    // Turned: 2 wide, 3 high. Row 0 is the source's column 2, read downwards.
    const int expected[3][2] = {{2, 12}, {1, 11}, {0, 10}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(turned[Row24Stride(height) * y + 3 * x], expected[y][x]) << x << "," << y;
}

// A one-tab strip 300 x 40 in a flat dialog with the dark flag set; the look in force while it
// paints decides the light end of the strip's colour.
class DarkDialogTabStrip : public flatdialogtest::FlatDialogTest {
protected:
    void TearDown() override
    {
        if (m_strip.GetSafeHwnd() != nullptr)
            m_strip.DestroyWindow();
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        CMFCVisualManager::SetDefaultManager(nullptr);
        FlatDialogTest::TearDown();
    }
    void ShowStrip()
    {
        ASSERT_TRUE(Make(m_dialog, flatdialogtest::Template(flatdialogtest::kFixedStyle), flatdialogtest::kPlace));
        m_dialog.SetDarkLook(true);
        ASSERT_TRUE(m_strip.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 40), &m_dialog, 77));
        m_strip.InsertItem(0, L"Local");
        m_dialog.ShowWindow(SW_SHOW);
        uitest::PaintWhole(m_dialog.GetSafeHwnd());
    }
    COLORREF At(int x, int y) const
    {
        return uitest::FramedClientPixel(m_dialog.GetSafeHwnd(), m_strip.GetSafeHwnd(), POINT{x, y});
    }
    static COLORREF Half(COLORREF a, COLORREF b)
    {
        return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2,
                   (GetBValue(a) + GetBValue(b)) / 2);
    }

    CFlatDialog m_dialog{0u};
    CDialogTabCtrl m_strip;
};

TEST_F(DarkDialogTabStrip, TheDarkFlagOfAFlatDialogParentGivesTheBarColours)
{
    ShowStrip();
    const CGlobalData& global = GetGlobalData();
    CRect tab;
    m_strip.GetItemRect(0, &tab);
    EXPECT_EQ(At(280, 1), Half(global.clrBarFace, global.clrBarFace));
    EXPECT_EQ(At(280, 39), Half(global.clrBarShadow, global.clrBarFace));
    EXPECT_EQ(At(tab.left + 3, tab.bottom - 3), global.clrBarFace);
    EXPECT_EQ(At(tab.left, tab.top + 6), global.clrBarDkShadow);
}

TEST_F(DarkDialogTabStrip, UnderAGradientLookTheStripMixesTheToolbarGradientsLightEnd)
{
    CMFCVisualManager::SetDefaultManager(&CMFCVisualManagerOffice2003::kRuntimeClass);
    const auto* look = dynamic_cast<CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(look, nullptr);
    ShowStrip();
    const CGlobalData& global = GetGlobalData();
    const COLORREF light = look->GetToolbarGradientLightColor(&m_strip);
    // Otherwise the probe could not tell the gradient's end from the plain bar face.
    ASSERT_NE(light, global.clrBarFace);
    EXPECT_EQ(At(280, 1), Half(light, global.clrBarFace));
    EXPECT_EQ(At(280, 39), Half(global.clrBarShadow, global.clrBarFace));
}
}
