// The main frame's image processing commands over fake views, sections, volumes, segments and a
// fake zoom manager: which calls each command makes in which order, and the enabled and checked
// states of the update rules.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/CurvedReformation.h"
#include "frames/neighbours/Monitors.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/DescribedMonitors.h"
#include "tests/objectmodel/NativeDicomSource.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace imageprocessing_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::Segment;
using viewfakes::TheWorld;
using viewfakes::View;

using Calls = std::vector<std::string>;

// What the view fakes do not keep: the view's processing, its section, its volumes, its slab.
struct ViewState {
    // The filter lives in bits 8 and 16. The tests also put 1 and 2 here as the subtraction's
    // flags, which a filter command must leave alone.
    std::uint32_t flags = 0;
    // Together with the filter bit this identifies a preset: 8 with 5 is the first soften command,
    // 16 with 6 the third sharpen command.
    std::int32_t strength = 0;
    // Decides whether the view passes as a section view. It is independent of the view's kind, so
    // a test of a section sets both.
    bool section = false;
    utility::intrusive_ptr<odm::Image> firstSlice;
    bool reformation = false;                        // a curved reformation view
    utility::intrusive_ptr<odm::Image> cprImage;     // of its computation
    utility::intrusive_ptr<odm::Image> cprReference; // the view's reference image
    bool slab = false;
    // Makes a fusion view send window/level presets to its fused series without Ctrl being held.
    bool fusedSwitch = false;
    // Index 0 is the base volume and index 1 the fused one. A preset for a 3D view is dropped when
    // the volume it is meant for has no data.
    bool volumeData[2] = {false, false};
};

// A segment's slab: the one in force and the one remembered for its series.
struct SlabState {
    // Mode 0 means that no slab is in force; the thickness is then 0 as well.
    std::int32_t mode = 0;
    double thickness = 0;
    std::int32_t rememberedMode = 1;
    double rememberedThickness = 2.5;
};

// Everything the fakes of this file share. The views and segments are found by address, so the
// fixture replaces the whole world before each test; otherwise an object of a later test at a
// reused address would inherit old state.
struct ProcessingWorld {
    Calls calls;
    std::map<const View*, ViewState> views;
    std::map<const Segment*, SlabState> slabs;
    bool zoomManager = true;
    int zoomMode = 0;
    int rememberedZoom = 0;
    CGenericFrameWnd* frame = nullptr; // whose zoom mode check the zoom manager asks
};

// Made on first use and kept for the life of the process, so the service fakes can reach it
// without holding a pointer to the fixture.
ProcessingWorld& Processing()
{
    static ProcessingWorld world;
    return world;
}

// All fakes append to this one list, so a test that compares it checks the order of calls across
// views, sections, volumes and the zoom manager, not just their presence.
void Record(std::string call)
{
    Processing().calls.push_back(std::move(call));
}

std::string NameOf(IFrameView& view)
{
    return As<View>(&view)->name;
}

// Looking up a view without an entry adds one with the defaults: no filter, no section, no slab,
// no volume data. A test therefore sets only what differs.
ViewState& StateOf(IFrameView& view)
{
    return Processing().views[As<View>(&view)];
}

// The view under test: a filter replaces only flags 8 and 16; its cine state is the view
// fakes', suspending and resuming are recorded.
class ProcessingView final : public View {
public:
    void GetProcessingFlags(std::uint32_t& flags, std::int32_t& filterStrength) override
    {
        // What the update rules read back. Since the setter below stores what a command sent, a
        // command followed by a state query runs the full round trip.
        flags = StateOf(*this).flags;
        filterStrength = StateOf(*this).strength;
    }
    void SetProcessingFlags(std::uint32_t flags, std::int32_t filterStrength, bool toScope) override
    {
        imageprocessing_tests::Record("filter " + name + " " + std::to_string(flags) + " " +
                                      std::to_string(filterStrength) + (toScope ? " scope" : ""));
        ViewState& state = StateOf(*this);
        // Clears bits 8 and 16 (0x18) and then adds the new ones. With flags 19 (1, 2 and 16) and
        // an incoming 0 the result is 3; with an incoming 8 it is 11. Two filters are thus never
        // in force together.
        state.flags = (state.flags & ~0x18u) | flags;
        state.strength = filterStrength;
    }
    void ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope) override
    {
        imageprocessing_tests::Record("orientation " + name + " " + std::to_string(static_cast<int>(operation)) +
                                      (toScope ? " scope" : ""));
    }
    // As a view resolves "%PRESET<n>": window n of the image it shows.
    bool ResolvePresetPlaceholder(ImageData::WindowLevelPreset& preset, bool fused) override
    {
        imageprocessing_tests::Record("resolve " + preset.name + (fused ? " fused" : ""));
        // A name that is no placeholder, such as "Abdomen", is accepted and the stored width and
        // centre stay as they are.
        long number = 0;
        if (!ImageData::ParsePresetNumber(preset.name, number))
            return true;
        // Placeholder numbers start at 1. With one window, "%PRESET1" takes entry 0 and "%PRESET2"
        // is refused, upon which the command must not apply the preset. The check also keeps the
        // index below from wrapping at 0.
        if (number < 1 || static_cast<std::size_t>(number) > imagePresets.size())
            return false;
        preset.width = imagePresets[static_cast<std::size_t>(number) - 1].width;
        preset.centre = imagePresets[static_cast<std::size_t>(number) - 1].centre;
        return true;
    }
    bool IsSlabAvailable() override { return StateOf(*this).slab; }
    bool IsFusedWindowLevelOn() override { return StateOf(*this).fusedSwitch; }
    void ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& preset, bool scoped, bool absolute) override
    {
        imageprocessing_tests::Record("window/level " + name + " " + preset.name + (scoped ? " scope" : ""));
        // The base fake keeps the preset in the view's applied list, where the tests read its
        // width, centre, shape and kind; the recorded call holds only the name and the scope.
        View::ApplyWindowLevelPreset(preset, scoped, absolute);
    }
    void ApplyFusedWindowLevelPreset(const ImageData::WindowLevelPreset& preset) override
    {
        imageprocessing_tests::Record("fused window/level " + name + " " + preset.name);
        View::ApplyFusedWindowLevelPreset(preset);
    }
    void RedrawView() override { imageprocessing_tests::Record("redraw " + name); }
    utility::intrusive_ptr<odm::Image> GetCprReferenceImage() override { return StateOf(*this).cprReference; }

    // Only recorded: the view's playing state does not change, so a test that set it sees the
    // suspend and resume pair again on the next command.
    void SuspendCine(bool) override { imageprocessing_tests::Record("suspend " + name); }
    void ResumeCine() override { imageprocessing_tests::Record("resume " + name); }
};

