// The skinned list's own behaviour: sort arrows, width limits and resizing, check-box images,
// clicks that edit cells, label tips, owner data and its accessible header.
#include "tests/ui/controls/ListCtrlExFixture.h"

#include "platform/access/Variant.h"
#include "platform/controls/TooltipControl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "ui/controls/CInPlaceEdit.h"
#include "ui/controls/CLabelToolTipCtrl.h"

#include <string>

using listextest::ListCtrlExTest;

namespace {

// Answers just the two arrow bits, so alignment and other format flags do not disturb a
// comparison. Zero means no arrow.
int HeaderFormat(CListCtrlEx& list, int index)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    EXPECT_TRUE(list.GetHeaderCtrl()->GetItem(index, &item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

// Presses on the right divider of column 0 of the list's header and releases `dx` pixels away;
// answers the press point on the screen.
POINT DragFirstDivider(CListCtrlEx& list, int dx)
{
    const HWND header = list.GetHeaderCtrl()->GetSafeHwnd();
    RECT first{};
    EXPECT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &first));
    // The last pixel of the first header item lies within the divider's grab zone. The point is
    // worked out in header coordinates and then turned into screen ones for the mouse delivery.
    POINT press{first.right - 1, (first.top + first.bottom) / 2};
    ::ClientToScreen(header, &press);
    // Input is pumped after each event, so the header has begun tracking before the move arrives
    // and has followed the move before the release.
    uitest::DeliverMouse(platform::InputKind::ButtonDown, press);
    qvtest::PumpDialogInput();
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{press.x + dx, press.y});
    qvtest::PumpDialogInput();
    uitest::DeliverMouse(platform::InputKind::ButtonUp, POINT{press.x + dx, press.y});
    qvtest::PumpDialogInput();
    return press;
}
}

TEST_F(ListCtrlExTest, SortKeyMarksTheHeaderItems)
{
    Fill(2);
    struct Case {
        int key;
        int up;   // the column marked ascending, -1 none
        int down; // descending
    };
    // The key counts columns from one and its sign gives the direction, so -3 marks column 2
    // descending. The cases share one list: each also shows that the arrow of the case before is
    // gone, and the final 0 clears the last one.
    const Case cases[] = {{+1, 0, -1}, {-3, -1, 2}, {+2, 1, -1}, {0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_list.SetSortArrow(c.key, 1);
        for (int column = 0; column < 3; ++column) {
            // At most one column carries an arrow; the others must read zero.
            const int expected = column == c.up ? HDF_SORTUP : column == c.down ? HDF_SORTDOWN : 0;
            EXPECT_EQ(HeaderFormat(m_list, column), expected) << "column " << column;
        }
    }
}

TEST_F(ListCtrlExTest, SameSortKeyTwiceTouchesTheHeaderOnce)
{
    Fill(2);
    m_list.SetSortArrow(-2, 1);
    ASSERT_EQ(HeaderFormat(m_list, 1), HDF_SORTDOWN);
    // Taken off behind the list's back: a second identical call leaves the header alone.
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(m_list.GetHeaderCtrl()->GetItem(1, &item));
    item.fmt &= ~HDF_SORTDOWN;
    ASSERT_TRUE(m_list.GetHeaderCtrl()->SetItem(1, &item));
    // The list compares with the key it remembers, not with the header, so the arrow removed by
    // hand stays away.
    m_list.SetSortArrow(-2, 1);
    EXPECT_EQ(HeaderFormat(m_list, 1), 0);
    // Turning the sign for the same column counts as a new key and reaches the header again.
    m_list.SetSortArrow(+2, 1);
    EXPECT_EQ(HeaderFormat(m_list, 1), HDF_SORTUP);
}

TEST_F(ListCtrlExTest, WidthLimitsBoundTheHeadersWidthRequests)
{
    Fill(2);
    m_list.SetColumnWidthLimits(30, 150);
    struct Case {
        UINT code;
        int requested;
        int expected;
    };
    // Values on or inside the limits pass unchanged, and those outside move to the nearest one: 10
    // becomes 30, 400 becomes 150. A negative request such as -5 is left as it is.
    const Case cases[] = {
        {HDN_ITEMCHANGINGW, 10, 30},   {HDN_ITEMCHANGINGW, 30, 30}, {HDN_ITEMCHANGINGW, 90, 90},
        {HDN_ITEMCHANGINGW, 400, 150}, {HDN_ITEMCHANGINGW, -5, -5}, {HDN_ENDTRACKW, 12, 30},
        {HDN_ENDTRACKW, 151, 150},
    };
    const HWND header = m_list.GetHeaderCtrl()->GetSafeHwnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.requested) + (c.code == HDN_ENDTRACKW ? " end track" : " changing"));
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = c.requested;
        NMHEADERW record{};
        // The notification is built by hand with the header as its sender and goes to the list,
        // which is the header's parent.
        record.hdr = {header, static_cast<UINT_PTR>(::GetDlgCtrlID(header)), c.code};
        record.iItem = 0;
        // The record points at the test's own item, so the list corrects the width in place and
        // the result can be read from it after the call.
        record.pitem = &item;
        m_list.SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(item.cxy, c.expected);
    }
}

