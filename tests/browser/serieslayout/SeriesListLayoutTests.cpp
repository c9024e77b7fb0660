// The embedded series lists of the studies list: their shared column layout, taken from the
// header that changed and given to every other list, the stored layout checked before any list
// takes it, and the sorting of a list's lines by a header click.
#include "browser/list/CListCtrlPlus.h"
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudiesListOwner.h"
#include "browser/list/StudyTexts.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/HeaderMessages.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/PackBytes.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CDICOMServices.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Builds a studies list in a popup window on a headless screen, adds rows that own embedded series
// lists, and then calls the studies list directly with hand-made header notifications, layout
// records and column clicks. Results are read back from the controls through window messages as
// well as from the rows. A layout leaves StoreSeriesListLayout as a byte record, and a record from
// outside reaches a list through SetSeriesListLayout followed by ApplySeriesListLayout. The
// embedded windows are children of the studies list, so the fixture takes everything down from the
// inside out.
const bool kSeriesLayoutHome = qvtest::PrepareRegistryEnvironment(nullptr);

constexpr int kColumns = CStudiesListCtrl::kSeriesColumnCount;
using Order = std::array<int, kColumns>;
using Widths = std::array<int, kColumns>;

class LayoutOwner : public StudiesListOwner {
public:
    zodcm::StudiesSourceKey GetSourceKey() const override { return {}; }
    CDICOMServices& GetServices() override { return services; }
    void OpenSelected() override {}

    // GetServices hands out a reference to this member, so the owner has to outlive the list that
    // was constructed with its address.
    CDICOMServices services{nullptr, nullptr};
};

// The layout record as the settings hold it: {size, version, n, order[n], widths[n]}.
std::vector<std::uint8_t> Record(const std::vector<std::int32_t>& integers)
{
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t value : integers)
        platform::PutU32(bytes, static_cast<std::uint32_t>(value));
    return bytes;
}

// Inverse of Record, so that a stored layout can be compared as readable numbers; a negative entry
// survives the trip through the unsigned cast and back.
std::vector<std::int32_t> Integers(const std::vector<std::uint8_t>& record)
{
    std::vector<std::int32_t> integers;
    // Testing at + 4 against the size leaves out a trailing piece shorter than an integer and
    // gives an empty result for an empty record, without an unsigned subtraction that could wrap.
    for (std::size_t at = 0; at + 4 <= record.size(); at += 4)
        integers.push_back(static_cast<std::int32_t>(platform::GetU32(record, at)));
    return integers;
}