class ProcessingSections final : public SectionViewStandIn {
public:
    // The section view handed out is the same view under another type. The other methods cast it
    // back to find its state, so no real section view has to exist.
    CSectionView* AsSectionView(IFrameView& view) override
    {
        return StateOf(view).section ? As<CSectionView>(&view) : nullptr;
    }
    utility::intrusive_ptr<odm::Image> GetFirstSlice(CSectionView& view) override
    {
        return StateOf(*As<IFrameView>(&view)).firstSlice;
    }
    void RebuildImageGraph(CSectionView& view) override { Record("rebuild graph " + As<View>(&view)->name); }
    CCPRView* AsCprView(IFrameView& view) override { return StateOf(view).reformation ? As<CCPRView>(&view) : nullptr; }
};

class ProcessingReformations final : public CurvedReformationStandIn {
public:
    utility::intrusive_ptr<odm::Image> GetCprImage(CCPRView& view) override
    {
        return StateOf(*As<IFrameView>(&view)).cprImage;
    }
};

class ProcessingVolumes final : public ThreeDViewStandIn {
public:
    // The volume number indexes the two flags of the view's state directly, so it must be 0 or 1.
    bool HasVolumeData(C3DView& view, int volume) override
    {
        return StateOf(*As<IFrameView>(&view)).volumeData[volume];
    }
    void SetFusedVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) override
    {
        Record("fused volume " + As<View>(&view)->name + " " + preset.name);
    }
    void ApplyVolumeWindowLevel(C3DView& view, const ImageData::WindowLevelPreset& preset) override
    {
        Record("volume " + As<View>(&view)->name + " " + preset.name);
    }
};

// Only the address matters. It gives the frame a zoom manager pointer that is not null, and the
// fakes never read through it.
int g_zoomManagerToken = 0;

// A zoom manager that asks the frame which mode it allows, as the real one does.
class ZoomBars final : public BarsPaneStandIn {
public:
    CZoomManager* CreateZoomManager(CGenericFrameWnd&) override
    {
        // A null manager stands for a frame without one; the zoom shortcuts must then make no call
        // at all.
        return Processing().zoomManager ? As<CZoomManager>(&g_zoomManagerToken) : nullptr;
    }
    void DeleteZoomManager(CZoomManager*) override {}
    int GetZoomMode(CZoomManager&) override { return Processing().zoomMode; }
    int GetRememberedZoomMode(CZoomManager&) override { return Processing().rememberedZoom; }
    int ApplyZoomAction(CZoomManager&, int mode, bool validate) override
    {
        // Records the mode that was asked for, before the frame may replace it. For true size
        // without calibrated monitors the record says "zoom 1 validated" while the mode stored
        // below is 0.
        Record("zoom " + std::to_string(mode) + (validate ? " validated" : ""));
        // The question goes back into the frame that is running the command, which may warn the
        // user and answer with another mode. A call without validation, such as the one that ends
        // a temporary zoom mode, skips this.
        if (validate && Processing().frame != nullptr)
            mode = Processing().frame->ValidateZoomMode(mode);
        Processing().zoomMode = mode;
        return mode;
    }
};

// The cast holds because the segments used here derive from the fakes' segment class. A segment
// without an entry gets the defaults: nothing in force, mode 1 and thickness 2.5 remembered.
SlabState& SlabOf(const IFrameSegment& segment)
{
    return Processing().slabs[static_cast<const Segment*>(&segment)];
}

// A segment's slab: the one in force, and the one proposed for its series.
class SlabSegment final : public Segment {
public:
    std::int32_t GetSlabMode() const override { return SlabOf(*this).mode; }
    // The command reads this and the thickness below when it switches the slab on again, so they
    // must hold the values from before it was switched off.
    std::int32_t GetDefaultSlabMode() const override { return SlabOf(*this).rememberedMode; }
    double GetSeriesSlabThickness() const override { return SlabOf(*this).rememberedThickness; }
};

// Switching the slab off remembers the slab in force, as the segments do.
class SlabManager final : public framefakes::FakeSegmentManager {
public:
    void UpdateGroupOfView(IFrameView& view, std::int32_t mode, double thickness) override
    {
        // The thickness is printed with six decimals, which is why the tests expect "7.500000" and
        // "-1.000000".
        Record("slab " + NameOf(view) + " " + std::to_string(mode) + " " + std::to_string(thickness));
        SlabState& slab = SlabOf(*view.GetFrameSegment());
        // The slab in force must be remembered before it is zeroed. From mode 2 and thickness 7.5
        // with 1 and 2.5 remembered, switching off leaves 0 and 0 in force and 2 and 7.5
        // remembered. The thickness passed along with mode 0 is ignored.
        if (mode == 0) {
            slab.rememberedMode = slab.mode;
            slab.rememberedThickness = slab.thickness;
            slab.mode = 0;
            slab.thickness = 0;
        } else {
            slab.mode = mode;
            slab.thickness = thickness;
        }
    }
};

class SlabSegments final : public framefakes::FakeScreenSegments {
public:
    explicit SlabSegments(SlabManager& manager) : FakeScreenSegments(&manager) {}
    void ToggleSlabOnEachSlice() override
    {
        Record("slab on each slice");
        // Flips the actual setting, which outlives the test, so a test has to toggle it an even
        // number of times.
        Settings::SetSlabsSlabOnEachSlice(!Settings::GetSlabsSlabOnEachSlice());
    }
};

// The samples of a palette image: one index per pixel, which its source delivers as colour.
constexpr std::int32_t kPaletteIndices = -2;

