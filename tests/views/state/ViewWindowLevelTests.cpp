// Window/level, invert, processing and settings bags of a view: the two sets of settings marks,
// the relative window/level conversions against the previous window/level, the order in which a
// bag is applied, and the hand-over of scope operations to the frame's scope manager and to the
// view's segment.
#include "frames/generic/CGenericFrameWnd.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/views/SegmentServicesScope.h"
#include "tests/views/state/StateViewScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/segments/IViewContext.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace viewstatetest {
namespace {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using Calls = std::vector<std::string>;

// In the steps below, marks on a view of this type enter both sets, while the 3D type's marks
// enter the modified set alone.
constexpr std::uint32_t kImageViewType = 0xb;
constexpr std::uint32_t k3DViewType = 0x5;

// Fills in the values the tests compare and leaves the others, such as gamma and the name, as
// WindowLevelPreset sets them up.
WindowLevelPreset UserPreset(double width, double centre, std::int32_t kind = WindowLevelPreset::kKindUser)
{
    WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.kind = kind;
    preset.shape = WindowLevelPreset::kShapeLinear;
    return preset;
}

class ViewWindowLevel : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests need not check for
    // the view's window again.
    void SetUp() override { ASSERT_TRUE(scene.MakeView()); }

    StateViewScene scene;
    StateTestView& view = scene.view;
};

// ---------------------------------------------------------------------------- settings marks

TEST_F(ViewWindowLevel, TheBaseViewNeverMarks)
{
    // An image type would let marks through, so the empty sets below are due to
    // CBaseView::IsMarkBlocked, which StateTestView asks as long as blocksEveryMark is true.
    view.viewType = kImageViewType;
    view.MarkModified(MarkBits(SettingsMark::WindowLevel));
    view.SetWindowLevelMark(true);
    view.SetInvertMark(true);
    view.SetZoomAndPanMark(true);
    view.SetAllMark(true);
    EXPECT_EQ(view.GetModifiedMarks(), 0u);
    EXPECT_EQ(view.GetChangedMarks(), 0u);
}

TEST_F(ViewWindowLevel, MarksFollowTheBitsAViewAllows)
{
    // From here StateTestView answers by its own blockedMarks, which holds back the fusion mark
    // and lets the others pass.
    view.blocksEveryMark = false;
    view.blockedMarks = MarkBits(SettingsMark::Fusion);
    struct Step {
        const char* name;
        std::uint32_t type;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*apply)(CBaseView&);
        std::uint32_t modified;
        std::uint32_t changed;
    };
    // The steps build on each other, so their order matters. Window/level gives 0x04, invert adds
    // 0x10 to make 0x14, and zoom and pan add 0x03 to make 0x17. Processing then adds 0x20 to the
    // changed set alone, which becomes 0x37. The mark for all and the single marks exclude each
    // other: setting either kind removes the other.
    const Step steps[] = {
        {"window/level", kImageViewType, [](CBaseView& v) { v.SetWindowLevelMark(true); }, 0x04, 0x04},
        {"fusion is blocked", kImageViewType, [](CBaseView& v) { v.SetFusionMark(true); }, 0x04, 0x04},
        {"invert", kImageViewType, [](CBaseView& v) { v.SetInvertMark(true); }, 0x14, 0x14},
        {"zoom and pan", kImageViewType, [](CBaseView& v) { v.SetZoomAndPanMark(true); }, 0x17, 0x17},
        {"processing: changed only", kImageViewType, [](CBaseView& v) { v.SetProcessingMark(true); }, 0x17, 0x37},
        {"all replaces the single marks", kImageViewType, [](CBaseView& v) { v.SetAllMark(true); }, 0x40, 0x40},
        {"a single mark ends all", kImageViewType, [](CBaseView& v) { v.SetPanMark(true); }, 0x02, 0x02},
        {"cleared", kImageViewType, [](CBaseView& v) { v.SetPanMark(false); }, 0x00, 0x00},
        {"a 3D view marks but carries nothing", k3DViewType, [](CBaseView& v) { v.SetWindowLevelMark(true); }, 0x04,
         0x00},
        {"all on a 3D view", k3DViewType, [](CBaseView& v) { v.SetAllMark(true); }, 0x40, 0x00},
        {"pan on a 3D view only ends all", k3DViewType, [](CBaseView& v) { v.SetPanMark(true); }, 0x00, 0x00},
        {"invert again", kImageViewType, [](CBaseView& v) { v.SetInvertMark(true); }, 0x10, 0x10},
        {"every bit cleared", kImageViewType, [](CBaseView& v) { v.ClearModified(kEverySettingsMark); }, 0x00, 0x00},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The type changes between steps while the marks stay, so a 3D step starts from what an
        // image step left behind.
        view.viewType = step.type;
        step.apply(view);
        EXPECT_EQ(view.GetModifiedMarks(), step.modified);
        EXPECT_EQ(view.GetChangedMarks(), step.changed);
    }
}

