// The embedded series list a row opens: a list window of the studies list made over the row's
// reserved rows with the series columns, made anew after every collapse, moved and shown again
// when a row still holds one, and hidden while painting finds its place outside the client area.
#include "tests/browser/expansion/ExpansionScene.h"

#include "platform/controls/HeaderMessages.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace expansiontest;

class SeriesListWindow : public ExpansionScene {
protected:
    // The place of an embedded list in the studies list's client coordinates.
    CRect PlaceOf(CListCtrlPlus& lines) const
    {
        CRect place;
        ::GetWindowRect(PlacedWindow(lines), &place);
        list->ScreenToClient(&place);
        return place;
    }
    CRect Bounds(int row) const
    {
        CRect bounds;
        EXPECT_TRUE(list->GetItemRect(row, &bounds, LVIR_BOUNDS)) << row;
        return bounds;
    }
};

TEST_F(SeriesListWindow, IsAListOfTheStudiesListWithTheSeriesColumnsOverTheReservedRows)
{
    ShowLoneMediumStudy();
    ASSERT_EQ(ItemCount(), 1);
    const CRect below = Bounds(0); // the first reserved row lies where row 0 ends
    ASSERT_TRUE(Expand(0));
    ASSERT_TRUE(RowsKeepTheirLayout(*list));
    const StudiesListItem& row = Row(0);
    EXPECT_EQ(row.childRows, 3 + 2) << "the related-studies search found none: the series open at once";
    ASSERT_TRUE(row.relatedStudies) << "an empty related-studies list";
    ASSERT_TRUE(row.seriesList);
    CListCtrlPlus& lines = *row.seriesList;

    EXPECT_EQ(::GetParent(PlacedWindow(lines)), ListWindow());
    EXPECT_EQ(::GetDlgCtrlID(lines.GetSafeHwnd()), CStudiesListCtrl::kSeriesListId);
    EXPECT_EQ(lines.m_ownerRow, 0);
    EXPECT_EQ(lines.GetItemCount(), 2);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(lines.GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(style & (LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_OWNERDATA),
              LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA);
    EXPECT_TRUE(::IsWindowVisible(lines.GetSafeHwnd()));
    for (const HWND window : {lines.GetSafeHwnd(), PlacedWindow(lines)})
        EXPECT_EQ(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, 0) << "Tab stays on the page";
    EXPECT_EQ(lines.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP),
              LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    EXPECT_EQ(lines.SendMessage(WM_GETFONT, 0, 0), list->SendMessage(WM_GETFONT, 0, 0));

    // The series columns, 100 pixels each, the date right-aligned; the arrow on the first.
    const std::vector<std::wstring> titles = {L"Series",      L"Series Description", L"Series Date",
                                              L"Series Time", L"Modality",           L"Images"};
    const HWND header = lines.GetHeaderCtrl()->GetSafeHwnd();
    ASSERT_EQ(lines.GetColumnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        wchar_t text[64] = {};
        LVCOLUMNW record{};
        record.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        record.pszText = text;
        record.cchTextMax = 64;
        ASSERT_TRUE(lines.GetColumn(column, &record));
        EXPECT_EQ(std::wstring(text), titles[static_cast<std::size_t>(column)]);
        EXPECT_EQ(record.cx, 100);
        EXPECT_EQ(record.fmt & LVCFMT_JUSTIFYMASK, column == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), column == 0 ? HDF_SORTUP : 0);
    }
    EXPECT_EQ(lines.GetSortKey(), 1);
    EXPECT_EQ(lines.GetSortKeyOffset(), 1);

    // Over the five reserved rows, right of column 0, two pixels in at the top and bottom.
    const int h = below.Height();
    CRect client;
    list->GetClientRect(&client);
    EXPECT_EQ(PlaceOf(lines), CRect(below.left + list->GetColumnWidth(0), below.bottom + 2, below.left + client.Width(),
                                    below.bottom + 5 * h - 2));
}

TEST_F(SeriesListWindow, ARowOpenedAgainGetsANewList)
{
    ShowLoneMediumStudy();
    ASSERT_TRUE(Expand(0));
    ASSERT_TRUE(Row(0).seriesList);
    const HWND first = PlacedWindow(*Row(0).seriesList);
    Collapse(0);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(list->m_rows.size(), 1u);
    ASSERT_TRUE(Expand(0));
    ASSERT_TRUE(Row(0).seriesList);
    const HWND second = PlacedWindow(*Row(0).seriesList);
    EXPECT_NE(second, first);
    EXPECT_TRUE(::IsWindowVisible(second));
    EXPECT_EQ(Row(0).seriesList->GetItemCount(), 2);
}

TEST_F(SeriesListWindow, ARowThatStillHoldsAListMovesShowsAndRecountsIt)
{
    ShowLoneMediumStudy();
    // A collapsed row that kept a hidden list of one line elsewhere.
    std::unique_ptr<CListCtrlPlus> held = MakeSeriesList(0);
    held->SetItemCount(1);
    const HWND window = PlacedWindow(*held);
    ::ShowWindow(window, SW_HIDE);
    CListCtrlPlus* kept = held.get();
    list->m_rows[0].seriesList = std::move(held);

    const CRect below = Bounds(0);
    ASSERT_TRUE(Expand(0));
    ASSERT_EQ(Row(0).GetSeriesList(), kept);
    EXPECT_EQ(PlacedWindow(*kept), window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(kept->GetItemCount(), 2);
    EXPECT_EQ(PlaceOf(*kept).top, below.bottom + 2);
    EXPECT_EQ(PlaceOf(*kept).left, below.left + list->GetColumnWidth(0));
}

TEST_F(SeriesListWindow, PaintingHidesAListOutsideTheClientAndShowsItWithoutActivationWhenBack)
{
    ShowLoneMediumStudy();
    ASSERT_TRUE(Expand(0));
    CListCtrlPlus& lines = *Row(0).seriesList;
    const HWND placed = PlacedWindow(lines);
    ::SetFocus(ListWindow());
    ASSERT_EQ(::GetFocus(), ListWindow());
    CRect client;
    list->GetClientRect(&client);

    struct Step {
        const char* what;
        CRect target;
        bool visible;
        CRect place; // where the list is afterwards
    };
    const CRect inside(40, 60, 300, 120);
    const CRect other(50, 70, 310, 130);
    const Step steps[] = {
        {"inside", inside, true, inside},
        {"scrolled out below", CRect(40, client.bottom + 5, 300, client.bottom + 65), false, inside},
        {"scrolled out above", CRect(40, -80, 300, -20), false, inside},
        {"back, elsewhere", other, true, other},
        {"partly inside", CRect(40, client.bottom - 10, 300, client.bottom + 50), true,
         CRect(40, client.bottom - 10, 300, client.bottom + 50)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        list->PlaceSeriesList(0, step.target, client);
        EXPECT_EQ(::IsWindowVisible(placed) != FALSE, step.visible);
        EXPECT_EQ(PlaceOf(lines), step.place);
        EXPECT_EQ(::GetFocus(), ListWindow()) << "showing the list does not take the focus";
    }

    // Rows without a list, and rows that do not exist, are left alone.
    list->PlaceSeriesList(1, inside, client);
    list->PlaceSeriesList(-1, inside, client);
    list->PlaceSeriesList(99, inside, client);
    EXPECT_TRUE(::IsWindowVisible(placed));
}

}