// A studies list in a window of the program, with rows whose embedded series lists the test
// makes as the expansion of a row makes them: six columns of 100 pixels.
class SeriesListLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry environment is prepared during static initialisation, before any test runs;
        // its result can only be asserted here.
        ASSERT_TRUE(kSeriesLayoutHome);
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        // The window classes have to be registered before the CreateEx calls below name
        // SysListView32.
        platform::RegisterControlClasses();
        ASSERT_TRUE(m_holder.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                      760, 560, nullptr, nullptr));
        m_list = std::make_unique<CStudiesListCtrl>(&m_owner);
        // LVS_OWNERDATA makes this a virtual list: the control keeps a line count, not the texts,
        // so the rows live in m_rows. LVS_REPORT gives it a header of its own, which a later test
        // uses as a header that must be ignored.
        ASSERT_TRUE(m_list->CreateEx(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 10,
                                     10, 740, 540, m_holder.GetSafeHwnd(), reinterpret_cast<HMENU>(1000)));
        m_list->InsertColumn(0, L"", LVCFMT_LEFT, 20);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the list may not have been
        // made yet.
        if (m_list) {
            for (StudiesListItem& row : m_list->m_rows) {
                // Each embedded window is destroyed while its CListCtrlPlus object still exists,
                // and before the parent list, whose destruction would take its child windows with
                // it.
                if (row.seriesList && row.seriesList->GetSafeHwnd() != nullptr)
                    row.seriesList->DestroyWindow();
                row.seriesList.reset();
            }
            m_list->m_rows.clear();
            m_list->DestroyWindow();
            m_list.reset();
        }
        m_holder.DestroyWindow();
        // Messages left in the queue by the destroyed windows would otherwise reach the next test.
        qvtest::DrainQueue();
    }

    // Appends a row whose embedded list shows `series`; answers the list.
    CListCtrlPlus& AddExpandedRow(std::vector<SERIES> series = std::vector<SERIES>(3))
    {
        // Taken before the append, so it is the index of the new row: 0 for the first. It also
        // sets the vertical position, 30 + 120 * row, so row 3 starts at 390 and lists 110 pixels
        // high do not overlap.
        const int row = static_cast<int>(m_list->m_rows.size());
        StudiesListItem& item = m_list->m_rows.emplace_back();
        item.series = std::move(series);
        item.seriesList = std::make_unique<CListCtrlPlus>();
        // The list object lives on the heap behind a unique_ptr, so the returned reference stays
        // valid when later rows make m_rows grow; `item` has no such guarantee and is used only
        // within this call.
        CListCtrlPlus& embedded = *item.seriesList;
        EXPECT_TRUE(embedded.CreateEx(
            0, L"SysListView32", L"",
            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA, 30,
            30 + 120 * row, 640, 110, m_list->GetSafeHwnd(), reinterpret_cast<HMENU>(10001)));
        embedded.SetExtendedStyle(embedded.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        // The columns must exist before an order or widths can be set or read; the new list starts
        // in identity order with the widths of kPlain.
        for (int column = 0; column < kColumns; ++column)
            embedded.InsertColumn(column, L"Column", LVCFMT_LEFT, 100);
        // A virtual list has no lines until it is told their count, and without lines nothing
        // could be selected.
        embedded.SetItemCountEx(static_cast<int>(item.series.size()), 0);
        // Puts the list at sort key 1, series column 0 ascending, which is the starting point for
        // the expected keys in the click test.
        embedded.SetSortArrow(1, 1);
        // An index, not a pointer: it matches the row only as long as no row before it is inserted
        // or removed.
        embedded.m_ownerRow = row;
        return embedded;
    }

    static HWND HeaderOf(CListCtrlPlus& list) { return reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER, 0, 0)); }
    static Order OrderOf(CListCtrlPlus& list)
    {
        // Entry i is the column shown in slot i, counted from the left. Should the message fail,
        // the array stays all zeros, which equals no expected order.
        Order order{};
        list.SendMessage(LVM_GETCOLUMNORDERARRAY, kColumns, reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    static Widths WidthsOf(CListCtrlPlus& list)
    {
        Widths widths{};
        // Widths are indexed by column, not by slot, so a changed order does not move them.
        for (int column = 0; column < kColumns; ++column)
            widths[static_cast<std::size_t>(column)] =
                static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, column, 0));
        return widths;
    }
    // A header notification of `list`'s header about `item`, carrying `changed`.
    static NMHEADERW Notification(CListCtrlPlus& list, UINT code, int item, HDITEMW* changed)
    {
        NMHEADERW notification{};
        // The header's window is what tells one embedded list from another in a notification.
        notification.hdr.hwndFrom = HeaderOf(list);
        notification.hdr.idFrom = 0;
        notification.hdr.code = code;
        notification.iItem = item;
        // Only the pointer is stored, so the caller's HDITEMW must live until the notification has
        // been handled.
        notification.pitem = changed;
        return notification;
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CWnd m_holder;
    // Declared before m_list and therefore destroyed after it, which keeps the owner alive for as
    // long as the list may refer to it.
    LayoutOwner m_owner;
    std::unique_ptr<CStudiesListCtrl> m_list;
};

constexpr Order kIdentity{0, 1, 2, 3, 4, 5};
constexpr Widths kPlain{100, 100, 100, 100, 100, 100};

