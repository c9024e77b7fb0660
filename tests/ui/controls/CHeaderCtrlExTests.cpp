// The skinned header over a plain list control whose header window it takes over: items forced to
// owner drawing, the height from the interface font, its own drop-down and check zones, pixel
// probes against styles whose states are solid known colours (so a probed colour names the state
// drawn), injected mouse input with every notification the list's parent hears recorded, and the
// style names asked at each scale, seen by a resource filter from threads with caches of their own.
#include "ui/controls/CHeaderCtrlEx.h"

#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/controls/CListCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/resources/ImageResources.h"
#include "tests/ui/controls/RegularFontChange.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/SolidStateStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace headertest {

constexpr int kListId = 50;

struct Heard {
    UINT code;
    HWND from;
    UINT_PTR id;
    int item;
};

// The list's parent, recording the header notifications it hears (from the header through the
// list, or from the skinned header in the list's name).
class NotifyParent : public skintest::ColourParent {
public:
    using ColourParent::ColourParent;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0) {
            const auto* header = reinterpret_cast<const NMHEADERW*>(lParam);
            if (header->hdr.code >= HDN_FIRST - 99 && header->hdr.code <= HDN_FIRST)
                heard.push_back({header->hdr.code, header->hdr.hwndFrom, header->hdr.idFrom, header->iItem});
            if (header->hdr.code == HDN_DROPDOWN && onDropDown)
                onDropDown();
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const
    {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [code](const Heard& h) { return h.code == code; }));
    }
    std::vector<Heard> heard;
    // Runs while HDN_DROPDOWN is being told, as a drop-down menu would.
    std::function<void()> onDropDown;
};

// The styles the header loads at scale 1 outside the dark look, each state a colour of its own.
enum StyleIndex { kBackground, kSort, kSplit, kCheck };
const std::vector<styletest::SolidStyle>& HeaderStyles()
{
    static const std::vector<styletest::SolidStyle> styles = {
        {L"HEADER_BACKGROUND_METRO_BLUE", 12},
        {L"HEADER_SORT_THRESHOLD_100", 2, 7, 4},
        {L"HEADER_SPLIT_METRO", 2, 7, 4},
        {L"CHECK_BOX_THRESHOLD_BLUE_13x13", 12, 13, 13},
    };
    return styles;
}
COLORREF StateColour(StyleIndex style, int state)
{
    return styletest::SolidStateColour(static_cast<std::size_t>(style), state);
}

// The regular interface font replaced by one of another height while this lives.
class RegularFontHeight : public uitest::RegularFontChange {
public:
    explicit RegularFontHeight(LONG height) : RegularFontChange([height](LOGFONTW& font) { font.lfHeight = height; }) {}
};

