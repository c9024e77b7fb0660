// The "SysHeader32" control: items and their display order, layout, the hit-test zones, and the
// notifications of each mouse gesture (divider drags, clicks, item drags, drop-down and check
// zones) with the parent's right to refuse them; then a look at what it draws.
#include "ControlTestSupport.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace headertest {

// The header's child window id, which has to come back as CtlID when an item is drawn by its
// owner.
constexpr WORD kHeaderId = 77;

// Packs a point for mouse messages sent directly. The casts keep the low 16 bits of a coordinate,
// so a negative x cannot spill into the half that holds y.
LPARAM Pack(int x, int y)
{
    return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
}

// One notification the header's parent heard.
struct HeaderNotice {
    UINT code;
    // Stays -1 for the two codes that come without an item record.
    int item;
    UINT mask;    // of the item record, 0 without one
    int width;    // its cxy, with HDI_WIDTH
    int order;    // its iOrder, with HDI_ORDER
};

struct HeaderParentLog {
    std::vector<HeaderNotice> notices;
    // A nonzero answer is how a test refuses a step; an unlisted code gets 0, which lets it go on.
    std::map<UINT, LRESULT> answers;   // what the parent answers to a code; 0 otherwise
    // These are copies made during painting. Their plain values can be read later, but the device
    // context in them is good for the painting alone.
    std::vector<DRAWITEMSTRUCT> drawn;
};

// The window procedure is a plain function without access to the fixture, so the two share this
// log. SetUp and TearDown empty it to keep tests apart.
HeaderParentLog g_headerParent;

