// What the skinned list paints, probed against test styles whose states are solid known colours:
// item backgrounds by state, column backgrounds with grid lines and the sorted column's tint, the
// empty list, check boxes, the owner's custom-draw stages, and a screenshot of the whole list.
#include "tests/ui/controls/ListCtrlExFixture.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/CSkinnedControlColors.h"

#include <cwchar>
#include <set>
#include <string>

using listextest::ListCtrlExTest;

namespace {

// The colour expected where neither an item state, the sort tint nor a grid line is painted. The
// text probes below look for pixels much darker than it.
constexpr COLORREF kWhite = RGB(255, 255, 255);

}

// Adds pixel probes to the list fixture. Tests settle styles, focus and pointer first, then call
// Paint and read pixels, because the hot row is part of what gets painted.
class ListCtrlExDrawingTest : public ListCtrlExTest {
protected:
    // Somewhere in the dialog away from the list, so that no row is hot.
    void MoveAway() const
    {
        // Taken in screen coordinates, which is what the mouse delivery works in.
        RECT after{};
        ::GetWindowRect(::GetDlgItem(m_dialog.GetSafeHwnd(), listextest::kAfterId), &after);
        uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{after.left + 3, after.top + 3});
        qvtest::PumpDialogInput();
    }
    // A point of column 0 of `item` right of its text, inside the item's label.
    POINT BesideText(int item) const
    {
        // With the 80-pixel first column this lands at x = 76: far enough right to miss short
        // text, and three pixels short of the grid line at 79.
        const RECT label = Bounds(item, LVIR_LABEL);
        return POINT{label.right - 4, (label.top + label.bottom) / 2};
    }
    // Whether some pixel of the row band of `item` in column 0 has `colour`.
    bool RowHas(int item, COLORREF colour) const
    {
        // The right edge comes from the column width because a list view reports the whole row as
        // the rectangle of sub-item 0. Without that, a colour in another column could count as a
        // match.
        const RECT cell = Cell(item, 0);
        const int right = cell.left + m_list.GetColumnWidth(0);
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < right; ++x)
                if (ListPixel(x, y) == colour)
                    return true;
        return false;
    }
    // Ten pixels under the last row, where columns are painted but no item is. The list needs at
    // least one item, since an empty one would ask for the bounds of item -1.
    int BelowItems() const { return Bounds(m_list.GetItemCount() - 1).bottom + 10; }
};

// Item 1 goes through each combination between two plain neighbours and is probed beside its text,
// so the colour read is the background and not a glyph.
TEST_F(ListCtrlExDrawingTest, ItemBackgroundFollowsSelectionFocusAndHotState)
{
    Fill(3);
    struct Case {
        const char* name;
        bool selected;
        bool listFocus;
        bool itemFocused;
        bool hot;
        bool showSelectionAlways;
        int state; // -1: no background, the column's own colour shows
    };
    // A selected row shows state 2 when it is hot or is the focused item of the focused list;
    // otherwise it shows 0 with list focus and 3 without. Unselected, a hot row shows 1. A focused
    // item shows 4, and loses it when LVS_SHOWSELALWAYS is off, even while the list has the focus.
    const Case cases[] = {
        {"selected, focus, hot", true, true, false, true, true, 2},
        {"selected, focus, focused", true, true, true, false, true, 2},
        {"selected, focus", true, true, false, false, true, 0},
        {"selected without focus, hot", true, false, false, true, true, 2},
        {"selected without focus", true, false, false, false, true, 3},
        {"selected without focus, selection hidden", true, false, false, false, false, -1},
        {"hot", false, false, false, true, false, 1},
        {"focused item in the focused list", false, true, true, false, true, 4},
        {"focused item, selection hidden", false, true, true, false, false, -1},
    };
    // One list serves all the cases, so each pass sets style, item states, focus and pointer anew
    // instead of relying on what the last one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument removes and the second adds. One of them is always zero, so the bit
        // ends up as the case wants whatever it was before.
        m_list.ModifyStyle(c.showSelectionAlways ? 0 : LVS_SHOWSELALWAYS,
                           c.showSelectionAlways ? LVS_SHOWSELALWAYS : 0);
        // Clears the selection and focus marks of the previous case from all three rows before
        // item 1 gets its own.
        for (int item = 0; item < 3; ++item)
            m_list.SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // The mask names both bits, so a bit missing from the value is cleared rather than left
        // alone.
        m_list.SetItemState(1, (c.selected ? LVIS_SELECTED : 0) | (c.itemFocused ? LVIS_FOCUSED : 0),
                            LVIS_SELECTED | LVIS_FOCUSED);
        if (c.listFocus)
            m_list.SetFocus();
        else
            ::SetFocus(::GetDlgItem(m_dialog.GetSafeHwnd(), listextest::kBeforeId));
        // The hot case uses the very point that is probed later, so the pointer is certainly over
        // the row being checked.
        if (c.hot)
            MoveTo(BesideText(1));
        else
            MoveAway();
        // Checks the setup, not the painting: with the wrong hot row the colour below would belong
        // to a different case than the one named in the trace.
        ASSERT_EQ(m_list.GetHotItem() == 1, c.hot);
        Paint();
        const COLORREF expected = c.state >= 0 ? StateColour(listextest::kItemBackground, c.state) : kWhite;
        const COLORREF seen = ListPixel(BesideText(1).x, BesideText(1).y);
        EXPECT_EQ(seen, expected) << m_styles.Describe(seen);
    }
}

