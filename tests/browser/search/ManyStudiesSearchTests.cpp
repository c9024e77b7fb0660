// The search page over a store of 100,000 generated studies: the search that runs as the page
// first shows, type-ahead over the listed rows, the sort of a header click against an order
// written here from the generated records, and what the sorted list shows on the screen.
#include "tests/browser/search/SearchScene.h"

#include "core/dicomtext/TextFolding.h"
#include "dicom/StudiesSource.h"
#include "dicom/Utf8Conversion.h"
#include "platform/resources/ImageResources.h"
#include "settings/DicomListState.h"
#include "settings/SettingsCache.h"
#include "tests/browser/ManyStudiesStore.h"
#include "tests/browser/drawing/PixelProbes.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

using namespace searchtest;
using browsertest::ManyStudiesStore;

// The fixture installs the generated store and maps each study UID to its record and folded name,
// and the test measures the page against that map. One long test follows a single page: the first
// search, type-ahead, a sort by name, a screenshot of the result, the reversed sort and type-ahead
// again. The steps depend on one another, since each works on the order and the selection the one
// before left. Names are folded to lower case here because both the expected sort order and the
// prefix lookup compare them that way.
std::wstring Folded(const std::string& text)
{
    std::wstring wide;
    Utf8ToWide(text.data(), text.size(), wide);
    return TextFolding::LowerCase(wide);
}

// The record is only pointed to, so the store's records must stay in place while a Keyed is in
// use. The folded name is kept beside it, which spares a conversion in each comparison of the
// sort.
struct Keyed {
    const STUDY* record;
    std::wstring name;
};

// Ascending by name: the folded name, then the study date, study time and study UID.
bool ByName(const Keyed& x, const Keyed& y)
{
    if (x.name != y.name)
        return x.name < y.name;
    if (x.record->studyDate != y.record->studyDate)
        return x.record->studyDate < y.record->studyDate;
    if (x.record->studyTime != y.record->studyTime)
        return x.record->studyTime < y.record->studyTime;
    // The UID settles what is left: std::sort does not keep the order of equal elements, so
    // studies alike in name, date and time would otherwise have no definite place. It also makes
    // the descending order an exact reverse.
    return x.record->studyInstanceUID < y.record->studyInstanceUID;
}

class ManyStudiesSearch : public SearchScene {
protected:
    void SetUp() override
    {
        SearchScene::SetUp();
        m_store = &ManyStudiesStore::Get();
        // The store stays installed for as long as this object lives, so it is kept in a member
        // and not in a local of SetUp.
        m_installed = std::make_unique<ManyStudiesStore::Installation>(*m_store);
        for (const STUDY& record : m_store->Records())
            m_byUid.emplace(record.studyInstanceUID, Keyed{&record, Folded(record.patientName)});
        // The source is looked up before the setting is written because its identity is the key
        // the sort column is stored under.
        ASSERT_TRUE(StudiesSourceRegistry::FindSource(zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies),
                                                      m_source, false));
        // Ascending by date: a click on another column then sorts ascending by it.
        Settings::SetDicomListSortColumn(m_source.GetIdentity(), 5);
    }
    void TearDown() override
    {
        SearchScene::TearDown();
        // Released after the base's TearDown, in the reverse order of SetUp.
        m_installed.reset();
    }

    // The first row from the top whose generated record's name begins with `prefix` when folded.
    int FirstRowNamed(const std::wstring& prefix)
    {
        const std::vector<std::string> uids = RowUids();
        for (std::size_t row = 0; row < uids.size(); ++row) {
            const auto found = m_byUid.find(uids[row]);
            // A listed UID that has no generated record is passed over and does not end the
            // search.
            if (found != m_byUid.end() && found->second.name.starts_with(prefix))
                return static_cast<int>(row);
        }
        // No row matched; the callers stop on a negative result before they type.
        return -1;
    }
    int StoredSortColumn()
    {
        // The cache is reset first, so that the answer is not merely a value left in it.
        Settings::ResetCache();
        return Settings::GetDicomListSortColumn(m_source.GetIdentity());
    }
    UINT HeaderFormat(int kind)
    {
        // Zeroed, so that a header item which cannot be read yields a format with neither sort
        // flag. The header counts its items by visible position, hence the translation of the
        // column number by ColumnToVisible.
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ::SendMessageW(Header(), HDM_GETITEMW, static_cast<WPARAM>(List().ColumnToVisible(kind)),
                       reinterpret_cast<LPARAM>(&item));
        return static_cast<UINT>(item.fmt);
    }
    void ClickNameHeader()
    {
        // The middle of the item keeps the click away from the dividers at its edges, where a
        // press would resize a column. The pump then lets the page handle the click and sort.
        const RECT item = HeaderItemOnScreen(2);
        Click(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        qvtest::PumpDialogInput();
    }

    ManyStudiesStore* m_store = nullptr;
    std::unique_ptr<ManyStudiesStore::Installation> m_installed;
    std::map<std::string, Keyed> m_byUid;
    zodcm::StudiesSource m_source;
};

