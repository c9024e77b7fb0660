// What a frame lets go of when studies close, over fake working areas, segments, panes and
// thumbnail palettes; and its reactions after the close and to changed series and studies.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "settings/FrameKeys.h"
#include "settings/ViewKindSettings.h"
#include "studies/StudiesContentSnapshot.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ReportPaneFakes.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace frame_study_closing_tests {

using namespace viewfakes;

// The main working area is the frame's own; the extra areas stand for embedded ones.
class ClosingFrame : public framestest::TestFrame {
public:
    // Keeps the base's areas first and adds the embedded ones behind them only on request, so a
    // caller that leaves them out sees the frame as it was loaded.
    void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
    {
        TestFrame::GetWorkingAreas(areas, includeEmbedded);
        if (includeEmbedded)
            areas.insert(areas.end(), extraAreas.begin(), extraAreas.end());
    }
    // Stores the number of refreshes logged so far instead of a plain count of calls: an entry of
    // 1 proves that one refresh came before that toolbar update, an entry of 0 that the toolbar
    // was updated too early.
    void UpdateMainToolBar() override { toolbarUpdates.push_back(TheWorld().segmentManager.seriesRefreshed.size()); }
    std::vector<IFrameWorkingArea*> extraAreas;
    // The number of segment refreshes done before each toolbar update.
    std::vector<std::size_t> toolbarUpdates;
};

// Records which palette was asked to remove which study.
std::vector<std::pair<CThumbnailPaletteWnd*, std::string>>& RemovedBlocks()
{
    // Lives as long as the process, so records of an earlier test would still be here; the
    // fixture's SetUp empties it.
    static std::vector<std::pair<CThumbnailPaletteWnd*, std::string>> removed;
    return removed;
}

class RecordingPalettes final : public ThumbnailPaletteStandIn {
public:
    void RemoveStudy(CThumbnailPaletteWnd& palette, const std::string& uid) override
    {
        RemovedBlocks().emplace_back(&palette, uid);
    }
};

// A modeless dialog that, as the real ones do, takes itself out of the process's list while it
// goes, and records that it went.
class ListedDialog final : public CWnd {
public:
    // Keeps a reference to the caller's list and writes to it when destroyed, so that list must
    // outlive the dialog. The note is called in the destructor, not here, and so tells the state
    // at the moment the dialog goes.
    ListedDialog(std::string name, std::vector<std::string>& gone, std::function<std::string()> note = {})
        : m_name(std::move(name)), m_gone(gone), m_note(std::move(note))
    {
    }
    ~ListedDialog() override
    {
        // This calls back into the dialog list in the middle of the destruction. The frame
        // therefore has to take its entries out first and destroy the dialogs after it has
        // released the list's lock; by then this call may find no entry left.
        frames::UnregisterFrameDialog(this);
        m_gone.push_back(m_note ? m_name + " " + m_note() : m_name);
    }

private:
    std::string m_name;
    std::vector<std::string>& m_gone;
    std::function<std::string()> m_note; // what the dialog saw as it went
};

// The two UIDs differ only in their last component, so a comparison that stops short of the full
// string would mix up the studies.
const std::string kFirstStudy = "1.2.826.0.1.3680043.10.543.112.1";
const std::string kSecondStudy = "1.2.826.0.1.3680043.10.543.112.2";

