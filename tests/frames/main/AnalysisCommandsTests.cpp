// The main frame's quantitative analysis commands routed as menu items route them: a new
// analysis with the wait for the study's virtual images behind a progress window, the
// in-view tool buttons, and the display settings of the active analysis view over fake views,
// panels and analyses.
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/VirtualImageWaitSteps.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/AnalysisSettings.h"
#include "settings/Profile.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/IdleCountingApplication.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace analysiscommands_tests {

using viewfakes::As;
using viewfakes::FakePane;
using viewfakes::FakeWorkingArea;
using viewfakes::Segment;
using viewfakes::SeriesPtr;
using viewfakes::View;
using Calls = std::vector<std::string>;

// One of an analysis view's two panels with its display settings.
struct Panel {
    // Goes into the recorded calls, as in "hide graph" or "table mode 1".
    std::string name;
    // The fake has no window to ask, so this flag alone decides which panel GetVisiblePanel finds.
    bool visible = false;
    int mode = 0;         // the evaluation mode of its display settings
    std::string settings; // stands for the rest of its display settings
};

// The object behind each CQuantitativeAnalysis pointer of these tests. MakeAnalysis creates it and
// AnalysisOf gets back to it.
struct Analysis {
    int mode = 0;
    bool showReference = false;
};

// Everything the fake services answer from and write to. The cases change it directly to set a
// scene, and the fixture assigns a fresh one before and after each case.
struct AnalysisWorld {
    // Entries stand in the order the calls arrived, so comparing the list also checks the
    // sequence.
    Calls calls;
    // Membership by address makes a view an analysis view; a case can add or remove one at any
    // moment.
    std::set<const View*> analysisViews;
    Panel graph{"graph", true, 0, "graph settings"};
    Panel table{"table", false, 0, "table settings"};
    std::shared_ptr<CQuantitativeAnalysis> shown; // the analysis of every analysis view
    // The answer of the new-analysis dialog: true for confirmed, false for cancelled.
    bool dialogAnswer = true;
    int dialogs = 0;
    NewAnalysisChoice choice{L"Perfusion", {}};
    // The analysis created last, kept so that adding it and making it current can be checked to
    // mean the very same object.
    std::shared_ptr<CQuantitativeAnalysis> made;
};

// A static shared by the fixture and the fakes, which the frame reaches only through the service
// interface. It outlives the cases, hence the resets in SetUp and TearDown.
AnalysisWorld& Analyses()
{
    static AnalysisWorld world;
    return world;
}

// Valid only for analyses from MakeAnalysis, because the cast relies on an Analysis being behind
// the pointer.
Analysis& AnalysisOf(CQuantitativeAnalysis& analysis)
{
    return *As<Analysis>(&analysis);
}

// The deleter casts back before deleting, so that the object is destroyed as the Analysis it was
// created as and not as the type it poses for.
std::shared_ptr<CQuantitativeAnalysis> MakeAnalysis()
{
    return {As<CQuantitativeAnalysis>(new Analysis()), [](CQuantitativeAnalysis* a) { delete As<Analysis>(a); }};
}

