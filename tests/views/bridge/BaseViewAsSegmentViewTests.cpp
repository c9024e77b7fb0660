// A view as the segments ask it: the working-area services' way between the two, the state the
// view keeps for its segment, the marks numbered as the segments number them, and the settings
// bags as the segments hand them.
#include "imagedata/ViewSettings.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/SeriesBaseInfo_C.h"
#include "objectmodel/VirtualSlice.h"
#include "tests/views/state/StateViewScene.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "views/services/FrameViewServices.h"
#include "views/services/ViewWorkspaceServices.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SettingsMarks.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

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

class BaseViewAsSegmentView : public ::testing::Test {
protected:
    void SetUp() override
    {
        workspacetest::UseViewAnswers(services);
        ASSERT_TRUE(scene.MakeView());
        // An image view whose marks all count.
        view.viewType = kImageViewType;
        view.blocksEveryMark = false;
    }
    void TearDown() override { workspacetest::UseViewAnswers(nullptr); }

    bool Called(const std::string& call) const
    {
        return std::find(view.calls.begin(), view.calls.end(), call) != view.calls.end();
    }

    std::shared_ptr<views::ViewWorkspaceServices> services = std::make_shared<views::ViewWorkspaceServices>();
    viewstatetest::StateViewScene scene;
    StateTestView& view = scene.view;
};

TEST_F(BaseViewAsSegmentView, TheServicesConvertBothWays)
{
    ISegmentView* asSegmentView = services->AsSegmentView(view);
    ASSERT_NE(asSegmentView, nullptr);
    EXPECT_EQ(asSegmentView->GetWnd(), &view);
    EXPECT_EQ(services->AsBaseView(*asSegmentView), &view);
    EXPECT_EQ(workspace::SegmentViewOf(view), asSegmentView);

    StateTestView other;
    ISegmentView* otherAsSegmentView = services->AsSegmentView(other);
    ASSERT_NE(otherAsSegmentView, nullptr);
    EXPECT_NE(otherAsSegmentView, asSegmentView);
    EXPECT_EQ(services->AsBaseView(*otherAsSegmentView), &other);

    // A segments' view of another folder stands for no view object.
    workspacetest::StandInView foreign;
    EXPECT_EQ(services->AsBaseView(foreign), nullptr);
}

// The layout node a segment gives a view is that view's alone, and a view made where a gone one
// was starts without one.
TEST_F(BaseViewAsSegmentView, TheLayoutNodeGoesWithItsView)
{
    EXPECT_EQ(view.GetLayoutSegmentId(), -1);
    EXPECT_EQ(view.GetLayoutSegmentGroup(), -1);
    auto gone = std::make_unique<StateTestView>();
    gone->SetLayoutSegment(7, 2);
    EXPECT_EQ(view.GetLayoutSegmentId(), -1);
    gone.reset();
    const auto next = std::make_unique<StateTestView>();
    EXPECT_EQ(next->GetLayoutSegmentId(), -1);
    EXPECT_EQ(next->GetLayoutSegmentGroup(), -1);
}

// The marks a segment works out for a bag are the marks the view reports: the segments and the
// view number zoom and pan alike (zoom 0x01, pan 0x02 as the design gives them).
TEST_F(BaseViewAsSegmentView, TheSegmentsMarksAreTheViewsMarks)
{
    workspacetest::SeriesKeeper keeper;
    const workspacetest::SeriesPtr series =
        keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid("marks", 1), 1, 0.0)});
    const std::vector<workspacetest::ImagePtr> images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 1u);

    struct Case {
        const char* name;
        void (*fill)(ViewSettings&);
        std::uint32_t bits;
        bool pan;
        bool zoom;
    };
    const Case cases[] = {
        {"zoom", [](ViewSettings& s) { s.SetZoom(2.0); }, 0x01, false, true},
        {"pan", [](ViewSettings& s) { s.SetPan(5.0, -3.0); }, 0x02, true, false},
        {"zoom and pan", [](ViewSettings& s) { s.SetZoomAndPan(2.0, 5.0, -3.0); }, 0x03, true, true},
        {"pan and invert",
         [](ViewSettings& s) {
             s.SetPan(5.0, -3.0);
             s.SetInverted(true);
         },
         0x12, true, false},
    };
    ISegmentView& asSegmentView = view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewSettings bag;
        c.fill(bag);
        const SettingsMarks marks = CompareSettingsWithImage(bag, *images[0]);
        ASSERT_EQ(marks.present, c.bits);
        // The marks as a segment hands them to a view it brings up to date.
        asSegmentView.ClearModified(kEverySettingsMark);
        asSegmentView.MarkModified(marks.present);
        EXPECT_EQ(view.GetModifiedMarks(), c.bits);
        EXPECT_EQ(view.IsPanMarked(), c.pan);
        EXPECT_EQ(view.IsZoomMarked(), c.zoom);
        EXPECT_EQ(view.IsZoomAndPanMarked(), c.pan && c.zoom);
        asSegmentView.ClearChanged(kEverySettingsMark);
        EXPECT_EQ(view.GetChangedMarks(), 0u);
        asSegmentView.MarkChanged(marks.differing);
        EXPECT_EQ(view.GetChangedMarks(), c.bits);
    }
}

