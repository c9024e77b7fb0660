// The main frame's MPR, projection and CPR commands over fakes of the views, section views,
// segments, working areas, the curved reformation and the structures: which calls each command
// makes, what it stores, and the enabled and checked states of its update rule.
#include "frames/main/CMainFrame.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/ProjectionTest.h"
#include "platform/mfc/core/CRect.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ModalitySettings.h"
#include "settings/SectionLineSettings.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace mprcommands_tests {

using viewfakes::As;
using viewfakes::SeriesPtr;
using viewfakes::TheWorld;
using viewfakes::View;

using Calls = std::vector<std::string>;

// An image selection of the fakes: the series it selects.
struct MprSelection {
    odm::SeriesSubset subset;
};

// An embedded working area: its kind and its window, shown or hidden.
struct MprArea {
    // Appears in the log lines: the tests expect 4 for the curved area, 1 for the orthogonal one
    // and 2 for the manual registration.
    int kind = 0;
    CWnd window;
    bool refuses = false; // does not agree to close (a manual registration keeping its changes)
};

// A structure the projection may be limited to.
class MprStructure final : public IStructure {
public:
    explicit MprStructure(std::int32_t number) : roiNumber(number) {}
    // The same text for each structure, so two of them differ by number and address alone.
    std::wstring GetName() override { return L"region"; }
    std::int32_t roiNumber;
};

// What the fakes answer, and every call made of them in order.
struct MprWorld {
    // Filled by Log and emptied by MprScene::TakeCalls. The tests compare it whole, so an extra
    // call or another order fails them.
    Calls calls;
    // Looked up with the index operator, so a view that was not entered yields null, which stands
    // for a view outside the embedded areas.
    std::map<const View*, MprArea*> areaOfView;
    std::map<const View*, int> orientations;
    std::map<const View*, std::vector<std::int32_t>> colourMaps;
    std::set<const View*> otherVolume; // section views cut from another volume than their selection's
    std::set<const View*> online;
    std::set<const View*> linked; // section views with an orthogonal link
    // One flag for all views: SetKeepOrthogonal writes it and IsKeepOrthogonal reads it back,
    // unlike most states here, which a test sets by hand.
    bool keepOrthogonal = false;
    bool sameThickness = false;
    bool holdsImageSet = false;
    // GetPairFlags answers this for whatever segment is asked. The tests see it passed on as the
    // marks of a replacement view, and the show/hide commands act differently on 0 and 1.
    std::uint32_t paneMarks = 0;
    // Not owned. It stays null until a test points it at a view that outlives the command.
    View* made = nullptr; // the section view a replacement makes
    // GetCPRView hands out the address of this number as the view; the fakes here compare nothing
    // and read nothing through it.
    int cprView = 0;      // stands for the CPR area's reformation view
    bool hasCprView = false;
    bool hasPath = false;
    // In the tests 0 goes with the stretched mode and 1 with the straightened one.
    int cprMode = 0;
    bool transversal = false;
    bool pathShown = false;
    std::vector<utility::intrusive_ptr<IStructure>> structures; // of the region's series
    // The projection job.
    std::optional<CMIPCreateInfo> jobInfo;
    // Starts as true so that a test expecting false also shows that a job was really asked for.
    bool jobQuiet = true;
};

// One record for the whole program, because the fakes are owned by the services and tests reach
// them through it. MprFakes assigns a fresh one at the start of each test, so nothing carries
// over.
MprWorld& Mpr()
{
    static MprWorld world;
    return world;
}

void Log(const std::string& call)
{
    Mpr().calls.push_back(call);
}

// Casts the frame's view type back to the fake behind it, so it holds for views that are View
// objects and for no others.
std::string NameOf(IFrameView& view)
{
    return As<View>(&view)->name;
}

// A null series gives a null selection, which is how a view without a volume looks to the commands
// and why the log then lacks "with the selection".
std::shared_ptr<CImageSelection> SelectionOf(const SeriesPtr& series)
{
    if (!series)
        return nullptr;
    auto* selection = new MprSelection{odm::SeriesSubset(series)};
    // The object is an MprSelection handed out under another type, so the deleter casts it back
    // before deleting. The default deleter would run the wrong destructor on it.
    return {As<CImageSelection>(selection), [](CImageSelection* made) { delete As<MprSelection>(made); }};
}

class MprViews final : public viewfakes::FakeViewBase {
public:
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int, IFrameView* view) override
    {
        return view != nullptr ? SelectionOf(As<View>(view)->series) : nullptr;
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        return As<const MprSelection>(&selection)->subset;
    }
};

// A view with the colour maps of the MPR record and a transformation plane.
class MprView final : public View {
public:
    MprView() { plane = zolib::Plane(); }
    std::vector<std::int32_t> GetColourMapNumbers() override { return Mpr().colourMaps[this]; }
};

class MprSections final : public SectionViewStandIn {
public:
    // Tests bits instead of comparing the whole kind. The fusion section view has to count as a
    // section view as well, as the test of the online switch expects.
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return frames::HasViewTypeBits(As<View>(&view)->kind, frames::ViewType::Section) ? As<CSectionView>(&view)
                                                                                         : nullptr;
    }
    // True for a real series unless the test has listed the view in otherVolume. That listing
    // turns an orientation command from turning the view in place into replacing it.
    bool ShowsSeries(CSectionView& view, const SeriesPtr& series) override
    {
        return series && Mpr().otherVolume.count(As<View>(&view)) == 0;
    }
    void SetStandardOrientation(CSectionView& view, int number) override
    {
        Log("orientation " + std::to_string(number) + " of " + As<View>(&view)->name);
    }
    // A view without an entry answers 0, which is none of the orientations 1, 2 and 3 that the
    // tests use.
    int GetOrientation(CSectionView& view) override { return Mpr().orientations[As<View>(&view)]; }
    bool IsOnline(CSectionView& view) override { return Mpr().online.count(As<View>(&view)) != 0; }
    // Writes the request down and changes nothing: a test that wants the view online afterwards
    // puts it into Mpr().online itself.
    void SetOnline(CSectionView& view, bool online, bool updateNow) override
    {
        Log(std::string(online ? "online" : "offline") + (updateNow ? " now" : "") + " " + As<View>(&view)->name);
    }
    // Puts the call into one line, for example "replace v1 by orientation 2 maps marks 5 with its
    // image". With no colour maps the word "maps" is followed directly by "marks". A missing
    // selection adds its own words at the end, so it can't go unnoticed.
    IFrameView* ReplaceWithOrientedSectionView(IFrameView& view, const std::shared_ptr<CImageSelection>& selection,
                                               const ImageData::ViewSettings&, const std::vector<std::int32_t>& maps,
                                               int orientation, std::uint32_t marks,
                                               const utility::intrusive_ptr<odm::Image>& current) override
    {
        std::string text = "replace " + NameOf(view) + " by orientation " + std::to_string(orientation) + " maps";
        for (std::int32_t map : maps)
            text += " " + std::to_string(map);
        text += " marks " + std::to_string(marks) + (current ? " with its image" : " without an image");
        text += selection ? "" : " without a selection";
        Log(text);
        return As<IFrameView>(Mpr().made);
    }
    void SetPlane(CSectionView& view, const zolib::Plane&, bool update) override
    {
        Log("plane of " + As<View>(&view)->name + (update ? " redrawn" : ""));
    }
    // Defined after MprJob, because making the job needs that class to be complete.
    std::unique_ptr<CWorkerThread> CreateProjectionJob(CGenericFrameWnd&, const CMIPCreateInfo& info,
                                                       bool quiet) override;
};