// Holds no state of its own: the services own this object, while the cases look at Analyses().
// Calls that change something or open a dialog leave an entry; plain queries leave none, so the
// lists show effects only.
class FakeAnalyses final : public QuantitativeAnalysisStandIn {
public:
    bool RunNewAnalysisDialog(CWnd*, const utility::intrusive_ptr<odm::SeriesBase_C>& series, const odm::SeriesSubset&,
                              NewAnalysisChoice& choice) override
    {
        ++Analyses().dialogs;
        Analyses().calls.push_back("dialog over " + series->GetSeriesUID());
        // A cancelled dialog leaves the caller's choice as it was.
        if (Analyses().dialogAnswer)
            choice = Analyses().choice;
        return Analyses().dialogAnswer;
    }
    std::shared_ptr<CQuantitativeAnalysis> CreateAnalysis(odm::IStudy& study, const NewAnalysisChoice& choice,
                                                          const odm::SeriesSubset&) override
    {
        // The name is narrowed character by character, which is enough for plain ASCII names such
        // as "Perfusion".
        Analyses().calls.push_back("create " + std::string(choice.name.begin(), choice.name.end()) + " of " +
                                   study.GetStudyInstanceUID());
        Analyses().made = MakeAnalysis();
        return Analyses().made;
    }
    void AddAnalysis(odm::IStudy&, const std::shared_ptr<CQuantitativeAnalysis>& analysis) override
    {
        // Compares addresses: a second analysis with equal content would still be recorded as
        // another.
        Analyses().calls.push_back(analysis == Analyses().made ? "add it" : "add another");
    }
    void SetCurrentAnalysis(const std::shared_ptr<CQuantitativeAnalysis>& analysis) override
    {
        Analyses().calls.push_back(analysis == Analyses().made ? "make it current" : "make another current");
    }
    void EndRoiEdit() override { Analyses().calls.push_back("end region edit"); }
    // Null tells the frame that the view is no analysis view; the commands and their menu states
    // depend on this answer.
    CQuantitativeAnalysisView* AsAnalysisView(IFrameView& view) override
    {
        return Analyses().analysisViews.count(As<View>(&view)) != 0 ? As<CQuantitativeAnalysisView>(&view) : nullptr;
    }
    std::shared_ptr<CQuantitativeAnalysis> GetViewAnalysis(CQuantitativeAnalysisView&) override
    {
        return Analyses().shown;
    }
    CQuantitativeAnalysisPanel* GetVisiblePanel(CQuantitativeAnalysisView&) override
    {
        // The graph is asked first, so it would win if both were visible. With neither visible the
        // answer is null, a state the switching case sets up on purpose.
        for (Panel* panel : {&Analyses().graph, &Analyses().table}) {
            if (panel->visible)
                return As<CQuantitativeAnalysisPanel>(panel);
        }
        return nullptr;
    }
    // There are just two panels, so whatever is not the graph has the graph as its counterpart.
    CQuantitativeAnalysisPanel* GetOtherPanel(CQuantitativeAnalysisView&, CQuantitativeAnalysisPanel& panel) override
    {
        Panel* graph = &Analyses().graph;
        return As<CQuantitativeAnalysisPanel>(As<Panel>(&panel) == graph ? &Analyses().table : graph);
    }
    int GetPanelEvaluationMode(CQuantitativeAnalysisPanel& panel) override { return As<Panel>(&panel)->mode; }
    // Sets the mode of one panel only. The analysis keeps its own through SetEvaluationMode, and
    // the two entries read differently: "graph mode 2" and "analysis mode 2".
    void SetPanelEvaluationMode(CQuantitativeAnalysisPanel& panel, int mode) override
    {
        Analyses().calls.push_back(As<Panel>(&panel)->name + " mode " + std::to_string(mode));
        As<Panel>(&panel)->mode = mode;
    }
    void SetEvaluationMode(CQuantitativeAnalysis& analysis, int mode) override
    {
        Analyses().calls.push_back("analysis mode " + std::to_string(mode));
        AnalysisOf(analysis).mode = mode;
    }
    bool GetShowReference(CQuantitativeAnalysis& analysis) override { return AnalysisOf(analysis).showReference; }
    void SetShowReference(CQuantitativeAnalysis& analysis, bool show) override
    {
        Analyses().calls.push_back(std::string("reference ") + (show ? "shown" : "hidden"));
        AnalysisOf(analysis).showReference = show;
    }
    void InvalidateAnalysis(CQuantitativeAnalysis&) override { Analyses().calls.push_back("invalidate"); }
    // Changes this panel alone. Hiding the other one is up to the caller, which is why both calls
    // show up in the switching case.
    void ShowPanel(CQuantitativeAnalysisPanel& panel, bool show) override
    {
        Analyses().calls.push_back((show ? "show " : "hide ") + As<Panel>(&panel)->name);
        As<Panel>(&panel)->visible = show;
    }
    // Carries over the mode and the other settings but not the visibility, so the target stays
    // hidden until ShowPanel is called for it.
    void CopyDisplaySettings(CQuantitativeAnalysisPanel& target, CQuantitativeAnalysisPanel& source) override
    {
        Analyses().calls.push_back(As<Panel>(&target)->name + " takes the settings of " + As<Panel>(&source)->name);
        As<Panel>(&target)->mode = As<Panel>(&source)->mode;
        As<Panel>(&target)->settings = As<Panel>(&source)->settings;
    }
    void RepaintPanel(CQuantitativeAnalysisPanel& panel) override
    {
        Analyses().calls.push_back("repaint " + As<Panel>(&panel)->name);
    }
    void RunSettingsDialog(CQuantitativeAnalysisPanel& panel) override
    {
        Analyses().calls.push_back("settings dialog of " + As<Panel>(&panel)->name);
    }
};

// An analysis view while the record says so, else an image view or (not being one) a 3D view; its
// repaints are recorded.
class AnalysisView final : public View {
public:
    // Looked up on each call, so a view changes its kind as soon as a case edits the record.
    std::uint32_t GetViewType() override
    {
        if (Analyses().analysisViews.count(this) != 0)
            return ToKind(ViewType::Analysis);
        return imageView ? ToKind(ViewType::Image) : ToKind(ViewType::ThreeD);
    }
    // Only recorded and not passed on to the base class.
    void Invalidate(BOOL) override { Analyses().calls.push_back("repaint " + name); }
};