TEST_F(ListCtrlExTest, DraggingADividerStopsAtTheMinimumWidth)
{
    Fill(2);
    // The -1 leaves the maximum open, so only the lower limit is at work.
    m_list.SetColumnWidthLimits(30, -1);
    // The column starts at 80, so the drag asks for 80 - 69 = 11, well under the minimum.
    DragFirstDivider(m_list, -69);
    EXPECT_EQ(m_list.GetColumnWidth(0), 30);
}

TEST_F(ListCtrlExTest, ColumnsThatMayNotResizeRefuseTrackingAndDoubleClicks)
{
    Fill(2);
    m_list.SetColumnsResizable(false);
    EXPECT_FALSE(m_list.GetHeaderCtrlEx().AreColumnsResizable());
    const HWND header = m_list.GetHeaderCtrl()->GetSafeHwnd();
    // These are the two ways a divider can change a width: the start of a drag, and a double click
    // that fits the column.
    for (const UINT code : {HDN_BEGINTRACKW, HDN_DIVIDERDBLCLICKW}) {
        SCOPED_TRACE(code);
        NMHEADERW record{};
        record.hdr = {header, static_cast<UINT_PTR>(::GetDlgCtrlID(header)), code};
        record.iItem = 0;
        // A nonzero answer to the header's begin-track notification forbids the drag.
        EXPECT_EQ(m_list.SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record)), 1);
    }
    // The same refusal with real mouse input: a drag that worked would have left the column at
    // 120.
    const POINT press = DragFirstDivider(m_list, 40);
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
    // A double click on the divider fits nothing either.
    qvtest::ClickOnScreen(press, 1000);
    // Ten milliseconds after the first click at the same point, close enough to count as a double
    // click.
    qvtest::ClickOnScreen(press, 1010);
    EXPECT_EQ(m_list.GetColumnWidth(0), 80);
}

