// Fitting the zoom and pan another view stored in a settings bag to a view of a given size,
// alignment and orientation, for images whose size and pixel spacing the test knows.
#include "tests/views/frames/FramesViewScene.h"

#include "imagedata/ViewSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AdaptZoomAndPanToView, ThePanKeepsTheAlignmentAnchorOfTheTargetView)
{
    ImageDataTests::ScopedTestSettings settings;
    qvtest::TemporaryStore store;
    ASSERT_TRUE(store.IsOpen());
    struct Case {
        const char* name;
        int columns, rows;
        const char* spacing; // row \ column
        RECT rect;
        std::int32_t orientation;
        std::uint32_t alignment;
        bool zoomAndPan;
        double zoom;
        double panX, panY; // expected
    };
    // Zoom 2 from the fitted picture: 1/1 - 1/2 of the extents, times the anchor factors.
    const Case cases[] = {
        {"top-left needs nothing", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x22, true, 2, 0.1, 0.2},
        {"no zoom and pan in the bag", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x11, false, 2, 0, 0},
        {"zoom 0 is left alone", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x11, true, 0, 0.1, 0.2},
        {"centred", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x11, true, 2, 0.35, 0.45},
        {"right and middle", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x41, true, 2, 0.6, 0.45},
        {"bottom and left", 64, 64, "1\\1", {0, 0, 100, 100}, 0, 0x24, true, 2, 0.1, 0.7},
        // Twice as tall in pixels as wide: half the width counts along x.
        {"tall image, centred", 32, 64, "1\\1", {0, 0, 100, 100}, 0, 0x11, true, 2, 0.225, 0.45},
        // Columns 2 mm apart, rows 1 mm: square on the patient.
        {"wide pixels make it square", 32, 64, "1\\2", {0, 0, 100, 100}, 0, 0x11, true, 2, 0.35, 0.45},
        // Turned by a quarter: the tall image lies wide.
        {"tall image turned a quarter", 32, 64, "1\\1", {0, 0, 100, 100}, 2, 0x11, true, 2, 0.35, 0.325},
        {"an empty view is widened to one pixel", 64, 64, "1\\1", {5, 5, 5, 5}, 0, 0x11, true, 2, 0.35, 0.45},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = c.columns;
        spec.rows = c.rows;
        spec.pixelSpacing = c.spacing;
        const std::string path = framestest::WritePhantom(store, "size-" + std::to_string(++file) + ".dcm", spec);
        ASSERT_FALSE(path.empty());
        const framestest::PhantomImage entered = framestest::EnterIntoSeries(store, path);
        ASSERT_TRUE(entered.image);
        ImageData::ViewSettings bag;
        if (c.zoomAndPan)
            bag.SetZoomAndPan(c.zoom, 0.1, 0.2);
        AdaptZoomAndPanToView(entered.image, c.rect, c.orientation, bag, c.alignment);
        double zoom = 0, x = 0, y = 0;
        EXPECT_EQ(bag.GetZoomAndPan(zoom, x, y), c.zoomAndPan);
        if (!c.zoomAndPan)
            continue;
        EXPECT_DOUBLE_EQ(zoom, c.zoom);
        EXPECT_NEAR(x, c.panX, 1e-12);
        EXPECT_NEAR(y, c.panY, 1e-12);
    }
    // Without an image the bag stays as it is.
    ImageData::ViewSettings bag;
    bag.SetZoomAndPan(2, 0.1, 0.2);
    AdaptZoomAndPanToView(nullptr, RECT{0, 0, 10, 10}, 0, bag, 0x11);
    double zoom = 0, x = 0, y = 0;
    ASSERT_TRUE(bag.GetZoomAndPan(zoom, x, y));
    EXPECT_EQ(x, 0.1);
    EXPECT_EQ(y, 0.2);
}

}