class HeaderSkin : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        if (HasFatalFailure())
            return;
        m_notifyParent = ReplaceParent(std::make_unique<NotifyParent>(RGB(255, 255, 255)));
        ASSERT_NE(m_notifyParent, nullptr);
        m_styles.emplace(HeaderStyles());
        ASSERT_TRUE(m_styles->Check());
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 310, 210}, m_parent.get(), kListId));
        const HWND header = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETHEADER));
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(m_header.SubclassWindow(header));
    }
    void TearDown() override
    {
        platform::ResetInputState();
        if (m_list.GetSafeHwnd() != nullptr)
            m_list.DestroyWindow();
        SkinnedControlTest::TearDown();
        m_styles.reset();
    }

    // A column through the list, then the header's own format bits added to its item.
    void AddColumn(int width, int extraFormat = 0, LPCWSTR text = L"")
    {
        const int index = m_list.InsertColumn(m_header.GetItemCount(), text, LVCFMT_LEFT, width);
        ASSERT_GE(index, 0);
        if (extraFormat != 0)
            AddFormat(index, extraFormat);
    }
    void AddFormat(int index, int bits)
    {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ASSERT_TRUE(m_header.GetItem(index, &item));
        item.fmt |= bits;
        ASSERT_TRUE(m_header.SetItem(index, &item));
    }
    int FormatOf(int index) const
    {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        EXPECT_TRUE(m_header.GetItem(index, &item));
        return item.fmt;
    }
    CRect HeaderClient() const
    {
        CRect client;
        m_header.GetClientRect(&client);
        return client;
    }
    void PaintHeader() const { RedrawWindow(m_header.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    COLORREF HeaderPixel(int x, int y) const { return Pixel(m_header.GetSafeHwnd(), POINT{x, y}); }
    std::string Named(COLORREF colour) const { return m_styles->Describe(colour); }

    // Mouse records at a client point of the header, as the host reports them, then a pump.
    void Mouse(platform::InputKind kind, int x, int y) const
    {
        POINT point{x, y};
        ClientToScreen(m_header.GetSafeHwnd(), &point);
        // Presses a second apart: never a double click.
        if (kind == platform::InputKind::ButtonDown)
            m_time += 1000;
        uitest::DeliverMouse(kind, point, m_time);
        qvtest::DrainQueue();
    }
    void Click(int x, int y) const
    {
        Mouse(platform::InputKind::ButtonDown, x, y);
        Mouse(platform::InputKind::ButtonUp, x, y);
    }

    std::vector<Heard>& Notifications() const { return m_notifyParent->heard; }

    NotifyParent* m_notifyParent = nullptr; // Owned through m_parent.
    mutable DWORD m_time = 100;
    std::optional<styletest::SolidStateStyles> m_styles;
    CListCtrl m_list;
    CHeaderCtrlEx m_header;
};

TEST_F(HeaderSkin, TheListAnswersTheSkinnedHeader)
{
    EXPECT_EQ(m_list.GetHeaderCtrl(), &m_header);
}

TEST_F(HeaderSkin, EveryItemIsOwnerDrawnAndTheCallersRecordComesBackAsGiven)
{
    // The list's column insert reaches the header as an owner-drawn item too.
    ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 50), 0);
    EXPECT_EQ(FormatOf(0), HDF_STRING | HDF_OWNERDRAW);

    wchar_t text[] = L"WWWW";
    struct Case {
        const char* what;
        UINT message;
        UINT mask;
        int format;
        int expected;
    };
    // The cases add items after the list's and change the last one.
    const Case cases[] = {
        {"insert without a format: owner drawing alone", HDM_INSERTITEMW, HDI_TEXT | HDI_WIDTH, 0x1234, HDF_OWNERDRAW},
        {"insert with a format", HDM_INSERTITEMW, HDI_TEXT | HDI_WIDTH | HDI_FORMAT, HDF_STRING | HDF_RIGHT,
         HDF_STRING | HDF_RIGHT | HDF_OWNERDRAW},
        {"set without a format keeps the item's", HDM_SETITEMW, HDI_TEXT, 0x1234,
         HDF_STRING | HDF_RIGHT | HDF_OWNERDRAW},
        {"set with a format", HDM_SETITEMW, HDI_FORMAT, HDF_STRING | HDF_CENTER,
         HDF_STRING | HDF_CENTER | HDF_OWNERDRAW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDITEMW item{};
        item.mask = c.mask;
        item.cxy = 60;
        item.pszText = text;
        item.fmt = c.format;
        const int index = c.message == HDM_INSERTITEMW ? m_header.GetItemCount() : m_header.GetItemCount() - 1;
        const LRESULT answer =
            m_header.SendMessage(c.message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(answer, c.message == HDM_INSERTITEMW ? index : TRUE);
        EXPECT_EQ(item.mask, c.mask);
        EXPECT_EQ(item.fmt, c.format);
        EXPECT_EQ(FormatOf(index), c.expected);
    }
}

TEST_F(HeaderSkin, AnItemWithoutAFormatDrawsNoText)
{
    wchar_t text[] = L"WWWWWW";
    for (const bool withFormat : {false, true}) {
        SCOPED_TRACE(withFormat ? "with HDF_STRING" : "without a format");
        while (m_header.GetItemCount() > 0)
            m_header.DeleteItem(0);
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_WIDTH | (withFormat ? HDI_FORMAT : 0);
        item.cxy = 120;
        item.pszText = text;
        item.fmt = HDF_STRING;
        ASSERT_EQ(m_header.InsertItem(0, &item), 0);
        PaintHeader();
        const CRect client = HeaderClient();
        int textPixels = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < 118; ++x)
                textPixels += HeaderPixel(x, y) != StateColour(kBackground, 0) ? 1 : 0;
        if (withFormat)
            EXPECT_GT(textPixels, 0);
        else
            EXPECT_EQ(textPixels, 0);
    }
}

TEST_F(HeaderSkin, TheFillerOfAOneColumnHeaderStartsAtTheColumnsRightEdge)
{
    AddColumn(100, HDF_SORTUP);
    PaintHeader();
    const CRect client = HeaderClient();
    ASSERT_GT(client.right, 120);
    const int y = client.bottom - 3;
    EXPECT_EQ(Named(HeaderPixel(0, y)), Named(StateColour(kBackground, 3))) << "the sorted column";
    EXPECT_EQ(Named(HeaderPixel(99, y)), Named(StateColour(kBackground, 3))) << "its last pixel";
    EXPECT_EQ(Named(HeaderPixel(100, y)), Named(StateColour(kBackground, 0))) << "the filler's first";
    EXPECT_EQ(Named(HeaderPixel(client.right - 1, y)), Named(StateColour(kBackground, 0))) << "the filler's last";
}

TEST_F(HeaderSkin, BackgroundZoneAndGlyphStatesFollowTheItemAndTheMouse)
{
    // Column 0: 100 wide, sorted up; column 1: 80 wide with a drop-down zone [163, 180).
    AddColumn(100, HDF_SORTUP);
    AddColumn(80, HDF_SPLITBUTTON);
    const CRect client = HeaderClient();
    const int y = client.bottom - 3;
    struct Probe {
        int x, y;
        StyleIndex style;
        int state;
    };
    auto expect = [&](const char* what, std::initializer_list<Probe> probes) {
        SCOPED_TRACE(what);
        PaintHeader();
        for (const Probe& p : probes)
            EXPECT_EQ(Named(HeaderPixel(p.x, p.y)), Named(StateColour(p.style, p.state))) << p.x << "," << p.y;
    };
    // The arrow is 7 x 4 at the top, centred: x 46 to 52.
    expect("at rest", {{46, 0, kSort, 0},
                       {52, 3, kSort, 0},
                       {45, 0, kBackground, 3},
                       {53, 0, kBackground, 3},
                       {49, 5, kBackground, 3},
                       {120, y, kBackground, 0},
                       {163, y, kBackground, 6},
                       {179, y, kBackground, 6},
                       {162, y, kBackground, 0}});
    // The split glyph, 7 x 4, centred in the 17-pixel zone: x 168 to 174.
    const int glyphTop = (client.Height() - 4) / 2;
    expect("split glyph", {{168, glyphTop, kSplit, 0}, {174, glyphTop, kSplit, 0}});

    skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{120, 10});
    expect("hot item", {{120, y, kBackground, 1}, {163, y, kBackground, 1}, {20, y, kBackground, 3}});
    skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{170, y});
    EXPECT_EQ(m_header.GetHotSplitItem(), 1);
    expect("hot zone", {{120, y, kBackground, 1}, {164, y, kBackground, 7}});
    skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{20, y});
    expect("hot sorted item", {{20, y, kBackground, 4}, {120, y, kBackground, 0}, {164, y, kBackground, 6}});

    Mouse(platform::InputKind::ButtonDown, 20, y);
    expect("pressed sorted item", {{20, y, kBackground, 5}});
    Mouse(platform::InputKind::ButtonUp, 20, y);
    Mouse(platform::InputKind::ButtonDown, 170, y);
    expect("pressed zone", {{164, y, kBackground, 8}, {120, y, kBackground, 0}});
    Mouse(platform::InputKind::ButtonUp, 250, y);

    skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{250, y});
    AddFormat(1, HDF_CHECKED | HDF_SORTDOWN);
    AddFormat(0, 0);
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING;
    ASSERT_TRUE(m_header.SetItem(0, &item));
    // Column 1 sorted down: its arrow (x 136 to 142), zone state 6 + 3, glyph state 1.
    expect("sorted down and checked", {{139, 0, kSort, 1},
                                       {49, 0, kBackground, 0},
                                       {120, y, kBackground, 3},
                                       {164, y, kBackground, 9},
                                       {168, glyphTop, kSplit, 1}});
}