TEST_F(ListCtrlExTest, ClicksOpenAnEditorOnlyOnTheSecondClickOfACell)
{
    Fill(3);
    struct Click {
        int item; // -1: below the items
        int column;
    };
    struct Case {
        const char* name;
        bool fullRow;
        std::vector<Click> clicks;
        bool opens;
    };
    // In these cases an editor opens when the last click is outside column 0 and the click before
    // it was on the same item, also outside column 0. It need not be the same cell: {1, 1}
    // followed by {1, 2} opens one.
    const Case cases[] = {
        {"column 0 never", false, {{1, 0}, {1, 0}}, false},
        {"after a click on column 0", false, {{1, 2}}, false},
        {"second click on column 2", false, {{1, 2}, {1, 2}}, true},
        {"after a click on empty space", false, {{-1, 0}, {1, 2}}, false},
        {"another cell of the item, then column 2", false, {{1, 1}, {1, 2}}, true},
        {"full row: another item only selects", true, {{1, 2}}, false},
        {"full row: the next click on the cell edits", true, {{1, 2}, {1, 2}}, true},
        {"full row: after column 0 of the item", true, {{1, 0}, {1, 2}}, false},
    };
    m_list.ModifyStyle(0, LVS_EDITLABELS);
    // A running clock for the made-up clicks. It carries on across the cases, so the first click
    // of one is also far from the last click of another.
    DWORD time = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.SetExtendedStyle(c.fullRow ? LVS_EX_FULLROWSELECT : 0);
        // Moving the focus to the list ends an editor the previous case left open; the check after
        // the pump makes sure of it.
        m_list.SetFocus();
        qvtest::PumpDialogInput();
        ASSERT_EQ(Editor(), nullptr);
        // Every case starts from a click on column 0 of item 0; clicks are far apart in time so
        // that none makes a double click.
        const RECT first = Cell(0, 0);
        // This fixed first click makes item 0 the last one clicked, so a case does not depend on
        // where the previous one stopped.
        ClickAt(POINT{first.left + 5, (first.top + first.bottom) / 2}, time += 1000);
        for (const Click& click : c.clicks) {
            POINT at{};
            if (click.item < 0) {
                const RECT last = Bounds(m_list.GetItemCount() - 1);
                // Ten pixels below the last row, on no item at all.
                at = POINT{last.left + 5, last.bottom + 10};
            } else {
                const RECT cell = Cell(click.item, click.column);
                // Column 0 is clicked near its left edge because its rectangle may span the whole
                // row, and the middle would then fall into another column.
                at = POINT{click.column == 0 ? cell.left + 5 : (cell.left + cell.right) / 2,
                           (cell.top + cell.bottom) / 2};
            }
            ClickAt(at, time += 1000);
        }
        const HWND editor = Editor();
        EXPECT_EQ(editor != nullptr, c.opens);
        if (editor != nullptr) {
            // The permanent map answers only for windows that have a real object attached, so the
            // cast tests the editor's class and not a temporary wrapper.
            EXPECT_NE(dynamic_cast<CInPlaceEdit*>(CWnd::FromHandlePermanent(editor)), nullptr);
            EXPECT_EQ(::GetFocus(), editor);
        }
    }
    m_list.SetFocus();
    qvtest::PumpDialogInput();
}

TEST_F(ListCtrlExTest, EditSubItemOpensAnEditorOverTheCell)
{
    Fill(3);
    CInPlaceEdit* edit = m_list.EditSubItem(1, 2);
    ASSERT_NE(edit, nullptr);
    // The switch is on for as long as the editor is open, and the end of the test sees it go off.
    EXPECT_TRUE(m_list.IsSuppressEdit());
    EXPECT_EQ(edit->GetItem(), 1);
    EXPECT_EQ(edit->GetColumn(), 2);
    EXPECT_EQ(::GetParent(edit->GetSafeHwnd()), m_list.GetSafeHwnd());
    EXPECT_NE(edit->GetStyle() & ES_RIGHT, 0U); // the column is right-aligned
    // The editor's rectangle is mapped from the screen into the list's client area to compare it
    // with the cell. The bottom edge is not compared.
    RECT placed{};
    ::GetWindowRect(edit->GetSafeHwnd(), &placed);
    ::MapWindowPoints(nullptr, m_list.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    const RECT cell = Cell(1, 2);
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.top);
    EXPECT_EQ(placed.right, cell.right);
    std::wstring text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, L"1");
    // Ending it clears the switch again.
    m_list.SetFocus();
    qvtest::PumpDialogInput();
    EXPECT_FALSE(m_list.IsSuppressEdit());
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(ListCtrlExTest, EditSubItemRefusesWhatItCannotShow)
{
    Fill(3);
    // One pixel under the narrowest width that can be edited, so the last case fails on the width
    // alone, with a valid item and column.
    m_list.SetColumnWidth(1, 4);
    struct Case {
        const char* name;
        int item;
        int column;
    };
    // With three items and three columns, item 7 is well past the end and column 3 is the first
    // index that does not exist.
    const Case cases[] = {{"no such item", 7, 1}, {"no such column", 1, 3}, {"narrower than 5", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_list.EditSubItem(c.item, c.column), nullptr);
        EXPECT_EQ(Editor(), nullptr);
    }
}

TEST_F(ListCtrlExTest, EditSubItemReturnsOnAListScrolledToItsRightEnd)
{
    // The last column is wider than the list, so at the right end the cell still runs past the
    // client area while the list view can scroll no further.
    Fill(3);
    m_list.SetColumnWidth(2, 600);
    // Far more than the content is wide, so the view stops at the end of its range.
    m_list.Scroll(SIZE{2000, 0});
    const int end = m_list.GetScrollPos(SB_HORZ);
    // Makes sure the view really scrolled; at position zero the test would not reach the situation
    // it is about.
    ASSERT_GT(end, 0);
    // The call has to come back with an editor even though no scrolling can bring the whole cell
    // into view.
    CInPlaceEdit* edit = m_list.EditSubItem(0, 2);
    EXPECT_NE(edit, nullptr);
    m_list.SetFocus();
    qvtest::PumpDialogInput();
}