// The projection job: it ends at once.
class MprJob final : public CWorkerThread {
public:
    MprJob() : CWorkerThread(nullptr, nullptr) {}
    std::intptr_t Work() override { return 0; }
};

std::unique_ptr<CWorkerThread> MprSections::CreateProjectionJob(CGenericFrameWnd&, const CMIPCreateInfo& info,
                                                                bool quiet)
{
    // A copy, so the test can look at what the job was given after the command has returned.
    Mpr().jobInfo = info;
    Mpr().jobQuiet = quiet;
    auto job = std::make_unique<MprJob>();
    job->cancelRequested = true; // left over: the frame clears it before it starts the job
    return job;
}

// Stands for the window and runs nothing: the job's Work is not called from here. What it adds to
// the log is the caption and whether the job was still marked as cancelled when the window came
// up.
class MprProgress final : public CProgressDlg {
public:
    MprProgress(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent)
        : CProgressDlg(caption, worker, cancellable, parent), m_worker(worker)
    {
        // Narrows the caption character by character, which is right for plain ASCII texts such as
        // the one the tests expect.
        Log("progress window \"" + std::string(caption.begin(), caption.end()) + "\"");
    }
    INT_PTR DoModal() override
    {
        // The job is made with its cancel mark set, so "shown" in the log proves that the frame
        // cleared the mark before this point; otherwise the entry reads "shown cancelled".
        Log(m_worker.cancelRequested ? "shown cancelled" : "shown");
        return IDOK;
    }
    // There is no real window behind this object, so there is no handle to give.
    HWND GetSafeHwnd() const override { return nullptr; }

private:
    CWorkerThread& m_worker;
};

class MprSegments final : public framefakes::FakeScreenSegments {
public:
    MprSegments() : FakeScreenSegments(&viewfakes::TheWorld().segmentManager) {}
    bool SyncToView(IFrameSegment&, IFrameView& view) override
    {
        Log("segment at " + NameOf(view));
        return true;
    }
    bool IsSameThickness(IFrameSegment&) override { return Mpr().sameThickness; }
    // The log says "same" for true and "own" for false. The answer of IsSameThickness does not
    // follow from this call; a test sets it in Mpr().
    void SetSameThickness(IFrameSegmentManager&, IFrameView& view, bool same) override
    {
        Log(std::string(same ? "same" : "own") + " thickness " + NameOf(view));
    }
    bool HoldsImageSet(IFrameSegment&) override { return Mpr().holdsImageSet; }
    std::uint32_t GetPairFlags(IFrameSegment&) override { return Mpr().paneMarks; }
};

class MprAreas final : public viewfakes::FakeWorkingAreas {
public:
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) override
    {
        return As<CEmbeddedWorkingAreaWnd>(Mpr().areaOfView[As<View>(&view)]);
    }
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) override { return As<MprArea>(&area)->kind; }
    bool HasOrthogonalLink(IFrameView& view) override { return Mpr().linked.count(As<View>(&view)) != 0; }
    bool IsKeepOrthogonal(IFrameView&) override { return Mpr().keepOrthogonal; }
    void SetKeepOrthogonal(IFrameView&, bool keep) override { Mpr().keepOrthogonal = keep; }
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) override { return &As<MprArea>(&area)->window; }
    // The question is logged before the answer, so a refusal leaves "may area 2 close" alone in
    // the log, with no closing after it.
    bool CanClose(CEmbeddedWorkingAreaWnd& area) override
    {
        Log("may area " + std::to_string(As<MprArea>(&area)->kind) + " close");
        return !As<MprArea>(&area)->refuses;
    }
    // Both ways of closing hide the window. A kept area stays with its owner and can be filled
    // again later, while a destroying close clears the owner's pointer. The MprArea and its window
    // survive either way, as they belong to the fixture. The owner must hold an area when this is
    // called.
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) override
    {
        MprArea* area = As<MprArea>(owner.GetEmbeddedWorkingArea());
        Log("close area " + std::to_string(area->kind) + (destroy ? " destroyed" : " kept"));
        area->window.ShowWindow(SW_HIDE);
        if (destroy)
            owner.SetEmbeddedWorkingArea(nullptr);
    }
    std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView& view, int viewType) override
    {
        Log("layout selection of " + NameOf(view) + " for " + std::to_string(viewType));
        return SelectionOf(As<View>(&view)->series);
    }
    // A fixed number that has to come back in ShowSelectionContent, where the tests look for
    // "layout 2".
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd&) override { return 2; }
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                              const std::shared_ptr<CImageSelection>& selection) override
    {
        Log("area " + std::to_string(As<MprArea>(&area)->kind) + " shows layout " + std::to_string(layoutIndex) +
            (selection ? " with the selection" : ""));
    }
    // Logs the attempt even when it is going to fail. On success the address of m_opened stands
    // for the new area, but the owner is not told of it here, so GetEmbeddedWorkingArea of the
    // frame is not changed by this fake.
    CEmbeddedWorkingAreaWnd* OpenCurvedMPR(CEmbeddedWorkingAreaGenericOwner&,
                                           const std::shared_ptr<CImageSelection>& selection) override
    {
        Log(std::string("open curved MPR") + (selection ? " with the selection" : ""));
        return opens ? As<CEmbeddedWorkingAreaWnd>(&m_opened) : nullptr;
    }
    // Receives the view and not a selection, so its log line names the view and no layout
    // selection comes before it.
    CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView& view) override
    {
        Log("open orthogonal MPR for " + NameOf(view));
        return opens ? As<CEmbeddedWorkingAreaWnd>(&m_opened) : nullptr;
    }

    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd&) override { return inner; }

    viewfakes::FakeWorkingArea* inner = nullptr; // the inner working area of every embedded area
    // Set to false, it makes both opening calls return null after they have logged the attempt.
    bool opens = true;