TEST_F(HeaderSkin, GlyphsThatWouldStartAtTheLeftEdgeAreLeftOut)
{
    // Both glyphs are 7 wide, centred in the first item (the zone spans the whole of so narrow an
    // item): at a width of 10 they would start at x 1, at 11 at x 2.
    struct Case {
        int width;
        bool drawn;
    };
    const Case cases[] = {{10, false}, {11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        while (m_header.GetItemCount() > 0)
            m_header.DeleteItem(0);
        AddColumn(c.width, HDF_SORTUP | HDF_SPLITBUTTON);
        PaintHeader();
        const int glyphTop = (HeaderClient().Height() - 4) / 2;
        const int x = 2 + 3; // the middle of a glyph starting at x 2
        EXPECT_EQ(Named(HeaderPixel(x, 0)), Named(StateColour(c.drawn ? kSort : kBackground, c.drawn ? 0 : 9)))
            << "the sort arrow";
        EXPECT_EQ(Named(HeaderPixel(x, glyphTop)), Named(StateColour(c.drawn ? kSplit : kBackground, c.drawn ? 0 : 9)))
            << "the split glyph";
    }
}

TEST_F(HeaderSkin, ADropDownIsToldOnceInTheListsName)
{
    AddColumn(100);
    AddColumn(80, HDF_SPLITBUTTON);
    // Its zone [223, 240).
    AddColumn(60, HDF_SPLITBUTTON);
    const int y = HeaderClient().bottom / 2;
    struct Case {
        const char* what;
        int downX, upX;
        int dropDowns;
    };
    const Case cases[] = {
        {"pressed and released on the zone", 170, 175, 1},
        {"released on the item beside it", 170, 120, 0},
        {"released outside the header", 170, 395, 0},
        {"pressed on the item, released on the zone", 120, 170, 0},
        {"the zone's first pixel", 163, 163, 1},
        {"one pixel left of it", 162, 162, 0},
        {"pressed on one zone, released on another", 170, 230, 0},
    };
    // Without sort buttons the common control neither captures nor releases the mouse for a
    // press on an item: the header's own capture is the only one to let go.
    for (const bool sortButtons : {true, false}) {
        m_header.ModifyStyle(sortButtons ? 0 : HDS_BUTTONS, sortButtons ? HDS_BUTTONS : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (sortButtons ? "" : ", no sort buttons"));
            Notifications().clear();
            Mouse(platform::InputKind::ButtonDown, c.downX, y);
            Mouse(platform::InputKind::ButtonUp, c.upX, y);
            ASSERT_EQ(m_notifyParent->Count(HDN_DROPDOWN), c.dropDowns);
            for (const Heard& h : Notifications()) {
                if (h.code != HDN_DROPDOWN)
                    continue;
                EXPECT_EQ(h.from, m_list.GetSafeHwnd());
                EXPECT_EQ(h.id, static_cast<UINT_PTR>(kListId));
                EXPECT_EQ(h.item, 1);
            }
            EXPECT_EQ(m_header.GetPressedSplitItem(), -1);
            EXPECT_EQ(m_header.GetPressedItem(), -1);
            EXPECT_NE(GetCapture(), m_header.GetSafeHwnd());
        }
    }
    m_header.ModifyStyle(0, HDS_BUTTONS);
    // While the drop-down is told the zone still looks pressed, and the mouse is free for a menu.
    int pressedDuring = -2;
    HWND captureDuring = m_header.GetSafeHwnd();
    m_notifyParent->onDropDown = [&] {
        pressedDuring = m_header.GetPressedSplitItem();
        captureDuring = GetCapture();
        ReleaseCapture();
    };
    Click(170, y);
    m_notifyParent->onDropDown = nullptr;
    EXPECT_EQ(pressedDuring, 1);
    EXPECT_NE(captureDuring, m_header.GetSafeHwnd());
    EXPECT_EQ(m_header.GetPressedSplitItem(), -1);

    // The pressed look is gone once the release lands elsewhere.
    Mouse(platform::InputKind::ButtonDown, 170, y);
    PaintHeader();
    EXPECT_EQ(Named(HeaderPixel(164, y)), Named(StateColour(kBackground, 8)));
    Mouse(platform::InputKind::ButtonUp, 120, y);
    skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{250, y});
    PaintHeader();
    EXPECT_EQ(Named(HeaderPixel(164, y)), Named(StateColour(kBackground, 6)));
}

