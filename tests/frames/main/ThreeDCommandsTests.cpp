// The main frame's 3D commands through their handlers and update rules: rendering and
// projection, the cropping box, the overlays, the 3D mouse tools, the camera and its rotation
// centre, and the mask tools with the mask operation mode that all 3D views share, over fake
// views whose 3D faces record what they are asked.
#include "app/core/CQuenryApp.h"
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/MaskOperationMode.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/VolumeRendering.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"
#include "settings/SectionLineSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainerFactory.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/IdleCountingApplication.h"
#include "tests/studies/StudyTestSupport.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace threedcommands_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

using Calls = std::vector<std::string>;
using State = std::pair<bool, int>;

// The 3D face of a fake view: what it shows and holds, as the commands read and change it.
struct Rendering {
    // Bit 1 stands for the volume and bit 2 for the projection, which comes with bit 1 when the
    // command sets it: 1 is volume rendering, 3 a projection, 0 nothing shown. Bit 4 is the fused
    // series, which the toggles carry along.
    std::uint32_t flags = 1;
    bool cropping = false;
    // False makes GetCroppingCubeDrawer return null, the case of a 3D view without a box drawer.
    bool cubeDrawer = true;
    bool cubeEnabled = false;
    // Kept apart from cubeEnabled because either of the two is enough to check the crop volume
    // button.
    bool croppingTool = false;
    bool cubeVisible = false;
    bool navigDrawer = true;
    // The drawer can exist and still not apply to the view; the rotation centre rules test the two
    // conditions separately.
    bool navigApplies = true;
    bool centreShown = false;
    std::optional<zolib::Point3> selectedPoint;
    bool camera = true;
    std::optional<zolib::Envelope3> volumeBox;
    std::optional<zolib::Envelope3> croppingBox;
    bool masking = false;
    // When false, a request to switch masking on is still logged but `masking` stays false, so a
    // command that reads the state back finds that it failed.
    bool maskCanBeBuilt = true;
};

// Stand for the drawers and the camera of a view; each knows whose it is.
struct Part {
    // Not owning. SetUp fills it for the parts of `rendering`; a part that a map creates on demand
    // for another view has a null owner, and OwnerOf, CubeOf and NavigOf must not be used on it.
    View* owner = nullptr;
};

// The one record that the fakes write and the tests read. Tests arrange the state here before a
// command and compare `calls` after it, so a new fake should keep its state here too, where SetUp
// resets it.
struct ThreeDWorld {
    Calls calls;
    std::map<const View*, Rendering> renderings; // the views that are 3D views
    // The services hand out addresses of these map elements as drawers and cameras. A std::map
    // keeps its elements in place when others are inserted, so such a handle stays good until
    // SetUp assigns a new record.
    std::map<const View*, Part> cubes, navigs, cameras;
    std::map<const View*, int> loadStatus;        // 1 (loaded) unless given
    std::map<const View*, std::set<int>> offered; // the tools each view offers
    bool volumePossible = true;
    View* made = nullptr; // the view a new 3D view is made as (null: none can be made)
    // Holds a reference to the series. The record outlives the fixture, so TearDown empties this
    // before the studies are removed.
    odm::SeriesSubset volumeSelection;
    int settingsDialog = 0; // stands for the settings dialog
    bool settingsVisible = false;
};

// The static lives as long as the process and carries its contents from test to test unless it is
// assigned anew, as SetUp does.
ThreeDWorld& TheThreeD()
{
    static ThreeDWorld world;
    return world;
}

void Log(const std::string& call)
{
    TheThreeD().calls.push_back(call);
}

// Uses at(), which throws for a view that is not listed, so a command that reaches a view which is
// no 3D view fails loudly instead of creating a default rendering.
Rendering& RenderingOf(C3DView& view)
{
    return TheThreeD().renderings.at(As<View>(&view));
}

std::string Name(C3DView& view)
{
    return As<View>(&view)->name;
}

// Works for the box drawer, the navigation drawer and the camera alike, since all three handles
// are really addresses of a Part.
template <class T>
std::string OwnerOf(T& part)
{
    return As<Part>(&part)->owner->name;
}

// Default stream formatting drops trailing zeros, so a centre of 5.0, 10.0, 15.0 reads "(5, 10,
// 15)" in the expected strings.
std::string Text(const zolib::Point3& point)
{
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ", " << point.z << ")";
    return text.str();
}

// A view that is a 3D view while the record lists it as a rendering; its load status, tools,
// renders, invalidations and modes as the record has them.
class ThreeDCommandView final : public View {
public:
    C3DView* As3DView() override
    {
        // The result is a handle and no real C3DView: the services turn it back into the View
        // before they read anything. Taking a view out of `renderings` is enough to make it an
        // ordinary view.
        return TheThreeD().renderings.count(this) != 0 ? reinterpret_cast<C3DView*>(this) : nullptr;
    }
    int GetLoadStatus() override
    {
        const auto found = TheThreeD().loadStatus.find(this);
        return found != TheThreeD().loadStatus.end() ? found->second : 1;
    }
    // The subscript creates an empty set for a view not mentioned yet, so a view offers no tool
    // until a test lists one.
    bool IsActionAvailable(int mode) override { return TheThreeD().offered[this].count(mode) != 0; }
    void MarkForFullRender() override { Log("render " + name); }
    void Invalidate(BOOL) override { Log("invalidate " + name); }
    void SetViewMode(int mode, bool reset) override
    {
        // The suffix marks a call with reset false. The tests need it to tell the start of a tool
        // from the change into its drag variant, which must leave the remembered mode alone.
        Log("mode " + std::to_string(mode) + " for " + name + (reset ? "" : " keeping the last mode"));
        // The base is still called so that the view's mode really changes and later update rules
        // see the new tool.
        View::SetViewMode(mode, reset);
    }
};

class ThreeDCommandViews final : public FakeViewBase {
public:
    bool CanBuildVolumeFromSelection(int purpose, const CImageSelection&) override
    {
        // Answers for purpose 5 alone, so a rule that asked with another purpose would find its
        // command disabled even while volumePossible is true.
        return purpose == 5 && TheThreeD().volumePossible;
    }
    // Logs the type and the asking view, then builds the selection from the series a test put into
    // volumeSelection, whatever the view itself shows.
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, IFrameView* view) override
    {
        Log("volume selection of type " + std::to_string(viewType) + " for " + (view ? NameOf(*view) : "none"));
        return BuildImageSelection(viewType, TheThreeD().volumeSelection.series);
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection&) override { return TheThreeD().volumeSelection; }
};

