// Thumbnails dropped on a view of a pane on the headless screen: stand-in thumbnail items in the
// application state's drag payload, a frame object that is the main frame or not, and services
// that record what the drop asks of the frame and the embedded working areas.
#include "app/state/Global_C.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "studies/CWorkerThread.h"
#include "studies/Study_C.h"
#include "tests/studies/StudyTestSupport.h"
#include "tests/objectmodel/IdentityCorrelation.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "ui/dialogs/CWaitDlg.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/CMultipleViewPaneDropWait.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using frames::ToKind;
using frames::ViewType;

class StandInMPR final : public ThumbMPRObject {};

// A thumbnail item of one kind with the references a test gives it.
class StandInItem final : public DragThumbItem {
public:
    std::unique_ptr<DragThumbItem> Clone() const override { return std::make_unique<StandInItem>(*this); }
    std::int32_t GetType() const override { return type; }
    utility::intrusive_ptr<ThumbMPRObject> GetMPR() const override { return mpr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const override { return series; }

    std::int32_t type = kNoObject;
    utility::intrusive_ptr<ThumbMPRObject> mpr;
    utility::intrusive_ptr<odm::SeriesBase_C> series;
};

// A recording view with a fusion side whose choice flag the test sets.
class FusionCellView final : public workspacetest::WindowCellView, public IFusionView {
public:
    explicit FusionCellView(workspacetest::CellViewJournal& journal)
        : WindowCellView(journal, ToKind(ViewType::FusionImage))
    {
    }
    const FusionSettings& GetFusionSettings() const override { return settings; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    bool GetFusionChoiceFlag() const override { return choice; }

    FusionSettings settings;
    bool choice = false;
};

// Wait steps of a stand-in series: complete once `completeAfter` pauses have passed (never for
// -1); a pause only yields, so no test waits on the clock.
struct CountedSteps {
    std::atomic<int> pauses{0};
    std::atomic<int> waits{0};
    std::atomic<int> looks{0};
    int completeAfter = -1;

    SeriesWaitSteps Make()
    {
        SeriesWaitSteps steps;
        steps.request = [](const utility::intrusive_ptr<odm::VirtualImage_C>&) { return SeriesWaitSteps::Task{}; };
        steps.wait = [this](SeriesWaitSteps::Task&) { ++waits; };
        steps.pause = [this] {
            ++pauses;
            std::this_thread::yield();
        };
        steps.isComplete = [this](odm::SeriesBase_C&) {
            ++looks;
            return completeAfter >= 0 && pauses.load() >= completeAfter;
        };
        return steps;
    }
};

// The drop's frame and area questions answered by the test; every frame operation recorded.
class DropServices : public workspacetest::CellViewServices {
public:
    using CellViewServices::CellViewServices;

    void ShowImageInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::Image>&, std::int32_t frame,
                         bool flag) override
    {
        calls.push_back("show image " + std::to_string(frame) + (flag ? " true" : " false"));
    }
    void OpenMPR(CFrameWnd&, const utility::intrusive_ptr<ThumbMPRObject>& mpr) override
    {
        calls.push_back(mpr ? "open mpr" : "open no mpr");
    }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<kos::ObjectSelection>&,
                             const utility::intrusive_ptr<odm::IStudy>& study, const odm::VirtualSlice&) override
    {
        calls.emplace_back("show key objects");
        selectionStudy = study;
    }
    void ShowSelectionInView(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                             const utility::intrusive_ptr<odm::Image>&) override
    {
        calls.push_back(series ? "show series and image" : "show nothing");
    }
    void DisplayImage(CFrameWnd&, ISegmentView&, const utility::intrusive_ptr<odm::VirtualImage_C>&,
                      const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        calls.emplace_back("display placeholder");
    }
    bool IsMainFrame(const CFrameWnd& frame) override { return &frame == mainFrame; }
    void OpenSeries(CFrameWnd&, const utility::intrusive_ptr<IWaveform>&) override
    {
        calls.emplace_back("open waveform");
    }
    bool OnFusionSeriesDropped(CFrameWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        calls.emplace_back("offer to fusion");
        return true;
    }
    std::int32_t GetEmbeddedAreaKindOfView(const ISegmentView&) override { return embeddedKind; }
    std::int32_t GetOwnerEmbeddedAreaKind(const CMultipleViewPane&) override { return ownerAreaKind; }
    ISegmentView* CloseOwnerEmbeddedArea(CMultipleViewPane&) override
    {
        calls.emplace_back("close embedded area");
        return nullptr;
    }
    SeriesWaitSteps GetSeriesWaitSteps() override { return steps.Make(); }
    ImageSelection BuildImageSelection(std::int32_t kind, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const std::vector<utility::intrusive_ptr<odm::Image>>& images) override
    {
        selectionKinds.push_back(kind);
        return CellViewServices::BuildImageSelection(kind, series, images);
    }
    bool CanBuildVolumeFromSelection(std::int32_t kind, const ImageSelection&) override
    {
        volumeKinds.push_back(kind);
        return formsVolume;
    }

