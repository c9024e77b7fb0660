// The segments' side of a view: found back both ways, one per view and gone with it, the marks
// in the segments' numbering, and the settings bags as the segments hand them.
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "objectmodel/VirtualSlice.h"
#include "tests/views/state/StateViewScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "views/services/FrameViewServices.h"
#include "views/services/SegmentSideOfView.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/services/WorkspaceServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using ImageData::ViewSettings;
using ImageData::WindowLevelPreset;
using viewstatetest::StateTestView;

constexpr std::uint32_t kImageViewType = 0xb;

class SegmentSideOfViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorkspaceServices::Register(services);
        ASSERT_TRUE(scene.MakeView());
        // An image view whose marks all count.
        view.viewType = kImageViewType;
        view.blocksEveryMark = false;
    }
    void TearDown() override { WorkspaceServices::Register(nullptr); }

    [[nodiscard]] ISegmentView& SideOf(CBaseView& target) { return *services->AsSegmentView(target); }

    [[nodiscard]] bool Called(const std::string& call) const
    {
        return std::find(view.calls.begin(), view.calls.end(), call) != view.calls.end();
    }

    std::shared_ptr<views::ViewWorkspaceServices> services = std::make_shared<views::ViewWorkspaceServices>();
    viewstatetest::StateViewScene scene;
    StateTestView& view = scene.view;
};

TEST_F(SegmentSideOfViewTest, IsFoundBackBothWaysAndIsOnePerView)
{
    ISegmentView* side = services->AsSegmentView(view);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(services->AsSegmentView(view), side);
    EXPECT_EQ(services->AsBaseView(*side), &view);
    // The view's own way to its side and the segments' one meet at the same object.
    EXPECT_EQ(view.GetSegmentSide(), side);
    EXPECT_EQ(WorkspaceServices::SegmentViewOf(view), side);
    EXPECT_EQ(side->GetWnd(), &view);

    StateTestView other;
    ISegmentView* otherSide = services->AsSegmentView(other);
    ASSERT_NE(otherSide, nullptr);
    EXPECT_NE(otherSide, side);
    EXPECT_EQ(services->AsBaseView(*otherSide), &other);

    // A segments' view of another folder stands for no view object.
    workspacetest::StandInView foreign;
    EXPECT_EQ(services->AsBaseView(foreign), nullptr);
}

TEST_F(SegmentSideOfViewTest, GoesWithItsView)
{
    auto gone = std::make_unique<StateTestView>();
    const CBaseView* address = gone.get();
    (void)services->AsSegmentView(*gone);
    ASSERT_NE(views::SegmentSideOfView::Find(address), nullptr);
    gone.reset();
    EXPECT_EQ(views::SegmentSideOfView::Find(address), nullptr);
}

TEST_F(SegmentSideOfViewTest, PanAndZoomMarksSwapBetweenTheSegmentsAndTheView)
{
    struct Case {
        const char* name;
        std::uint32_t segmentBits;
        std::uint32_t viewBits;
    };
    const Case cases[] = {
        {"pan", ISegmentView::kMarkPan, CBaseView::kMarkPan},
        {"zoom", ISegmentView::kMarkZoom, CBaseView::kMarkZoom},
        {"zoom and pan", ISegmentView::kMarkPan | ISegmentView::kMarkZoom, CBaseView::kMarkZoom | CBaseView::kMarkPan},
        {"window/level", ISegmentView::kMarkWindowLevel, CBaseView::kMarkWindowLevel},
        {"pan and invert", ISegmentView::kMarkPan | ISegmentView::kMarkInvert,
         CBaseView::kMarkPan | CBaseView::kMarkInvert},
        {"zoom and processing", ISegmentView::kMarkZoom | ISegmentView::kMarkProcessing,
         CBaseView::kMarkZoom | CBaseView::kMarkProcessing},
        {"every mark", ISegmentView::kAllMarks, CBaseView::kMarksEvery},
    };
    ISegmentView& side = SideOf(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.ClearModified(CBaseView::kMarksEvery);
        side.MarkSettingsSet(c.segmentBits);
        EXPECT_EQ(view.GetModifiedMarks(), c.viewBits);
        EXPECT_EQ(view.IsPanMarked(), (c.segmentBits & ISegmentView::kMarkPan) != 0);
        EXPECT_EQ(view.IsZoomMarked(), (c.segmentBits & ISegmentView::kMarkZoom) != 0);
        side.ClearSettingMarks(c.segmentBits);
        EXPECT_EQ(view.GetModifiedMarks(), 0u);

        side.MarkSettingsChanged(c.segmentBits);
        EXPECT_EQ(view.GetChangedMarks(), c.viewBits);
        side.ClearChangedMarks(c.segmentBits);
        EXPECT_EQ(view.GetChangedMarks(), 0u);
    }
    // One direction's swap undoes the other's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(views::SwapPanAndZoomMarks(c.viewBits), c.segmentBits);
    }
}

