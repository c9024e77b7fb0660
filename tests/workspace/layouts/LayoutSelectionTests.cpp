// The content a built-in layout keeps from the view it is applied from: the view's selection for
// the purpose, its segment's settings as another view takes them, and what its data provider
// keeps for the selection's series; a fusion view showing its fusion keeps the selection alone.
#include "imagedata/ViewSettings.h"
#include "objectmodel/FusionSettings.h"
#include "tests/workspace/OneViewBridge.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/layouts/FillLayoutSamples.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/IFusionView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A view that is both a segment view and a fusion view. Its fusion answers are fixed and empty, so
// whether its fusion counts as shown is decided by the services' fusionOn alone.
class SelectionFusionView : public workspacetest::StandInView, public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return m_settings; }
    ImagePtr GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const ImagePtr&) const override { return false; }

private:
    FusionSettings m_settings;
};

// The view folders' answers for one view, whose address stands for the frames' view object.
class SelectionServices : public workspacetest::WorkspaceNeighbours {
public:
    // Only a reference is kept, so the view has to live as long as the services are asked about
    // it.
    explicit SelectionServices(ISegmentView& view) : m_view(view) {}

    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    // The frame view is recognised by its address alone. Any other one gives null, which is how a
    // case plays a view that the services do not know.
    ISegmentView* AsSegmentView(IFrameView& view) override { return &view == &FrameViewOf(m_view) ? &m_view : nullptr; }
    ImageSelection GetVolumeSelectionForView(std::int32_t purpose, const ISegmentView& view) override
    {
        // The purpose is noted before the view is compared, so a question about a wrong view
        // leaves a trace too, although it gets an empty selection.
        purposes.push_back(purpose);
        return &view == &m_view ? selection : ImageSelection{};
    }
    SeriesKeyData GetDataForSeriesKey(const ISegmentView&, const std::string& key) override
    {
        // The same data is returned for whatever key is asked, so a case has to check the recorded
        // keys to know that the right series was meant.
        keys.push_back(key);
        return data;
    }
    bool IsFusionDisplayOn(const ISegmentView&) override { return fusionOn; }

    static IFrameView& FrameViewOf(ISegmentView& view) { return workspacetest::FrameViewOf(view); }

    ImageSelection selection;
    SeriesKeyData data;
    bool fusionOn = false;
    std::vector<std::int32_t> purposes;
    std::vector<std::string> keys;

private:
    ISegmentView& m_view;
    workspacetest::StandInValueRatio m_ratio;
};

class LayoutSelection : public filllayouttest::FillSampleStudies {
protected:
    // The services are registered outside the fixture and refer to a view that is local to the
    // test body. Taking them out here keeps the next test from reaching a view that is gone.
    ~LayoutSelection() override { workspacetest::UseWorkspaceNeighbours(nullptr); }

    // The view's segment shows the CT series with zoom 2 and inverted grey values; the services
    // answer that series as the view's selection and two objects for its key.
    void Prepare(workspacetest::StandInView& view)
    {
        // Finds the series only after OpenSamples has succeeded. A failing ASSERT here leaves just
        // this helper, which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ct = SeriesOf(filllayouttest::kCtSeriesUid);
        ASSERT_TRUE(ct);
        segment.Show(std::make_unique<CImageSet>(workspacetest::ImagesOf(ct)), ct);
        segment.RebuildPositionTable(-1, false);
        // One setting that goes over to another view and one that does not: the inverted grey
        // values are expected in the record, the zoom of 2 is not.
        ImageData::ViewSettings settings;
        settings.SetZoom(2.0);
        settings.SetInverted(true);
        segment.ApplyViewSettingsToAll(settings, false);
        segment.Place(view, {0, 0});
        segment.SetGrid({1, 1});
        // The link is needed in both directions: Place tells the segment its view, and this
        // pointer leads from the view back to the segment.
        view.segment = &segment;

        services = std::make_shared<SelectionServices>(view);
        services->selection = ImageSelection(ct);
        // Two different objects with the different kinds 7 and 9, so a record that swapped the
        // curved path and the second reference would be noticed.
        services->data.first = path;
        services->data.firstKind = 7;
        services->data.second = second;
        services->data.secondKind = 9;
        workspacetest::UseWorkspaceNeighbours(services);
    }

    // As a member the segment outlives the view in the test body, which points to it.
    workspacetest::TestSegment segment;
    SeriesPtr ct;
    std::shared_ptr<SelectionServices> services;
    // The numbers inside do not matter; the tests compare only which object the pointer holds.
    std::shared_ptr<void> path = std::make_shared<int>(1);
    std::shared_ptr<void> second = std::make_shared<int>(2);
};