TEST_F(ListCtrlExTest, CheckBoxesGetOneImageListOfTheSkinnedStyle)
{
    Fill(2);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    CImageList* own = m_list.GetCheckBoxImages();
    ASSERT_NE(own, nullptr);
    // The raw handle is kept because the checks below ask whether the list still uses the very
    // same image list.
    const HIMAGELIST first = own->GetSafeHandle();
    EXPECT_EQ(m_list.GetImageList(LVSIL_STATE)->GetSafeHandle(), first);
    // One image for the empty box and one for the ticked box.
    EXPECT_EQ(own->GetImageCount(), 2);
    int cx = 0;
    int cy = 0;
    ImageList_GetIconSize(first, &cx, &cy);
    EXPECT_EQ(cx, 13);
    EXPECT_EQ(cy, 13);

    // Setting the style a second time must keep the existing images; a new list here would show as
    // a different handle.
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    ASSERT_NE(m_list.GetCheckBoxImages(), nullptr);
    EXPECT_EQ(m_list.GetCheckBoxImages()->GetSafeHandle(), first);

    m_list.SetExtendedStyle(0);
    EXPECT_EQ(m_list.GetCheckBoxImages(), nullptr);
    CImageList* states = m_list.GetImageList(LVSIL_STATE);
    // Once the style is off the list may have no state images or others, but it must not go on
    // holding the ones it has dropped.
    EXPECT_TRUE(states == nullptr || states->GetSafeHandle() != first);
}