// The frame's own area shows a linked pair of the first study; three embedded areas: the first
// shows a plain view and then a linked pair of the first study, the second a linked pair of the
// second study, the third a linked pair only in a pane's second cell.
class FrameStudyClosing : public framestest::FrameTest {
protected:
    // Areas, panes, views and segments are wired together before the frame is loaded. What needs
    // the frame's address, the extra areas and each view's back pointer, follows after the load.
    void SetUp() override
    {
        FrameTest::SetUp();
        RemovedBlocks().clear();
        SetThumbnailPaletteServices(std::make_unique<RecordingPalettes>());
        mainArea.panes = {&mainPane};
        TheWorld().areas = {&mainArea};
        firstEmbedded.hostMode = secondEmbedded.hostMode = thirdEmbedded.hostMode = 2;
        firstEmbedded.panes = {&plainPane, &firstPairPane};
        secondEmbedded.panes = {&secondPairPane};
        thirdEmbedded.panes = {&latePairPane};
        // Each row puts one view into a pane and gives it a segment. The order of rows is the
        // order of cells: "late plain" is added to its pane before "late pair", which puts the
        // linked pair into the second cell. Three views share the segment firstPair, one of them
        // in the frame's own area.
        const struct {
            View* view;
            const char* name;
            FakePane* pane;
            Segment* segment;
        } views[] = {
            {&mainView, "main", &mainPane, &firstPair},
            {&plainView, "plain", &plainPane, &plain},
            {&firstPairView, "first pair", &firstPairPane, &firstPair},
            {&secondPairView, "second pair", &secondPairPane, &secondPair},
            {&lateFirstView, "late plain", &latePairPane, &plain},
            {&latePairView, "late pair", &latePairPane, &firstPair},
        };
        for (const auto& place : views) {
            place.view->name = place.name;
            place.view->pane = place.pane;
            place.view->segment = place.segment;
            place.pane->views.push_back(viewfakes::As<IFrameView>(place.view));
        }
        // The views hold pointers to these segments, so values set after the wiring still reach
        // them.
        firstPair.linkedPair = secondPair.linkedPair = true;
        firstPair.study = plain.study = kFirstStudy;
        secondPair.study = kSecondStudy;

        frame = LoadFrameFrom<ClosingFrame>(128);
        ASSERT_NE(frame, nullptr);
        frame->extraAreas = {&firstEmbedded, &secondEmbedded, &thirdEmbedded};
        for (View* view : {&mainView, &plainView, &firstPairView, &secondPairView, &lateFirstView, &latePairView})
            view->frame = frame;
    }
    void TearDown() override
    {
        // The frame is null when loading it failed in SetUp. Otherwise its report panes and
        // dialogs go first, while the fakes they use are still in place; then the messages this
        // left in the queue are served before the base class tears down.
        if (frame != nullptr)
            frame->CloseToolWindows();
        qvtest::DrainQueue();
        FrameTest::TearDown();
        // Comes last, so that the recording palettes still answer during the base class's
        // teardown.
        SetThumbnailPaletteServices(nullptr);
    }

    // The reference points into the deque, which doesn't move its elements when it grows at the
    // end. A vector would move them and leave earlier references dangling.
    frames::ReportReference NewReport(frames::ReportClass kind, std::string identity, std::string study)
    {
        return frames::ReportReference(&reports.emplace_back(kind, std::move(identity), std::move(study)));
    }
    // Lists the open panes in the frame's order by the identity of their reports; a pane without a
    // report shows as "?" instead of being skipped, so it still counts in a comparison.
    std::vector<std::string> OpenPaneNames() const
    {
        std::vector<std::string> names;
        for (CDockablePane* pane : frame->GetReportEditPanes()) {
            const frames::ReportReference report = GetReportWindowServices().GetReport(*pane);
            names.push_back(report ? report.get()->identity : "?");
        }
        return names;
    }

    FakeServices fakes;
    framestest::ReportFakes reportFakes;
    std::deque<Report_C> reports;
    FakeWorkingArea mainArea, firstEmbedded, secondEmbedded, thirdEmbedded;
    FakePane mainPane, plainPane, firstPairPane, secondPairPane, latePairPane;
    Segment plain, firstPair, secondPair;
    View mainView, plainView, firstPairView, secondPairView, lateFirstView, latePairView;
    ClosingFrame* frame = nullptr;
};

