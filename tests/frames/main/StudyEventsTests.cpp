// What the main frame follows of the open studies: the studies whose placeholders were replaced
// until they close, a study's events until it leaves the open studies, and the tool pages after
// new objects, followed once while timer 3 runs.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/VolumeRendering.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace study_events_tests {

using StudyPtr = utility::intrusive_ptr<Study_C>;

// Study UIDs are this root plus a short suffix. Each test takes suffixes of its own, so no two
// tests here open a study under the same UID.
const std::string kEventsRoot = "1.2.826.0.1.3680043.10.543.154.";

// A main frame that counts the times it closes its tool windows.
class ClosingFrame final : public CMainFrame {
public:
    void CloseToolWindows() override
    {
        // Counted before the base version runs, so the frame still does its own closing.
        ++toolWindowCloses;
        CMainFrame::CloseToolWindows();
    }
    int toolWindowCloses = 0;
};

class MainFrameStudyEvents : public framestest::MainFrameTest {
protected:
    void TearDown() override
    {
        // The base tear-down comes first, while the segment services a test installed are still in
        // place. The fake manager behind them is a member of the fixture and lives beyond both
        // steps.
        framestest::MainFrameTest::TearDown();
        SetScreenSegmentServices(nullptr);
    }
    StudyPtr MakeStudy(const std::string& uid)
    {
        // The argument is just the suffix, and the root is added here. Calls that take a full UID,
        // such as OnBeforeCloseStudy, need the root written out by the test.
        return m_closer.Keep(Study_C::Create(studytest::MakeRecord(kEventsRoot + uid), false));
    }
    studytest::StudyCloser m_closer;
    // Kept past the frames, which give it back as they go.
    framefakes::FakeSegmentManager m_segmentManager;
};

TEST_F(MainFrameStudyEvents, ClosingOneStudyForgetsOnlyItsReplacementsAndClosingAllForgetsEvery)
{
    ClosingFrame frame;
    const StudyPtr first = MakeStudy("1");
    const StudyPtr second = MakeStudy("2");
    frame.OnVirtualImageReplaced(first);
    frame.OnVirtualImageReplaced(second);
    // The first study is reported twice; the frame keeps a set, so three reports leave two
    // entries.
    frame.OnVirtualImageReplaced(first);
    EXPECT_EQ(frame.GetReplacedStudies(), (std::set<StudyPtr>{first, second}));

    frame.OnBeforeCloseStudy(kEventsRoot + "1");
    EXPECT_EQ(frame.GetReplacedStudies(), std::set<StudyPtr>{second});
    EXPECT_EQ(frame.toolWindowCloses, 0);

    // An argument of {} stands for all studies: the remaining entry goes and the tool windows
    // close once, whereas the close by UID above left them alone.
    frame.OnBeforeCloseStudy({});
    EXPECT_TRUE(frame.GetReplacedStudies().empty());
    EXPECT_EQ(frame.toolWindowCloses, 1);
}

TEST_F(MainFrameStudyEvents, AStudyIsHeardFromUntilItLeavesTheOpenStudies)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    const StudyPtr study = MakeStudy("3");
    ASSERT_TRUE(studies.InsertStudy(study));
    // Draining lets whatever the insertion queued be handled before the connection is checked. The
    // same holds after the signals and the removal below.
    qvtest::DrainQueue();
    ASSERT_TRUE(frame->IsConnected(study.get()));

    study->VirtualImageReplaced.Emit();
    qvtest::DrainQueue();
    EXPECT_EQ(frame->GetReplacedStudies(), std::set<StudyPtr>{study});

    // The set is emptied by hand while the study is still open. Otherwise an entry left from the
    // first signal could not be told from one added by the second, after the removal.
    frame->ForgetReplacedStudy({});
    ASSERT_TRUE(studies.RemoveStudy(study));
    qvtest::DrainQueue();
    EXPECT_FALSE(frame->IsConnected(study.get()));
    study->VirtualImageReplaced.Emit();
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->GetReplacedStudies().empty());
}

TEST_F(MainFrameStudyEvents, NewObjectsStartTimerThreeOnceAndTheNextIdlePassFollowsALaterChangeOnce)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetTimer3Id(), 0u);

    frame->OnSeriesChanged(nullptr, 3);
    const std::uint64_t timer = frame->GetTimer3Id();
    EXPECT_NE(timer, 0u);
    EXPECT_FALSE(frame->IsTimer3Rearmed());

    // The same change while the timer runs keeps the timer id and sets the rearmed flag instead of
    // starting another timer.
    frame->OnSeriesChanged(nullptr, 3);
    EXPECT_EQ(frame->GetTimer3Id(), timer);
    EXPECT_TRUE(frame->IsTimer3Rearmed());

    frame->OnIdle(1);
    EXPECT_TRUE(frame->IsTimer3Rearmed()) << "only the first idle pass follows up";
    // The pass with count 0 clears the flag yet leaves the timer id as it was: following up does
    // not stop the timer.
    frame->OnIdle(0);
    EXPECT_FALSE(frame->IsTimer3Rearmed());
    EXPECT_EQ(frame->GetTimer3Id(), timer);
}