// Plays the 3D side of the program. Getters read the Rendering of the view silently and changes
// are logged, so an update rule leaves no trace in `calls` while a command does.
class ThreeDCommandServices final : public ThreeDViewStandIn {
public:
    IFrameView* Create3DView(IFramePane&, const std::shared_ptr<CImageSelection>&) override
    {
        // Logged before the result is known, so the entry also appears when `made` is null and the
        // creation fails.
        Log("3D view made");
        return As<IFrameView>(TheThreeD().made);
    }
    std::uint32_t GetDisplayFlags(C3DView& view) override { return RenderingOf(view).flags; }
    void SetDisplayFlags(C3DView& view, std::uint32_t flags) override
    {
        Log("flags " + std::to_string(flags) + " for " + Name(view));
        // Stored as well as logged, because the next command or update rule computes its answer
        // from the flags the last one left.
        RenderingOf(view).flags = flags;
    }
    bool IsCroppingEnabled(C3DView& view) override { return RenderingOf(view).cropping; }
    void SetCroppingEnabled(C3DView& view, bool enabled) override
    {
        Log("cropping " + std::string(enabled ? "on" : "off") + " for " + Name(view));
        RenderingOf(view).cropping = enabled;
    }
    void ResetCropping(C3DView& view) override { Log("cropping reset for " + Name(view)); }
    void ResetZoomAndPan(C3DView& view) override { Log("zoom and pan reset for " + Name(view)); }
    C3DCroppingCubeDrawer* GetCroppingCubeDrawer(C3DView& view) override
    {
        // The drawer is the Part kept for this view; its address serves as the handle, and CubeOf
        // finds the rendering again through the owner.
        return RenderingOf(view).cubeDrawer ? As<C3DCroppingCubeDrawer>(&TheThreeD().cubes[As<View>(&view)]) : nullptr;
    }
    bool IsDrawerEnabled(C3DCroppingCubeDrawer& drawer) override { return CubeOf(drawer).cubeEnabled; }
    void SetDrawerEnabled(C3DCroppingCubeDrawer& drawer, bool enabled) override
    {
        Log("box drawer " + std::string(enabled ? "on" : "off") + " for " + OwnerOf(drawer));
        CubeOf(drawer).cubeEnabled = enabled;
    }
    bool IsCroppingToolActive(C3DCroppingCubeDrawer& drawer) override { return CubeOf(drawer).croppingTool; }
    bool IsCroppingCubeVisible(C3DCroppingCubeDrawer& drawer) override { return CubeOf(drawer).cubeVisible; }
    void SetCroppingCubeVisible(C3DCroppingCubeDrawer& drawer, bool visible) override
    {
        Log("box " + std::string(visible ? "shown" : "hidden") + " for " + OwnerOf(drawer));
        CubeOf(drawer).cubeVisible = visible;
    }
    C3DNavigDrawer* GetNavigDrawer(C3DView& view) override
    {
        // Same scheme as the box drawer: null when the view has none, otherwise the address of the
        // Part of this view.
        return RenderingOf(view).navigDrawer ? As<C3DNavigDrawer>(&TheThreeD().navigs[As<View>(&view)]) : nullptr;
    }
    bool AppliesToView(C3DNavigDrawer& drawer) override { return NavigOf(drawer).navigApplies; }
    bool IsRotationCenterShown(C3DNavigDrawer& drawer) override { return NavigOf(drawer).centreShown; }
    void ShowRotationCenter(C3DNavigDrawer& drawer, bool show) override
    {
        Log("centre " + std::string(show ? "shown" : "hidden") + " for " + OwnerOf(drawer));
        NavigOf(drawer).centreShown = show;
    }
    std::optional<zolib::Point3> GetSelectedPoint(C3DNavigDrawer& drawer) override
    {
        return NavigOf(drawer).selectedPoint;
    }
    C3DCamera* GetCamera(C3DView& view) override
    {
        return RenderingOf(view).camera ? As<C3DCamera>(&TheThreeD().cameras[As<View>(&view)]) : nullptr;
    }
    void SetStandardDirection(C3DCamera& camera, int direction) override
    {
        Log("direction " + std::to_string(direction) + " for " + OwnerOf(camera));
    }
    void SetRotationCenter(C3DCamera& camera, const zolib::Point3& point, bool keepSteady) override
    {
        // "steadily" records keepSteady; the tests require it for each command that moves the
        // centre.
        Log("centre " + Text(point) + (keepSteady ? " steadily" : "") + " for " + OwnerOf(camera));
    }
    void ApplyCamera(C3DView& view, bool redraw) override
    {
        // Setting a direction or a centre does not reach the view by itself in this fake; the
        // tests expect this call after it, with redraw on.
        Log("camera applied to " + Name(view) + (redraw ? ", redrawn" : ""));
    }
    std::optional<zolib::Envelope3> GetVolumeBoundingBox(C3DView& view) override { return RenderingOf(view).volumeBox; }
    std::optional<zolib::Envelope3> GetCroppingBoundingBox(C3DView& view) override
    {
        return RenderingOf(view).croppingBox;
    }
    bool IsMaskingOn(C3DView& view) override { return RenderingOf(view).masking; }
    void SetMasking(C3DView& view, bool on) override
    {
        Log("masking " + std::string(on ? "on" : "off") + " for " + Name(view));
        Rendering& rendering = RenderingOf(view);
        // A request that cannot be met ends with masking off. The reset and invert commands are
        // tested against this: they log "masking on" and then run no operation.
        rendering.masking = on && rendering.maskCanBeBuilt;
    }
    void ClearMaskOutline(C3DView& view) override { Log("outline cleared for " + Name(view)); }
    // Logs the operation code, and the structure's name when one is passed, so that the tests see
    // which region a mask was cut with.
    void ApplyMaskOperation(C3DView& view, int operation, IStructure* structure) override
    {
        std::string call = "mask operation " + std::to_string(operation) + " for " + Name(view);
        if (structure != nullptr) {
            // Copied once so that both iterators below come from the same string. Narrowing
            // character by character suits the plain ASCII names used here.
            const std::wstring name = structure->GetName();
            call += " with " + std::string(name.begin(), name.end());
        }
        Log(call);
    }

private:
    static Rendering& CubeOf(C3DCroppingCubeDrawer& drawer)
    {
        // Goes from the handle to the Part, to its owner and to the owner's rendering; at() throws
        // if the owner is not a listed 3D view.
        return TheThreeD().renderings.at(As<Part>(&drawer)->owner);
    }
    static Rendering& NavigOf(C3DNavigDrawer& drawer) { return TheThreeD().renderings.at(As<Part>(&drawer)->owner); }
};

// A pane whose replaced cells are recorded with the calls.
class ThreeDCommandPane final : public FakePane {
public:
    void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) override
    {
        // Logged before the base puts the view into the cell, which keeps the entry ahead of
        // whatever calls the replacement itself causes. The name is read from the view, so a null
        // view is not accepted here.
        Log("cell " + std::to_string(cell) + " takes " + NameOf(*view));
        FakePane::ReplaceCellView(cell, view, redraw, destroyOld);
    }
};

// Stands for the settings dialog with nothing but a visible flag, which the show call writes and
// the button's check mark reads.
class ThreeDCommandDialogs final : public VolumeRenderingStandIn {
public:
    CVlmRndSettingsDlg* CreateSettingsDialog(CWnd&) override
    {
        Log("settings dialog made");
        // The address of a plain int serves as a non-null dialog handle; no function of this class
        // looks behind it.
        return As<CVlmRndSettingsDlg>(&TheThreeD().settingsDialog);
    }
    bool IsSettingsDialogVisible(CVlmRndSettingsDlg&) override { return TheThreeD().settingsVisible; }
    void ShowSettingsDialog(CVlmRndSettingsDlg&, bool show) override
    {
        Log(show ? "settings dialog shown" : "settings dialog hidden");
        TheThreeD().settingsVisible = show;
    }
};

// Takes the place of the real message box, so a failing command neither opens a window nor waits
// for a click. The log entry lets a test count the messages.
int ThreeDAnsweringBox(HWND, LPCWSTR, LPCWSTR, UINT, WORD)
{
    Log("message box");
    return IDOK;
}