TEST_F(LayoutSelection, APlainViewGivesItsSelectionSettingsAndSeriesData)
{
    ASSERT_TRUE(OpenSamples());
    workspacetest::StandInView view;
    ASSERT_NO_FATAL_FAILURE(Prepare(view));
    LayoutContent content;
    LayoutContent& result = CLayoutInfoManager::BuildLayoutSelection(content, SelectionServices::FrameViewOf(view), 19);
    // The result is the caller's own record, filled in place and handed back by reference.
    EXPECT_EQ(&result, &content);
    // Comparing the whole list also proves that the selection was asked for exactly once, with the
    // purpose passed on unchanged.
    EXPECT_EQ(services->purposes, std::vector<std::int32_t>{19});
    EXPECT_EQ(content.primary.series, ct);
    EXPECT_EQ(services->keys, std::vector<std::string>{filllayouttest::kCtSeriesUid});
    EXPECT_EQ(content.curvedPath.object, path);
    EXPECT_EQ(content.curvedPath.kind, 7);
    EXPECT_EQ(content.secondReference.object, second);
    EXPECT_EQ(content.secondReference.kind, 9);
    // Another view takes the grey values but not the zoom of this one.
    bool inverted = false;
    EXPECT_TRUE(content.viewSettings.GetInverted(inverted));
    EXPECT_TRUE(inverted);
    double zoom = 0.0;
    EXPECT_FALSE(content.viewSettings.GetZoom(zoom));
    EXPECT_FALSE(content.secondary.series);
}

TEST_F(LayoutSelection, AFusionViewShowingItsFusionKeepsTheSelectionAlone)
{
    ASSERT_TRUE(OpenSamples());
    SelectionFusionView view;
    ASSERT_NO_FATAL_FAILURE(Prepare(view));
    // Both conditions have to hold for the short record: the view is a fusion view and its fusion
    // display is on. The next test uses the same view type with the switch left off.
    services->fusionOn = true;
    LayoutContent content;
    content.curvedPath.kind = 3; // what the record held before is gone
    CLayoutInfoManager::BuildLayoutSelection(content, SelectionServices::FrameViewOf(view), 19);
    EXPECT_EQ(content.primary.series, ct);
    // The services do hold data for the key, so the empty path below comes from not asking and not
    // from a lack of data.
    EXPECT_TRUE(services->keys.empty());
    // The 3 set before the call has become 0: the record is cleared first, not merged with what it
    // held.
    EXPECT_EQ(content.curvedPath.kind, 0);
    EXPECT_FALSE(content.curvedPath.object);
    bool inverted = false;
    EXPECT_FALSE(content.viewSettings.GetInverted(inverted));
}

TEST_F(LayoutSelection, AFusionViewWithItsFusionOffIsTreatedAsAPlainView)
{
    ASSERT_TRUE(OpenSamples());
    SelectionFusionView view;
    ASSERT_NO_FATAL_FAILURE(Prepare(view));
    LayoutContent content;
    CLayoutInfoManager::BuildLayoutSelection(content, SelectionServices::FrameViewOf(view), 19);
    // fusionOn is false by default, so the key of the series is asked for and the path arrives as
    // for a plain view.
    EXPECT_EQ(services->keys, std::vector<std::string>{filllayouttest::kCtSeriesUid});
    EXPECT_EQ(content.curvedPath.object, path);
}

TEST_F(LayoutSelection, AViewTheServicesDoNotKnowGivesAnEmptyRecord)
{
    workspacetest::StandInView known;
    workspacetest::StandInView unknown;
    // Made without Prepare, as neither samples nor a segment are needed: the lookup of the view
    // already ends the work. The local pointer is kept to read what was asked.
    auto bridge = std::make_shared<SelectionServices>(known);
    workspacetest::UseWorkspaceNeighbours(bridge);
    LayoutContent content;
    content.curvedPath.kind = 5;
    CLayoutInfoManager::BuildLayoutSelection(content, SelectionServices::FrameViewOf(unknown), 19);
    EXPECT_FALSE(content.HasContent());
    // The 5 is cleared to 0 even though nothing could be filled in, so a caller never goes on with
    // the content of an earlier view.
    EXPECT_EQ(content.curvedPath.kind, 0);
    // No purpose was recorded, so the selection was not even asked for once the view had turned
    // out to be unknown.
    EXPECT_TRUE(bridge->purposes.empty());
}

}