TEST_F(MainFrameStudyEvents, LoadProgressOnAnotherThreadAsksTheFrameThreadForTheNextComparison)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->IsSeriesCheckPending());
    std::atomic<bool> done = false;
    // The thread gets the frame by value and the flag by reference; the join below ends it before
    // either goes out of scope. The flag is atomic because one thread writes it while the other
    // polls it.
    std::thread loader([frame, &done] {
        frame->OnLoadProgress();
        done = true;
    });
    // This thread keeps serving its queue while it waits. With a bare join, a loader that waited
    // for an answer from the frame thread would hang the test.
    while (!done)
        qvtest::DrainQueue();
    loader.join();
    EXPECT_TRUE(frame->IsSeriesCheckPending());
    // Nothing changed since the baseline: the idle pass ends the check.
    frame->OnIdle(0);
    EXPECT_FALSE(frame->IsSeriesCheckPending());
}

}

namespace study_events_tests {

// The tools panel's page operations, in the order they were asked ("show <page>", "hide <page>").
class RecordingPages final : public ToolsPanelStandIn {
public:
    explicit RecordingPages(std::vector<std::string>& calls) : m_calls(calls) {}
    // Answers from the set a test fills. ShowPage and HidePage leave that set alone, so a page
    // asked to show is not reported as shown until the test says so.
    bool IsPageShown(CToolsGenericDlg&, int page) override { return shown.count(page) != 0; }
    void ShowPage(CToolsGenericDlg&, int page, bool) override { m_calls.push_back("show " + std::to_string(page)); }
    void HidePage(CToolsGenericDlg&, int page) override { m_calls.push_back("hide " + std::to_string(page)); }
    std::set<int> shown;

private:
    std::vector<std::string>& m_calls;
};

class MainFrameToolPages : public MainFrameStudyEvents {
protected:
    void SetUp() override
    {
        MainFrameStudyEvents::SetUp();
        auto pages = std::make_unique<RecordingPages>(m_calls);
        // The raw pointer is taken before the move, since afterwards the services own the object
        // and the test reaches it through m_pages.
        m_pages = pages.get();
        SetToolsPanelServices(std::move(pages));
    }
    void TearDown() override
    {
        // The base goes first, so page calls made during its tear-down still reach the recorder.
        // Once the services are reset, m_pages must not be used.
        MainFrameStudyEvents::TearDown();
        SetToolsPanelServices(nullptr);
    }
    std::vector<std::string> m_calls;
    RecordingPages* m_pages = nullptr;
};

TEST_F(MainFrameToolPages, ClosingTheLastStudyHidesThePagesOfOpenObjectsInTheirOrder)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    m_calls.clear();

    frame->OnAfterCloseStudy({});

    // Compared as a vector, so order and repeats count: page 7 is hidden first and once more
    // between pages 6 and 10.
    const std::vector<std::string> expected = {"hide 7", "hide 3", "hide 5", "hide 4", "hide 6", "hide 7", "hide 10"};
    EXPECT_EQ(m_calls, expected);
}

TEST_F(MainFrameToolPages, NewObjectsAddTheirPagesAtOnceAndALaterChangeAtTheNextIdlePass)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    // With nothing open only the ROI page fits a change of new objects.
    const std::vector<std::string> added = {"show 7"};
    m_calls.clear();

    frame->OnSeriesChanged(nullptr, 3);
    EXPECT_EQ(m_calls, added);
    m_calls.clear();
    frame->OnSeriesChanged(nullptr, 3);
    EXPECT_TRUE(m_calls.empty()) << "while timer 3 runs a change waits for the idle pass";
    frame->OnIdle(1);
    EXPECT_TRUE(m_calls.empty());
    frame->OnIdle(0);
    EXPECT_EQ(m_calls, added);
    m_calls.clear();
    frame->OnIdle(0);
    EXPECT_TRUE(m_calls.empty()) << "the follow-up runs once";
}