TEST_F(BaseViewAsSegmentView, ABagChangesOnlyWhatItSetsOrResets)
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
    ISegmentView& asSegmentView = view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.calls.clear();
        WindowLevelPreset before = preset;
        before.width = 100;
        view.SetWindowLevel(before, false);
        view.SetInvert(true, false);
        ViewSettings bag;
        c.fill(bag, preset);
        asSegmentView.ApplySegmentSettings(bag, c.fit);
        EXPECT_EQ(view.IsInvertOn(), c.invertAfter);
        EXPECT_EQ(Called("zoom 1.000000"), c.zoomedToFit);
        EXPECT_FALSE(Called("reset window/level"));
        EXPECT_EQ(view.GetCurrentWindowLevel().width, c.windowChanged ? 300 : 100);
    }
}

TEST_F(BaseViewAsSegmentView, AnswersFromTheViewObject)
{
    const ISegmentView& asked = view;
    EXPECT_EQ(asked.GetViewKind(), static_cast<std::int32_t>(kImageViewType));
    EXPECT_TRUE(asked.HasWindow());
    EXPECT_TRUE(asked.IsVisible());
    // A view that shows no series object shows nothing the segments could read.
    EXPECT_TRUE(asked.IsEmpty());
    EXPECT_EQ(GetContextImageOfView(asked), nullptr);

    ISegmentView& asSegmentView = view;
    workspacetest::TestSegment segment;
    EXPECT_TRUE(asSegmentView.SetPinState(PinState::ByUser, &segment));
    EXPECT_EQ(view.GetPinState(), PinState::ByUser);
    EXPECT_EQ(asked.GetSegment(), &segment);
    EXPECT_FALSE(asSegmentView.SetPinState(PinState::NotPinned, &segment));
    EXPECT_EQ(asked.GetSegment(), nullptr);

    // A view of the base draws no magnified picture.
    EXPECT_FALSE(view.DrawMagnifiedImage(nullptr, nullptr));

    // The code a segment keeps per view is the view's alignment code.
    asSegmentView.SetOrientation(0x22, false);
    EXPECT_EQ(view.GetAlignmentCode(), 0x22u);
    EXPECT_EQ(asked.GetOrientation(), 0x22);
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

// A slice the frames show in a view is shown as a segment shows it: the series of the view's
// segment owns what the view loads for it; without segment there is none. (A segment names its
// series itself when it shows a slice.)
TEST(BaseViewShowing, TheSegmentsSeriesOwnsTheSliceTheFramesShow)
{
    odm::SeriesBaseInfo_C information;
    information.SetSeriesUID("1.2.90");
    SeriesSegment segment;
    segment.series = odm::SeriesBase_C::Create(nullptr, information);
    OwnerRecordingView view;
    IFrameView& frames = view;
    frames.ShowVirtualSlice(nullptr, nullptr, 0);
    ASSERT_TRUE(view.SetPinState(PinState::ByUser, &segment));
    frames.ShowVirtualSlice(nullptr, nullptr, 0);
    EXPECT_EQ(view.owners, (std::vector<CBaseView::SliceOwner>{nullptr, segment.series}));
    view.SetPinState(PinState::NotPinned, nullptr);
}
}
