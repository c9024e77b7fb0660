// What a bitmap view tells its segment: notification 83 marks the segment's cells for a refresh
// and redraws the view; a Ctrl wheel zoom outside any scope hands the view's zoom and pan to the
// segment.
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/ScreenSegments.h"
#include "platform/window/PaintFunctions.h"
#include "tests/views/bitmapinput/BitmapInputScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace bitmapinputtest;

struct SegmentCalls {
    std::vector<CSegment*> marked;
    std::vector<CSegment*> zoomed;
};

class RecordingSegments final : public ScreenSegmentStandIn {
public:
    explicit RecordingSegments(SegmentCalls& calls) : m_calls(calls) {}
    void MarkCellCacheStale(CSegment& segment) override { m_calls.marked.push_back(&segment); }
    void ApplyViewZoomPan(CSegment& segment, IFrameView&) override { m_calls.zoomed.push_back(&segment); }

private:
    SegmentCalls& m_calls;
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
    (void)scene.view.UpdateWindow();
    (void)NotificationManagerHolder::Get().Send(CBaseView::kNotifySegment);
    EXPECT_EQ(calls.marked, std::vector<CSegment*>{scene.view.GetSegment()});
    EXPECT_NE(::GetUpdateRect(scene.view.GetSafeHwnd(), nullptr, FALSE), FALSE);
}

TEST(BitmapViewSegment, AWheelZoomOutsideAScopeGoesToTheSegment)
{
    SegmentCalls calls;
    SegmentServicesScope services(calls);
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.Key(VK_CONTROL, true);
    scene.Wheel(POINT{150, 150}, -120);
    scene.Key(VK_CONTROL, false);
    ASSERT_EQ(scene.view.wheelZooms.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.view.wheelZooms[0], 0.92);
    EXPECT_EQ(calls.zoomed, std::vector<CSegment*>{scene.view.GetSegment()});
}

}