TEST_F(ListCtrlExTest, CheckBoxSizeFollowsTheScale)
{
    Fill(1);
    struct Case {
        double scale;
        int side;
    };
    // The box does not grow in step with the scale: 1.25 still gives 13 and 1.5 gives 16, not 19
    // or 20. Ending with 1.0 shows that the size comes back down.
    const Case cases[] = {{1.25, 13}, {1.5, 16}, {1.0, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // Holds the scale for one pass of the loop, so it has to be in place before the check
        // boxes are made.
        const uitest::InterfaceScale scale(c.scale);
        // The style goes off first because setting it again while it is on keeps the old images,
        // whose size belongs to the previous scale.
        m_list.SetExtendedStyle(0);
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
        ASSERT_NE(m_list.GetCheckBoxImages(), nullptr);
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(m_list.GetCheckBoxImages()->GetSafeHandle(), &cx, &cy);
        EXPECT_EQ(cx, c.side);
        EXPECT_EQ(cy, c.side);
    }
}

TEST_F(ListCtrlExTest, LabelTipOnlyOverACutTextAndAtMost255Characters)
{
    Fill(3);
    m_list.SetExtendedStyle(LVS_EX_LABELTIP);
    // Longer than the limit of 255, and far too wide for the 80-pixel column, so the text is both
    // cut in its cell and shortened in the tip.
    const std::wstring longText(300, L'w');
    m_list.SetItemText(1, 0, longText.c_str());
    struct Case {
        const char* name;
        int item;
        bool tip;
    };
    // Item 2 first, so that each move changes the hot item.
    const Case cases[] = {{"short text", 2, false}, {"cut text", 1, true}, {"short again", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT cell = Cell(c.item, 0);
        MoveTo(POINT{cell.left + 10, (cell.top + cell.bottom) / 2});
        CLabelToolTipCtrl* tip = m_list.GetLabelToolTip();
        ASSERT_EQ(tip != nullptr, c.tip);
        // The list view makes no tip of its own beside it.
        EXPECT_EQ(m_list.GetToolTips(), nullptr);
        if (tip == nullptr)
            continue;
        EXPECT_EQ(tip->GetToolId(), CListCtrlEx::kLabelToolTipId);
        // The buffer holds more than the 300 characters of the item, so a text of 255 was
        // shortened by the tip and not by this read.
        wchar_t text[400] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // A tool is found by its window and its id together, so both have to match what the list
        // registered.
        tool.hwnd = m_list.GetSafeHwnd();
        tool.uId = CListCtrlEx::kLabelToolTipId;
        tool.lpszText = text;
        ::SendMessageW(tip->GetSafeHwnd(), TTM_GETTEXTW, 400, reinterpret_cast<LPARAM>(&tool));
        EXPECT_EQ(std::wstring(text), longText.substr(0, 255));
    }
}

TEST_F(ListCtrlExTest, LabelTipGoesWhenThePointerLeavesTheList)
{
    Fill(3);
    m_list.SetExtendedStyle(LVS_EX_LABELTIP);
    m_list.SetItemText(1, 0, std::wstring(300, L'w').c_str());
    const RECT cell = Cell(1, 0);
    MoveTo(POINT{cell.left + 10, (cell.top + cell.bottom) / 2});
    // The tip is made at the first move over the cell and hears the moves after it.
    MoveTo(POINT{cell.left + 12, (cell.top + cell.bottom) / 2});
    ASSERT_NE(m_list.GetLabelToolTip(), nullptr);
    // The handle is taken while the tip exists, since the list gives up the object once the
    // pointer leaves.
    const HWND tip = m_list.GetLabelToolTip()->GetSafeHwnd();
    // Out of the list before the tip's rest has run out: the rest ending later shows nothing.
    RECT after{};
    ::GetWindowRect(::GetDlgItem(m_dialog.GetSafeHwnd(), listextest::kAfterId), &after);
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{after.left + 3, after.top + 3});
    qvtest::PumpDialogInput();
    if (::IsWindow(tip))
        ::SendMessageW(tip, WM_TIMER, platform::TooltipControl::kInitialTimer, 0);
    // A destroyed tip and a hidden one are equally good here.
    EXPECT_FALSE(::IsWindow(tip) && ::IsWindowVisible(tip));
    EXPECT_EQ(m_list.GetLabelToolTip(), nullptr);
}

TEST_F(ListCtrlExTest, AccessibleChildPastTheItemsIsTheHeader)
{
    Fill(3);
    VARIANT child{};
    child.vt = VT_I4;
    // Accessible children count from one, so the three items are 1 to 3 and the header is 4.
    child.lVal = m_list.GetItemCount() + 1;
    IDispatch* object = nullptr;
    ASSERT_EQ(m_list.get_accChild(child, &object), S_OK);
    ASSERT_NE(object, nullptr);
    void* header = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(m_list.GetHeaderCtrl()->GetSafeHwnd(), OBJID_WINDOW, IID_IAccessible, &header),
              S_OK);
    auto* accessible = static_cast<IAccessible*>(header);
    VARIANT self{};
    self.vt = VT_I4;
    // Child id zero means the object itself, here the header as a whole and not one of its
    // columns.
    self.lVal = 0;
    VARIANT roleOfChild{};
    VARIANT roleOfHeader{};
    EXPECT_EQ(static_cast<IAccessible*>(object)->get_accRole(self, &roleOfChild), S_OK);
    EXPECT_EQ(accessible->get_accRole(self, &roleOfHeader), S_OK);
    // The roles are compared rather than the pointers, because two requests for one window may
    // answer different objects.
    EXPECT_EQ(roleOfChild.lVal, roleOfHeader.lVal);
    // Both calls handed over a reference, so the test gives both back.
    accessible->Release();
    object->Release();
}

// Runs the fixture on a virtual list, which stores no texts and asks its owner for them when it
// needs them.
class OwnerDataListTest : public ListCtrlExTest {
protected:
    DWORD ListStyle() const override { return ListCtrlExTest::ListStyle() | LVS_OWNERDATA; }
};