// The first mask tool the program chooses cuts away: no command has set the shared mode yet in
// this process (this suite runs before the fixture's below).
TEST(MaskOperationModeAtStart, IsSubtractAndTheModeTakesOnlyAddOrSubtract)
{
    EXPECT_EQ(frames::GetMaskOperationMode(), frames::kMaskOperationSubtract);
    // Neither value may change the mode, so the expectation after both calls still finds subtract.
    frames::SetMaskOperationMode(0);
    frames::SetMaskOperationMode(2);
    EXPECT_EQ(frames::GetMaskOperationMode(), frames::kMaskOperationSubtract) << "other values are refused";
    frames::SetMaskOperationMode(frames::kMaskOperationAdd);
    EXPECT_EQ(frames::GetMaskOperationMode(), frames::kMaskOperationAdd);
    // The mode belongs to the process and not to a frame, so it is put back for the tests that
    // start from subtract.
    frames::SetMaskOperationMode(frames::kMaskOperationSubtract);
}

// Prefix of the identifiers used here: "1" is appended for the study, "1.1" and "1.2" for its
// series and "1.1.1" for an image.
const std::string kThreeDStudy = studytest::kRoot + "170.";

// The main frame (no window) with one pane of an image view `image` and a 3D view `rendering`
// of the same series of the open study, and a second pane with a view `other`. The 3D view is
// the active view unless a test selects the image view.
class ThreeDCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops whatever global state earlier tests of the process left, such as the visibility of
        // the point selection, before anything here asks for the instance.
        Global_C::Destroy();
        m_fakes.emplace();
        SetViewBaseServices(std::make_unique<ThreeDCommandViews>());
        SetThreeDViewServices(std::make_unique<ThreeDCommandServices>());
        SetVolumeRenderingServices(std::make_unique<ThreeDCommandDialogs>());
        platform::RegisterMessageBoxReplacement(&ThreeDAnsweringBox);
        // Clears calls, renderings, load states and offered tools in one assignment. It has to
        // come before the renderings and part owners are filled in below.
        TheThreeD() = ThreeDWorld{};
        StudyContainerFactory factory;
        // Gives every study opened through this factory a structure container that holds `liver`,
        // which is how region masking can find that structure in an open study. The lambda
        // captures the fixture, so TearDown must replace the factory before the fixture goes.
        factory.structures = [this](Study_C&) -> std::unique_ptr<IStructuresContainer> {
            return std::make_unique<studytest::HeldStructures>(std::vector<utility::intrusive_ptr<IStructure>>{liver});
        };
        StudyContainerFactory::Register(std::move(factory));
        // Registered by address; TearDown takes it back before the member is destroyed.
        RegisterOpenStudies(&m_openStudies);
        area.panes = {&pane, &otherPane};
        TheWorld().areas = {&area};
        // Image in cell 0 and 3D view in cell 1: Activate and the expected "cell 0 takes made"
        // rely on this order.
        pane.views = viewfakes::Cells({&image, &rendering});
        otherPane.views = viewfakes::Cells({&other});
        pane.selected = 1;
        // Built after the fakes, services and panes are in place, and before the loop below, which
        // gives each view the frame's address.
        frame.emplace();
        View* views[] = {&image, &rendering, &other, &made};
        const char* names[] = {"image", "rendering", "other", "made"};
        for (int i = 0; i < 4; ++i) {
            views[i]->name = names[i];
            // `made` gets the first pane although it sits in no cell yet, since that is where the
            // command will put it.
            views[i]->pane = views[i] == &other ? &otherPane : &pane;
            views[i]->segment = &segment;
            views[i]->frame = &*frame;
        }
        image.kind = 0xb;
        rendering.kind = made.kind = 0x5;
        rendering.imageView = made.imageView = false;
        // Of the four views just `rendering` starts as a 3D view. A test that needs `made` as one
        // adds the entry itself.
        TheThreeD().renderings[&rendering] = Rendering{};
        TheThreeD().cubes[&rendering].owner = TheThreeD().navigs[&rendering].owner =
            TheThreeD().cameras[&rendering].owner = &rendering;
        // The application refers to the frame from here on, so TearDown clears the pointer before
        // it destroys the frame.
        application.m_pMainWnd = &*frame;
        OpenStudy(true);
        // Both views show the same series, which lets commands issued on the image view find the
        // 3D view that belongs to it. The series exists only after OpenStudy has run.
        Show(image, series);
        Show(rendering, series);
        *GetPointerChoiceSlot() = nullptr;
    }
    void TearDown() override
    {
        *GetPointerChoiceSlot() = nullptr;
        // Must precede the reset of the frame, otherwise the application would keep the address of
        // a destroyed window.
        application.m_pMainWnd = nullptr;
        frame.reset();
        // Views, fixture members and the recorded selection all hold references to study data;
        // they let go here, before the studies are removed and the global state is destroyed.
        for (View* view : {&image, &rendering, &other, &made}) {
            view->series = nullptr;
            view->image = nullptr;
        }
        series = nullptr;
        openStudy = nullptr;
        // The record is static and would otherwise hold the series until the next SetUp.
        TheThreeD().volumeSelection = {};
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        // Replaces the factory whose lambda points to this fixture.
        StudyContainerFactory::Register({});
        platform::RemoveMessageBoxReplacement();
        SetVolumeRenderingServices(nullptr);
        SetThreeDViewServices(nullptr);
        m_fakes.reset();
    }

    // Opens the one study, with a series or without.
    void OpenStudy(bool withSeries)
    {
        // Closing first means that at most one study is open after this call, however often a test
        // reopens it.
        CloseStudies();
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(kThreeDStudy + "1", "Doe^Jane", "P1"), false);
        ASSERT_TRUE(study);
        openStudy = study;
        // Without a series the member `series` keeps the earlier one, and the views go on showing
        // it in both cases. Tests thus separate what a view shows from what the open studies
        // contain; a test that wants the new series displayed has to call Show.
        if (withSeries)
            series = studytest::SampleStore::MakeSeries(study, kThreeDStudy + "1.1");
    }
    static void CloseStudies() { Global_C::Instance().GetOpenStudies().RemoveAllStudies(); }

    // Does not ask the update rule first, so tests can run a command whose button is disabled and
    // see that the handler refuses by itself.
    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The update rule's answer: enabled, and the check mark (-1 when the rule left it alone).
    State Probe(UINT id) { return framestest::CommandState(*frame, id); }
    // Hands over the log and empties it, so an expectation covers what happened since the last
    // take. Setup steps that log are followed by a take whose result is dropped.
    Calls TakeCalls() { return std::exchange(TheThreeD().calls, {}); }
    // The state of the fixed view `rendering`, whichever view is active at the moment.
    Rendering& Render() { return TheThreeD().renderings[&rendering]; }
    // Selects cell 0 for the image view and cell 1 for the 3D view. For `other` the first pane is
    // left with no selection (-1), and the test must select the cell in the second pane itself.
    void Activate(View& view)
    {
        pane.selected = &view == &image ? 0 : 1;
        if (&view == &other)
            pane.selected = -1;
    }
    // Sets the remembered mode too, by default to 0, so that a test expecting 0 after a tool is
    // switched off does not depend on an earlier step.
    void SetModes(int mode, int lastMode = 0)
    {
        frame->SetFrameViewMode(mode);
        frame->SetLastViewMode(lastMode);
    }

    std::optional<FakeServices> m_fakes;
    framestest::StateOpenStudies m_openStudies;
    // Declared before the frame, so it is constructed earlier and destroyed later than the frame.
    framestest::IdleCountingApplication application{L"3D Commands"};
    FakeWorkingArea area;
    ThreeDCommandPane pane, otherPane;
    Segment segment;
    ThreeDCommandView image, rendering, other, made;
    SeriesPtr series;
    // Lets a test add another series to the study that is already open.
    utility::intrusive_ptr<Study_C> openStudy;
    utility::intrusive_ptr<IStructure> liver{new studytest::NamedStructure(L"Liver")};
    // Optional so that SetUp can construct it after the services are registered, and TearDown can
    // destroy it while they still exist.
    std::optional<CMainFrame> frame;
};

