// The studies list as made and as its page drives it: its fields before a source is shown,
// showing the page's source, forgetting the remembered position, the selection over the list
// and its embedded series lists, and the destruction of a list whose rows hold embedded lists.
#include "browser/list/CStudiesListCtrl.h"

#include "platform/base/SystemInfo.h"
#include "platform/window/HookFunctions.h"
#include "studies/StudiesSourceRegistry.h"
#include "tests/browser/RowInvariants.h"
#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace browsertest;

using StudiesListMade = StudiesListScene;

// Tests the list in two scenes: one straight after it is made, and one filled through ShowStudies
// from two saved expanded rows. The second scene has a fixed layout of seven rows with embedded
// lists at rows 1 and 5, and its tests use those row numbers directly. Window handles and
// reference counts are taken before an action that removes rows, since the rows can no longer be
// asked afterwards. The last test also records destroy messages through a hook to see the order in
// which windows go.
TEST_F(StudiesListMade, ShowsNoSourceAndNoRows)
{
    EXPECT_EQ(list->m_owner, &owner);
    EXPECT_EQ(list->m_sourceKey.kind, 0);
    EXPECT_EQ(list->m_sourceKey.serial, -1);
    EXPECT_FALSE(list->m_studies);
    EXPECT_TRUE(list->m_rows.empty());
    EXPECT_EQ(list->m_rememberedRow, -1);
    EXPECT_TRUE(list->m_typedText.empty());
    EXPECT_EQ(list->m_seriesListFocusRow, -1);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(list->HasSelection(), 0);
    EXPECT_EQ(list->GetRowKey(0), RowKey());
}

// The records differ in their UID alone; name, date and description stay at their defaults.
STUDY ShownRecord(const std::string& uid)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    return record;
}

// A list of four studies shown from the local store, the second expanded into its series with
// two spacer rows under its embedded list, and the fourth into one.
class StudiesListDriven : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        m_shown = MakeStudiesList({ShownRecord("5.1"), ShownRecord("5.2"), ShownRecord("5.3"), ShownRecord("5.4")});
        // Each saved row must name a study of the shown list, or the rebuild would leave it with
        // the caller and the row would come up collapsed.
        std::vector<SavedExpandedRow> saved(2);
        saved[0].row = StudiesListItem(FindStudy(m_shown, "5.2"), 0);
        saved[0].row.state = 'x';
        saved[0].row.childRows = 2;
        saved[0].row.seriesList = MakeSeriesList(1);
        saved[1].row = StudiesListItem(FindStudy(m_shown, "5.4"), 0);
        saved[1].row.state = 'x';
        saved[1].row.childRows = 1;
        saved[1].row.seriesList = MakeSeriesList(5);
        ShowStudies(m_shown, m_source, false, saved);
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
        // Four studies and three spacer rows: 5.1 at 0, 5.2 at 1 with spacers 2 and 3, 5.3 at 4,
        // 5.4 at 5 with spacer 6.
        ASSERT_EQ(list->m_rows.size(), 7u);
        for (const int row : {1, 5}) {
            CListCtrlPlus& lines = *list->m_rows[static_cast<std::size_t>(row)].seriesList;
            lines.SetItemCount(3);
            lines.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            lines.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    void TearDown() override
    {
        StudiesSourceRegistry::ClearStudiesLists();
        StudiesListScene::TearDown();
    }

    // The row must hold an embedded list, here 1 or 5, as the pointer is followed unchecked.
    CListCtrlPlus& Lines(int row) const { return *list->m_rows[static_cast<std::size_t>(row)].seriesList; }
    static int SelectedLines(CListCtrlPlus& lines)
    {
        int count = 0;
        for (int line = lines.GetNextItem(-1, LVNI_SELECTED); line >= 0; line = lines.GetNextItem(line, LVNI_SELECTED))
            ++count;
        return count;
    }

    zodcm::StudiesSource m_source;
    ListPtr m_shown;
};

// The added one keeps row 0 apart from no selection, which answers 0. Rows 6 and 4 give 5 although
// 6 was selected first: the lowest row counts, not the earliest choice.
TEST_F(StudiesListDriven, HasSelectionAnswersTheFirstSelectedRowPlusOne)
{
    EXPECT_EQ(list->HasSelection(), 0);
    SelectRow(6);
    SelectRow(4);
    EXPECT_EQ(list->HasSelection(), 5);
    SelectRow(0);
    EXPECT_EQ(list->HasSelection(), 1);
}

