// The focused and the top study remembered with the source's studies list, restored when the
// source is shown again (also by another list control), and the first row selected when a page
// shows a source.
#include "tests/browser/refresh/RefreshScene.h"

#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace refreshtest;

// Sixty studies of the local store sorted by date: row i shows "Patient i", study "5.i".
class RememberedPosition : public RefreshScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RefreshScene::SetUp());
        Publish(MakeStudiesList(NumberedRecords("5", kStudies)));
        StoreSortKey(5);
        // The position is kept with the source and outlives a list control, so it is emptied here;
        // two empty UIDs mean that nothing is remembered.
        StudiesSourceRegistry::StorePosition(LocalKey(), "", "");
        list->Reload(false);
        qvtest::PumpDialogInput();
        ASSERT_EQ(ItemCount(), kStudies);
        // The bounds keep the cases meaningful: with more than 12 rows a page, row 30 is in sight
        // below top row 20, and with fewer than 30 the 60 rows can scroll far enough for top rows
        // 20 and 21.
        ASSERT_GT(list->GetCountPerPage(), 12) << "the tests' rows 10 and 20 are a page apart";
        ASSERT_LT(list->GetCountPerPage(), 30);
    }

    static constexpr int kStudies = 60;
    static std::string Uid(int row) { return "5." + std::to_string(row); }

    // Scrolls `shown` so that `top` is its top row.
    static void ScrollTo(CStudiesListCtrl& shown, int top)
    {
        // Scroll takes a distance in pixels, not a target: from top row 5 to 20 it is 15 row
        // heights, and a negative distance scrolls back up.
        shown.Scroll(SIZE{0, (top - shown.GetTopIndex()) * RowHeight(shown)});
        qvtest::PumpDialogInput();
        ASSERT_EQ(shown.GetTopIndex(), top);
    }
    void FocusRow(int row) const
    {
        LVITEMW item{};
        // Only the focus bit is in the mask, so the selection stays as it is and a row can have
        // the focus without being selected.
        item.stateMask = LVIS_FOCUSED;
        item.state = LVIS_FOCUSED;
        ::SendMessageW(ListWindow(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static std::pair<std::string, std::string> Remembered()
    {
        std::pair<std::string, std::string> position;
        StudiesSourceRegistry::GetPosition(LocalKey(), position.first, position.second);
        return position;
    }
};

TEST_F(RememberedPosition, TheFocusedStudyIsTheGivenOneOrTheFocusedOrLastSelectedRowsStudy)
{
    struct Case {
        const char* what;
        int top;
        int given; // the row of the given study; -1 none
        std::vector<int> selected;
        int focused;
        std::pair<std::string, std::string> remembered;
    };
    // With rows 25 and 30 selected, focus on 25 gives study 5.25, while focus on the unselected
    // row 27 gives 5.30, the last selected one. A study passed in wins over both.
    const Case cases[] = {
        {"the given study", 20, 40, {25}, 25, {Uid(40), Uid(20)}},
        {"the selected row with the focus", 20, -1, {25, 30}, 25, {Uid(25), Uid(20)}},
        {"the last selected row when the focus is elsewhere", 20, -1, {25, 30}, 27, {Uid(30), Uid(20)}},
        {"nothing selected: only the top study, the focused one stays", 10, -1, {}, 27, {"old", Uid(10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Marker values show which half was written: in the last case "old" survives while "old
        // top" is replaced by 5.10.
        StudiesSourceRegistry::StorePosition(LocalKey(), "old", "old top");
        ScrollTo(*list, c.top);
        list->ClearSelection();
        for (const int row : c.selected)
            SelectRow(row);
        // Set after the selection, so that this row has the focus whatever selecting did to it.
        FocusRow(c.focused);
        list->RememberPosition(c.given >= 0 ? list->m_rows[static_cast<std::size_t>(c.given)].study.get() : nullptr);
        EXPECT_EQ(Remembered(), c.remembered);
    }
}

TEST_F(RememberedPosition, TheTopStudyIsTheFirstStudyRowFromTheTopRowOn)
{
    // Patient 19's row opened into its embedded list: rows 20 " Patient 19", 21-23 spacers.
    ExpandByHand(19, {}, {MakeSeries("s1", 1), MakeSeries("s2", 2), MakeSeries("s3", 3)});
    // The opened row adds its own study's row and three spacers, which moves Patient 20 from row
    // 20 to row 24.
    ASSERT_EQ(RowName(list->m_rows[24]), "Patient 20");
    ScrollTo(*list, 21);
    list->RememberPosition(nullptr);
    // Top row 21 is a spacer without a study. The search goes down past 22 and 23 to row 24 and
    // yields 5.20; going up would have found Patient 19. The focused study is still empty from
    // SetUp because nothing is selected.
    EXPECT_EQ(Remembered(), std::make_pair(std::string(), Uid(20)));
}

TEST_F(RememberedPosition, RestoringWithoutRememberedStudiesSelectsNothingAndDoesNotScroll)
{
    struct Case {
        const char* what;
        std::string focused;
        std::string top;
    };
    // The last case shows that a top study alone has no effect: row 40 is listed, yet without a
    // focused study the list does not scroll to it.
    const Case cases[] = {
        {"nothing remembered", "", ""},
        {"studies no longer listed", "gone", "gone too"},
        {"only a top study", "", Uid(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from row 5 makes a stray scroll visible, whether to the top or to row 40.
        ScrollTo(*list, 5);
        list->ClearSelection();
        StudiesSourceRegistry::StorePosition(LocalKey(), c.focused, c.top);
        list->RestorePosition();
        qvtest::PumpDialogInput();
        EXPECT_EQ(list->m_rememberedRow, -1);
        EXPECT_EQ(SelectedRows(), std::vector<int>{});
        EXPECT_EQ(list->GetTopIndex(), 5);
    }
}

TEST_F(RememberedPosition, RestoringScrollsByTheTopStudysRowsAndSelectsTheFocusedStudy)
{
    struct Case {
        const char* what;
        int focused;
        int top; // -1: a study no longer listed
        int topIndexAfter;
    };
    // In the second case top row 20 would push focused row 10 out of sight, so the list stays at
    // 0, where row 10 is already visible. The -2 stands for no exact top row: the check is then
    // only that row 40 lies within the page.
    const Case cases[] = {
        {"both remembered", 30, 20, 20},
        {"the focused study above the top study: no scroll", 10, 20, 0},
        {"the top study gone: scrolled into view only", 40, -1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollTo(*list, 0);
        // A selection that restoring has to drop, leaving the focused study's row as the only
        // selected one.
        SelectRow(3);
        StudiesSourceRegistry::StorePosition(LocalKey(), Uid(c.focused), c.top >= 0 ? Uid(c.top) : "gone");
        list->RestorePosition();
        qvtest::PumpDialogInput();
        EXPECT_EQ(list->m_rememberedRow, c.focused);
        EXPECT_EQ(SelectedRows(), std::vector<int>{c.focused}) << "the other selection goes";
        EXPECT_EQ(FocusedRow(), c.focused);
        EXPECT_EQ(::GetFocus(), ListWindow());
        const int top = list->GetTopIndex();
        if (c.topIndexAfter >= 0) {
            EXPECT_EQ(top, c.topIndexAfter);
        } else {
            EXPECT_LE(top, c.focused);
            EXPECT_GT(top + list->GetCountPerPage(), c.focused);
        }
    }
}

// The position belongs to the source's studies list: a new list control on a new page finds it.
TEST_F(RememberedPosition, ANewListControlShowingTheSourceAgainRestoresThePosition)
{
    ScrollTo(*list, 20);
    SelectRow(30);
    FocusRow(30);
    list->RememberPosition(nullptr);
    // Both the window and the control object go, so whatever the new control restores can only
    // come from the position stored with the source.
    page.DestroyWindow();
    list.reset();
    qvtest::PumpDialogInput();

    using Builder = qvtest::DialogTemplateBuilder;
    Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, kListWidth + 8, kListHeight + 8, L"Studies", 8, L"MS Shell Dlg");
    builder.Add({L"SysListView32", L"", kListId, ListStyle(), 4, 4, kListWidth, kListHeight});
    const std::vector<std::uint32_t> bytes = builder.Build();
    // Declared before the page, which holds a plain pointer to it, so that the control is
    // destroyed after the page.
    auto shown = std::make_unique<CStudiesListCtrl>(&owner);
    StudiesPage again;
    // Set before the dialog is created, because the page takes the control over during creation,
    // as the tookOver check confirms.
    again.list = shown.get();
    ASSERT_TRUE(again.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
    ASSERT_TRUE(again.tookOver);
    ::SetActiveWindow(again.GetSafeHwnd());
    qvtest::PumpDialogInput();
    shown->SetupColumns(nullptr, nullptr, false);
    // Passing false keeps Reload from selecting the first row, so the selection checked below is
    // the work of RestorePosition.
    shown->Reload(false);
    shown->RestorePosition();
    qvtest::PumpDialogInput();

    EXPECT_EQ(shown->m_rememberedRow, 30);
    EXPECT_EQ(shown->GetTopIndex(), 20);
    EXPECT_EQ(shown->GetNextItem(-1, LVNI_SELECTED), 30);
    EXPECT_EQ(shown->GetNextItem(30, LVNI_SELECTED), -1);
    EXPECT_EQ(shown->GetNextItem(-1, LVNI_FOCUSED), 30);
    EXPECT_EQ(::GetFocus(), shown->GetSafeHwnd());
    SaveScreenWhenAsked("studies-list-position-restored.png");

    shown->RemoveAllRows();
    again.DestroyWindow();
    qvtest::PumpDialogInput();
}

// ------------------------------------------------------------------ showing a source

TEST_F(RefreshScene, ShowingASourceSelectsTheFirstRowOnlyWhenAskedAndThereIsOne)
{
    struct Case {
        const char* what;
        int studies;
        bool selectFirst;
        int rememberedBefore;
        std::vector<int> selected;
    };
    // The second case follows one that left row 0 selected and expects no selection, so Reload
    // must not carry the old one over.
    const Case cases[] = {
        {"asked", 30, true, -1, {0}},
        {"not asked", 30, false, -1, {}},
        {"asked, no rows", 0, true, -1, {}},
        {"a row remembered before is forgotten by the refill", 30, true, 7, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Publish(MakeStudiesList(NumberedRecords("7", c.studies)));
        StoreSortKey(5);
        // An empty key, so that the later comparison passes only if Reload takes the key from the
        // page.
        list->m_sourceKey = zodcm::StudiesSourceKey();
        list->m_rememberedRow = c.rememberedBefore;
        // A refill with nothing selected keeps the focus at its index and scrolls there; a
        // leftover 25 therefore tests that selecting the first row brings the list back to the
        // top.
        list->m_focusRow = 25;
        list->Reload(c.selectFirst);
        qvtest::PumpDialogInput();
        EXPECT_EQ(list->m_sourceKey, LocalKey()) << "the page's source";
        EXPECT_EQ(ItemCount(), c.studies);
        EXPECT_EQ(list->m_rememberedRow, -1);
        EXPECT_EQ(SelectedRows(), c.selected);
        if (!c.selected.empty()) {
            EXPECT_EQ(list->GetTopIndex(), 0) << "the first row is in view";
        }
    }
}

}