TEST_F(FrameStudyClosing, AClosingStudyLeavesTheSegmentsCellsAndEmbeddedAreasThatShowIt)
{
    // For the first study only the first embedded area closes. Its plain pane comes first, but the
    // search goes on to the next pane and finds the linked pair there. The third area shows the
    // same pair in a second cell, behind a plain view, and stays open. The frame's own area is
    // never closed, although it shows the pair too.
    const struct Case {
        const char* what;
        std::string uid;
        std::vector<std::string> closed;
    } cases[] = {
        {"one study", kFirstStudy, {"first pair"}},
        {"the other study", kSecondStudy, {"second pair"}},
        {"all studies", "", {"first pair", "second pair"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        World& world = TheWorld();
        // The fakes add to their records, so each case must start from empty ones.
        world.embeddedClosed.clear();
        world.segmentManager.studiesClosed.clear();
        for (FakePane* pane : {&mainPane, &plainPane, &firstPairPane, &secondPairPane, &latePairPane})
            pane->released.clear();

        frame->OnBeforeCloseStudy(test.uid);
        EXPECT_EQ(world.embeddedClosed, test.closed);
        EXPECT_EQ(world.segmentManager.studiesClosed, std::vector<std::string>{test.uid});
        // The release goes to every pane whatever it shows: the second study's pane is told of the
        // first study's closing too.
        for (FakePane* pane : {&mainPane, &plainPane, &firstPairPane, &secondPairPane, &latePairPane})
            EXPECT_EQ(pane->released, std::vector<std::string>{test.uid});
    }
}

TEST_F(FrameStudyClosing, EveryThumbnailsPaletteRemovesTheClosingStudy)
{
    ASSERT_NE(frame->CreateThumbnailsBar(false, true), nullptr);
    ASSERT_NE(frame->CreateThumbnailsBar(true, false), nullptr);
    const std::vector<CThumbnailPaletteWnd*> palettes = frame->GetThumbnailPalettes();
    ASSERT_EQ(palettes.size(), 2u);
    frame->OnBeforeCloseStudy(kSecondStudy);
    frame->OnBeforeCloseStudy("");
    // The order matters: one closing reaches both palettes, in the order the frame lists them,
    // before the next closing starts.
    const std::vector<std::pair<CThumbnailPaletteWnd*, std::string>> expected{
        {palettes[0], kSecondStudy}, {palettes[1], kSecondStudy}, {palettes[0], ""}, {palettes[1], ""}};
    EXPECT_EQ(RemovedBlocks(), expected);
}

TEST_F(FrameStudyClosing, AfterTheCloseTheFrameIsBackInViewModeZeroAndTheViewsTextsSwitchIsBroadcast)
{
    framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> changes;
    // The switch is a stored setting that the loop changes, so its value is kept here and put back
    // at the end.
    const bool stored = Settings::GetTextsVisibile(frame, Settings::TouchMode::OwnKeys);
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        Settings::SetTextsVisibile(visible, frame, Settings::TouchMode::OwnKeys);
        // Leaves view mode zero first; otherwise the check for zero after the close would pass
        // without the frame doing anything.
        frame->SetViewMode(nullptr, 20);
        // Cleared after the setting and the view mode were changed, so that anything those steps
        // sent isn't counted as sent by the close.
        changes.received.clear();
        frame->toolbarUpdates.clear();
        frame->OnAfterCloseStudy(kFirstStudy);
        EXPECT_EQ(frame->GetViewMode(), 0);
        EXPECT_EQ(frame->toolbarUpdates.size(), 1u);
        // Exactly one notification is expected. Its second value carries the stored switch, 1 for
        // visible texts and 0 for hidden ones.
        const std::vector<std::pair<UINT_PTR, UINT_PTR>> expected{{1005, visible ? 1 : 0}};
        EXPECT_EQ(changes.received, expected);
    }
    Settings::SetTextsVisibile(stored, frame, Settings::TouchMode::OwnKeys);
}

TEST_F(FrameStudyClosing, ChangedSeriesRefreshTheirSegmentsAndChangedStudiesAllOfThemBeforeTheToolbar)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    // The series is handed on to the segment manager as it is, a null one included, and the
    // toolbar is left alone.
    frame->OnSeriesChanged(series, 2);
    frame->OnSeriesChanged(nullptr, 0);
    std::vector<const odm::Series*>& refreshed = TheWorld().segmentManager.seriesRefreshed;
    EXPECT_EQ(refreshed, (std::vector<const odm::Series*>{series.get(), nullptr}));
    EXPECT_TRUE(frame->toolbarUpdates.empty());

    // Emptied so that the toolbar's entry counts from zero: the 1 expected below means that the
    // refresh with a null series, which stands for all segments, was done before the toolbar
    // update.
    refreshed.clear();
    frame->OnOpenStudiesChanged(StudiesContentChanges{}, false);
    EXPECT_EQ(refreshed, std::vector<const odm::Series*>{nullptr});
    EXPECT_EQ(frame->toolbarUpdates, std::vector<std::size_t>{1});
}