// What the wait for virtual images asked of the loader, from the worker's thread.
struct LoaderLog {
    // Guards the calls written from the worker's thread. The cases read them without it, but only
    // once the command has returned.
    std::mutex lock;
    Calls calls;
    // Pauses after which the study's placeholders are resolved; negative: never.
    int resolveAfter = -1;
    // The image that takes the placeholder's place, and below it the series that holds the
    // placeholder. Both are counted references in a static, so TearDown has to release them.
    utility::intrusive_ptr<odm::Image> replacement;
    SeriesPtr waiting;
};

LoaderLog& Loader()
{
    static LoaderLog log;
    return log;
}

// Goes through the lock because the wait steps run on the worker's thread.
void LogLoad(const std::string& call)
{
    const std::lock_guard guard(Loader().lock);
    Loader().calls.push_back(call);
}

// A main frame whose wait for virtual images asks the test's loader; its pauses only yield.
class AnalysisTestFrame final : public CMainFrame {
protected:
    // The frame asks here for the three steps of its wait: requesting a series, waiting for a
    // request, and pausing between two looks at the placeholders. Replacing them keeps the real
    // loader out while the frame's own waiting code still runs.
    frames::VirtualImageWaitSteps GetVirtualImageWaitSteps() override
    {
        frames::VirtualImageWaitSteps steps;
        steps.request = [](const SeriesPtr& series) {
            LogLoad("request " + series->GetSeriesUID());
            // An empty task is enough, because the wait step below never looks into it.
            return OnDemandLoad::Image::detail::Task{};
        };
        steps.wait = [](OnDemandLoad::Image::detail::Task&) { LogLoad("wait"); };
        steps.pause = [] {
            LoaderLog& log = Loader();
            // Counts down by one per pause and resolves on the pause that finds 0. Starting from
            // 3, the pauses see 3, 2, 1 and 0, so the fourth one resolves; the counter is then -1
            // and later pauses change nothing.
            if (log.resolveAfter >= 0 && log.resolveAfter-- == 0)
                log.waiting->ReplaceVirtualImageByImage(log.replacement);
            std::this_thread::yield();
        };
        return steps;
    }
};

// Both directions of the progress window: what the frame asked for when it was made, and what the
// case wants to happen once it is open.
struct ProgressLog {
    int windows = 0;
    std::wstring caption;
    bool cancellable = false;
    std::int32_t maximum = 0;
    // Takes precedence over meanwhile: when both are set, only Cancel is pressed.
    bool cancel = false;
    // Runs on the interface thread while the window is open (the user's doing meanwhile).
    std::function<void()> meanwhile;
};

ProgressLog& Progress()
{
    static ProgressLog log;
    return log;
}

const std::string kAnalysisStudy = studytest::kRoot + "173.";
// The SOP instance UID of the image viewfakes::Show gives a view.
const char kShownImageUid[] = "1.2.826.0.1.3680043.10.543.110.1";

