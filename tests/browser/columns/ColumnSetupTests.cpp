// The studies list's columns set up from the column table or from a stored layout record, the
// maps between visible columns and column kinds, default widths in dialog units, and the
// records a list refuses.
#include "tests/browser/columns/ColumnsScene.h"

#include "platform/window/WindowFunctions.h"

namespace {

using columnstest::ColumnsTest;
using columnstest::kKinds;
using columnstest::ZeroTo;

TEST_F(ColumnsTest, TheDefaultLayoutClosesTheTablesGapsAndShowsEveryKindInKindOrder)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithDefaultColumns());
    auto& list = List();
    EXPECT_EQ(list.m_columnCount, kKinds);
    // Table positions 0 1 2 3 4 6 7 8 9 12 13 14 15 close up to their ranks.
    EXPECT_EQ(Positions(), ZeroTo(kKinds));
    EXPECT_EQ(HeaderCount(), kKinds);
    EXPECT_EQ(HeaderOrder(), ZeroTo(kKinds));
    EXPECT_EQ(list.m_visibleToColumn, ZeroTo(kKinds));
    EXPECT_EQ(list.m_columnToVisible, ZeroTo(kKinds));
    const std::vector<CStudiesListCtrl::ColumnTableEntry> table = list.GetColumnTable();
    for (int kind = 0; kind < kKinds; ++kind) {
        SCOPED_TRACE(kind);
        const auto& column = list.m_columns[static_cast<std::size_t>(kind)];
        const int title = table[static_cast<std::size_t>(kind)].title;
        EXPECT_TRUE(column.visible);
        EXPECT_EQ(column.title, title);
        EXPECT_EQ(ItemText(kind), title != 0 ? LoadResourceStringPart(static_cast<UINT>(title), -1) : L"");
        EXPECT_EQ(ItemWidth(kind), kind == 0 ? 20 : list.DefaultColumnWidth(title));
        // Dates of birth and of the study stand right; the header item carries the alignment.
        EXPECT_EQ((ItemFormat(kind) & HDF_JUSTIFYMASK) == HDF_RIGHT, kind == 4 || kind == 5);
        LVCOLUMNW record{};
        record.mask = LVCF_SUBITEM;
        ASSERT_TRUE(list.GetColumn(kind, &record));
        EXPECT_EQ(record.iSubItem, kind);
    }
    EXPECT_EQ(ItemText(2), L"Patient Name") << "the English pack's title";
}

TEST_F(ColumnsTest, TheMapsKeepTheSignAndAnswerZeroWithoutAMapOrBeyondIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    EXPECT_EQ(list.VisibleToColumn(3), 0) << "no map before the columns are set up";
    EXPECT_EQ(list.ColumnToVisible(-3), 0);

    list.SetupColumns(nullptr, nullptr, false);
    list.ToggleColumn(3); // hides the sex column: kinds 4 ... 12 move one visible column left
    struct Case {
        int value;
        int toColumn;
        int toVisible;
    };
    const Case cases[] = {
        {0, 0, 0},                               // sign(0) = +1
        {2, 2, 2},   {-2, -2, -2}, {3, 4, -1},   // kind 3 is hidden
        {-3, -4, 1}, {11, 12, 10}, {12, -1, 11}, // no column is left at visible index 12
        {13, 0, 0},  {-40, 0, 0},                // beyond both maps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(list.VisibleToColumn(c.value), c.toColumn);
        EXPECT_EQ(list.ColumnToVisible(c.value), c.toVisible);
    }
}

TEST_F(ColumnsTest, DefaultWidthsAreDialogUnitsOfTheNearestFlatDialogElsePixels)
{
    struct Case {
        int title;
        int dialogUnits;
    };
    const Case cases[] = {
        {IDS_PATIENT_ID, 50},
        {IDS_DATE_OF_BIRTH, 50},
        {IDS_STUDY_DATE, 46},
        {IDS_STUDY_TIME, 46},
        {IDS_PATIENT_NAME, 97},
        {IDS_REFERRING_PHYSICIAN, 97},
        {IDS_STUDY_ID, 39},
        {IDS_MODALITY, 38},
        {IDS_DESCRIPTION, 114},
        {IDS_SEX, 24},
        {IDS_ACCESSION_NO_, 58},
        {IDS_STUDY_UID, 194},
        {0, 0},
        {IDS_CLOSE, 0},
    };
    for (const bool flat : {true, false}) {
        SCOPED_TRACE(flat ? "in a flat dialog" : "in a plain dialog");
        ASSERT_NO_FATAL_FAILURE(Open(flat));
        // The list sits in its wrapper, so the dialog is its grandparent.
        ASSERT_NE(::GetParent(List().GetSafeHwnd()), m_host->GetSafeHwnd());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title);
            RECT units{0, 0, c.dialogUnits, 0};
            ASSERT_TRUE(m_host->MapDialogRect(&units));
            EXPECT_EQ(List().DefaultColumnWidth(c.title), flat ? units.right : c.dialogUnits);
        }
        RECT fifty{0, 0, 50, 0};
        m_host->MapDialogRect(&fifty);
        EXPECT_NE(fifty.right, 50) << "the font's dialog units are not pixels, or the cases tell nothing";
        uitest::CloseTemplateDialog(*m_host);
        m_host = nullptr;
    }
    // Without a window there is no ancestor either.
    columnstest::ColumnsList loose(nullptr);
    EXPECT_EQ(loose.DefaultColumnWidth(IDS_STUDY_UID), 194);
}

