// The frame's view, pane and series services over fake views, panes, segments and
// measurements: enumeration orders, the current study, showing a series or a measurement and
// the frame's view mode.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "dicom/STUDY.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/SettingsCache.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace viewfakes;

// A receiver that counts notification 2 and keeps its arguments.
class ViewModeProbe final : public CNotificationTarget {
public:
    // Registration spans the object's lifetime: a probe on a test's stack hears the mode changes
    // made after its declaration and is withdrawn when the scope ends.
    ViewModeProbe() { NotificationManagerHolder::Get().Register(*this); }
    ~ViewModeProbe() override { NotificationManagerHolder::Get().Unregister(*this); }
    const NotificationMap& GetNotificationMap() const override;

    // Both arguments are narrowed to int so that a delivery compares directly with a pair of mode
    // numbers: {0, 20} is the change from mode 0 to mode 20.
    INT_PTR OnModeChanged(UINT_PTR first, UINT_PTR second)
    {
        received.emplace_back(static_cast<int>(first), static_cast<int>(second));
        return 1;
    }
    std::vector<std::pair<int, int>> received;
};

// The entry takes the address of a ViewModeProbe method, so the table follows the class, and
// GetNotificationMap, which returns the map built on it, comes last.
const NotificationMapEntry kViewModeProbeEntries[] = {
    NotificationEntry<&ViewModeProbe::OnModeChanged>(NotificationCode::MouseActionChanged), kEndOfNotificationMap};
// The null base leaves this map without a parent; the map in NotificationRecorder names the root
// map there.
const NotificationMap kViewModeProbeMap{nullptr, kViewModeProbeEntries};
const NotificationMap& ViewModeProbe::GetNotificationMap() const
{
    return kViewModeProbeMap;
}

// Two panes in the frame's own working area and one in an embedded one.
class ViewServices : public ::testing::Test {
protected:
    ViewServices()
    {
        own.panes = {&first, &second};
        embedded.panes = {&third};
        // Has to be set before the frame is made: CreateWorkingArea hands out the listed areas in
        // turn and answers null once the list is used up.
        TheWorld().areas = {&own};
        frame.emplace();
        // The embedded area reaches the frame through the override in ViewTestFrame, which appends
        // it after the areas of the base class when embedded ones are asked for.
        frame->extraAreas = {&embedded};
        int index = 0;
        for (View* view : {&v1, &v2, &v3, &v4}) {
            view->name = "v" + std::to_string(++index);
            view->frame = &*frame;
        }
        first.views = viewfakes::Cells({&v1});
        second.views = viewfakes::Cells({&v2, &v3});
        third.views = viewfakes::Cells({&v4});
        // The link runs both ways: a pane lists its views as cells, and a view names its pane. A
        // test that moves a view to another pane must change both sides.
        v1.pane = &first;
        v2.pane = v3.pane = &second;
        v4.pane = &third;
        // The record of message boxes is not part of the World, so FakeServices does not reset it;
        // without this, boxes of an earlier test would show up in MessageTexts.
        platform::ClearRecordedMessageBoxCalls();
    }
    ~ViewServices() override { platform::ClearRecordedMessageBoxCalls(); }

    static std::vector<std::wstring> MessageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& call : platform::RecordedMessageBoxCalls())
            texts.push_back(call.text);
        return texts;
    }

    // Member order matters. The fakes come first, because their constructor resets the World that
    // the fixture then fills, and they go last, after the frame, views and panes that use them.
    FakeServices fakes;
    FakeWorkingArea own, embedded;
    FakePane first, second, third;
    View v1, v2, v3, v4;
    // Optional so that the constructor body can fill the World first. As the last member it is
    // destroyed first, while the panes and views it points to still exist.
    std::optional<ViewTestFrame> frame;
};