// --- Rendering and projection ----------------------------------------------------------------------

TEST_F(ThreeDCommands, ProjectionAndVolumeRenderingToggleAsTheirTablesSay)
{
    // The projection button goes to bits 1 and 2 together or to neither: 1 gives 3, 3 gives 0. The
    // rendering button drops bit 2 from a projection (3 gives 1) and otherwise toggles bit 1. Bit
    // 4 passes through, as in 5 to 7 and 7 to 5.
    const struct {
        const char* what;
        std::uint32_t flags;
        UINT command;
        std::uint32_t after;
    } cases[] = {
        {"volume rendering, projection on", 1, ID_TB_MIP, 3},
        {"projection, projection off leaves nothing", 3, ID_TB_MIP, 0},
        {"nothing, projection on", 0, ID_TB_MIP, 3},
        {"nothing, volume rendering on", 0, ID_TB_VLMRND, 1},
        {"projection, volume rendering switches to rendering", 3, ID_TB_VLMRND, 1},
        {"volume rendering, volume rendering off", 1, ID_TB_VLMRND, 0},
        {"the fused series stays with the projection", 5, ID_TB_MIP, 7},
        {"and with the rendering", 7, ID_TB_VLMRND, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Render().flags = c.flags;
        TakeCalls();
        Command(c.command);
        // Exactly one call is expected, so a command that passed through an intermediate state,
        // such as 3 to 2 to 0, would fail.
        EXPECT_EQ(TakeCalls(), Calls{"flags " + std::to_string(c.after) + " for rendering"});
        const bool projection = (c.after & 2) != 0;
        EXPECT_EQ(Probe(ID_TB_MIP), State(true, projection ? 1 : 0));
        // Bit 1 is also set in a projection, so the rendering button may count as checked only
        // without bit 2: with 7 the projection button is checked and this one is not.
        EXPECT_EQ(Probe(ID_TB_VLMRND), State(true, (c.after & 1) != 0 && !projection ? 1 : 0));
    }
}

TEST_F(ThreeDCommands, ProjectionTwiceThenRenderingBringsTheVolumeBack)
{
    // Traces 1 to 3 to 0 to 1. Switching the projection off clears the volume bit as well, so the
    // rendering command has to set it again.
    Render().flags = 1;
    Command(ID_TB_3D);
    EXPECT_EQ(TakeCalls(), Calls{}) << "the active 3D view is kept";
    Command(ID_TB_MIP);
    Command(ID_TB_MIP);
    EXPECT_EQ(Render().flags, 0u) << "neither volume nor projection";
    Command(ID_TB_VLMRND);
    EXPECT_EQ(Render().flags, 1u);
    EXPECT_EQ(Probe(ID_TB_VLMRND), State(true, 1));
}

TEST_F(ThreeDCommands, OnAnImageViewTheCommandsFirstPutA3DViewOfItsVolumeIntoItsCell)
{
    Activate(image);
    series->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C("1.2.840.10008.5.1.4.1.1.2", kThreeDStudy + "1.1.1", 1, series, nullptr, nullptr)));
    // This is what the fake returns as the volume selection, so the new view is made from the
    // series the image view shows.
    TheThreeD().volumeSelection = odm::SeriesSubset(series);
    TheThreeD().made = &made;
    // The entry makes `made` answer as a 3D view. Without it the command could not treat the
    // created view as one, and reading its flags would throw.
    TheThreeD().renderings[&made].flags = 1;
    Command(ID_TB_MIP);
    const Calls calls = TakeCalls();
    // Guards the indexing below. The first three and the last two entries are fixed; further calls
    // between them are allowed.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), "volume selection of type 5 for image");
    EXPECT_EQ(calls[1], "3D view made");
    EXPECT_EQ(calls[2], "cell 0 takes made");
    EXPECT_EQ(calls[calls.size() - 2], "mode 6 for made") << "with the rotate tool";
    // The new view started with flags 1, so the projection command turns them into 3 just as on an
    // existing 3D view.
    EXPECT_EQ(calls.back(), "flags 3 for made") << "the new view is the one projected";

    // A 3D view that cannot be made: the message, and nothing is switched.
    pane.views = viewfakes::Cells({&image, &rendering});
    // Makes the creation fail. The cells were put back just before, because the first part
    // replaced the image view in cell 0.
    TheThreeD().made = nullptr;
    for (UINT id : {ID_TB_MIP, ID_TB_VLMRND, ID_TB_3D}) {
        SCOPED_TRACE(id);
        Command(id);
        const Calls failed = TakeCalls();
        EXPECT_EQ(std::count(failed.begin(), failed.end(), "message box"), 1);
        // rfind with position 0 tests for a prefix, so this rejects any entry that sets display
        // flags, on whichever view.
        for (const std::string& call : failed)
            EXPECT_NE(call.rfind("flags", 0), 0u) << call;
    }
    series->Clear(); // the virtual image and its series hold each other
}

TEST_F(ThreeDCommands, TheRenderingCommandsNeedASeriesThatCanFormAVolume)
{
    const struct {
        const char* what;
        bool possible;
        bool shown;
        State mip;
    } cases[] = {
        {"a volume", true, true, {true, 0}},
        {"images that form no volume", false, true, {false, 0}},
        {"a view that shows nothing", true, false, {false, 0}},
    };
    Render().flags = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TheThreeD().volumePossible = c.possible;
        Show(rendering, c.shown ? series : nullptr);
        // All three buttons are enabled under the same condition, so the table gives the answer
        // once, in the projection's column.
        EXPECT_EQ(Probe(ID_TB_3D).first, c.mip.first);
        EXPECT_EQ(Probe(ID_TB_MIP), c.mip);
        // The check mark comes from the flags the view holds, which stay 1 in each row, and does
        // not depend on whether the command is enabled.
        EXPECT_EQ(Probe(ID_TB_VLMRND), State(c.mip.first, 1)) << "checked by the view all the same";
    }
}

// --- Cropping box and overlays -------------------------------------------------------------------

TEST_F(ThreeDCommands, TheCroppingCommandsActOnThe3DViewOfTheActiveViewsSeriesAndAnnounceIt)
{
    // The image view is active, yet the commands must reach the 3D view in the neighbouring cell,
    // because it shows the same series.
    Activate(image);
    framestest::NotificationRecorder<NotificationCode::ViewModeChanged> announced;
    const struct {
        UINT id;
        const char* call;
    } cases[] = {
        {ID_TB_CROPPING, "cropping on for rendering"},
        {ID_TB_CROP_RESET, "cropping reset for rendering"},
        {ID_TB_CROP_VOLUME, "box drawer on for rendering"},
        {ID_TB_VZ_RESET, "zoom and pan reset for rendering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        announced.received.clear();
        EXPECT_TRUE(Probe(c.id).first);
        Command(c.id);
        EXPECT_EQ(TakeCalls(), Calls{c.call});
        ASSERT_EQ(announced.received.size(), 1u);
        // Cast to the base class first: the announcement carries the frame as a CGenericFrameWnd
        // pointer, whose numeric value need not equal that of the derived object.
        EXPECT_EQ(announced.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CGenericFrameWnd*>(&*frame)));
        // The second parameter names the 3D view that changed, not the image view that is active.
        EXPECT_EQ(announced.received[0].second, reinterpret_cast<UINT_PTR>(&rendering));
    }
    // The loop switched cropping and the box drawer on and nothing switched them off, so both
    // buttons now show a check.
    EXPECT_EQ(Probe(ID_TB_CROPPING), State(true, 1));
    EXPECT_EQ(Probe(ID_TB_CROP_VOLUME), State(true, 1));

    // A view of another series has no such 3D view: nothing is enabled and nothing happens.
    Activate(other);
    otherPane.selected = 0;
    other.kind = 0xb;
    // The second series is in the same open study. What disables the commands is therefore the
    // lack of a 3D view of this series, not the lack of an open study or series.
    const SeriesPtr second = studytest::SampleStore::MakeSeries(openStudy, kThreeDStudy + "1.2");
    Show(other, second);
    announced.received.clear();
    for (const auto& c : cases) {
        EXPECT_FALSE(Probe(c.id).first) << c.call;
        // Run in spite of the disabled button, to show that the handler itself finds no target and
        // announces nothing.
        Command(c.id);
    }
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(announced.received.empty());
}