TEST_F(HeaderSkin, TheMouseLooksEndOnEveryWayOut)
{
    AddColumn(100);
    AddColumn(80, HDF_SPLITBUTTON);
    const HWND header = m_header.GetSafeHwnd();
    const int y = HeaderClient().bottom - 3;
    auto painted = [&](int x) {
        PaintHeader();
        return Named(HeaderPixel(x, y));
    };
    {
        SCOPED_TRACE("the pointer leaves the header");
        skintest::SkinnedControlTest::MoveTo(header, POINT{170, y});
        ASSERT_EQ(m_header.GetHotSplitItem(), 1);
        // Below the list, on its parent.
        skintest::SkinnedControlTest::MoveTo(m_parent->GetSafeHwnd(), POINT{350, 250});
        EXPECT_EQ(m_header.GetHotItem(), -1);
        EXPECT_EQ(m_header.GetHotSplitItem(), -1);
        EXPECT_EQ(painted(120), Named(StateColour(kBackground, 0)));
        EXPECT_EQ(painted(164), Named(StateColour(kBackground, 6)));
    }
    {
        SCOPED_TRACE("a held button keeps the hot item where the press began");
        Mouse(platform::InputKind::ButtonDown, 20, y);
        ASSERT_EQ(m_header.GetPressedItem(), 0);
        skintest::SkinnedControlTest::MoveTo(header, POINT{120, y});
        EXPECT_NE(m_header.GetHotItem(), 1);
        EXPECT_NE(painted(120), Named(StateColour(kBackground, 1)));
    }
    {
        SCOPED_TRACE("another window takes the mouse while an item is pressed");
        SetCapture(m_parent->GetSafeHwnd());
        qvtest::DrainQueue();
        EXPECT_EQ(m_header.GetPressedItem(), -1);
        EXPECT_NE(painted(20), Named(StateColour(kBackground, 2)));
        ReleaseCapture();
        Mouse(platform::InputKind::ButtonUp, 20, y);
    }
    {
        SCOPED_TRACE("a double click on the zone is two drop-downs");
        Notifications().clear();
        POINT zone{170, y};
        ClientToScreen(header, &zone);
        m_time += 1000;
        for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp,
                                               platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            uitest::DeliverMouse(kind, zone, m_time += 10);
            qvtest::DrainQueue();
        }
        EXPECT_EQ(m_notifyParent->Count(HDN_DROPDOWN), 2);
        EXPECT_EQ(m_header.GetPressedSplitItem(), -1);
        EXPECT_NE(GetCapture(), header);
        EXPECT_NE(painted(164), Named(StateColour(kBackground, 8))) << "no longer pressed";
    }
}

TEST_F(HeaderSkin, ACheckZoneClickTogglesAndIsToldOnceInTheListsName)
{
    m_header.ModifyStyle(0, HDS_CHECKBOXES);
    AddColumn(100, HDF_CHECKBOX);
    AddColumn(80);
    const int height = HeaderClient().Height();
    const int y = height / 2;
    struct Case {
        const char* what;
        int x;
        int state;  // the header check state after the click
        int clicks; // HDN_ITEMSTATEICONCLICK heard so far
    };
    // The zone is a square as wide as the header is high; the common control's own zone reaches
    // further (its margin beyond the square), where nobody is told anything.
    const Case cases[] = {
        {"on the zone", 2, CHeaderCtrlEx::kChecked, 1},
        {"on the zone again", height - 1, CHeaderCtrlEx::kUnchecked, 2},
        {"just right of the zone", height + 2, CHeaderCtrlEx::kUnchecked, 2},
        {"on the other item", 120, CHeaderCtrlEx::kUnchecked, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.x, y);
        EXPECT_EQ(m_header.GetHeaderCheckState(), c.state);
        ASSERT_EQ(m_notifyParent->Count(HDN_ITEMSTATEICONCLICK), c.clicks);
        const Heard& last = Notifications().back();
        if (c.clicks > 0 && last.code == HDN_ITEMSTATEICONCLICK) {
            EXPECT_EQ(last.from, m_list.GetSafeHwnd());
            EXPECT_EQ(last.id, static_cast<UINT_PTR>(kListId));
            EXPECT_EQ(last.item, 0);
        }
    }
    // The common control's own handling would have marked the item itself; it never ran.
    EXPECT_EQ(FormatOf(0) & HDF_CHECKED, 0);
}

TEST_F(HeaderSkin, WithoutResizableColumnsTheDividersStayStill)
{
    AddColumn(100);
    AddColumn(80);
    const int y = HeaderClient().bottom / 2;
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR sizing = LoadCursorW(nullptr, IDC_SIZEWE);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    struct Case {
        const char* what;
        bool resizable;
        int x;
        HCURSOR cursor;    // after the pointer moved there
        int dividerClicks; // HDN_DIVIDERDBLCLICKW after a double click there
    };
    const Case cases[] = {
        {"resizable, on the divider", true, 101, sizing, 1},
        {"fixed, on the divider", false, 101, hand, 0},
        {"fixed, within half a cursor of it", false, 85, hand, 0},
        {"fixed, away from every divider: the window's own cursor", false, 50, arrow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A double click that reaches a divider sizes its column to fit: put it back.
        ASSERT_TRUE(m_list.SetColumnWidth(0, 100));
        m_header.SetColumnsResizable(c.resizable);
        Notifications().clear();
        SetCursor(hand);
        skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{c.x, y});
        EXPECT_EQ(GetCursor(), c.cursor);
        if (!c.resizable) {
            EXPECT_EQ(m_header.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_header.GetSafeHwnd()),
                                           static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE))),
                      1);
        }
        EXPECT_EQ(GetCursor(), c.cursor);
        m_header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON,
                             static_cast<LPARAM>(MAKELONG(static_cast<WORD>(c.x), static_cast<WORD>(y))));
        qvtest::DrainQueue();
        EXPECT_EQ(m_notifyParent->Count(HDN_DIVIDERDBLCLICKW), c.dividerClicks);
        m_header.SendMessage(WM_LBUTTONUP, 0,
                             static_cast<LPARAM>(MAKELONG(static_cast<WORD>(c.x), static_cast<WORD>(y))));
    }
}

