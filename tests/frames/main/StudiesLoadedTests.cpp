// The main frame's part when loading ends, over studies made in memory: which frames hear of
// the change and in what order, the model brought into shape, the first showing with the
// windows hidden for touch mode, the thumbnails and the tool pages the open objects call for.
#include "app/core/GuiThreadSlot.h"
#include "app/core/ThreadWindows.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/FrameThreads.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/LoadingFakes.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace studies_loaded_tests {

using loadingfakes::ReactionRecordingFrame;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// Another top-level frame of the program (the DICOM print or the touch-mode frame) that records
// the reactions it is asked for.
class OtherFrame final : public framestest::TestFrame {
public:
    explicit OtherFrame(int kind) : TestFrame(kind) {}
    // Adds to a list that belongs to someone else and does not check the pointer, so the list has
    // to be set before the frame can be asked to react. The thread is noted at the time of the
    // call, for the test with a frame on its own thread.
    void OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred) override
    {
        reactions->push_back({this, change, deferred, ::GetCurrentThreadId()});
    }
    std::vector<loadingfakes::Reaction>* reactions = nullptr;
};

// The window lookups are registered as lambdas without captures, so they find the windows through
// these two globals, which TearDown resets for the next test.
HWND g_printWindow = nullptr;
HWND g_touchWindow = nullptr;

class StudiesLoaded : public framestest::MainFrameTest {
protected:
    // The lookups are withdrawn first, so the teardown of the frames can no longer be handed one
    // of these windows. The open studies are emptied last, when the main frame fixture has
    // finished.
    void TearDown() override
    {
        RegisterDicomPrintWindowLookup(nullptr);
        RegisterTouchScreenWindowLookup(nullptr);
        g_printWindow = nullptr;
        g_touchWindow = nullptr;
        MainFrameTest::TearDown();
        OpenStudies().ClearLoadedStudies();
        OpenStudies().RemoveAllStudies();
    }

    ReactionRecordingFrame* MakeFrame() { return LoadFrameFrom<ReactionRecordingFrame>(128); }

    // An open study (listed as recently loaded when asked) whose series the maker fills.
    StudyPtr OpenStudy(const std::string& name, bool loaded = true)
    {
        const StudyPtr study =
            m_closer.Keep(Study_C::Create(studytest::MakeRecord(studytest::kRoot + "125." + name), false));
        EXPECT_TRUE(OpenStudies().InsertStudy(study));
        if (loaded)
            OpenStudies().AddLoadedStudy(study);
        return study;
    }
    // One study accepts several series with the same UID, which the tests of the sub-numbers
    // depend on. The reference count lies in the study itself, so a second intrusive pointer made
    // from the raw one shares it.
    SeriesPtr SeriesOf(const StudyPtr& study, const std::string& uid, std::int32_t number)
    {
        const SeriesPtr series =
            m_maker.Series(number, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()), "MR");
        series->SetSeriesUID(uid);
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        return series;
    }

    studytest::GlobalStateGuard m_state;
    viewfakes::FakeServices m_viewFakes;
    loadingfakes::Watchers m_watchers;
    framestest::NotificationRecorder<NotificationCode::StudyContentChanged> m_studiesChanged;
    studytest::StudyCloser m_closer;
    ordertest::SeriesMaker m_maker;
};

TEST_F(StudiesLoaded, EveryFrameHearsOnceInTurnAndTheOtherReceiversAfterThem)
{
    auto* print = LoadFrameFrom<OtherFrame>(128, 5);
    auto* touch = LoadFrameFrom<OtherFrame>(128, 33);
    ASSERT_NE(print, nullptr);
    ASSERT_NE(touch, nullptr);
    g_printWindow = print->GetSafeHwnd();
    g_touchWindow = touch->GetSafeHwnd();
    RegisterDicomPrintWindowLookup([] { return g_printWindow; });
    RegisterTouchScreenWindowLookup([] { return g_touchWindow; });
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // One list for all three, in the order they were reached.
    print->reactions = &frame->reactions;
    // All frames write to the main frame's list, so the positions in it give the order across the
    // frames; separate lists could not show it.
    touch->reactions = &frame->reactions;
    std::vector<std::size_t> notifiedBefore;
    // Notes how many notifications have arrived by the time the main frame reacts. With the frames
    // served first this gives 0 in the first round and 1 in the second; a notification sent ahead
    // of them would give 1 and 2.
    frame->whenReacting = [&] { notifiedBefore.push_back(m_studiesChanged.received.size()); };

    // Held back while the load runs; its end (the loading dialog's OK) arranges at once.
    frame->SetArrangementDeferred(true);
    EXPECT_TRUE(frame->IsArrangementDeferred());
    EXPECT_TRUE(frame->reactions.empty());
    // Lifting the hold is itself what triggers the first round, with no call to OnStudiesLoaded,
    // and the frames are told that it is not deferred.
    frame->SetArrangementDeferred(false);
    EXPECT_FALSE(frame->IsArrangementDeferred());
    // The idle processing's catch-up says so to every frame.
    frame->OnStudiesLoaded(true);

    std::vector<CGenericFrameWnd*> order;
    std::vector<bool> deferred;
    for (const loadingfakes::Reaction& reaction : frame->reactions) {
        order.push_back(reaction.frame);
        deferred.push_back(reaction.deferred);
        EXPECT_EQ(reaction.thread, ::GetCurrentThreadId());
    }
    // Two rounds of three: main frame, print frame, touch frame, first for the lifted hold and
    // then for the catch-up. A frame reached twice in one round or left out would shift the list.
    EXPECT_EQ(order, (std::vector<CGenericFrameWnd*>{frame, print, touch, frame, print, touch}));
    EXPECT_EQ(deferred, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(m_studiesChanged.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{3, 0}, {3, 0}}));
    EXPECT_EQ(notifiedBefore, (std::vector<std::size_t>{0, 1})) << "the frames hear before the other receivers";
}

