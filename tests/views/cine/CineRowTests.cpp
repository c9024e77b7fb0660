// Cine over the images of one row of the segment's image set: each tick computes the next image
// of the row, and its delivery shows that image in the view.
#include "tests/views/cine/CineScene.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/PackedPosition.h"

#include <gtest/gtest.h>

#include <vector>

namespace cinetest {
namespace {

// A segment whose stack (column 0) holds the given single-frame images, one per row.
class ImageRow final : public CSegment_Image {
public:
    std::int32_t GetColumnLength(std::int32_t) const override { return static_cast<std::int32_t>(images.size()); }
    bool HasMultiFrameImages() override { return false; }
    ImagePtr GetImageAtPosition(PackedPosition position) const override
    {
        if (position.column != 0 || position.row < 0 || position.row >= GetColumnLength(0))
            return nullptr;
        return images[static_cast<std::size_t>(position.row)];
    }
    PackedPosition GetPositionOfImage(const ImagePtr& image) const override
    {
        for (std::size_t i = 0; i < images.size(); ++i)
            if (images[i] == image)
                return PackedPosition(0, static_cast<std::int32_t>(i));
        return PackedPosition::None();
    }

    std::vector<ImagePtr> images;
};

using CineRow = CineScene;

TEST_F(CineRow, TicksStepThroughTheImagesOfTheRow)
{
    ImageRow row;
    row.images = ImportCopies("CT_small.dcm", 3);
    ASSERT_EQ(row.images.size(), 3u);
    ASSERT_TRUE(MakeView());
    pane->SetSegment(&row);
    view->ShowObject(At(row.images[0], 0, 0), 0, false, false);
    view->SetupCine(true);
    const CImageView::CineState& cine = view->GetCineState();
    EXPECT_EQ(cine.frameSource, 1);
    EXPECT_EQ(cine.frameCount, 3u);
    view->SetCineSpeed(100);
    g_clock = 0;
    view->PlayCineForward(false);
    EXPECT_TRUE(view->IsCineRunning());
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("tick " + std::to_string(k));
        EXPECT_TRUE(TickAndDeliver(static_cast<std::uint32_t>(100 * k)));
        EXPECT_EQ(view->GetCineFrame(), k % 3);
        EXPECT_EQ(view->ShownPosition().image, row.images[std::size_t(k % 3)]);
        EXPECT_EQ(view->ShownPosition().row, k % 3);
        EXPECT_EQ(view->ShownPosition().column, 0);
        // While cine plays, the view answers the image cine started on as its shown object.
        EXPECT_EQ(view->GetCurrentImage(), row.images[0]);
    }
    view->StopCine(false);
    EXPECT_FALSE(view->IsCinePlaying());
    view.reset();
    pane->SetSegment(&segment);
}

}
}