TEST_F(HeaderSkin, FixedDividersStayStillInAnyColumnOrder)
{
    AddColumn(100);
    AddColumn(80);
    int order[] = {1, 0};
    ASSERT_TRUE(m_list.SetColumnOrderArray(2, order));
    m_header.SetColumnsResizable(false);
    // The 80-wide column comes first: the dividers lie at 80 and 180, where the widths summed in
    // index order would put the first at 100.
    const int y = HeaderClient().bottom / 2;
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (const int x : {81, 179}) {
        SCOPED_TRACE(x);
        Notifications().clear();
        SetCursor(hand);
        skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{x, y});
        EXPECT_EQ(GetCursor(), hand);
        const auto at = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
        m_header.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        qvtest::DrainQueue();
        EXPECT_EQ(m_notifyParent->Count(HDN_DIVIDERDBLCLICKW), 0);
        m_header.SendMessage(WM_LBUTTONUP, 0, at);
    }
}

TEST_F(HeaderSkin, ADropDownZoneShowsTheArrowEvenBesideItsDivider)
{
    // Column 1 ends at 180, its zone is [163, 180); the common control grabs its divider from 4
    // pixels either side.
    AddColumn(100);
    AddColumn(80, HDF_SPLITBUTTON);
    const int y = HeaderClient().bottom / 2;
    struct Case {
        const char* what;
        int x;
        LPCWSTR cursor;
    };
    const Case cases[] = {
        {"on the zone, on the divider's grab", 178, IDC_ARROW},
        {"on the zone", 170, IDC_ARROW},
        {"right of the divider", 182, IDC_SIZEWE},
        {"on the first divider", 101, IDC_SIZEWE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), POINT{c.x, y});
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    }
}

TEST_F(HeaderSkin, TheHeightFollowsTheRegularInterfaceFont)
{
    struct Case {
        LONG fontHeight;
        int headerHeight;
    };
    // |height x 24 / 11| in whole pixels, worked by hand.
    const Case cases[] = {{-12, 26}, {-11, 24}, {-16, 34}, {12, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontHeight);
        const RegularFontHeight font(c.fontHeight);
        RECT area{0, 5, 300, 200};
        WINDOWPOS place{};
        HDLAYOUT layout{&area, &place};
        ASSERT_TRUE(m_header.Layout(&layout));
        EXPECT_EQ(place.cy, c.headerHeight);
        EXPECT_EQ(area.top, 5 + c.headerHeight);
        // The list lays its header out the same way when it is sized.
        m_list.SetWindowPos(nullptr, 0, 0, 300, 201, SWP_NOMOVE | SWP_NOZORDER);
        m_list.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(HeaderClient().Height(), c.headerHeight);
    }
    // A hidden header keeps no height.
    m_header.ModifyStyle(0, HDS_HIDDEN);
    const RegularFontHeight font(-12);
    RECT area{0, 5, 300, 200};
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    ASSERT_TRUE(m_header.Layout(&layout));
    EXPECT_EQ(place.cy, 0);
    EXPECT_EQ(area.top, 5);
}

