// The small answers of an image view: its title, the dimension position of its image and the
// series it shows, which, asked through the image, is the linked image's series.
#include "tests/views/framelabels/FrameLabelScene.h"

#include "objectmodel/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace framelabelstest {
namespace {

using ImageViewSmallAnswers = FrameLabelScene;

TEST_F(ImageViewSmallAnswers, TheDimensionPositionIsTheShownImagesIndexUnlessAskedEmpty)
{
    ASSERT_TRUE(MakeView());
    EXPECT_EQ(view->GetTitle(), L"Image view");
    // Two stale values go in, so an empty result proves that the call clears the vector and does
    // not just leave it untouched.
    std::vector<std::int32_t> out{9, 9};
    view->GetImageDimensionPosition(out, false);
    EXPECT_TRUE(out.empty()) << "no shown image";
    const ImagePtr image = ImportFrames(1);
    ASSERT_TRUE(image);
    image->SetDimensionIndexValues({2, 5, 1});
    view->ShowObject(At(image), 0, false, false);
    ASSERT_EQ(view->GetCurrentImage(), image);
    view->GetImageDimensionPosition(out, false);
    EXPECT_EQ(out, (std::vector<std::int32_t>{2, 5, 1}));
    // The base view's slot takes no flag and must give the same three values as the call with
    // false.
    EXPECT_EQ(static_cast<CBaseView&>(*view).GetImageDimensionPosition(), (std::vector<std::int32_t>{2, 5, 1}));
    // The vector still holds 2, 5, 1 and the image is still shown, so only the flag can empty it.
    view->GetImageDimensionPosition(out, true);
    EXPECT_TRUE(out.empty());
}

TEST_F(ImageViewSmallAnswers, AskedThroughTheImageTheShownSeriesIsTheLinkedImagesSeries)
{
    ASSERT_TRUE(MakeView());
    EXPECT_EQ(view->GetShownObject(true), nullptr);
    const ImagePtr image = ImportFrames(1);
    // Each import writes a file with a newly generated series UID, so the two images fall into
    // different series; with a shared one the checks after linking could not tell them apart.
    const ImagePtr replacement = ImportFrames(1);
    ASSERT_TRUE(image && replacement);
    ASSERT_NE(image->GetSeries(), replacement->GetSeries());
    view->ShowObject(At(image), 0, false, false);
    ASSERT_EQ(view->GetCurrentImage(), image);
    const CImageView::SeriesPtr shown = view->GetShownObject(false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(view->GetShownObject(true), shown) << "no linked image yet";
    image->LinkReplacement(replacement);
    // The view is not shown anything again after the link, so the answer has to follow the link
    // when asked.
    EXPECT_EQ(view->GetShownObject(true), replacement->GetSeries());
    EXPECT_EQ(view->GetShownObject(false), shown);
}

}
}