// The main frame (no window) with one pane of v1, an image view showing a series of the open
// study, and v2, an analysis view; v1 is active.
class AnalysisCommands : public ::testing::Test {
protected:
    // Global state is rebuilt first, then the services, and only then the frame, so that the frame
    // finds the fakes in place from its start. The study and its two series come last; v1 shows
    // the first, and the second is free to receive placeholders.
    void SetUp() override
    {
        Global_C::Destroy();
        m_fakes.emplace();
        SetQuantitativeAnalysisServices(std::make_unique<FakeAnalyses>());
        Analyses() = AnalysisWorld{};
        // Only v2 is listed, so v1 remains an image view.
        Analyses().analysisViews = {&v2};
        Analyses().shown = MakeAnalysis();
        Progress() = ProgressLog{};
        Loader().calls.clear();
        Loader().resolveAfter = -1;
        // The maker captures nothing and takes the case's wishes from Progress(), so a case can
        // set them after SetUp, right up to the command.
        CProgressDlg::RegisterMaker(
            [](const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent) {
                ProgressLog& log = Progress();
                ++log.windows;
                log.caption = caption;
                log.cancellable = cancellable;
                // Read while the window is being made, so the frame has to have set the maximum on
                // the worker by then.
                log.maximum = worker.progressMaximum.load();
                auto window = std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
                if (log.cancel)
                    window->onOpened = [](HeadlessProgressDlg& dialog) { dialog.PressCancel(); };
                else if (log.meanwhile)
                    window->onOpened = [](HeadlessProgressDlg&) { Progress().meanwhile(); };
                return std::unique_ptr<CProgressDlg>(std::move(window));
            });
        RegisterOpenStudies(&m_openStudies);
        viewfakes::ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        v2.imageView = false;
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        v1.segment = v2.segment = &segment;
        application.m_pMainWnd = &*frame;
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(kAnalysisStudy + "1", "Doe^Jane", "P1"), false);
        // A failed opening ends SetUp here, since the series below need the study.
        ASSERT_TRUE(study);
        series = studytest::SampleStore::MakeSeries(study, kAnalysisStudy + "1.1");
        other = studytest::SampleStore::MakeSeries(study, kAnalysisStudy + "1.2");
        viewfakes::Show(v1, series);
    }
    // Runs roughly backwards: the frame goes while its fakes are still there, and each reference
    // to series and images is released before the studies are removed and Global_C is destroyed.
    void TearDown() override
    {
        CProgressDlg::RegisterMaker(nullptr);
        application.m_pMainWnd = nullptr;
        frame.reset();
        v1.series = v2.series = nullptr;
        v1.image = v2.image = nullptr;
        // The loader's log is static and would otherwise keep this case's series and image alive
        // beyond it.
        Loader().waiting = nullptr;
        Loader().replacement = nullptr;
        series = other = nullptr;
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        SetQuantitativeAnalysisServices(nullptr);
        m_fakes.reset();
        Analyses() = AnalysisWorld{};
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // First whether the command is enabled, then its check state: 1 checked, 0 unchecked, and -1
    // where the handler left the check mark alone.
    std::pair<bool, int> Probe(UINT id) { return framestest::CommandState(*frame, id); }
    // Returns the calls and empties the record in one go, so each check sees just what happened
    // since the one before.
    static Calls TakeCalls() { return std::exchange(Analyses().calls, {}); }
    // 0 is v1, 1 is v2 and -1 means that no view is active.
    void Activate(int cell) { pane.selected = cell; }
    // The other series gets a placeholder of the image v1 shows, which the loader resolves
    // after `pauses` pauses (never when negative); `uid` tells placeholders of several rounds
    // apart.
    void GiveOtherSeriesAVirtualImage(int pauses, const std::string& uid = kShownImageUid)
    {
        other->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
            new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.12.1", uid, 1, other, nullptr, nullptr)));
        // Without a placeholder there would be nothing to wait for and the cases built on it would
        // lose their point.
        ASSERT_TRUE(other->HasVirtualImages());
        // The image that replaces it, of the other series.
        View holder;
        // Only a way to get an image of the other series. The view itself goes when this method
        // ends; the loader's log keeps the image.
        viewfakes::Show(holder, other);
        // The replacement carries the placeholder's instance UID, which is what marks it as the
        // same image.
        holder.image->SetSopInstanceKey({uid, -1, 1});
        // Set before the command starts a worker, as the pause step reads these three fields
        // without the lock.
        Loader().waiting = other;
        Loader().replacement = holder.image;
        Loader().resolveAfter = pauses;
    }

    std::optional<viewfakes::FakeServices> m_fakes;
    framestest::StateOpenStudies m_openStudies;
    framestest::IdleCountingApplication application{L"Analysis Commands"};
    FakeWorkingArea area;
    FakePane pane;
    Segment segment;
    AnalysisView v1, v2;
    SeriesPtr series, other;
    // Optional, so that it can be built after the services and the open studies and ended ahead of
    // them.
    std::optional<AnalysisTestFrame> frame;
};

using State = std::pair<bool, int>;

TEST_F(AnalysisCommands, ANewAnalysisWithoutVirtualImagesOpensTheDialogAtOnceAndBecomesCurrent)
{
    // Enabled, and with no check mark set, as this command is no switch.
    EXPECT_EQ(Probe(ID_QA_NEW), State(true, -1));
    Command(ID_QA_NEW);
    EXPECT_EQ(Progress().windows, 0) << "no progress window";
    EXPECT_TRUE(Loader().calls.empty());
    // The order matters: the analysis belongs to the study before it becomes current, and both
    // calls must get the object just created.
    EXPECT_EQ(TakeCalls(), (Calls{"dialog over " + kAnalysisStudy + "1.1",
                                  "create Perfusion of " + kAnalysisStudy + "1", "add it", "make it current"}));

    // Cancelled in the dialog: nothing is made.
    Analyses().dialogAnswer = false;
    Command(ID_QA_NEW);
    EXPECT_EQ(TakeCalls(), Calls{"dialog over " + kAnalysisStudy + "1.1"});
}