TEST_F(ViewServices, PanesComeInAreaOrderAndTheFirstSelectionDecidesTheActiveView)
{
    std::vector<IFramePane*> panes;
    frame->GetPanes(panes);
    const std::vector<IFramePane*> expected = {&first, &second, &third};
    EXPECT_EQ(panes, expected);
    // The vector starts with the embedded area, so a result of just the own area shows that old
    // content is dropped and not appended to. The qualified call goes to the base method, past the
    // override in ViewTestFrame.
    std::vector<IFrameWorkingArea*> areas{&embedded};
    frame->CGenericFrameWnd::GetWorkingAreas(areas, false);
    EXPECT_EQ(areas, std::vector<IFrameWorkingArea*>{&own}) << "emptied first";

    EXPECT_EQ(frame->GetActivePane(), nullptr);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    // Both panes now have a selection, and the later one was set first, so the order of setting
    // cannot explain the result. Index 1 in the second pane is v3, its cells being v2 and v3.
    third.selected = 0;
    second.selected = 1;
    EXPECT_EQ(frame->GetActivePane(), &second) << "the own area comes first";
    EXPECT_EQ(frame->GetActiveView(), As<IFrameView>(&v3));

    // Activating the embedded view drops the other panes' selections.
    frame->OnViewActivated(As<IFrameView>(&v4));
    // An index of -1 means that the pane has no selection. The third pane keeps 0, the index of
    // v4, its one view.
    EXPECT_EQ(second.selected, -1);
    EXPECT_EQ(third.selected, 0);
}

TEST_F(ViewServices, TheActiveSeriesViewFallsBackToTheSegmentsView)
{
    Segment segment;
    segment.viewAtOrAfter = As<IFrameView>(&v2);
    // The view is active but not a series view: asking with false still returns it, while true
    // moves on to the view its segment offers, v2, and to null when there is no segment.
    v1.seriesView = false;
    v1.segment = &segment;
    first.selected = 0;
    EXPECT_EQ(frame->GetActiveSeriesView(false), As<IFrameView>(&v1));
    EXPECT_EQ(frame->GetActiveSeriesView(true), As<IFrameView>(&v2));
    v1.segment = nullptr;
    EXPECT_EQ(frame->GetActiveSeriesView(true), nullptr);
}

TEST_F(ViewServices, TheCurrentStudyIsTheOnlyOpenOneWithoutAnActiveView)
{
    // No pane has a selection here, so the answer can come only from the global container of open
    // studies: one open study is the current one, two or none give null.
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    STUDY record;
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.110.10";
    const auto only = studies.OpenStudy(record, false);
    EXPECT_EQ(frame->GetCurrentStudy(), only);
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.110.11";
    studies.OpenStudy(record, false);
    EXPECT_EQ(frame->GetCurrentStudy(), nullptr) << "two open studies";
    // The container belongs to the global state and outlives the fixture, so emptying it also
    // keeps these studies out of later tests.
    studies.RemoveAllStudies();
    EXPECT_EQ(frame->GetCurrentStudy(), nullptr);
}

struct ShowSeriesCase {
    const char* what;
    bool linkedPair;
    int embeddedKind;
    bool report;
    bool shown;
    bool message;
    // Rows that leave out the last two values get a segment and expect the pane to do the showing;
    // the first three rows rely on this.
    bool withSegment = true;
    bool bySegmentManager = false; // else the pane shows it
};

// The two linked pair outcomes differ by embedded kind alone: kind 2 is the manual registration
// and refuses the series, kind 0 lets the segment manager show it. The report flag changes only
// whether the refusal brings a message.
const ShowSeriesCase kShowSeriesCases[] = {
    {"an ordinary segment: the pane shows it", false, 0, true, true, false},
    {"a linked pair in the manual registration, reported", true, 2, true, false, true},
    {"a linked pair in the manual registration, not reported", true, 2, false, false, false},
    {"a linked pair elsewhere: the segment manager shows it", true, 0, true, true, false, true, true},
    {"a view without segment", false, 0, true, false, false, false},
};

TEST_F(ViewServices, ShowSeriesInViewRefusesTheGuidedViewAndSaysSoOnlyWhenAsked)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    for (const ShowSeriesCase& test : kShowSeriesCases) {
        SCOPED_TRACE(test.what);
        platform::ClearRecordedMessageBoxCalls();
        // A new segment for each row starts its count of shown selections afresh. The pane belongs
        // to the fixture and lives through all rows, so its record is cleared by hand below.
        Segment segment;
        segment.linkedPair = test.linkedPair;
        v1.segment = test.withSegment ? &segment : nullptr;
        v1.embeddedKind = test.embeddedKind;
        first.shown.clear();
        EXPECT_EQ(frame->ShowSeriesInView(As<IFrameView>(&v1), series, 0, test.report), test.shown);
        // The two counts tell who did the showing. In the fourth row the call succeeds, yet the
        // pane's record stays empty and the segment counts 1; in the refused rows both are 0.
        EXPECT_EQ(first.shown.size(), test.shown && !test.bySegmentManager ? 1u : 0u);
        EXPECT_EQ(segment.selectionsShown, test.shown && test.bySegmentManager ? 1 : 0);
        // Comparing whole lists checks the number of boxes as well as the text, so a second box or
        // an unexpected one fails the row.
        const std::vector<std::wstring> expected =
            test.message ? std::vector<std::wstring>{LoadStringText(IDS_CANNOT_SET_SLICE_ON_GUIDED)}
                         : std::vector<std::wstring>{};
        EXPECT_EQ(MessageTexts(), expected);
    }
}

