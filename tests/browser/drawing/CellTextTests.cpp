// The texts the virtual lists ask for: a studies-list cell with its row's indent, cut to the
// list view's buffer; and the six cells of an embedded series list's line, read through the
// line's place in the row's series order, of the series the local store gives for Doe^Archibald's
// CR study and of series records at the edges of the cells' rules.
#include "tests/browser/drawing/DrawingScene.h"

#include "core/dicomtext/DicomDateTime.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <algorithm>
#include <ctime>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace drawingtest {
namespace {

constexpr wchar_t kUntouched[] = L"untouched";

// A display-information record asking for `mask` of a cell, over the test's buffer.
struct DisplayRequest {
    DisplayRequest(HWND from, int item, int subItem, UINT mask, int capacity)
    {
        std::wcscpy(buffer, kUntouched);
        info.hdr.hwndFrom = from;
        info.hdr.code = LVN_GETDISPINFOW;
        info.item.mask = mask;
        info.item.iItem = item;
        info.item.iSubItem = subItem;
        info.item.iIndent = 77;
        info.item.pszText = buffer;
        info.item.cchTextMax = capacity;
    }
    std::wstring Text() const { return buffer; }

    NMLVDISPINFOW info{};
    wchar_t buffer[64] = {};
};

class StudiesCellText : public DrawingScene {
protected:
    void SetUp() override
    {
        DrawingScene::SetUp();
        list->InsertColumn(0, L"", LVCFMT_LEFT, 35);
        list->InsertColumn(1, L"Name", LVCFMT_LEFT, 100);
        list->InsertColumn(2, L"Description", LVCFMT_LEFT, 100);
        list->m_visibleToColumn = {browser::kStateColumn, browser::kPatientNameColumn, browser::kDescriptionColumn};
        STUDY peter = studytest::MakeRecord("1.2.1", "Doe^Peter");
        peter.studyDescription = "Carotids";
        STUDY archibald = studytest::MakeRecord("1.2.2", "Doe^Archibald");
        const ListPtr studies = browsertest::MakeStudiesList({peter, archibald});
        zodcm::StudiesSource source;
        source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        ShowStudies(studies, source);
        // Rows: 0 Doe^Peter expanded, 1 its related row of Doe^Archibald, 2 a spacer row, 3
        // Doe^Archibald collapsed.
        const StudyPtr archibaldStudy = list->m_rows[1].study;
        list->m_rows[0].state = StudiesListItem::kExpanded;
        list->m_rows[0].childRows = 2;
        list->m_rows.insert(list->m_rows.begin() + 1, StudiesListItem(archibaldStudy, 1));
        list->m_rows.insert(list->m_rows.begin() + 2, StudiesListItem());
        SetItemCount();
    }
    DisplayRequest Ask(int item, int subItem, UINT mask, int capacity = 64)
    {
        DisplayRequest request(ListWindow(), item, subItem, mask, capacity);
        LRESULT result = -1;
        list->OnGetDispInfo(&request.info.hdr, &result);
        EXPECT_EQ(result, 0);
        return request;
    }
};

TEST_F(StudiesCellText, RowsWithAStateAreIndentedByTheirLevelAndTheSecondIconOfColumnZero)
{
    struct Case {
        int row;
        bool twoIcons;
        bool indented;
        int indent;
    };
    const Case cases[] = {
        {0, false, true, 0}, {0, true, true, 1},  {1, false, true, 1},
        {1, true, true, 2},  {3, false, true, 0}, {2, true, false, 77}, // a spacer row keeps the list view's indent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << (c.twoIcons ? ", two icons" : ", one icon"));
        list->m_twoIconColumn = c.twoIcons;
        const DisplayRequest request = Ask(c.row, 1, LVIF_TEXT);
        EXPECT_EQ((request.info.item.mask & LVIF_INDENT) != 0, c.indented);
        EXPECT_EQ(request.info.item.iIndent, c.indent);
    }
}

TEST_F(StudiesCellText, TheTextIsTheCellOfTheColumnsKindCutToTheBuffer)
{
    struct Case {
        int row;
        int subItem;
        UINT mask;
        int capacity;
        std::wstring text;
    };
    const Case cases[] = {
        {0, 1, LVIF_TEXT, 64, L"Doe^Peter"},
        {0, 2, LVIF_TEXT, 64, L"Carotids"},
        {1, 1, LVIF_TEXT, 64, L"Doe^Archibald"},
        {0, 1, LVIF_TEXT, 5, L"Doe^"},       // four characters and the terminator
        {0, 1, LVIF_TEXT, 1, L""},           // the terminator alone
        {0, 1, LVIF_TEXT, 0, kUntouched},    // no room at all
        {0, 1, LVIF_INDENT, 64, kUntouched}, // no text asked for
        {2, 1, LVIF_TEXT, 64, L""},          // a spacer row has no study
        {-1, 1, LVIF_TEXT, 64, kUntouched},  // no row
        {4, 1, LVIF_TEXT, 64, kUntouched},   // past the last row
        {0, 0, LVIF_TEXT, 64, L"expanded"},  // column 0's kind is the state
        {0, 7, LVIF_TEXT, 64, L"expanded"},  // a sub-item the map does not have: kind 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", sub-item " << c.subItem << ", " << c.capacity);
        EXPECT_EQ(Ask(c.row, c.subItem, c.mask, c.capacity).Text(), c.text);
    }
    // Rows outside the list are left alone entirely.
    const DisplayRequest outside = Ask(4, 1, LVIF_TEXT);
    EXPECT_EQ(outside.info.item.mask, LVIF_TEXT);
    EXPECT_EQ(outside.info.item.iIndent, 77);
    list->m_visibleToColumn.clear();
    EXPECT_EQ(Ask(0, 1, LVIF_TEXT).Text(), L"expanded") << "without a map every column is kind 0";
}

TEST_F(StudiesCellText, TheListViewShowsTheCellsItAsksFor)
{
    wchar_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = 1;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(ListWindow(), LVM_GETITEMTEXTW, 3, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, L"Doe^Archibald");
}

// An embedded series list's lines: row 1 of the list owns it.
class SeriesCellText : public DoeStudiesScene {
protected:
    void SetUp() override
    {
        DoeStudiesScene::SetUp();
        ShowStudies(m_studies, m_source);
        m_series = MakeSeriesList(1);
        StudiesListItem& row = list->m_rows[1];
        row.series = SeriesOf(m_doe.archibaldCr);
        ASSERT_EQ(row.series.size(), 3u);
        // The store's series in descending number: the lines read through the order.
        std::vector<std::int64_t> order = {0, 1, 2};
        std::sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
            return row.series[static_cast<std::size_t>(a)].seriesNumber >
                   row.series[static_cast<std::size_t>(b)].seriesNumber;
        });
        row.seriesOrder = order;
    }
    void TearDown() override
    {
        m_series.reset();
        DoeStudiesScene::TearDown();
    }
    std::wstring Cell(int line, int column, int capacity = 64, UINT mask = LVIF_TEXT, HWND from = nullptr)
    {
        DisplayRequest request(from != nullptr ? from : m_series->GetSafeHwnd(), line, column, mask, capacity);
        list->OnSeriesListGetDispInfo(request.info);
        return request.Text();
    }
    std::vector<std::wstring> Line(int line)
    {
        std::vector<std::wstring> cells;
        cells.reserve(CStudiesListCtrl::kSeriesColumnCount);
        for (int column = 0; column < CStudiesListCtrl::kSeriesColumnCount; ++column)
            cells.push_back(Cell(line, column));
        return cells;
    }
    // The first line shows a series record of the test's own.
    std::vector<std::wstring> LineOf(const SERIES& series)
    {
        list->m_rows[1].series = {series};
        list->m_rows[1].seriesOrder = {0};
        return Line(0);
    }

    std::unique_ptr<CListCtrlPlus> m_series;
};