// An image whose pixel description has the samples given (0: none; kPaletteIndices).
utility::intrusive_ptr<odm::Image> ImageWithSamples(View& holder, std::int32_t samples)
{
    // Showing a fresh series gives the holder an image, which the lines below describe. The holder
    // may be the view under test or a spare view that just lends its image.
    Show(holder, odm::SeriesBase_C::Create(nullptr));
    // The palette marker is negative and has to be tested before the sample count. A count of 0
    // passes both tests and leaves the image without a frame source, which is the "without pixels"
    // case.
    if (samples == kPaletteIndices)
        holder.image->SetFrameSource(qvtest::MakeSource({.bitsAllocated = 8, .bitsStored = 8, .palette = true}));
    else if (samples > 0)
        holder.image->SetFrameSource(
            qvtest::MakeSource({.bitsAllocated = 8, .bitsStored = 8, .samplesPerPixel = samples}));
    return holder.image;
}

// The main frame (no window) with one pane of one view, v1, the active view; an image view
// showing a grey image.
class ImageProcessingCommands : public ::testing::Test {
protected:
    ImageProcessingCommands()
    {
        // The fakes are installed before the frame is made further down, so whatever the frame
        // asks of these services reaches them, including the request for its zoom manager.
        SetSectionViewServices(std::make_unique<ProcessingSections>());
        SetThreeDViewServices(std::make_unique<ProcessingVolumes>());
        SetCurvedReformationServices(std::make_unique<ProcessingReformations>());
        SetBarsPaneServices(std::make_unique<ZoomBars>());
        SetScreenSegmentServices(std::make_unique<SlabSegments>(manager));
        // Drops calls and state that an earlier test left behind.
        Processing() = ProcessingWorld{};
        area.panes = {&pane};
        TheWorld().areas = {&area};
        v1.name = "v1";
        v1.pane = &pane;
        v1.segment = &segment;
        v1.kind = ToKind(ViewType::Image);
        ImageWithSamples(v1, 1);
        // One cell with one view, selected below, makes this view the active one. Setting the
        // selection to -1 is how tests take the active view away.
        pane.views = viewfakes::Cells({&v1});
        pane.selected = 0;
        frame.emplace();
        // The view and the zoom fake both need the frame's address, so they are linked only after
        // it exists.
        v1.frame = &*frame;
        Processing().frame = &*frame;
        // The result is kept so that the destructor undoes only a binding made here and leaves one
        // that was already there.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    ~ImageProcessingCommands() override
    {
        // The frame goes first, while the fakes are still installed, so that anything it releases
        // on the way out, such as its zoom manager, still goes to them.
        frame.reset();
        SetSectionViewServices(nullptr);
        SetThreeDViewServices(nullptr);
        SetCurvedReformationServices(nullptr);
        SetBarsPaneServices(nullptr);
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The first value tells whether the command is enabled. The second is the check mark its
    // update rule set, or -1 if the rule set none, which differs from 0 for an explicit unchecked.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // Also empties the list, so each comparison covers just the calls since the previous one.
    static Calls TakeCalls() { return std::exchange(Processing().calls, {}); }
    ViewState& V1() { return Processing().views[&v1]; }

    // Members are destroyed in reverse order, so these services, declared first, outlive the area,
    // pane, segment, manager and view below.
    FakeServices fakes;
    FakeWorkingArea area;
    FakePane pane;
    SlabSegment segment;
    SlabManager manager;
    ProcessingView v1;
    std::optional<CMainFrame> frame;

private:
    bool m_bound = false;
};

// Holds the command for the unfiltered image too: it shares the enabling rule of the others but
// never shows a check mark.
constexpr UINT kFilterCommands[] = {ID_IMAGE_ORIGINAL,  ID_IMAGE_SOFTEN_1,  ID_IMAGE_SOFTEN_2, ID_IMAGE_SHARPEN_1,
                                    ID_IMAGE_SHARPEN_2, ID_IMAGE_SHARPEN_3, ID_IMAGE_SHARPEN_4};

// The cases run on one view without a reset between them, so each also replaces the filter of the
// case before. Going from the second soften to the first sharpen must turn bit 8 off and bit 16
// on, or two commands could show as in force.
TEST_F(ImageProcessingCommands, EachFilterCommandSetsItsPresetOnTheScopeAndOnlyTheOneInForceIsChecked)
{
    struct Case {
        UINT id;
        const char* call;
    };
    const Case cases[] = {
        {ID_IMAGE_SOFTEN_1, "filter v1 8 5 scope"},   {ID_IMAGE_SOFTEN_2, "filter v1 8 9 scope"},
        {ID_IMAGE_SHARPEN_1, "filter v1 16 1 scope"}, {ID_IMAGE_SHARPEN_2, "filter v1 16 3 scope"},
        {ID_IMAGE_SHARPEN_3, "filter v1 16 6 scope"}, {ID_IMAGE_SHARPEN_4, "filter v1 16 9 scope"},
        {ID_IMAGE_ORIGINAL, "filter v1 0 0 scope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Command(c.id);
        EXPECT_EQ(TakeCalls(), Calls{c.call});
        for (const UINT id : kFilterCommands) {
            SCOPED_TRACE(id);
            // After the original command no filter is left, so all seven commands must be
            // unchecked, its own included.
            const bool inForce = id == c.id && id != ID_IMAGE_ORIGINAL;
            EXPECT_EQ(State(id), std::make_pair(true, inForce ? 1 : 0));
        }
    }
}

TEST_F(ImageProcessingCommands, TheOriginalFilterClearsOnlyTheFilterAndKeepsTheSubtraction)
{
    // The flags add up to 19, and strength 6 with bit 16 is the third sharpen preset. The other
    // two bits must not keep the update rule from recognising it.
    V1().flags = 1 | 2 | 16;
    V1().strength = 6;
    EXPECT_EQ(State(ID_IMAGE_SHARPEN_3), std::make_pair(true, 1)) << "beside the subtraction flags";
    Command(ID_IMAGE_ORIGINAL);
    EXPECT_EQ(TakeCalls(), Calls{"filter v1 0 0 scope"}) << "the view gets the filter alone and keeps its other flags";
    // A strength of another filter's preset is not that preset.
    V1().flags = 8;
    // Strength 3 belongs to the second sharpen preset, which needs bit 16, and bit 8 needs 5 or 9.
    // Flag and strength must match together, so neither command is checked.
    V1().strength = 3;
    EXPECT_EQ(State(ID_IMAGE_SHARPEN_2).second, 0);
    EXPECT_EQ(State(ID_IMAGE_SOFTEN_1).second, 0);
}

// Grey or three-sample colour pixels as stored: a palette image's indices, which its source
// delivers as colour, are none.
TEST_F(ImageProcessingCommands, TheFiltersNeedAnObjectWhosePixelsCanBeFiltered)
{
    // Not part of any pane. It lends its image to serve as a first slice, a computed image or a
    // reference image, apart from what the active view shows.
    View holder;
    constexpr std::int32_t P = kPaletteIndices;
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool section;
        std::int32_t imageSamples; // of the shown image, -1: none shown
        std::int32_t sliceSamples; // of the section's first slice, -1: none
        std::int32_t cprSamples;   // of the image of the curved reformation's computation, -1: none
        bool enabled;
    };
    // Several rows offer a usable image in a place that the kind of view must not look at. The
    // section view without a first slice shows a grey image and still has to be disabled, which
    // fails if the rule falls back on the shown image.
    const Case cases[] = {
        {"an image view showing a grey image", ToKind(ViewType::Image), false, 1, -1, -1, true},
        {"an image view showing a colour image", ToKind(ViewType::Image), false, 3, -1, -1, true},
        {"an image view showing a palette image", ToKind(ViewType::Image), false, P, -1, -1, false},
        {"an image view showing an image without pixels", ToKind(ViewType::Image), false, 0, -1, -1, false},
        {"an image view showing nothing", ToKind(ViewType::Image), false, -1, -1, -1, false},
        {"a fusion image view", ToKind(ViewType::FusionImage), false, 1, -1, -1, true},
        {"a section view with a first slice", ToKind(ViewType::Section), true, -1, 1, -1, true},
        {"a section view without one", ToKind(ViewType::Section), true, 1, -1, -1, false},
        {"a section view of a palette series", ToKind(ViewType::Section), true, 1, P, -1, false},
        {"a fusion section view", ToKind(ViewType::FusionSection), true, -1, 3, -1, true},
        {"a CPR transversal view", ToKind(ViewType::CprTransversal), true, -1, 1, -1, true},
        {"a curved reformation's computed image", ToKind(ViewType::CurvedReformation), false, -1, -1, 1, true},
        {"a curved reformation of a palette series", ToKind(ViewType::CurvedReformation), false, 1, 1, P, false},
        {"a curved reformation without a computed image", ToKind(ViewType::CurvedReformation), false, 1, 1, -1, false},
        {"a 3D view", ToKind(ViewType::ThreeD), false, 1, 1, 1, false},
        {"a reprojection view", ToKind(ViewType::Reprojection), true, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.kind = c.kind;
        // Without the reset, a first slice or computed image of the previous row would remain and
        // could enable a row that has none.
        V1() = ViewState{};
        V1().section = c.section;
        V1().reformation = c.kind == ToKind(ViewType::CurvedReformation);
        // The palette marker is -2 and so fails the first test; only -1 means that there is no
        // image. The same holds for the two tests below.
        if (c.imageSamples >= 0 || c.imageSamples == P)
            ImageWithSamples(v1, c.imageSamples);
        else
            Show(v1, nullptr);
        if (c.sliceSamples >= 0 || c.sliceSamples == P)
            V1().firstSlice = ImageWithSamples(holder, c.sliceSamples);
        if (c.cprSamples >= 0 || c.cprSamples == P)
            V1().cprImage = ImageWithSamples(holder, c.cprSamples);
        // The view's reference image is not what it filters.
        V1().cprReference = c.cprSamples < 0 ? ImageWithSamples(holder, 1) : nullptr;
        // Only the enabled half is compared, for all seven commands, since they must share one
        // rule.
        for (const UINT id : kFilterCommands)
            EXPECT_EQ(State(id).first, c.enabled) << id;
    }
}

TEST_F(ImageProcessingCommands, WithoutAnActiveViewTheFiltersAndOrientationsAreDisabledAndDoNothing)
{
    pane.selected = -1;
    // The commands are run although they are disabled, since a handler can be reached without its
    // update rule and must check for the view itself.
    for (const UINT id : kFilterCommands) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), std::make_pair(false, 0));
        Command(id);
    }
    // Relies on the five orientation commands having consecutive identifiers, from rotate right to
    // the original orientation.
    for (UINT id = ID_FILTER_ROTATE_RIGHT; id <= ID_FILTER_ORIGINAL_ORIENTATION; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), std::make_pair(false, -1)) << "never checked";
        Command(id);
    }
    // The list was not emptied in either loop, so this one comparison covers the twelve commands
    // run above.
    EXPECT_EQ(TakeCalls(), Calls{});
}