    std::vector<std::string> calls;
    utility::intrusive_ptr<odm::IStudy> selectionStudy;
    std::vector<std::int32_t> selectionKinds;
    std::vector<std::int32_t> volumeKinds;
    bool formsVolume = false;
    const CFrameWnd* mainFrame = nullptr;
    std::int32_t embeddedKind = 0;
    std::int32_t ownerAreaKind = 0;
    CountedSteps steps;
};

// The thread's frame, of the main kind, holding the segment manager that shows the series.
// The screen segment services outlive the frame, which lets its manager go through them.
struct ThreadSegmentManagerScope {
    struct Services {
        Services() { RegisterScreenSegmentServices(); }
        ~Services() { SetScreenSegmentServices(nullptr); }
    } services;
    workspacetest::KindFrame frame{frames::kMainFrameKind};
    const workspacetest::ThreadFrame guard{&frame};
};

class ThumbnailDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspacetest::UseWorkspaceNeighbours(services);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->SetGrid(2, 1));
        view = pane->GetView(1);
        ASSERT_NE(view, nullptr);
        segment = CSegmentManager::CreateSegment(CSegmentManager::kImageSegment);
        ASSERT_NE(segment, nullptr);
        pane->SetSegment(segment.get());
        pane->SetOwnerFrame(&otherFrame);
        services->mainFrame = &mainFrame;
    }
    void TearDown() override
    {
        Global_C::Instance().ClearDragData();
        pane->SetSegment(nullptr);
    }

    void DragItem(std::int32_t type, bool withSeries = false)
    {
        StandInItem item;
        item.type = type;
        if (type == DragThumbItem::kMPR)
            item.mpr = utility::intrusive_ptr<ThumbMPRObject>(new StandInMPR);
        if (withSeries)
            item.series = series;
        Global_C::Instance().SetDragThumbItem(&item);
    }
    static bool PayloadKept() { return Global_C::Instance().GetDragThumbItem() != nullptr; }

    workspacetest::ApplicationStateScope stateScope;
    workspacetest::PaneHost host;
    std::shared_ptr<DropServices> services = std::make_shared<DropServices>(host.journal);
    CMultipleViewPane* pane = host.MakePane(0, 0, 400, 300);
    ISegmentView* view = nullptr;
    std::unique_ptr<CSegment> segment;
    CFrameWnd mainFrame;
    CFrameWnd otherFrame;
    utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
};

TEST_F(ThumbnailDrop, AnMprThumbnailOpensItsMprWhateverTheView)
{
    struct Case {
        bool linkedPair;
        bool onMainFrame;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.linkedPair ? "linked pair" : "ordinary") + (c.onMainFrame ? ", main" : ", other"));
        services->calls.clear();
        segment->SetLinkFlags(c.linkedPair ? 3 : 0);
        pane->SetOwnerFrame(c.onMainFrame ? &mainFrame : &otherFrame);
        DragItem(DragThumbItem::kMPR);
        pane->OnThumbnailDropped(view);
        EXPECT_EQ(services->calls, std::vector<std::string>{"open mpr"});
        EXPECT_FALSE(PayloadKept());
    }
}

TEST_F(ThumbnailDrop, TheDropSelectsTheViewFirst)
{
    pane->SelectView(0);
    DragItem(DragThumbItem::kImage);
    pane->OnThumbnailDropped(view);
    EXPECT_EQ(pane->GetSelectedCell(), 1);
}

