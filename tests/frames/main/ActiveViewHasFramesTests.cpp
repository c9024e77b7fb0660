// Whether the main frame's active view holds frames to play: an image view showing an image
// whose frame count is above one; any other view, a view without an image, or no view says no.
#include "frames/main/CMainFrame.h"
#include "tests/frames/main/DerivedViewTest.h"

#include <gtest/gtest.h>

namespace active_view_frames_tests {

class ActiveViewHasFrames : public derivedviews::DerivedViewTest {};

TEST_F(ActiveViewHasFrames, OnlyAnImageViewShowingAnImageOfSeveralFramesHasThem)
{
    const derivedviews::SeriesPtr series = AddSeries();
    const derivedviews::ImagePtr image = AddImage(series, 1);
    struct Case {
        const char* what;
        bool imageView;
        bool shown;
        int frames;
        bool has;
    };
    const Case cases[] = {
        {"ten frames", true, true, 10, true},
        {"two frames", true, true, 2, true},
        {"one frame", true, true, 1, false},
        {"no frames counted", true, true, 0, false},
        {"frames but no image", true, false, 10, false},
        {"not an image view", false, true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.imageView = c.imageView;
        view.dataSourceImage = c.shown ? image : nullptr;
        view.frameCount = c.frames;
        EXPECT_EQ(frame->ActiveViewHasFrames(), c.has);
    }
    view.imageView = true;
    view.dataSourceImage = image;
    view.frameCount = 10;
    pane.selected = -1;
    EXPECT_FALSE(frame->ActiveViewHasFrames()) << "no active view";
}

}
