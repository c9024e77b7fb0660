// The "SysListView32" control in report view: geometry and hit tests worked by hand, selection by
// mouse and keys with its notifications, owner data with run selections, custom draw stages and
// pixels, header clicks and drags, scrolling, sorting and the rules for bad arguments.
#include "ControlTestSupport.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListViewControl.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace listviewtest {

// Drives a real list-view window through messages and simulated input, and compares its answers,
// pixels and notifications with values worked out beforehand. The parent window's procedure is the
// hub: it records what the list tells it in the global g_list and answers from settings a test has
// put there. A test therefore sets its answers, acts on the list and then reads the log. The
// fixture gives a test a fresh parent and an empty log, and its helpers create lists, fill them
// and turn messages into rectangles, states and selections. Show belongs before the action whose
// notifications are counted, because it paints what is pending and then empties the records while
// keeping the answers.
constexpr WORD kListId = 88;
constexpr COLORREF kPaleRed = RGB(255, 200, 200);
constexpr COLORREF kDarkBlue = RGB(0, 0, 128);

// One notification the list's parent heard.
struct ListNotice {
    // Stands first and has no default, so that ListNotice{code} fills it and leaves the rest at
    // their defaults. A field put ahead of it would take the code instead.
    UINT code;
    // The row the notification names, or -1 where the recorder reads none. For LVN_KEYDOWN it
    // holds the virtual-key code instead of a row.
    int item = -1;
    int subItem = 0;
    UINT newState = 0;
    UINT oldState = 0;
    int to = -1;   // LVN_ODSTATECHANGED's last item
    std::wstring text;     // LVN_*LABELEDITW's text
    // Tells a cancelled edit, whose pszText is null, from one that ended with an empty string;
    // text is empty in both cases.
    bool nullText = false;
};

// Carries both directions of the talk between a test and the parent. The procedure fills notices,
// asked and stages; the other fields are set by a test and read by the procedure. Assigning
// ListParentLog{} resets the whole, the handler included.
struct ListParentLog {
    std::vector<ListNotice> notices;
    // Serves the header's notifications as well as the list's. The list's LVN_GETDISPINFOW and
    // NM_CUSTOMDRAW return before the lookup, so entries for those two codes have no effect.
    std::map<UINT, LRESULT> answers;   // what the parent answers to a code; 0 otherwise
    std::vector<std::pair<int, int>> asked;   // LVN_GETDISPINFOW: item, sub-item
    std::vector<std::pair<DWORD, int>> stages;   // NM_CUSTOMDRAW: stage, item
    // The answer to CDDS_PREPAINT, on which the later stages depend: without CDRF_NOTIFYITEMDRAW
    // here the list sends no item stages, and then paleRow, paintedRow and itemAnswer do nothing.
    LRESULT paintAnswer = CDRF_DODEFAULT;
    LRESULT itemAnswer = CDRF_DODEFAULT;
    LRESULT subItemAnswer = CDRF_DODEFAULT;
    // Item stages carry row numbers from 0 up, so -1 matches no row and switches the effect off.
    int paleRow = -1;       // the row whose clrTextBk the parent changes
    int paintedRow = -1;    // the row the parent fills dark blue itself
    // Runs inside the notification, after the notice is logged and before the answer is looked up.
    // A handler can thus send messages back into the list, or still change the answer about to be
    // returned.
    std::function<void(const NMHDR&)> onNotify;
};

// Global because a window procedure gets no argument of the test's own. SetUp and TearDown both
// replace it, so nothing passes from one test to the next.
ListParentLog g_list;

// Sends everything but WM_NOTIFY to DefWindowProcW, then uses idFrom to part the list's own
// notifications from the header's. Requests for cell data and custom draw stages are served and
// returned on the spot; the other codes become a ListNotice, are shown to onNotify and get their
// answer from the table.
LRESULT ListParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != kListId) {
        // The header's notifications, passed on by the list: the same answers.
        const auto answer = g_list.answers.find(header->code);
        // Header codes leave no entry in notices, so a test sees them only through what the list
        // itself then reports or changes.
        return answer != g_list.answers.end() ? answer->second : 0;
    }
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lParam);
        // Recorded here and not in notices, so the many requests of one paint do not mix with the
        // notifications a test counts.
        g_list.asked.emplace_back(info->item.iItem, info->item.iSubItem);
        if ((info->item.mask & LVIF_TEXT) != 0) {
            // The text names its own cell, so a mix-up of row and column shows: item 77777 in
            // column 1 gives R77777C1, 8 characters.
            const std::wstring text = L"R" + std::to_wstring(info->item.iItem) + L"C" + std::to_wstring(info->item.iSubItem);
            // Cut to one less than the buffer to leave room for the terminator; a buffer of 4
            // would receive R77.
            const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(info->item.cchTextMax - 1));
            std::copy_n(text.begin(), length, info->item.pszText);
            info->item.pszText[length] = L'\0';
        }
        // Owner data also gives indents, images and state images: by the item's number.
        if ((info->item.mask & LVIF_INDENT) != 0)
            info->item.iIndent = info->item.iItem % 3;
        if ((info->item.mask & LVIF_IMAGE) != 0)
            info->item.iImage = 0;
        // State images count from 1, with 0 meaning none. Even items get image 1 and odd ones
        // image 2: item 5 gives 1 + 5 % 2 = 2.
        if ((info->item.mask & LVIF_STATE) != 0)
            info->item.state = INDEXTOSTATEIMAGEMASK(1 + static_cast<UINT>(info->item.iItem % 2));
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        // Holds a row only in the item and sub-item stages. In the stages for the whole control it
        // is stored all the same, but the tests then look at the stage alone.
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        g_list.stages.emplace_back(draw->nmcd.dwDrawStage, item);
        switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return g_list.paintAnswer;
        case CDDS_ITEMPREPAINT:
            // The colour is changed in the structure itself, which the list reads back after the
            // answer. The row is still drawn by the list, only on another background.
            if (item == g_list.paleRow)
                draw->clrTextBk = kPaleRed;
            if (item == g_list.paintedRow) {
                const HBRUSH brush = CreateSolidBrush(kDarkBlue);
                FillRect(draw->nmcd.hdc, &draw->nmcd.rc, brush);
                DeleteObject(brush);
                // Tells the list to leave the row alone. With any answer that allows default
                // drawing, the list would paint its own row over the blue fill.
                return CDRF_SKIPDEFAULT;
            }
            return g_list.itemAnswer;
        // The sub-item stage is the item stage with one more bit set, so it is a value of its own
        // and would not reach the case above.
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            return g_list.subItemAnswer;
        default:
            return CDRF_DODEFAULT;
        }
    }
    default:
        break;
    }
    ListNotice notice{header->code};
    // What lParam points to depends on the code, so each group casts to its own structure. Codes
    // outside these groups are taken to begin with an NMHDR and no more, and their notice keeps
    // the defaults.
    if (header->code == LVN_ITEMCHANGING || header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK) {
        const auto* record = reinterpret_cast<const NMLISTVIEW*>(lParam);
        notice.item = record->iItem;
        notice.subItem = record->iSubItem;
        notice.newState = record->uNewState;
        notice.oldState = record->uOldState;
    } else if (header->code == LVN_ODSTATECHANGED) {
        const auto* record = reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
        notice.item = record->iFrom;
        notice.to = record->iTo;
        notice.newState = record->uNewState;
    } else if (header->code == NM_CLICK || header->code == NM_DBLCLK || header->code == NM_RCLICK) {
        const auto* record = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        notice.item = record->iItem;
        notice.subItem = record->iSubItem;
    } else if (header->code == LVN_BEGINLABELEDITW || header->code == LVN_ENDLABELEDITW) {
        const auto* record = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
        notice.item = record->item.iItem;
        notice.nullText = record->item.pszText == nullptr;
        // A std::wstring must not be assigned from a null pointer, so a null text leaves the
        // string empty and is told by the flag alone.
        if (record->item.pszText != nullptr)
            notice.text = record->item.pszText;
    } else if (header->code == LVN_KEYDOWN) {
        notice.item = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
    }
    // Logged before the handler runs. If the handler sends messages that cause further
    // notifications, those come in nested and stand after this one, which keeps the log in the
    // order things happened.
    g_list.notices.push_back(notice);
    if (g_list.onNotify)
        g_list.onNotify(*header);
    const auto answer = g_list.answers.find(header->code);
    return answer != g_list.answers.end() ? answer->second : 0;
}