// The suspend has to come before the change and the resume after it. The whole list is compared,
// so a missing, doubled or misplaced call fails.
TEST_F(ImageProcessingCommands, ThePlayingCineOfTheViewWaitsWhileTheFilterOrOrientationChanges)
{
    v1.cinePlaying = true;
    Command(ID_IMAGE_SHARPEN_2);
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "filter v1 16 3 scope", "resume v1"}));
    Command(ID_FILTER_ROTATE_LEFT);
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "orientation v1 2 scope", "resume v1"}));
    v1.cinePlaying = false;
    Command(ID_IMAGE_SHARPEN_2);
    EXPECT_EQ(TakeCalls(), Calls{"filter v1 16 3 scope"}) << "nothing to suspend";
}

TEST_F(ImageProcessingCommands, EachOrientationCommandGivesItsActionAndAnnouncesTheChange)
{
    // Listens from here on and collects the two parameters of each notification of this kind.
    framestest::NotificationRecorder<NotificationCode::ViewOrientationChanged> announced;
    struct Case {
        UINT id;
        int action;
    };
    const Case cases[] = {{ID_FILTER_ROTATE_RIGHT, 1},
                          {ID_FILTER_ROTATE_LEFT, 2},
                          {ID_FILTER_FLIP_HORIZONTAL, 3},
                          {ID_FILTER_FLIP_VERTICAL, 4},
                          {ID_FILTER_ORIGINAL_ORIENTATION, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Orientation commands are actions without a lasting state, so their rule enables them but
        // sets no check mark.
        EXPECT_EQ(State(c.id), std::make_pair(true, -1));
        announced.received.clear();
        // Sent, not posted: the change is announced before the command returns.
        frame->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(announced.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));
        // Delivers anything still waiting in the queue. The count must stay at 1, so a second,
        // posted announcement would be caught.
        qvtest::DrainQueue();
        EXPECT_EQ(announced.received.size(), 1u);
        EXPECT_EQ(TakeCalls(), Calls{"orientation v1 " + std::to_string(c.action) + " scope"});
    }
}

