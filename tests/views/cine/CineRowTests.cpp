// Cine over the images of one row of the segment's image set: each tick computes the next image
// of the row, and its delivery shows that image in the view.
#include "tests/views/cine/CineScene.h"
#include "workspace/CImageSet.h"
#include "workspace/PackedPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace cinetest {
namespace {

using CineRow = CineScene;

TEST_F(CineRow, TicksStepThroughTheImagesOfTheRow)
{
    const std::vector<ImagePtr> images = ImportCopies("CT_small.dcm", 3);
    ASSERT_EQ(images.size(), 3u);
    ASSERT_TRUE(MakeView());
    CImageSet set(images);
    ImagePtr shown = images[0];
    segment.SetImageSet(&set, {0, 0}, shown, 0, -1.0, false);
    ASSERT_EQ(segment.GetImageAtPosition(PackedPosition(0, 2)), images[2]) << "one stack of three";
    view->ShowObject(At(images[0], 0, 0), 0, false, false);
    view->SetupCine(true);
    const CImageView::CineState& cine = view->GetCineState();
    ASSERT_EQ(cine.frameSource, 1);
    ASSERT_EQ(cine.frameCount, 3u);
    view->SetCineSpeed(100);
    g_clock = 0;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        EXPECT_TRUE(TickAndDeliver(static_cast<std::uint32_t>(100 * k)));
        EXPECT_EQ(view->GetCineFrame(), k % 3);
        EXPECT_EQ(view->ShownPosition().image, images[std::size_t(k % 3)]);
        EXPECT_EQ(view->ShownPosition().row, k % 3);
        // While cine plays, the view answers the image cine started on as its shown object.
        EXPECT_EQ(view->GetCurrentImage(), images[0]);
        EXPECT_TRUE(view->IsCinePlaying());
    }
    view->StopCine(false);
    EXPECT_FALSE(view->IsCinePlaying());
}

}
}