LRESULT HeaderParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        HeaderNotice notice{header->code, -1, 0, 0, 0};
        // These two codes come with a bare NMHDR. Reading them as NMHEADERW would go past the end
        // of what was sent.
        if (header->code != NM_RCLICK && header->code != NM_RELEASEDCAPTURE) {
            const auto* record = reinterpret_cast<const NMHEADERW*>(lParam);
            notice.item = record->iItem;
            // The item record is optional, and within it a field has a meaning when its mask bit
            // is set. Fields not sent are logged as 0.
            if (record->pitem != nullptr) {
                notice.mask = record->pitem->mask;
                notice.width = (record->pitem->mask & HDI_WIDTH) != 0 ? record->pitem->cxy : 0;
                notice.order = (record->pitem->mask & HDI_ORDER) != 0 ? record->pitem->iOrder : 0;
            }
        }
        // The notice is logged before the answer is looked up, so a refused step appears in the
        // log too.
        g_headerParent.notices.push_back(notice);
        const auto answer = g_headerParent.answers.find(header->code);
        return answer != g_headerParent.answers.end() ? answer->second : 0;
    }
    if (message == WM_DRAWITEM) {
        const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        g_headerParent.drawn.push_back(*draw);
        // The highlight colour marks what the owner drew, so that a pixel check can tell it from
        // the header's own button face.
        FillRect(draw->hDC, &draw->rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class HeaderTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
        // The log is emptied before the parent exists, so it starts with whatever this test's
        // windows send.
        g_headerParent = HeaderParentLog{};
        m_parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvHeaderParent", HeaderParentProcedure), L"",
                                   WS_POPUP | WS_VISIBLE, 20, 20, 400, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_windows.push_back(m_parent);
        SetActiveWindow(m_parent);
    }
    void TearDown() override
    {
        // The log is emptied last, so that anything arriving during the base class's teardown is
        // dropped with it.
        ControlTest::TearDown();
        g_headerParent = HeaderParentLog{};
    }

    // A header at (10, 10), 360 x 24, with items "Name" 100, "Date" 80 and "Size" 60 wide.
    HWND Header(DWORD style, std::vector<int> formats = {})
    {
        const HWND header = CreateWindowExW(0, L"SysHeader32", L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 360, 24,
                                            m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kHeaderId)),
                                            nullptr, nullptr);
        EXPECT_NE(header, nullptr);
        const wchar_t* titles[] = {L"Name", L"Date", L"Size"};
        const int widths[] = {100, 80, 60};
        // Formats the caller gave stay and the missing ones are filled in: two given formats leave
        // item 2 as left-aligned text. Laid out, the items cover 0 to 100, 100 to 180 and 180 to
        // 240.
        formats.resize(3, HDF_LEFT | HDF_STRING);
        for (int i = 0; i < 3; ++i) {
            HDITEMW item{};
            item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
            item.pszText = const_cast<LPWSTR>(titles[i]);
            item.cxy = widths[i];
            item.fmt = formats[static_cast<std::size_t>(i)];
            // Makes an item recognisable later: item 1 reports 1001 both when read back and when
            // drawn by its owner.
            item.lParam = 1000 + i;
            EXPECT_EQ(SendMessageW(header, HDM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
        }
        UpdateWindow(m_parent);
        Pump(nullptr);
        // Creating and filling the header may notify the parent too; a test should find just what
        // its own gestures cause.
        g_headerParent.notices.clear();
        return header;
    }
    // The record starts out zeroed, so an index the header refuses reads as width 0.
    static int Width(HWND header, int index)
    {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    // Element i is the index of the item shown at position i. The -1 values remain if the header
    // does not fill the array.
    static std::vector<int> Order(HWND header)
    {
        std::vector<int> order(3, -1);
        SendMessageW(header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    static std::vector<UINT> Codes()
    {
        std::vector<UINT> codes;
        for (const HeaderNotice& notice : g_headerParent.notices)
            codes.push_back(notice.code);
        return codes;
    }
    // Moves in two steps, halfway and then to the end, which is why a divider drag is expected to
    // report HDN_TRACKW twice. From 100 to 130 the pointer stops at 115.
    void Drag(HWND header, POINT from, POINT to)
    {
        MouseDown(header, from);
        MouseMove(header, POINT{(from.x + to.x) / 2, to.y});
        MouseMove(header, to);
        MouseUp(header, to);
    }

    HWND m_parent = nullptr;
};

TEST_F(HeaderTest, ItemsReadBackAndBadArgumentsChangeNothing)
{
    const HWND header = Header(HDS_BUTTONS);
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);

    // Filled with a marker so that a character the header did not write can be recognised.
    wchar_t buffer[3] = {L'x', L'x', L'x'};
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_LPARAM | HDI_ORDER | HDI_FILTER | HDI_FORMAT;
    item.pszText = buffer;
    item.cchTextMax = 3;
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::wstring(buffer), L"Da");   // filled to its size less one and terminated
    EXPECT_EQ(item.lParam, 1001);
    EXPECT_EQ(item.iOrder, 1);
    EXPECT_EQ(item.type, HDFT_HASNOVALUE);
    EXPECT_EQ(item.fmt, HDF_LEFT | HDF_STRING);
    // With no room at all the request still succeeds, but not even a terminator is written, so the
    // marker survives.
    item.cchTextMax = 0;
    buffer[0] = L'x';
    EXPECT_TRUE(SendMessageW(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(buffer[0], L'x');

    // Insert beyond the count appends; a negative width becomes 0.
    HDITEMW added{};
    added.mask = HDI_WIDTH;
    added.cxy = -5;
    // Position 50 is past the three items, so the new one becomes index 3.
    EXPECT_EQ(SendMessageW(header, HDM_INSERTITEMW, 50, reinterpret_cast<LPARAM>(&added)), 3);
    EXPECT_EQ(Width(header, 3), 0);
    // Back to three items, the count that Order and the arrays below are built on.
    EXPECT_TRUE(SendMessageW(header, HDM_DELETEITEM, 3, 0));

    EXPECT_FALSE(SendMessageW(header, HDM_GETITEMW, 3, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessageW(header, HDM_DELETEITEM, 3, 0));
    EXPECT_EQ(SendMessageW(header, HDM_ORDERTOINDEX, 3, 0), -1);

    // Order arrays: a wrong count or a repeated index fails and changes nothing.
    struct Case {
        std::vector<int> order;
        bool accepted;
    };
    // The first array is accepted and stays in force, so the refused ones are checked against {2,
    // 0, 1}. They fail for a short count, a repeated index and an index past the last item.
    const Case cases[] = {
        {{2, 0, 1}, true},
        {{0, 1}, false},
        {{0, 0, 1}, false},
        {{0, 1, 3}, false},
    };
    for (const Case& c : cases) {
        const std::vector<int> before = Order(header);
        EXPECT_EQ(SendMessageW(header, HDM_SETORDERARRAY, c.order.size(), reinterpret_cast<LPARAM>(c.order.data())) != 0,
                  c.accepted);
        EXPECT_EQ(Order(header), c.accepted ? c.order : before);
    }
    // Position 0 now shows item 2. With its 60 pixels first, item 0 follows from 60 to 160.
    EXPECT_EQ(SendMessageW(header, HDM_ORDERTOINDEX, 0, 0), 2);
    RECT rect{};
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 60);
    ASSERT_TRUE(SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)));
    EXPECT_EQ(rect.left, 60);
    EXPECT_EQ(rect.right, 160);

    EXPECT_EQ(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0), 6);
    // Setting the margin returns the one before it, so the answer is still 6 and the new 4 shows
    // up in the next query.
    EXPECT_EQ(SendMessageW(header, HDM_SETBITMAPMARGIN, 4, 0), 6);
    EXPECT_EQ(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0), 4);
}