TEST_F(AnalysisCommands, ANewAnalysisNeedsAnImageViewShowingASeries)
{
    // The last two cases leave the series in v1, so they fail on the kind or absence of the active
    // view and not on a missing series.
    const struct {
        const char* what;
        int active;
        bool withSeries;
    } cases[] = {
        {"an image view showing nothing", 0, false},
        {"an analysis view", 1, true},
        {"no active view", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        viewfakes::Show(v1, c.withSeries ? series : nullptr);
        Activate(c.active);
        EXPECT_EQ(Probe(ID_QA_NEW), State(false, -1));
        // Sent although it is disabled: the command has to come to nothing by itself and not rely
        // on the menu state.
        Command(ID_QA_NEW);
        EXPECT_EQ(TakeCalls(), Calls{});
    }
}

TEST_F(AnalysisCommands, ANewAnalysisWaitsForTheStudysVirtualImagesBehindACancellableProgressWindow)
{
    // The fourth pause resolves the placeholder, so the worker goes through its waiting loop
    // several times first.
    GiveOtherSeriesAVirtualImage(3);
    Command(ID_QA_NEW);
    EXPECT_EQ(Progress().windows, 1);
    // A search allowed to match only at position 0, so it tests how the caption starts and leaves
    // the rest open.
    EXPECT_EQ(Progress().caption.rfind(LoadStringText(IDS_ON_DEMAND_PROGRESS), 0), 0u);
    EXPECT_TRUE(Progress().cancellable);
    EXPECT_EQ(Progress().maximum, 2) << "one step per series of the study";
    // No "wait" entry either: the placeholder was resolved during the pauses.
    EXPECT_EQ(Loader().calls, Calls{"request " + kAnalysisStudy + "1.2"}) << "only the series with placeholders";
    EXPECT_FALSE(other->HasVirtualImages());
    // The same four entries as without virtual images: dialog, create, add, make current.
    EXPECT_EQ(TakeCalls().size(), 4u) << "then the dialog and the new analysis";
}

TEST_F(AnalysisCommands, CancellingTheWaitForVirtualImagesEndsTheCommandWithoutADialog)
{
    // Nothing ever resolves this placeholder, so only the pressed Cancel can end the wait.
    GiveOtherSeriesAVirtualImage(-1);
    Progress().cancel = true;
    Command(ID_QA_NEW);
    EXPECT_EQ(Progress().windows, 1);
    EXPECT_EQ(Loader().calls, (Calls{"request " + kAnalysisStudy + "1.2", "wait"}))
        << "the request of the waiting series is waited for";
    EXPECT_EQ(Analyses().dialogs, 0);
    EXPECT_EQ(TakeCalls(), Calls{});
}

// The progress window's loop lets the user work on: a view that went or shows another series
// by the end of the wait gets no analysis.
TEST_F(AnalysisCommands, ANewAnalysisStopsWhenTheActiveViewChangedDuringTheWait)
{
    // Each change is made while the progress window is open, after the command has already
    // accepted v1 and its series. The frame therefore has to look at the active view again once
    // the wait is over.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"another view became active", [this] { Activate(1); }},
        {"no view is active", [this] { Activate(-1); }},
        {"the view shows no series any more", [this] { viewfakes::Show(v1, nullptr); }},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the change of the round before, so that each command starts from an active v1
        // with its series.
        Activate(0);
        viewfakes::Show(v1, series);
        // The image of an earlier round stays in the series, so each round gets a UID of its own,
        // ending in 1, 2 and 3.
        GiveOtherSeriesAVirtualImage(2, kAnalysisStudy + "1.2.9." + std::to_string(++round));
        Progress().meanwhile = c.change;
        Command(ID_QA_NEW);
        EXPECT_EQ(Progress().windows, 1);
        // SetUp clears this count once per case and not per round.
        Progress().windows = 0;
        EXPECT_FALSE(other->HasVirtualImages()) << "the wait itself ran to its end";
        EXPECT_EQ(Analyses().dialogs, 0);
        EXPECT_EQ(TakeCalls(), Calls{});
    }
}

// Calls the waiting function directly on the test's thread; the worker object is never started and
// only carries the cancel flag and the progress position.
TEST_F(AnalysisCommands, TheWorkerAdvancesOnceForEachSeriesAndStopsAtTheFirstCancelledOne)
{
    GiveOtherSeriesAVirtualImage(-1);
    const std::vector<SeriesPtr> list = {series, other, series};
    CWorkerThread worker(nullptr, nullptr);
    // Cancelled before the start: the first series still counts as done, having no placeholders,
    // and the second is where the wait stops.
    worker.cancelRequested.exchange(true);
    Calls steps;
    frames::VirtualImageWaitSteps fake;
    fake.request = [&steps](const SeriesPtr& s) {
        steps.push_back("request " + s->GetSeriesUID());
        return OnDemandLoad::Image::detail::Task{};
    };
    fake.wait = [&steps](OnDemandLoad::Image::detail::Task&) { steps.push_back("wait"); };
    // Recorded so that its absence below shows something: a cancelled wait does not pause even
    // once.
    fake.pause = [&steps] { steps.push_back("pause"); };
    EXPECT_FALSE(frames::WaitForVirtualImages(list, worker, fake));
    EXPECT_EQ(steps, (Calls{"request " + kAnalysisStudy + "1.2", "wait"}));
    // The list has three entries: the first advances the position to 1, the second stops the wait,
    // and the third is never reached.
    EXPECT_EQ(worker.progressPosition.load(), 1) << "the series before the waiting one";

    worker.cancelRequested.exchange(false);
    // The position is only ever advanced, so it has to be put back before the second run.
    worker.progressPosition.exchange(0);
    // The same series twice counts as two steps, since progress goes by list entries and not by
    // distinct series.
    EXPECT_TRUE(frames::WaitForVirtualImages({series, series}, worker, fake));
    EXPECT_EQ(worker.progressPosition.load(), 2);
}