// ---------------------------------------------------------------------------- relative window/level

TEST_F(ViewWindowLevel, RelativeValuesAreTakenAgainstThePreviousWindowLevel)
{
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    // The width and centre given here do not enter the result, which comes from the pair and the
    // reference; gamma is what the view takes from this preset.
    WindowLevelPreset preset = UserPreset(1000, 500);
    preset.gamma = 1.5;
    // s = -1: width (1 - 0.5) x 400, centre 40 - 200 + (1 - 0.25) x 200.
    view.ChangeWindowLevel(0.5, 0.25, preset, false);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 200);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, -10);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().gamma, 1.5);
    EXPECT_TRUE(view.GetCurrentWindowLevel().name.empty());

    // And back: the absolute window 200 / -10 against the same reference is (0.5, 0.25).
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    // Moves the view away from 200 / -10, so that the final checks cannot pass on values left from
    // the first half.
    view.SetWindowLevelValues(UserPreset(300, 90), false, false);
    // The reference is set again in case the window just applied has replaced it; the conversion
    // below needs 400 / 40.
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    view.SetWindowLevelValues(UserPreset(200, -10), true, false);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 200);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, -10);
}

// A relative width is a fraction of the reference's width. Against 0 a width of 300 would become
// infinite, against infinity it would become 0, and against NaN it would be NaN, so no pair could
// lead back to 300. In these cases the view takes the given preset unconverted.
TEST_F(ViewWindowLevel, AReferenceWithoutAUsableWidthGivesTheAbsolutePreset)
{
    const double widths[] = {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double width : widths) {
        SCOPED_TRACE(width);
        view.SetPreviousWindowLevel(UserPreset(width, 40));
        view.SetWindowLevelValues(UserPreset(300, 50), true, false);
        EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 300);
        EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, 50);

        // The other way a failed conversion leaves the given preset as it is.
        view.SetPreviousWindowLevel(UserPreset(width, 40));
        // The values differ from the 300 / 50 above, so a call that did nothing would show.
        view.ChangeWindowLevel(0.5, 0.25, UserPreset(700, 70), false);
        EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 700);
        EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, 70);
    }
}

TEST_F(ViewWindowLevel, ADefaultReferenceGivesTheAbsolutePreset)
{
    // No previous window/level has been set on this new view, so the relative route meets a
    // reference as WindowLevelPreset creates it and falls back to the given values.
    view.SetWindowLevelValues(UserPreset(300, 50), true, false);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 300);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, 50);
}

TEST_F(ViewWindowLevel, APresetOfTheOtherSlotChangesNothing)
{
    view.SetWindowLevelValues(UserPreset(300, 50), false, false);
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    // With the subtraction on, the view takes presets of the subtracted kind and ignores those of
    // the plain user kind.
    view.SetProcessingFlags(ImageData::ImageProcessingType::kSubtractImageMasks);
    view.ChangeWindowLevel(0.5, 0.25, UserPreset(100, 10, WindowLevelPreset::kKindUser), false);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 300);
    view.ChangeWindowLevel(0.5, 0.25, UserPreset(100, 10, WindowLevelPreset::kKindUserSubtracted), false);
    // The ignored call left the reference alone as well: half of its width of 400 gives the 200.
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 200);
}