TEST_F(SeriesListLayout, AWidthChangeOnOneListGivesEveryOtherListTheSameWidthsAndOrder)
{
    CListCtrlPlus& changed = AddExpandedRow();
    m_list->m_rows.emplace_back(); // a spacer row between the expanded ones
    CListCtrlPlus& second = AddExpandedRow();
    CListCtrlPlus& third = AddExpandedRow();
    // Column 4 sits in slot 1, so columns 1 to 3 have each moved one slot to the right.
    const Order dragged{0, 4, 1, 2, 3, 5};
    changed.SetColumnOrderArray(kColumns, const_cast<int*>(dragged.data()));

    HDITEMW width{};
    // The mask says which field of the item is meaningful; here only cxy carries a change.
    width.mask = HDI_WIDTH;
    width.cxy = 150;
    // The notification is passed straight to the method and no header is really dragged, so the
    // order has to come from the reporting list and the new width from the notification.
    ASSERT_TRUE(m_list->StoreSeriesListLayout(Notification(changed, HDN_ENDTRACKW, 2, &width)));

    // 150 belongs to column 2, which the dragged order shows in slot 3; an index mixed up between
    // slot and column would put it elsewhere.
    const Widths expected{100, 100, 150, 100, 100, 100};
    for (CListCtrlPlus* other : {&second, &third}) {
        EXPECT_EQ(OrderOf(*other), dragged);
        EXPECT_EQ(WidthsOf(*other), expected);
    }
    EXPECT_EQ(WidthsOf(changed), kPlain) << "the header that reported the change makes it itself";
    // Fifteen integers of four bytes make the leading 60; then come version 1, six columns, the
    // order and the widths.
    EXPECT_EQ(Integers(m_list->GetSeriesListLayout()),
              (std::vector<std::int32_t>{60, 1, 6, 0, 4, 1, 2, 3, 5, 100, 100, 150, 100, 100, 100}));

    // A list made later takes the same layout.
    CListCtrlPlus& later = AddExpandedRow();
    // AddExpandedRow leaves a list with its plain layout, so the stored one has to be applied
    // explicitly.
    m_list->ApplySeriesListLayout(later);
    EXPECT_EQ(OrderOf(later), dragged);
    EXPECT_EQ(WidthsOf(later), expected);
}

TEST_F(SeriesListLayout, ADraggedColumnMovesWithinTheStoredOrderShiftingTheColumnsBetween)
{
    struct Case {
        const char* name;
        // The column that is dragged, by its index and not its slot; the two agree here because
        // each case starts from the identity order.
        int item;
        // The slot the column is dropped on. Taking out column 0 and putting it back at slot 3
        // gives 1, 2, 3, 0, 4, 5; a slot past the end, such as 40, counts as the last one.
        int newOrder;
        Order expected;
    };
    const Case cases[] = {
        {"to the left", 4, 1, {0, 4, 1, 2, 3, 5}},           {"to the right", 0, 3, {1, 2, 3, 0, 4, 5}},
        {"to the far right", 1, 5, {0, 2, 3, 4, 5, 1}},      {"in place", 2, 2, kIdentity},
        {"beyond the last slot", 3, 40, {0, 1, 2, 4, 5, 3}},
    };
    CListCtrlPlus& dragging = AddExpandedRow();
    CListCtrlPlus& other = AddExpandedRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each move is worked out from the order of the dragging list, not from the layout stored
        // by the case before. "In place" shows it: the stored order is then 0, 2, 3, 4, 5, 1, yet
        // the result is the identity.
        dragging.SetColumnOrderArray(kColumns, const_cast<int*>(kIdentity.data()));
        HDITEMW order{};
        // With HDI_ORDER alone the widths are not part of the change and must stay as they are.
        order.mask = HDI_ORDER;
        order.iOrder = c.newOrder;
        ASSERT_TRUE(m_list->StoreSeriesListLayout(Notification(dragging, HDN_ENDDRAG, c.item, &order)));
        EXPECT_EQ(OrderOf(other), c.expected);
        EXPECT_EQ(WidthsOf(other), kPlain);
    }
}

TEST_F(SeriesListLayout, AHeaderOfNoEmbeddedListStoresNothing)
{
    // The row has an embedded list, so a wrongly accepted header would have something to change.
    CListCtrlPlus& embedded = AddExpandedRow();
    NMHEADERW own{};
    own.hdr.hwndFrom = reinterpret_cast<HWND>(m_list->SendMessage(LVM_GETHEADER, 0, 0));
    own.hdr.code = HDN_ENDTRACKW;
    EXPECT_FALSE(m_list->StoreSeriesListLayout(own)) << "the studies list's own header";
    // A notification without a window must not match any list either.
    own.hdr.hwndFrom = nullptr;
    EXPECT_FALSE(m_list->StoreSeriesListLayout(own));
    EXPECT_TRUE(m_list->GetSeriesListLayout().empty());
    EXPECT_EQ(WidthsOf(embedded), kPlain);
}