TEST_F(AnalysisCommands, AnEvaluationModeAlreadyShownChangesNothingAndSendsNothing)
{
    framestest::NotificationRecorder<NotificationCode::AnalysisSettingsChanged> announced;
    Activate(1);
    // The stored setting is shared by the cases, so it is put to a known value that agrees with
    // the graph panel's mode 0.
    Settings::SetAnalysesEvaluationMode(0);
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_ABSOLUTE), State(true, 1));
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_NORMALIZED), State(true, 0));
    // Choosing the mode that is already checked must not even cause a repaint.
    Command(ID_QA_EVALUATION_MODE_ABSOLUTE);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(announced.received.empty());

    Command(ID_QA_EVALUATION_MODE_NORMALIZED);
    // The panel, the analysis and the stored setting all take the mode; the views are refreshed
    // through the analysis.
    EXPECT_EQ(TakeCalls(), (Calls{"graph mode 2", "analysis mode 2", "invalidate"}));
    EXPECT_EQ(Settings::GetAnalysesEvaluationMode(), 2);
    EXPECT_EQ(Profile::ReadString(L"Settings", L"AnalysesEvaluationMode", L""), L"NORMALIZED") << "written as text";
    ASSERT_EQ(announced.received.size(), 1u);
    // The notification carries the address of the analysis, which lets a receiver tell whose
    // settings changed.
    EXPECT_EQ(announced.received[0].first, reinterpret_cast<UINT_PTR>(Analyses().shown.get()));
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_NORMALIZED), State(true, 1));

    // A view without analysis: only the panel takes the mode.
    Analyses().shown = nullptr;
    Command(ID_QA_EVALUATION_MODE_DIFFERENTIAL);
    EXPECT_EQ(TakeCalls(), Calls{"graph mode 1"});
    // Still the value from the step before: without an analysis the mode is neither stored nor
    // announced.
    EXPECT_EQ(Settings::GetAnalysesEvaluationMode(), 2);
    EXPECT_EQ(announced.received.size(), 1u);

    // Not an analysis view: nothing, and nothing checked.
    Activate(0);
    Command(ID_QA_EVALUATION_MODE_ABSOLUTE);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_DIFFERENTIAL), State(true, 0));
}

TEST_F(AnalysisCommands, SwitchingGraphAndTableTwiceCarriesTheDisplaySettingsBothWays)
{
    Activate(1);
    // Differs from the table's mode 0, so the copy can be seen.
    Analyses().graph.mode = 1;
    Command(ID_QA_SWITCH_GRAPH_TABLE);
    // The settings are carried over while both panels are hidden, so the table first appears with
    // them already applied.
    EXPECT_EQ(TakeCalls(), (Calls{"hide graph", "table takes the settings of graph", "show table", "repaint table"}));
    EXPECT_EQ(Analyses().table.settings, "graph settings");
    EXPECT_EQ(Analyses().table.mode, 1);

    // Changed on the table, then carried back.
    Command(ID_QA_EVALUATION_MODE_NORMALIZED);
    // Drops the entries of the mode command, leaving the next check with the switch alone.
    TakeCalls();
    Analyses().table.settings = "table changed";
    Command(ID_QA_SWITCH_GRAPH_TABLE);
    EXPECT_EQ(TakeCalls(), (Calls{"hide table", "graph takes the settings of table", "show graph", "repaint graph"}));
    EXPECT_TRUE(Analyses().graph.visible);
    EXPECT_EQ(Analyses().graph.settings, "table changed");
    // Mode 2 was set while the table was visible, so it can only have reached the graph through
    // the copy.
    EXPECT_EQ(Analyses().graph.mode, 2);

    Command(ID_QA_SETTINGS);
    EXPECT_EQ(TakeCalls(), Calls{"settings dialog of graph"});
    // Without a visible panel neither does anything.
    Analyses().graph.visible = false;
    Command(ID_QA_SWITCH_GRAPH_TABLE);
    Command(ID_QA_SETTINGS);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(AnalysisCommands, TheReferenceValueSwitchIsTheAnalysesOwnAndStored)
{
    framestest::NotificationRecorder<NotificationCode::AnalysisSettingsChanged> announced;
    Activate(1);
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE), State(true, 0));
    Command(ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE);
    // Both the analysis and the stored setting change, but no panel call is made, unlike with the
    // evaluation mode.
    EXPECT_EQ(TakeCalls(), (Calls{"reference shown", "invalidate"}));
    EXPECT_TRUE(Settings::GetAnalysesShowReference());
    EXPECT_EQ(Probe(ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE), State(true, 1));
    Command(ID_QA_EVALUATION_MODE_SHOW_REFERENCE_VALUE);
    EXPECT_EQ(TakeCalls(), (Calls{"reference hidden", "invalidate"}));
    EXPECT_FALSE(Settings::GetAnalysesShowReference());
    // One announcement for each switch, on and off.
    EXPECT_EQ(announced.received.size(), 2u);
}