// A bitmap strip of `count` images 16 x 16, each one colour.
HBITMAP SolidStrip(int count, COLORREF colour)
{
    // At 32 bits a pixel the rows have no padding, so the strip can be filled as one run of 16 *
    // count * 16 values.
    const BITMAPINFO info = platform::DibInfo(16 * count, -16, 32);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // A DIB pixel holds red above green above blue, while a COLORREF has red in its lowest byte,
    // so red and blue change places. RGB(0, 160, 0) becomes 0xFF00A000 and RGB(160, 0, 0) becomes
    // 0xFFA00000.
    const std::uint32_t pixel = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16) |
                                (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
    for (int i = 0; i < 16 * count * 16; ++i)
        pixels[i] = pixel;
    return bitmap;
}

// Holds the parent window, the image lists and the click counter of one test. Destroying the
// parent takes its child lists along, so a test may leave its lists standing; image lists are no
// windows and are kept in m_images until TearDown.
class ListViewTest : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The control classes must be registered before a test creates a SysListView32 window.
        platform::RegisterControlClasses();
        g_list = ListParentLog{};
        m_parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvListViewParent", ListParentProcedure), L"",
                                   WS_POPUP | WS_VISIBLE, 20, 20, 560, 420, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
        m_windows.push_back(m_parent);
        SetActiveWindow(m_parent);
    }
    void TearDown() override
    {
        for (const HWND window : m_windows) {
            // A window may already be gone, destroyed by the test or along with its parent, and
            // its handle must then not be destroyed a second time.
            if (IsWindow(window))
                DestroyWindow(window);
        }
        m_windows.clear();
        // Image lists go after the windows, so that no list is left holding, or drawing with, a
        // handle that is gone.
        for (const HIMAGELIST list : m_images)
            ImageList_Destroy(list);
        ControlTest::TearDown();
        // Comes last, so that whatever the windows reported while being destroyed is dropped too,
        // together with a handler that may have captured a dead window's handle.
        g_list = ListParentLog{};
    }

    // A report list at (10, 10) of the parent, with columns "Name" 120, "Date" 100, "Size" 80.
    HWND List(DWORD style, int width = 400, int height = 300)
    {
        // LVS_ICON is 0, so adding LVS_REPORT to the caller's style rules out an icon view here;
        // the icon test creates its own window. For a child window the menu argument is the
        // control's identifier, by which the parent knows the list. Several lists in one test
        // share that identifier and so write into the same log.
        const HWND list = CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10,
                                          width, height, m_parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        EXPECT_NE(list, nullptr);
        const wchar_t* titles[] = {L"Name", L"Date", L"Size"};
        // The widths add up to 300, which puts the columns at 0, 120 and 220. The rectangles,
        // click positions and pixel columns expected by the tests rest on these numbers.
        const int widths[] = {120, 100, 80};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<LPWSTR>(titles[i]);
            column.cx = widths[i];
            EXPECT_EQ(SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column)), i);
        }
        return list;
    }
    // Items "Item n" with sub-items "n.1", "n.2" and parameter 100 + n.
    static void Fill(HWND list, int count)
    {
        // Inserts at positions 0, 1, 2 and so on, and so expects an empty list. In a list with
        // items the new rows would push the old ones down, and the sub-item texts would still
        // match the new rows.
        for (int i = 0; i < count; ++i) {
            const std::wstring text = L"Item " + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = i;
            // The string lives only until the end of this turn of the loop, so the list has to
            // copy the text while it handles the message.
            item.pszText = const_cast<LPWSTR>(text.c_str());
            item.lParam = 100 + i;
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int sub = 1; sub < 3; ++sub) {
                const std::wstring cell = std::to_wstring(i) + L"." + std::to_wstring(sub);
                LVITEMW change{};
                // LVM_SETITEMTEXTW takes the row in wParam and just the column and the text from
                // the structure, so mask stays 0.
                change.iSubItem = sub;
                change.pszText = const_cast<LPWSTR>(cell.c_str());
                SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&change));
            }
        }
    }
    // Carries out pending paints and queued messages first and empties the three records
    // afterwards. The other way round, notifications from the first paint would be counted as
    // results of the test's next action. The answers, the row settings and onNotify are left as
    // they are.
    void Show(HWND list)
    {
        UpdateWindow(m_parent);
        UpdateWindow(list);
        Pump(nullptr);
        g_list.notices.clear();
        g_list.asked.clear();
        g_list.stages.clear();
    }
    HIMAGELIST Images(int count, COLORREF colour)
    {
        // The list has no mask, which is why ImageList_Add gets a null one.
        const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, count, 1);
        const HBITMAP strip = SolidStrip(count, colour);
        ImageList_Add(list, strip, nullptr);
        // ImageList_Add copies the pixels, so the strip can go at once. The image list itself
        // stays with the fixture, and a caller must not destroy it.
        DeleteObject(strip);
        m_images.push_back(list);
        return list;
    }
    static RECT ItemRect(HWND list, int index, int kind)
    {
        // The wanted part of the item, one of the LVIR_ values, goes in through left; the list
        // then overwrites the structure with the rectangle. The result of the message is not
        // checked here.
        RECT rect{kind, 0, 0, 0};
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    static RECT SubItemRect(HWND list, int index, int column, int kind)
    {
        // Takes two inputs in the structure: the kind of rectangle in left and the column in top.
        RECT rect{kind, column, 0, 0};
        SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    static int RowHeight(HWND list)
    {
        // Measured on item 0, so the list needs at least one item.
        const RECT rect = ItemRect(list, 0, LVIR_BOUNDS);
        return rect.bottom - rect.top;
    }
    // The default x of 60 lies in the first column, and it stays there with the up to 40 pixels
    // ClickWith adds. The y is on screen only if the row is, so a far row must first be brought
    // into view with LVM_ENSUREVISIBLE.
    static POINT RowPoint(HWND list, int index, int x = 60)
    {
        const RECT rect = ItemRect(list, index, LVIR_BOUNDS);
        return POINT{x, (rect.top + rect.bottom) / 2};
    }
    static UINT State(HWND list, int index)
    {
        // The mask leaves out the state image bits, so a result can be compared directly with the
        // selected and focused flags.
        return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED | LVIS_FOCUSED));
    }
    static std::vector<int> Selected(HWND list)
    {
        std::vector<int> items;
        // The search looks after the item it is given, so -1 starts it at item 0 and passing the
        // last find moves it on. The result is in ascending order, whatever the order of the
        // clicks.
        for (int at = -1;;) {
            at = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(at), LVNI_SELECTED));
            if (at < 0)
                break;
            items.push_back(at);
        }
        return items;
    }
    static std::vector<ListNotice> Of(UINT code)
    {
        std::vector<ListNotice> found;
        for (const ListNotice& notice : g_list.notices)
            if (notice.code == code)
                found.push_back(notice);
        return found;
    }
    void ClickWith(HWND list, UINT keys, POINT point)
    {
        // Modifiers are pressed as keys around the click, so the list meets them as it would from
        // a user. Both are released again, or the next click would still count as Shift+click or
        // Ctrl+click.
        if ((keys & MK_SHIFT) != 0)
            KeyDown(VK_SHIFT);
        if ((keys & MK_CONTROL) != 0)
            KeyDown(VK_CONTROL);
        // Each click lands elsewhere along the row, so that two on one row are no double click.
        point.x += 10 * (m_clicks++ % 5);
        Click(list, point);
        if ((keys & MK_CONTROL) != 0)
            KeyUp(VK_CONTROL);
        if ((keys & MK_SHIFT) != 0)
            KeyUp(VK_SHIFT);
    }

    HWND m_parent = nullptr;
    std::vector<HIMAGELIST> m_images;
    // Runs on through the whole test and picks ClickWith's offset: 0, 10, 20, 30, 40, then 0
    // again.
    int m_clicks = 0;
};