TEST_F(ViewServices, AMeasurementAlreadyVisibleIsOnlySelected)
{
    first.selected = 0;
    // Gives v1 a series and an image. The measurement below names the same series as its group
    // series, so the active view already matches it.
    Show(v1, odm::SeriesBase_C::Create(nullptr));
    Measurement measurement;
    measurement.kind = 0;
    measurement.allGroupLists = true;
    measurement.groupSeries = v1.series;
    measurement.visible = true;
    frame->ShowMeasurement(As<CMeasurement>(&measurement));
    EXPECT_EQ(TheWorld().selections, 1);
    EXPECT_EQ(TheWorld().shownInView, 0);
    EXPECT_TRUE(MessageTexts().empty());

    // The counters are not reset between the two calls: the second adds one more selection, 1 to
    // 2, and the first showing, 0 to 1.
    measurement.visible = false;
    frame->ShowMeasurement(As<CMeasurement>(&measurement));
    EXPECT_EQ(TheWorld().selections, 2);
    EXPECT_EQ(TheWorld().shownInView, 1);
}

TEST_F(ViewServices, AnImageMeasurementWhoseImageIsNotOpenIsReported)
{
    first.selected = 0;
    Measurement measurement;
    // The measurement keeps the default kind 0, one on images, and refers to a UID that no view
    // here shows and no study opened by this test contains.
    measurement.uids = {"1.2.826.0.1.3680043.10.543.110.99"};
    frame->ShowMeasurement(As<CMeasurement>(&measurement));
    EXPECT_EQ(TheWorld().selections, 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{LoadStringText(IDS_MEAS_FAIL_NOTLINKED_VIEW)});
}

TEST_F(ViewServices, ACancelledLoadOfAPlaneMeasurementsImagesChangesNothing)
{
    first.selected = 0;
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    // Gives the series an image to load; the load is what brings up the progress window that the
    // maker below supplies.
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.110.20", 1, series, nullptr, nullptr)));
    int windows = 0;
    CProgressDlg::RegisterMaker(
        [&windows](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
            ++windows;
            auto window = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
            // Cancels from inside the dialog as soon as it reports itself open, so the test needs
            // no user and no timer.
            window->onOpened = [](HeadlessProgressDlg& dialog) { dialog.PressCancel(); };
            return std::unique_ptr<CProgressDlg>(std::move(window));
        });
    Measurement measurement;
    measurement.kind = 1;
    measurement.groupSeries = series;
    frame->ShowMeasurement(As<CMeasurement>(&measurement));
    // The maker is registered outside the fixture and captures a local by reference, so it has to
    // be withdrawn before this test returns.
    CProgressDlg::RegisterMaker(nullptr);

    // One window proves that the load was started, so the zero counts below come from the
    // cancellation and not from an early return.
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(TheWorld().selections, 0);
    EXPECT_EQ(TheWorld().shownInView, 0);
}

// A progress window that could not be made: it never resumes the worker.
class UnmadeProgressDlg final : public HeadlessProgressDlg {
public:
    using HeadlessProgressDlg::HeadlessProgressDlg;
    // Answers as if cancelled without running the base class, so the worker is still suspended
    // when the caller gets control back.
    INT_PTR DoModal() override { return IDCANCEL; }
};

TEST_F(ViewServices, APlaneMeasurementsLoadThatNoWindowWatchesIsStoppedNotWaitedFor)
{
    first.selected = 0;
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(new odm::VirtualImage_C(
        "1.2.840.10008.5.1.4.1.1.2", "1.2.826.0.1.3680043.10.543.110.21", 1, series, nullptr, nullptr)));
    CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
        return std::unique_ptr<CProgressDlg>(std::make_unique<UnmadeProgressDlg>(caption, worker, cancellable, parent));
    });
    Measurement measurement;
    measurement.kind = 1;
    measurement.groupSeries = series;
    // Returns at all only when the suspended worker is stopped instead of waited for.
    frame->ShowMeasurement(As<CMeasurement>(&measurement));
    CProgressDlg::RegisterMaker(nullptr);
    EXPECT_EQ(TheWorld().selections, 0);
    EXPECT_EQ(TheWorld().shownInView, 0);
}