TEST_F(AnalysisCommands, SmoothingIsOneSettingForAllAnalysesAndRepaintsEveryAnalysisView)
{
    // A second analysis view in the same pane, which is not the active one, so that a repaint of
    // only the active view would be noticed.
    AnalysisView v3;
    v3.name = "v3";
    v3.frame = &*frame;
    v3.pane = &pane;
    pane.views.push_back(viewfakes::As<IFrameView>(&v3));
    Analyses().analysisViews.insert(&v3);
    Settings::SetAnalysesSmoothCurve(true);

    // v1 is active here, an image view, so the handler leaves the check mark untouched.
    EXPECT_EQ(Probe(ID_QA_SMOOTH_CURVE), State(true, -1)) << "left alone outside an analysis view";
    Activate(1);
    EXPECT_EQ(Probe(ID_QA_SMOOTH_CURVE), State(true, 1));
    Command(ID_QA_SMOOTH_CURVE);
    EXPECT_FALSE(Settings::GetAnalysesSmoothCurve());
    // v1 records its repaints as well, so its absence from the list shows that it was passed over.
    EXPECT_EQ(TakeCalls(), (Calls{"repaint v2", "repaint v3"})) << "the image view is left alone";
    EXPECT_EQ(Probe(ID_QA_SMOOTH_CURVE), State(true, 0));

    // Without an analysis in the active view: unchecked, and the command does nothing.
    Analyses().shown = nullptr;
    Settings::SetAnalysesSmoothCurve(true);
    // The setting is on and the item still unchecked: without an analysis the stored value is not
    // shown.
    EXPECT_EQ(Probe(ID_QA_SMOOTH_CURVE), State(true, 0));
    Command(ID_QA_SMOOTH_CURVE);
    EXPECT_TRUE(Settings::GetAnalysesSmoothCurve());
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(AnalysisCommands, TheInViewToolButtonsAndTheStopCommandEndTheTool)
{
    const UINT buttons[] = {ID_TOOLS_QA_ELLIPSE, ID_TOOLS_QA_RECTANGLE, ID_TOOLS_QA_FREEHAND};
    for (UINT id : buttons) {
        SCOPED_TRACE(id);
        // The ellipse tool is set for all three buttons, so the check mark does not depend on
        // which tool is running.
        frame->SetFrameViewMode(frames::VM_QUANTITATIV_ELLIPSE);
        EXPECT_EQ(Probe(id), State(true, 1)) << "always enabled and checked";
        Command(id);
        EXPECT_EQ(frame->GetViewMode(), 0);
    }
    // These buttons end the tool without ending a region edit; the stop command below does both.
    EXPECT_EQ(TakeCalls(), Calls{});

    frame->SetFrameViewMode(frames::VM_QUANTITATIV_MANIPULATE);
    Command(ID_STOP_QUANTITATIV_MANIPULATE);
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_EQ(TakeCalls(), Calls{"end region edit"});
}

TEST_F(AnalysisCommands, TheAnalysesPageCommandIsEnabledWhileAStudyIsOpen)
{
    EXPECT_EQ(Probe(ID_TOOLS_QUANTITATIVEANALYSES).first, true);
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_EQ(Probe(ID_TOOLS_QUANTITATIVEANALYSES).first, false);
}

TEST_F(AnalysisCommands, TheAnalysisToolButtonsAreCheckedWhileTheirToolOrItsDragIsInEffect)
{
    // Pairs each button with the view mode of its tool. The mode one above it stands for dragging
    // with that tool.
    const struct {
        UINT id;
        int tool;
    } buttons[] = {
        {ID_QUANTITATIVE_FREEHAND, frames::VM_QUANTITATIV_FREEHAND},
        {ID_QUANTITATIVE_RECTANGLE, frames::VM_QUANTITATIV_RECTANGLE},
        {ID_QUANTITATIVE_ELLIPSE, frames::VM_QUANTITATIV_ELLIPSE},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.id);
        frame->SetFrameViewMode(button.tool);
        EXPECT_EQ(Probe(button.id).second, 1);
        frame->SetFrameViewMode(button.tool + 1);
        EXPECT_EQ(Probe(button.id).second, 1) << "its drag";
        // With a button mode running, the tool remembered as the last view mode counts as the one
        // in effect.
        frame->SetFrameViewMode(frames::VM_BUTTON);
        frame->SetLastViewMode(button.tool);
        EXPECT_EQ(Probe(button.id).second, 1) << "the tool in effect";
        // The last view mode is still the button's tool, yet the mark goes: outside the button
        // mode the remembered tool does not count.
        frame->SetFrameViewMode(frames::VM_QUANTITATIV_MANIPULATE);
        EXPECT_EQ(Probe(button.id).second, 0);
        // Without the tools panel's analyses page the button does nothing.
        Command(button.id);
        EXPECT_EQ(frame->GetViewMode(), frames::VM_QUANTITATIV_MANIPULATE);
    }
}

