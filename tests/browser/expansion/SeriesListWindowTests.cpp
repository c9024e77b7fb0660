// The embedded series list a row opens: a list window of the studies list made over the row's
// reserved rows with the series columns, made anew after every collapse, moved and shown again
// when a row still holds one, and hidden while its place lies outside the client area.
#include "tests/browser/expansion/ExpansionScene.h"

#include "core/diagnostics/LogFile.h"
#include "platform/window/HookFunctions.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        ::GetWindowRect(lines.GetWrapper().GetSafeHwnd(), &place);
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

    EXPECT_EQ(::GetParent(lines.GetWrapper().GetSafeHwnd()), ListWindow());
    EXPECT_EQ(::GetDlgCtrlID(lines.GetSafeHwnd()), CStudiesListCtrl::kSeriesListId);
    EXPECT_EQ(lines.m_ownerRow, 0);
    EXPECT_EQ(lines.GetItemCount(), 2);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(lines.GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS | LVS_TYPEMASK | LVS_SHOWSELALWAYS | LVS_OWNERDATA),
              WS_CHILD | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA);
    // The skin's wrapper takes the list's frame over and draws it.
    ASSERT_NE(lines.GetWrapper().GetSafeHwnd(), lines.GetSafeHwnd());
    const DWORD placedStyle = static_cast<DWORD>(::GetWindowLongPtrW(lines.GetWrapper().GetSafeHwnd(), GWL_STYLE));
    EXPECT_EQ(placedStyle & (WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER), WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER);
    EXPECT_TRUE(::IsWindowVisible(lines.GetSafeHwnd()));
    for (const HWND window : {lines.GetSafeHwnd(), lines.GetWrapper().GetSafeHwnd()})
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

TEST_F(SeriesListWindow, ANewListTakesTheStoredLayoutAndShadesItsSortedColumn)
{
    // The stored shared layout: columns in reverse order, widths 10 to 60 by column index.
    std::vector<std::uint8_t> layout;
    for (const std::uint32_t value : {60u, 1u, 6u, 5u, 4u, 3u, 2u, 1u, 0u, 10u, 20u, 30u, 40u, 50u, 60u})
        for (int shift = 0; shift < 32; shift += 8)
            layout.push_back(static_cast<std::uint8_t>(value >> shift));
    list->SetSeriesListLayout(layout);
    ShowLoneMediumStudy();
    ASSERT_TRUE(Expand(0));
    CListCtrlPlus& lines = *Row(0).seriesList;
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(lines.GetColumnWidth(column), 10 * (column + 1)) << column;

    // Below the lines, the sorted column (column 0, shown last) is shaded, the others are not.
    lines.SetColumnWidth(0, 80);
    lines.SetColumnWidth(1, 80);
    ::RedrawWindow(page.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CRect client;
    lines.GetClientRect(&client);
    CRect sorted;
    CRect other;
    ASSERT_TRUE(lines.GetSubItemRect(0, 0, LVIR_BOUNDS, sorted));
    ASSERT_TRUE(lines.GetSubItemRect(0, 1, LVIR_BOUNDS, other));
    const auto pixel = [&](int x) {
        CPoint at(x, client.bottom - 2);
        lines.ClientToScreen(&at);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(at, colour));
        return colour;
    };
    const COLORREF shaded = pixel(sorted.left + 5);
    const COLORREF plain = pixel(other.left + 5);
    EXPECT_NE(shaded, plain);
    EXPECT_LT(GetRValue(shaded), GetRValue(plain)) << "the shade is darker than the list's own fill";
}

TEST_F(SeriesListWindow, TheLinesShowTheSeriesTextsOfTheStudysOwnRow)
{
    ShowStore();
    const int top = RowOf(kArchibaldCrUid);
    ASSERT_TRUE(Expand(top));
    ASSERT_TRUE(Row(top + 1).seriesList);
    // The list asks the studies list for its texts through its display-info notification.
    wchar_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 64;
    const HWND lines = Row(top + 1).seriesList->GetSafeHwnd();
    ::SendMessageW(lines, LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), L"Cervical LAT");
    item.iSubItem = 0;
    ::SendMessageW(lines, LVM_GETITEMTEXTW, 2, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), L"3");
}