TEST_F(ViewWindowLevel, PresetsOfAnImageTheViewCannotResolveBecomeUserPresets)
{
    // StateTestView shows no image, so a preset that refers to an image's own window cannot be
    // looked up there.
    WindowLevelPreset image = UserPreset(350, 45, WindowLevelPreset::kKindImage);
    image.SetName("%PRESET1");
    // ApplyPreset rewrites the caller's preset: the kind becomes the user kind and the name is
    // emptied, while the width and centre stay. With true it also becomes the previous
    // window/level, as the comparison below shows.
    EXPECT_TRUE(view.ApplyPreset(image, true));
    EXPECT_EQ(image.kind, WindowLevelPreset::kKindUser);
    EXPECT_TRUE(image.name.empty());
    EXPECT_EQ(view.GetPreviousWindowLevel(), image);

    // Under a look-up table the user's values cannot stand in for the image's window.
    WindowLevelPreset table = UserPreset(1, 0.5);
    table.shape = WindowLevelPreset::kShapeData;
    view.SetPreviousWindowLevel(table);
    WindowLevelPreset subtracted = UserPreset(350, 45, WindowLevelPreset::kKindImageSubtracted);
    // A refusal does not mean that the preset is untouched: its kind has been changed to the
    // subtracted user kind by then, though the view's previous window/level stays the table.
    EXPECT_FALSE(view.ApplyPreset(subtracted, true));
    EXPECT_EQ(subtracted.kind, WindowLevelPreset::kKindUserSubtracted);
    EXPECT_EQ(view.GetPreviousWindowLevel(), table);

    // A table preset that is not the previous one is not applied.
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    // The same table was the reference a moment ago; with 400 / 40 in its place it is refused, and
    // the reference stays.
    EXPECT_FALSE(view.ApplyPreset(table, true));
    EXPECT_EQ(view.GetPreviousWindowLevel(), UserPreset(400, 40));
}

TEST_F(ViewWindowLevel, ProcessingTakesTheSubtractionFirstAndTheFilterAfter)
{
    using ImageData::ImageProcessingType;
    const auto filter = [](std::uint32_t kind, std::int32_t level) {
        ImageProcessingType processing;
        processing.SetFilter(kind, level);
        return processing;
    };
    // Called on the spot, so that the finished description can be const.
    const auto subtraction = [] {
        ImageProcessingType processing;
        processing.SetSubtraction(true, nullptr, nullptr);
        return processing;
    }();

    // Merged, a subtraction alone ends after the subtraction.
    view.SetProcessing(&subtraction, true);
    // The number is the first argument of RebuildGraph: 0 is recorded for the subtraction step and
    // 1 for the filter step. A single entry therefore shows that the filter step was not reached.
    EXPECT_EQ(view.calls, (Calls{"rebuild 0"}));
    EXPECT_EQ(view.Processing().flags, ImageProcessingType::kSubtractImageMasks);

    // Replacing, a description without subtraction switches the view's off, then sets the filter.
    view.calls.clear();
    const ImageProcessingType soften = filter(0x08, 4);
    view.SetProcessing(&soften, false);
    EXPECT_EQ(view.calls, (Calls{"rebuild 0", "rebuild 1"}));
    EXPECT_EQ(view.Processing().flags, 0x08u);
    EXPECT_EQ(view.Processing().filterLevel, 4);

    // Merged into the filter the view has, a level without a kind keeps the kind.
    view.calls.clear();
    // A kind of 0 names no filter. Merged, it changes the level from 4 to 6 and keeps the 0x08;
    // the subtraction is already off, so the filter step alone rebuilds.
    const ImageProcessingType stronger = filter(0, 6);
    view.SetProcessing(&stronger, true);
    EXPECT_EQ(view.calls, (Calls{"rebuild 1"}));
    EXPECT_EQ(view.Processing().flags, 0x08u);
    EXPECT_EQ(view.Processing().filterLevel, 6);

    // A merged level of 0 is the view's default level, replacing the filter.
    const ImageProcessingType sharpenWithoutLevel = filter(0x10, 0);
    view.SetProcessing(&sharpenWithoutLevel, true);
    // The new kind takes the place of the old one and is not added to it, which would have given
    // 0x18.
    EXPECT_EQ(view.Processing().flags, 0x10u);
    EXPECT_EQ(view.Processing().filterLevel, 0);

    view.calls.clear();
    // Without merging, a null description clears the processing. There is no subtraction to switch
    // off, so only the filter step rebuilds.
    view.SetProcessing(nullptr, false);
    EXPECT_EQ(view.calls, (Calls{"rebuild 1"}));
    EXPECT_EQ(view.Processing().flags, 0u);
}