TEST_F(ListViewTest, GeometryAndHitTestsWorkedByHand)
{
    const HWND list = List(0);
    Fill(list, 5);
    // Small images are green and state images red, so that the two can be told apart in the saved
    // picture.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(Images(2, RGB(0, 160, 0))));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(Images(2, RGB(160, 0, 0))));
    LVITEMW indent{};
    // The mask limits the change to indent, image and state, and stateMask limits the state to its
    // image bits. The text that Fill gave the item stays.
    indent.mask = LVIF_INDENT | LVIF_IMAGE | LVIF_STATE;
    indent.iItem = 1;
    indent.iIndent = 1;
    indent.iImage = 0;
    indent.state = INDEXTOSTATEIMAGEMASK(1);
    indent.stateMask = LVIS_STATEIMAGEMASK;
    ASSERT_TRUE(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&indent)));

    // Rows lie below the header, each as high as the tallest of text and images; item 1 starts
    // one small image (16) in, then its state image (16), its small image (16), its label.
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    RECT headerRect{};
    GetClientRect(header, &headerRect);
    // The header sits at the top of the list, so its height is the y at which row 0 begins.
    const int top = headerRect.bottom;
    const int height = RowHeight(list);
    EXPECT_GE(height, 16);
    const int row1 = top + height;
    struct Case {
        int kind;
        RECT expected;
    };
    // The bounds end at 300, where the columns end, and not at the list's width of 400. The label
    // ends with its column at 120. The select bounds join image and label and leave out the indent
    // and the state image.
    const Case rows[] = {
        {LVIR_BOUNDS, {0, row1, 300, row1 + height}},
        {LVIR_ICON, {32, row1, 48, row1 + height}},
        {LVIR_LABEL, {48, row1, 120, row1 + height}},
        {LVIR_SELECTBOUNDS, {32, row1, 120, row1 + height}},
    };
    for (const Case& c : rows) {
        SCOPED_TRACE(c.kind);
        const RECT rect = ItemRect(list, 1, c.kind);
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
    const RECT date = SubItemRect(list, 1, 1, LVIR_BOUNDS);
    EXPECT_EQ(date.left, 120);
    EXPECT_EQ(date.right, 220);
    const RECT size = SubItemRect(list, 1, 2, LVIR_LABEL);
    EXPECT_EQ(size.left, 220);
    EXPECT_EQ(size.right, 300);

    struct Hit {
        POINT point;
        UINT flags;
        int item;
    };
    // With x at 90 the point is in the label, which runs from 48 to 120, so the y alone decides
    // these cases. Five rows end at top + 5 * height, and two pixels further there is no item. The
    // list is 300 high, so y 500 is below its client area.
    const Hit hits[] = {
        {{8, row1 + 2}, LVHT_NOWHERE, -1},   // the indent
        {{20, row1 + 2}, LVHT_ONITEMSTATEICON, 1},
        {{36, row1 + 2}, LVHT_ONITEMICON, 1},
        {{90, row1 + 2}, LVHT_ONITEMLABEL, 1},
        {{90, top + 2}, LVHT_ONITEMLABEL, 0},
        {{90, top + 5 * height + 2}, LVHT_NOWHERE, -1},
        {{90, 5}, LVHT_NOWHERE, -1},   // the header
        {{90, -4}, LVHT_ABOVE, -1},
        {{90, 500}, LVHT_BELOW, -1},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(testing::Message() << h.point.x << ", " << h.point.y);
        LVHITTESTINFO test{h.point, 0, -2, 0, 0};
        EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), h.item);
        EXPECT_EQ(test.flags, h.flags);
    }
    // Column 2 spans 220 to 300, so x 250 falls into it. The message answers with the row and puts
    // the column into the structure.
    LVHITTESTINFO cell{{250, row1 + 2}, 0, -2, 0, 0};
    EXPECT_EQ(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&cell)), 1);
    EXPECT_EQ(cell.iSubItem, 2);

    // Display order 2, 0, 1: the sub-item rectangles follow it, and column 2's text is drawn first.
    int order[] = {2, 0, 1};
    ASSERT_TRUE(SendMessageW(list, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    // Column 2 comes first and is 80 wide, column 0 follows at 80 and is 120 wide, which puts
    // column 1 at 80 + 120 = 200. Rectangles are asked for by column number, not by place in the
    // order.
    EXPECT_EQ(SubItemRect(list, 1, 2, LVIR_BOUNDS).left, 0);
    EXPECT_EQ(SubItemRect(list, 1, 0, LVIR_BOUNDS).left, 80);
    EXPECT_EQ(SubItemRect(list, 1, 1, LVIR_BOUNDS).left, 200);
    int read[3] = {};
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(read)));
    EXPECT_EQ(read[0], 2);
    Show(list);
    // Counts pixels of row 0 that differ from the background. The area keeps two pixels away from
    // the row's edges and stays inside the 80 pixels of column 2, so text of another column cannot
    // add to the count.
    int ink = 0;
    for (int x = 2; x < 60; ++x)
        for (int y = top + 2; y < top + height - 2; ++y)
            ink += Pixel(list, POINT{x, y}) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
    EXPECT_GT(ink, 10);   // "0.2" in the first 80 pixels
    m_lastDialog = m_parent;
    SaveScreen("list-view-order.png");
}

TEST_F(ListViewTest, ClicksAndKeysSelectWithTheirNotifications)
{
    const HWND list = List(0);
    Fill(list, 10);
    Show(list);
    // Simulated keys go to the window with the focus. Coming after Show, this may leave a notice
    // of its own in the log, which does not disturb the counts because Of picks by code.
    SetFocus(list);

    ClickWith(list, 0, RowPoint(list, 2));
    EXPECT_EQ(Selected(list), std::vector<int>{2});
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    {
        // One click makes two changes, first the selection and then the focus. That is why the
        // second record already has LVIS_SELECTED in its old state.
        const std::vector<ListNotice> changed = Of(LVN_ITEMCHANGED);
        ASSERT_EQ(changed.size(), 2u);
        EXPECT_EQ(changed[0].item, 2);
        EXPECT_EQ(changed[0].newState, LVIS_SELECTED);
        EXPECT_EQ(changed[0].oldState, 0u);
        EXPECT_EQ(changed[1].newState, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(changed[1].oldState, LVIS_SELECTED);
        EXPECT_EQ(Of(LVN_ITEMCHANGING).size(), 2u);
        ASSERT_EQ(Of(NM_CLICK).size(), 1u);
        EXPECT_EQ(Of(NM_CLICK)[0].item, 2);
    }

    // Ctrl+click adds and moves the anchor.
    ClickWith(list, MK_CONTROL, RowPoint(list, 5));
    EXPECT_EQ(Selected(list), (std::vector<int>{2, 5}));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 5);
    // Shift+click: the anchor (5) to the row, others cleared.
    ClickWith(list, MK_SHIFT, RowPoint(list, 7));
    EXPECT_EQ(Selected(list), (std::vector<int>{5, 6, 7}));
    // Ctrl+click toggles off.
    ClickWith(list, MK_CONTROL, RowPoint(list, 6));
    EXPECT_EQ(Selected(list), (std::vector<int>{5, 7}));

    // Arrows move the focus with the selection; LVN_KEYDOWN comes before anything changes.
    struct KeyCase {
        UINT key;
        int focus;
    };
    // Each key starts from where the one before it ended. The Ctrl+click left the focus on 6
    // although it deselected that row, so Down goes to 7 and Up back to 6; End goes to 9, the last
    // of ten items, and Up from there to 8.
    const KeyCase keys[] = {{VK_DOWN, 7}, {VK_UP, 6}, {VK_HOME, 0}, {VK_END, 9}, {VK_UP, 8}};
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(k.key);
        g_list.notices.clear();
        Key(k.key);
        ASSERT_FALSE(g_list.notices.empty());
        EXPECT_EQ(g_list.notices[0].code, LVN_KEYDOWN);
        EXPECT_EQ(g_list.notices[0].item, static_cast<int>(k.key));
        EXPECT_EQ(Selected(list), std::vector<int>{k.focus});
        EXPECT_EQ(State(list, k.focus), LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Shift+Up extends from the anchor.
    KeyDown(VK_SHIFT);
    Key(VK_UP);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(Selected(list), (std::vector<int>{7, 8}));

    // A true answer to LVN_ITEMCHANGING keeps the old state.
    g_list.answers[LVN_ITEMCHANGING] = TRUE;
    g_list.notices.clear();
    ClickWith(list, 0, RowPoint(list, 3));
    EXPECT_EQ(Selected(list), (std::vector<int>{7, 8}));
    EXPECT_TRUE(Of(LVN_ITEMCHANGED).empty());
    // The refusal must be lifted here, or Ctrl+A below could not select anything either.
    g_list.answers.clear();

    // Ctrl+A selects every item; LVS_SINGLESEL keeps one.
    KeyDown(VK_CONTROL);
    Key('A');
    KeyUp(VK_CONTROL);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 10);
    // All ten items are still selected when the style comes on. The next Ctrl+click must therefore
    // clear them and not add to them.
    SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) | LVS_SINGLESEL);
    ClickWith(list, MK_CONTROL, RowPoint(list, 4));
    EXPECT_EQ(Selected(list), std::vector<int>{4});
}