TEST_F(ThreeDCommands, TheBoxCannotBeSwitchedWhileAToolMovesIt)
{
    // The two tools that move or turn the box block its switches, both when chosen and during
    // their drag. Moving the volume does not touch the box and blocks nothing.
    const struct {
        int mode;
        bool enabled;
    } cases[] = {
        {0, true},
        {frames::VM_MOVE_CROPPING_CUBE, false},
        {frames::VM_ACTIVE_MOVE_CROPPING_CUBE, false},
        {frames::VM_3D_CROPPING_ROTATE, false},
        {frames::VM_ACTIVE_3D_CROPPING_ROTATE, false},
        {frames::VM_3D_VOLUME_MOVE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Set on the view and not on the frame, since these rules follow the mode of the 3D view.
        rendering.viewMode = c.mode;
        EXPECT_EQ(Probe(ID_TB_CROPPING).first, c.enabled);
        EXPECT_EQ(Probe(ID_TB_CROP_VOLUME).first, c.enabled);
        EXPECT_TRUE(Probe(ID_TB_CROP_RESET).first) << "the resets stay";
        EXPECT_TRUE(Probe(ID_TB_VZ_RESET).first);
    }
    // The drawer's button is also checked while a cropping tool is active on the view.
    Render().croppingTool = true;
    // The drawer itself is not enabled in this test, so the check can come only from the active
    // tool.
    EXPECT_EQ(Probe(ID_TB_CROP_VOLUME).second, 1);
    // Without a drawer the button is unchecked and does nothing.
    Render().cubeDrawer = false;
    EXPECT_EQ(Probe(ID_TB_CROP_VOLUME).second, 0);
    Command(ID_TB_CROP_VOLUME);
    // Showing the box needs the same drawer, so this command has to give up as well.
    Command(ID_TB_VOLUME);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(ThreeDCommands, TheOverlaysOfThe3DViewFollowTheirSettingsAndRules)
{
    framestest::NotificationRecorder<NotificationCode::ViewModeChanged> announced;
    framestest::NotificationRecorder<NotificationCode::RoiToolChanged> regions;

    Command(ID_TB_VOLUME);
    EXPECT_EQ(TakeCalls(), Calls{"box shown for rendering"});
    EXPECT_EQ(Probe(ID_TB_VOLUME), State(true, 1));

    // Read first instead of assumed, because the setting may have either value; all expectations
    // below are relative to it.
    const bool orbit = Settings::Get3DViewOrbitVisible();
    Command(ID_TB_ORBIT);
    EXPECT_EQ(Settings::Get3DViewOrbitVisible(), !orbit);
    // The full render is requested before the invalidation, so that the repaint draws the new
    // state.
    EXPECT_EQ(TakeCalls(), (Calls{"render rendering", "invalidate rendering"}));
    EXPECT_EQ(Probe(ID_TB_ORBIT), State(true, orbit ? 0 : 1));
    // Checked before the region command runs. That one is announced with another code, which the
    // second recorder counts.
    EXPECT_EQ(announced.received.size(), 2u) << "the box and the orbit";

    const bool vois = Settings::Get3DViewShowVoisFromCorrelatedSeries();
    Command(ID_TB_ROI);
    EXPECT_EQ(Settings::Get3DViewShowVoisFromCorrelatedSeries(), !vois);
    EXPECT_EQ(regions.received.size(), 1u);
    EXPECT_EQ(Probe(ID_TB_ROI), State(true, vois ? 0 : 1));
    Render().flags = 3;
    // The setting itself is unchanged; on a projection the rule reports the button both disabled
    // and unchecked.
    EXPECT_EQ(Probe(ID_TB_ROI), State(false, 0)) << "not on a projection";

    // Without an active 3D view.
    Activate(image);
    EXPECT_EQ(Probe(ID_TB_VOLUME), State(false, 0));
    EXPECT_EQ(Probe(ID_TB_ORBIT), State(false, 0));
    EXPECT_EQ(Probe(ID_TB_ROI), State(false, 0));
    Command(ID_TB_VOLUME);
    Command(ID_TB_ORBIT);
    // The setting still has the value the first orbit command gave it, so the second one changed
    // nothing without an active 3D view.
    EXPECT_EQ(Settings::Get3DViewOrbitVisible(), !orbit);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(ThreeDCommands, TheSettingsButtonShowsAndHidesTheSettingsDialog)
{
    Render().flags = 0;
    EXPECT_EQ(Probe(ID_TB_SETTINGS), State(false, 0)) << "no volume shown";
    // An update rule runs often, so it must not create the dialog merely to learn whether it is
    // visible.
    EXPECT_EQ(TakeCalls(), Calls{}) << "and no dialog asked for";
    Render().flags = 1;
    ASSERT_NE(frame->GetVlmRndSettingsDlg(), nullptr) << "the frame makes its settings dialog on first use";
    // Drops the "settings dialog made" entry, so the final comparison holds just the showing and
    // the hiding.
    TakeCalls();
    EXPECT_EQ(Probe(ID_TB_SETTINGS), State(true, 0));
    Command(ID_TB_SETTINGS);
    EXPECT_EQ(Probe(ID_TB_SETTINGS), State(true, 1));
    Command(ID_TB_SETTINGS);
    EXPECT_EQ(TakeCalls(), (Calls{"settings dialog shown", "settings dialog hidden"}));
}

// --- Mouse tools ----------------------------------------------------------------------------------

TEST_F(ThreeDCommands, TheMouseToolsSwitchOnTheActiveViewOnlyWithASeriesOpen)
{
    const struct {
        UINT id;
        int tool;
    } tools[] = {
        {ID_TB_CROP_CUBE, frames::VM_MOVE_CROPPING_CUBE}, {ID_TB_CROP_ROT, frames::VM_3D_CROPPING_ROTATE},
        {ID_TB_VZ_MOVE, frames::VM_3D_VOLUME_MOVE},       {ID_TB_VZ_ZOOM, frames::VM_3D_VOLUME_ZOOM},
        {ID_LUT_WL_MODE, frames::VM_3D_LUT_WINDOW_LEVEL},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.id);
        TheThreeD().offered[&rendering] = {tool.tool};
        SetModes(0);
        rendering.viewMode = 0;
        EXPECT_EQ(Probe(tool.id), State(true, 0));
        Command(tool.id);
        EXPECT_EQ(frame->GetViewMode(), tool.tool);
        // Setting bit 0 of a tool's mode gives its drag variant, as 46 and 47 are for the
        // rectangle add tool further below.
        rendering.viewMode = tool.tool | 1; // as the view reads its frame's mode during a drag
        SetModes(tool.tool | 1);
        EXPECT_EQ(Probe(tool.id), State(true, 1)) << "checked during its drag";
        Command(tool.id);
        EXPECT_EQ(frame->GetViewMode(), 0) << "switched off during its drag";

        TheThreeD().offered[&rendering] = {};
        EXPECT_EQ(Probe(tool.id).first, false) << "not offered";

        // Reopens the study without a series while the 3D view still shows the old one, so the
        // condition concerns the open studies.
        OpenStudy(false);
        Command(tool.id);
        EXPECT_EQ(frame->GetViewMode(), 0) << "no series open";
        // The next round expects its tool to be enabled and therefore needs an open series again.
        OpenStudy(true);
    }
}

TEST_F(ThreeDCommands, TheTransferFunctionToolIsCheckedByTheFramesModeAndThePreviewEditAlwaysEnabled)
{
    TheThreeD().offered[&rendering] = {frames::VM_3D_LUT_WINDOW_LEVEL};
    rendering.viewMode = 0; // what the view reports is not asked
    for (int mode : {frames::VM_3D_LUT_WINDOW_LEVEL, frames::VM_ACTIVE_3D_LUT_WINDOW_LEVEL}) {
        // The frame's mode is set while the view reports 0. A check mark here proves that the rule
        // reads the frame, unlike the box rules, which read the view.
        SetModes(mode);
        EXPECT_EQ(Probe(ID_LUT_WL_MODE), State(true, 1));
    }
    SetModes(frames::VM_3D_VOLUME_MOVE);
    EXPECT_EQ(Probe(ID_LUT_WL_MODE), State(true, 0));
    pane.selected = -1;
    SetModes(frames::VM_3D_LUT_WINDOW_LEVEL);
    // Being enabled needs an active view that offers the tool, while the check still follows the
    // frame's mode: the two answers are independent.
    EXPECT_EQ(Probe(ID_LUT_WL_MODE), State(false, 1)) << "no active view";

    CloseStudies();
    EXPECT_EQ(Probe(ID_VLMRND_LUTPREVIEW_CTRL_EDIT), State(true, 0));
}

// --- Camera and rotation centre ---------------------------------------------------------------------

TEST_F(ThreeDCommands, EachCameraDirectionGivesItsCodeToTheLoadedViewsCamera)
{
    // The code is what the camera receives, so a handler wired to its neighbour's direction would
    // show up here by its number.
    const struct {
        UINT id;
        int code;
    } directions[] = {
        {ID_VIEWDIRECTION_LEFT, 1},    {ID_VIEWDIRECTION_RIGHT, 2},    {ID_VIEWDIRECTION_HEAD, 3},
        {ID_VIEWDIRECTION_FEET, 4},    {ID_VIEWDIRECTION_ANTERIOR, 5}, {ID_VIEWDIRECTION_POSTERIOR, 6},
        {ID_VIEWDIRECTION_DEFAULT, 7},
    };
    for (const auto& direction : directions) {
        SCOPED_TRACE(direction.id);
        // The previous round ends with status 3, so the view has to be made loaded again.
        TheThreeD().loadStatus[&rendering] = 1;
        Command(direction.id);
        EXPECT_EQ(TakeCalls(), (Calls{"direction " + std::to_string(direction.code) + " for rendering",
                                      "camera applied to rendering, redrawn"}));
        // -1 says that the rule leaves the check mark alone: a direction is an action and not a
        // state.
        EXPECT_EQ(Probe(direction.id), State(true, -1));
        // Any status but 1 counts as not loaded. The three commands log into one list, which is
        // checked once after the loop.
        for (int status : {0, 2, 3}) {
            TheThreeD().loadStatus[&rendering] = status;
            Command(direction.id);
        }
        EXPECT_EQ(TakeCalls(), Calls{}) << "while it is not loaded";
    }
    TheThreeD().loadStatus[&rendering] = 1;
    Render().camera = false;
    Command(ID_VIEWDIRECTION_HEAD);
    Activate(image);
    // The camera is restored so that this second attempt fails for one reason only, the active
    // view not being a 3D view.
    Render().camera = true;
    Command(ID_VIEWDIRECTION_HEAD);
    EXPECT_EQ(TakeCalls(), Calls{}) << "without a camera or a 3D view";
    CloseStudies();
    EXPECT_EQ(Probe(ID_VIEWDIRECTION_HEAD), State(false, -1));
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_DEFAULT), State(false, -1));
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_CROPPINGVOLUME), State(false, -1));
}

