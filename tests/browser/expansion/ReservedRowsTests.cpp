// The rows an embedded series list lies over: as many as the list's header, a horizontal scroll
// bar and a margin need, plus one per series, measured in the list's rows; the series a row
// shows, as its record's series filter allows; and the rectangle the rows give the list.
#include "tests/browser/expansion/ExpansionScene.h"

#include "platform/controls/ImageListFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace expansiontest;
using studytest::MakeRecord;

// One study of a medium, alone on it; and a study of the worklist, whose series no source can
// list.
class ReservedRows : public ExpansionScene {
protected:
    void ShowMedium() { m_medium = ShowLoneMediumStudy(); }

    // Rows of `height` pixels (an image list that tall; the font's rows are shorter) under a
    // header of `headerHeight` pixels.
    void SetGeometry(int headerHeight, int height)
    {
        ASSERT_TRUE(m_rowImages.Create(16, height, ILC_COLOR32 | ILC_MASK, 0, 1));
        list->SetImageList(&m_rowImages, LVSIL_SMALL);
        const HWND header = list->GetHeaderCtrl()->GetSafeHwnd();
        CRect place;
        ::GetWindowRect(header, &place);
        ::SetWindowPos(header, nullptr, 0, 0, place.Width(), headerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect row;
        ASSERT_TRUE(list->GetItemRect(0, &row, LVIR_BOUNDS));
        ASSERT_EQ(row.Height(), height);
        ASSERT_EQ(row.top, headerHeight) << "the rows begin below the header";
    }

    ListPtr m_medium;
    CImageList m_rowImages; // after the list: the list goes first
};

TEST_F(ReservedRows, TheHeaderAndScrollBarTakeWholeRowsOverTheSeriesRows)
{
    ASSERT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
    struct Case {
        int header;
        int row;
        int reserved; // worked by hand: ceil((header + 17 + 6) / row)
    };
    const Case cases[] = {
        {24, 18, 3}, // 47 / 18: 2 and 11 over
        {24, 47, 1}, // exactly one row
        {24, 46, 2}, // one pixel over one row
        {60, 18, 5}, // 83 / 18: 4 and 11 over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.row);
        list->RemoveAllRows();
        ShowMedium();
        ASSERT_NO_FATAL_FAILURE(SetGeometry(c.header, c.row));
        EXPECT_EQ(list->LoadSeries(0), c.reserved + 2);
        EXPECT_EQ(Row(0).childRows, c.reserved + 2);
        m_rowImages.DeleteImageList();
    }
}

TEST_F(ReservedRows, BeforeTheRowsAreLaidOutThreeRowsAreReserved)
{
    ShowMedium();
    SetItemCount(0); // the rows are built, the list view has not been given them yet
    EXPECT_EQ(list->LoadSeries(0), 3 + 2);

    // Expanded so, the series list still opens over its rows, in a place of no height.
    ASSERT_TRUE(list->ExpandRow(0));
    EXPECT_EQ(Row(0).childRows, 5);
    ASSERT_TRUE(Row(0).seriesList);
    EXPECT_EQ(Row(0).seriesList->GetItemCount(), 2);
    CRect place;
    ::GetWindowRect(Row(0).seriesList->GetWrapper().GetSafeHwnd(), &place);
    EXPECT_EQ(place.Height(), 0);
}

// The list view's rows reported without height, though there are rows.
WNDPROC g_listProcedure = nullptr;
LRESULT FlatRows(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProcW(g_listProcedure, window, message, wParam, lParam);
    if (message == LVM_GETITEMRECT && result != 0) {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        rect->bottom = rect->top;
    }
    return result;
}

TEST_F(ReservedRows, RowsWithoutHeightReserveThreeRows)
{
    ShowMedium();
    ASSERT_EQ(ItemCount(), 1);
    g_listProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(ListWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FlatRows)));
    CRect top;
    const bool measured = list->GetItemRect(0, &top, LVIR_BOUNDS) != FALSE;
    const int reserved = list->LoadSeries(0);
    ::SetWindowLongPtrW(ListWindow(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProcedure));
    ASSERT_TRUE(measured);
    ASSERT_EQ(top.Height(), 0);
    EXPECT_EQ(reserved, 3 + 2);
}