// The CR files carry no series date or time.
TEST_F(SeriesCellText, TheStoresSeriesShowTheirNumberDescriptionModalityAndImages)
{
    using Cells = std::vector<std::wstring>;
    EXPECT_EQ(Line(0), (Cells{L"3", L"Cervical OBLI 2", L"", L"", L"CR", L"1"}));
    EXPECT_EQ(Line(1), (Cells{L"2", L"Cervical OBLI 1", L"", L"", L"CR", L"1"}));
    EXPECT_EQ(Line(2), (Cells{L"1", L"Cervical LAT", L"", L"", L"CR", L"1"}));
    EXPECT_EQ(Cell(2, 1, 5), L"Cerv") << "cut to the buffer";
    EXPECT_EQ(Cell(2, 1, 1), L"");
    EXPECT_EQ(Cell(2, 1, 0), kUntouched);
    EXPECT_EQ(Cell(0, 6), L"") << "no seventh column";
}

TEST_F(SeriesCellText, DateTimeAndCountShowOnlyAboveZeroAndTheNumberFromZero)
{
    SERIES series;
    series.seriesNumber = 0;
    series.seriesDescription = "Kopf \xC3\xBC"; // UTF-8
    series.seriesDate = 0;
    series.seriesTime = 0;
    series.modality = "MR";
    series.imageCount = 0;
    using Cells = std::vector<std::wstring>;
    EXPECT_EQ(LineOf(series), (Cells{L"0", L"Kopf \u00FC", L"", L"", L"MR", L""}));

    series.seriesNumber = -1;
    series.seriesDate = -1;
    series.seriesTime = -1;
    series.imageCount = -1;
    EXPECT_EQ(LineOf(series), (Cells{L"", L"Kopf \u00FC", L"", L"", L"MR", L""}));

    series.seriesNumber = 701;
    series.seriesTime = (18 * 3600 + 30 * 60 + 45) * 10000;
    series.imageCount = 12;
    EXPECT_EQ(LineOf(series), (Cells{L"701", L"Kopf \u00FC", L"", L"18:30:45", L"MR", L"12"}));
    series.seriesTime = 1; // a ten-thousandth of a second after midnight
    EXPECT_EQ(LineOf(series)[3], L"00:00:00");

    // 2003-05-05 in the user's short date format, as the environment's locale writes it.
    series.seriesDate = DicomDateTime::ParseDA("20030505");
    std::tm day{};
    day.tm_year = 2003 - 1900;
    day.tm_mon = 4;
    day.tm_mday = 5;
    const locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    ASSERT_NE(user, static_cast<locale_t>(nullptr));
    wchar_t expected[64] = {};
    const std::size_t written = wcsftime_l(expected, 64, L"%x", &day, user);
    freelocale(user);
    ASSERT_GT(written, 0u);
    EXPECT_EQ(LineOf(series)[2], std::wstring(expected, written));
}