// Mode 4 goes back to the remembered mode as it is, 3 or 2. Mode 5 does so too, except that a
// remembered 3 becomes 0. In modes 0 and 2 nothing is restored, whatever is remembered. The zoom
// call comes first and is not validated.
TEST_F(ImageProcessingCommands, OrientationFirstGivesTheTemporaryZoomModesBackTheModeTheyReplaced)
{
    struct Case {
        int mode;
        int remembered;
        Calls calls;
    };
    const Case cases[] = {
        {4, 3, {"zoom 3", "orientation v1 1 scope"}}, {4, 2, {"zoom 2", "orientation v1 1 scope"}},
        {5, 3, {"zoom 0", "orientation v1 1 scope"}}, {5, 1, {"zoom 1", "orientation v1 1 scope"}},
        {0, 3, {"orientation v1 1 scope"}},           {2, 3, {"orientation v1 1 scope"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", remembered " << c.remembered);
        // Set anew for each case, because restoring the mode has changed it in the fake.
        Processing().zoomMode = c.mode;
        Processing().rememberedZoom = c.remembered;
        Command(ID_FILTER_ROTATE_RIGHT);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
}

// The steps build on each other and change one condition at a time, so each answer can be put down
// to the line before it.
TEST_F(ImageProcessingCommands, OrientationNeedsAnImageViewShowingAnImageOrASectionWithASlice)
{
    View holder;
    EXPECT_TRUE(State(ID_FILTER_FLIP_VERTICAL).first);
    Show(v1, nullptr);
    EXPECT_FALSE(State(ID_FILTER_FLIP_VERTICAL).first) << "an image view showing nothing";
    // From here the view counts as a section only. The image built for the holder becomes its
    // first slice, so it is the slice and not a shown image that enables the command.
    v1.imageView = false;
    V1().section = true;
    EXPECT_FALSE(State(ID_FILTER_FLIP_VERTICAL).first) << "a section without a first slice";
    V1().firstSlice = ImageWithSamples(holder, 1);
    EXPECT_TRUE(State(ID_FILTER_FLIP_VERTICAL).first);
    V1().section = false;
    EXPECT_FALSE(State(ID_FILTER_FLIP_VERTICAL).first) << "neither kind of view";
}

TEST_F(ImageProcessingCommands, TheSlabTwiceRestoresTheSlabThatWasInForce)
{
    V1().slab = true;
    // Mode 2 and thickness 7.5 are in force; 1 and 2.5 are remembered. The remembered pair differs
    // on purpose: if the command restored it instead of the slab switched off, the third call
    // would read "slab v1 1 2.500000".
    Processing().slabs[&segment] = SlabState{2, 7.5, 1, 2.5};
    EXPECT_EQ(State(ID_SLAB), std::make_pair(true, 1));
    Command(ID_SLAB);
    // Switching off passes mode 0 and a thickness of -1.
    EXPECT_EQ(TakeCalls(), Calls{"slab v1 0 -1.000000"});
    EXPECT_EQ(State(ID_SLAB), std::make_pair(true, 0));
    Command(ID_SLAB);
    EXPECT_EQ(TakeCalls(), Calls{"slab v1 2 7.500000"}) << "the mode and thickness proposed for the series";
    EXPECT_EQ(State(ID_SLAB), std::make_pair(true, 1));

    // The slab is in force again at this point, so the command is disabled because of the view and
    // not for want of a slab.
    V1().slab = false;
    EXPECT_EQ(State(ID_SLAB).first, false) << "a view that cannot show a slab";
    Command(ID_SLAB);
    EXPECT_EQ(TakeCalls(), Calls{});
    V1().slab = true;
    pane.selected = -1;
    EXPECT_EQ(State(ID_SLAB), std::make_pair(false, 0));
    Command(ID_SLAB);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(ImageProcessingCommands, TheSlabOnEachSliceSwitchFollowsTheSetting)
{
    // The setting is read, not assumed, so the test works from either starting value.
    const bool before = Settings::GetSlabsSlabOnEachSlice();
    EXPECT_EQ(State(ID_SLAB_EACH_SLICE_MODE), std::make_pair(false, before ? 1 : 0)) << "no slab in this view";
    Command(ID_SLAB_EACH_SLICE_MODE);
    EXPECT_EQ(TakeCalls(), Calls{});
    V1().slab = true;
    // Two rounds check both directions of the switch and bring the setting back to its first value
    // for later tests.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const bool on = Settings::GetSlabsSlabOnEachSlice();
        EXPECT_EQ(State(ID_SLAB_EACH_SLICE_MODE), std::make_pair(true, on ? 1 : 0));
        Command(ID_SLAB_EACH_SLICE_MODE);
        EXPECT_EQ(TakeCalls(), Calls{"slab on each slice"});
        EXPECT_EQ(State(ID_SLAB_EACH_SLICE_MODE), std::make_pair(true, on ? 0 : 1));
    }
    EXPECT_EQ(Settings::GetSlabsSlabOnEachSlice(), before);
}

TEST_F(ImageProcessingCommands, ThePresetMenusKeepTheCheckMarksTheirBuilderSet)
{
    // Built by hand in place of the real menu: one checked item, one plain and one checked but
    // greyed, at positions 0 to 2.
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_CHECKED, ID_DICOM_WLPRESET_FIRST, L"Checked"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_SERIES_WLPRESET_FIRST, L"Plain"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_CHECKED | MF_GRAYED, ID_FUSION_SERIES_WLPRESET_LAST, L"Grey"));
    struct Case {
        UINT id;
        UINT index;
        int check;
    };
    // The rule must read the mark from the menu item. The checked items get an explicit 1; for the
    // plain one the rule sets no mark, so the probe stays at -1. The greyed item becomes enabled.
    for (const Case& c : {Case{ID_DICOM_WLPRESET_FIRST, 0, 1}, Case{ID_SERIES_WLPRESET_FIRST, 1, -1},
                          Case{ID_FUSION_SERIES_WLPRESET_LAST, 2, 1}}) {
        SCOPED_TRACE(c.id);
        class MenuProbe final : public CTCmdUI {
        public:
            // Notes the mark and still passes it on, so the menu item is updated as usual.
            void SetCheck(int check) override
            {
                checked = check;
                CTCmdUI::SetCheck(check);
            }
            int checked = -1;
        };
        MenuProbe probe;
        probe.m_nID = c.id;
        // The position of the item in the menu, which with the menu pointer tells the rule whose
        // mark to look up.
        probe.m_nIndex = c.index;
        probe.m_pMenu = &menu;
        EXPECT_TRUE(probe.DoUpdate(&*frame, TRUE));
        EXPECT_TRUE(probe.IsEnabled()) << "always enabled";
        EXPECT_EQ(probe.checked, c.check);
    }
    // Outside a menu nothing is checked.
    EXPECT_EQ(State(ID_SERIES_WLPRESET_LAST), std::make_pair(true, -1));
}