TEST_F(HeaderTest, LayoutTakesTheTopOfTheArea)
{
    const HWND header = Header(0);
    RECT area{5, 7, 305, 207};
    WINDOWPOS place{};
    HDLAYOUT layout{&area, &place};
    ASSERT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    EXPECT_EQ(place.x, 5);
    EXPECT_EQ(place.y, 7);
    EXPECT_EQ(place.cx, 300);
    EXPECT_GT(place.cy, 10);
    // The header takes its height off the top of the area, leaving the rest for what lies below
    // it.
    EXPECT_EQ(area.top, 7 + place.cy);

    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) | HDS_HIDDEN);
    RECT hidden{0, 0, 100, 100};
    layout.prc = &hidden;
    ASSERT_TRUE(SendMessageW(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    // A hidden header still answers the layout request, but takes no height, so the area keeps its
    // top.
    EXPECT_EQ(place.cy, 0);
    EXPECT_EQ(hidden.top, 0);
}

TEST_F(HeaderTest, HitTestZones)
{
    // Item 0 has a check box, item 1 a drop-down zone, item 2 is 60 wide; right of 240 nothing.
    const HWND header = Header(HDS_BUTTONS | HDS_CHECKBOXES, {HDF_STRING | HDF_CHECKBOX, HDF_STRING | HDF_SPLITBUTTON});
    struct Case {
        POINT point;
        UINT flags;
        int item;
    };
    // The divider between items 0 and 1 is at 100 and belongs to item 0 on both sides, at 98 and
    // at 102. The header is 360 wide, so 300 is inside it but past the items, while 400 is outside
    // to the right.
    const Case cases[] = {
        {{8, 12}, HHT_ONHEADER | HHT_ONITEMSTATEICON, 0},
        {{50, 12}, HHT_ONHEADER, 0},
        {{98, 12}, HHT_ONDIVIDER, 0},
        {{102, 12}, HHT_ONDIVIDER, 0},
        {{110, 12}, HHT_ONHEADER, 1},
        {{172, 12}, HHT_ONHEADER | HHT_ONDROPDOWN, 1},
        {{200, 12}, HHT_ONHEADER, 2},
        {{300, 12}, HHT_NOWHERE, -1},
        {{-3, 12}, HHT_TOLEFT, -1},
        {{400, 12}, HHT_TORIGHT, -1},
        {{50, -2}, HHT_ABOVE, -1},
        {{50, 30}, HHT_BELOW, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        // The item starts at -2 so that an untouched field cannot pass for the -1 that means no
        // item.
        HDHITTESTINFO test{c.point, 0, -2};
        EXPECT_EQ(SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), c.item);
        EXPECT_EQ(test.flags, c.flags);
        EXPECT_EQ(test.iItem, c.item);
    }

    // A hidden (zero-width) item after item 0: right of the divider opens it.
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 0;
    SendMessageW(header, HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&item));
    // With item 1 at zero width, its divider falls on item 0's at 100. The same point that hit
    // item 0's divider before now means opening item 1.
    HDHITTESTINFO open{{102, 12}, 0, -2};
    SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&open));
    EXPECT_EQ(open.flags, HHT_ONDIVOPEN);
    EXPECT_EQ(open.iItem, 1);
}