TEST_F(ThumbnailDrop, AnItemOnAnOrdinaryViewGoesToTheFrameByItsKind)
{
    struct Case {
        std::int32_t type;
        bool onMainFrame;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {DragThumbItem::kImage, false, {"show image 0 true"}},
        {DragThumbItem::kVirtualImage, false, {"display placeholder"}},
        {DragThumbItem::kKos, false, {"show key objects"}},
        {DragThumbItem::kWaveform, true, {"open waveform"}},
        // A waveform on a view of another frame only lets the payload go.
        {DragThumbItem::kWaveform, false, {}},
        {DragThumbItem::kReport, true, {}},
        {DragThumbItem::kMissingObject, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.type) + (c.onMainFrame ? " on the main frame" : " elsewhere"));
        services->calls.clear();
        pane->SetOwnerFrame(c.onMainFrame ? &mainFrame : &otherFrame);
        DragItem(c.type, true);
        pane->OnThumbnailDropped(view);
        EXPECT_EQ(services->calls, c.calls);
        EXPECT_FALSE(PayloadKept());
    }
}

// A key object selection dragged as a whole names no series: the study dragged with it is the
// one the frame shows the selection of; an item of one of its images keeps its series' study.
TEST_F(ThumbnailDrop, AKeyObjectItemWithoutSeriesTakesTheDraggedStudy)
{
    const utility::intrusive_ptr<Study_C> dragged =
        Study_C::Create(studytest::MakeRecord("1.2.826.0.1.3680043.10.543.131.7"), false);
    struct Case {
        const char* name;
        bool withSeries;
        const odm::IStudy* expected;
    };
    for (const Case c :
         {Case{"the selection itself", false, dragged.get()}, Case{"one of its images", true, nullptr}}) {
        SCOPED_TRACE(c.name);
        services->calls.clear();
        services->selectionStudy = nullptr;
        Global_C::Instance().SetDragKeyObjectSelection(nullptr, dragged);
        DragItem(DragThumbItem::kKos, c.withSeries);
        pane->OnThumbnailDropped(view);
        EXPECT_EQ(services->calls, std::vector<std::string>{"show key objects"});
        // The test's series belongs to no study.
        EXPECT_EQ(services->selectionStudy.get(), c.expected);
        EXPECT_FALSE(PayloadKept());
        EXPECT_EQ(Global_C::Instance().GetDragStudy(), nullptr);
    }
}

TEST_F(ThumbnailDrop, ADraggedSeriesAndImagePairIsShownWithoutAnItem)
{
    Global_C::Instance().SetDragSeriesImage(series, nullptr);
    pane->OnThumbnailDropped(view);
    EXPECT_EQ(services->calls, std::vector<std::string>{"show series and image"});
    EXPECT_EQ(Global_C::Instance().GetDragSeries(), nullptr);
}

TEST_F(ThumbnailDrop, ASeriesOnALinkedPairKeepsThePayload)
{
    segment->SetLinkFlags(3);
    services->steps.completeAfter = 0;
    for (const std::int32_t kind : {0, 2, 1}) {
        SCOPED_TRACE("embedded area kind " + std::to_string(kind));
        services->embeddedKind = kind;
        DragItem(DragThumbItem::kNoObject, true);
        pane->OnThumbnailDropped(view);
        EXPECT_TRUE(PayloadKept());
        EXPECT_TRUE(services->calls.empty());
    }
    // The series is complete: it is looked at once and never waited for.
    EXPECT_EQ(services->steps.looks.load(), 1);
    EXPECT_EQ(services->steps.pauses.load(), 0);
}

// In an embedded working area the pair takes the series only when it forms a volume for the
// section views; either way the payload stays.
TEST_F(ThumbnailDrop, ASeriesOnALinkedPairIsShownOnlyWhenItFormsAVolume)
{
    const ThreadSegmentManagerScope managerScope;
    ASSERT_NE(pane->GetSegmentManager(), nullptr);
    segment->SetLinkFlags(3);
    services->embeddedKind = 1;
    services->steps.completeAfter = 0;
    for (const bool formsVolume : {true, false}) {
        SCOPED_TRACE(formsVolume ? "forms a volume" : "forms none");
        services->formsVolume = formsVolume;
        services->volumeKinds.clear();
        services->selectionKinds.clear();
        DragItem(DragThumbItem::kNoObject, true);
        pane->OnThumbnailDropped(view);
        EXPECT_EQ(services->volumeKinds, std::vector<std::int32_t>{ToKind(ViewType::Section)});
        // The drop's own selection for the volume test, then the view's when the series is shown.
        EXPECT_EQ(services->selectionKinds.size() > 1, formsVolume);
        EXPECT_TRUE(PayloadKept());
    }
}