// The stored presets of "MR" in the temporary profile, and a view showing an "MR" series.
class FunctionKeyPresets : public ImageProcessingCommands {
protected:
    void SetUp() override
    {
        // Two presets share F5, so the tests can tell that the first one listed is taken. The last
        // value gives the form: "WL" arrives at the view as 1 and "LU" as 2.
        Write(L"Abdomen", L"400", L"40", L"F5", L"WL");
        Write(L"Bone", L"2000", L"500", L"F5", L"WL");
        Write(L"Chest", L"1500", L"-600", L"F6", L"LU");
        // The settings are read through a cache, so it must be dropped after writing to the
        // profile, or the command could work with values from before.
        Settings::ResetCache();
        Show(v1, MrSeries());
        // The window the image itself brings, which "%PRESET1" resolves to. Its 300 and 30 differ
        // from all stored presets, so its use is recognisable.
        v1.imagePresets.resize(1);
        v1.imagePresets[0].width = 300;
        v1.imagePresets[0].centre = 30;
        // The view must be a live window.
        m_window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                     nullptr);
        ASSERT_NE(m_window, nullptr);
        m_view.Attach(m_window);
        v1.window = &m_view;
        ::SetFocus(m_window);
    }
    void TearDown() override
    {
        // The window handle must leave the wrapper first. The fixture destroys the window itself,
        // and a CWnd that still held the handle would destroy it again in its destructor.
        m_view.Detach();
        ::DestroyWindow(m_window);
        // Releases a key that a test left held, as happens when a fatal assertion ends the test
        // between pressing and releasing Ctrl.
        platform::ResetInputState();
        // Removes the whole branch with all presets of the modality, including those a test added,
        // and then the cache is dropped so that none survives there.
        Profile::DeleteSubKey(L"Modality Settings", L"MR");
        Settings::ResetCache();
    }
    static void Write(const wchar_t* name, const wchar_t* window, const wchar_t* level, const wchar_t* key,
                      const wchar_t* type)
    {
        const std::wstring section = std::wstring(L"Modality Settings\\MR\\Presets\\") + name;
        // A failed assertion leaves this helper only; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Window", window));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Level", level));
        // The fraction is deliberate: the view must receive 3, which shows that the value is
        // truncated and not rounded to 4.
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Shape", L"3.7"));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Key", key));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"WLType", type));
    }
    static SeriesPtr MrSeries()
    {
        SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        // The modality selects the branch of the profile whose presets apply, so it must match the
        // one used in the paths above.
        series->SetModality("MR");
        return series;
    }
    static void HoldControl(bool down)
    {
        qvtest::DeliverKey(down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp, VK_LCONTROL);
    }

    // Owned by the fixture; the wrapper below merely borrows it between SetUp and TearDown.
    HWND m_window = nullptr;
    CWnd m_view;
};

TEST_F(FunctionKeyPresets, TheKeyAppliesTheFirstListedPresetBoundToItThroughTheViewsWindowLevelPath)
{
    Command(ID_WL_PRESET_F5);
    // "Bone" is bound to F5 too but does not appear: one key press resolves and applies a single
    // preset.
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen", "window/level v1 Abdomen scope"}));
    ASSERT_EQ(v1.applied.size(), 1u);
    const ImageData::WindowLevelPreset& abdomen = v1.applied[0];
    EXPECT_EQ(abdomen.width, 400);
    EXPECT_EQ(abdomen.centre, 40);
    EXPECT_EQ(abdomen.shapeValue, 3) << "the stored shape, truncated";
    EXPECT_EQ(abdomen.valueForm, 1);
    EXPECT_EQ(abdomen.kind, ImageData::WindowLevelPreset::kKindUser);

    // Changes the kind the preset is applied with, from a user preset to one for a subtracted
    // image. Width, centre and form still come from the profile unchanged.
    v1.subtraction = true;
    Command(ID_WL_PRESET_F6);
    ASSERT_EQ(v1.applied.size(), 2u);
    EXPECT_EQ(v1.applied[1].name, "Chest");
    EXPECT_EQ(v1.applied[1].valueForm, 2) << "a lower/upper pair keeps its kind";
    EXPECT_EQ(v1.applied[1].width, 1500);
    EXPECT_EQ(v1.applied[1].centre, -600);
    EXPECT_EQ(v1.applied[1].kind, ImageData::WindowLevelPreset::kKindUserSubtracted);
    // Discards the calls of F6, which were checked through the applied preset, so that the loop
    // below starts with an empty list.
    TakeCalls();

    for (const UINT id : {ID_WL_PRESET_F2, ID_WL_PRESET_F9}) {
        Command(id);
        EXPECT_EQ(TakeCalls(), Calls{}) << "no preset bound to the key";
    }
}