TEST_F(SeriesListLayout, AStoredLayoutThatDoesNotFitIsDroppedAndTheListsKeepTheirOwn)
{
    // The reversed order and six different widths make any entry that is lost or misplaced
    // visible; most cases below vary this record in one respect.
    const std::vector<std::int32_t> good{60, 1, 6, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50, 60};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> record;
    };
    std::vector<std::uint8_t> shortOfItsSize = Record(good);
    // Removes the last width: 56 bytes are left while the size field still says 60.
    shortOfItsSize.resize(shortOfItsSize.size() - 4);
    // Eight bytes end before the column count, so the length has to be checked before that field
    // is read.
    std::vector<std::uint8_t> tooShortForAnything = Record({60, 1});
    // The five and seven column records have size fields that match their contents (13 * 4 = 52
    // and 17 * 4 = 68), so only the column count can rule them out. Likewise the bad orders have
    // the right length and fail only because they are not a permutation of 0 to 5.
    const Case cases[] = {
        {"shorter than its size field", shortOfItsSize},
        {"a size field that leaves no room", Record({56, 1, 6, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50, 60})},
        {"a size field of the bare header", Record({11, 1, 6, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50, 60})},
        {"five columns", Record({52, 1, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50})},
        {"seven columns", Record({68, 1, 7, 6, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50, 60, 70})},
        {"a column twice", Record({60, 1, 6, 0, 0, 1, 2, 3, 4, 10, 20, 30, 40, 50, 60})},
        {"a column beyond the six", Record({60, 1, 6, 0, 1, 2, 3, 4, 6, 10, 20, 30, 40, 50, 60})},
        {"a negative column", Record({60, 1, 6, -1, 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 60})},
        {"version 2", Record({60, 2, 6, 5, 4, 3, 2, 1, 0, 10, 20, 30, 40, 50, 60})},
        {"fewer than three integers", tooShortForAnything},
    };
    // One list serves all the cases; since none of them may change it, anything wrongly applied
    // shows at once.
    CListCtrlPlus& embedded = AddExpandedRow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_list->SetSeriesListLayout(c.record);
        m_list->ApplySeriesListLayout(embedded);
        EXPECT_EQ(OrderOf(embedded), kIdentity);
        EXPECT_EQ(WidthsOf(embedded), kPlain);
        EXPECT_TRUE(m_list->GetSeriesListLayout().empty()) << "not handed back for storing";
    }

    // Longer than needed is fine: the record is read up to its own size.
    std::vector<std::uint8_t> longer = Record(good);
    // 68 bytes with a size field of 60: the filler must be neither read as layout nor taken as a
    // reason to refuse the record.
    longer.resize(longer.size() + 8, 0xAB);
    m_list->SetSeriesListLayout(longer);
    m_list->ApplySeriesListLayout(embedded);
    EXPECT_EQ(OrderOf(embedded), (Order{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(WidthsOf(embedded), (Widths{10, 20, 30, 40, 50, 60}));
    // The record comes back whole, with the eight extra bytes, not cut to its size field.
    EXPECT_EQ(m_list->GetSeriesListLayout(), longer);
}

// Sets only what the sort tests tell series apart by; date, time and modality keep the same
// defaults in every series and so tie.
SERIES Series(const char* uid, std::int32_t number)
{
    SERIES series;
    series.seriesInstanceUID = uid;
    series.seriesNumber = number;
    series.seriesDescription = std::string("Series ") + uid;
    return series;
}

// Translates selected lines into indices of row.series through the current seriesOrder, so results
// before and after a sort can be compared.
std::set<std::int64_t> SelectedSeries(CListCtrlPlus& list, const StudiesListItem& row)
{
    std::set<std::int64_t> selected;
    // The search starts after line -1, that is at the first line, and ends when GetNextItem
    // answers -1.
    for (int line = list.GetNextItem(-1, LVNI_SELECTED); line >= 0; line = list.GetNextItem(line, LVNI_SELECTED))
        selected.insert(row.seriesOrder.at(static_cast<std::size_t>(line)));
    return selected;
}

TEST_F(SeriesListLayout, AHeaderClickSortsTheLinesAndTheSelectionStaysWithItsSeries)
{
    CListCtrlPlus& embedded =
        AddExpandedRow({Series("1.4", 3), Series("1.2", 1), Series("1.3", 2), Series("1.1", 4), Series("1.5", 0)});
    StudiesListItem& row = m_list->m_rows[0];
    // Image counts 10, 30, 20, 10, 40: series 0 and 3 tie and fall back on their numbers.
    const std::int32_t images[] = {10, 30, 20, 10, 40};
    for (std::size_t series = 0; series < row.series.size(); ++series)
        row.series[series].imageCount = images[series];
    row.seriesOrder = {4, 3, 2, 1, 0};
    embedded.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // series 3
    embedded.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED); // series 0

    struct Click {
        int column;
        // One-based column number, negative when descending; being one-based, column 0 can have a
        // sign too.
        int key; // the list's key after the click
        std::vector<std::int64_t> order; // the series shown, worked from their numbers, texts and counts
    };
    // Numbers 3, 1, 2, 4, 0 and descriptions "Series 1.4", "1.2", "1.3", "1.1", "1.5"; dates,
    // times and modalities all equal, so those columns fall back on the numbers. From key 1
    // (series column 0 ascending): the same column flips, another starts ascending.
    const std::vector<std::int64_t> byNumber = {4, 1, 2, 0, 3};
    const std::vector<std::int64_t> byNumberDown = {3, 0, 2, 1, 4};
    // The clicks build on one another, so their order matters. Clicking column 2 twice gives 3 and
    // then -3, and going back to column 0 later starts at 1 again. Descending by images reverses
    // the tie as well: series 3 (number 4) then comes before series 0 (number 3).
    const Click clicks[] = {
        {0, -1, byNumberDown}, {0, 1, byNumber},        {1, 2, {3, 1, 2, 0, 4}},
        {2, 3, byNumber},      {2, -3, byNumberDown},   {4, 5, byNumber},
        {0, 1, byNumber},      {5, 6, {0, 3, 2, 1, 4}}, {5, -6, {4, 1, 2, 3, 0}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.column);
        m_list->OnSeriesListColumnClick(embedded, click.column);
        EXPECT_EQ(embedded.GetSortKey(), click.key);
        EXPECT_EQ(row.seriesSort, click.key);
        EXPECT_EQ(row.seriesOrder, click.order);
        // The selected lines differ from click to click, but the series behind them must not.
        EXPECT_EQ(SelectedSeries(embedded, row), (std::set<std::int64_t>{0, 3}));
        EXPECT_EQ(embedded.GetSelectedCount(), 2u);
        HDITEMW format{};
        // Only the format flags are asked for; the sort arrow is part of them.
        format.mask = HDI_FORMAT;
        ::SendMessageW(HeaderOf(embedded), HDM_GETITEMW, static_cast<WPARAM>(click.column),
                       reinterpret_cast<LPARAM>(&format));
        EXPECT_NE(format.fmt & (click.key > 0 ? HDF_SORTUP : HDF_SORTDOWN), 0) << "the arrow on the clicked column";
    }
}

TEST_F(SeriesListLayout, AnOrderWithoutOneEntryPerSeriesStartsAgainFromTheSeries)
{
    CListCtrlPlus& embedded = AddExpandedRow({Series("1.2", 2), Series("1.1", 1), Series("1.3", 3)});
    StudiesListItem& row = m_list->m_rows[0];
    // One entry for three series, and an index that none of them has: using it would read outside
    // row.series.
    row.seriesOrder = {7}; // left from series no longer listed
    m_list->SortSeriesRows(0);
    // Compared after sorting, because only completeness matters here: each series exactly once.
    std::vector<std::int64_t> sortedOrder = row.seriesOrder;
    std::sort(sortedOrder.begin(), sortedOrder.end());
    EXPECT_EQ(sortedOrder, (std::vector<std::int64_t>{0, 1, 2}));
    // The row takes over the key that the embedded list already had.
    EXPECT_EQ(row.seriesSort, 1);
    EXPECT_EQ(embedded.GetSelectedCount(), 0u);

    // Rows outside the rows, or without a list, change nothing.
    m_list->m_rows.emplace_back();
    // -1 lies before the rows, 1 is the row just added, which has no embedded list, and 2 lies
    // past the end.
    for (const int outside : {-1, 1, 2})
        m_list->SortSeriesRows(outside);
    EXPECT_EQ(m_list->m_rows[1].seriesOrder.size(), 0u);
}

}