TEST_F(ListViewTest, CheckBoxImageTogglesOnClickAndSpace)
{
    const HWND list = List(0);
    Fill(list, 3);
    // Check boxes bring a state image list of their own, and every item starts unchecked.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    const auto boxes = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(boxes), 2);
    Show(list);
    // The index of the state image sits in bits 12 to 15 of the state, so the shift gives 1 for
    // unchecked, 2 for checked and 0 for no image.
    const auto image = [&](int index) {
        return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK)) >> 12;
    };
    EXPECT_EQ(image(1), 1u);
    // The state image lies at 0 to 16; the two clicks are far enough apart to be no double click.
    Click(list, RowPoint(list, 1, 3));
    EXPECT_EQ(image(1), 2u);
    ASSERT_EQ(Of(LVN_ITEMCHANGING).size(), 1u);
    ASSERT_EQ(Of(LVN_ITEMCHANGED).size(), 1u);
    EXPECT_EQ(Of(LVN_ITEMCHANGED)[0].newState, INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(Of(LVN_ITEMCHANGED)[0].oldState, INDEXTOSTATEIMAGEMASK(1));
    EXPECT_TRUE(Selected(list).empty());   // the check box leaves the selection alone
    Click(list, RowPoint(list, 1, 13));
    EXPECT_EQ(image(1), 1u);

    // Space acts on the focused item, so the label of row 2 is clicked first to bring the focus
    // there without touching its box.
    ClickWith(list, 0, RowPoint(list, 2));
    Key(VK_SPACE);
    EXPECT_EQ(image(2), 2u);

    // The checked box shows its mark: dark pixels inside the box of row 2, none in row 0's.
    Show(list);
    const RECT checked = ItemRect(list, 2, LVIR_BOUNDS);
    const RECT unchecked = ItemRect(list, 0, LVIR_BOUNDS);
    // Looks at x 5 to 11 and four pixels in from the top and bottom of the row, inside the box's
    // frame. The frame would otherwise count as dark in the unchecked row as well.
    const auto dark = [&](const RECT& row) {
        int count = 0;
        for (int x = 5; x < 12; ++x)
            for (int y = row.top + 4; y < row.bottom - 4; ++y)
                count += Pixel(list, POINT{x, y}) == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
        return count;
    };
    EXPECT_GT(dark(checked), 3);
    EXPECT_EQ(dark(unchecked), 0);
    // The first argument says which bits may change and the second gives their new values, so this
    // clears the check box style. The state images that came with it go too.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0), 0);
}

TEST_F(ListViewTest, TheCheckBoxImagesGoWithTheControl)
{
    const HWND list = List(0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    const auto boxes = reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_STATE, 0));
    ASSERT_EQ(ImageList_GetImageCount(boxes), 2);
    ASSERT_TRUE(DestroyWindow(list));
    // The list was the control's own: a handle that names nothing any more counts no images.
    EXPECT_EQ(ImageList_GetImageCount(boxes), 0);
    // A failing second destroy shows that the list view had already freed the images itself.
    EXPECT_FALSE(ImageList_Destroy(boxes));
}

TEST_F(ListViewTest, OwnerDataAsksForVisibleCellsAndSelectsInRuns)
{
    const HWND list = List(LVS_OWNERDATA);
    ASSERT_TRUE(SendMessageW(list, LVM_SETITEMCOUNT, 100000, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100000);
    Show(list);
    // Show has emptied the log, so a full repaint is forced to have the list ask for its cells
    // once more.
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(page, 5);
    ASSERT_FALSE(g_list.asked.empty());
    for (const auto& [item, subItem] : g_list.asked) {
        EXPECT_GE(item, 0);
        // The list is at its top, so its whole rows are 0 to page - 1 and the cut one has the
        // number page.
        EXPECT_LE(item, page);   // the whole rows and the cut one below them
        EXPECT_LE(subItem, 2);
    }
    wchar_t text[16] = {};
    LVITEMW read{};
    read.iSubItem = 1;
    read.pszText = text;
    read.cchTextMax = 16;
    // Row 77777 is far outside the page, so its text can only come from a request made now. The
    // answer counts characters without the terminator.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 77777, reinterpret_cast<LPARAM>(&read)), 8);
    EXPECT_EQ(std::wstring(text), L"R77777C1");

    // Shift+click from row 10 to 5,000 is one run.
    SendMessageW(list, LVM_ENSUREVISIBLE, 10, FALSE);
    Show(list);
    ClickWith(list, 0, RowPoint(list, 10));
    // Row 5,000 has to be on screen before it can be clicked. The Show after it also empties the
    // log, so that the runs counted below come from the Shift+click alone.
    SendMessageW(list, LVM_ENSUREVISIBLE, 5000, FALSE);
    Show(list);
    ClickWith(list, MK_SHIFT, RowPoint(list, 5000));
    const std::vector<ListNotice> runs = Of(LVN_ODSTATECHANGED);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].item, 10);
    EXPECT_EQ(runs[0].to, 5000);
    EXPECT_EQ(runs[0].newState, LVIS_SELECTED);
    // Both ends belong to the run: 5000 - 10 + 1 = 4991.
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 4991);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 4000, LVNI_SELECTED), 4001);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 5000, LVNI_SELECTED), -1);

    // A count below the focused row brings the focus into range.
    ASSERT_TRUE(SendMessageW(list, LVM_SETITEMCOUNT, 300, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 299);
    // Cutting the list to 300 also cuts the run, which now goes from 10 to 299: 290 items. The
    // focus had been on 5000 and lands on 299, the last row left.
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 290);
    EXPECT_FALSE(SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(-1), 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 300);

    // A handler that empties the list while told of a change leaves it consistent.
    g_list.onNotify = [list](const NMHDR& header) {
        // The first LVN_ITEMCHANGED arrives while the click is still being worked on, so whatever
        // the list does next for that click meets a list without rows.
        if (header.code == LVN_ITEMCHANGED)
            SendMessageW(list, LVM_SETITEMCOUNT, 0, 0);
    };
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    Show(list);
    ClickWith(list, 0, RowPoint(list, 3));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), -1);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    g_list.onNotify = nullptr;
    UpdateWindow(list);
}