TEST_F(HeaderTest, DividerDragNotifiesEachStepAndCanBeRefused)
{
    const HWND header = Header(HDS_BUTTONS);
    Drag(header, POINT{100, 12}, POINT{130, 12});
    EXPECT_EQ(Width(header, 0), 130);
    // The order is part of the contract: the new width is announced and confirmed while the drag
    // is ending, before HDN_ENDTRACKW.
    const std::vector<UINT> expected = {HDN_BEGINTRACKW, HDN_TRACKW, HDN_TRACKW, HDN_ITEMCHANGINGW,
                                        HDN_ITEMCHANGEDW, HDN_ENDTRACKW, NM_RELEASEDCAPTURE};
    EXPECT_EQ(Codes(), expected);
    // The start still carries the old width of 100; later records carry the width the pointer has
    // reached.
    EXPECT_EQ(g_headerParent.notices[0].width, 100);
    EXPECT_EQ(g_headerParent.notices[2].width, 130);
    EXPECT_EQ(g_headerParent.notices[4].width, 130);
    EXPECT_EQ(g_headerParent.notices[5].width, 130);
    for (const HeaderNotice& notice : g_headerParent.notices) {
        if (notice.code != NM_RELEASEDCAPTURE) {
            EXPECT_EQ(notice.item, 0);
        }
    }

    struct Case {
        UINT refused;
        std::vector<UINT> codes;
    };
    // Refusing the start ends the gesture at once, so nothing follows, not even the release of the
    // capture. Refusing the change drops HDN_ITEMCHANGEDW, but the drag still ends in the usual
    // way.
    const Case cases[] = {
        {HDN_BEGINTRACKW, {HDN_BEGINTRACKW}},
        {HDN_ITEMCHANGINGW, {HDN_BEGINTRACKW, HDN_TRACKW, HDN_TRACKW, HDN_ITEMCHANGINGW, HDN_ENDTRACKW, NM_RELEASEDCAPTURE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        g_headerParent.notices.clear();
        g_headerParent.answers = {{c.refused, TRUE}};
        // Each drag starts a few pixels from where the last ended, so that it is no double click.
        Drag(header, POINT{127 + 5 * static_cast<int>(&c - cases), 12}, POINT{160, 12});
        EXPECT_EQ(Width(header, 0), 130);
        EXPECT_EQ(Codes(), c.codes);
    }

    // Full drag: the width follows the pointer.
    g_headerParent.answers.clear();
    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) | HDS_FULLDRAG);
    // The press lands 4 pixels left of the divider at 130, and that distance is kept: the pointer
    // at 86 gives 90, and the release at 76 gives 80 without a move before it.
    MouseDown(header, POINT{126, 12});
    MouseMove(header, POINT{86, 12});
    EXPECT_EQ(Width(header, 0), 90);
    MouseUp(header, POINT{76, 12});
    EXPECT_EQ(Width(header, 0), 80);

    // A divider's double click.
    g_headerParent.notices.clear();
    // Item 0 is now 80 wide and item 1 is 80 as well, so item 1's divider is at 160.
    SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, Pack(160, 12));
    ASSERT_EQ(Codes(), std::vector<UINT>{HDN_DIVIDERDBLCLICKW});
    EXPECT_EQ(g_headerParent.notices[0].item, 1);
}

TEST_F(HeaderTest, ClicksPushButtonItems)
{
    const HWND header = Header(HDS_BUTTONS);
    Click(header, POINT{130, 12});
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_ITEMCLICKW, NM_RELEASEDCAPTURE}));
    EXPECT_EQ(g_headerParent.notices[0].item, 1);

    // Released over another item: no click.
    g_headerParent.notices.clear();
    MouseDown(header, POINT{130, 12});
    MouseUp(header, POINT{30, 12});
    // The press had taken the capture, so its release is still reported although no click follows.
    EXPECT_EQ(Codes(), std::vector<UINT>{NM_RELEASEDCAPTURE});

    // Without HDS_BUTTONS items do not push.
    g_headerParent.notices.clear();
    SetWindowLongPtrW(header, GWL_STYLE, GetWindowLongPtrW(header, GWL_STYLE) & ~HDS_BUTTONS);
    // The same point as the first click, now without any notice: an item that does not push takes
    // no capture either.
    Click(header, POINT{130, 12});
    EXPECT_TRUE(Codes().empty());

    SendMessageW(header, WM_RBUTTONUP, 0, Pack(30, 12));
    EXPECT_EQ(Codes(), std::vector<UINT>{NM_RCLICK});
}