// ---------------------------------------------------------------------------- settings bags

TEST_F(ViewWindowLevel, AnEmptyBagChangesNothingUnlessUnsetSettingsAreReset)
{
    // The view gets values that differ from the reset ones, so that an unwanted reset shows in
    // each of them.
    view.SetOrientationBits(0x44, false);
    view.SetInvert(true, false);
    view.SetWindowLevelValues(UserPreset(300, 50), false, false);
    view.calls.clear();

    const ViewSettings empty;
    view.ApplyViewSettings(&empty, false);
    // A null bag does nothing even when unset settings are to be reset; the reset needs a bag,
    // which may be empty.
    view.ApplyViewSettings(nullptr, true);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(view.GetAlignmentCode(), 0x44u);
    EXPECT_TRUE(view.IsInvertOn());
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 300);

    // With true, the settings the bag does not hold go back to their defaults: zoom 1, no filter,
    // alignment 0x11 and no inversion. The view has no default preset yet, so its window/level is
    // left to ResetWindowLevel.
    view.ApplyViewSettings(&empty, true);
    EXPECT_EQ(view.calls, (Calls{"zoom 1.000000", "rebuild 1", "reset window/level"}));
    EXPECT_EQ(view.GetAlignmentCode(), 0x11u);
    EXPECT_FALSE(view.IsInvertOn());

    // With a default preset of its own the view takes it, and nothing counts as changed.
    view.hasDefaultPreset = true;
    view.defaultPreset = UserPreset(80, 35);
    // In this zoom mode the reset goes through SetNativeSize and no longer through SetZoom.
    view.SetZoomModeField(3);
    view.calls.clear();
    view.ApplyViewSettings(&empty, true);
    // The default preset is applied directly, so ResetWindowLevel is not called this time.
    EXPECT_EQ(view.calls, (Calls{"native size", "rebuild 1"}));
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 80);
}

TEST_F(ViewWindowLevel, TheResetFlagLeavesOnlyTheAlignmentStep)
{
    // The bag holds a value for each step that the flag must skip, so one that is applied by
    // mistake shows in the checks.
    ViewSettings bag;
    bag.SetZoom(2.0);
    bag.SetInverted(true);
    bag.SetFilter(0x08, 3);
    bag.SetWindowLevelPreset(UserPreset(500, 60));
    bag.SetAlignment(0x44);
    bag.resetAll = true;

    view.ApplyViewSettings(&bag, false);
    // The zoom of 2 and the filter leave no call behind; the reset of the window/level is the only
    // one recorded.
    EXPECT_EQ(view.calls, (Calls{"reset window/level"}));
    EXPECT_FALSE(view.IsInvertOn());
    EXPECT_EQ(view.Processing().flags, 0u);
    EXPECT_EQ(view.GetCurrentWindowLevel(), WindowLevelPreset());
    EXPECT_EQ(view.GetAlignmentCode(), 0x44u);
}

TEST_F(ViewWindowLevel, ASetBagAppliesEachSettingInTurn)
{
    view.viewType = kImageViewType;
    // The marks have to pass here, because the test also checks which of them a bag sets.
    view.blocksEveryMark = false;
    ViewSettings bag;
    bag.SetZoom(2.0);
    bag.SetInverted(true);
    bag.SetFilter(0x08, 3);
    bag.SetWindowLevelPreset(UserPreset(500, 60));

    view.ApplyViewSettings(&bag, false);
    // The zoom comes before the filter's rebuild, and the bag's own window/level makes a reset
    // needless.
    EXPECT_EQ(view.calls, (Calls{"zoom 2.000000", "rebuild 1"}));
    EXPECT_TRUE(view.IsInvertOn());
    EXPECT_EQ(view.Processing().flags & ImageData::ImageProcessingType::kFilterFlags, 0x08u);
    EXPECT_EQ(view.Processing().filterLevel, 3);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 500);
    // The zoom marks the pan as well. The filter is absent because processing marks enter the
    // changed set only.
    EXPECT_EQ(view.GetModifiedMarks(),
              SettingsMark::Zoom | SettingsMark::Pan | SettingsMark::Invert | SettingsMark::WindowLevel);
    // The bag sets no alignment; the code is the 0x11 that a reset gives too.
    EXPECT_EQ(view.GetAlignmentCode(), 0x11u);
}