// Refuses the embedded series lists' windows, as the window layer refuses a window to a CBT hook.
LRESULT RefuseSeriesList(int code, WPARAM wParam, LPARAM)
{
    if (code == HCBT_CREATEWND && ::GetDlgCtrlID(reinterpret_cast<HWND>(wParam)) == CStudiesListCtrl::kSeriesListId)
        return 1;
    return 0;
}

// While the series lists' windows are refused, with the program's log open.
class RefusedSeriesList : public SeriesListWindow {
protected:
    void SetUp() override
    {
        SeriesListWindow::SetUp();
        m_log = std::filesystem::temp_directory_path() / ("qv-series-list-" + std::to_string(::getpid()) + ".log");
        ASSERT_TRUE(
            eventlog::TheLogger().Open(m_log, eventlog::logger::Mode::Truncate, eventlog::logger::Stamp::Seconds));
        m_hook = SetWindowsHookExW(WH_CBT, &RefuseSeriesList, nullptr, GetCurrentThreadId());
        ASSERT_NE(m_hook, nullptr);
    }
    void TearDown() override
    {
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        eventlog::TheLogger().Close();
        std::error_code ignored;
        std::filesystem::remove(m_log, ignored);
        SeriesListWindow::TearDown();
    }
    std::string Log() const
    {
        std::ifstream read(m_log);
        return std::string((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_log;
    HHOOK m_hook = nullptr;
};

TEST_F(RefusedSeriesList, ARowWhoseListCannotBeMadeStaysClosedWithNoRowsReserved)
{
    ShowLoneMediumStudy();
    EXPECT_FALSE(Expand(0));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(list->m_rows.size(), 1u);
    EXPECT_EQ(Row(0).state, StudiesListItem::kCollapsed);
    EXPECT_EQ(Row(0).childRows, 0);
    EXPECT_FALSE(Row(0).seriesList);
    EXPECT_NE(Log().find("WARNING: studies list: cannot make the series list of row 0 (2 series)"), std::string::npos)
        << Log();
}

TEST_F(RefusedSeriesList, AnOpenedStudysOwnRowThatCannotShowItsSeriesLeavesTheRelatedRows)
{
    ShowStore();
    const int top = RowOf(kArchibaldCrUid);
    const std::size_t rows = list->m_rows.size();
    EXPECT_TRUE(Expand(top)) << "the related rows are there";
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(list->m_rows.size(), rows + 2) << "the own study's row and the CT, no spacer rows";
    const StudiesListItem& own = Row(top + 1);
    EXPECT_EQ(own.state, StudiesListItem::kCollapsed);
    EXPECT_EQ(own.childRows, 0);
    EXPECT_FALSE(own.seriesList);
    EXPECT_EQ(Row(top).childRows, 2);
    EXPECT_NE(Log().find("cannot make the series list of row " + std::to_string(top + 1) + " (3 series)"),
              std::string::npos)
        << Log();
}

TEST_F(SeriesListWindow, ARowOpenedAgainGetsANewList)
{
    ShowLoneMediumStudy();
    ASSERT_TRUE(Expand(0));
    ASSERT_TRUE(Row(0).seriesList);
    const HWND first = Row(0).seriesList->GetWrapper().GetSafeHwnd();
    Collapse(0);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(list->m_rows.size(), 1u);
    ASSERT_TRUE(Expand(0));
    ASSERT_TRUE(Row(0).seriesList);
    const HWND second = Row(0).seriesList->GetWrapper().GetSafeHwnd();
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
    const HWND window = held->GetWrapper().GetSafeHwnd();
    ::ShowWindow(window, SW_HIDE);
    CListCtrlPlus* kept = held.get();
    list->m_rows[0].seriesList = std::move(held);

    const CRect below = Bounds(0);
    ASSERT_TRUE(Expand(0));
    ASSERT_EQ(Row(0).GetSeriesList(), kept);
    EXPECT_EQ(kept->GetWrapper().GetSafeHwnd(), window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(kept->GetItemCount(), 2);
    EXPECT_EQ(PlaceOf(*kept).top, below.bottom + 2);
    EXPECT_EQ(PlaceOf(*kept).left, below.left + list->GetColumnWidth(0));
}

TEST_F(SeriesListWindow, PlaceSeriesListCalledDirectlyHidesAListOutsideTheClientAndShowsItWithoutActivation)
{
    ShowLoneMediumStudy();
    ASSERT_TRUE(Expand(0));
    CListCtrlPlus& lines = *Row(0).seriesList;
    const HWND placed = lines.GetWrapper().GetSafeHwnd();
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