TEST_F(MainFrameToolPages, AClosedEmbeddedAreaTakesTheCurvedReformationPageAwayFromTheSectionsPage)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    m_calls.clear();

    // Page 12 is reported as shown, so page 3 has to come up before 12 is hidden.
    m_pages->shown = {12};
    frame->OnEmbeddedWorkingAreaClosed();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"show 3", "hide 12"}));

    m_calls.clear();
    // With page 12 not shown there is nothing to replace and no page comes up, but the hide is
    // still asked for.
    m_pages->shown.clear();
    frame->OnEmbeddedWorkingAreaClosed();
    EXPECT_EQ(m_calls, std::vector<std::string>{"hide 12"});
}

}

namespace study_events_tests {

TEST_F(MainFrameStudyEvents, ClosingTheLastSeriesEndsOnlyAManualMagicSynchronisation)
{
    struct Case {
        std::string name;
        std::uint32_t mode;
        int stops;
    };
    const Case cases[] = {
        {"manual", 2, 1},
        {"automatic", 1, 0},
        {"none", 0, 0},
    };
    // Installed before the frame loads, so that the frame gets its segment manager from the fake
    // services.
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_segmentManager));
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    // The case under test is a close that leaves no series open, so the count has to be zero
    // beforehand.
    ASSERT_EQ(Global_C::Instance().GetOpenStudies().GetSeriesCount(), 0u);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_segmentManager.synchronisationMode = test.mode;
        // One manager serves all the cases; without the reset, the stop counted for the manual
        // mode would show up in the two cases after it.
        m_segmentManager.synchronisationStops = 0;

        frame->OnAfterCloseStudy({});

        EXPECT_EQ(m_segmentManager.synchronisationStops, test.stops);
        EXPECT_TRUE(m_segmentManager.magicStarts.empty());
    }
}

}

namespace study_events_tests {

// The application state's protocol manager, counting the times its applicability is forgotten.
int g_forgottenApplicability = 0;

class CountingProtocols final : public state::HangingProtocols {
public:
    void MigrateSettings() override {}
    // The counter is global because the application state gets this object from a registered
    // maker, and the tests hold no pointer to it.
    void InvalidateApplicability() override { ++g_forgottenApplicability; }
};

class MainFrameSeriesChanges : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        // Registered before the state is destroyed, so that the state built by the next Instance()
        // takes its protocols from this maker. The counter is zeroed last, which drops anything
        // counted during the set-up.
        state::MemberMaker<state::HangingProtocols>::Register([] { return std::make_unique<CountingProtocols>(); });
        Global_C::Destroy();
        ASSERT_NE(Global_C::Instance().GetHangingProtocols(), nullptr);
        g_forgottenApplicability = 0;
    }
    void TearDown() override
    {
        framestest::MainFrameTest::TearDown();
        // The state goes after the frames and before the maker is taken back, so the counting
        // protocols do not stay behind in the shared state.
        Global_C::Destroy();
        state::MemberMaker<state::HangingProtocols>::Register(nullptr);
        SetThumbnailPaletteServices(nullptr);
    }
};

TEST_F(MainFrameSeriesChanges, EveryChangeKindButZeroMakesTheProtocolsApplyAnew)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    // Pairs of change kind and expected count. The counter is reset in each pass, so kind 4
    // expects 1, not the sum of the kinds before it.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}};
    for (const auto& [kind, forgotten] : cases) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        g_forgottenApplicability = 0;
        frame->OnSeriesChanged(nullptr, kind);
        EXPECT_EQ(g_forgottenApplicability, forgotten);
    }
}

}

namespace study_events_tests {

// The series grids handed to each palette.
class GridPalettes final : public ThumbnailPaletteStandIn {
public:
    explicit GridPalettes(std::vector<std::pair<CThumbnailPaletteWnd*, CGenericFrameWnd::SeriesPtr>>& grids)
        : m_grids(grids)
    {
    }
    void RefreshSeriesGrid(CThumbnailPaletteWnd& palette, const CGenericFrameWnd::SeriesPtr& series) override
    {
        // The palette is kept by address, so the test can tell which one was asked and in what
        // order.
        m_grids.emplace_back(&palette, series);
    }

private:
    std::vector<std::pair<CThumbnailPaletteWnd*, CGenericFrameWnd::SeriesPtr>>& m_grids;
};

TEST_F(MainFrameSeriesChanges, ASeriesShownAgainRefreshesItsGridInEveryPalette)
{
    std::vector<std::pair<CThumbnailPaletteWnd*, CGenericFrameWnd::SeriesPtr>> grids;
    SetThumbnailPaletteServices(std::make_unique<GridPalettes>(grids));
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->CreateThumbnailsBar(true, false), nullptr);
    std::vector<CThumbnailPaletteWnd*> palettes;
    for (CThumbnailPaletteWnd* palette : frame->GetThumbnailPalettes()) {
        // The frame's list may have empty places. They are skipped, so an index into palettes need
        // not match the index in that list.
        if (palette != nullptr)
            palettes.push_back(palette);
    }
    ASSERT_EQ(palettes.size(), 2u);
    studytest::StudyCloser closer;
    const std::string uid = kEventsRoot + "5";
    const auto study = closer.Keep(Study_C::Create(studytest::MakeRecord(uid), false));
    const CGenericFrameWnd::SeriesPtr series = studytest::SampleStore::MakeSeries(study, uid + ".1", 1, "MR");