TEST_F(FunctionKeyPresets, AFusionViewTakesThePresetOnItsFusedSeriesWithControlOrItsSwitch)
{
    // A fused series alone does not redirect the preset: without Ctrl or the switch it goes to the
    // base series.
    v1.fusion = true;
    v1.fused[0] = MrSeries();
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen", "window/level v1 Abdomen scope"})) << "the base series";

    HoldControl(true);
    // Makes sure that the simulated key really counts as held; otherwise the next comparison would
    // fail for a misleading reason.
    ASSERT_LT(::GetKeyState(VK_CONTROL), 0);
    Command(ID_WL_PRESET_F5);
    // The fused path has no scope and ends with a redraw, unlike the base path.
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen fused", "fused window/level v1 Abdomen", "redraw v1"}));
    HoldControl(false);

    // Stays on for the rest of the test. The two cases without a usable fused series must
    // therefore do nothing, and not fall back on the base series, which does have a preset on F5.
    V1().fusedSwitch = true;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen fused", "fused window/level v1 Abdomen", "redraw v1"}));

    // The fused series of another modality has no preset on the key.
    const SeriesPtr ct = odm::SeriesBase_C::Create(nullptr);
    ct->SetModality("OT");
    v1.fused[0] = ct;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), Calls{});
    v1.fused[0] = nullptr;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no fused series: no target";

    // Held Ctrl on a view that is no fusion view changes nothing.
    v1.fusion = false;
    // The switch is still on as well, so neither it nor Ctrl may have an effect once the view is
    // no fusion view.
    HoldControl(true);
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen", "window/level v1 Abdomen scope"}));
    HoldControl(false);
}

TEST_F(FunctionKeyPresets, AnImagesOwnWindowIsResolvedByTheViewAndRefusedWhenMissing)
{
    // The stored 0 and 0 are never meant to be used: the view replaces them with the window of its
    // image.
    Write(L"%PRESET1", L"0", L"0", L"F7", L"WL");
    Write(L"%PRESET2", L"0", L"0", L"F8", L"WL");
    // SetUp dropped the cache before these two presets were written, so it has to be done again.
    Settings::ResetCache();
    Command(ID_WL_PRESET_F7);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve %PRESET1", "window/level v1 %PRESET1 scope"}));
    ASSERT_EQ(v1.applied.size(), 1u);
    EXPECT_EQ(v1.applied[0].width, 300) << "the image's first window";
    Command(ID_WL_PRESET_F8);
    EXPECT_EQ(TakeCalls(), Calls{"resolve %PRESET2"}) << "the image has one window";
    // Still the one preset from F7: the refusal stops the command before anything is applied.
    EXPECT_EQ(v1.applied.size(), 1u);
}

TEST_F(FunctionKeyPresets, AStoredWindowThatIsNoNumberAppliesNothing)
{
    // Overwrites one of the two numbers of each preset while the other stays valid, so one bad
    // value is enough to refuse it. F6 checks the level, F5 the window.
    Write(L"Abdomen", L"nan", L"40", L"F5", L"WL");
    Write(L"Chest", L"1500", L"inf", L"F6", L"LU");
    Settings::ResetCache();
    Command(ID_WL_PRESET_F5);
    Command(ID_WL_PRESET_F6);
    // Not even a "resolve" call is recorded, so the preset is turned down before the view is asked
    // about it. "Bone", still valid on F5, must not step in.
    EXPECT_EQ(TakeCalls(), Calls{}) << "no view receives it, nor the preset after it on the key";
    EXPECT_TRUE(v1.applied.empty());
}

// A shape the profile holds past the integer range, or as no number, reaches the view the way
// the store would keep it.
TEST_F(FunctionKeyPresets, AStoredShapePastTheIntegerRangeKeepsItsBound)
{
    struct Case {
        const wchar_t* stored;
        std::int32_t applied;
    };
    // Covers truncation towards zero (-2.9 gives -2), both bounds of the 32-bit range, and 0 for a
    // value that is no number.
    for (const Case& c : {Case{L"-2.9", -2}, Case{L"1e40", std::numeric_limits<std::int32_t>::max()},
                          Case{L"-1e40", std::numeric_limits<std::int32_t>::min()}, Case{L"nan", 0}}) {
        SCOPED_TRACE(testing::Message() << platform::WideToUtf8(c.stored));
        // Replaces the shape alone, so the window width of 400 checked below shows that an odd
        // shape does not spoil the rest of the preset.
        ASSERT_TRUE(Profile::WriteRegistryString(L"Modality Settings\\MR\\Presets\\Abdomen", L"Shape", c.stored));
        Settings::ResetCache();
        // The list grows with each preset applied, so it is emptied for the count and index below
        // to refer to this case.
        v1.applied.clear();
        Command(ID_WL_PRESET_F5);
        ASSERT_EQ(v1.applied.size(), 1u);
        EXPECT_EQ(v1.applied[0].shapeValue, c.applied);
        EXPECT_EQ(v1.applied[0].width, 400);
    }
    TakeCalls();
}

TEST_F(FunctionKeyPresets, TheKeysNeedALiveViewWithASeriesOfAKindThatTakesWindowLevel)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool live;
        bool series;
        bool applied;
    };
    // Each refused row differs from the first in a single condition: no window, no series, or a
    // kind that takes no window/level.
    const Case cases[] = {
        {"an image view", ToKind(ViewType::Image), true, true, true},
        {"a view whose window is gone", ToKind(ViewType::Image), false, true, false},
        {"a view showing no series", ToKind(ViewType::Image), true, false, false},
        {"an analysis view", ToKind(ViewType::Analysis), true, true, false},
        {"a reprojection view", ToKind(ViewType::Reprojection), true, true, true},
        {"a curved reformation", ToKind(ViewType::CurvedReformation), true, true, true},
        {"a CPR transversal view", ToKind(ViewType::CprTransversal), true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.kind = c.kind;
        v1.window = c.live ? &m_view : nullptr;
        // A fresh series each time, since the row before may have left the view without one.
        Show(v1, c.series ? MrSeries() : nullptr);
        v1.applied.clear();
        Command(ID_WL_PRESET_F5);
        EXPECT_EQ(v1.applied.size(), c.applied ? 1u : 0u);
        // The recorded calls are not compared here, only dropped, because the wording and number
        // depend on the kind of view.
        TakeCalls();
    }
}