TEST_F(HeaderSkin, TheHeaderReachesTheListsRightEdge)
{
    AddColumn(100);
    CRect listClient;
    m_list.GetClientRect(&listClient);
    const HWND header = m_header.GetSafeHwnd();
    struct Case {
        const char* what;
        int x, width;
        UINT flags;
        int expectedLeft, expectedWidth;
    };
    const Case cases[] = {
        {"narrower than the list", 0, 50, SWP_NOZORDER, 0, static_cast<int>(listClient.right)},
        {"moved in and narrower", 30, 50, SWP_NOZORDER, 30, static_cast<int>(listClient.right) - 30},
        {"moved only", 10, 0, SWP_NOZORDER | SWP_NOSIZE, 10, static_cast<int>(listClient.right) - 10},
        {"wider than the list", -20, 600, SWP_NOZORDER, -20, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWindowPos(header, nullptr, c.x, 0, c.width, 24, c.flags);
        CRect place;
        GetWindowRect(header, &place);
        m_list.ScreenToClient(&place);
        EXPECT_EQ(place.left, c.expectedLeft);
        EXPECT_EQ(place.Width(), c.expectedWidth);
    }
}

TEST_F(HeaderSkin, ADisabledListShowsDisabledTextAndCheckBox)
{
    m_header.ModifyStyle(0, HDS_CHECKBOXES);
    m_header.SetBitmapMargin(4);
    const RegularFontHeight font(-11);
    m_list.SetWindowPos(nullptr, 0, 0, 300, 201, SWP_NOMOVE | SWP_NOZORDER);
    AddColumn(150, HDF_CHECKBOX, L"MMMMMMMM");
    ASSERT_EQ(HeaderClient().Height(), 24);
    // The box: x = margin - 2 = 2, y = 6 + (18 - 13) / 2 - 1 = 7, 13 x 13.
    const POINT box{8, 13};
    const CGlobalData& global = GetGlobalData();
    struct Case {
        const char* what;
        bool enabled;
        bool checked;
        bool hot;
        int boxState;
        COLORREF text;
    };
    const Case cases[] = {
        {"enabled", true, false, false, 0, global.clrBtnText},
        {"enabled, hot", true, false, true, 1, global.clrBtnText},
        {"disabled", false, false, false, 3, global.clrGrayedText},
        {"disabled, checked", false, true, false, 7, global.clrGrayedText},
        {"enabled, checked", true, true, false, 4, global.clrBtnText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((m_header.GetHeaderCheckState() == CHeaderCtrlEx::kChecked) != c.checked) {
            m_list.EnableWindow(TRUE);
            Click(box.x, box.y);
        }
        skintest::SkinnedControlTest::MoveTo(m_header.GetSafeHwnd(), c.hot ? POINT{140, 20} : POINT{200, 20});
        m_list.EnableWindow(c.enabled ? TRUE : FALSE);
        PaintHeader();
        EXPECT_EQ(Named(HeaderPixel(box.x, box.y)), Named(StateColour(kCheck, c.boxState)));
        EXPECT_EQ(Named(HeaderPixel(2, 7)), Named(StateColour(kCheck, c.boxState))) << "the box's first pixel";
        EXPECT_EQ(Named(HeaderPixel(8, 6)), Named(StateColour(kBackground, c.hot ? 1 : 0))) << "above it";
        EXPECT_EQ(Named(HeaderPixel(15, 13)), Named(StateColour(kBackground, c.hot ? 1 : 0))) << "right of it";
        int wanted = 0;
        int other = 0;
        const COLORREF otherText = c.enabled ? global.clrGrayedText : global.clrBtnText;
        for (int y = 6; y < 24; ++y) {
            for (int x = 16; x < 148; ++x) {
                const COLORREF pixel = HeaderPixel(x, y);
                wanted += pixel == c.text ? 1 : 0;
                other += pixel == otherText ? 1 : 0;
            }
        }
        EXPECT_GT(wanted, 0);
        EXPECT_EQ(other, 0);
    }
    m_list.EnableWindow(TRUE);
}

// A 32-bit bitmap of one colour, `width` x `height`.
platform::GdiHandle<HBITMAP> SolidBitmap(int width, int height, COLORREF colour)
{
    const std::uint32_t pixel = 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
                                static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), pixel);
    return platform::GdiHandle<HBITMAP>(CreateBitmap(width, height, 1, 32, pixels.data()));
}

TEST_F(HeaderSkin, PicturesArePlacedByTheItemsAlignment)
{
    constexpr COLORREF kImage = RGB(200, 10, 10);
    constexpr COLORREF kBitmap = RGB(10, 200, 10);
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 1, 1);
    ASSERT_NE(images, nullptr);
    const auto imageBits = SolidBitmap(16, 16, kImage);
    ASSERT_EQ(ImageList_Add(images, imageBits.Get(), nullptr), 0);
    const auto bitmap = SolidBitmap(10, 8, kBitmap);
    m_header.SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    m_header.SetBitmapMargin(4);
    AddColumn(100);
    const int y = 6 + (HeaderClient().Height() - 6) / 2;
    struct Case {
        const char* what;
        int format;
        int imageLeft;  // -1: none
        int bitmapLeft; // -1: none
    };
    // Margin 4, the area from 0 to 98; each picture has a margin either side, the empty text its
    // two margins: 16 + 8 + 8 = 32 for the image alone.
    const Case cases[] = {
        {"image, left", HDF_IMAGE, 4, -1},
        {"image, right: 98 - 32 + 4", HDF_IMAGE | HDF_RIGHT, 70, -1},
        {"image, centred: (98 - 32) / 2 + 4", HDF_IMAGE | HDF_CENTER, 37, -1},
        {"bitmap, left", HDF_BITMAP, -1, 4},
        {"both, left: the bitmap outermost", HDF_IMAGE | HDF_BITMAP, 22, 4},
        {"both after the text: 50 wide", HDF_IMAGE | HDF_BITMAP | HDF_BITMAP_ON_RIGHT, 12, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HDITEMW item{};
        item.mask = HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
        item.fmt = c.format;
        item.iImage = 0;
        item.hbm = bitmap.Get();
        ASSERT_TRUE(m_header.SetItem(0, &item));
        PaintHeader();
        auto expectSpan = [&](int left, int width, COLORREF colour) {
            if (left < 0)
                return;
            EXPECT_NE(HeaderPixel(left - 1, y), colour) << "left of " << left;
            EXPECT_EQ(HeaderPixel(left, y), colour) << left;
            EXPECT_EQ(HeaderPixel(left + width - 1, y), colour) << left + width - 1;
            EXPECT_NE(HeaderPixel(left + width, y), colour) << "right of " << left + width - 1;
        };
        expectSpan(c.imageLeft, 16, kImage);
        expectSpan(c.bitmapLeft, 10, kBitmap);
    }
    m_header.SendMessage(HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
    ImageList_Destroy(images);
}

// The style names asked at each scale and look. Each paint runs on a thread of its own, whose
// renderer cache is empty, so that every name it asks reaches the resource look-up.
class StyleNames : public platform::ResourceFilter {
public:
    StyleNames() { platform::AddResourceFilter(this); }
    ~StyleNames() override { platform::RemoveResourceFilter(this); }
    StyleNames(const StyleNames&) = delete;
    StyleNames& operator=(const StyleNames&) = delete;

    HRSRC Found(HMODULE, LPCWSTR type, LPCWSTR name, HRSRC found) override
    {
        if (!IS_INTRESOURCE(type) && !IS_INTRESOURCE(name) && std::wstring(type) == L"STYLE") {
            const std::lock_guard lock(m_lock);
            m_names.insert(name);
        }
        return found;
    }
    std::set<std::wstring> Take()
    {
        const std::lock_guard lock(m_lock);
        return std::exchange(m_names, {});
    }

private:
    std::mutex m_lock; // Guards m_names: look-ups come from the painting threads.
    std::set<std::wstring> m_names;
};

// A parent whose surface asks for the alternative accent.
class AccentParent : public skintest::ColourParent {
public:
    using ColourParent::ColourParent;
    COLORREF GetSurfaceColor(CWnd* window, bool& alternativeAccent) override
    {
        const COLORREF colour = ColourParent::GetSurfaceColor(window, alternativeAccent);
        alternativeAccent = orange;
        return colour;
    }
    bool orange = false;
};

// A checked, sorted header item with a drop-down zone painted once on a new thread, inside a
// parent of the given look and accent.
void PaintOnNewThread(bool dark, bool orange)
{
    std::thread painter([dark, orange] {
        AccentParent parent(RGB(255, 255, 255));
        parent.dark = dark;
        parent.orange = orange;
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr, nullptr));
        {
            CListCtrl list;
            ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 100}, &parent, kListId));
            CHeaderCtrlEx header;
            ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER))));
            header.ModifyStyle(0, HDS_CHECKBOXES);
            list.InsertColumn(0, L"A", LVCFMT_LEFT, 120);
            HDITEMW item{};
            item.mask = HDI_FORMAT;
            item.fmt = HDF_STRING | HDF_SORTUP | HDF_SPLITBUTTON | HDF_CHECKBOX;
            header.SetItem(0, &item);
            RedrawWindow(header.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            list.DestroyWindow();
        }
        parent.DestroyWindow();
        qvtest::DrainQueue();
    });
    painter.join();
}