TEST_F(SeriesCellText, NothingIsFilledWithoutARowATextRequestOrASeriesOfTheLine)
{
    struct Case {
        const char* what;
        std::function<void(StudiesListItem& row, CListCtrlPlus& series)> change;
        int line;
        UINT mask;
    };
    const Case cases[] = {
        {"a list no row owns", [](StudiesListItem&, CListCtrlPlus& s) { s.m_ownerRow = -1; }, 0, LVIF_TEXT},
        {"an owner row past the rows", [](StudiesListItem&, CListCtrlPlus& s) { s.m_ownerRow = 99; }, 0, LVIF_TEXT},
        {"no text asked for", [](StudiesListItem&, CListCtrlPlus&) {}, 0, LVIF_INDENT},
        {"a line past the order", [](StudiesListItem&, CListCtrlPlus&) {}, 3, LVIF_TEXT},
        {"a negative line", [](StudiesListItem&, CListCtrlPlus&) {}, -1, LVIF_TEXT},
        {"an order entry past the series", [](StudiesListItem& r, CListCtrlPlus&) { r.seriesOrder[0] = 3; }, 0,
         LVIF_TEXT},
        {"a negative order entry", [](StudiesListItem& r, CListCtrlPlus&) { r.seriesOrder[0] = -1; }, 0, LVIF_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudiesListItem& row = list->m_rows[1];
        const std::vector<std::int64_t> order = row.seriesOrder;
        c.change(row, *m_series);
        EXPECT_EQ(Cell(c.line, 1, 64, c.mask), kUntouched);
        row.seriesOrder = order;
        m_series->m_ownerRow = 1;
    }
    EXPECT_EQ(Cell(0, 1, 64, LVIF_TEXT, m_holder.GetSafeHwnd()), kUntouched) << "not an embedded list";
    EXPECT_EQ(Cell(0, 1), L"Cervical OBLI 2") << "the list as it was";
}

}
}
