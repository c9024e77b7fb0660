// Bringing a segment's views up to date and what stands around them: every view of the grid
// updated in grid order (with its renderer reset when asked), the working areas' scroll bars
// told once each and only while a view is visible, and a bitmap view's zoom and pan handed to
// the segment for all its images.
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/ISegmentWorkingArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace viewrefreshtest {

using workspacetest::SeriesPtr;
using workspacetest::StandInView;
using workspacetest::TestSegment;

class CountingArea : public ISegmentWorkingArea {
public:
    void UpdateScrollBars() override { ++updates; }
    void GetPanes(std::vector<ISegmentPane*>&) const override {}
    std::int32_t GetKind() const override { return 0; }
    int updates = 0;
};

class AreaPane : public workspacetest::StandInPane {
public:
    ISegmentWorkingArea* GetWorkingArea() const override { return area; }
    ISegmentWorkingArea* area = nullptr;
};

class RefreshView : public StandInView {
public:
    bool IsVisible() const override { return visible; }
    void ResetRenderer() override { ++rendererResets; }
    bool GetZoomAndPan(double& zoom, double& panX, double& panY) const override
    {
        if (!bitmap)
            return false;
        zoom = 2.5;
        panX = -12.0;
        panY = 7.5;
        return true;
    }
    bool visible = true;
    bool bitmap = false;
    int rendererResets = 0;
};

// Records the views it updates and the zoom and pan it is given.
class RefreshSegment : public TestSegment {
public:
    struct ZoomCall {
        ISegmentView* view;
        double zoom, panX, panY;
        bool forward, tellGroup;
        const odm::Series* series;
        const odm::IStudy* study;
    };
    void UpdateView(ISegmentView& view, bool forceImage) override
    {
        updated.push_back(&view);
        forced.push_back(forceImage);
        resetsWhenUpdated.push_back(static_cast<RefreshView&>(view).rendererResets);
    }
    void SetZoomAndPan(ISegmentView* view, double zoom, double panX, double panY, bool forward, bool tellGroup,
                       const odm::Series* series, const odm::IStudy* study) override
    {
        zoomCalls.push_back({view, zoom, panX, panY, forward, tellGroup, series, study});
    }
    std::vector<ISegmentView*> updated;
    std::vector<bool> forced;
    std::vector<int> resetsWhenUpdated;
    std::vector<ZoomCall> zoomCalls;
};

class ViewRefresh : public ::testing::Test {
protected:
    // A pane in the area with `count` views, given to the segment; the views stack in pane order.
    AreaPane& NewPane(CountingArea* area, std::size_t count)
    {
        m_panes.push_back(std::make_unique<AreaPane>());
        AreaPane& pane = *m_panes.back();
        pane.area = area;
        for (std::size_t i = 0; i < count; ++i) {
            m_views.push_back(std::make_unique<RefreshView>());
            m_views.back()->pane = &pane;
            pane.views.push_back(m_views.back().get());
        }
        segment.AddPane(pane);
        return pane;
    }
    static RefreshView& ViewAt(const AreaPane& pane, std::size_t cell)
    {
        return *static_cast<RefreshView*>(pane.views[cell]);
    }
    void SetAllVisible(bool visible)
    {
        for (const auto& view : m_views)
            view->visible = visible;
    }

    CountingArea first;
    CountingArea second;

private:
    std::vector<std::unique_ptr<AreaPane>> m_panes;
    std::vector<std::unique_ptr<RefreshView>> m_views;

protected:
    RefreshSegment segment;
};

TEST_F(ViewRefresh, EveryViewOfTheGridIsUpdatedInGridOrderWithItsRendererResetFirstWhenAsked)
{
    const AreaPane& pane = NewPane(&first, 3);
    segment.RebuildViewMap(false);
    // The grid's map order is by address; the update follows it.
    std::vector<ISegmentView*> expected;
    for (const auto& entry : segment.GetViewGrid())
        expected.push_back(entry.first);

    segment.UpdateAllViews(true, true);
    EXPECT_EQ(segment.updated, expected);
    EXPECT_EQ(segment.forced, std::vector<bool>(3, true));
    EXPECT_EQ(segment.resetsWhenUpdated, std::vector<int>(3, 1)) << "the renderer is reset before the update";

    segment.UpdateAllViews(false, false);
    EXPECT_EQ(segment.updated.size(), 6u);
    EXPECT_FALSE(segment.forced.back());
    EXPECT_EQ(ViewAt(pane, 0).rendererResets, 1);
}

TEST_F(ViewRefresh, EachWorkingAreaShowsItsScrollBarsOnceAndOnlyWhileAViewIsVisible)
{
    (void)NewPane(&first, 2);
    (void)NewPane(&first, 1);
    const AreaPane& third = NewPane(&second, 1);
    (void)NewPane(nullptr, 1);
    segment.RebuildViewMap(false);

    segment.UpdateAllViews(false, false);
    EXPECT_EQ(first.updates, 1) << "two panes of one area";
    EXPECT_EQ(second.updates, 1);

    SetAllVisible(false);
    segment.UpdateWorkingAreaScrollBars();
    segment.UpdateAllViews(false, false);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(segment.updated.size(), 10u) << "hidden views are still brought up to date";

    // One visible view anywhere in the grid is enough, also in another area.
    ViewAt(third, 0).visible = true;
    segment.UpdateWorkingAreaScrollBars();
    EXPECT_EQ(first.updates, 2);
    EXPECT_EQ(second.updates, 2);
}

TEST_F(ViewRefresh, ABitmapViewsZoomAndPanGoToAllImagesOfTheSegment)
{
    const AreaPane& pane = NewPane(&first, 2);
    segment.RebuildViewMap(false);
    ViewAt(pane, 0).bitmap = true;

    segment.OnViewZoomPanChanged(&ViewAt(pane, 1));
    segment.OnViewZoomPanChanged(nullptr);
    EXPECT_TRUE(segment.zoomCalls.empty()) << "no bitmap view, no zoom";

    segment.OnViewZoomPanChanged(&ViewAt(pane, 0));
    ASSERT_EQ(segment.zoomCalls.size(), 1u);
    const RefreshSegment::ZoomCall& call = segment.zoomCalls.front();
    EXPECT_EQ(call.view, &ViewAt(pane, 0));
    EXPECT_DOUBLE_EQ(call.zoom, 2.5);
    EXPECT_DOUBLE_EQ(call.panX, -12.0);
    EXPECT_DOUBLE_EQ(call.panY, 7.5);
    EXPECT_TRUE(call.forward) << "a secondary hands the change to its primary";
    EXPECT_TRUE(call.tellGroup);
    EXPECT_EQ(call.series, nullptr);
    EXPECT_EQ(call.study, nullptr);
}

}