    // These kinds must leave the grids alone, so the entries found afterwards can come from kind 2
    // alone.
    for (const int kind : {0, 1, 3})
        frame->OnSeriesChanged(series, kind);
    EXPECT_TRUE(grids.empty());

    frame->OnSeriesChanged(series, 2);
    const std::vector<std::pair<CThumbnailPaletteWnd*, CGenericFrameWnd::SeriesPtr>> expected = {{palettes[0], series},
                                                                                                 {palettes[1], series}};
    EXPECT_EQ(grids, expected);
}

}

namespace study_events_tests {

// The volume-rendering cache, recording the studies it lets go of.
class ReleasingCache final : public VolumeRenderingStandIn {
public:
    explicit ReleasingCache(std::vector<StudyPtr>& released) : m_released(released) {}
    // The address of m_token serves as a non-null handle. There is no real cache behind it, so it
    // must not be dereferenced as one.
    VlmRndResourceCache* CreateResourceCache() override { return reinterpret_cast<VlmRndResourceCache*>(&m_token); }
    void ReleaseStudy(VlmRndResourceCache&, const StudyPtr& study) override { m_released.push_back(study); }

private:
    std::vector<StudyPtr>& m_released;
    int m_token = 0;
};

TEST_F(MainFrameStudyEvents, TheRenderingCacheLetsGoOfAnOpenStudyThatCloses)
{
    std::vector<StudyPtr> released;
    SetVolumeRenderingServices(std::make_unique<ReleasingCache>(released));
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    const StudyPtr study = MakeStudy("6");
    ASSERT_TRUE(studies.InsertStudy(study));
    {
        // The inner scope ends the frame while the study is still open and the recording services
        // are in place; the clean-up then runs without a frame.
        ClosingFrame frame;
        ASSERT_NE(frame.GetVlmRndResources(true), nullptr);

        frame.OnBeforeCloseStudy(kEventsRoot + "7");
        EXPECT_TRUE(released.empty()) << "no study of that UID is open";
        frame.OnBeforeCloseStudy({});
        EXPECT_TRUE(released.empty()) << "closing everything closes the tool windows instead";
        // The close is announced while the study is still among the open ones, which is what lets
        // the frame turn the UID into the study to release.
        frame.OnBeforeCloseStudy(kEventsRoot + "6");
        EXPECT_EQ(released, std::vector<StudyPtr>{study});
    }
    studies.RemoveStudy(study);
    SetVolumeRenderingServices(nullptr);
}

}

namespace study_events_tests {

TEST_F(MainFrameStudyEvents, ADeletedStudysSeriesLeaveTheImageCountBaseline)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    const StudyPtr leaving = MakeStudy("8");
    const StudyPtr staying = MakeStudy("9");
    const auto leavingSeries = studytest::SampleStore::MakeSeries(leaving, kEventsRoot + "8.1", 1, "MR");
    const auto stayingSeries = studytest::SampleStore::MakeSeries(staying, kEventsRoot + "9.1", 1, "MR");
    ASSERT_TRUE(studies.InsertStudy(leaving));
    ASSERT_TRUE(studies.InsertStudy(staying));
    qvtest::DrainQueue();

    frame->OnLoadProgress();
    std::set<CGenericFrameWnd::SeriesPtr> baseline;
    // Just the keys are gathered: the test asks which series are in the baseline, not how many
    // images each has.
    for (const auto& entry : frame->GetSeriesImageCounts())
        baseline.insert(entry.first);
    ASSERT_EQ(baseline, (std::set<CGenericFrameWnd::SeriesPtr>{leavingSeries, stayingSeries}));

    ASSERT_TRUE(studies.RemoveStudy(leaving));
    qvtest::DrainQueue();
    baseline.clear();
    for (const auto& entry : frame->GetSeriesImageCounts())
        baseline.insert(entry.first);
    EXPECT_EQ(baseline, std::set<CGenericFrameWnd::SeriesPtr>{stayingSeries});
    EXPECT_TRUE(frame->IsSeriesCheckPending()) << "no idle pass took a fresh baseline meanwhile";
    // The open studies belong to the shared application state, so the test takes out the study it
    // put in.
    studies.RemoveStudy(staying);
}

}