TEST_F(ListViewTest, CustomDrawStagesAndPixels)
{
    // A height of 150 cannot show all 20 rows, so the number of item stages depends on the visible
    // rows and not on the item count.
    const HWND list = List(0, 400, 150);
    Fill(list, 20);
    Show(list);
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    const RECT lastRow = ItemRect(list, page, LVIR_BOUNDS);
    RECT client{};
    GetClientRect(list, &client);
    // Shown rows: the whole ones and the one cut by the bottom edge.
    const int shown = page + (lastRow.top < client.bottom ? 1 : 0);

    struct Case {
        LRESULT paint;
        LRESULT item;
        int items;      // item stages expected
        int subItems;   // sub-item stages expected
        bool post;
    };
    // Item stages come when the paint answer asks for them, and sub-item stages when the item
    // answer does. Column 0 counts as a sub-item here, so three columns give 3 * shown. In the
    // last case the paint answer also asks for a closing CDDS_POSTPAINT.
    const Case cases[] = {
        {CDRF_DODEFAULT, CDRF_DODEFAULT, 0, 0, false},
        {CDRF_NOTIFYITEMDRAW, CDRF_DODEFAULT, shown, 0, false},
        {CDRF_NOTIFYITEMDRAW, CDRF_NOTIFYSUBITEMDRAW, shown, 3 * shown, false},
        {CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, CDRF_DODEFAULT, shown, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paint << " " << c.item);
        g_list.paintAnswer = c.paint;
        g_list.itemAnswer = c.item;
        g_list.stages.clear();
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        int items = 0;
        int subItems = 0;
        for (const auto& [stage, item] : g_list.stages) {
            items += stage == CDDS_ITEMPREPAINT ? 1 : 0;
            // The stage is compared as a whole. The sub-item stage contains the bits of the item
            // stage, so a test for single bits would count it as an item too.
            subItems += stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) ? 1 : 0;
        }
        ASSERT_FALSE(g_list.stages.empty());
        EXPECT_EQ(g_list.stages.front().first, CDDS_PREPAINT);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(subItems, c.subItems);
        EXPECT_EQ(g_list.stages.back().first == CDDS_POSTPAINT, c.post);
    }

    // A changed clrTextBk colours its row; a skipped row keeps what the handler drew.
    g_list.paintAnswer = CDRF_NOTIFYITEMDRAW;
    g_list.itemAnswer = CDRF_DODEFAULT;
    g_list.paleRow = 1;
    g_list.paintedRow = 3;
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    const RECT pale = ItemRect(list, 1, LVIR_BOUNDS);
    const RECT painted = ItemRect(list, 3, LVIR_BOUNDS);
    const RECT plain = ItemRect(list, 2, LVIR_BOUNDS);
    // Column 2 runs from 220 to 300, and x 250 is to the right of its short text. Together with x
    // 100 in column 0 this shows that the colour covers the row across its columns.
    EXPECT_EQ(Pixel(list, POINT{250, pale.top + 1}), kPaleRed);
    EXPECT_EQ(Pixel(list, POINT{100, pale.top + 1}), kPaleRed);
    EXPECT_EQ(Pixel(list, POINT{250, painted.top + 2}), kDarkBlue);
    EXPECT_EQ(Pixel(list, POINT{5, painted.bottom - 2}), kDarkBlue);
    EXPECT_EQ(Pixel(list, POINT{250, plain.top + 1}), GetSysColor(COLOR_WINDOW));
    m_lastDialog = m_parent;
    SaveScreen("list-view-custom-draw.png");
}

TEST_F(ListViewTest, HeaderClicksAndDragsReachTheList)
{
    const HWND list = List(0);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    Fill(list, 3);
    Show(list);
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // Column 1 spans 120 to 220 in the header, so x 160 clicks it, and the list reports the column
    // in iSubItem.
    Click(header, POINT{160, 8});
    const std::vector<ListNotice> clicks = Of(LVN_COLUMNCLICK);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].subItem, 1);

    // Dragging column 0 over the right half of column 2 puts it last.
    MouseDown(header, POINT{40, 8});
    MouseMove(header, POINT{150, 8});
    MouseMove(header, POINT{280, 8});
    MouseUp(header, POINT{280, 8});
    int order[3] = {};
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);
    // Columns 1 and 2 now stand in front: 100 + 80 = 180.
    EXPECT_EQ(SubItemRect(list, 0, 0, LVIR_BOUNDS).left, 180);

    // A divider drag changes the column's width.
    MouseDown(header, POINT{100, 8});
    MouseMove(header, POINT{120, 8});
    MouseUp(header, POINT{130, 8});
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 130);

    // The list's parent may refuse a width change through the header's notification.
    g_list.answers[HDN_ITEMCHANGINGW] = TRUE;
    EXPECT_FALSE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, 40));
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 130);
    RECT headerItem{};
    // The header is asked as well, because a refused change must leave the width the same in both
    // windows.
    SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&headerItem));
    EXPECT_EQ(headerItem.right - headerItem.left, 130);
    g_list.answers.clear();

    // Without a header the list keeps the order itself, and refuses a repeated column.
    const HWND bare = List(LVS_NOCOLUMNHEADER);
    EXPECT_EQ(SendMessageW(bare, LVM_GETHEADER, 0, 0), 0);
    int bareOrder[] = {1, 2, 0};
    EXPECT_TRUE(SendMessageW(bare, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(bareOrder)));
    Fill(bare, 1);
    EXPECT_EQ(SubItemRect(bare, 0, 0, LVIR_BOUNDS).left, 180);
    // An order must name each column once. Here 1 appears twice and 2 is left out, and after the
    // refusal the earlier order still holds.
    int repeated[] = {1, 1, 0};
    EXPECT_FALSE(SendMessageW(bare, LVM_SETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(repeated)));
    EXPECT_EQ(SubItemRect(bare, 0, 0, LVIR_BOUNDS).left, 180);

    // Without sort header, no clicks.
    g_list.notices.clear();
    const HWND quiet = List(LVS_NOSORTHEADER);
    const HWND quietHeader = reinterpret_cast<HWND>(SendMessageW(quiet, LVM_GETHEADER, 0, 0));
    Show(quiet);
    Click(quietHeader, POINT{160, 8});
    EXPECT_TRUE(Of(LVN_COLUMNCLICK).empty());
}

TEST_F(ListViewTest, ScrollingInRows)
{
    const HWND list = List(0, 400, 200);
    Fill(list, 100);
    // Sized to show ten whole rows below the header (the horizontal bar is not needed).
    RECT headerRect{};
    GetClientRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &headerRect);
    // The list has no border, so its window height equals its client height, and header plus ten
    // rows fit exactly. The columns take 300 of the 400 pixels, which leaves room for the vertical
    // bar.
    SetWindowPos(list, nullptr, 0, 0, 400, headerRect.bottom + 10 * RowHeight(list), SWP_NOMOVE | SWP_NOZORDER);
    Show(list);
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    EXPECT_EQ(page, 10);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    // The bar counts rows and not pixels. Its maximum is the index of the last item, so 100 items
    // give 99.
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(static_cast<int>(info.nPage), page);
    EXPECT_EQ(info.nPos, 0);

    const int height = RowHeight(list);
    // LVM_SCROLL takes pixels, so three rows are passed as three row heights.
    ASSERT_TRUE(SendMessageW(list, LVM_SCROLL, 0, 3 * height));
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
    info.fMask = SIF_POS;
    GetScrollInfo(list, SB_VERT, &info);
    EXPECT_EQ(info.nPos, 3);

    ASSERT_TRUE(SendMessageW(list, LVM_ENSUREVISIBLE, 50, FALSE));
    const RECT row = ItemRect(list, 50, LVIR_BOUNDS);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_GE(row.top, 0);
    EXPECT_LE(row.bottom, client.bottom);

    struct Case {
        WORD code;
        int top;
    };
    // Each case starts from the top row the one before it left. With a page of 10 this gives 0,
    // then 1, then 11, back to 10, and at the bottom 100 - 10 = 90.
    const Case cases[] = {{SB_TOP, 0}, {SB_LINEDOWN, 1}, {SB_PAGEDOWN, 1 + page}, {SB_LINEUP, page}, {SB_BOTTOM, 100 - page}};
    for (const Case& c : cases) {
        SendMessageW(list, WM_VSCROLL, c.code, 0);
        EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), c.top) << c.code;
    }
    SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
    // The wheel's turn goes in the high word of wParam, and a negative one scrolls down. One notch
    // moves three rows here.
    SendMessageW(list, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA))), 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);

    // A list that fits loses its bar.
    for (int i = 0; i < 95; ++i)
        SendMessageW(list, LVM_DELETEITEM, 0, 0);
    // Five of the 100 items are left, fewer than the ten that fit. The top row, which was 3, must
    // go back to 0 as the bar disappears.
    EXPECT_EQ(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0);
}