TEST_F(SegmentSideOfViewTest, ABagChangesOnlyWhatItSetsOrResets)
{
    WindowLevelPreset preset;
    preset.width = 300;
    preset.centre = 30;
    preset.kind = WindowLevelPreset::kKindUser;
    preset.shape = WindowLevelPreset::kShapeLinear;

    struct Case {
        const char* name;
        void (*fill)(ViewSettings&, const WindowLevelPreset&);
        bool fit;
        bool invertAfter;   // the view was inverted before
        bool zoomedToFit;   // the view was told the fitted zoom
        bool windowChanged; // the view's window/level became the bag's
    };
    const Case cases[] = {
        // The segment's window/level refresh: the preset changes and a bag without zoom and pan
        // fits the image; the invert the bag leaves out stays.
        {"window/level alone, fitted", [](ViewSettings& s, const WindowLevelPreset& p) { s.SetWindowLevelPreset(p); },
         true, true, true, true},
        {"window/level alone", [](ViewSettings& s, const WindowLevelPreset& p) { s.SetWindowLevelPreset(p); }, false,
         true, false, true},
        {"nothing, fitted", [](ViewSettings&, const WindowLevelPreset&) {}, true, true, true, false},
        {"invert reset", [](ViewSettings& s, const WindowLevelPreset&) { s.invertedState = ViewSettings::kReset; },
         false, false, false, false},
        {"zoom reset", [](ViewSettings& s, const WindowLevelPreset&) { s.zoomState = ViewSettings::kReset; }, false,
         true, true, false},
    };
    ISegmentView& side = SideOf(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.calls.clear();
        WindowLevelPreset before = preset;
        before.width = 100;
        view.SetWindowLevel(before, false);
        view.SetInvert(true, false);
        ViewSettings bag;
        c.fill(bag, preset);
        side.ApplyViewSettings(bag, c.fit);
        EXPECT_EQ(view.IsInvertOn(), c.invertAfter);
        EXPECT_EQ(Called("zoom 1.000000"), c.zoomedToFit);
        EXPECT_FALSE(Called("reset window/level"));
        EXPECT_EQ(view.GetCurrentWindowLevel().width, c.windowChanged ? 300 : 100);
    }
}

TEST_F(SegmentSideOfViewTest, AnswersFromTheViewObject)
{
    ISegmentView& side = SideOf(view);
    EXPECT_EQ(side.GetViewKind(), static_cast<std::int32_t>(kImageViewType));
    EXPECT_TRUE(side.HasWindow());
    EXPECT_TRUE(side.IsVisible());
    // A view of no series objects shows nothing the segments could read.
    EXPECT_TRUE(side.IsEmpty());
    auto* context = dynamic_cast<IViewContext*>(&side);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetSeriesObject(), nullptr);

    workspacetest::TestSegment segment;
    side.SetPinState(PinState::ByUser, &segment);
    EXPECT_EQ(view.GetPinState(), PinState::ByUser);
    EXPECT_EQ(side.GetSegment(), &segment);
    side.SetPinState(PinState::NotPinned, &segment);
    EXPECT_EQ(side.GetSegment(), nullptr);

    // A view of the base draws no magnified picture.
    EXPECT_FALSE(view.DrawMagnifiedImage(nullptr, nullptr));

    // The code a segment keeps per view is the view's alignment code.
    side.SetOrientation(0x22, false);
    EXPECT_EQ(view.GetAlignmentCode(), 0x22u);
    EXPECT_EQ(side.GetOrientation(), 0x22);
}

// A segment that shows one series.
class SeriesSegment : public workspacetest::TestSegment {
public:
    SeriesPtr GetSeries() const override { return series; }

    SeriesPtr series;
};

// A view that keeps the owner each slice it is shown comes with.
class OwnerRecordingView : public StateTestView {
public:
    void ShowVirtualSlice(const odm::VirtualSlice&, SliceOwner owner, bool) override { owners.push_back(owner); }

    std::vector<SliceOwner> owners;
};

// Both ways a slice reaches a view from outside, the segments' and the frames', make the series
// of the view's segment the owner of what the view loads for it; without segment there is none.
TEST(SegmentSideOfViewShowing, TheSegmentsSeriesOwnsTheShownSlice)
{
    const auto throughSide = [](CBaseView& target) {
        views::SegmentSideOfView::Of(target).ShowVirtualSlice(odm::VirtualSlice{}, PackedPosition{}, 0);
    };
    const auto throughFrames = [](CBaseView& target) {
        static_cast<IFrameView&>(target).ShowVirtualSlice(nullptr, nullptr, 0);
    };
    odm::SeriesBaseInfo_C information;
    information.SetSeriesUID("1.2.90");
    SeriesSegment segment;
    segment.series = odm::SeriesBase_C::Create(nullptr, information);
    for (const bool frameWay : {false, true}) {
        SCOPED_TRACE(frameWay ? "the frames' way" : "the segments' way");
        OwnerRecordingView view;
        const auto show = [&] { frameWay ? throughFrames(view) : throughSide(view); };
        show();
        ASSERT_TRUE(view.SetPinState(PinState::ByUser, &segment));
        show();
        EXPECT_EQ(view.owners, (std::vector<CBaseView::SliceOwner>{nullptr, segment.series}));
        (void)view.SetPinState(PinState::NotPinned, nullptr);
    }
}
}