TEST_F(ReservedRows, ARowShowsTheSeriesItsRecordsFilterNames)
{
    struct Case {
        const char* what;
        std::set<std::string> filter;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"no filter", {}, {"7.1.1", "7.1.2"}},
        {"one series named", {"7.1.2"}, {"7.1.2"}},
        {"only series that do not exist", {"7.1.9", "8.1.1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAllRows();
        ShowMedium();
        FindStudy(m_medium, "7.1")->Modify([&c](STUDY& record) { record.seriesFilter = c.filter; });
        const int reserved = list->LoadSeries(0) - static_cast<int>(c.shown.size());
        std::vector<std::string> shown;
        for (const std::int64_t index : Row(0).seriesOrder)
            shown.push_back(Row(0).series.at(static_cast<std::size_t>(index)).seriesInstanceUID);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(reserved, 3) << "26-pixel header, 17-pixel rows: 49 / 17 gives 3";
        EXPECT_EQ(FindStudy(m_medium, "7.1")->GetStudy().series.size(), 2u) << "a medium's record keeps its series";
    }
}

TEST_F(ReservedRows, AStudyWhoseSeriesCannotBeListedOpensAnEmptyList)
{
    STUDY record = MakeRecord("9.1", "Poe^Al", "W1");
    record.sourceKey = {zodcm::StudiesSourceKey::kWorklist, -1};
    record.series = {MadeSeries("9.1.1", 1, "CT")};
    record.modality = "CT";
    const ListPtr worklist = MakeStudiesList({record});
    Show(worklist, zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kWorklist));

    ASSERT_TRUE(Expand(0));
    EXPECT_EQ(owner.services.seriesQueries, 1);
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    EXPECT_EQ(Row(0).childRows, 3) << "only the reserved rows";
    ASSERT_TRUE(Row(0).seriesList);
    EXPECT_EQ(Row(0).seriesList->GetItemCount(), 0);
    EXPECT_TRUE(::IsWindowVisible(Row(0).seriesList->GetWrapper().GetSafeHwnd()));
    const STUDY stored = FindStudy(worklist, "9.1")->GetStudy();
    EXPECT_TRUE(stored.series.empty()) << "the record keeps what the query answered";
    EXPECT_EQ(stored.modality, "");
}

// Where the rows from `row` on lie: the list view's own rectangles are the measure.
class RowsRectangle : public ReservedRows {
protected:
    CRect Bounds(int row) const
    {
        CRect bounds;
        EXPECT_TRUE(list->GetItemRect(row, &bounds, LVIR_BOUNDS)) << row;
        return bounds;
    }
    CRect Client() const
    {
        CRect client;
        list->GetClientRect(&client);
        return client;
    }
};

TEST_F(RowsRectangle, StartsTwoPixelsIntoItsFirstRowAndEndsTwoAboveItsLast)
{
    ShowStore();
    ASSERT_EQ(ItemCount(), 6);
    const CRect client = Client();
    const CRect second = Bounds(1);
    const CRect last = Bounds(5);
    const int h = second.Height();
    struct Case {
        const char* what;
        int row;
        CRect expected;
    };
    const Case cases[] = {
        {"a row", 1, CRect(second.left + 30, second.top + 2, second.left + client.Width(), second.top + 4 * h - 2)},
        {"beyond the last", 6,
         CRect(last.left + 30, last.bottom + 2, last.left + client.Width(), last.bottom + 4 * h - 2)},
        {"far beyond the last", 40,
         CRect(last.left + 30, last.bottom + 2, last.left + client.Width(), last.bottom + 4 * h - 2)},
        // From the top row, measured from the client's origin.
        {"the top row", -1, CRect(30, 2, client.Width(), 4 * h - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRect out(-7, -7, -7, -7);
        list->GetRowsRect(4, &out, c.row, 30);
        EXPECT_EQ(out, c.expected) << out.left << "," << out.top << "," << out.right << "," << out.bottom;
    }
}

TEST_F(RowsRectangle, OfAnEmptyListStartsAtTheClientsTop)
{
    ASSERT_EQ(ItemCount(), 0);
    const CRect client = Client();
    CRect out(-7, -7, -7, -7);
    list->GetRowsRect(3, &out, 0, 30);
    // No row has a height yet: the list's place starts at the top and has none, its bottom never
    // above its top.
    EXPECT_EQ(out, CRect(client.left + 30, client.top + 2, client.left + client.Width(), client.top + 2));
}

}