private:
    int m_opened = 0;
};

class MprRegistration final : public RegistrationStandIn {
public:
    void ShowSectionOrientation(IFrameView& view, int orientation) override
    {
        Log("fusion section view of " + NameOf(view) + " in orientation " + std::to_string(orientation));
    }
};

// The actions of this fake only write to the log. Its answers come from Mpr() and change when a
// test changes them, so a check mark seen after a command is not an effect of these calls.
class MprCurved final : public CurvedReformationStandIn {
public:
    CCPRView* GetCPRView(CEmbeddedWorkingAreaWnd&) override
    {
        return Mpr().hasCprView ? As<CCPRView>(&Mpr().cprView) : nullptr;
    }
    bool HasCurrentPath(CEmbeddedWorkingAreaWnd&) override { return Mpr().hasPath; }
    void OnShowPath(CCPRView&) override { Log("path display toggled"); }
    bool IsPathShown(CCPRView&) override { return Mpr().pathShown; }
    int GetProjectionMode(CCPRView&) override { return Mpr().cprMode; }
    void SetProjectionMode(CCPRView&, int mode) override { Log("CPR mode " + std::to_string(mode)); }
    bool IsTransversalLayout(CEmbeddedWorkingAreaWnd&) override { return Mpr().transversal; }
    void OnTransversalViews(CEmbeddedWorkingAreaWnd&) override { Log("transversal views switched"); }
};

class MprRois final : public RoiStandIn {
public:
    // Gives the same list for whatever series is asked, so a test decides alone whether the
    // region's structure still exists.
    std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>&) override
    {
        return Mpr().structures;
    }
    std::int32_t GetRoiNumber(IStructure& structure) override
    {
        // The cast holds because the structures that the tests put into the record are
        // MprStructure objects.
        return static_cast<MprStructure&>(structure).roiNumber;
    }
};

// Installs the fakes above over those of viewfakes::FakeServices (made first) for the life of
// the object, with the message box and progress window replacements.
class MprFakes {
public:
    MprFakes()
    {
        // Comes before the installing, so that the fakes start from an empty record.
        Mpr() = MprWorld{};
        SetViewBaseServices(std::make_unique<MprViews>());
        SetSectionViewServices(std::make_unique<MprSections>());
        SetScreenSegmentServices(std::make_unique<MprSegments>());
        auto made = std::make_unique<MprAreas>();
        // The pointer is taken before ownership moves to the services. It stays usable as long as
        // this fake is the one installed.
        areas = made.get();
        SetWorkingAreaServices(std::move(made));
        SetRegistrationServices(std::make_unique<MprRegistration>());
        SetCurvedReformationServices(std::make_unique<MprCurved>());
        SetRoiServices(std::make_unique<MprRois>());
        CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                       HWND parent) -> std::unique_ptr<CProgressDlg> {
            return std::make_unique<MprProgress>(caption, worker, cancellable, parent);
        });
    }
    ~MprFakes()
    {
        // The maker and the services are global, so they are taken out again when the test ends.
        CProgressDlg::RegisterMaker(nullptr);
        SetRoiServices(nullptr);
        SetCurvedReformationServices(nullptr);
        SetRegistrationServices(nullptr);
        SetSectionViewServices(nullptr);
        // The registered test may hold a series of the scene by value. Clearing it lets that
        // series go and keeps the next test from finding something to project.
        odm::RegisterProjectionSourceTest({});
        // The settings outlast a test, so the four that the commands flip go back to the values
        // the tests start from: keeping orthogonal on, the other three off.
        Settings::SetKeepOrthogonal(true);
        Settings::SetCPRCenterOrthogonalMPRs(false);
        Settings::SetCPRProjectionMode(false);
        Settings::SetCPRTransversalViews(false);
    }
    // A copy would take the fakes out a second time when it is destroyed, while the first object
    // still counts on them.
    MprFakes(const MprFakes&) = delete;
    MprFakes& operator=(const MprFakes&) = delete;

    MprAreas* areas = nullptr;
    framestest::MessageBoxRecorder boxes{IDYES};
};

// What both fixtures below stand on: the fakes, a series of three images, and one working area
// with one pane of the views v1 (active) and v2 of one segment. The pane has a segment of its
// own and names an area of its own as its working area, whose kind says whether the pane lies in
// an embedded area (2); the owner of the pane is the frame's.
struct MprScene {
    MprScene()
    {
        viewfakes::ArrangeOnePaneOfTwoViews(m_area, m_pane, v1, v2);
        m_pane.segment = &m_paneSegment;
        m_pane.area = &m_paneArea;
        // Both views share this segment, so a linked pair set on it applies to either of them,
        // while the pane's own segment stays separate.
        for (View* view : {&v1, &v2})
            view->segment = &m_segment;
        m_series = m_maker.Series(1);
        for (int instance = 1; instance <= 3; ++instance)
            m_maker.Image(m_series, instance, 2.0 * instance);
    }
    // Returns the log and leaves it empty, so that each check sees the calls made since the one
    // before it.
    Calls TakeCalls() { return std::exchange(Mpr().calls, {}); }