TEST_F(ThreeDCommands, TheRotationCentreMovesSteadilyToTheCentreOfABoxOrTheSelectedPoint)
{
    // The expected centres are the midpoints: (0 + 10) / 2 = 5, 10 and 15 for the volume, and (2 +
    // 4) / 2 = 3, (2 + 6) / 2 = 4, (2 + 8) / 2 = 5 for the cropping box. The selected point is
    // used as it is.
    Render().volumeBox = zolib::Envelope3({0, 0, 0}, {10, 20, 30});
    Render().croppingBox = zolib::Envelope3({2, 2, 2}, {4, 6, 8});
    Render().selectedPoint = zolib::Point3{7, 8, 9};
    // The selected point counts as a centre only while the selection is visible; without this line
    // the third case would do nothing.
    Global_C::Instance().SetPointSelectionVisible(true);
    const struct {
        UINT id;
        const char* centre;
    } cases[] = {
        {ID_ROTATIONCENTER_DEFAULT, "(5, 10, 15)"},
        {ID_ROTATIONCENTER_CROPPINGVOLUME, "(3, 4, 5)"},
        {ID_ROTATIONCENTER_CURRENTPOINT, "(7, 8, 9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.centre);
        Command(c.id);
        EXPECT_EQ(TakeCalls(), (Calls{"centre " + std::string(c.centre) + " steadily for rendering",
                                      "camera applied to rendering, redrawn"}));
        TheThreeD().loadStatus[&rendering] = 3;
        Command(c.id);
        EXPECT_EQ(TakeCalls(), Calls{}) << "still loading";
        // Marks the view as loaded again for the next case and for the checks after the loop.
        TheThreeD().loadStatus[&rendering] = 1;
    }
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_CURRENTPOINT), State(true, -1));

    // Without a volume there is no box to take the centre of.
    Render().volumeBox.reset();
    Render().croppingBox.reset();
    Command(ID_ROTATIONCENTER_DEFAULT);
    Command(ID_ROTATIONCENTER_CROPPINGVOLUME);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(ThreeDCommands, TheSelectedPointIsACentreOnlyWhenTheDrawerAppliesAndTheSelectionIsShown)
{
    // Each row breaks exactly one of the four conditions, so a rule that forgot one of them fails
    // in the row named after it.
    const struct {
        const char* what;
        bool drawer;
        bool applies;
        bool point;
        bool visible;
    } cases[] = {
        {"no navigation drawer", false, true, true, true},
        {"a drawer that does not apply", true, false, true, true},
        {"no point in the view's series", true, true, false, true},
        {"the point selection hidden", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Render().navigDrawer = c.drawer;
        Render().navigApplies = c.applies;
        Render().selectedPoint = c.point ? std::optional<zolib::Point3>(zolib::Point3{1, 2, 3}) : std::nullopt;
        Global_C::Instance().SetPointSelectionVisible(c.visible);
        EXPECT_EQ(Probe(ID_ROTATIONCENTER_CURRENTPOINT), State(false, -1));
        // The handler repeats the conditions of its update rule and leaves the camera untouched
        // when one fails.
        Command(ID_ROTATIONCENTER_CURRENTPOINT);
        EXPECT_EQ(TakeCalls(), Calls{});
    }
    // Without a 3D view the command is offered while a study is open (and does nothing).
    Activate(image);
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_CURRENTPOINT), State(true, -1));
    CloseStudies();
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_CURRENTPOINT), State(false, -1));
}