// The first two columns are 80 pixels wide and each grid line takes the last pixel of its column:
// 80 - 1 = 79 and 160 - 1 = 159. The probes at 76 and 156 read the column background just left of
// those lines.
TEST_F(ListCtrlExDrawingTest, ColumnsShowGridLinesAndTheSortedColumnsTint)
{
    Fill(3);
    MoveAway();
    struct Case {
        const char* name;
        bool tint;
        // The sort key is a column number counted from one, with the sign as direction: +2 is
        // column 1 ascending, -1 is column 0 descending, 0 is unsorted.
        int key;
        COLORREF firstColumn;
        COLORREF secondColumn;
    };
    const Case cases[] = {
        {"no tint", false, +2, kWhite, kWhite},
        {"tint on column 1", true, +2, kWhite, listextest::kSortedTint},
        {"tint on column 0, descending", true, -1, listextest::kSortedTint, kWhite},
        {"tint on but unsorted", true, 0, kWhite, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list.SetSortedColumnHighlight(c.tint);
        m_list.SetSortArrow(c.key, 1);
        Paint();
        const RECT row = Cell(2, 1);
        // Read once inside the last row and once below the items, because lines and tint have to
        // run on past the last row.
        for (const int y : {(row.top + row.bottom) / 2, BelowItems()}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(ListPixel(79, y), listextest::kGridLine);
            EXPECT_EQ(ListPixel(159, y), listextest::kGridLine);
            EXPECT_EQ(ListPixel(76, y), c.firstColumn);
            EXPECT_EQ(ListPixel(156, y), c.secondColumn);
        }
        // Right of the last column the list's plain background.
        EXPECT_EQ(ListPixel(250, BelowItems()), kWhite);
    }
}

// A list made without a column header has no header window to count its columns from.
class HeaderlessListCtrlExTest : public ListCtrlExDrawingTest {
protected:
    // Adds to the inherited style instead of replacing it, so the missing header is the one
    // difference from the other drawing tests.
    DWORD ListStyle() const override { return ListCtrlExDrawingTest::ListStyle() | LVS_NOCOLUMNHEADER; }
};

TEST_F(HeaderlessListCtrlExTest, PaintsTheTextOfEveryColumn)
{
    Fill(2);
    // Asks the control itself, so the test cannot go on with a header present and prove nothing
    // about the headerless case.
    ASSERT_EQ(::SendMessageW(m_list.GetSafeHwnd(), LVM_GETHEADER, 0, 0), 0);
    // The count has to be right without a header, or the paint would leave out columns.
    EXPECT_EQ(m_list.GetColumnCount(), 3);
    MoveAway();
    Paint();
    for (const int column : {0, 1, 2}) {
        SCOPED_TRACE(column);
        const RECT cell = Cell(1, column);
        // Limits the scan to this column. For column 0 the cell rectangle may cover the row, and
        // text in another column would then pass for its own.
        const int right = cell.left + m_list.GetColumnWidth(column);
        bool dark = false;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < right; ++x)
                if (GetRValue(ListPixel(x, y)) < 128)
                    dark = true;
        EXPECT_TRUE(dark) << "no text drawn in the cell";
    }
}

