// The frames enable a mouse tool's button only when the active view offers the tool: the views'
// answer to that question is the view's own.
#include "app/core/CQuenryApp.h"
#include "frames/generic/ViewModes.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

namespace imageviewwindowtest {

namespace {

using ImageViewToolOffer = ImageViewWindowScene;

TEST_F(ImageViewToolOffer, TheFramesOfferAnImageViewsToolsWhileAStudyIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    ASSERT_TRUE(CQuenryApp::HasOpenStudies(true));
    IFrameView& frameView = *view;
    const struct {
        int mode;
        bool offered;
    } cases[] = {
        {frames::VM_MOVE, true},      {frames::VM_ZOOM, true},    {frames::VM_GRAY, true},
        {frames::VM_GRAY_RECT, true}, {frames::VM_MAGNIFY, true}, {frames::VM_UNKNOWN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(frameView.IsActionAvailable(c.mode), c.offered);
    }
}

}

}