TEST_F(ThreeDCommands, ShowingTheRotationCentreNeedsANavigationDrawerThatApplies)
{
    // In the projection row the centre is marked as shown and the answer is still unchecked: where
    // the rule disables the button it clears the check too.
    const struct {
        const char* what;
        bool drawer;
        bool applies;
        std::uint32_t flags;
        bool shown;
        State state;
    } cases[] = {
        {"shown", true, true, 1, true, {true, 1}},
        {"hidden", true, true, 1, false, {true, 0}},
        {"on a projection", true, true, 3, true, {false, 0}},
        {"a drawer that does not apply", true, false, 1, true, {false, 0}},
        {"no drawer", false, true, 1, false, {false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Render().navigDrawer = c.drawer;
        Render().navigApplies = c.applies;
        Render().flags = c.flags;
        Render().centreShown = c.shown;
        EXPECT_EQ(Probe(ID_ROTATIONCENTER_SHOW), c.state);
    }
    Render().navigDrawer = Render().navigApplies = true;
    Render().centreShown = false;
    Command(ID_ROTATIONCENTER_SHOW);
    // The drawer changes first, then the view is marked for a full render and invalidated, so the
    // repaint already includes the centre.
    EXPECT_EQ(TakeCalls(), (Calls{"centre shown for rendering", "render rendering", "invalidate rendering"}));
    Activate(image);
    EXPECT_EQ(Probe(ID_ROTATIONCENTER_SHOW), State(false, 0));
}

// --- Masks --------------------------------------------------------------------------------------

struct MaskShapeCase {
    UINT id;
    int add;
    int subtract;
};

// Pairs each shape's command with its two tools; which of them a click starts depends on the
// shared operation mode.
const MaskShapeCase kMaskShapeCases[] = {
    {ID_VLMRND_FREEHAND_MASK, frames::VM_MASK_FREEHAND_ADD, frames::VM_MASK_FREEHAND_SUB},
    {ID_VLMRND_POLYGON_MASK, frames::VM_MASK_POLYGON_ADD, frames::VM_MASK_POLYGON_SUB},
    {ID_VLMRND_RECTANGLE_MASK, frames::VM_MASK_RECTANGLE_ADD, frames::VM_MASK_RECTANGLE_SUB},
};

TEST_F(ThreeDCommands, AMaskToolSwitchesItsShapeOffAndAnyOtherOnInTheSharedMode)
{
    for (int mode : {frames::kMaskOperationSubtract, frames::kMaskOperationAdd}) {
        frames::SetMaskOperationMode(mode);
        for (const MaskShapeCase& shape : kMaskShapeCases) {
            SCOPED_TRACE(std::to_string(shape.id) + " in mode " + std::to_string(mode));
            // A click starts the tool of the current mode, while a tool of either kind that is
            // already on is switched off, so the last four steps below end in 0 in both modes.
            const int chosen = mode == frames::kMaskOperationAdd ? shape.add : shape.subtract;
            // Off before, another shape's tool before, and the same shape in both kinds and drags.
            const struct {
                int before;
                int after;
            } steps[] = {
                {0, chosen},
                {shape.id == ID_VLMRND_FREEHAND_MASK ? frames::VM_MASK_POLYGON_SUB : frames::VM_MASK_FREEHAND_ADD,
                 chosen},
                {shape.add, 0},
                {shape.subtract, 0},
                {shape.add | 1, 0},
                {shape.subtract | 1, 0},
            };
            for (const auto& step : steps) {
                SetModes(step.before);
                // Cleared before every step so that the check below sees what this command did.
                // Starting a tool has to switch masking on, and leaving one must not.
                Render().masking = false;
                Command(shape.id);
                EXPECT_EQ(frame->GetViewMode(), step.after) << "from " << step.before;
                EXPECT_EQ(Render().masking, step.after != 0) << "masking switched on with a new tool";
            }
        }
    }
    // Ends the loop's use of the add mode, since the mode would otherwise reach later tests.
    frames::SetMaskOperationMode(frames::kMaskOperationSubtract);

    // A tool already on is switched off also where no 3D view is active; a new one needs one.
    Activate(image);
    SetModes(frames::VM_MASK_POLYGON_SUB);
    Command(ID_VLMRND_POLYGON_MASK);
    EXPECT_EQ(frame->GetViewMode(), 0);
    // The first click ended the tool, so this one would start it, and without an active 3D view it
    // does not.
    Command(ID_VLMRND_POLYGON_MASK);
    EXPECT_EQ(frame->GetViewMode(), 0);
    // With no series open nothing at all happens.
    Activate(rendering);
    OpenStudy(false);
    SetModes(frames::VM_MASK_POLYGON_SUB);
    Command(ID_VLMRND_POLYGON_MASK);
    Command(ID_VLMRND_RECTANGLE_MASK);
    Command(ID_VLMRND_MASKING);
    // The polygon command would normally end this tool. That the mode is unchanged shows that the
    // check for an open series comes before the toggling.
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MASK_POLYGON_SUB);
    EXPECT_FALSE(Render().masking);
}

TEST_F(ThreeDCommands, TheMaskToolRulesFollowTheActiveViewsModeAndTheVolume)
{
    // The tool's own button stays enabled while its tool is on, even on a view without a volume,
    // so that the user can still switch it off. The other mask commands need a 3D view that shows
    // something.
    const struct {
        const char* what;
        bool active3D;
        std::uint32_t flags;
        int viewMode;
        State freehand;
    } cases[] = {
        {"a volume shown", true, 1, 0, {true, 0}},
        {"its tool on", true, 1, frames::VM_MASK_FREEHAND_SUB, {true, 1}},
        {"its add tool dragging", true, 1, frames::VM_ACTIVE_MASK_FREEHAND_ADD, {true, 1}},
        {"another shape's tool", true, 1, frames::VM_MASK_POLYGON_ADD, {true, 0}},
        {"no volume shown", true, 0, 0, {false, 0}},
        {"its tool on a view without volume", false, 0, frames::VM_MASK_FREEHAND_ADD, {true, 1}},
        {"no 3D view", false, 0, 0, {false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(c.active3D ? rendering : image);
        Render().flags = c.flags;
        (c.active3D ? rendering : image).viewMode = c.viewMode;
        EXPECT_EQ(Probe(ID_VLMRND_FREEHAND_MASK), c.freehand);
        const bool volume = c.active3D && c.flags != 0;
        EXPECT_EQ(Probe(ID_VLMRND_RESET_MASK).first, volume);
        EXPECT_EQ(Probe(ID_VLMRND_INVERT_MASK).first, volume);
        EXPECT_EQ(Probe(ID_VLMRND_MASKING).first, volume);
        EXPECT_EQ(Probe(ID_VLMRND_ADD_MODE_MASK).first, volume);
        // A row sets the mode on one view or the other; both are cleared so that no mode carries
        // over into the next row.
        image.viewMode = rendering.viewMode = 0;
    }
}

TEST_F(ThreeDCommands, MaskingSwitchesOnlyOnAViewShowingSomething)
{
    Command(ID_VLMRND_MASKING);
    EXPECT_EQ(TakeCalls(), (Calls{"masking on for rendering", "render rendering", "invalidate rendering"}));
    EXPECT_EQ(Probe(ID_VLMRND_MASKING), State(true, 1));
    Command(ID_VLMRND_MASKING);
    // The second command took masking off again, and the button stays enabled because a volume is
    // still shown.
    EXPECT_EQ(Probe(ID_VLMRND_MASKING), State(true, 0));
    TakeCalls();
    Render().flags = 0;
    Command(ID_VLMRND_MASKING);
    // With flags 0 there is nothing to mask, and the handler returns before any call.
    EXPECT_EQ(TakeCalls(), Calls{});
    // A projection shows something, though its mask tools are not offered.
    Render().flags = 2;
    Command(ID_VLMRND_MASKING);
    // Masking was off after the two toggles above and the refused command left it so, which is why
    // this one switches it on.
    EXPECT_EQ(TakeCalls().front(), "masking on for rendering");
}

TEST_F(ThreeDCommands, TheAddAndSubtractModesTurnTheViewsMaskToolIntoTheOtherKind)
{
    // A running drag needs two steps: the plain add tool first (46), then its drag variant (47)
    // with the last mode kept. A tool already of the wanted kind, or one that is no mask tool,
    // gets no mode change.
    const struct {
        const char* what;
        UINT command;
        int before;
        Calls modes;
    } cases[] = {
        {"subtract tool to add", ID_VLMRND_ADD_MODE_MASK, frames::VM_MASK_POLYGON_SUB, {"mode 42 for rendering"}},
        {"subtract drag to add drag",
         ID_VLMRND_ADD_MODE_MASK,
         frames::VM_ACTIVE_MASK_RECTANGLE_SUB,
         {"mode 46 for rendering", "mode 47 for rendering keeping the last mode"}},
        {"add tool to subtract", ID_VLMRND_SUB_MODE_MASK, frames::VM_MASK_FREEHAND_ADD, {"mode 40 for rendering"}},
        {"an add tool stays in add mode", ID_VLMRND_ADD_MODE_MASK, frames::VM_MASK_FREEHAND_ADD, {}},
        {"another tool stays", ID_VLMRND_SUB_MODE_MASK, frames::VM_ROTATE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rendering.viewMode = c.before;
        // Masking is already on, so the expected calls contain no entry for switching it on.
        Render().masking = true;
        TakeCalls();
        Command(c.command);
        Calls expected = c.modes;
        // The view is redrawn even when its tool stays the same, so these two entries close the
        // list in every case.
        expected.push_back("render rendering");
        expected.push_back("invalidate rendering");
        EXPECT_EQ(TakeCalls(), expected);
        const bool add = c.command == ID_VLMRND_ADD_MODE_MASK;
        EXPECT_EQ(frames::GetMaskOperationMode(), add ? frames::kMaskOperationAdd : frames::kMaskOperationSubtract);
        // The two buttons behave like a pair of radio buttons: exactly one of them is checked
        // after either command.
        EXPECT_EQ(Probe(ID_VLMRND_ADD_MODE_MASK), State(true, add ? 1 : 0));
        EXPECT_EQ(Probe(ID_VLMRND_SUB_MODE_MASK), State(true, add ? 0 : 1));
    }
    // The next mask tool is of the kind chosen last, whatever view it goes to.
    frames::SetMaskOperationMode(frames::kMaskOperationAdd);
    SetModes(0);
    Command(ID_VLMRND_FREEHAND_MASK);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MASK_FREEHAND_ADD);
    frames::SetMaskOperationMode(frames::kMaskOperationSubtract);
}

TEST_F(ThreeDCommands, ResetAndInvertSwitchMaskingOnOperateAndAnnounceAndResetLeavesSubtract)
{
    framestest::NotificationRecorder<NotificationCode::VolumeMaskChanged> announced;
    frames::SetMaskOperationMode(frames::kMaskOperationAdd);
    Command(ID_VLMRND_RESET_MASK);
    // Masking was off, so it is switched on before the operation runs. Reset is operation 1, and
    // the redraw that follows is absent for invert below.
    EXPECT_EQ(TakeCalls(), (Calls{"masking on for rendering", "outline cleared for rendering",
                                  "mask operation 1 for rendering", "render rendering", "invalidate rendering"}));
    EXPECT_EQ(frames::GetMaskOperationMode(), frames::kMaskOperationSubtract);
    Command(ID_VLMRND_INVERT_MASK);
    // Masking is on by now, so no such entry appears. Invert is operation 2 and leaves the
    // operation mode alone.
    EXPECT_EQ(TakeCalls(), (Calls{"outline cleared for rendering", "mask operation 2 for rendering"}));
    EXPECT_EQ(announced.received.size(), 2u);

    // A mask that cannot be built: no operation, but the change is still announced.
    Render().masking = false;
    Render().maskCanBeBuilt = false;
    frames::SetMaskOperationMode(frames::kMaskOperationAdd);
    Command(ID_VLMRND_RESET_MASK);
    Command(ID_VLMRND_INVERT_MASK);
    // Since the first attempt leaves masking off, the second command tries again, which gives one
    // entry for each. Neither clears the outline nor runs an operation.
    EXPECT_EQ(TakeCalls(), (Calls{"masking on for rendering", "masking on for rendering"}));
    // Two from the successful commands and two from the failed ones.
    EXPECT_EQ(announced.received.size(), 4u);
    EXPECT_EQ(frames::GetMaskOperationMode(), frames::kMaskOperationAdd) << "reset did not run";
    frames::SetMaskOperationMode(frames::kMaskOperationSubtract);

    // Without a 3D view nothing, not even the announcement.
    Activate(image);
    Command(ID_VLMRND_RESET_MASK);
    Command(ID_VLMRND_INVERT_MASK);
    Command(ID_VLMRND_ROI_MASKING_MENUITEM);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(announced.received.size(), 4u);
}

TEST_F(ThreeDCommands, RegionMaskingUsesTheChosenStructureOfAnOpenStudyInTheSharedMode)
{
    framestest::NotificationRecorder<NotificationCode::VolumeMaskChanged> announced;
    // Switched on in advance, so the expected calls hold just the outline and the operation.
    Render().masking = true;
    *GetPointerChoiceSlot() = liver.get();
    Command(ID_VLMRND_ROI_MASKING_MENUITEM);
    frames::SetMaskOperationMode(frames::kMaskOperationAdd);
    Command(ID_VLMRND_ROI_MASKING_MENUITEM);
    frames::SetMaskOperationMode(frames::kMaskOperationSubtract);
    // The first use runs in subtract mode and gives operation 8, the second in add mode and gives
    // 4. The name shows that the structure in the slot was the one passed on.
    EXPECT_EQ(TakeCalls(), (Calls{"outline cleared for rendering", "mask operation 8 for rendering with Liver",
                                  "outline cleared for rendering", "mask operation 4 for rendering with Liver"}));

    // A structure of no open study (the popup's entry outlived it) and an empty slot: nothing is
    // cut, the mask change is announced as after every use of the command.
    const utility::intrusive_ptr<IStructure> gone(new studytest::NamedStructure(L"Gone"));
    *GetPointerChoiceSlot() = gone.get();
    // The slot holds a bare pointer, so the command may use it only after finding it among the
    // structures of the open studies. `gone` is in no container and is therefore ignored.
    Command(ID_VLMRND_ROI_MASKING_MENUITEM);
    *GetPointerChoiceSlot() = nullptr;
    Command(ID_VLMRND_ROI_MASKING_MENUITEM);
    EXPECT_EQ(TakeCalls(), Calls{});
    // Two uses that cut and two that did not: each of the four was announced.
    EXPECT_EQ(announced.received.size(), 4u);
}

}