TEST_F(StudiesListDriven, ClearingTheSelectionKeepsOnlyTheListNamed)
{
    struct Case {
        const char* what;
        int keep; // -1 the studies list itself, 0 none, else the row whose embedded list is kept
        bool rowsKept;
        int linesKeptRow;
    };
    const Case cases[] = {
        {"none kept", 0, false, -1},
        {"the studies list kept", -1, true, -1},
        {"one embedded list kept", 5, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selected anew in each round, because the round before cleared some of it.
        SelectRow(0);
        SelectRow(4);
        for (const int row : {1, 5}) {
            Lines(row).SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            Lines(row).SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        }
        list->m_seriesListFocusRow = 5;
        // Zero can stand for none because row 0 holds no embedded list.
        const HWND keep = c.keep < 0 ? ListWindow() : c.keep > 0 ? Lines(c.keep).GetSafeHwnd() : nullptr;
        if (keep == nullptr)
            list->ClearSelection();
        else
            list->ClearSelection(keep);
        EXPECT_EQ(SelectedRows(), c.rowsKept ? (std::vector<int>{0, 4}) : std::vector<int>{});
        // The focus row is reset in every case, even when the list of that very row is the one
        // kept.
        EXPECT_EQ(list->m_seriesListFocusRow, -1);
        for (const int row : {1, 5})
            EXPECT_EQ(SelectedLines(Lines(row)), row == c.linesKeptRow ? 2 : 0) << "lines of row " << row;
    }
}

TEST_F(StudiesListDriven, ReloadingEmptiesTheViewAndTakesThePagesSourceKey)
{
    // Only the page's key changes here; the list picks it up when it reloads.
    owner.sourceKey = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kWorklist);
    list->Reload(true);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(list->m_sourceKey.kind, zodcm::StudiesSourceKey::kWorklist);
    EXPECT_EQ(list->m_sourceKey.serial, -1);
}

TEST_F(StudiesListDriven, ForgettingThePositionEmptiesOnlyTheShownSourcesPosition)
{
    const zodcm::StudiesSourceKey worklist(zodcm::StudiesSourceKey::kWorklist);
    StudiesSourceRegistry::StorePosition(m_source.key, "5.3", "5.1");
    StudiesSourceRegistry::StorePosition(worklist, "9.1", "9.2");
    // Set by hand so that the list names the source whose position is to be forgotten.
    list->m_sourceKey = m_source.key;
    list->m_rememberedRow = 4;

    list->ForgetPosition();
    EXPECT_EQ(list->m_rememberedRow, -1);
    // Starts as a text no position holds, so that an output left untouched is not mistaken for an
    // emptied one.
    std::string focused = "?";
    std::string top = "?";
    StudiesSourceRegistry::GetPosition(m_source.key, focused, top);
    EXPECT_EQ(focused, "");
    EXPECT_EQ(top, "");
    StudiesSourceRegistry::GetPosition(worklist, focused, top);
    EXPECT_EQ(focused, "9.1");
    EXPECT_EQ(top, "9.2");
}

TEST_F(StudiesListDriven, RemovingAllRowsClosesTheEmbeddedLists)
{
    const HWND first = Lines(1).GetSafeHwnd();
    const HWND second = Lines(5).GetSafeHwnd();
    list->RemoveAllRows();
    EXPECT_TRUE(list->m_rows.empty());
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
}

// The windows told of their destruction, in order, while a recorder lives. One recorder at a
// time: the hook has no room for an object of its own.
class DestructionRecorder {
public:
    // Hooks this thread only, so no module handle is needed. The hook sees messages sent to a
    // window before the window's own procedure does.
    DestructionRecorder() { m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId()); }
    ~DestructionRecorder()
    {
        // Unhooked before the record is emptied, so nothing is added afterwards and the next
        // recorder starts with an empty one.
        if (m_hook != nullptr)
            UnhookWindowsHookEx(m_hook);
        s_destroyed.clear();
    }
    // A copy would unhook the same handle a second time.
    DestructionRecorder(const DestructionRecorder&) = delete;
    DestructionRecorder& operator=(const DestructionRecorder&) = delete;

    bool IsSet() const { return m_hook != nullptr; }
    const std::vector<HWND>& Destroyed() const { return s_destroyed; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The message may be read only when the code is HC_ACTION, so the code is tested first.
        // Every call is passed on to the next hook either way.
        if (code == HC_ACTION && call->message == WM_DESTROY)
            s_destroyed.push_back(call->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::vector<HWND> s_destroyed;
    HHOOK m_hook = nullptr;
};

TEST_F(StudiesListDriven, DestroyingTheListDestroysItsEmbeddedListsFirst)
{
    const HWND window = ListWindow();
    const HWND first = Lines(1).GetSafeHwnd();
    const HWND second = Lines(5).GetSafeHwnd();
    const StudyPtr study = FindStudy(m_shown, "5.1");
    // Both counts include the references this test holds itself, so only the drop by one is
    // compared, not a fixed number.
    const long shownCount = m_shown->use_count();
    const long studyCount = study->use_count();
    DestructionRecorder recorder;
    ASSERT_TRUE(recorder.IsSet());
    list.reset();
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_FALSE(::IsWindow(window));
    // A window destroyed with its parent hears of it after the parent; the rows' lists go before.
    std::vector<HWND> order;
    // Other windows of the thread may be destroyed too, so only the three of interest are kept, in
    // the order recorded.
    for (const HWND destroyed : recorder.Destroyed())
        if (destroyed == window || destroyed == first || destroyed == second)
            order.push_back(destroyed);
    EXPECT_EQ(order, (std::vector<HWND>{first, second, window}));
    EXPECT_EQ(m_shown->use_count(), shownCount - 1) << "the list shown is released";
    EXPECT_EQ(study->use_count(), studyCount - 1) << "the study's row is gone";
}
}