TEST_F(OwnerDataListTest, HundredThousandRowsAskOnlyForVisibleCells)
{
    ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80), 0);
    ASSERT_EQ(m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, 80), 1);
    std::vector<int> asked;
    std::wstring answer;
    // The handler refers to local variables of this test, which is why it is taken off again at
    // the end.
    m_dialog.dispInfo = [&](NMLVDISPINFOW& info) {
        asked.push_back(info.item.iItem);
        if ((info.item.mask & LVIF_TEXT) != 0 && info.item.pszText != nullptr && info.item.cchTextMax > 0) {
            answer = L"row " + std::to_wstring(info.item.iItem);
            wcsncpy(info.item.pszText, answer.c_str(), static_cast<std::size_t>(info.item.cchTextMax) - 1);
        }
    };
    m_list.SetItemCountEx(100000);
    // Goes to the middle, so a list that asked for rows from the start would be caught by the
    // lower bound.
    m_list.EnsureVisible(50000, FALSE);
    // Counting and scrolling may have asked for rows already; only what the paint asks for is of
    // interest.
    asked.clear();
    Paint();
    // Without this the loop below would pass on an empty list of requests.
    ASSERT_FALSE(asked.empty());
    const int top = m_list.GetTopIndex();
    // The page count covers whole rows only, so one more index is allowed for a row cut off at the
    // bottom. With a top of 49990 and 10 per page, 49990 to 50000 may be asked for.
    const int last = top + m_list.GetCountPerPage();
    for (const int item : asked) {
        EXPECT_GE(item, top);
        EXPECT_LE(item, last);
    }
    m_dialog.dispInfo = nullptr;
}

TEST_F(ListCtrlExTest, AutoSizeColumnsFitsTextsTitlesAndTheMinimum)
{
    Fill(3);
    m_list.SetItemText(1, 1, L"a much longer text than the title of its column");
    m_list.SetColumnWidthLimits(60, -1);
    m_list.AutoSizeColumns(true);
    // "Size" and the one-digit texts are narrower than the minimum; the long text is not.
    EXPECT_EQ(m_list.GetColumnWidth(2), 60);
    // Strictly wider than the bare text, as the cell needs some room around it.
    EXPECT_GT(m_list.GetColumnWidth(1), m_list.GetStringWidth(L"a much longer text than the title of its column"));
    // The view comes back as it was.
    EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));

    // Only the column asked for, and without the titles.
    m_list.SetColumnWidth(0, 200);
    m_list.SetColumnWidth(2, 200);
    m_list.AutoSizeColumns(false, 2);
    EXPECT_EQ(m_list.GetColumnWidth(0), 200);
    // Below 60 although that minimum is still set: fitted without the titles, a column of
    // one-digit texts is not widened to it.
    EXPECT_LT(m_list.GetColumnWidth(2), 60);
}

TEST_F(ListCtrlExTest, ModifyStyleNeverTakesTheChildClippingOrFrameBits)
{
    const HWND wrapper = Wrapper();
    // The bits that must survive on the window around the list; the list's own protected bits are
    // checked with a separate mask in the loop.
    const DWORD wrapperKept = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    const DWORD wrapperBefore = static_cast<DWORD>(::GetWindowLongPtrW(wrapper, GWL_STYLE)) & wrapperKept;
    // The wrapper must have these bits to begin with, or the attempt to remove them would prove
    // nothing.
    ASSERT_EQ(wrapperBefore & (WS_CHILD | WS_CLIPCHILDREN), WS_CHILD | WS_CLIPCHILDREN);
    const DWORD listBefore = m_list.GetStyle();
    struct Case {
        const char* name;
        DWORD remove;
        DWORD add;
    };
    const Case cases[] = {
        {"remove the kept bits", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME,
         0},
        {"add frame bits to the list", 0, WS_DLGFRAME | WS_THICKFRAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.ModifyStyle(c.remove, c.add);
        // Compared with the state before the first case, so a change that slipped through in one
        // case still shows in the next.
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(wrapper, GWL_STYLE)) & wrapperKept, wrapperBefore);
        const DWORD frame = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | WS_DLGFRAME | WS_THICKFRAME;
        EXPECT_EQ(m_list.GetStyle() & frame, listBefore & frame);
    }
    // Other bits change on both.
    m_list.ModifyStyle(LVS_SHOWSELALWAYS, LVS_SINGLESEL);
    // Both bits are read together: the removed one must be gone and the added one present.
    EXPECT_EQ(m_list.GetStyle() & (LVS_SHOWSELALWAYS | LVS_SINGLESEL), static_cast<DWORD>(LVS_SINGLESEL));
    // The wrapper takes the added list style too, so a change reaches both windows with one call.
    EXPECT_NE(static_cast<DWORD>(::GetWindowLongPtrW(wrapper, GWL_STYLE)) & LVS_SINGLESEL, 0U);
}