TEST_F(ListCtrlExDrawingTest, EmptyListShowsItsTextOnlyWithTheFlag)
{
    // Columns are inserted by hand because the empty text needs a list that has columns but no
    // items.
    ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 80), 0);
    ASSERT_EQ(m_list.InsertColumn(1, L"Value", LVCFMT_LEFT, 80), 1);
    // The header's place is read on the screen and mapped into the list's client area, since
    // ListPixel is given client coordinates. Passing two points maps the rectangle as a whole.
    RECT header{};
    ::GetWindowRect(m_list.GetHeaderCtrl()->GetSafeHwnd(), &header);
    ::MapWindowPoints(nullptr, m_list.GetSafeHwnd(), reinterpret_cast<POINT*>(&header), 2);
    RECT client{};
    m_list.GetClientRect(&client);
    const std::wstring text = L"No studies match";
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "with the flag" : "without the flag");
        m_list.SetEmptyText(text, show);
        Paint();
        // The text's band: some dark pixel near the centre below the header.
        bool dark = false;
        // Scans 16 rows and 80 columns around the middle. A client area 300 wide gives x from 110
        // to 189.
        for (int y = header.bottom; y < header.bottom + 16; ++y)
            for (int x = client.right / 2 - 40; x < client.right / 2 + 40; ++x)
                if (GetRValue(ListPixel(x, y)) < 128)
                    dark = true;
        EXPECT_EQ(dark, show);
        // Grid lines only without the text.
        EXPECT_EQ(ListPixel(79, header.bottom + 40), show ? kWhite : listextest::kGridLine);
    }
}

TEST_F(ListCtrlExDrawingTest, DisabledListPaintsWithTheSurfaceColour)
{
    Fill(2);
    bool accent = false;
    COLORREF surface = GetControlSurfaceColor(&m_list, accent);
    // When the query has no colour to give, the expected one is the system's dialog face colour.
    if (surface == kNoControlColor)
        surface = ::GetSysColor(COLOR_BTNFACE);
    // If the surface were white, a disabled list could not be told from an enabled one and the
    // probes would prove nothing.
    ASSERT_NE(surface, kWhite);
    m_list.EnableWindow(FALSE);
    // Disabling the list has to reach the window wrapped around it as well.
    EXPECT_FALSE(::IsWindowEnabled(Wrapper()));
    Paint();
    // Three places are read: a column below the items, the area right of the columns, and the
    // background inside a row.
    EXPECT_EQ(ListPixel(40, BelowItems()), surface);
    EXPECT_EQ(ListPixel(250, BelowItems()), surface);
    EXPECT_EQ(ListPixel(76, (Bounds(0).top + Bounds(0).bottom) / 2), surface);
    // The grid line still mixes from the window colour.
    EXPECT_EQ(ListPixel(79, BelowItems()), listextest::kGridLine);
}

