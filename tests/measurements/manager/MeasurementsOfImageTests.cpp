// Which image a measurement counts as lying on when the store is asked by image: the image of its
// first point group that has one, or the image that replaced it, on images the test opens.
#include "measurements/manager/CMeasurementManager.h"

#include "tests/measurements/groups/PointGroupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using grouptest::ImagePtr;

class MeasurementsOfImage : public grouptest::StackFixture {
protected:
    void SetUp() override
    {
        images = OpenStack(grouptest::kRoot + "90", grouptest::kRoot + "90.1", 4);
        ASSERT_EQ(images.size(), 4u);
    }

    // A linked measurement with one group per entry: attached to that image, or left without
    // one for a null entry.
    utility::intrusive_ptr<grouptest::GroupOwner> OnImages(const std::vector<ImagePtr>& groupImages)
    {
        utility::intrusive_ptr<grouptest::GroupOwner> made(new grouptest::GroupOwner());
        for (const ImagePtr& image : groupImages) {
            const std::int32_t index = made->GetGroupCount();
            made->AddGroup(std::make_unique<CMeasurementPointGroup>(0));
            if (image) {
                EXPECT_EQ(made->GetGroup(index)->AttachToImage({0.25, 0.5, 0}, image, 0, *made), 1);
            }
        }
        made->SetLinkState(kMeasurementLinked);
        return made;
    }

    std::vector<ImagePtr> images;
};

TEST_F(MeasurementsOfImage, TheFirstGroupWithAnImageDecidesAndAReplacementCountsAsTheImage)
{
    CMeasurementManager manager;
    // The first group has no image: the second's counts.
    const auto behindAnEmptyGroup = OnImages({nullptr, images[0]});
    // Only the first group's image counts, not the later ones.
    const auto twoImages = OnImages({images[2], images[1]});
    manager.AddMeasurement(behindAnEmptyGroup);
    manager.AddMeasurement(twoImages);

    struct Case {
        const char* name;
        const odm::Image* image;
        bool found;
    };
    const Case before[] = {
        {"the image of a group behind one without image", images[0].get(), true},
        {"the image of a later group", images[1].get(), false},
        {"the image of the first group", images[2].get(), true},
        {"an image no group lies on", images[3].get(), false},
        {"no image", nullptr, false},
    };
    for (const Case& c : before) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.HasMeasurementsOfImage(c.image), c.found);
    }

    // Once image 4 replaces image 1, the group follows the replacement, and the measurement
    // lies on both.
    images[0]->LinkReplacement(images[3]);
    EXPECT_TRUE(manager.HasMeasurementsOfImage(images[3].get()));
    EXPECT_TRUE(manager.HasMeasurementsOfImage(images[0].get()));
    // An unlinked measurement is not asked.
    behindAnEmptyGroup->SetLinkState(kMeasurementNotLinked);
    EXPECT_FALSE(manager.HasMeasurementsOfImage(images[0].get()));
    EXPECT_FALSE(manager.HasMeasurementsOfImage(images[3].get()));
}

}