    // Members are made in this order and destroyed in reverse: the general fakes come first, those
    // of MprFakes go over them, and the series and views follow once both are in place.
    viewfakes::FakeServices m_fakes;
    MprFakes m_mprFakes;
    ordertest::SeriesMaker m_maker;
    SeriesPtr m_series;
    viewfakes::FakeWorkingArea m_area;
    viewfakes::FakePane m_pane;
    viewfakes::FakeWorkingArea m_paneArea;
    viewfakes::Segment m_paneSegment;
    viewfakes::Segment m_segment;
    MprView v1, v2;
};

// The main frame (no window) over the scene.
class MprCommands : public ::testing::Test, protected MprScene {
protected:
    MprCommands()
    {
        // MprScene is a base class, so its fakes are installed and its views arranged before the
        // frame is made here.
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        m_pane.owner = &*frame;
        // The frame asks whether an area is visible, so the areas need real windows. They are made
        // without WS_VISIBLE and stay hidden until ShowArea.
        for (MprArea* area : {&cprArea, &orthogonalArea, &registrationArea})
            EXPECT_TRUE(area->window.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        cprArea.kind = CMainFrame::kCurvedMPRArea;
        orthogonalArea.kind = CMainFrame::kOrthogonalMPRArea;
        registrationArea.kind = 2;
    }
    ~MprCommands() override
    {
        // The areas are members of the fixture, so the frame lets go of its pointer before it is
        // destroyed. The windows follow when no frame is left to ask about them.
        frame->SetEmbeddedWorkingArea(nullptr);
        frame.reset();
        for (MprArea* area : {&cprArea, &orthogonalArea, &registrationArea})
            area->window.DestroyWindow();
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The first value is whether the item is enabled, the second its check mark. ID_CPR and
    // ID_CPR_CLOSE are expected to give -1 there instead of 0 or 1.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // The area is shown over the frame, with the active view inside it.
    void ShowArea(MprArea& area, bool viewInside = true)
    {
        area.window.ShowWindow(SW_SHOW);
        frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&area));
        if (viewInside)
            Mpr().areaOfView[&v1] = &area;
        // 2 puts the pane inside an embedded area and 0 into the main one. The open commands
        // choose by it between filling the present area and opening a new one.
        m_paneArea.hostMode = viewInside ? 2 : 0;
    }
    // The views' series can be projected along any key.
    void MakeProjectable()
    {
        // The series is captured by value, because the registered test goes on being used after
        // this function has returned.
        odm::RegisterProjectionSourceTest(
            [series = m_series](const SeriesPtr& tested, const std::vector<std::int32_t>&) {
                return tested == series;
            });
        v1.series = m_series;
        v1.selection = odm::SeriesSubset(m_series);
    }

    MprArea cprArea, orthogonalArea, registrationArea;
    MprAreas* m_areas = m_mprFakes.areas;
    std::optional<CMainFrame> frame;
};

TEST_F(MprCommands, AnOrientationTurnsASectionViewOfTheVolumeInPlaceAndReplacesAnyOtherView)
{
    // The colour maps are counted from whatever the default for this modality is, so the cases
    // hold for any default. Adding 3 just gives a different number.
    const std::int32_t modalityDefault = Settings::GetModalityDefaultColorMap("CT").GetIdentifier();
    MprView made;
    made.name = "made";
    // The replacement sits in the same segment as v1, and its section kind lets the frame give it
    // a plane in the last case.
    made.segment = &m_segment;
    made.kind = ToKind(ViewType::Section);
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool otherVolume;
        std::vector<std::int32_t> maps;
        bool holdsImageSet;
        Calls calls;
    };
    // With a default of 10 this reads " maps 13 10": both maps are passed on in their old order.
    const std::string keptMaps = " maps " + std::to_string(modalityDefault + 3) + " " + std::to_string(modalityDefault);
    // The two image view cases hold the same pair of maps in opposite order, so it is the first
    // map that decides. If it is the default, the whole list is dropped; if not, the whole list is
    // passed on.
    const Case cases[] = {
        {"a section view of the volume turns",
         ToKind(ViewType::Section),
         false,
         {},
         false,
         {"segment at v1", "orientation 2 of v1"}},
        {"a fusion image view becomes a fusion section view",
         ToKind(ViewType::FusionImage),
         false,
         {},
         false,
         {"segment at v1", "fusion section view of v1 in orientation 2"}},
        {"an image view keeps a colour map that is not the modality's default",
         ToKind(ViewType::Image),
         false,
         {modalityDefault + 3, modalityDefault},
         false,
         {"segment at v1", "replace v1 by orientation 2" + keptMaps + " marks 5 with its image"}},
        {"the modality's default colour map is left to the new view",
         ToKind(ViewType::Image),
         false,
         {modalityDefault, modalityDefault + 3},
         false,
         {"segment at v1", "replace v1 by orientation 2 maps marks 5 with its image"}},
        {"a section view of another volume is replaced; a segment of an image set takes the new plane",
         ToKind(ViewType::Section),
         true,
         {},
         true,
         {"segment at v1", "replace v1 by orientation 2 maps marks 5 with its image", "plane of made redrawn"}},
    };
    viewfakes::Show(v1, m_series);
    // Has to come back as "marks 5" in each replacement.
    Mpr().paneMarks = 5;
    Mpr().made = &made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.kind = c.kind;
        // All cases share v1, so what an earlier case entered for it has to go first.
        Mpr().otherVolume.clear();
        if (c.otherVolume)
            Mpr().otherVolume.insert(&v1);
        Mpr().colourMaps[&v1] = c.maps;
        Mpr().holdsImageSet = c.holdsImageSet;
        // No orientation is stored for v1, so GetOrientation answers 0 and the item is unchecked
        // even where v1 is a section view. The command itself then asks for orientation 2.
        EXPECT_EQ(State(ID_MPR_SAGITTAL), std::make_pair(true, 0));
        Command(ID_MPR_SAGITTAL);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