int CompareParams(LPARAM a, LPARAM b, LPARAM descending)
{
    // Dropping the last digit makes 31 and 35 equal, which shows whether the sort keeps equal
    // items in the order they had.
    const LPARAM keyA = a / 10;   // equal keys: the same tens
    const LPARAM keyB = b / 10;
    const int order = keyA < keyB ? -1 : keyA > keyB ? 1 : 0;
    // Turning the sign round leaves 0 as it is, so equal items keep their order in a descending
    // sort as well.
    return descending != 0 ? -order : order;
}

// Not a strict weak order: every pair answers "less".
int AlwaysLess(LPARAM, LPARAM, LPARAM)
{
    // Answers "less" for a pair in both directions, which the standard sort functions do not
    // allow. The list has to finish such a sort and keep its items all the same.
    return -1;
}

TEST_F(ListViewTest, SortingIsStableAndSafe)
{
    const HWND list = List(0);
    const LPARAM params[] = {31, 12, 35, 10, 22, 18};
    for (int i = 0; i < 6; ++i) {
        LVITEMW item{};
        item.mask = LVIF_PARAM | LVIF_TEXT;
        item.iItem = i;
        item.lParam = params[i];
        item.pszText = const_cast<LPWSTR>(L"x");
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    const auto order = [&] {
        std::vector<LPARAM> found;
        for (int i = 0; i < 6; ++i) {
            LVITEMW item{};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            found.push_back(item.lParam);
        }
        return found;
    };
    struct Case {
        LPARAM descending;
        std::vector<LPARAM> expected;
    };
    // The tens are 3, 1, 3, 1, 2, 1, so ascending gives 12, 10, 18, then 22, then 31, 35. The
    // second case sorts that result and not the first order, and again 12, 10, 18 stay as they
    // were among themselves.
    const Case cases[] = {
        {0, {12, 10, 18, 22, 31, 35}},
        {1, {31, 35, 22, 12, 10, 18}},
    };
    for (const Case& c : cases) {
        // The first argument is handed on to the comparison as its third one, which is how
        // CompareParams learns the direction. Its other two are the items' own parameters.
        ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMS, static_cast<WPARAM>(c.descending),
                                 reinterpret_cast<LPARAM>(&CompareParams)));
        EXPECT_EQ(order(), c.expected);
    }
    EXPECT_FALSE(SendMessageW(list, LVM_SORTITEMS, 0, 0));
    EXPECT_TRUE(SendMessageW(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&AlwaysLess)));
    std::vector<LPARAM> after = order();
    // After a contradictory comparison no order can be expected. Sorting the values shows that
    // none was lost or doubled.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<LPARAM>{10, 12, 18, 22, 31, 35}));

    // A list with LVS_SORTASCENDING (or DESCENDING) places each new item by its text.
    struct Style {
        DWORD style;
        std::vector<std::wstring> expected;
    };
    // Bravo in the middle shows that case is ignored. By character code the capital B would come
    // before both small letters.
    const Style styles[] = {
        {LVS_SORTASCENDING, {L"alpha", L"Bravo", L"charlie"}},
        {LVS_SORTDESCENDING, {L"charlie", L"Bravo", L"alpha"}},
    };
    for (const Style& sorted : styles) {
        const HWND ordered = List(sorted.style);
        for (const wchar_t* text : {L"Bravo", L"charlie", L"alpha"}) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            // The item number stays 0 for each of the three, so the places found below come from
            // the sort style and not from the insert position.
            item.pszText = const_cast<LPWSTR>(text);
            SendMessageW(ordered, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        for (int i = 0; i < 3; ++i) {
            wchar_t buffer[16] = {};
            LVITEMW item{};
            item.pszText = buffer;
            item.cchTextMax = 16;
            SendMessageW(ordered, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(std::wstring(buffer), sorted.expected[static_cast<std::size_t>(i)]);
        }
        DestroyWindow(ordered);
    }

    // Auto-sized with the header, a column is at least as wide as its title.
    ASSERT_TRUE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 2, static_cast<LPARAM>(static_cast<WORD>(LVSCW_AUTOSIZE_USEHEADER))));
    const int title = static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"Size")));
    EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), title);
}

TEST_F(ListViewTest, BadArgumentsAnswerFailureAndChangeNothing)
{
    const HWND list = List(0);
    Fill(list, 3);
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.pszText = buffer;
    item.cchTextMax = 4;
    // A buffer of 4 takes three characters of "Item 0" and the terminator.
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::wstring(buffer), L"Ite");
    item.cchTextMax = 0;
    // The letter is a marker: with room for 0 characters not even a terminator may be written, so
    // it must still be there afterwards.
    buffer[0] = L'q';
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(buffer[0], L'q');

    // Three items have the numbers 0 to 2, so 3 is the first one past the end. The same bound is
    // tried below with columns and with the other messages.
    item.iItem = 3;
    EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    item.iItem = 0;
    item.iSubItem = 7;
    EXPECT_FALSE(SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 3, 0));
    EXPECT_FALSE(SendMessageW(list, LVM_DELETECOLUMN, 3, 0));
    LVITEMW state{};
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    EXPECT_FALSE(SendMessageW(list, LVM_SETITEMSTATE, 5, reinterpret_cast<LPARAM>(&state)));
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 2, LVNI_ALL), -1);
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    EXPECT_FALSE(SendMessageW(list, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect)));
    RECT sub{LVIR_BOUNDS, 3, 0, 0};
    EXPECT_FALSE(SendMessageW(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub)));
    // Checked after the refused calls, to show that none of them removed an item or selected one.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);

    // Item -1 sets every item; deleting all tells each item unless the parent answers true.
    EXPECT_TRUE(SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state)));
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 3);
    g_list.notices.clear();
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(Of(LVN_DELETEALLITEMS).size(), 1u);
    EXPECT_EQ(Of(LVN_DELETEITEM).size(), 3u);
    Fill(list, 2);
    g_list.notices.clear();
    // A true answer here does not forbid the deletion. It only spares the parent one
    // LVN_DELETEITEM per item, and the list is empty afterwards either way.
    g_list.answers[LVN_DELETEALLITEMS] = TRUE;
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_TRUE(Of(LVN_DELETEITEM).empty());
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, LabelEditingCommitsCancelsAndCanBeRefused)
{
    const HWND list = List(LVS_EDITLABELS);
    Fill(list, 3);
    Show(list);
    const auto text = [&](int index) {
        wchar_t buffer[32] = {};
        LVITEMW item{};
        item.pszText = buffer;
        item.cchTextMax = 32;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return std::wstring(buffer);
    };
    const auto ended = [] {
        const std::vector<ListNotice> found = Of(LVN_ENDLABELEDITW);
        // If no edit has ended yet, this gives a record with code 0, an empty text and item -1. A
        // missing notification then fails a comparison and does not read from an empty vector.
        return found.empty() ? ListNotice{0} : found.back();
    };
    // The list takes over the new text only on a true answer. The parent's usual 0 would make the
    // first commits below look like refused ones.
    g_list.answers[LVN_ENDLABELEDITW] = TRUE;

    // Enter commits: the cell holds the text after the true answer.
    const auto editor = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 1, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0)), editor);
    // The editor takes the focus when it opens, which is why the keys sent below reach it without
    // naming it.
    EXPECT_EQ(GetFocus(), editor);
    ASSERT_EQ(Of(LVN_BEGINLABELEDITW).size(), 1u);
    EXPECT_EQ(Of(LVN_BEGINLABELEDITW)[0].item, 1);
    SetWindowTextW(editor, L"Renamed");
    Key(VK_RETURN);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_EQ(ended().text, L"Renamed");
    EXPECT_EQ(ended().item, 1);
    EXPECT_EQ(text(1), L"Renamed");

    // Esc sends a null text and leaves the cell.
    HWND second = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 2, 0));
    ASSERT_NE(second, nullptr);
    // The text is changed before Esc, since an unchanged one could not show the difference between
    // dropping and committing.
    SetWindowTextW(second, L"Dropped");
    Key(VK_ESCAPE);
    EXPECT_TRUE(ended().nullText);
    EXPECT_EQ(text(2), L"Item 2");

    // Losing the focus commits; a false answer keeps the old text.
    second = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 2, 0));
    SetWindowTextW(second, L"Moved away");
    SetFocus(list);
    EXPECT_EQ(ended().text, L"Moved away");
    EXPECT_EQ(text(2), L"Moved away");
    g_list.answers[LVN_ENDLABELEDITW] = FALSE;
    second = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 0, 0));
    SetWindowTextW(second, L"Not kept");
    Key(VK_RETURN);
    EXPECT_EQ(text(0), L"Item 0");

    // A true answer to LVN_BEGINLABELEDITW refuses the editor.
    g_list.answers[LVN_BEGINLABELEDITW] = TRUE;
    EXPECT_EQ(SendMessageW(list, LVM_EDITLABELW, 0, 0), 0);
    // Removes this one entry and not the whole table, so the false answer to LVN_ENDLABELEDITW
    // stays in force.
    g_list.answers.erase(LVN_BEGINLABELEDITW);

    // A click on the label of the focused, selected item opens the editor once the
    // double-click time has passed (its timer, sent here).
    ClickWith(list, 0, RowPoint(list, 0, 20));
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    ClickWith(list, 0, RowPoint(list, 0, 20));
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    SendMessageW(list, WM_TIMER, platform::kLabelEditTimerId, 0);
    const auto opened = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(opened, nullptr);
    Key(VK_ESCAPE);
}