TEST_F(ListCtrlExDrawingTest, CheckedItemDrawsTheCheckedState)
{
    Fill(3);
    MoveAway();
    // The check-box style goes on first, because it brings the state images that the next two
    // calls choose from.
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    // State images count from one: 1 is the empty box and 2 the ticked one. The macro shifts the
    // index into bits 12 to 15, so 2 becomes 0x2000.
    m_list.SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    m_list.SetItemState(1, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    Paint();
    // These are the style's own state numbers, 4 for ticked and 0 for empty, and differ from the
    // list view's state image indexes above.
    const COLORREF checked = StateColour(listextest::kCheckBox13, 4);
    const COLORREF unchecked = StateColour(listextest::kCheckBox13, 0);
    // Each row is searched for both colours, so a row that shows the wrong box, or both boxes,
    // fails.
    EXPECT_TRUE(RowHas(0, checked));
    EXPECT_FALSE(RowHas(0, unchecked));
    EXPECT_TRUE(RowHas(1, unchecked));
    EXPECT_FALSE(RowHas(1, checked));
}

TEST_F(ListCtrlExDrawingTest, OwnerHearsEveryCustomDrawStage)
{
    Fill(3);
    MoveAway();
    // Each answer asks for the next level of stages: the paint asks for items and its own end, an
    // item for its cells, a cell for its end. Leaving one out would silence the stages beneath it.
    m_dialog.customDraw = [](NMLVCUSTOMDRAW& record) -> LRESULT {
        const DWORD stage = record.nmcd.dwDrawStage;
        if (stage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        // The item does not ask for its own post-paint, so an item post-paint heard below can only
        // come from the first cell.
        if (stage == CDDS_ITEMPREPAINT)
            return CDRF_NOTIFYSUBITEMDRAW;
        if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
            return CDRF_NOTIFYPOSTPAINT;
        return CDRF_DODEFAULT;
    };
    // Emptied right before the paint, so stages of earlier painting are not counted.
    m_dialog.heard.clear();
    Paint();
    m_dialog.customDraw = nullptr;

    int paints = 0;
    int postPaints = 0;
    // Multisets keep duplicates, so a stage sent twice for one cell fails the comparison just as a
    // missing one does.
    std::multiset<int> itemStages;
    std::multiset<std::pair<int, int>> subItems;
    std::multiset<std::pair<int, int>> subItemPostPaints;
    const LONG rowRight = Bounds(0).right;
    for (const listextest::Heard& heard : m_dialog.Of(NM_CUSTOMDRAW)) {
        EXPECT_EQ(heard.from, m_list.GetSafeHwnd());
        EXPECT_EQ(heard.fromId, listextest::kListId);
        switch (heard.stage) {
        case CDDS_PREPAINT:
            ++paints;
            break;
        case CDDS_POSTPAINT:
            ++postPaints;
            break;
        case CDDS_ITEMPREPAINT:
            // The item's stage spans the row; none comes again for the first cell alone.
            EXPECT_EQ(heard.rect.right, rowRight) << "item " << heard.item;
            itemStages.insert(heard.item);
            break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            subItems.insert({heard.item, heard.subItem});
            break;
        case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        case CDDS_ITEMPOSTPAINT:
            // The first cell's post-paint stage names no sub-item, so it reaches the owner as the
            // item's.
            EXPECT_EQ(heard.subItem == 0, heard.stage == CDDS_ITEMPOSTPAINT);
            subItemPostPaints.insert({heard.item, heard.subItem});
            break;
        default:
            // A stage not listed above is a failure too. Hexadecimal keeps the flag bits readable,
            // such as CDDS_SUBITEM at 0x20000.
            ADD_FAILURE() << "stage " << std::hex << heard.stage;
        }
    }
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(postPaints, 1);
    // Each visible row: one item stage, then a sub-item stage and its post-paint stage per
    // column.
    const std::multiset<int> rows{0, 1, 2};
    EXPECT_EQ(itemStages, rows);
    // Three rows by three columns make nine pairs, from {0, 0} to {2, 2}, each expected exactly
    // once.
    std::multiset<std::pair<int, int>> cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            cells.insert({row, column});
    EXPECT_EQ(subItems, cells);
    EXPECT_EQ(subItemPostPaints, cells);
}

TEST_F(ListCtrlExDrawingTest, SkippedItemKeepsWhatTheOwnerPainted)
{
    Fill(3);
    MoveAway();
    constexpr COLORREF kOwnerColour = RGB(10, 200, 30);
    m_dialog.customDraw = [](NMLVCUSTOMDRAW& record) -> LRESULT {
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        // At the item stage dwItemSpec holds the item's index, so only the middle row is taken
        // over.
        if (record.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && record.nmcd.dwItemSpec == 1) {
            const HBRUSH brush = ::CreateSolidBrush(kOwnerColour);
            ::FillRect(record.nmcd.hdc, &record.nmcd.rc, brush);
            ::DeleteObject(brush);
            // Tells the list to leave out its own drawing of this row; the other rows fall through
            // to the default below.
            return CDRF_SKIPDEFAULT;
        }
        return CDRF_DODEFAULT;
    };
    Paint();
    m_dialog.customDraw = nullptr;
    const RECT skipped = Bounds(1);
    EXPECT_EQ(ListPixel(5, (skipped.top + skipped.bottom) / 2), kOwnerColour);
    // x = 79 is where the grid line runs in other rows, so this shows that no line is drawn over
    // the owner's fill. The next check shows that row 0 still has its line.
    EXPECT_EQ(ListPixel(79, (skipped.top + skipped.bottom) / 2), kOwnerColour);
    EXPECT_EQ(ListPixel(79, (Bounds(0).top + Bounds(0).bottom) / 2), listextest::kGridLine);
}

TEST_F(ListCtrlExDrawingTest, ScreenshotOfAWrappedListWithSortArrowCheckBoxesAndAHotRow)
{
    Fill(6);
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES);
    // Ticks items 0, 2 and 4. The hot row 3 stays unticked and unselected, so its background is
    // the plain hot state.
    for (int item = 0; item < 6; item += 2)
        m_list.SetItemState(item, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    m_list.SetSortedColumnHighlight(true);
    m_list.SetSortArrow(+2, 1);
    m_list.SetFocus();
    MoveTo(BesideText(3));
    Paint();
    std::string error;
    // The picture is written before the pixel checks, so it is there to look at when one of them
    // fails.
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_dialog.GetSafeHwnd(), qvtest::BesideThisProgram("list-ctrl-ex.png"), error))
        << error;

    // The sort arrow at the top edge of the sorted column's header item.
    const HWND header = m_list.GetHeaderCtrl()->GetSafeHwnd();
    RECT sorted{};
    ASSERT_TRUE(m_list.GetHeaderCtrl()->GetItemRect(1, &sorted));
    // Read in the header's own client coordinates, one pixel below its top edge. State 0 is the
    // arrow for the ascending key +2.
    const COLORREF arrow = Pixel(header, POINT{(sorted.left + sorted.right) / 2, 1});
    EXPECT_EQ(arrow, StateColour(listextest::kSortArrow, 0)) << m_styles.Describe(arrow);
    // A grid line, the sorted column's tint and the hot row.
    const RECT row = Cell(4, 1);
    EXPECT_EQ(ListPixel(79, (row.top + row.bottom) / 2), listextest::kGridLine);
    EXPECT_EQ(ListPixel(156, (row.top + row.bottom) / 2), listextest::kSortedTint);
    const COLORREF hot = ListPixel(BesideText(3).x, BesideText(3).y);
    EXPECT_EQ(hot, StateColour(listextest::kItemBackground, 1)) << m_styles.Describe(hot);
    EXPECT_TRUE(RowHas(2, StateColour(listextest::kCheckBox13, 4)));
}

