// The studies of a local store of pydicom's dicomdirtests files (two patients, six studies),
// sorted by the list's own order under several keys and shown as rows, with the texts of their
// cells.
#include "browser/list/CStudiesListCtrl.h"
#include "browser/list/StudyTexts.h"
#include "dicom/StudyQuery.h"
#include "tests/browser/TestListOwner.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace storeordertest {

using namespace browsertest;

// Fills a sample store with DICOM files and lists its studies through the local search, then lets
// each test sort that one list and read back cell texts. SetUp runs before each test and leaves
// the found studies in m_studies. RowsSortedBy reorders and reshows that same list, so it can be
// called repeatedly, and afterwards the cells can be read by row number.
class StoreStudiesOrder : public StudiesListScene {
protected:
    void SetUp() override
    {
        StudiesListScene::SetUp();
        const std::filesystem::path files = std::filesystem::path(QV_PYDICOM_TEST_FILES) / "dicomdirtests";
        int added = 0;
        // Folder names are not the patient IDs shown: Doe^Peter is listed as 98890234, which is
        // none of these three.
        for (const char* patientFolder : {"77654033", "98892001", "98892003"})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(files / patientFolder))
                if (entry.is_regular_file()) {
                    ASSERT_TRUE(m_store.Raw().Add(entry.path().string())) << entry.path();
                    ++added;
                }
        // A changed set of sample files stops the setup here, rather than showing up later as a
        // puzzling difference in row order.
        ASSERT_EQ(added, 31);
        m_state.state->localStudies = m_store.GetStore();
        m_source.key = zodcm::StudiesSourceKey(zodcm::StudiesSourceKey::kLocalStudies);
        m_studies = ListPtr(new DicomServices::StudiesList());
        ASSERT_TRUE(owner.services.SearchLocalStudies(m_source, m_studies, StudyQuery{}));
    }

    // The rows under the key, each as its modalities and description cells.
    std::vector<std::wstring> RowsSortedBy(int key)
    {
        // The comparator holds its own copy of the key and the state texts, so it does not refer
        // back to the list control when it runs.
        m_studies->SetSortFunction([key, texts = list->m_readingStateTexts](const STUDY& x, const STUDY& y) {
            return CompareStudies(x, y, key, texts) < 0;
        });
        // Rows left from an earlier key must go first, since the result is compared as a whole
        // with exactly six expected rows.
        list->RemoveAllRows();
        ShowStudies(m_studies, m_source);
        std::vector<std::wstring> rows;
        rows.reserve(list->m_rows.size());
        for (int row = 0; row < static_cast<int>(list->m_rows.size()); ++row)
            rows.push_back(list->GetCellText(row, browser::kModalitiesColumn) + L" " +
                           list->GetCellText(row, browser::kDescriptionColumn));
        return rows;
    }

    // Members are destroyed in reverse order, so m_state goes before the store that SetUp hands to
    // its state.
    studytest::SampleStore m_store;
    studytest::GlobalStateGuard m_state;
    zodcm::StudiesSource m_source;
    ListPtr m_studies;
};

// Doe^Archibald (77654033): CR "XR C Spine..." of 2001-01-01 00:00:00, CT of 1995-09-03 17:30:32.
// Doe^Peter (98890234): CT of 2001-01-01 00:00:00; MR "Brain" 02:51:09, "Brain-MRA" 04:53:57 and
// "Carotids" 05:07:43 of 2003-05-05.
TEST_F(StoreStudiesOrder, EachKeyOrdersTheStoresStudiesByItsChain)
{
    const std::wstring spine = L"CR XR C Spine Comp Min 4 Views";
    const std::wstring head = L"CT CT, HEAD/BRAIN WO CONTRAST";
    // This study has no description, so only the separating space follows the modality.
    const std::wstring peterCt = L"CT ";
    const std::wstring brain = L"MR Brain";
    const std::wstring mra = L"MR Brain-MRA";
    const std::wstring carotids = L"MR Carotids";
    struct Case {
        int key;
        std::vector<std::wstring> rows;
        const char* why;
    };
    // A negative key reverses the ties too. Under -6 the times run 17:30:32, 05:07:43, 04:53:57,
    // 02:51:09, then two studies at 00:00:00, where Doe^Peter comes before Doe^Archibald.
    const Case cases[] = {
        {-5, {carotids, mra, brain, peterCt, spine, head}, "newest first; one day and time: the name descending"},
        {5, {head, spine, peterCt, brain, mra, carotids}, "oldest first; one day and time: the name ascending"},
        {2, {head, spine, peterCt, brain, mra, carotids}, "by name, then date and time"},
        {-2, {carotids, mra, brain, peterCt, spine, head}, "by name descending, then newest"},
        {1, {head, spine, peterCt, brain, mra, carotids}, "by patient ID, then the name's chain"},
        {-6, {head, carotids, mra, brain, peterCt, spine}, "latest time first; midnight twice: the name"},
        {12, {peterCt, spine, head, mra, brain, carotids}, "by UID: a shorter UID before its longer ones"},
        {8, {spine, head, peterCt, brain, mra, carotids}, "by modality, then the name's chain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + ": " + c.why);
        // A failed expectation does not end the loop, so the remaining keys are still checked.
        EXPECT_EQ(RowsSortedBy(c.key), c.rows);
    }
}

TEST_F(StoreStudiesOrder, TheCellsShowTheStoredStudy)
{
    // This call also fills the list. Newest first puts the Carotids study in row 0, which the cell
    // checks below rely on.
    ASSERT_EQ(RowsSortedBy(-5).front(), L"MR Carotids");
    struct Case {
        int kind;
        const wchar_t* text;
    };
    const Case cases[] = {
        {browser::kStateColumn, L""},
        {browser::kPatientIdColumn, L"98890234"},
        {browser::kPatientNameColumn, L"Doe^Peter"},
        {browser::kSexColumn, L"M"},
        {browser::kBirthDateColumn, L""}, // none stored
        {browser::kStudyTimeColumn, L"05:07:43"},
        {browser::kStudyIdColumn, L"428"},
        {browser::kAccessionNumberColumn, L"428"},
        {browser::kStudyUidColumn, L"1.3.6.1.4.1.5962.1.1.0.0.0.1196533885.18148.0.427"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(list->GetCellText(0, c.kind), c.text);
    }
    // 2003-05-05 in the user's short date.
    const std::wstring date = list->GetCellText(0, browser::kStudyDateColumn);
    // Day and month are both 05, so their order in the user's format does not matter.
    EXPECT_NE(date.find(L"05"), std::wstring::npos) << "5 May 2003";
    // Row 5 is the last of six, the oldest study: the head CT of 1995.
    EXPECT_EQ(list->GetCellText(5, browser::kStudyTimeColumn), L"17:30:32");
}

} // namespace storeordertest