TEST_F(ListViewTest, IconViewLaysItemsOutInAGrid)
{
    // 96-pixel images: a cell is 96 + 2 x 8 = 112 wide, so a 300-pixel list holds two a row.
    const HIMAGELIST large = ImageList_Create(96, 96, ILC_COLOR24, 1, 1);
    const BITMAPINFO info = platform::DibInfo(96, -96, 32);
    void* bits = nullptr;
    const HBITMAP image = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The same green as RGB(0, 160, 0), written as a DIB pixel; the colour read from the screen
    // further down is compared with it.
    std::fill_n(static_cast<std::uint32_t*>(bits), 96 * 96, 0xFF00A000u);
    ImageList_Add(large, image, nullptr);
    DeleteObject(image);
    m_images.push_back(large);

    struct Case {
        DWORD align;
        int height;
        std::vector<POINT> cells;   // each item's cell, in cells across and down
    };
    // Aligned to the top, items fill a row and then go down: two cells take 224 pixels, and a
    // third would need 336 of the 300. Aligned to the left, they fill a column first. A cell is 8
    // + 96 + 4 = 108 high plus its label, so 330 pixels hold two and not three.
    const Case cases[] = {
        {LVS_ALIGNTOP, 500, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}}},
        {LVS_ALIGNLEFT, 330, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        const HWND list = CreateWindowExW(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_AUTOARRANGE | c.align,
                                          10, 10, 300, c.height, m_parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        ASSERT_NE(list, nullptr);
        SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large));
        for (int i = 0; i < 5; ++i) {
            const std::wstring text = L"Series " + std::to_wstring(i);
            LVITEMW item{};
            item.mask = LVIF_TEXT | LVIF_IMAGE;
            item.iItem = i;
            item.iImage = 0;
            item.pszText = const_cast<LPWSTR>(text.c_str());
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
        const RECT first = ItemRect(list, 0, LVIR_BOUNDS);
        const int cellHeight = first.bottom - first.top;
        EXPECT_EQ(first.right - first.left, 112);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const RECT bounds = ItemRect(list, i, LVIR_BOUNDS);
            EXPECT_EQ(bounds.left, c.cells[static_cast<std::size_t>(i)].x * 112);
            EXPECT_EQ(bounds.top, c.cells[static_cast<std::size_t>(i)].y * cellHeight);
            const RECT icon = ItemRect(list, i, LVIR_ICON);
            // The image is centred in its cell: (112 - 96) / 2 = 8.
            EXPECT_EQ(icon.left, bounds.left + 8);
            EXPECT_EQ(icon.top, bounds.top + 8);
            EXPECT_EQ(icon.right - icon.left, 96);
            const RECT label = ItemRect(list, i, LVIR_LABEL);
            EXPECT_EQ(label.top, icon.bottom + 4);
        }
        // A click on item 3's label hits and selects it; its image is drawn in its place.
        const RECT label = ItemRect(list, 3, LVIR_LABEL);
        const POINT onLabel{(label.left + label.right) / 2, label.top + 3};
        LVHITTESTINFO test{onLabel, 0, -1, 0, 0};
        EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&test)), 3);
        EXPECT_EQ(test.flags, LVHT_ONITEMLABEL);
        Show(list);
        Click(list, onLabel);
        EXPECT_EQ(Selected(list), std::vector<int>{3});
        // Aligned to the left, item 4 is in the third column at 224. The middle of its image is at
        // 224 + 8 + 48 = 280, still inside the 300 pixels of the list.
        const RECT icon = ItemRect(list, 4, LVIR_ICON);
        EXPECT_EQ(Pixel(list, POINT{icon.left + 48, icon.top + 48}), RGB(0, 160, 0));
        m_lastDialog = m_parent;
        SaveScreen(c.align == LVS_ALIGNTOP ? "list-view-icons-top.png" : "list-view-icons-left.png");
        // The next pass puts its list at the same place, so this one has to go first. The image
        // list is used again there and must outlive this window.
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, LabelTipsAndHoverSelection)
{
    const HWND list = List(0);
    // At 60 pixels "CT" still fits while the long text is cut, which gives one row with a tip and
    // one without.
    SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, 60);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_LABELTIP | LVS_EX_TRACKSELECT,
                 LVS_EX_LABELTIP | LVS_EX_TRACKSELECT);
    for (const wchar_t* text : {L"CT", L"A rather long study description"}) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // A position past the end appends, so the texts become items 0 and 1 in the order of the
        // loop.
        item.iItem = 9;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Show(list);
    // The tooltip is created when a cut label first needs it, so none exists yet.
    EXPECT_EQ(SendMessageW(list, LVM_GETTOOLTIPS, 0, 0), 0);

    // Over the cut label of item 1: its whole text in a tip.
    MouseMove(list, RowPoint(list, 1, 30));
    const auto tooltip = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tooltip));
    wchar_t shown[64] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    ASSERT_TRUE(SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.hwnd, list);
    // The buffer is attached only after the tool has been identified. The 64 passed with the next
    // message is its size in characters.
    tool.lpszText = shown;
    SendMessageW(tooltip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(shown), L"A rather long study description");
    EXPECT_EQ(SendMessageW(list, LVM_GETHOTITEM, 0, 0), 1);

    // Over a label that fits: no tip.
    MouseMove(list, RowPoint(list, 0, 30));
    EXPECT_FALSE(IsWindowVisible(tooltip));
    EXPECT_EQ(SendMessageW(list, LVM_GETHOTITEM, 0, 0), 0);

    // The pointer resting on item 0 selects it once the hover time is up (its timer, sent here).
    EXPECT_TRUE(Selected(list).empty());
    // The last move left item 0 as the hot item, and the timer message selects it without a click.
    SendMessageW(list, WM_TIMER, platform::kHoverSelectTimerId, 0);
    EXPECT_EQ(Selected(list), std::vector<int>{0});

    // A tooltip the program sets replaces the list's, which it answers.
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(list, LVM_SETTOOLTIPS, 0, 0)), tooltip);
    DestroyWindow(tooltip);

    // Having been given none, the list makes no tooltip of its own again over a cut label.
    MouseMove(list, RowPoint(list, 1, 30));
    EXPECT_EQ(SendMessageW(list, LVM_GETTOOLTIPS, 0, 0), 0);
}