class HeaderStyleNames : public skintest::SkinnedControlTest {
protected:
    void TearDown() override
    {
        GetGlobalData().SetInterfaceScale(0);
        SkinnedControlTest::TearDown();
    }
};

TEST_F(HeaderStyleNames, AreChosenByScaleAndLook)
{
    struct Case {
        double scale;
        bool dark;
        bool orange;
        std::set<std::wstring> names;
    };
    const Case cases[] = {
        {1.5,
         false,
         false,
         {L"HEADER_BACKGROUND_METRO_BLUE", L"HEADER_SORT_THRESHOLD_150", L"HEADER_SPLIT_METRO",
          L"CHECK_BOX_THRESHOLD_BLUE_16x16"}},
        {1.25,
         false,
         false,
         {L"HEADER_BACKGROUND_METRO_BLUE", L"HEADER_SORT_THRESHOLD_125", L"HEADER_SPLIT_METRO",
          L"CHECK_BOX_THRESHOLD_BLUE_13x13"}},
        {1.0,
         false,
         false,
         {L"HEADER_BACKGROUND_METRO_BLUE", L"HEADER_SORT_THRESHOLD_100", L"HEADER_SPLIT_METRO",
          L"CHECK_BOX_THRESHOLD_BLUE_13x13"}},
        {2.0,
         false,
         false,
         {L"HEADER_BACKGROUND_METRO_BLUE", L"HEADER_SORT_THRESHOLD_200", L"HEADER_SPLIT_METRO",
          L"CHECK_BOX_THRESHOLD_BLUE_20x20"}},
        {1.5,
         true,
         false,
         {L"HEADER_BACKGROUND_METRO_BW", L"HEADER_SORT_THRESHOLD_BW_150", L"HEADER_SPLIT_METRO_BW",
          L"CHECK_BOX_THRESHOLD_BW_16x16"}},
        {1.0,
         true,
         false,
         {L"HEADER_BACKGROUND_METRO_BW", L"HEADER_SORT_THRESHOLD_BW_100", L"HEADER_SPLIT_METRO_BW",
          L"CHECK_BOX_THRESHOLD_BW_13x13"}},
        // The accent colours the check box alone; the dark look outranks it.
        {1.0,
         false,
         true,
         {L"HEADER_BACKGROUND_METRO_BLUE", L"HEADER_SORT_THRESHOLD_100", L"HEADER_SPLIT_METRO",
          L"CHECK_BOX_THRESHOLD_ORANGE_13x13"}},
        {2.0,
         true,
         true,
         {L"HEADER_BACKGROUND_METRO_BW", L"HEADER_SORT_THRESHOLD_BW_200", L"HEADER_SPLIT_METRO_BW",
          L"CHECK_BOX_THRESHOLD_BW_20x20"}},
    };
    // Only the backgrounds load (the split glyph is drawn over a background alone); they call no
    // sub-program, so only the names asked are looked up.
    const styletest::CurrentModule backgrounds(
        styletest::SolidStyleResources({{L"HEADER_BACKGROUND_METRO_BLUE", 12}, {L"HEADER_BACKGROUND_METRO_BW", 12}}));
    StyleNames asked;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.dark ? " dark" : "") << (c.orange ? " orange" : ""));
        GetGlobalData().SetInterfaceScale(c.scale);
        static_cast<void>(asked.Take());
        PaintOnNewThread(c.dark, c.orange);
        EXPECT_EQ(asked.Take(), c.names);
    }
}

}