TEST_F(ListCtrlExDrawingTest, CellsOutsideTheFirstColumnFollowTheirOwnRowsAnswer)
{
    // Only item 1 asks for its cells. A repaint of the last column alone leaves column 0 out
    // of the paint, and the cells still go by their own row's answer.
    Fill(3);
    MoveAway();
    m_dialog.customDraw = [](NMLVCUSTOMDRAW& record) -> LRESULT {
        if (record.nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (record.nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            return record.nmcd.dwItemSpec == 1 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
        return CDRF_DODEFAULT;
    };
    // Paints everything once beforehand, so the passes below repaint just the area they
    // invalidate.
    Paint();
    for (const bool firstColumnToo : {true, false}) {
        SCOPED_TRACE(firstColumnToo ? "whole rows" : "the last column alone");
        const RECT last = Cell(2, 2);
        // Both areas cover the three rows. The narrow one starts two pixels inside the last
        // column, so neither column 0 nor column 1 is touched.
        const RECT area{firstColumnToo ? 0 : last.left + 2, Bounds(0).top, last.right, Bounds(2).bottom};
        m_dialog.heard.clear();
        ::InvalidateRect(m_list.GetSafeHwnd(), &area, FALSE);
        ::UpdateWindow(m_list.GetSafeHwnd());
        std::multiset<std::pair<int, int>> subItems;
        // Only cells of column 2 are counted, since both areas contain them. Row 1 alone may
        // report one; an answer carried over from another row would add or lose a pair.
        for (const listextest::Heard& heard : m_dialog.Of(NM_CUSTOMDRAW))
            if (heard.stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && heard.subItem == 2)
                subItems.insert({heard.item, heard.subItem});
        EXPECT_EQ(subItems, (std::multiset<std::pair<int, int>>{{1, 2}}));
    }
    m_dialog.customDraw = nullptr;
}

// The shipped item backgrounds, read from the English pack: a list whose style failed to load
// would quietly fall back to the system's highlight colours, so each state is probed here for
// the outline and the fill its look gives it. State 4 has no fill: the column shows through.
TEST(ListItemBackgroundStyle, ShippedStatesDrawTheirOutlineAndFill)
{
    // Loaded as a data file: its resources can be read, but none of its code runs.
    const HMODULE pack =
        LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr);
    // A colour that appears in none of the looks, so a pixel the renderer left alone can be
    // recognised.
    constexpr COLORREF kUnder = RGB(1, 2, 3);
    struct Look {
        const wchar_t* name;
        // Both arrays are indexed by state, 0 to 4, with the same numbers the list uses for its
        // item backgrounds.
        COLORREF outline[5];
        COLORREF fill[5];
    };
    // In both looks state 2 takes the fill of state 0 with a different outline, and state 4 has
    // that same outline around nothing. In states 0, 1 and 3 outline and fill are equal.
    const Look looks[] = {
        {L"LIST_ITEM_BACKGROUND_METRO",
         {RGB(204, 232, 255), RGB(229, 243, 255), RGB(153, 209, 255), RGB(217, 217, 217), RGB(153, 209, 255)},
         {RGB(204, 232, 255), RGB(229, 243, 255), RGB(204, 232, 255), RGB(217, 217, 217), kUnder}},
        {L"LIST_ITEM_BACKGROUND_METRO_BW",
         {RGB(0, 84, 153), RGB(62, 62, 64), RGB(0, 122, 204), RGB(80, 80, 80), RGB(0, 122, 204)},
         {RGB(0, 84, 153), RGB(62, 62, 64), RGB(0, 84, 153), RGB(80, 80, 80), kUnder}},
    };
    {
        // Lives in an inner block together with the renderers, so they are gone before the pack is
        // freed.
        const mfctest::CurrentResourceModule current(pack);
        for (const Look& look : looks) {
            SCOPED_TRACE(testing::Message() << std::string(look.name, look.name + std::wcslen(look.name)));
            CSkinnedControlRenderer renderer;
            ASSERT_TRUE(renderer.Load(look.name, false));
            ASSERT_EQ(renderer.GetImageCount(), 5u);
            for (UINT state = 0; state < 5; ++state) {
                SCOPED_TRACE(testing::Message() << "state " << state);
                // Every state gets a fresh surface in the under colour; on a shared one the hollow
                // state 4 would show the fill of state 3.
                mfctest::SurfaceDC target(40, 18, kUnder);
                renderer.DrawState(&target.dc, CRect(0, 0, 40, 18), state, true, true, true, true);
                // On the 40 by 18 surface these are the middle of the left edge, the middle of the
                // top edge, the bottom right corner and the centre. The corner shows that the
                // outline reaches the last pixel both ways.
                EXPECT_EQ(target.surface.At(0, 9), look.outline[state]);
                EXPECT_EQ(target.surface.At(20, 0), look.outline[state]);
                EXPECT_EQ(target.surface.At(39, 17), look.outline[state]);
                EXPECT_EQ(target.surface.At(20, 9), look.fill[state]);
            }
        }
    }
    FreeLibrary(pack);
}
