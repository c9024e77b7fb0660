// What a bitmap view tells its segment: notification 83 marks the segment's cells for a refresh
// and redraws the view; a Ctrl wheel zoom outside any scope hands the view's zoom and pan to the
// segment.
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ScreenSegments.h"
#include "platform/window/PaintFunctions.h"
#include "tests/views/bitmapinput/BitmapInputScene.h"
#include "tests/workspace/SegmentStandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace bitmapinputtest;

struct SegmentCalls {
    std::vector<IFrameSegment*> marked;
};

class RecordingSegments final : public ScreenSegmentStandIn {
public:
    explicit RecordingSegments(SegmentCalls& calls) : m_calls(calls) {}
    void MarkCellCacheStale(IFrameSegment& segment) override { m_calls.marked.push_back(&segment); }

private:
    SegmentCalls& m_calls;
};

// A segment that keeps the views whose zoom and pan it was told to take.
class ZoomRecordingSegment final : public workspacetest::TestSegment {
public:
    void OnViewZoomPanChanged(IFrameView& view) override { zoomed.push_back(&view); }
    std::vector<IFrameView*> zoomed;
};

class SegmentServicesScope {
public:
    explicit SegmentServicesScope(SegmentCalls& calls)
    {
        SetScreenSegmentServices(std::make_unique<RecordingSegments>(calls));
    }
    ~SegmentServicesScope() { SetScreenSegmentServices(nullptr); }
    SegmentServicesScope(const SegmentServicesScope&) = delete;
    SegmentServicesScope& operator=(const SegmentServicesScope&) = delete;
};

TEST(BitmapViewSegment, TheSegmentNotificationMarksTheSegmentAndRedrawsTheView)
{
    SegmentCalls calls;
    SegmentServicesScope services(calls);
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_NE(scene.view.GetSegment(), nullptr);
    scene.view.UpdateWindow();
    NotificationManagerHolder::Get().Send(CBaseView::kNotifySegment);
    EXPECT_EQ(calls.marked, std::vector<IFrameSegment*>{scene.view.GetSegment()});
    EXPECT_NE(::GetUpdateRect(scene.view.GetSafeHwnd(), nullptr, FALSE), FALSE);
}

TEST(BitmapViewSegment, AWheelZoomOutsideAScopeGoesToTheSegment)
{
    // Declared first: the scene's pane and view let it go before it goes.
    ZoomRecordingSegment segment;
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.pane.SetSegment(&segment);
    ASSERT_EQ(scene.view.GetSegment(), &segment);
    scene.Key(VK_CONTROL, true);
    scene.Wheel(POINT{150, 150}, -120);
    scene.Key(VK_CONTROL, false);
    ASSERT_EQ(scene.view.wheelZooms.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.view.wheelZooms[0], 0.92);
    EXPECT_EQ(segment.zoomed, std::vector<IFrameView*>{&scene.view});
}

}