TEST_F(ColumnsTest, AStoredLayoutGivesPositionsWidthsAndVisibility)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    // The patient name shown first after column 0, the sex column hidden at 0 width but
    // remembering 120, the study UID kept at position 15 behind everything.
    std::vector<std::int32_t> positions = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};
    std::vector<std::int32_t> pairs;
    for (int kind = 0; kind < kKinds; ++kind) {
        const int width = 30 + kind;
        pairs.push_back(kind == 3 ? 0 : width);
        pairs.push_back(kind == 3 ? 120 : width);
    }
    list.SetupColumns(positions.data(), pairs.data(), true);
    EXPECT_EQ(HeaderCount(), kKinds - 1);
    EXPECT_FALSE(list.m_columns[3].visible);
    EXPECT_EQ(list.m_columns[3].width, 120);
    EXPECT_EQ(list.ColumnToVisible(3), -1);
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(ItemWidth(list.ColumnToVisible(12)), 42);

    // Shown again, the column comes back at the width it kept, in its place.
    list.ToggleColumn(3);
    EXPECT_EQ(HeaderCount(), kKinds);
    EXPECT_EQ(ItemWidth(list.ColumnToVisible(3)), 120);
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // A version 1 layout has one width per column, all shown.
    std::vector<std::int32_t> widths(kKinds, 44);
    list.SetupColumns(positions.data(), widths.data(), false);
    EXPECT_EQ(HeaderCount(), kKinds) << "set up again, the list has one set of columns";
    EXPECT_EQ(ItemWidth(list.ColumnToVisible(3)), 44);
    EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST_F(ColumnsTest, StoredPositionsOutsideTheOrderArrayOrRepeatedGiveTheDefaultLayout)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& list = List();
    std::vector<std::int32_t> widths(kKinds, 44);
    struct Case {
        const char* what;
        int kind;
        std::int32_t position;
    };
    // The order array has 16 entries: the table's last position is 15.
    const Case cases[] = {{"past the array", 12, 16}, {"far past it", 5, 40}, {"negative", 1, -1}, {"repeated", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::int32_t> positions = ZeroTo(kKinds);
        positions[static_cast<std::size_t>(c.kind)] = c.position;
        list.SetupColumns(positions.data(), widths.data(), false);
        EXPECT_EQ(Positions(), ZeroTo(kKinds));
        EXPECT_EQ(HeaderOrder(), ZeroTo(kKinds));
        EXPECT_EQ(ItemWidth(2), list.DefaultColumnWidth(IDS_PATIENT_NAME)) << "the table's widths too";
    }
}

TEST_F(ColumnsTest, LayoutRecordsThatDoNotFitAreRefusedAndTheColumnsStay)
{
    ASSERT_NO_FATAL_FAILURE(OpenWithDefaultColumns());
    auto& list = List();
    ASSERT_EQ(ItemWidth(0), 20) << "column 0 has its own width: the records below give 77";
    // A valid version 2 record of 13 columns with the patient name first, the one the cases
    // spoil in one field each.
    auto record = [](int count, int version) {
        std::vector<std::int32_t> integers = {0, version, -5, count};
        for (int kind = 0; kind < count; ++kind)
            integers.push_back(kind == 1 ? 2 : kind == 2 ? 1 : kind);
        for (int kind = 0; kind < count; ++kind) {
            integers.push_back(77);
            if (version == 2)
                integers.push_back(77);
        }
        integers[0] = static_cast<std::int32_t>(4 * integers.size());
        return integers;
    };
    struct Case {
        const char* what;
        std::vector<std::int32_t> integers;
        std::size_t cut = 0; // bytes taken off the end
    };
    std::vector<Case> cases;
    cases.push_back({"12 columns", record(12, 2)});
    cases.push_back({"14 columns", record(14, 2)});
    cases.push_back({"version 3", record(kKinds, 3)});
    cases.push_back({"version 0", record(kKinds, 0)});
    // The short blocks declare their own length, so that only the block's size refuses them.
    auto cut = [&record](const char* what, int version, std::size_t bytes) {
        Case shortened{what, record(kKinds, version), bytes};
        shortened.integers[0] -= static_cast<std::int32_t>(bytes);
        return shortened;
    };
    cases.push_back(cut("a block one byte short", 2, 1));
    cases.push_back(cut("version 1 short of its widths", 1, 4));
    cases.push_back(cut("version 2 as long as a version 1 block", 2, 4 * kKinds));
    Case declared{"a declared size beyond the block", record(kKinds, 2)};
    declared.integers[0] += 4;
    cases.push_back(declared);
    Case far{"position 40", record(kKinds, 2)};
    far.integers[4 + 7] = 40;
    cases.push_back(far);
    Case repeated{"two columns at one position", record(kKinds, 2)};
    repeated.integers[4 + 7] = 8;
    cases.push_back(repeated);
    cases.push_back({"the head only", {0, 2, -5, kKinds}});
    cases.push_back({"less than a head", {0, 2}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = Bytes(c.integers);
        bytes.resize(bytes.size() - c.cut);
        EXPECT_FALSE(list.SetColumnLayout(bytes.data(), bytes.size()));
        EXPECT_EQ(Positions(), ZeroTo(kKinds));
        EXPECT_EQ(HeaderOrder(), ZeroTo(kKinds));
        EXPECT_EQ(ItemWidth(0), 20);
    }
    EXPECT_FALSE(list.SetColumnLayout(nullptr, 200));

    // The same record unspoilt is taken, in both versions.
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        const std::vector<std::uint8_t> bytes = Bytes(record(kKinds, version));
        EXPECT_TRUE(list.SetColumnLayout(bytes.data(), bytes.size()));
        EXPECT_EQ(KindsOnScreen(), (std::vector<int>{0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(ItemWidth(0), 77);
    }
}

}
