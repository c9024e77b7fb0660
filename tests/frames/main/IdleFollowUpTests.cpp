// The main frame's idle follow-up of loading, over studies made in memory: the series whose image
// counts moved since the baseline reach the segments once every frame is idle, and an arrangement
// held back while studies loaded is caught up at the first idle pass that finds every frame idle.
#include "app/core/GuiThreadSlot.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/LoadingFakes.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace idle_follow_up_tests {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// A main frame that records its reactions to changed open studies and that a test can keep busy
// (as a modal state, a capture or a tracked menu would).
class BusyFrame final : public loadingfakes::ReactionRecordingFrame {
public:
    bool IsIdleForBackgroundWork() override { return !busy && ReactionRecordingFrame::IsIdleForBackgroundWork(); }
    bool busy = false;
};

class MainFrameIdleFollowUp : public framestest::MainFrameTest {
protected:
    void TearDown() override
    {
        MainFrameTest::TearDown();
        OpenStudies().ClearLoadedStudies();
        OpenStudies().RemoveAllStudies();
    }

    BusyFrame* MakeFrame()
    {
        BusyFrame* frame = LoadFrameFrom<BusyFrame>(128);
        if (frame != nullptr) {
            EXPECT_NE(frame->GetSegmentManager(), nullptr);
        }
        return frame;
    }
    StudyPtr OpenStudy(const std::string& name)
    {
        const StudyPtr study =
            m_closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "154.7." + name), false));
        EXPECT_TRUE(OpenStudies().InsertStudy(study));
        return study;
    }
    SeriesPtr MakeSeries(const StudyPtr& study, std::int32_t number)
    {
        const SeriesPtr series =
            m_maker.Series(number, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()), "MR");
        series->SetSeriesUID(study->GetStudyInstanceUID() + "." + std::to_string(number));
        return series;
    }
    SeriesPtr SeriesOf(const StudyPtr& study, std::int32_t number)
    {
        const SeriesPtr series = MakeSeries(study, number);
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        return series;
    }
    static std::uint32_t BaselineOf(const CMainFrame& frame, const SeriesPtr& series)
    {
        const auto& counts = frame.GetSeriesImageCounts();
        const auto found = counts.find(series);
        EXPECT_NE(found, counts.end());
        return found != counts.end() ? found->second : 0;
    }
    static const std::vector<std::set<SeriesPtr>>& Refreshed()
    {
        return viewfakes::TheWorld().segmentManager.seriesSetsRefreshed;
    }

    studytest::GlobalStateGuard m_state;
    viewfakes::FakeServices m_viewFakes;
    loadingfakes::Watchers m_watchers;
    studytest::StudyCloser m_closer;
    ordertest::SeriesMaker m_maker;
};

TEST_F(MainFrameIdleFollowUp, ASeriesThatGainedImagesSinceTheBaselineReachesTheSegmentsOnceEveryFrameIsIdle)
{
    BusyFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const StudyPtr study = OpenStudy("1");
    const SeriesPtr grows = SeriesOf(study, 1);
    const SeriesPtr stays = SeriesOf(study, 2);
    m_maker.Image(grows, 1);
    m_maker.Image(stays, 1);

    frame->OnLoadProgress();
    ASSERT_TRUE(frame->IsSeriesCheckPending());
    const std::uint32_t before = BaselineOf(*frame, grows);
    m_maker.Image(grows, 2);
    // More progress while the check waits keeps the baseline, so the new image is not missed.
    frame->OnLoadProgress();
    EXPECT_EQ(BaselineOf(*frame, grows), before);

    frame->busy = true;
    frame->OnIdle(0);
    EXPECT_TRUE(Refreshed().empty()) << "a busy frame holds the follow-up back";
    EXPECT_TRUE(frame->IsSeriesCheckPending());
    EXPECT_EQ(BaselineOf(*frame, grows), before);

    frame->busy = false;
    frame->OnIdle(1);
    EXPECT_TRUE(Refreshed().empty()) << "only the first idle pass compares";
    frame->OnIdle(0);
    EXPECT_EQ(Refreshed(), (std::vector<std::set<SeriesPtr>>{{grows}}));
    EXPECT_FALSE(frame->IsSeriesCheckPending());
    EXPECT_EQ(BaselineOf(*frame, grows), static_cast<std::uint32_t>(grows->GetChangeCount()));
    EXPECT_NE(BaselineOf(*frame, grows), before);

    frame->OnIdle(0);
    EXPECT_EQ(Refreshed().size(), 1u) << "the check ran once";
}