TEST_F(MprCommands, TheOrientationRuleNeedsAVolumeOutsideTheReformationViewsAndChecksTheViewsOrientation)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool series;
        int orientation;
        // The enabled and checked states of the two items. Orientation 1 is axial and 3 is
        // coronal; 2 is the sagittal one of the test above.
        std::pair<bool, int> axial, coronal;
    };
    // The image view answers orientation 1 and its axial item is still unchecked, so the mark is
    // meant for section views alone. The two reformation kinds have a volume and are disabled all
    // the same.
    const Case cases[] = {
        {"an axial section view", ToKind(ViewType::Section), true, 1, {true, 1}, {true, 0}},
        {"a coronal fusion section view", ToKind(ViewType::FusionSection), true, 3, {true, 0}, {true, 1}},
        {"an image view", ToKind(ViewType::Image), true, 1, {true, 0}, {true, 0}},
        {"a view without a volume", ToKind(ViewType::Image), false, 1, {false, 0}, {false, 0}},
        {"a CPR view", ToKind(ViewType::CurvedReformation), true, 1, {false, 0}, {false, 0}},
        {"a CPR transversal view", ToKind(ViewType::CprTransversal), true, 1, {false, 0}, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.kind = c.kind;
        v1.series = c.series ? m_series : nullptr;
        Mpr().orientations[&v1] = c.orientation;
        EXPECT_EQ(State(ID_MPR_AXIAL), c.axial);
        EXPECT_EQ(State(ID_MPR_CORONAL), c.coronal);
    }
    m_pane.selected = -1;
    EXPECT_EQ(State(ID_MPR_AXIAL), std::make_pair(false, 0)) << "no active view";
    // Run although its rule disables it: the handler has to cope without an active view by itself.
    Command(ID_MPR_AXIAL);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(MprCommands, OnlineAndSameThicknessFlipOnSectionViewsOnly)
{
    v1.kind = ToKind(ViewType::Image);
    EXPECT_EQ(State(ID_MPR_ONLINE), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_SAME_THICKNESS_CHECK), std::make_pair(false, 0));
    // The handlers are called past their disabled items, so the empty log shows that they test the
    // kind of view on their own.
    Command(ID_MPR_ONLINE);
    Command(ID_SAME_THICKNESS_CHECK);
    EXPECT_EQ(TakeCalls(), Calls{});

    v1.kind = ToKind(ViewType::FusionSection);
    EXPECT_EQ(State(ID_MPR_ONLINE), std::make_pair(true, 0));
    Command(ID_MPR_ONLINE);
    // The fake does not remember the first command, so the test enters the new state by hand. The
    // next command then has to go the other way, to "offline".
    Mpr().online.insert(&v1);
    EXPECT_EQ(State(ID_MPR_ONLINE), std::make_pair(true, 1));
    Command(ID_MPR_ONLINE);
    EXPECT_EQ(State(ID_SAME_THICKNESS_CHECK), std::make_pair(true, 0));
    Command(ID_SAME_THICKNESS_CHECK);
    // Plays the same part as the online entry above: with the thickness now shared, the second
    // command asks for "own".
    Mpr().sameThickness = true;
    EXPECT_EQ(State(ID_SAME_THICKNESS_CHECK), std::make_pair(true, 1));
    Command(ID_SAME_THICKNESS_CHECK);
    EXPECT_EQ(TakeCalls(), (Calls{"online now v1", "offline now v1", "same thickness v1", "own thickness v1"}));
}

TEST_F(MprCommands, KeepOrthogonalIsStoredOnlyFromAnEmbeddedAreaOtherThanTheCurvedOne)
{
    v1.kind = ToKind(ViewType::Section);
    EXPECT_EQ(State(ID_MAINTAIN_ORTHO), std::make_pair(false, 0)) << "no orthogonal link";
    Mpr().linked.insert(&v1);
    struct Case {
        const char* what;
        MprArea* area;
        bool stored;
    };
    // A null area stands for the main working area. There, as in the curved area, the flag of the
    // view flips and the stored setting stays.
    const Case cases[] = {
        {"in the main working area", nullptr, false},
        {"in the curved-MPR area", &cprArea, false},
        {"in the orthogonal-MPR area", &orthogonalArea, true},
        {"in the manual registration area", &registrationArea, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the setting and the flag start as true in each case, since the command of the case
        // before has turned the flag off and perhaps the setting too.
        Settings::SetKeepOrthogonal(true);
        Mpr().keepOrthogonal = true;
        Mpr().areaOfView[&v1] = c.area;
        EXPECT_EQ(State(ID_MAINTAIN_ORTHO), std::make_pair(true, 1));
        Command(ID_MAINTAIN_ORTHO);
        EXPECT_FALSE(Mpr().keepOrthogonal);
        EXPECT_EQ(State(ID_MAINTAIN_ORTHO), std::make_pair(true, 0));
        // The command turns the flag to false, so the setting is false exactly where it was
        // stored. For the orthogonal area stored is true and the setting ends as false; for the
        // main area it is still true.
        EXPECT_EQ(Settings::GetKeepOrthogonal(), !c.stored);
    }
}

TEST_F(MprCommands, TheCaptionMenuFormsActOnTheEmbeddedAreasActiveView)
{
    // The embedded area's first pane selects v2; v1 stays the frame's active view.
    viewfakes::FakeWorkingArea inner;
    viewfakes::FakePane innerPane;
    inner.panes = {&innerPane};
    innerPane.views = viewfakes::Cells({&v2});
    innerPane.selected = 0;
    m_areas->inner = &inner;
    frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&orthogonalArea));
    // The rest of the test means nothing if the frame does not find v2 through the inner area, so
    // it stops here in that case.
    ASSERT_EQ(frame->GetEmbeddedAreaActiveView(), As<IFrameView>(&v2));
    v1.kind = ToKind(ViewType::Image);
    v2.kind = ToKind(ViewType::Section);
    Mpr().linked.insert(&v2);
    // The plain commands look at v1, an image view, and are disabled. The menu forms look at v2, a
    // linked section view, and are enabled at the same moment.
    EXPECT_EQ(State(ID_MAINTAIN_ORTHO), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_MAINTAIN_ORTHO_MENU), std::make_pair(true, 0));
    EXPECT_EQ(State(ID_SAME_THICKNESS_CHECK), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_SAME_THICKNESS_CHECK_MENU), std::make_pair(true, 0));
    Command(ID_MAINTAIN_ORTHO_MENU);
    EXPECT_TRUE(Mpr().keepOrthogonal);
    Command(ID_SAME_THICKNESS_CHECK_MENU);
    // Finds the image view v1 and does nothing, which is why the log holds the entry of v2 alone.
    Command(ID_SAME_THICKNESS_CHECK);
    EXPECT_EQ(TakeCalls(), Calls{"same thickness v2"});
    // The inner area is a local of this test while the frame lives on until the fixture is
    // destroyed, so the fake must not keep its address.
    m_areas->inner = nullptr;
}

