// The workspace's answers to the frames' reads of an image set's entries, over pydicom's CT5N
// imported through the study model: the image of an entry, its view settings and the entry of an
// image, with a reloaded image standing for the one it replaced and indices outside the set.
#include "imagedata/ViewSettings.h"
#include "objectmodel/Slice_C.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace imagesetentriestest {
namespace {

using workspacetest::ImagePtr;

class ImageSetEntryAnswers : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        series = ImportCT5N();
        ASSERT_TRUE(series);
        images = workspacetest::ImagesOf(series);
        ASSERT_EQ(images.size(), 5u);
    }

    // The image's object loaded again: the new image takes the old one's place in the series.
    ImagePtr Reload(const ImagePtr& old)
    {
        const utility::intrusive_ptr<Slice_C> reloaded = Slice_C::Create(old->GetDicomObject(), nullptr);
        reloaded->SetInstanceKey(old->GetInstanceKey());
        reloaded->SetSopInstanceKey(old->GetSopInstanceKey());
        EXPECT_GE(series->AddImage(ImagePtr(reloaded), true), 0);
        EXPECT_EQ(old->GetLinkedImage(), ImagePtr(reloaded)) << "the old image is replaced";
        return ImagePtr(reloaded);
    }

    WorkspaceScreenSegmentServices answers;
    workspacetest::SeriesPtr series;
    std::vector<ImagePtr> images;
};

TEST_F(ImageSetEntryAnswers, EntriesAndImagesAreFoundBothWaysAndNothingOutsideTheSet)
{
    const CImageSet set(images);
    for (std::int32_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(answers.GetImageSetImage(set, index), images[static_cast<std::size_t>(index)]);
        EXPECT_EQ(answers.IndexInImageSet(set, images[static_cast<std::size_t>(index)]), index);
    }
    for (const std::int32_t outside :
         {-1, 5, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(answers.GetImageSetImage(set, outside), nullptr);
    }
    // An image of another set, and no image, have no entry.
    const CImageSet firstTwo(std::vector<ImagePtr>{images[0], images[1]});
    EXPECT_EQ(answers.IndexInImageSet(firstTwo, images[3]), -1);
    EXPECT_EQ(answers.IndexInImageSet(firstTwo, nullptr), -1);
    EXPECT_EQ(answers.GetImageSetImage(CImageSet(), 0), nullptr);
}

TEST_F(ImageSetEntryAnswers, AReplacedImageIsReadAsItsReplacementAndStandsForIt)
{
    const CImageSet set(images);
    const ImagePtr old = images[2];
    const ImagePtr replacing = Reload(old);
    ASSERT_TRUE(replacing);

    EXPECT_EQ(answers.GetImageSetImage(set, 2), replacing);
    EXPECT_EQ(answers.IndexInImageSet(set, replacing), 2);
    EXPECT_EQ(answers.IndexInImageSet(set, old), 2) << "the replaced image names its replacement's entry";
}

TEST_F(ImageSetEntryAnswers, AnEntrysViewSettingsAreACopyOfItsOwnAndOutsideTheSetTheCommonOnes)
{
    ImageData::ViewSettings inverted;
    inverted.SetInverted(true);
    ImageData::ViewSettings zoomed;
    zoomed.SetZoomAndPan(3.0, 0.0, 0.0);
    CImageSet set(std::vector<CImageSet::ITEM>{CImageSet::ITEM(images[0], zoomed, 0, false, 0),
                                               CImageSet::ITEM(images[1], inverted, 0, false, 0)});
    // Inverted for the whole set: the first entry takes it over its zoom.
    set.ApplyViewSettingsToAll(inverted, false);

    bool on = false;
    double zoom = 0.0;
    const ImageData::ViewSettings first = answers.GetImageSetViewSettings(set, 0);
    EXPECT_TRUE(first.GetZoom(zoom));
    EXPECT_EQ(zoom, 3.0);
    EXPECT_TRUE(first.GetInverted(on) && on);
    ImageData::ViewSettings second = answers.GetImageSetViewSettings(set, 1);
    EXPECT_TRUE(second.GetInverted(on) && on);
    EXPECT_FALSE(second.GetZoom(zoom));

    // A copy: changing it leaves the entry as it was.
    second.SetInverted(false);
    EXPECT_TRUE(answers.GetImageSetViewSettings(set, 1).GetInverted(on) && on);

    // Outside the set: the set's common settings, without any entry's zoom.
    for (const std::int32_t outside : {-1, 2, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(outside);
        const ImageData::ViewSettings none = answers.GetImageSetViewSettings(set, outside);
        EXPECT_TRUE(none.GetInverted(on) && on);
        EXPECT_FALSE(none.GetZoom(zoom));
    }
}

}
}