TEST_F(ManyStudiesSearch, TheFirstShowSearchesTheWholeStoreAndTheListTypesAndSortsOverIt)
{
    // With false the explorer is returned while its first search is still only posted, which lets
    // the test see the empty list.
    ASSERT_NO_FATAL_FAILURE(OpenExplorer(false));
    EXPECT_EQ(ItemCount(), 0) << "nothing listed before the search";
    // The posted search runs behind the wait dialog and ends with it.
    qvtest::PumpDialogInput();
    EXPECT_FALSE(Page().IsSearching());
    // The control's item count and the rows behind it are separate values, so both have to match
    // the size of the store.
    ASSERT_EQ(ItemCount(), 100000);
    ASSERT_EQ(List().m_rows.size(), 100000u);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(OpenButtonEnabled());
    ASSERT_EQ(Page().m_chosen.size(), 1u) << "the reload takes the first row as the choice";

    ::SetFocus(ListWindow());
    qvtest::PumpDialogInput();
    // The row is looked up in the order now listed, before the typing, because type-ahead must
    // land on the first match from the top.
    const int dvo = FirstRowNamed(L"dvo");
    ASSERT_GE(dvo, 0);
    Type(L"dvo");
    EXPECT_EQ(SelectedRows(), std::vector<int>{dvo});

    // The expected order comes from the generated records, not from the rows, so the list's own
    // sorting cannot confirm itself.
    std::vector<Keyed> expected;
    for (const auto& [uid, keyed] : m_byUid)
        expected.push_back(keyed);
    std::sort(expected.begin(), expected.end(), ByName);
    std::vector<std::string> ascending;
    ascending.reserve(expected.size());
    for (const Keyed& keyed : expected)
        ascending.push_back(keyed.record->studyInstanceUID);

    ClickNameHeader();
    // The number is the column and its sign the direction: 2 is ascending by name, and the second
    // click below turns it into -2. The stored setting uses the same form.
    EXPECT_EQ(List().m_sortKey, 2);
    EXPECT_TRUE(RowUids() == ascending) << "the rows in the order of name, date, time and UID";
    EXPECT_NE(HeaderFormat(2) & HDF_SORTUP, 0u);
    EXPECT_EQ(StoredSortColumn(), 2);

    {
        SCOPED_TRACE("the screen after the sort");
        ::SetFocus(ListWindow());
        // The pixel checks need row 0 selected and in view, so the present selection is saved here
        // and put back at the end of the block; -1 stands for none.
        const int selected = SelectedRows().empty() ? -1 : SelectedRows().front();
        SelectOnly(0);
        ::SendMessageW(ListWindow(), LVM_ENSUREVISIBLE, 0, FALSE);
        ::SetFocus(ListWindow());
        // Waiting input is handled before the redraw, and RDW_UPDATENOW paints at once, so the
        // screenshot does not catch a half-painted page.
        qvtest::PumpDialogInput();
        ::RedrawWindow(m_explorer->GetSafeHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // With a folder given the picture is kept there. Otherwise it goes to the temporary
        // directory, with the process id in its name so that runs side by side do not share a
        // file, and is removed once read.
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        const std::filesystem::path file =
            folder != nullptr
                ? std::filesystem::path(folder) / "search-page-sorted.png"
                : std::filesystem::temp_directory_path() / ("qv-search-" + std::to_string(::getpid()) + "-sorted.png");
        std::string error;
        ASSERT_TRUE(m_host->SaveScreenshot(file, error)) << error;
        SIZE size{};
        const HBITMAP read = platform::LoadPngFile(file, &size, error);
        ASSERT_NE(read, nullptr) << error;
        const drawingtest::Picture screen = drawingtest::Picture::Of(read);
        DeleteObject(read);
        if (folder == nullptr) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
        // A cell of row 0 on the screen.
        const auto cellOnScreen = [&](int row, int kind) {
            // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top carries the
            // subitem's index and left the part wanted. Both must be set before the call.
            RECT cell{};
            cell.top = List().ColumnToVisible(kind);
            cell.left = LVIR_BOUNDS;
            ::SendMessageW(ListWindow(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            POINT a{cell.left, cell.top}, b{cell.right, cell.bottom};
            ::ClientToScreen(ListWindow(), &a);
            ::ClientToScreen(ListWindow(), &b);
            // The margin keeps the cell's edge pixels out of the counts: a cell from x 100 to 200
            // and y 40 to 58 becomes 102 to 198 and 41 to 57.
            return RECT{a.x + 2, a.y + 1, b.x - 2, b.y - 1};
        };
        const RECT name0 = cellOnScreen(0, 2);
        const RECT date0 = cellOnScreen(0, 5);
        const RECT sex0 = cellOnScreen(0, 3);
        const RECT name1 = cellOnScreen(1, 2);
        const RECT sex1 = cellOnScreen(1, 3);
        const auto area = [](const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); };
        // A strip one pixel high through the middle, where text would cross it. Its area is its
        // width, so a count equal to the area means a plain fill and a smaller count means
        // something is drawn over it.
        const auto middleLine = [](const RECT& r) {
            const int y = (r.top + r.bottom) / 2;
            return RECT{r.left, y, r.right, y + 1};
        };
        // The skinned list fills a selected row with its selection picture; the empty sex cell
        // of row 0 shows nothing but that fill.
        const COLORREF fill = screen.At((sex0.left + sex0.right) / 2, (sex0.top + sex0.bottom) / 2);
        EXPECT_NE(fill, screen.At((sex1.left + sex1.right) / 2, (sex1.top + sex1.bottom) / 2))
            << "the selected row's fill differs from the other rows'";
        EXPECT_EQ(screen.Count(middleLine(sex0), fill), area(middleLine(sex0))) << "no text in the empty sex cell";
        EXPECT_GT(screen.Count(middleLine(name0), fill), 0) << "the name cell is filled";
        EXPECT_LT(screen.Count(middleLine(name0), fill), area(middleLine(name0))) << "with the name over it";
        EXPECT_LT(screen.Count(middleLine(date0), fill), area(middleLine(date0))) << "the date has text";
        EXPECT_EQ(screen.Count(name1, fill), 0) << "the other rows are not filled";
        // The arrow above the title in the name header item: pixels other than the header's face
        // in the item's top rows, and none there in the next item.
        const auto topRows = [](const RECT& item) {
            return RECT{item.left + 3, item.top, item.right - 3, item.top + 5};
        };
        const RECT nameHeader = topRows(HeaderItemOnScreen(2));
        const RECT sexHeader = topRows(HeaderItemOnScreen(3));
        // The face colour is sampled from the column that is not sorted, so an arrow cannot have
        // been hit, and both header strips are measured against it.
        const COLORREF face = screen.At(sexHeader.left, sexHeader.top + 2);
        EXPECT_LT(screen.Count(nameHeader, face), area(nameHeader)) << "the sort arrow";
        EXPECT_EQ(screen.Count(sexHeader, face), area(sexHeader)) << "no arrow on another column";
        SelectOnly(selected);
    }

    ClickNameHeader();
    EXPECT_EQ(List().m_sortKey, -2);
    // Reversing the whole ascending order also reverses the date, time and UID among equal names;
    // a sort that turned only the names round would fail here.
    std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
    EXPECT_TRUE(RowUids() == descending) << "the reversed order";
    EXPECT_NE(HeaderFormat(2) & HDF_SORTDOWN, 0u);
    EXPECT_EQ(StoredSortColumn(), -2);

    ::SetFocus(ListWindow());
    qvtest::PumpDialogInput();
    // Both the scene's clock and the timer message are needed before typing again; with the
    // earlier letters still held, the new ones would be added to "dvo".
    m_time += 5000; // the type-ahead's earlier letters are forgotten
    ::SendMessageW(ListWindow(), WM_TIMER, CStudiesListCtrl::kTypeAheadTimerId, 0);
    // Looked up afresh, since in the descending order a different row is the first with a given
    // prefix.
    const int novak = FirstRowNamed(L"nov");
    ASSERT_GE(novak, 0);
    Type(L"nov");
    EXPECT_EQ(SelectedRows(), std::vector<int>{novak});
}

}