TEST_F(ViewServices, AMeasurementTheTouchFrameCannotPlaceIsHandedToTheMainFrame)
{
    // The touch-mode frame and the main frame share the fakes; the main frame is the
    // application's main window.
    ViewTestFrame touch(frames::kTouchModeFrameKind);
    CWinApp application(L"Frames");
    // The hand-over finds the main frame through the application's main window, so the fixture's
    // frame has to be set there before the touch frame is asked.
    application.m_pMainWnd = &*frame;
    first.selected = 0;
    Measurement measurement;
    measurement.kind = 7; // neither on images nor on a plane
    touch.ShowMeasurement(As<CMeasurement>(&measurement));
    // The touch frame has no working area of its own, so it has no active view and does nothing.
    EXPECT_EQ(TheWorld().selections, 0);

    FakeWorkingArea touchArea;
    FakePane touchPane;
    View touchView;
    touchPane.views = viewfakes::Cells({&touchView});
    touchPane.selected = 0;
    touchArea.panes = {&touchPane};
    // Gives the touch frame an active view through the list of embedded areas: touchView, selected
    // in its pane. That is all that changes between the two calls.
    touch.extraAreas = {&touchArea};
    touch.ShowMeasurement(As<CMeasurement>(&measurement));
    // Both frames select it (each searched its images), and only the main frame ends it there.
    EXPECT_EQ(TheWorld().selections, 2);
    EXPECT_EQ(TheWorld().shownInView, 0);
    EXPECT_TRUE(MessageTexts().empty());
    // The application merely borrows the frame, which belongs to the fixture, so the pointer is
    // taken back before the local application is destroyed.
    application.m_pMainWnd = nullptr;
}

TEST_F(ViewServices, TheSameViewModeAnnouncesNothing)
{
    ViewModeProbe probe;
    first.selected = 0;
    // The frame starts in mode 0, so this asks for the mode it already has: the result is 0 and
    // the probe hears nothing.
    EXPECT_EQ(frame->SetFrameViewMode(0), 0);
    EXPECT_TRUE(probe.received.empty());
    EXPECT_EQ(frame->SetFrameViewMode(20), TRUE) << "the cursor's answer";
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    // The whole list is compared, so exactly one delivery, old mode first, is expected.
    EXPECT_EQ(probe.received, (std::vector<std::pair<int, int>>{{0, 20}}));
    EXPECT_EQ(frame->GetViewMode(), 20);
    EXPECT_EQ(v1.invalidations, 0);
    frame->SetFrameViewMode(2);
    EXPECT_EQ(v1.invalidations, 1) << "leaving the measuring modes repaints the active view";
}

TEST(FrameViewModeSettings, ThePointSelectionFollowsTheEffectiveMode)
{
    uitest::StoredSetting automatic(L"AutoVisiblePointSelection", 1);
    // Stops the test when the setting could not be stored, as the expected visibilities below
    // depend on it.
    ASSERT_TRUE(automatic.Written());
    // Drops cached settings so that the next read finds the value just written and not an older
    // one.
    Settings::ResetCache();
    FakeServices fakes;
    // The World was just reset and lists no areas, so CreateWorkingArea answers null and the modes
    // change without an active view.
    ViewTestFrame frame;
    Global_C& state = Global_C::Instance();
    struct Step {
        int mode;
        bool visible;
        const char* what;
    };
    // The frame's last mode stays 0 here: the button mode then stands for mode 0.
    const Step steps[] = {
        {2, true, "point selection shows it"},
        {86, false, "the button mode after mode 0 leaves point selection"},
        {3, true, "the active point selection shows it"},
        {20, true, "only leaving mode 2 hides it"},
        {2, true, "point selection again"},
        {20, false, "leaving mode 2 hides it"},
    };
    // The steps share one frame and build on each other, so their order is part of the test. Mode
    // 20 occurs twice: after mode 3 the selection stays visible, after mode 2 it is hidden.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        frame.SetFrameViewMode(step.mode);
        EXPECT_EQ(state.IsPointSelectionVisible(), step.visible);
    }
    // The value goes first and the cache after it, so that a later read finds neither the stored
    // visibility nor a cached copy of it.
    Profile::DeleteRegistryValue(L"Settings", L"IsPointSelectionVisible");
    Settings::ResetCache();
}

}