TEST_F(ListViewTest, TypeAheadFocusAndDoubleClickNotifications)
{
    const HWND list = List(0);
    for (const wchar_t* text : {L"Brain", L"Chest", L"Cardiac", L"Abdomen"}) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // Past the end again, so the items are Brain 0, Chest 1, Cardiac 2 and Abdomen 3, in the
        // order of the loop and not of the alphabet.
        item.iItem = 99;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Show(list);
    SetFocus(list);
    EXPECT_EQ(Of(NM_SETFOCUS).size(), 1u);
    // Letters typed in one go narrow the search: "c" finds Chest, "ca" Cardiac, and "cab"
    // matches nothing, which leaves the focus where it was.
    struct Case {
        wchar_t letter;
        int found;
    };
    const Case cases[] = {{L'c', 1}, {L'a', 2}, {L'b', 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.letter));
        // The letters follow one another directly, without a pause that would start a new search.
        SendMessageW(list, WM_CHAR, c.letter, 0);
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), c.found);
    }

    g_list.notices.clear();
    // The double click is sent as its message, so it does not depend on the timing or the distance
    // of two simulated clicks. The point is packed with x in the low word and y in the high word.
    SendMessageW(list, WM_LBUTTONDBLCLK, 0, static_cast<LPARAM>(MAKELONG(30, static_cast<WORD>(RowPoint(list, 3).y))));
    ASSERT_EQ(Of(NM_DBLCLK).size(), 1u);
    EXPECT_EQ(Of(NM_DBLCLK)[0].item, 3);
    SetFocus(m_parent);
    EXPECT_EQ(Of(NM_KILLFOCUS).size(), 1u);

    // An owner-data list asks its parent where the typed text is.
    const HWND data = List(LVS_OWNERDATA);
    SendMessageW(data, LVM_SETITEMCOUNT, 1000, 0);
    Show(data);
    // For this notification the answer is the number of the item found, and the list moves its
    // focus there.
    g_list.answers[LVN_ODFINDITEMW] = 420;
    SendMessageW(data, WM_CHAR, L'r', 0);
    EXPECT_EQ(Of(LVN_ODFINDITEMW).size(), 1u);
    EXPECT_EQ(SendMessageW(data, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 420);
    // Coming from above, the list scrolls just far enough to make row 420 the last whole one. The
    // top row plus the rows on a page is then one more than 420.
    EXPECT_EQ(SendMessageW(data, LVM_GETTOPINDEX, 0, 0) + SendMessageW(data, LVM_GETCOUNTPERPAGE, 0, 0), 421);
}

TEST_F(ListViewTest, ColoursSelectionLookAndGridLines)
{
    const HWND list = List(LVS_SHOWSELALWAYS);
    Fill(list, 4);
    // A mask of 0 means that the second argument replaces the extended styles as a whole.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), GetSysColor(COLOR_WINDOW));
    ASSERT_TRUE(SendMessageW(list, LVM_SETBKCOLOR, 0, kPaleRed));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), kPaleRed);
    // With no background colour for the text, the row's own colour shows behind the letters.
    ASSERT_TRUE(SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, CLR_NONE));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);
    ASSERT_TRUE(SendMessageW(list, LVM_SETTEXTCOLOR, 0, kDarkBlue));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), kDarkBlue);
    LVITEMW state{};
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));

    // Focused: the selected row in highlight colours; the others on the list's background.
    SetFocus(list);
    Show(list);
    const RECT selected = ItemRect(list, 1, LVIR_BOUNDS);
    const RECT plain = ItemRect(list, 2, LVIR_BOUNDS);
    // x 250 is in the last column, so the highlight there also shows that LVS_EX_FULLROWSELECT is
    // at work. Without it the selection would stay with the label.
    EXPECT_EQ(Pixel(list, POINT{250, selected.top + 2}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(list, POINT{250, plain.top + 2}), kPaleRed);
    // Grid lines: the last pixel row of each row and the last column of each column.
    EXPECT_EQ(Pixel(list, POINT{250, plain.bottom - 1}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(list, POINT{119, plain.top + 2}), GetSysColor(COLOR_BTNFACE));
    // Without the focus, LVS_SHOWSELALWAYS keeps it in the button face.
    SetFocus(m_parent);
    // No repaint is asked for here, so the changed colour shows that the list redraws its
    // selection by itself when it loses the focus.
    Show(list);
    EXPECT_EQ(Pixel(list, POINT{250, selected.top + 2}), GetSysColor(COLOR_BTNFACE));
    // And without LVS_SHOWSELALWAYS the row looks unselected.
    SetWindowLongPtrW(list, GWL_STYLE, GetWindowLongPtrW(list, GWL_STYLE) & ~LVS_SHOWSELALWAYS);
    // Changing the style bits is not relied on to redraw the row, so here the repaint is forced.
    InvalidateRect(list, nullptr, TRUE);
    Show(list);
    EXPECT_EQ(Pixel(list, POINT{250, selected.top + 2}), kPaleRed);
}

TEST_F(ListViewTest, OwnerDataIndentsAndImagesComeFromTheParent)
{
    const HWND list = List(LVS_OWNERDATA);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(Images(1, RGB(0, 160, 0))));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(Images(2, RGB(160, 0, 0))));
    // Makes the list ask its parent for the state image bits. Without this mask it would answer
    // them from what it keeps itself.
    SendMessageW(list, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
    SendMessageW(list, LVM_SETITEMCOUNT, 50, 0);
    // Item 5: indent 5 % 3 = 2 small images (32), then its state image (16), then its image.
    EXPECT_EQ(ItemRect(list, 5, LVIR_ICON).left, 48);
    // Item 6 has an indent of 6 % 3 = 0, so only the state image stands before its image.
    EXPECT_EQ(ItemRect(list, 6, LVIR_ICON).left, 16);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 5, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2)));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 6, LVIS_STATEIMAGEMASK), static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(1)));
    Show(list);
    // Row 5 shows its state image and its small image where the rectangles say.
    const RECT icon = ItemRect(list, 5, LVIR_ICON);
    const int middle = (icon.top + icon.bottom) / 2;
    // Both images are 16 wide and lie side by side. Eight pixels to the right of the border
    // between them is the middle of the small image, and eight to the left the middle of the state
    // image.
    EXPECT_EQ(Pixel(list, POINT{icon.left + 8, middle}), RGB(0, 160, 0));
    EXPECT_EQ(Pixel(list, POINT{icon.left - 8, middle}), RGB(160, 0, 0));
}

TEST_F(ListViewTest, TheAccessibleObjectListsTheItems)
{
    const HWND list = List(0);
    Fill(list, 3);
    LVITEMW state{};
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    IAccessible* object = nullptr;
    // On success the caller holds a reference to the object, which is given back by Release at the
    // end.
    ASSERT_EQ(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    VARIANT role{};
    ASSERT_EQ(object->get_accRole(platform::VariantOfLong(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    BSTR name = nullptr;
    // Child numbers start at 1, because 0 stands for the list itself. Child 2 is therefore item 1,
    // the one selected above, and child 3 is item 2.
    ASSERT_EQ(object->get_accName(platform::VariantOfLong(2), &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Item 1");
    // The string handed out belongs to the caller, who has to free it.
    SysFreeString(name);
    VARIANT itemState{};
    ASSERT_EQ(object->get_accState(platform::VariantOfLong(2), &itemState), S_OK);
    EXPECT_NE(itemState.lVal & STATE_SYSTEM_SELECTED, 0);
    ASSERT_EQ(object->get_accState(platform::VariantOfLong(3), &itemState), S_OK);
    EXPECT_EQ(itemState.lVal & STATE_SYSTEM_SELECTED, 0);
    // Three items give the children 1 to 3, so 4 is the first number that names nothing.
    EXPECT_EQ(object->get_accName(platform::VariantOfLong(4), &name), E_INVALIDARG);
    object->Release();
}

}