TEST_F(HeaderTest, ItemDragMovesItUnlessRefused)
{
    const HWND header = Header(HDS_BUTTONS | HDS_DRAGDROP);
    // Item 0 dropped over the right half of item 2 goes last.
    Drag(header, POINT{40, 12}, POINT{230, 12});
    // Item 2 covers 180 to 240, so 230 is past its middle at 210 and the drop goes behind it.
    EXPECT_EQ(Codes(), (std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG, NM_RELEASEDCAPTURE}));
    EXPECT_EQ(g_headerParent.notices[1].item, 0);
    // The order in the record is the position the item will have: last of three is 2.
    EXPECT_EQ(g_headerParent.notices[1].order, 2);
    EXPECT_EQ(Order(header), (std::vector<int>{1, 2, 0}));

    struct Case {
        UINT refused;
        std::vector<UINT> codes;
    };
    const Case cases[] = {
        {HDN_BEGINDRAG, {HDN_BEGINDRAG, NM_RELEASEDCAPTURE}},
        {HDN_ENDDRAG, {HDN_BEGINDRAG, HDN_ENDDRAG, NM_RELEASEDCAPTURE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        g_headerParent.notices.clear();
        g_headerParent.answers = {{c.refused, TRUE}};
        // After the first drag item 2 covers 80 to 140, so presses at 100 and 120 both pick it up.
        // Dropped at 230, over the right half of item 0, it would go last if the parent allowed
        // it.
        Drag(header, POINT{100 + 20 * static_cast<int>(&c - cases), 12}, POINT{230, 12});
        EXPECT_EQ(Codes(), c.codes);
        EXPECT_EQ(Order(header), (std::vector<int>{1, 2, 0}));
    }
}

TEST_F(HeaderTest, DropDownAndCheckZonesNotifyOnce)
{
    const HWND header = Header(HDS_BUTTONS | HDS_CHECKBOXES, {HDF_STRING | HDF_CHECKBOX, HDF_STRING | HDF_SPLITBUTTON});
    // The point lies in item 1 near its right edge at 180. The zone answers with its own notice,
    // without an item click or a capture release.
    Click(header, POINT{172, 12});
    ASSERT_EQ(Codes(), std::vector<UINT>{HDN_DROPDOWN});
    EXPECT_EQ(g_headerParent.notices[0].item, 1);

    g_headerParent.notices.clear();
    Click(header, POINT{8, 12});
    ASSERT_EQ(Codes(), std::vector<UINT>{HDN_ITEMSTATEICONCLICK});
    EXPECT_EQ(g_headerParent.notices[0].item, 0);
    // The record carries the item's format, and that is the part in which a header item keeps its
    // checked state.
    EXPECT_EQ(g_headerParent.notices[0].mask, HDI_FORMAT);
}

TEST_F(HeaderTest, ItemsAreDrawnAndOwnerDrawnItemsAskTheParent)
{
    const HWND header = Header(HDS_BUTTONS, {HDF_STRING | HDF_SORTUP, HDF_OWNERDRAW, HDF_STRING | HDF_RIGHT});
    // The header was already painted while it was set up; clearing the log lets the next paint be
    // counted alone.
    g_headerParent.drawn.clear();
    InvalidateRect(header, nullptr, TRUE);
    UpdateWindow(header);
    // One of the three items has HDF_OWNERDRAW, so one request is expected. The check has to stop
    // the test on failure because the next line takes the first element.
    ASSERT_EQ(g_headerParent.drawn.size(), 1u);
    const DRAWITEMSTRUCT& draw = g_headerParent.drawn[0];
    EXPECT_EQ(draw.CtlType, ODT_HEADER);
    EXPECT_EQ(draw.CtlID, kHeaderId);
    EXPECT_EQ(draw.itemID, 1u);
    EXPECT_EQ(draw.itemData, 1001u);
    EXPECT_EQ(draw.rcItem.left, 100);
    EXPECT_EQ(draw.rcItem.right, 180);

    // The owner's fill, the button face of the others, and the title's ink inside item 0.
    EXPECT_EQ(Pixel(header, POINT{140, 12}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(header, POINT{90, 4}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(header, POINT{300, 12}), GetSysColor(COLOR_BTNFACE));
    // Counts pixels that differ from the button face in a patch of 34 by 16 where the title of
    // item 0 begins. The threshold of 20 asks for more than a stray line or dot.
    int ink = 0;
    for (int x = 6; x < 40; ++x)
        for (int y = 4; y < 20; ++y)
            ink += Pixel(header, POINT{x, y}) != GetSysColor(COLOR_BTNFACE) ? 1 : 0;
    EXPECT_GT(ink, 20);
    m_lastDialog = m_parent;
    SaveScreen("header.png");
}

}
