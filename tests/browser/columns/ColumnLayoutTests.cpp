// The layout record the owner stores: written from the list's columns and read back by a new
// list into the same positions, widths and visibility; and the layout shared by the embedded
// series lists, taken from the header whose notification reaches the studies list.
#include "tests/browser/columns/ColumnsScene.h"

#include "browser/list/CListCtrlPlus.h"
#include "settings/DicomListState.h"

namespace {

using columnstest::ColumnsTest;
using columnstest::kKinds;

std::int32_t IntegerAt(const std::vector<std::uint8_t>& bytes, std::size_t index)
{
    std::uint32_t value = 0;
    for (int byte = 3; byte >= 0; --byte)
        value = value << 8 | bytes[4 * index + static_cast<std::size_t>(byte)];
    return static_cast<std::int32_t>(value);
}

TEST_F(ColumnsTest, AStoredLayoutBringsBackPositionsWidthsAndHiddenColumnsInANewList)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    list.SetupColumns(nullptr, nullptr, false);
    ASSERT_EQ(list.m_columnCount, kKinds) << "the list's own column table";
    EXPECT_EQ(HeaderOrder(), columnstest::ZeroTo(kKinds));
    Settings::SetDicomListSortColumn(columnstest::kListName, -9);

    // Narrowed, rearranged and with two columns hidden, one of them remembering its width.
    list.SetColumnWidth(2, 61);
    list.ToggleColumn(3);
    list.ToggleColumn(10);
    std::vector<int> order = HeaderOrder();
    std::swap(order[1], order[4]);
    ASSERT_TRUE(list.SetColumnOrderArray(static_cast<int>(order.size()), order.data()));
    list.m_columnsReordered = true;
    const std::vector<int> shown = KindsOnScreen();
    const int sexWidth = list.m_columns[3].width;

    const std::vector<std::uint8_t> record = list.GetColumnLayout();
    ASSERT_EQ(record.size(), 16u + 12u * kKinds);
    EXPECT_EQ(IntegerAt(record, 0), static_cast<std::int32_t>(record.size()));
    EXPECT_EQ(IntegerAt(record, 1), 2);
    EXPECT_EQ(IntegerAt(record, 2), -9) << "the stored sort key";
    EXPECT_EQ(IntegerAt(record, 3), kKinds);
    EXPECT_EQ(IntegerAt(record, 4 + kKinds + 2 * 2), 61) << "the width read from the header";
    EXPECT_EQ(IntegerAt(record, 4 + kKinds + 2 * 3), 0) << "hidden";
    EXPECT_EQ(IntegerAt(record, 4 + kKinds + 2 * 3 + 1), sexWidth);
    const std::vector<int> positions = Positions();

    uitest::CloseTemplateDialog(*m_host);
    m_host = nullptr;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(List().SetColumnLayout(record.data(), record.size()));
    EXPECT_EQ(KindsOnScreen(), shown);
    EXPECT_EQ(Positions(), positions);
    EXPECT_EQ(ItemWidth(List().ColumnToVisible(2)), 61);
    EXPECT_EQ(List().ColumnToVisible(3), -1);
    EXPECT_EQ(List().ColumnToVisible(10), -1);
    List().ToggleColumn(3);
    EXPECT_EQ(ItemWidth(List().ColumnToVisible(3)), sexWidth);
}

TEST_F(ColumnsTest, ResizingAColumnOfOneEmbeddedSeriesListResizesItInTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithNarrowColumns());
    auto& list = List();
    // Two expanded rows with their series lists, made as the expansion of a row makes them.
    std::vector<CListCtrlPlus*> embedded;
    for (int row = 0; row < 2; ++row) {
        StudiesListItem& item = list.m_rows.emplace_back();
        item.seriesList = std::make_unique<CListCtrlPlus>();
        CListCtrlPlus& series = *item.seriesList;
        ASSERT_TRUE(series.CreateEx(0, L"SysListView32", L"",
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA, 20, 40 + 70 * row,
                                    400, 60, list.GetSafeHwnd(), reinterpret_cast<HMENU>(10001)));
        series.SetExtendedStyle(series.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
        for (int column = 0; column < CStudiesListCtrl::kSeriesColumnCount; ++column)
            series.InsertColumn(column, L"Series", LVCFMT_LEFT, 50);
        series.m_ownerRow = row;
        embedded.push_back(&series);
    }
    list.SetItemCountEx(2, 0);
    qvtest::PumpDialogInput();

    // The end of a width change on the first list's header, as its list passes it on.
    const HWND firstHeader = embedded[0]->GetHeaderCtrl()->GetSafeHwnd();
    HDITEMW width{};
    width.mask = HDI_WIDTH;
    width.cxy = 80;
    NMHEADERW ended{};
    ended.hdr.hwndFrom = firstHeader;
    ended.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(firstHeader));
    ended.hdr.code = HDN_ENDTRACKW;
    ended.iItem = 2;
    ended.pitem = &width;
    embedded[0]->SetColumnWidth(2, 80);
    list.SendMessage(WM_NOTIFY, ended.hdr.idFrom, reinterpret_cast<LPARAM>(&ended));
    qvtest::PumpDialogInput();

    EXPECT_EQ(embedded[0]->GetColumnWidth(2), 80);
    EXPECT_EQ(embedded[1]->GetColumnWidth(2), 80) << "the other list took the layout over";
    EXPECT_FALSE(list.GetSeriesListLayout().empty());
    EXPECT_EQ(list.m_columns[2].width, kNarrowWidth) << "the studies list's own columns stay";
    for (CListCtrlPlus* series : embedded)
        series->DestroyWindow();
    list.m_rows.clear();
}

}