// The dialogs of the frame: one of each study, one whose object tells no study; and one of
// another frame, which the frame never touches.
TEST_F(FrameStudyClosing, AClosingStudyDestroysTheFramesDialogsOfItOutsideTheListsLock)
{
    // Serves as another owner for a dialog; it is never loaded here.
    ViewTestFrame other;
    std::vector<std::string> gone;
    const struct {
        const char* name;
        const CGenericFrameWnd* owner;
        std::optional<std::string> study;
    } dialogs[] = {
        {"first", frame, kFirstStudy},
        {"second", frame, kSecondStudy},
        {"no study", frame, std::nullopt},
        {"other frame's", &other, kFirstStudy},
    };
    // These addresses are only handed to the list as keys. Some belong to dialogs already
    // destroyed by the time they are used, so nothing may be read through them.
    std::map<std::string, CWnd*> made;
    for (const auto& dialog : dialogs) {
        auto* window = new ListedDialog(dialog.name, gone);
        made[dialog.name] = window;
        // The callback is called long after this iteration, when a study closes, and so keeps its
        // own copy of the study.
        const std::optional<std::string> study = dialog.study;
        frames::RegisterFrameDialog(dialog.owner, window, [study] { return study; });
    }
    frames::FrameDialogList& list = frames::FrameDialogList::Instance();

    // Of the four dialogs one matches in both owner and study. "second" tells another study, "no
    // study" tells none, and the last has the right study but another owner.
    frame->OnBeforeCloseStudy(kFirstStudy);
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_TRUE(list.Contains(made["second"]));
    EXPECT_TRUE(list.Contains(made["no study"]));

    // Closing all studies also takes the dialog that tells no study, which the closing of a single
    // study leaves alone.
    frame->OnBeforeCloseStudy("");
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "second", "no study"}));
    EXPECT_TRUE(list.Contains(made["other frame's"]));
    for (const char* name : {"first", "second", "no study"})
        EXPECT_FALSE(list.Contains(made[name])) << name;

    // The frame never takes this dialog, so the test has to. It must go before the test returns,
    // because its destructor writes to the local list of names.
    frames::DestroyFrameDialogs(list.TakeDialogsOf(&other, ""));
    EXPECT_EQ(gone.back(), "other frame's");
}

// A dialog may be listed twice (each registration adds an entry); closing its study takes out
// both entries and destroys the dialog once.
TEST_F(FrameStudyClosing, ADialogListedTwiceIsDestroyedOnce)
{
    std::vector<std::string> gone;
    auto* dialog = new ListedDialog("twice", gone);
    for (int registration = 0; registration < 2; ++registration)
        frames::RegisterFrameDialog(frame, dialog, [] { return std::optional(kFirstStudy); });

    // Destroying the dialog once for each entry would delete it twice, so the entries taken out
    // have to be reduced to distinct windows.
    frame->OnBeforeCloseStudy(kFirstStudy);
    EXPECT_EQ(gone, std::vector<std::string>{"twice"});
    EXPECT_FALSE(frames::FrameDialogList::Instance().Contains(dialog));
}

// Closing the tool windows: the measurements list and every dialog of the frame, whatever study
// each shows.
class FrameToolWindows : public framestest::FrameTest {
protected:
    framestest::ReportFakes m_reportFakes;
};