TEST_F(MprCommands, TheCentringSwitchFlipsItsSetting)
{
    // Unchecked at the start because the setting is off, the value MprFakes puts back after each
    // test.
    EXPECT_EQ(State(ID_CENTER_ORTHOGONALER_MPR), std::make_pair(true, 0));
    Command(ID_CENTER_ORTHOGONALER_MPR);
    EXPECT_TRUE(Settings::GetCPRCenterOrthogonalMPRs());
    EXPECT_EQ(State(ID_CENTER_ORTHOGONALER_MPR), std::make_pair(true, 1));
}

TEST_F(MprCommands, TheCprCommandOnlyOpensWhileShowHideClosesTheShownArea)
{
    viewfakes::Show(v1, m_series);
    // Together with the visible area this puts the pane inside a shown reformation, the state in
    // which ID_CPR has nothing to do and ID_CPR_SHOW_HIDE closes.
    Mpr().paneMarks = 1;
    ShowArea(cprArea);
    EXPECT_EQ(State(ID_CPR), std::make_pair(true, -1));
    EXPECT_EQ(State(ID_CPR_SHOW_HIDE), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_CPR_CLOSE), std::make_pair(true, -1));
    Command(ID_CPR);
    EXPECT_EQ(TakeCalls(), Calls{}) << "inside a visible CPR area";
    Command(ID_CPR_SHOW_HIDE);
    // The area is kept, so the frame still holds it after it is hidden. The next ID_CPR therefore
    // fills that area again and opens no second one.
    EXPECT_EQ(TakeCalls(), (Calls{"may area 4 close", "close area 4 kept"}));
    // Hidden, the area no longer keeps ID_CPR from reaching it.
    Mpr().paneMarks = 0;
    Command(ID_CPR);
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "area 4 shows layout 2 with the selection"}));

    // Closed, the area is hidden: ID_CPR opens it again, over the main working area.
    Mpr().areaOfView.clear();
    // The frame still holds the curved area, but the pane now lies in the main working area. The
    // same command that filled the present area with 2 here opens a new one.
    m_paneArea.hostMode = 0;
    Mpr().paneMarks = 0;
    EXPECT_EQ(State(ID_CPR_CLOSE), std::make_pair(false, -1));
    Command(ID_CPR);
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "open curved MPR with the selection"}));
}

TEST_F(MprCommands, TheOrthogonalAreaClosesAManualRegistrationFirstUnlessItRefuses)
{
    viewfakes::Show(v1, m_series);
    Mpr().paneMarks = 1;
    ShowArea(registrationArea, false);
    registrationArea.refuses = true;
    Command(ID_MPR_ORTHOGONAL_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), Calls{"may area 2 close"}) << "the registration keeps its changes";
    // After a refusal nothing is closed and nothing is opened, and the frame goes on holding the
    // registration.
    EXPECT_EQ(frame->GetEmbeddedWorkingArea(), As<CEmbeddedWorkingAreaWnd>(&registrationArea));

    // The area opens for the view itself, so that a fusion view's fused series goes along.
    registrationArea.refuses = false;
    Command(ID_MPR_ORTHOGONAL_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), (Calls{"may area 2 close", "close area 2 destroyed", "open orthogonal MPR for v1"}));
    // The destroying close cleared the pointer, and the opening fake does not set a new one.
    EXPECT_EQ(frame->GetEmbeddedWorkingArea(), nullptr);

    // A second press inside the shown area closes it.
    ShowArea(orthogonalArea);
    // The pane's mark is still 1 from above and the area is now visible with v1 inside it, so the
    // item is checked and the command closes instead of opening.
    EXPECT_EQ(State(ID_MPR_ORTHOGONAL_SHOW_HIDE), std::make_pair(true, 1));
    Command(ID_MPR_ORTHOGONAL_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), (Calls{"may area 1 close", "close area 1 kept"}));
}

TEST_F(MprCommands, AnAreaOpenedFromInsideTheSameKindTakesTheSelectionIntoItsCurrentLayout)
{
    viewfakes::Show(v1, m_series);
    // The pane carries no mark: nothing is closed, the area of the kind takes the selection.
    frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&cprArea));
    // Set by hand and not through ShowArea, so the window stays hidden and v1 is not entered as
    // lying in it. The host mode and the area's kind are enough for the selection to go into the
    // present area.
    m_paneArea.hostMode = 2;
    Command(ID_CPR_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "area 4 shows layout 2 with the selection"}));
    // A view in the main working area opens a new area; one that fails to open stops there.
    m_paneArea.hostMode = 0;
    // The attempt is still logged, and no call may follow it.
    m_areas->opens = false;
    Command(ID_CPR_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "open curved MPR with the selection"}));
    // A shown area must exist when the pane carries the mark.
    Mpr().paneMarks = 1;
    cprArea.window.ShowWindow(SW_HIDE);
    Command(ID_CPR_SHOW_HIDE);
    // With the mark the command is about closing, and a hidden area leaves nothing to close. It is
    // not even asked whether it may.
    EXPECT_EQ(TakeCalls(), Calls{});
    // Without a volume nothing opens.
    Mpr().paneMarks = 0;
    v1.series = nullptr;
    Command(ID_CPR_SHOW_HIDE);
    // The selection comes back null because v1 has no series, and the command ends before it opens
    // an area.
    EXPECT_EQ(TakeCalls(), Calls{"layout selection of v1 for 19"});
    EXPECT_EQ(State(ID_MPR_ORTHOGONAL_SHOW_HIDE), std::make_pair(false, 0));
}