// ---------------------------------------------------------------------------- scope and segment

// A segment that records what the view and the scope manager hand it.
class RecordingSegment : public workspacetest::TestSegment {
public:
    void SetInverted(bool) override { calls.push_back("segment invert"); }
    void SetImageFilter(std::uint32_t kind, std::int32_t level) override
    {
        calls.push_back("segment filter " + std::to_string(kind) + " " + std::to_string(level));
    }
    void SetWindowLevelPreset(const WindowLevelPreset&) override { calls.push_back("segment window/level"); }
    // Changes that come through the scope arrive here as a whole bag, whatever the operation was,
    // which tells them apart from a direct hand-over.
    void ApplyViewSettings(const ViewSettings&, bool, bool, const odm::Series*, const odm::IStudy*) override
    {
        calls.push_back("segment bag");
    }
    // A relative window/level travels as fusion parameters. They are kept so that a test can read
    // them and build a bag from them.
    void SetFusionParameters(const ViewSettings::Fusion& parameters) override
    {
        calls.push_back("segment relative window/level");
        fusion = parameters;
    }
    Calls calls;
    ViewSettings::Fusion fusion;
};

class RatioServices : public workspacetest::WorkspaceNeighbours {
public:
    // Returns a reference, so the ratio is a member and lives as long as the services do.
    IValueRatio& GetThreadValueRatio() override { return m_ratio; }

private:
    workspacetest::StandInValueRatio m_ratio;
};

using viewstest::SegmentServicesScope;

class ViewScopeHandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.MakeView());
        workspacetest::UseWorkspaceNeighbours(std::make_shared<RatioServices>());
        // The routes through the scope need the frame's manager; without it they would fail for
        // the wrong reason.
        ASSERT_NE(scene.frame->GetScopeManager(), nullptr);
        // A series that belongs to a study is what lets the scope cover the view.
        seriesWithStudy = odm::SeriesBase_C::Create(study);
    }
    void TearDown() override
    {
        workspacetest::UseWorkspaceNeighbours(nullptr);
        // The segment is declared after the scene and so is destroyed before it. Unpinning here
        // keeps the view from holding the address of a segment that is gone.
        scene.view.SetPinState(PinState::NotPinned, nullptr);
        study->DropRecords();
    }

    SegmentServicesScope m_services; // outlives the frame, whose managers it deletes
    StateViewScene scene;
    StateTestView& view = scene.view;
    // A plain member that the tests lend to the view by address; TearDown takes it back.
    RecordingSegment segment;
    utility::intrusive_ptr<seriesstandin::RecordingStudy> study = seriesstandin::RecordingStudy::Make();
    utility::intrusive_ptr<odm::SeriesBase_C> seriesWithStudy;
};