TEST_F(FrameToolWindows, ClosingTheToolWindowsDestroysTheMeasurementsListAndEveryDialogOfTheFrame)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    frame->ShowMeasurementsList(true);
    ASSERT_NE(frame->GetMeasurementsList(), nullptr);
    // Kept for the comparison after the close, when the frame no longer returns the list.
    CWnd* list = frame->GetMeasurementsList();
    std::vector<std::string> gone;
    // What had gone when a dialog went: the measurements list first, the report panes next.
    const auto before = [this] {
        return std::to_string(m_fakes.log.listsDestroyed.size()) + " lists " +
               std::to_string(m_reportFakes.log.panesDeleted) + " panes";
    };
    frames::RegisterFrameDialog(frame, new ListedDialog("of a study", gone, before),
                                [] { return std::optional(kFirstStudy); });
    // Registered without a study callback; closing the tool windows must still destroy it.
    frames::RegisterFrameDialog(frame, new ListedDialog("of none", gone, before));
    // Lives on the test's stack, so the frame must have dropped its reference before the test
    // ends; the count of 0 checked below shows that it has.
    Report_C report(frames::ReportClass::Structured, "SR", kFirstStudy);
    frame->OpenReport(frames::ReportReference(&report));
    ASSERT_EQ(frame->GetReportEditPanes().size(), 1u);

    frame->CloseToolWindows();
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(m_reportFakes.log.panesDeleted, 1);
    EXPECT_EQ(report.references, 0);
    EXPECT_EQ(frame->GetMeasurementsList(), nullptr);
    EXPECT_EQ(m_fakes.log.listsDestroyed, std::vector<CWnd*>{list});
    // Both dialogs saw one list and one pane already gone, so neither was destroyed before those
    // two steps were done.
    EXPECT_EQ(gone, (std::vector<std::string>{"of a study 1 lists 1 panes", "of none 1 lists 1 panes"}));
}

// Two structured reports and a dialog of each study, and a voice report of the first: the
// report panes of the closing study close before its dialogs are destroyed, the other study's
// stay, and the remaining pane becomes the active one.
TEST_F(FrameStudyClosing, AClosingStudyClosesItsReportPanesThenItsDialogsAndLeavesTheOthers)
{
    using frames::ReportClass;
    frame->OpenReport(NewReport(ReportClass::Structured, "SR first", kFirstStudy));
    frame->OpenReport(NewReport(ReportClass::Structured, "SR second", kSecondStudy));
    frame->OpenReport(NewReport(ReportClass::Voice, "voice", kFirstStudy));
    // The voice report opens a dialog of its own instead of a pane: three reports give two panes
    // and one dialog.
    ASSERT_EQ(OpenPaneNames(), (std::vector<std::string>{"SR first", "SR second"}));
    ASSERT_EQ(reportFakes.log.dialogsMade, 1);
    std::vector<std::string> gone;
    // A reference, not a copy, so the note reads the number of panes deleted at the moment a
    // dialog goes.
    const framestest::ReportLog& log = reportFakes.log;
    const auto panesGone = [&log] { return "after " + std::to_string(log.panesDeleted) + " panes"; };
    frames::RegisterFrameDialog(frame, new ListedDialog("first", gone, panesGone),
                                [] { return std::optional(kFirstStudy); });
    frames::RegisterFrameDialog(frame, new ListedDialog("second", gone, panesGone),
                                [] { return std::optional(kSecondStudy); });

    // Deletes the pane of "SR first", which brings the count to 1, and the voice report's dialog.
    // The listed dialog "first" goes after the pane and so notes "after 1 panes".
    frame->OnBeforeCloseStudy(kFirstStudy);
    EXPECT_EQ(OpenPaneNames(), std::vector<std::string>{"SR second"});
    EXPECT_EQ(frame->GetActiveReportPane(), frame->GetReportEditPanes().back());
    EXPECT_EQ(log.dialogsDeleted, 1);
    EXPECT_EQ(gone, std::vector<std::string>{"first after 1 panes"});
    // The index is the order of the NewReport calls: 0 is "SR first", now released, and 1 is "SR
    // second", still held by its open pane.
    EXPECT_EQ(reports[0].references, 0);
    EXPECT_EQ(reports[1].references, 1);

    frame->OnBeforeCloseStudy("");
    EXPECT_TRUE(frame->GetReportEditPanes().empty());
    EXPECT_EQ(frame->GetActiveReportPane(), nullptr);
    // The count of deleted panes runs on from the first closing, so the second dialog notes 2: its
    // own study's pane had gone before it.
    EXPECT_EQ(gone, (std::vector<std::string>{"first after 1 panes", "second after 2 panes"}));
    EXPECT_EQ(reports[1].references, 0);
}

}
