// pydicom's samples filed into a temporary local store and opened through the main frame's own
// study loading queue with the program's load job, the main frame made as the application makes
// it: what the frame hears when the load ends, what it tells the other receivers, how its window
// comes up and which tool pages the loaded objects call for.
#include "registration/CLoadStudy.h"
#include "settings/WindowPlacement.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyLoadJob.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/main/LoadingFakes.h"
#include "tests/studies/ImportTestSupport.h"
#include "tests/studies/StudyLoaderTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace studies_loaded_end_to_end {

using loadingfakes::ReactionRecordingFrame;

const std::string kLoadRoot = studytest::kRoot + "125.";

class StudiesLoadedEndToEnd : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        m_state.state->localStudies = m_store.GetStore();
        RegisterLoadStudy();
        frames::RegisterFrameServices();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->GetQueueManager().StopLoader();
        MainFrameTest::TearDown();
        OpenStudies().RemoveAllStudies();
        IStudyLoadJob::RegisterMaker(nullptr);
    }

    // The main frame as the application makes it, with a stored placement of its own.
    void MakeFrame()
    {
        m_frame = LoadFrameFrom<ReactionRecordingFrame>(128);
        ASSERT_NE(m_frame, nullptr);
        ASSERT_EQ(ApplicationFrames::MainFrame(), static_cast<IMainFrame*>(m_frame));
        ASSERT_NE(m_frame->SetWindowPos(nullptr, 30, 20, 600, 420, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);
        Settings::SaveWindowPlacement(CMainFrame::kPlacementName, m_frame->GetSafeHwnd());
        ASSERT_NE(m_frame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE), FALSE);
    }

    // The stored record of the study the copy of MR_small was filed in, under new UIDs.
    STUDY StoreMRStudy(const std::string& name)
    {
        const std::string uid = kLoadRoot + name;
        studytest::CopySpec copy;
        copy.sample = "MR_small.dcm";
        copy.studyUid = uid;
        copy.seriesUid = uid + ".1";
        copy.sopUid = uid + ".1.1";
        EXPECT_TRUE(m_store.Add(copy));
        return RecordOf(uid);
    }
    // The stored record of the RLE-compressed two-frame sample, filed as it is.
    STUDY StoreMultiFrameStudy()
    {
        const auto object = m_store.Raw().Add(studytest::kPydicom + "SC_rgb_rle_2frame.dcm");
        EXPECT_TRUE(object);
        return RecordOf(object ? object->GetStudyInstanceUID() : std::string());
    }
    STUDY RecordOf(const std::string& uid)
    {
        STUDY record;
        EXPECT_TRUE(m_store.GetStore()->FindStudyRecord(uid, record)) << uid;
        return record;
    }

    // Serves the frame's thread until `count` studies were reported loaded in all.
    bool ServeUntilLoaded(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (m_reports.StudiesWith(StudyLoadProgress::kLoaded).size() < count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            qvtest::DrainQueue();
        }
        qvtest::DrainQueue();
        return true;
    }

    // The loading dialog's part around a load that is not in the background: the panels read
    // the studies, the open studies are remembered, the load starts; once its studies arrived
    // the dialog ends with OK and the frame comes forward.
    bool LoadAsTheDialogDoes(const std::vector<STUDY>& records, std::size_t loadedAfter)
    {
        IMainFrame& main = *m_frame;
        main.RefreshStudyPanels(true);
        main.RememberOpenSeries();
        if (!m_frame->GetQueueManager().LoadStudies(m_frame, records, {}, false) || !ServeUntilLoaded(loadedAfter))
            return false;
        main.SetBackgroundLoading(false);
        main.FinishStudyOpening(m_frame);
        return true;
    }

    studytest::GlobalStateGuard m_state;
    importtest::CleanImportState m_clean;
    qvtest::SourceBudgets m_budgets;
    studytest::SampleStore m_store;
    loadingfakes::Watchers m_watchers;
    loadingtest::ReportRecorder m_reports;
    framestest::NotificationRecorder<NotificationCode::StudyContentChanged> m_studiesChanged;
    ReactionRecordingFrame* m_frame = nullptr;
};