TEST_F(MainFrameIdleFollowUp, ASeriesNewSinceTheBaselineCountsOnlyWhileItsStudyLoads)
{
    struct Case {
        std::string name;
        bool loading;
        bool refreshed;
    };
    const Case cases[] = {
        {"its study still loads", true, true},
        {"its study has loaded", false, false},
    };
    BusyFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        viewfakes::TheWorld().segmentManager.seriesSetsRefreshed.clear();
        const StudyPtr study = OpenStudy(std::to_string(10 + ++number));
        if (test.loading)
            study->BeginLoading({}, true);
        // The baseline is kept in key order; the new series is the one that follows its last key.
        const SeriesPtr one = MakeSeries(study, 1);
        const SeriesPtr two = MakeSeries(study, 2);
        const SeriesPtr older = std::min(one, two);
        const SeriesPtr newer = std::max(one, two);
        ASSERT_TRUE(study->GetSeriesDict().Insert(older));
        m_maker.Image(older, 1);
        frame->OnLoadProgress();
        ASSERT_LT(std::prev(frame->GetSeriesImageCounts().end())->first, newer);
        ASSERT_TRUE(study->GetSeriesDict().Insert(newer));

        frame->OnIdle(0);

        const std::vector<std::set<SeriesPtr>> expected =
            test.refreshed ? std::vector<std::set<SeriesPtr>>{{newer}} : std::vector<std::set<SeriesPtr>>{};
        EXPECT_EQ(Refreshed(), expected);
        EXPECT_FALSE(frame->IsSeriesCheckPending());
        EXPECT_TRUE(frame->GetSeriesImageCounts().contains(newer)) << "the fresh snapshot is the baseline";
        if (test.loading)
            study->FinishLoading(nullptr);
        // The next case's baseline must hold only its own series: the keys are addresses, and a
        // series left open from this case could sort after that case's new one.
        OpenStudies().RemoveAllStudies();
    }
}

TEST_F(MainFrameIdleFollowUp, AnArrangementHeldBackWhileStudiesLoadedIsCaughtUpOnceEveryFrameIsIdle)
{
    BusyFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const StudyPtr study = OpenStudy("2");
    const SeriesPtr series = SeriesOf(study, 1);
    m_maker.Image(series, 1);
    frame->OnLoadProgress();
    frame->OnIdle(0);
    ASSERT_FALSE(frame->IsSeriesCheckPending());
    const std::uint32_t before = BaselineOf(*frame, series);

    frame->SetArrangementDeferred(true);
    m_maker.Image(series, 2);
    frame->OnLoadProgress();
    EXPECT_EQ(BaselineOf(*frame, series), before) << "a held-back arrangement keeps the baseline";
    EXPECT_TRUE(frame->IsSeriesCheckPending());

    frame->busy = true;
    frame->OnIdle(0);
    EXPECT_TRUE(frame->reactions.empty());
    EXPECT_TRUE(frame->IsArrangementDeferred());
    frame->busy = false;
    frame->OnIdle(1);
    EXPECT_TRUE(frame->reactions.empty()) << "only the first idle pass catches up";

    frame->OnIdle(0);
    ASSERT_EQ(frame->reactions.size(), 1u);
    EXPECT_TRUE(frame->reactions[0].deferred);
    EXPECT_FALSE(frame->IsArrangementDeferred());
    EXPECT_TRUE(Refreshed().empty()) << "the catch-up pass does nothing else";
    // The catch-up took the new images into its own baseline.
    EXPECT_FALSE(frame->IsSeriesCheckPending());
    EXPECT_EQ(BaselineOf(*frame, series), static_cast<std::uint32_t>(series->GetChangeCount()));

    frame->OnIdle(0);
    EXPECT_EQ(frame->reactions.size(), 1u);
}

}

namespace idle_follow_up_tests {

// The DICOM print frame on an interface thread of its own, which the catch-up must ask there.
class MainFrameIdleFollowUpAcrossThreads : public framestest::FrameThreadTest {
protected:
    void TearDown() override
    {
        if (m_printThread != nullptr)
            GetDicomPrintThreadSlot().Forget(m_printThread);
        FrameThreadTest::TearDown();
    }

    studytest::GlobalStateGuard m_state;
    viewfakes::FakeServices m_viewFakes;
    loadingfakes::Watchers m_watchers;
    framestest::CFrameGuiThread* m_printThread = nullptr;
};

TEST_F(MainFrameIdleFollowUpAcrossThreads, ABusyPrintFrameOnItsOwnThreadHoldsTheCatchUpBack)
{
    BusyFrame* frame = LoadFrameFrom<BusyFrame>(128);
    ASSERT_NE(frame, nullptr);
    framestest::TestFrame* print = StartFrameThread(frames::kDicomPrintFrameKind);
    ASSERT_NE(print, nullptr);
    m_printThread = m_threads.back();
    GetDicomPrintThreadSlot().Put(m_printThread);
    // A mouse mode that takes the mouse keeps a frame from background work.
    ASSERT_TRUE(print->RunInFrameThread([print] { print->SetFrameViewMode(1); }, false));

    frame->SetArrangementDeferred(true);
    frame->OnIdle(0);
    EXPECT_TRUE(frame->reactions.empty()) << "the print frame is busy";
    EXPECT_TRUE(frame->IsArrangementDeferred());

    ASSERT_TRUE(print->RunInFrameThread([print] { print->SetFrameViewMode(0); }, false));
    frame->OnIdle(0);
    EXPECT_EQ(frame->reactions.size(), 1u);
    EXPECT_FALSE(frame->IsArrangementDeferred());
}

}