// --- With a window: the commands handed to the analyses page of the tools panel ----------------

struct PageLog {
    // What the tools panel returns as its sub-dialog; null means there is none.
    CWnd* subDialog = nullptr;
    // False makes the sub-dialog some other page, to which the commands must not be handed.
    bool isAnalysesTab = true;
    Calls calls;
};

PageLog& ThePageLog()
{
    static PageLog log;
    return log;
}

// Answers for a single sub-dialog id. A request with any other id gets null, and the forwarded
// commands would then be missing from the log.
class PageForwardingTools final : public ToolsPanelStandIn {
public:
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override
    {
        return id == 0x10000001 ? ThePageLog().subDialog : nullptr;
    }
};

// Logs what reaches the analyses page: the command id as a number, or an activation. The tab is
// the sub-dialog's pointer under another type, so comparing the two shows that the right page was
// addressed.
class PageForwardingAnalyses final : public QuantitativeAnalysisStandIn {
public:
    CToolsAnalysesTab* AsAnalysesTab(CWnd& subDialog) override
    {
        return ThePageLog().isAnalysesTab ? As<CToolsAnalysesTab>(&subDialog) : nullptr;
    }
    void ActivateForStudies(CToolsAnalysesTab& tab) override
    {
        ThePageLog().calls.push_back(As<CWnd>(&tab) == ThePageLog().subDialog ? "activate" : "activate another");
    }
    void OnToolCommand(CToolsAnalysesTab&, UINT id) override { ThePageLog().calls.push_back(std::to_string(id)); }
};

class AnalysesPageCommands : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        SetToolsPanelServices(std::make_unique<PageForwardingTools>());
        SetQuantitativeAnalysisServices(std::make_unique<PageForwardingAnalyses>());
        ThePageLog() = PageLog{};
        // Only its address is passed around; no window is ever created for it.
        ThePageLog().subDialog = &m_subDialog;
        m_frame = LoadMainFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    // The frame is taken down first, while the services it may call on closing are still
    // installed.
    void TearDown() override
    {
        MainFrameTest::TearDown();
        SetQuantitativeAnalysisServices(nullptr);
        SetToolsPanelServices(nullptr);
    }

    CWnd m_subDialog;
    CMainFrame* m_frame = nullptr;
};

TEST_F(AnalysesPageCommands, ThePagesCommandsReachItsHandlerOnlyWhenTheToolsPanelHasThePage)
{
    const UINT forwarded[] = {ID_QUANTITATIVE_FREEHAND,      ID_QUANTITATIVE_RECTANGLE,       ID_QUANTITATIVE_ELLIPSE,
                              ID_QA_DISPLAY_IN_CURRENT_VIEW, ID_QA_DISPLAY_IN_NEXT_EMPTYVIEW, ID_QA_ANALYSES_MENU};
    Calls expected;
    // The expected list grows in step with the commands sent, so it also pins their order and that
    // each arrives once.
    for (UINT id : forwarded) {
        framestest::RunCommandHandler(*m_frame, id);
        expected.push_back(std::to_string(id));
    }
    // This command opens the page and does not arrive as an id but as an activation.
    framestest::RunCommandHandler(*m_frame, ID_TOOLS_QUANTITATIVEANALYSES);
    expected.emplace_back("activate");
    EXPECT_EQ(ThePageLog().calls, expected);

    // A sub-dialog that is no analyses page takes nothing.
    ThePageLog().calls.clear();
    // The panel still returns a sub-dialog, so what holds the commands back is the check for the
    // page's kind.
    ThePageLog().isAnalysesTab = false;
    for (UINT id : forwarded)
        framestest::RunCommandHandler(*m_frame, id);
    framestest::RunCommandHandler(*m_frame, ID_TOOLS_QUANTITATIVEANALYSES);
    EXPECT_EQ(ThePageLog().calls, Calls{});
}

}