namespace headertest {

// The shipped styles, as the packs carry them: a suite of its own, so that its process's renderer
// cache never meets the solid test styles of the same names.
class HeaderShippedLook : public skintest::SkinnedControlTest {};

TEST_F(HeaderShippedLook, DrawsTheShippedFacesArrowAndGlyph)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 390, 150}, m_parent.get(), kListId));
    CHeaderCtrlEx header;
    ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER))));
    header.ModifyStyle(0, HDS_CHECKBOXES);
    list.InsertColumn(0, L"Patient", LVCFMT_LEFT, 130);
    list.InsertColumn(1, L"Date", LVCFMT_LEFT, 110);
    list.InsertColumn(2, L"Size", LVCFMT_RIGHT, 80);
    const int extra[] = {HDF_CHECKBOX, HDF_SORTUP | HDF_SPLITBUTTON, 0};
    for (int index = 0; index < 3; ++index) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ASSERT_TRUE(header.GetItem(index, &item));
        item.fmt |= extra[index];
        ASSERT_TRUE(header.SetItem(index, &item));
    }
    Save("header-shipped-look.png");
    CRect client;
    header.GetClientRect(&client);
    const HWND window = header.GetSafeHwnd();
    // The face of an item at rest is white with a divider of grey 229 at its last pixel column;
    // the tip of the sorted column's arrow (grey 151, 7 wide from x 130 + 51) touches the top edge.
    EXPECT_EQ(Pixel(window, POINT{60, client.bottom - 3}), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(window, POINT{129, client.bottom - 3}), RGB(229, 229, 229));
    EXPECT_EQ(Pixel(window, POINT{130 + 54, 0}), RGB(151, 151, 151));
    EXPECT_EQ(Pixel(window, POINT{130 + 53, 0}), RGB(245, 249, 253)) << "beside the tip: the sorted face";
    EXPECT_EQ(Pixel(window, POINT{130 + 51, 3}), RGB(151, 151, 151)) << "the arrow's base";
    list.DestroyWindow();
}

}

namespace headertest {

// Every name the header asks for is shipped, with the states and size its drawing expects; loaded
// by renderers of the test's own, outside any cache.
TEST(HeaderShippedStyles, EveryNameTheHeaderAsksForLoads)
{
    struct Case {
        const wchar_t* name;
        UINT states;
        LONG width, height;
    };
    const Case cases[] = {
        {L"HEADER_BACKGROUND_METRO_BLUE", 12, 3, 3},
        {L"HEADER_BACKGROUND_METRO_BW", 12, 3, 3},
        {L"HEADER_SORT_THRESHOLD_100", 2, 7, 4},
        {L"HEADER_SORT_THRESHOLD_125", 2, 9, 5},
        {L"HEADER_SORT_THRESHOLD_150", 2, 11, 6},
        {L"HEADER_SORT_THRESHOLD_200", 2, 13, 7},
        {L"HEADER_SORT_THRESHOLD_BW_100", 2, 7, 4},
        {L"HEADER_SORT_THRESHOLD_BW_125", 2, 9, 5},
        {L"HEADER_SORT_THRESHOLD_BW_150", 2, 11, 6},
        {L"HEADER_SORT_THRESHOLD_BW_200", 2, 13, 7},
        {L"HEADER_SPLIT_METRO", 2, 7, 4},
        {L"HEADER_SPLIT_METRO_BW", 2, 7, 4},
        {L"CHECK_BOX_THRESHOLD_BLUE_13x13", 12, 13, 13},
        {L"CHECK_BOX_THRESHOLD_BW_16x16", 12, 16, 16},
        {L"CHECK_BOX_THRESHOLD_ORANGE_20x20", 12, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.name, c.name + std::wcslen(c.name)));
        CSkinnedControlRenderer renderer;
        ASSERT_TRUE(renderer.Load(c.name, false));
        EXPECT_EQ(renderer.GetImageCount(), c.states);
        EXPECT_EQ(renderer.GetImageSize(), CSize(c.width, c.height));
    }
}

// No header style loads in this suite's process: items are filled and edged instead.
class HeaderWithoutStyles : public skintest::SkinnedControlTest {};

TEST_F(HeaderWithoutStyles, FillsAndEdgesEachItem)
{
    const styletest::CurrentModule noStyles({});
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{10, 10, 310, 150}, m_parent.get(), kListId));
    CHeaderCtrlEx header;
    ASSERT_TRUE(header.SubclassWindow(reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER))));
    list.InsertColumn(0, L"", LVCFMT_LEFT, 100);
    const HWND window = header.GetSafeHwnd();
    CRect client;
    header.GetClientRect(&client);
    struct Case {
        const char* what;
        bool pressed;
        COLORREF topLeft;
    };
    // Raised outer edge: highlight at the top left, soft; pressed, flat in the shadow colour.
    const Case cases[] = {{"at rest", false, GetSysColor(COLOR_BTNHIGHLIGHT)},
                          {"pressed", true, GetSysColor(COLOR_BTNSHADOW)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pressed) {
            POINT point{50, 10};
            ClientToScreen(window, &point);
            uitest::DeliverMouse(platform::InputKind::ButtonDown, point);
            qvtest::DrainQueue();
            ASSERT_EQ(header.GetPressedItem(), 0);
        }
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(Pixel(window, POINT{0, 0}), c.topLeft);
        EXPECT_EQ(Pixel(window, POINT{50, client.bottom / 2}), GetSysColor(COLOR_BTNFACE)) << "the middle";
        EXPECT_EQ(Pixel(window, POINT{50, client.bottom - 1}), GetSysColor(COLOR_WINDOW)) << "the row left out";
        EXPECT_EQ(Pixel(window, POINT{150, client.bottom - 1}), GetSysColor(COLOR_WINDOW)) << "the filler's";
    }
    platform::ResetInputState();
    list.DestroyWindow();
}

}