TEST_F(StudiesLoaded, TheOpenStudiesAreRenumberedAndHandedOnBeforeTheFramesHear)
{
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const StudyPtr study = OpenStudy("1");
    const std::string uid = studytest::kRoot + "125.1.1";
    const SeriesPtr first = SeriesOf(study, uid, 4);
    const SeriesPtr second = SeriesOf(study, uid, 4);
    // Has the same series number but a UID one digit longer, "...1.10" beside "...1.1". It must
    // keep -1, so sharing the number or the beginning of a UID does not make series belong
    // together.
    const SeriesPtr alone = SeriesOf(study, uid + "0", 4);
    ASSERT_TRUE(study->AddObject(seriesstandin::MakeObject(uid + ".7"), false));

    // What the frame finds done when it hears.
    std::set<std::int32_t> subNumbers;
    std::size_t signatureBatches = 0;
    std::size_t keyObjectIndexes = 0;
    int relinks = 0;
    // Copies the state at the moment of the reaction. The checks after the call could not tell
    // work done before the frames heard from work done later; these copies can.
    frame->whenReacting = [&] {
        subNumbers = {first->GetSubNumber(), second->GetSubNumber()};
        signatureBatches = m_watchers.log.signatureBatches.size();
        keyObjectIndexes = m_watchers.log.keyObjectIndexes.size();
        relinks = viewfakes::TheWorld().measurementRelinks;
    };
    frame->OnStudiesLoaded(false);
    EXPECT_EQ(frame->reactions.size(), 1u);
    // Compared as a set, so the test leaves open which of the two series gets 1 and which gets 2.
    EXPECT_EQ(subNumbers, (std::set<std::int32_t>{1, 2}));
    EXPECT_EQ(alone->GetSubNumber(), -1);
    EXPECT_EQ(signatureBatches, 1u);
    EXPECT_EQ(keyObjectIndexes, 1u);
    EXPECT_EQ(relinks, 1);
    // One batch with one entry, for the single object added above. The hook saw one batch as well,
    // so none was added after the frames had heard.
    EXPECT_EQ(m_watchers.log.signatureBatches, (std::vector<std::size_t>{1}));
    ASSERT_EQ(m_watchers.log.keyObjectIndexes.size(), 1u);
    EXPECT_EQ(m_watchers.log.keyObjectIndexes[0], (std::vector<StudyPtr>{study}));
    EXPECT_EQ(viewfakes::TheWorld().measurementRelinks, 1);
}

TEST_F(StudiesLoaded, SeriesWithNewImagesAreRenumberedInTheirStudiesAndTheirSegmentsRefresh)
{
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    const StudyPtr study = OpenStudy("2");
    const std::string uid = studytest::kRoot + "125.2.1";
    const SeriesPtr first = SeriesOf(study, uid, 2);
    const SeriesPtr second = SeriesOf(study, uid, 2);
    const StudyPtr other = OpenStudy("29");
    const SeriesPtr untouched = SeriesOf(other, uid, 2);
    // Two series with one UID are needed here: a single one would keep -1 even if its study were
    // renumbered, as the test before shows, and the check would prove nothing.
    const SeriesPtr untouchedToo = SeriesOf(other, uid, 2);

    // Holds just one of the pair. The numbering is expected to reach the second series too, while
    // the refresh of the segments gets exactly this set.
    const std::set<SeriesPtr> grown{first};
    frame->OnSeriesImagesAdded(grown);
    EXPECT_EQ((std::set<std::int32_t>{first->GetSubNumber(), second->GetSubNumber()}), (std::set<std::int32_t>{1, 2}))
        << "the whole study is numbered";
    EXPECT_EQ(untouched->GetSubNumber(), -1) << "another study is left as it is";
    EXPECT_EQ(untouchedToo->GetSubNumber(), -1);
    EXPECT_EQ(viewfakes::TheWorld().segmentManager.seriesSetsRefreshed, std::vector<std::set<SeriesPtr>>{grown});
}

