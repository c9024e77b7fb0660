// Opening the chosen studies: the load requests the explorer's command hands to the study loading
// dialog, and the question about the open studies as the explorer's modal run answers it, up to
// what the main frame's queue manager receives.
#include "tests/browser/explorer/ExplorerScene.h"

#include "app/core/LanguagePacks.h"
#include "browser/explorer/ShowStudiesExplorer.h"
#include "browser/list/SelectedStudy.h"
#include "dicom/SERIES.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/Profile.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/browser/OpenStudiesOfTest.h"
#include "tests/ui/dialogs/ModalLoopScript.h"

#include <algorithm>

namespace {

using browsertest::kArchibaldCrUid;
using browsertest::kArchibaldCtUid;
using explorertest::ExplorerScene;
using explorertest::RecordingQueueManager;

std::vector<std::string> SeriesUidsOf(const STUDY& record)
{
    std::vector<std::string> uids;
    for (const SERIES& series : record.series)
        uids.push_back(series.seriesInstanceUID);
    return uids;
}

class ExplorerOpening : public ExplorerScene {};

// Archibald's CT of 1995 chosen whole, then two of the three series of his CR of 2001, the last
// first: the requests keep the order of the choice (the loader, not the explorer, puts a
// patient's newest study first) and name exactly the chosen series.
TEST_F(ExplorerOpening, EachOpenCommandLoadsTheChosenStudiesInChoiceOrderWithTheirChosenSeries)
{
    const browsertest::StudyPtr ct = m_doe.Find("Doe^Archibald", "CT, HEAD/BRAIN WO CONTRAST");
    const browsertest::StudyPtr cr = m_doe.Find("Doe^Archibald", "XR C Spine Comp Min 4 Views");
    ASSERT_TRUE(ct && cr);
    STUDY crRecord;
    cr->Read([&](const STUDY& record) { crRecord = record; });
    std::vector<SERIES> crSeries;
    ASSERT_TRUE(m_services.GetStudySeries(crRecord, crSeries));
    ASSERT_EQ(crSeries.size(), 3u);
    const std::vector<std::string> chosenSeries = {crSeries[2].seriesInstanceUID, crSeries[0].seriesInstanceUID};

    StudiesContainer_C elsewhere;
    const auto leftOver = elsewhere.OpenStudy(loadingtest::StoredRecord("1.2.826.0.1.3680043.10.543.204.9"), false);
    ASSERT_TRUE(leftOver);

    for (const UINT command : {CStudiesExplorer::kOpenStudyCommand, CStudiesExplorer::kOpenWorklistStudyCommand,
                               CStudiesExplorer::kOpenReceivedSentStudyCommand}) {
        SCOPED_TRACE(command);
        OpenStudies().AddLoadedStudy(leftOver);
        ASSERT_EQ(OpenStudies().GetLoadedStudies().size(), 1u);
        const std::size_t before = m_queue.Requests().size();

        CStudiesExplorer explorer(nullptr, 0, CStudiesExplorer::kSearchPageBit);
        ASSERT_NE(explorer.GetSearchTab(), nullptr);
        std::vector<SelectedStudy>& chosen = explorer.GetSearchTab()->m_chosen;
        chosen.emplace_back(ct, 0);
        chosen.emplace_back(cr, 0);
        chosen.back().seriesUIDs = chosenSeries;

        EXPECT_EQ(explorer.CarryOutCommand(command), 1);
        const std::vector<RecordingQueueManager::Request> requests = m_queue.Requests();
        ASSERT_EQ(requests.size(), before + 1);
        const RecordingQueueManager::Request& request = requests.back();
        ASSERT_EQ(request.studies.size(), 2u);
        EXPECT_EQ(request.studies[0].studyInstanceUID, kArchibaldCtUid);
        EXPECT_TRUE(request.studies[0].series.empty()) << "the whole study";
        EXPECT_EQ(request.studies[1].studyInstanceUID, kArchibaldCrUid);
        EXPECT_EQ(SeriesUidsOf(request.studies[1]), chosenSeries);
        EXPECT_EQ(request.studies[1].patientName, "Doe^Archibald") << "a copy of the listed record";
        EXPECT_EQ(request.jobs, 0u);
        EXPECT_TRUE(request.background) << "OpenStudiesInBackground";
        EXPECT_EQ(request.loadedBefore, 0u) << "the loaded studies were forgotten first";
    }
    elsewhere.RemoveAllStudies();
}

// The window the explorer is opened for: it records the commands it gets, and closes the open
// studies on the command to close them before opening when told to.
class OwnerWindow final : public CWnd {
public:
    explicit OwnerWindow(browsertest::OpenStudiesOfTest& open) : m_open(open) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            if (LOWORD(wParam) == ID_CLOSE_PAT_BEFORE_OPENNING && closesStudies)
                m_open.container.RemoveAllStudies();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
    bool closesStudies = false;

private:
    browsertest::OpenStudiesOfTest& m_open;
};

// With a study open and the question on: the user's answer, and for Yes what the owner does
// with the command to close the open studies, decide whether the chosen study is loaded.
TEST_F(ExplorerOpening, TheAnswerAboutTheOpenStudiesAndTheOwnersClosingDecideWhatLoads)
{
    Profile::DeleteValue(L"Settings", L"IsAskCloseCurrentlyOpenedStudiesEnabled");
    Settings::ResetCache();
    const std::wstring question = LoadResourceStringPart(IDS_IF_CLOSE_OPENED_STUDIES, -1);
    ASSERT_FALSE(question.empty());

    struct Case {
        const char* what;
        int answer;
        bool ownerCloses;
        std::vector<UINT> ownerGets;
        bool loads;
    };
    const UINT close = ID_CLOSE_PAT_BEFORE_OPENNING;
    const Case cases[] = {
        {"yes, and the owner closes them", IDYES, true, {close}, true},
        {"yes, but a study stays open", IDYES, false, {close}, false},
        {"no: opened beside them", IDNO, false, {}, true},
        {"cancel: the explorer stays", IDCANCEL, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        browsertest::OpenStudiesOfTest open;
        ASSERT_TRUE(open.OpenOne("1.2.826.0.1.3680043.10.543.204.2"));
        OwnerWindow owner(open);
        ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        owner.closesStudies = c.ownerCloses;
        qvtest::MessageBoxRecorder boxes(c.answer);
        const std::size_t before = m_queue.Requests().size();

        qvtest::ModalLoopScript script;
        ASSERT_TRUE(script.IsReady());
        std::string chosenUid;
        bool stayedOpen = false;
        script.Queue([&] {
            CStudiesExplorer* explorer = CStudiesExplorer::GetOpenExplorer();
            ASSERT_NE(explorer, nullptr);
            CStudiesSearchDlg* page = explorer->GetSearchTab();
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->GetList().m_rows.size(), 6u);
            SelectOnly(*page, 1);
            chosenUid = page->GetList().m_rows[1].GetStudyUID();
            ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, CStudiesSearchDlg::kOpenButtonId, 0);
            if (c.answer == IDCANCEL) {
                // Still open with the row chosen; the user then closes it.
                stayedOpen = ::IsWindowVisible(explorer->GetSafeHwnd()) != FALSE &&
                             page->GetList().GetSelectedItems() == std::vector<int>{1};
                ::SendMessageW(explorer->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
            }
        });
        browser::ShowStudiesExplorer(&owner, 0, CStudiesExplorer::kSearchPageBit);
        EXPECT_TRUE(script.AllRan());
        EXPECT_EQ(CStudiesExplorer::GetOpenExplorer(), nullptr);
        EXPECT_EQ(boxes.Texts(), std::vector<std::wstring>{question});
        EXPECT_EQ(owner.commands, c.ownerGets);
        EXPECT_EQ(stayedOpen, c.answer == IDCANCEL);
        const std::vector<RecordingQueueManager::Request> requests = m_queue.Requests();
        ASSERT_EQ(requests.size(), before + (c.loads ? 1 : 0));
        if (c.loads) {
            ASSERT_EQ(requests.back().studies.size(), 1u);
            EXPECT_EQ(requests.back().studies[0].studyInstanceUID, chosenUid);
        }
        owner.DestroyWindow();
        qvtest::DrainQueue();
    }
}

}