TEST_F(MprCommands, ThePathToolsStayEnabledWhileInEffectSoThatTheyCanBeSwitchedOff)
{
    ShowArea(cprArea);
    EXPECT_EQ(State(ID_CPR_ADD_PATH_POINTS), std::make_pair(false, 0)) << "no path";
    // There is still no path. The item is enabled because its tool is in effect, and the item for
    // editing, whose tool is not, stays disabled.
    frame->SetFrameViewMode(frames::VM_CPR_ADD_POINT);
    EXPECT_EQ(State(ID_CPR_ADD_PATH_POINTS), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_CPR_EDIT_PATH_POINTS), std::make_pair(false, 0));
    frame->SetFrameViewMode(frames::VM_BUTTON);
    // The drag checks the edit item without enabling it. Once there is a path, the same mode gives
    // an enabled and checked item.
    frame->SetLastViewMode(frames::VM_ACTIVE_CPR_EDIT_POINT);
    EXPECT_EQ(State(ID_CPR_EDIT_PATH_POINTS), std::make_pair(false, 1)) << "the drag is not the tool in effect";
    Mpr().hasPath = true;
    EXPECT_EQ(State(ID_CPR_EDIT_PATH_POINTS), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_CPR_ADD_PATH_POINTS), std::make_pair(true, 0));

    // The commands toggle their tool on the active view.
    Command(ID_CPR_ADD_PATH_POINTS);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_CPR_ADD_POINT);
    // Choosing the other tool replaces the one in effect. Choosing the same one again ends it, and
    // the mode falls back to 0.
    Command(ID_CPR_EDIT_PATH_POINTS);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_CPR_EDIT_POINT);
    Command(ID_CPR_EDIT_PATH_POINTS);
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(MprCommands, TheProjectionModesOfTheReformationFollowTheRadioRule)
{
    struct Case {
        const char* what;
        bool inArea;
        bool cprView;
        bool path;
        int viewMode;
        bool setting;
        std::pair<bool, int> stretched, straightened;
    };
    // The mode of the view and the setting disagree in each case, so the checked item tells which
    // of them was asked. In the first the view says 1 and the setting false, and straightened is
    // checked, so the view was asked. The items are enabled where area, reformation view and path
    // are all there.
    const Case cases[] = {
        {"a straightened view with a path", true, true, true, 1, false, {true, 0}, {true, 1}},
        {"a stretched view without a path", true, true, false, 0, true, {false, 1}, {false, 0}},
        {"no reformation view: the setting", true, false, true, 0, true, {false, 0}, {false, 1}},
        {"outside a CPR area: the setting", false, true, true, 1, false, {false, 1}, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mpr().areaOfView[&v1] = c.inArea ? &cprArea : nullptr;
        Mpr().hasCprView = c.cprView;
        Mpr().hasPath = c.path;
        Mpr().cprMode = c.viewMode;
        Settings::SetCPRProjectionMode(c.setting);
        EXPECT_EQ(State(ID_CPR_PROJECTION_MODE_STRETCHED), c.stretched);
        EXPECT_EQ(State(ID_CPR_PROJECTION_MODE_STRAIGHTENED), c.straightened);
    }
    Mpr().areaOfView[&v1] = &cprArea;
    Mpr().hasCprView = true;
    Command(ID_CPR_PROJECTION_MODE_STRAIGHTENED);
    // The command changes the view and the setting together: the setting is read here, the calls
    // to the view in the log below.
    EXPECT_TRUE(Settings::GetCPRProjectionMode());
    Command(ID_CPR_PROJECTION_MODE_STRETCHED);
    EXPECT_FALSE(Settings::GetCPRProjectionMode());
    EXPECT_EQ(TakeCalls(), (Calls{"CPR mode 1", "CPR mode 0"}));
}

TEST_F(MprCommands, PathDisplayAndTransversalViewsActOnTheReformationViewAndOtherwiseShowTheSettings)
{
    Settings::SetCPRTransversalViews(true);
    // The test does not set the path setting, so the expected mark is read from it.
    EXPECT_EQ(State(ID_CPR_SHOW_PATH), std::make_pair(false, Settings::GetCPRPathVisible() ? 1 : 0));
    EXPECT_EQ(State(ID_CPR_TRANSVERSAL_VIEWS), std::make_pair(false, 1));
    Command(ID_CPR_SHOW_PATH);
    Command(ID_CPR_TRANSVERSAL_VIEWS);
    EXPECT_EQ(TakeCalls(), Calls{});

    Mpr().areaOfView[&v1] = &cprArea;
    Mpr().hasCprView = true;
    // The reformation view shows no path and no transversal layout, so both marks are off although
    // the setting for transversal views is on: with a view present, the view counts.
    EXPECT_EQ(State(ID_CPR_SHOW_PATH), std::make_pair(true, 0));
    EXPECT_EQ(State(ID_CPR_TRANSVERSAL_VIEWS), std::make_pair(true, 0));
    Command(ID_CPR_SHOW_PATH);
    Command(ID_CPR_TRANSVERSAL_VIEWS);
    EXPECT_EQ(TakeCalls(), (Calls{"path display toggled", "transversal views switched"}));
    EXPECT_TRUE(Settings::GetCPRTransversalViews()) << "the opposite of the layout shown";
}

TEST_F(MprCommands, MaximumAndMinimumAreExclusiveMarksOfOneStoredMode)
{
    EXPECT_EQ(State(ID_MAX_IP), std::make_pair(false, 0)) << "nothing to project";
    MakeProjectable();
    // Fills the frame's stored choice from v1. The mode is left at its initial value, which the
    // checks below find to be the maximum.
    ASSERT_TRUE(frame->UpdateMIPCreateInfo(frame->GetMIPCreateInfo(), viewfakes::As<IFrameView>(&v1), nullptr));
    EXPECT_EQ(State(ID_MIP_DISPLAY), std::make_pair(true, 0));
    EXPECT_EQ(State(ID_MAX_IP), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_MIN_IP), std::make_pair(true, 0));
    Command(ID_MIN_IP);
    EXPECT_EQ(State(ID_MAX_IP), std::make_pair(true, 0));
    EXPECT_EQ(State(ID_MIN_IP), std::make_pair(true, 1));
    Command(ID_MAX_IP);
    // The maximum is stored as 0, so the two marks are read from a single number and can't both be
    // set.
    EXPECT_EQ(frame->GetMIPCreateInfo().projectionMode, 0);

    EXPECT_EQ(State(ID_MIP_INVERT), std::make_pair(false, 0)) << "no region";
    // GetMIPCreateInfo returns a reference, so this changes the choice that the frame itself
    // keeps. The invert item needs a region before it is enabled.
    frame->GetMIPCreateInfo().hasRegion = 1;
    Command(ID_MIP_INVERT);
    EXPECT_EQ(State(ID_MIP_INVERT), std::make_pair(true, 1));

    // v1 still has its volume and the region is still set, so the linked pair alone disables the
    // items.
    m_segment.linkedPair = true;
    EXPECT_EQ(State(ID_MIP_DISPLAY), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_MAX_IP), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_MIP_INVERT), std::make_pair(false, 0));
}