TEST_F(ViewScopeHandOver, TheScopeThenTheSegmentThenTheViewTakesAChange)
{
    struct Operation {
        const char* name;
        void (*apply)(CBaseView&, bool toScope);
        bool (*viewChanged)(const StateTestView&);
        const char* segmentCall;
    };
    const Operation operations[] = {
        {"invert", [](CBaseView& v, bool toScope) { v.SetInvert(true, toScope); },
         [](const StateTestView& v) { return v.IsInvertOn(); }, "segment invert"},
        {"window/level", [](CBaseView& v, bool toScope) { v.SetWindowLevel(UserPreset(250, 25), toScope); },
         [](const StateTestView& v) { return v.GetCurrentWindowLevel().width == 250; }, "segment window/level"},
        // Only the filter bits of the flags are taken: the subtraction bit given with them is not.
        {"sharpen level 3",
         [](CBaseView& v, bool toScope) {
             // This overload is reached through CBaseView, because the one-argument helper of
             // StateTestView hides it in the derived class.
             v.SetProcessingFlags(ImageData::ImageProcessingType::kSubtractViewMasks | 16, 3, toScope);
         },
         [](const StateTestView& v) { return v.Processing().flags == 16 && v.Processing().filterLevel == 3; },
         "segment filter 16 3"},
    };
    struct Route {
        const char* name;
        bool toScope;
        bool covered; // the view shows a series of a study
        bool hasSegment;
        bool viewChanges;
        bool segmentCalled;
    };
    // The first taker ends the search: a scope that covers the view, then the segment, then the
    // view itself. With toScope false both are passed over, although the last route offers them.
    const Route routes[] = {
        {"the scope covers the view", true, true, true, false, false},
        {"the scope does not: the segment", true, false, true, false, true},
        {"neither: the view itself", true, false, false, true, false},
        {"not to the scope: the view itself", false, true, true, true, false},
    };
    for (const Operation& operation : operations) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(operation.name) + ", " + route.name);
            // Brings the view back to values that no operation sets, without going to the scope,
            // so that viewChanged is true only if this route has changed the view.
            view.SetInvert(false, false);
            view.SetWindowLevelValues(UserPreset(100, 10), false, false);
            // The helper clears the flags and leaves the filter level, which may still be 3 from
            // an earlier route. For that reason the sharpen check looks at the flags as well.
            view.SetProcessingFlags(0);
            segment.calls.clear();
            view.seriesObject = route.covered ? seriesWithStudy : nullptr;
            // The address is passed in both cases; the pin state decides whether the view uses the
            // segment.
            view.SetPinState(route.hasSegment ? PinState::ByUser : PinState::NotPinned, &segment);

            operation.apply(view, route.toScope);
            EXPECT_EQ(operation.viewChanged(view), route.viewChanges);
            if (route.toScope && route.covered)
                EXPECT_EQ(segment.calls, (Calls{"segment bag"})); // through the scope's own segment
            else if (route.segmentCalled)
                EXPECT_EQ(segment.calls, (Calls{operation.segmentCall}));
            else
                EXPECT_TRUE(segment.calls.empty());
        }
    }
}

// A relative change handed to the segment reaches the segment's views with its fractional width:
// the bag the segment makes of it, applied to a view with the same reference, gives the view the
// window the change asked for.
// Only the frames that keep a scope type of their own have a scope set; a view without a frame
// has no manager at all.
TEST_F(ViewScopeHandOver, OnlyTheFramesThatKeepAScopeTypeHaveAScope)
{
    struct Case {
        const char* name;
        int kind;
        bool scoped;
    };
    const Case cases[] = {
        {"main", frames::kMainFrameKind, true},
        {"mammography", frames::kMammographyFrameKind, true},
        {"print", frames::kDicomPrintFrameKind, false},
        {"touch", frames::kTouchModeFrameKind, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::KindFrame frame(c.kind);
        view.UseFrame(&frame);
        EXPECT_EQ(view.HasScope(), c.scoped);
        // The local frame ends with this pass of the loop, so the view must be given the scene's
        // frame before that.
        view.UseFrame(scene.frame.get());
    }
    view.UseFrame(nullptr);
    EXPECT_FALSE(view.HasScope());
    view.UseFrame(scene.frame.get());
}

TEST_F(ViewScopeHandOver, ARelativeChangeKeepsItsWidthThroughTheSegment)
{
    // The view shows no series here, so the scope does not cover it and the change goes on to the
    // pinned segment.
    view.SetPinState(PinState::ByUser, &segment);
    view.SetPreviousWindowLevel(UserPreset(400, 40));
    view.ChangeWindowLevel(0.5, 0.25, UserPreset(1000, 500), true);
    ASSERT_EQ(segment.calls, (Calls{"segment relative window/level"}));
    // The pair arrives as it was given. Turned into an absolute window on the way, it would have
    // lost its reference.
    EXPECT_DOUBLE_EQ(segment.fusion.first, 0.5);
    EXPECT_DOUBLE_EQ(segment.fusion.second, 0.25);
    // The reference travels with the pair: 400 is the previous width and not the 1000 of the
    // preset passed in.
    EXPECT_DOUBLE_EQ(segment.fusion.presets[0].width, 400);

    // Plays the segment's part by putting the parameters into a bag for the view. With the
    // reference 400 / 40 the width is 0.5 x 400 = 200 and the centre 40 - 200 + 0.75 x 200 = -10.
    ViewSettings bag;
    bag.SetFusionSettings(segment.fusion);
    view.ApplyViewSettings(&bag, false);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().width, 200);
    EXPECT_DOUBLE_EQ(view.GetCurrentWindowLevel().centre, -10);
}
}
}
