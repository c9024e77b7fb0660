// The studies of a local store of pydicom's dicomdirtests files (two patients, six studies)
// shown by the list, re-sorted by clicks on a column header: the chosen studies stay chosen
// wherever the new order puts them, and the click remembers the position with the source.
#include "tests/browser/refresh/RefreshScene.h"

#include "browser/list/StudyTexts.h"
#include "dicom/StudyQuery.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/ui/controls/ControlInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace refreshtest;

// Fills a local store with real DICOM files, searches it and publishes the result, then clicks the
// patient name header twice and compares the rows, the selection, the sort key and the remembered
// position after each click. SetUp has to succeed first, because the expected rows are the studies
// of exactly these three folders. Rows are compared as short texts, so a check follows a study to
// its new row instead of relying on a row number that a sort can change.
class StoreRefill : public RefreshScene {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(RefreshScene::SetUp());
        const std::filesystem::path files = std::filesystem::path(QV_PYDICOM_TEST_FILES) / "dicomdirtests";
        int added = 0;
        for (const char* patientFolder : {"77654033", "98892001", "98892003"})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(files / patientFolder))
                if (entry.is_regular_file()) {
                    ASSERT_TRUE(m_store.Raw().Add(entry.path().string())) << entry.path();
                    ++added;
                }
        ASSERT_EQ(added, 31);
        m_state.state->localStudies = m_store.GetStore();
        zodcm::StudiesSource local;
        local.key = LocalKey();
        const ListPtr studies(new DicomServices::StudiesList());
        ASSERT_TRUE(owner.services.SearchLocalStudies(local, studies, StudyQuery{}));
        Publish(studies);
    }

    // Each row as its patient's family name and its description.
    std::vector<std::wstring> Rows(const std::vector<int>& rows) const
    {
        std::vector<std::wstring> texts;
        for (const int row : rows) {
            // Without a blank in the name, find gives npos and substr takes the whole text. An
            // empty description leaves a text that ends in the slash, as "Doe^Peter/".
            const std::wstring name = list->GetCellText(row, browser::kPatientNameColumn);
            texts.push_back(name.substr(0, name.find(L' ')) + L"/" +
                            list->GetCellText(row, browser::kDescriptionColumn));
        }
        return texts;
    }
    std::vector<std::wstring> AllRows() const
    {
        std::vector<int> rows;
        // A negative count would become a huge size in the cast, so it is raised to zero first.
        rows.reserve(static_cast<std::size_t>(std::max(ItemCount(), 0)));
        for (int row = 0; row < ItemCount(); ++row)
            rows.push_back(row);
        return Rows(rows);
    }
    // The item is an index among the visible columns, so callers convert a column with
    // ColumnToVisible. The click lands in the middle of the item, away from the divider edges
    // where a header starts resizing.
    void ClickHeaderItem(int item) const
    {
        const HWND header = list->GetHeaderCtrl()->GetSafeHwnd();
        RECT rect{};
        ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        qvtest::ClickOnScreen(
            uitest::ClientOnScreen(header, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}));
        qvtest::PumpDialogInput();
    }

    studytest::SampleStore m_store;
    // Declared after the store and therefore destroyed before it, while the store still exists.
    studytest::GlobalStateGuard m_state;
};

TEST_F(StoreRefill, ChosenStudiesStayChosenWhenAHeaderClickSortsTheRowsAgain)
{
    list->Reload(true);
    qvtest::PumpDialogInput();
    // Nothing stored for the store: newest first.
    const std::wstring carotids = L"Doe^Peter/Carotids";
    const std::wstring mra = L"Doe^Peter/Brain-MRA";
    const std::wstring brain = L"Doe^Peter/Brain";
    const std::wstring peterCt = L"Doe^Peter/";
    const std::wstring spine = L"Doe^Archibald/XR C Spine Comp Min 4 Views";
    const std::wstring head = L"Doe^Archibald/CT, HEAD/BRAIN WO CONTRAST";
    ASSERT_EQ(AllRows(), (std::vector<std::wstring>{carotids, mra, brain, peterCt, spine, head}));
    ASSERT_EQ(SelectedRows(), std::vector<int>{0}) << "the first row chosen";
    // Dropping row 0 and adding rows 2 and 5 leaves one study of each patient chosen, brain and
    // head.
    SelectRow(0, false);
    SelectRow(2);
    SelectRow(5);

    struct Step {
        // Negative for a descending sort; a second click on the same column flips the sign.
        int key; // after the click on the patient name
        std::vector<std::wstring> rows;
        std::vector<std::wstring> chosen;
    };
    // The steps build on each other. Descending by name puts Peter before Archibald, as newest
    // first already did, so the first click moves nothing. The second reverses all six rows: brain
    // goes from row 2 to 3 and head from 5 to 0, so head now leads the chosen ones.
    const Step steps[] = {
        {-2, {carotids, mra, brain, peterCt, spine, head}, {brain, head}},
        {2, {head, spine, peterCt, brain, mra, carotids}, {head, brain}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ClickHeaderItem(list->ColumnToVisible(browser::kPatientNameColumn));
        EXPECT_EQ(Settings::GetDicomListSortColumn(kLocalListName), step.key);
        EXPECT_EQ(list->m_sortKey, step.key);
        EXPECT_EQ(AllRows(), step.rows);
        EXPECT_EQ(Rows(SelectedRows()), step.chosen);
        EXPECT_EQ(HeaderArrow(), std::make_pair(list->ColumnToVisible(browser::kPatientNameColumn), step.key < 0));

        // The choice the page receives: each study as a whole, with its record.
        std::vector<std::string> chosen;
        for (const SelectedStudy& choice : list->GetSelectedStudies()) {
            EXPECT_EQ(choice.tag, 1);
            EXPECT_FALSE(choice.parentStudy);
            chosen.push_back(choice.study.studyInstanceUID);
        }
        std::vector<std::string> selectedUIDs;
        for (const int row : SelectedRows())
            selectedUIDs.push_back(list->m_rows[static_cast<std::size_t>(row)].GetStudyUID());
        EXPECT_EQ(chosen, selectedUIDs);

        // The click remembered the top study, the first row's.
        std::string focused;
        std::string top;
        StudiesSourceRegistry::GetPosition(LocalKey(), focused, top);
        EXPECT_EQ(top, list->m_rows[0].GetStudyUID());
    }
}

}