TEST_F(MprCommands, TheProjectionRunsWithTheChosenModeAndDropsARegionWhoseStructureIsGone)
{
    MakeProjectable();
    // Held by the test throughout, so the region is still a live object in the cases where the
    // series no longer lists it.
    const utility::intrusive_ptr<IStructure> region(new MprStructure(7));
    struct Case {
        const char* what;
        std::vector<utility::intrusive_ptr<IStructure>> structures;
        bool regionKept;
    };
    // A structure is recognised by its ROI number and not by its address: another object with
    // number 7 keeps the region, while one with number 8 does not.
    const Case cases[] = {
        {"the region's structure is still there", {region}, true},
        {"a structure of the same ROI number stands for it",
         {utility::intrusive_ptr<IStructure>(new MprStructure(7))},
         true},
        {"the structure was deleted", {utility::intrusive_ptr<IStructure>(new MprStructure(8))}, false},
        {"the series holds no structures", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference to the frame's own choice, so the lines below set up the frame, and the
        // checks at the end read what the command left there.
        CMIPCreateInfo& stored = frame->GetMIPCreateInfo();
        stored = CMIPCreateInfo();
        stored.projectionMode = 1;
        stored.hasRegion = 1;
        stored.region = region;
        stored.regionFlag = 1;
        Mpr().structures = c.structures;
        // The projection of the case before must not pass for one of this case.
        Mpr().jobInfo.reset();
        Command(ID_MIP_DISPLAY);
        EXPECT_EQ(TakeCalls(), (Calls{"progress window \"Computing the projection\"", "shown"}));
        ASSERT_TRUE(Mpr().jobInfo);
        const CMIPCreateInfo& given = *Mpr().jobInfo;
        EXPECT_FALSE(Mpr().jobQuiet);
        EXPECT_EQ(given.volume.series, m_series) << "the source is the active view's";
        EXPECT_EQ(given.view, viewfakes::As<IFrameView>(&v1));
        EXPECT_EQ(given.projectionMode, 1) << "the mode is the frame's";
        EXPECT_EQ(given.regionFlag, 1);
        EXPECT_EQ(given.hasRegion != 0, c.regionKept);
        // Where the region is dropped, both the flag and the pointer are cleared, but in the copy
        // for the job alone.
        EXPECT_EQ(given.region == region, c.regionKept);
        // The frame's own choice stays, its source refilled from the active view.
        EXPECT_EQ(stored.region, region);
        EXPECT_EQ(stored.volume.series, m_series);
    }
}

TEST_F(MprCommands, NoProjectionWithoutAVolume)
{
    // v1 has no series and no projection source is registered, so neither a job nor a progress
    // window is made.
    Command(ID_MIP_DISPLAY);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_FALSE(Mpr().jobInfo);
}

// The tools panel of a frame made with its window: the pages it was asked to show and the
// sub-dialogs it brought into view.
class MprTools final : public ToolsPanelStandIn {
public:
    void ShowPage(CToolsGenericDlg&, int page, bool select) override
    {
        Log("tools page " + std::to_string(page) + (select ? " selected" : ""));
    }
    void ActivateSubDialog(CToolsGenericDlg&, UINT id) override { Log("tools sub-dialog " + std::to_string(id)); }
};

// The main frame made with its window, so that it has its tools panel, over the scene.
class MprToolsPanel : public framestest::MainFrameTest, protected MprScene {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // Installed before the frame is loaded, because the frame makes its tools panel while its
        // window is created.
        SetToolsPanelServices(std::make_unique<MprTools>());
        viewfakes::Show(v1, m_series);
        frame = LoadMainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->GetToolsDialog(), nullptr);
        v1.frame = frame;
        m_pane.owner = frame;
        // Drops what making the frame has logged, so that the tests start from an empty log.
        TakeCalls();
    }
    void TearDown() override
    {
        // The base takes its part down while the tools services are still installed, and they are
        // removed after that.
        MainFrameTest::TearDown();
        SetToolsPanelServices(nullptr);
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }

    // A plain pointer from LoadMainFrame, which this fixture does not delete itself.
    CMainFrame* frame = nullptr;
};

TEST_F(MprToolsPanel, TheCurvedAreaBringsItsToolsPageAndTheOrthogonalOneNone)
{
    Command(ID_CPR_SHOW_HIDE);
    // The page follows the opening. It is asked for once the new area is there, which the failing
    // case at the end of this test confirms.
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "open curved MPR with the selection",
                                  "tools page " + std::to_string(frames::kCurvedReformationToolsPage) + " selected"}));
    Command(ID_MPR_ORTHOGONAL_SHOW_HIDE);
    EXPECT_EQ(TakeCalls(), Calls{"open orthogonal MPR for v1"});
    // An area that fails to open leaves the panel as it is.
    m_mprFakes.areas->opens = false;
    Command(ID_CPR);
    EXPECT_EQ(TakeCalls(), (Calls{"layout selection of v1 for 19", "open curved MPR with the selection"}));
}

TEST_F(MprToolsPanel, TheProjectionEndsOnTheProjectionPageOfTheToolsPanel)
{
    odm::RegisterProjectionSourceTest(
        [series = m_series](const SeriesPtr& tested, const std::vector<std::int32_t>&) { return tested == series; });
    // SetUp has already given v1 its series; the projection also needs this selection.
    v1.selection = odm::SeriesSubset(m_series);
    Command(ID_MIP_DISPLAY);
    // The progress window's caption is checked above; this frame's resources hold no texts.
    const Calls calls = TakeCalls();
    // The checks below index into the list, so a wrong count has to end the test here. The first
    // entry is the caption and is left unchecked.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1], "shown");
    EXPECT_EQ(calls[2], "tools sub-dialog " + std::to_string(0x80002)) << "the projection page, once the job ended";
    EXPECT_TRUE(Mpr().jobInfo);
}

}