TEST_F(ThumbnailDrop, AWaveformOnAPairUnderAWaveformAreaGoesToTheMainFrameOnly)
{
    segment->SetLinkFlags(3);
    services->embeddedKind = 1;
    services->ownerAreaKind = 5;
    pane->SetOwnerFrame(&mainFrame);
    DragItem(DragThumbItem::kWaveform, true);
    pane->OnThumbnailDropped(view);
    EXPECT_EQ(services->calls, std::vector<std::string>{"open waveform"});
    // Any other series closes the waveform area first; without a view behind it nothing follows.
    services->calls.clear();
    DragItem(DragThumbItem::kNoObject, true);
    pane->OnThumbnailDropped(view);
    EXPECT_EQ(services->calls, std::vector<std::string>{"close embedded area"});
    EXPECT_EQ(services->steps.looks.load(), 0);
}

TEST_F(ThumbnailDrop, ASeriesOnAFusionChoiceViewIsOfferedToTheMainFrameFirst)
{
    auto* fusion = workspacetest::WindowCellView::MakeViewIn(new FusionCellView(host.journal), *pane, host.journal);
    ASSERT_NE(fusion, nullptr);
    ASSERT_TRUE(pane->ReplaceView(1, fusion, true, false));
    struct Case {
        bool choice;
        bool onMainFrame;
        bool offered;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(std::string(c.choice ? "choice" : "no choice") + (c.onMainFrame ? ", main" : ", other"));
        services->calls.clear();
        fusion->choice = c.choice;
        pane->SetOwnerFrame(c.onMainFrame ? &mainFrame : &otherFrame);
        DragItem(DragThumbItem::kNoObject, true);
        pane->OnThumbnailDropped(static_cast<ISegmentView*>(fusion));
        EXPECT_EQ(services->calls,
                  c.offered ? std::vector<std::string>{"offer to fusion"} : std::vector<std::string>{});
        EXPECT_FALSE(PayloadKept());
    }
    // A plain view has no fusion side: the series goes to the segment, nothing is offered.
    services->calls.clear();
    pane->SetOwnerFrame(&mainFrame);
    DragItem(DragThumbItem::kNoObject, true);
    pane->OnThumbnailDropped(pane->GetView(0));
    EXPECT_TRUE(services->calls.empty());
}