TEST_F(StudiesLoadedEndToEnd, AnMRStudyArrivesOnceAndItsObjectsCallForTheirPages)
{
    MakeFrame();
    const STUDY mr = StoreMRStudy("1");
    ASSERT_TRUE(LoadAsTheDialogDoes({mr}, 1));

    ASSERT_EQ(m_frame->reactions.size(), 1u) << "the load ends once";
    const loadingfakes::Reaction& reaction = m_frame->reactions[0];
    EXPECT_EQ(reaction.thread, ::GetCurrentThreadId());
    EXPECT_FALSE(reaction.deferred);
    EXPECT_EQ(reaction.change.firstLoaded, 1);
    EXPECT_EQ(reaction.change.newSeries, 1);
    EXPECT_EQ(reaction.change.newWaveform, 0);
    EXPECT_EQ(m_studiesChanged.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{3, 0}}));

    // The window came up where the user left it, the layouts were read once, and it is in front.
    RECT rect{};
    ::GetWindowRect(m_frame->GetSafeHwnd(), &rect);
    EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}),
              (std::vector<LONG>{30, 20, 600, 420}));
    EXPECT_NE(::IsWindowVisible(m_frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(m_watchers.log.layoutReads, 1);
    EXPECT_EQ(::GetForegroundWindow(), m_frame->GetSafeHwnd());
    // The model was handed on: the index of key objects saw the study, the signatures its object.
    ASSERT_FALSE(m_watchers.log.keyObjectIndexes.empty());
    ASSERT_EQ(m_watchers.log.keyObjectIndexes.back().size(), 1u);
    EXPECT_EQ(m_watchers.log.keyObjectIndexes.back()[0]->GetStudyInstanceUID(), mr.studyInstanceUID);
    EXPECT_EQ(m_watchers.log.signatureBatches, (std::vector<std::size_t>{1}));

    // The frame's reaction arranged the new study: the tool pages an MR with plane geometry calls
    // for, and the working areas filled with its series, mammography included.
    EXPECT_EQ(m_watchers.log.pages, (std::set<int>{3, 4, 5, 7}));
    EXPECT_EQ(m_watchers.log.fills, (std::vector<bool>{false}));

    // A second load compares with the studies open before it: nothing appears for the first
    // time, so the user's arrangement stays, and the multi-frame series adds the subtraction page.
    const STUDY multiFrame = StoreMultiFrameStudy();
    ASSERT_TRUE(LoadAsTheDialogDoes({multiFrame}, 2));
    ASSERT_EQ(m_frame->reactions.size(), 2u);
    EXPECT_EQ(m_frame->reactions[1].change.firstLoaded, 0);
    EXPECT_EQ(m_frame->reactions[1].change.newSeries, 1);
    EXPECT_EQ(m_watchers.log.pages, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(m_watchers.log.fills, (std::vector<bool>{false}));
    EXPECT_EQ(m_studiesChanged.received.size(), 2u);
}

TEST_F(StudiesLoadedEndToEnd, TwoStudiesOfOneBackgroundLoadAreReportedTogether)
{
    MakeFrame();
    const STUDY mr = StoreMRStudy("3");
    const STUDY multiFrame = StoreMultiFrameStudy();
    ASSERT_TRUE(m_frame->GetQueueManager().LoadStudies(m_frame, {mr, multiFrame}, {}, true));
    ASSERT_TRUE(ServeUntilLoaded(2));

    // The loader held the arrangement back from the first study on: nothing was arranged yet,
    // and the snapshot from before the load stayed while the second study was remembered.
    EXPECT_TRUE(m_frame->IsArrangementDeferred());
    EXPECT_TRUE(m_frame->reactions.empty());
    EXPECT_TRUE(m_studiesChanged.received.empty());

    // The idle processing catches up.
    m_frame->OnStudiesLoaded(true);
    ASSERT_EQ(m_frame->reactions.size(), 1u);
    EXPECT_TRUE(m_frame->reactions[0].deferred);
    EXPECT_EQ(m_frame->reactions[0].change.firstLoaded, 1) << "compared with the open studies before both";
    EXPECT_EQ(m_frame->reactions[0].change.newSeries, 1);
    EXPECT_EQ(m_watchers.log.keyObjectIndexes.back().size(), 2u);
    EXPECT_EQ(m_watchers.log.signatureBatches, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(m_studiesChanged.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{3, 0}}));
    // A catch-up offers the pages of both studies but leaves the working areas alone.
    EXPECT_EQ(m_watchers.log.pages, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(m_watchers.log.fills.empty());
}

}