TEST_F(FunctionKeyPresets, SectionViewsRebuildTheirGraphAndThreeDViewsSetTheVolumeWithData)
{
    // Stays on for the whole test. The section path pauses the cine around the change and the
    // graph rebuild, after resolving the preset; the 3D path below makes no such calls.
    v1.cinePlaying = true;
    v1.kind = ToKind(ViewType::Section);
    V1().section = true;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen", "suspend v1", "window/level v1 Abdomen scope", "rebuild graph v1",
                                  "resume v1"}));

    // Turns the same view into a 3D view. All three traits have to change, since the command could
    // otherwise still take it for an image or section view.
    v1.imageView = false;
    V1().section = false;
    v1.kind = ToKind(ViewType::ThreeD);
    v1.rendering = true;
    Command(ID_WL_PRESET_F5);
    // The preset is resolved before the volume is looked at, so this call appears even though
    // nothing is applied.
    EXPECT_EQ(TakeCalls(), Calls{"resolve Abdomen"}) << "no volume data";
    V1().volumeData[0] = true;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen", "volume v1 Abdomen", "redraw v1"}));
    v1.fusion = true;
    v1.fused[0] = MrSeries();
    // Sends the preset to the fused volume. The base volume has data by now, yet the first try
    // must apply nothing, because only the volume meant counts.
    V1().fusedSwitch = true;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), Calls{"resolve Abdomen fused"}) << "no fused volume data";
    V1().volumeData[1] = true;
    Command(ID_WL_PRESET_F5);
    EXPECT_EQ(TakeCalls(), (Calls{"resolve Abdomen fused", "fused volume v1 Abdomen", "redraw v1"}));
}

using framestest::DescribedMonitors;
using framestest::DescribedMonitorServices;

// The zoom shortcuts against one monitor in use, not calibrated. The monitors are a member of
// the application state, made once per process with it.
class ZoomShortcuts : public ImageProcessingCommands {
protected:
    void SetUp() override
    {
        // A registration takes effect only when the application state is made, so it is pointless
        // once that state exists.
        if (Global_C::Existing() == nullptr)
            state::MemberMaker<state::Monitors>::Register([] { return std::make_unique<DescribedMonitors>(); });
        SetMonitorServices(std::make_unique<DescribedMonitorServices>());
        // The recorded message boxes are kept outside the fixture, so boxes of earlier tests would
        // otherwise be counted as warnings here.
        platform::ClearRecordedMessageBoxCalls();
    }
    void TearDown() override
    {
        SetMonitorServices(nullptr);
        platform::ClearRecordedMessageBoxCalls();
    }
    static std::vector<std::wstring> Warnings()
    {
        std::vector<std::wstring> texts;
        for (const auto& call : platform::RecordedMessageBoxCalls()) {
            // The mask leaves just the icon bits of the style, so the buttons do not matter. A
            // wrong icon is reported, but the text is still collected.
            EXPECT_EQ(call.style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
            texts.push_back(call.text);
        }
        return texts;
    }
};

TEST_F(ZoomShortcuts, TrueSizeWithoutCalibratedMonitorsKeepsFitToViewAndWarns)
{
    // If the state had been made earlier, it would lack the described monitors and the cast below
    // would be wrong, so the test stops here.
    ASSERT_EQ(Global_C::Existing(), nullptr) << "the state must be made here, with the monitors";
    auto& monitors = static_cast<DescribedMonitors&>(*Global_C::Instance().GetMonitors());
    // One monitor in use and none calibrated: true size, mode 1, cannot be granted, and the frame
    // answers the zoom manager with 0 and a warning.
    monitors.used = 1;
    monitors.calibrated = 0;
    const std::wstring warning = LoadStringText(IDS_CALIBRATION_MISSING_ZOOM_MODE_FAILED);
    ASSERT_FALSE(warning.empty());

    Command(ID_TRUESIZE_ZOOM_SHORTCUT);
    EXPECT_EQ(TakeCalls(), Calls{"zoom 1 validated"});
    EXPECT_EQ(Processing().zoomMode, 0) << "fit to view stays in force";
    EXPECT_EQ(Warnings(), std::vector<std::wstring>{warning});
    // Clears the warning just checked, so that the later check for no warnings covers only the
    // calibrated case.
    platform::ClearRecordedMessageBoxCalls();

    struct Case {
        UINT id;
        int mode;
    };
    // All monitors in use are now calibrated, so the four modes must pass validation unchanged and
    // without a message.
    monitors.calibrated = 1;
    for (const Case& c : {Case{ID_FIT_TO_VIEW_SHORTCUT, 0}, Case{ID_TRUESIZE_ZOOM_SHORTCUT, 1},
                          Case{ID_RIGHTSIZE_ZOOM_SHORTCUT, 2}, Case{ID_1_TO_1_SHORTCUT, 3}}) {
        SCOPED_TRACE(c.mode);
        Command(c.id);
        EXPECT_EQ(TakeCalls(), Calls{"zoom " + std::to_string(c.mode) + " validated"});
        EXPECT_EQ(Processing().zoomMode, c.mode);
    }
    EXPECT_TRUE(Warnings().empty()) << "every monitor calibrated";

    // The frame has to be made anew to be without a zoom manager, as the present one already has
    // its own. The new frame sits in the same storage, so the pointers to it held by the view and
    // the zoom fake stay valid.
    Processing().zoomManager = false;
    frame.reset();
    frame.emplace();
    Command(ID_RIGHTSIZE_ZOOM_SHORTCUT);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no zoom manager";
}

}