TEST_F(StudiesLoaded, AFrameNeverShownComesUpWithTheWindowsHiddenForTouchModeOnce)
{
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // Created without the visible style, so if it is visible after the load, the frame has shown
    // it.
    const HWND hidden = ::CreateWindowExW(0, qvtest::WindowClassOnce(L"QvHiddenForTouch", DefWindowProcW), L"",
                                          WS_POPUP, 700, 10, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hidden, nullptr);
    frame->GetHiddenWindows().push_back({hidden, true});
    // Makes sure that the frame is hidden at the start, so its visibility further down must come
    // from the end of loading.
    frame->ShowWindow(SW_HIDE);

    frame->OnStudiesLoaded(false);
    EXPECT_NE(::IsWindowVisible(frame->GetSafeHwnd()), FALSE);
    EXPECT_NE(::IsWindowVisible(hidden), FALSE);
    EXPECT_EQ(m_watchers.log.layoutReads, 1);

    // Later ends of loading leave the window as the user has it and neither read the layouts
    // nor show the touch-mode windows again; a later showing brings a minimised frame back.
    ::ShowWindow(hidden, SW_HIDE);
    // With the other window hidden again and the frame minimised, a second run of the first
    // showing would be noticed at both windows and in the count of layout reads.
    frame->ShowWindow(SW_MINIMIZE);
    frame->OnStudiesLoaded(false);
    EXPECT_NE(::IsIconic(frame->GetSafeHwnd()), FALSE);
    // Unlike the end of loading, this call does restore the minimised frame, but it must not
    // repeat the work of the first showing either.
    frame->EnsureShown();
    EXPECT_EQ(::IsIconic(frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(::IsWindowVisible(hidden), FALSE);
    EXPECT_EQ(m_watchers.log.layoutReads, 1);
    ::DestroyWindow(hidden);
}

TEST_F(StudiesLoaded, ThePalettesReReadAndTheThumbnailsPageIsSelectedOnlyWhenAskedAndShown)
{
    const struct {
        const char* name;
        bool select;
        bool pageShown;
        int selected;
    } cases[] = {
        {"asked, shown", true, true, 1},
        {"asked, not shown", true, false, 0},
        {"not asked", false, true, 0},
    };
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    const std::size_t palettes = frame->GetThumbnailPalettes().size();
    // Without a palette the expected list of reads would be empty and the comparison below would
    // pass without checking anything.
    ASSERT_GT(palettes, 0u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadingfakes::Log& log = m_watchers.log;
        log.paletteReads.clear();
        log.thumbnailsSelected = 0;
        log.pages = c.pageShown ? std::set<int>{11} : std::set<int>{};
        frame->RefreshThumbnails(c.select);
        // One entry for each palette, all false: they are read again exactly once in each case,
        // also when the page is not to be selected.
        EXPECT_EQ(log.paletteReads, std::vector<bool>(palettes, false));
        EXPECT_EQ(log.thumbnailsSelected, c.selected);
    }
}

TEST_F(StudiesLoaded, TheToolPagesThatFitTheOpenObjectsAreAddedAndNoneRemoved)
{
    // The pages 3, 4, 5 and 7 belong to plane geometry, 6 to multi-frame images, and 7 also to a
    // new structure. With 4 missing the whole group is asked for, although 3, 5 and 7 are there;
    // with just 7 missing, 7 alone is.
    const struct {
        const char* name;
        bool planes;
        bool multiFrame;
        bool newStructures;
        std::set<int> shown; // before
        // The pages in the order they are asked for, which may include some that are already
        // shown.
        std::vector<int> added;
    } cases[] = {
        {"plane geometry", true, false, false, {}, {3, 4, 5, 7}},
        {"sections shown, regions not", true, false, false, {3, 4, 5, 11}, {7}},
        {"regions shown, fusion not", true, false, false, {3, 5, 7}, {3, 4, 5, 7}},
        {"multi-frame", false, true, false, {}, {6}},
        {"a new structure alone", false, false, true, {}, {7}},
        {"both kinds and a structure, all shown", true, true, true, {3, 4, 5, 6, 7}, {}},
        {"nothing that fits", false, false, false, {}, {}},
    };
    ReactionRecordingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    int number = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the studies of earlier rounds open but takes them off the list of loaded ones.
        // Otherwise the plane images of the first rounds would still call for their pages in the
        // multi-frame round, which expects page 6 alone.
        OpenStudies().ClearLoadedStudies();
        // The number rises by one each round, from 11 to 17, as the earlier studies are still open
        // and a repeated UID would collide with them.
        const StudyPtr study = OpenStudy(std::to_string(++number));
        const SeriesPtr series = SeriesOf(study, studytest::kRoot + "125." + std::to_string(number) + ".1", 1);
        // Present in every round, also in the one that expects no page, so an image as such calls
        // for nothing.
        m_maker.Image(series, 1);
        if (c.planes)
            m_maker.Image(series, 2, 0.0);
        if (c.multiFrame)
            m_maker.Image(series, 3, 1.0, 3);
        loadingfakes::Log& log = m_watchers.log;
        log.pages = c.shown;
        log.pagesAdded.clear();
        frame->ShowPagesForOpenObjects(c.newStructures);
        EXPECT_EQ(log.pagesAdded, c.added);
        // Checks the other half of the rule: whatever was shown before, page 11 included, is still
        // there.
        for (const int page : c.shown)
            EXPECT_TRUE(log.pages.contains(page)) << page;
    }
}

// ------------------------------------------------------------------ a frame on a thread of its own

// The DICOM print frame's thread: its main window is a recording frame.
class PrintFrameThread final : public CGuiThread {
public:
    // Runs on the new thread. The list is given to the frame before its window is created, so a
    // reaction cannot meet an unset pointer.
    BOOL InitInstance() override
    {
        if (!CGuiThread::InitInstance())
            return FALSE;
        auto* made = new OtherFrame(frames::kDicomPrintFrameKind);
        made->reactions = reactions;
        m_pMainWnd = made;
        if (!made->LoadFrame(128, WS_OVERLAPPEDWINDOW)) {
            m_pMainWnd = nullptr;
            // Set after a failed creation too, so the waiting test goes on at once and finds a
            // null frame instead of waiting for one that will not come.
            started = true;
            return FALSE;
        }
        // Stored before the flag: the test reads the frame as soon as it sees the flag set, and in
        // the other order it could still find null.
        frame = made;
        started = true;
        return TRUE;
    }

    // Belongs to the main frame and has no lock, so it relies on the main frame waiting while this
    // thread adds its entry.
    std::vector<loadingfakes::Reaction>* reactions = nullptr;
    std::atomic<OtherFrame*> frame{nullptr};
    std::atomic<bool> started{false};
};

class StudiesLoadedAcrossThreads : public framestest::FrameThreadTest {
protected:
    // The slot lets go of the thread before the thread is stopped, so it does not refer to one
    // that is ending. The pointer is null when the test gave up before making the thread.
    void TearDown() override
    {
        if (m_thread != nullptr) {
            GetDicomPrintThreadSlot().Forget(m_thread);
            StopGuiThread(m_thread, false);
        }
        FrameThreadTest::TearDown();
    }

    studytest::GlobalStateGuard m_state;
    viewfakes::FakeServices m_viewFakes;
    loadingfakes::Watchers m_watchers;
    PrintFrameThread* m_thread = nullptr;
};

TEST_F(StudiesLoadedAcrossThreads, TheDicomPrintFrameHearsOnItsOwnThreadWhileTheMainFrameWaits)
{
    auto* frame = LoadFrameFrom<ReactionRecordingFrame>(128);
    ASSERT_NE(frame, nullptr);
    m_thread = new PrintFrameThread;
    m_thread->reactions = &frame->reactions;
    ASSERT_TRUE(m_thread->CreateThread());
    // Waits while serving this thread's messages, so the new thread is not held up if it needs an
    // answer from here.
    ASSERT_TRUE(framestest::PumpUntil([this] { return m_thread->started.load(); }));
    OtherFrame* print = m_thread->frame.load();
    ASSERT_NE(print, nullptr);
    // Done once the frame is known to exist, since this slot is how the thread is made known to
    // the program.
    GetDicomPrintThreadSlot().Put(m_thread);

    frame->OnStudiesLoaded(false);
    // No messages are served between the call and this check, so both entries must be there when
    // OnStudiesLoaded returns. A reaction that was merely posted to the other thread could still
    // be missing.
    ASSERT_EQ(frame->reactions.size(), 2u);
    EXPECT_EQ(frame->reactions[0].frame, frame);
    EXPECT_EQ(frame->reactions[0].thread, ::GetCurrentThreadId());
    EXPECT_EQ(frame->reactions[1].frame, print);
    EXPECT_NE(frame->reactions[1].thread, ::GetCurrentThreadId());
}

}