// Series of one UID are told apart as objects: only another object of the fused series' UID goes
// into the fused layer (a selection for the fusion section view kind); the fused series itself
// and a series of another UID are shown as the view's series.
TEST_F(ThumbnailDrop, ASeriesOfTheFusedSeriesUidGoesIntoTheFusedLayer)
{
    const auto seriesOfUid = [](const std::string& uid) {
        odm::SeriesBaseInfo_C information;
        information.SetSeriesUID(uid);
        return odm::SeriesBase_C::Create(nullptr, information);
    };
    const ThreadSegmentManagerScope managerScope;
    ASSERT_NE(pane->GetSegmentManager(), nullptr);
    const auto base = seriesOfUid("1.2.826.0.1.3680043.10.543.131.1");
    const auto fused = seriesOfUid("1.2.826.0.1.3680043.10.543.131.2");
    auto* fusion = workspacetest::WindowCellView::MakeViewIn(new FusionCellView(host.journal), *pane, host.journal);
    ASSERT_NE(fusion, nullptr);
    ASSERT_TRUE(pane->ReplaceView(1, fusion, true, false));
    fusion->settings.SetSeriesPair({base, {}}, {fused, {}},
                                   correlationtest::Correlate(base->GetSeriesUID(), fused->GetSeriesUID()));
    ASSERT_EQ(fusion->settings.GetFusedSeries().series, fused);
    struct Case {
        const char* name;
        utility::intrusive_ptr<odm::SeriesBase_C> dropped;
        bool fusedLayer;
    };
    const Case cases[] = {
        {"another object of the fused UID", seriesOfUid(fused->GetSeriesUID()), true},
        {"the fused series itself", fused, false},
        {"a series of another UID", seriesOfUid("1.2.826.0.1.3680043.10.543.131.3"), false},
        {"the base series", base, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->selectionKinds.clear();
        StandInItem item;
        item.series = c.dropped;
        Global_C::Instance().SetDragThumbItem(&item);
        pane->OnThumbnailDropped(static_cast<ISegmentView*>(fusion));
        const auto& kinds = services->selectionKinds;
        EXPECT_EQ(std::find(kinds.begin(), kinds.end(), ToKind(ViewType::FusionSection)) != kinds.end(), c.fusedLayer);
        EXPECT_FALSE(kinds.empty()) << "the series is shown in one way or the other";
        EXPECT_FALSE(PayloadKept());
    }
}

TEST_F(ThumbnailDrop, NoFrameOrNoSegmentMeansNothingHappens)
{
    DragItem(DragThumbItem::kMPR);
    pane->SetOwnerFrame(nullptr);
    pane->OnThumbnailDropped(view);
    pane->SetOwnerFrame(&otherFrame);
    pane->SetSegment(nullptr);
    pane->OnThumbnailDropped(view);
    EXPECT_TRUE(services->calls.empty());
    EXPECT_TRUE(PayloadKept());
}

// --- The wait dialog ------------------------------------------------------------------------------

// A window whose posted message runs inside the wait dialog's modal loop: it cancels the dialog
// or ends it from outside once when asked to, then gives the dialog a poll tick each turn of the
// loop until it is gone.
class DialogScript : public CWnd {
public:
    static constexpr UINT kRun = WM_APP + 61;
    enum class Action { Tick, Cancel, EndFromOutside };

    explicit DialogScript(Action action) : m_action(action)
    {
        CreateEx(0, AfxRegisterWndClass(0), L"Script", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    }
    ~DialogScript() override
    {
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void Start() { ::PostMessageW(m_hWnd, kRun, 0, 0); }

    bool sawDialog = false;
    int ticks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return CWnd::WindowProc(message, wParam, lParam);
        const HWND dialog = ::GetActiveWindow();
        if (auto* wait = dynamic_cast<CWaitDlg*>(CWnd::FromHandlePermanent(dialog)); wait != nullptr) {
            sawDialog = true;
            const Action action = std::exchange(m_action, Action::Tick);
            if (action == Action::Cancel)
                ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            if (action == Action::EndFromOutside) {
                wait->EndDialog(IDABORT);
                return 0;
            }
            ++ticks;
            ::SendMessageW(dialog, WM_TIMER, CWaitDlg::kPollTimerId, 0);
        }
        if (::IsWindow(dialog) != FALSE || !sawDialog)
            ::PostMessageW(m_hWnd, kRun, 0, 0);
        return 0;
    }

private:
    Action m_action;
};

class SeriesWait : public ::testing::Test {
protected:
    workspacetest::PaneHost host; // the headless screen
    utility::intrusive_ptr<odm::SeriesBase_C> series = odm::SeriesBase_C::Create(nullptr);
    CountedSteps counted;
};

TEST_F(SeriesWait, ASeriesThatCompletesAfterThreePollsClosesTheDialogWithCompletion)
{
    counted.completeAfter = 3;
    DialogScript script(DialogScript::Action::Tick);
    script.Start();
    EXPECT_EQ(WaitForSeriesInDialog(series, nullptr, counted.Make()), IDOK);
    EXPECT_TRUE(script.sawDialog);
    EXPECT_EQ(counted.pauses.load(), 3);
    EXPECT_EQ(counted.waits.load(), 0) << "a completed wait does not wait for its request";
}

TEST_F(SeriesWait, ACancelledDialogStopsTheTask)
{
    DialogScript script(DialogScript::Action::Cancel);
    script.Start();
    EXPECT_EQ(WaitForSeriesInDialog(series, nullptr, counted.Make()), IDCANCEL);
    EXPECT_TRUE(script.sawDialog);
    // The task saw the stop flag, waited for its request and ended before the dialog returned.
    EXPECT_EQ(counted.waits.load(), 1);
}

TEST_F(SeriesWait, ADialogEndedFromOutsideStopsTheTaskBeforeItReturns)
{
    // Far more pauses than the stop takes: a task left running would end only by completing.
    counted.completeAfter = 10'000'000;
    DialogScript script(DialogScript::Action::EndFromOutside);
    script.Start();
    EXPECT_EQ(WaitForSeriesInDialog(series, nullptr, counted.Make()), IDABORT);
    EXPECT_TRUE(script.sawDialog);
    EXPECT_EQ(counted.waits.load(), 1) << "the task saw the stop flag";
    EXPECT_LT(counted.pauses.load(), counted.completeAfter);
}

TEST_F(SeriesWait, TheTaskReportsCompletionAtOnceForACompleteSeries)
{
    counted.completeAfter = 0;
    CWorkerThread worker(nullptr, nullptr);
    EXPECT_EQ(WaitForSeriesCompletion(series, worker, counted.Make()), 1);
    EXPECT_EQ(counted.pauses.load(), 0);
    // A stop flag already set ends the task on its first look.
    counted.completeAfter = -1;
    worker.cancelRequested.store(true);
    EXPECT_EQ(WaitForSeriesCompletion(series, worker, counted.Make()), 0);
    EXPECT_EQ(counted.waits.load(), 1);
}

}
