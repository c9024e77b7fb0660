// A point group taking the image, frame or plane its measurement is moved to: the group lies on
// the image whatever series it belongs to, with the image's series, size, spacing and stored texts,
// its points as they were and its label boxes' places carried along; a plane is taken as it is.
#include "measurements/objects/CMeasurementPointGroup.h"

#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/views/frames/FramePhantom.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using grouptest::ImagePtr;
using grouptest::kRoot;

// A label box's place with an offset that tells it apart.
LabelPosition PlaceAt(double x, double y)
{
    LabelPosition place;
    place.hasOffset = true;
    place.offset = {x, y};
    return place;
}

LabelImageKey KeyOf(const ImagePtr& image)
{
    LabelImageKey key;
    key.image = image;
    return key;
}

class PointGroupTaking : public grouptest::StackFixture {
protected:
    void SetUp() override
    {
        images = OpenStack(kRoot + "82", kRoot + "82.1", 2);
        otherSeries = OpenStack(kRoot + "83", kRoot + "83.1", 1);
        ASSERT_EQ(images.size(), 2u);
        ASSERT_EQ(otherSeries.size(), 1u);
        // An image of two points with a main label and a value box, each placed on the image.
        ASSERT_EQ(group.AttachToImage({-150, -170, -75.7}, images[0], 0, measurement), 1);
        group.AppendPoint({-140, -160, -75.7});
        group.SetMainLabelText(1, L"lesion");
        group.SetExtraLabelText(L"12.0 mm", 0);
        group.GetMainLabel()->GetImagePositions()[KeyOf(images[0])] = PlaceAt(0.125, 0.25);
        group.GetExtraLabel(0)->GetImagePositions()[KeyOf(images[0])] = PlaceAt(0.5, 0.75);
    }

    // The multi-frame phantom (four frames of 8 x 8, 1 mm pixels) imported; its image, or null.
    ImagePtr ImportFourFrames()
    {
        const std::string path = framestest::WritePhantom(raw, "four-frames.dcm", framestest::PhantomSpec{});
        const auto object = path.empty() ? nullptr : Store(path);
        if (!object)
            return nullptr;
        CDICOMServices loader(nullptr, nullptr);
        loader.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
        const std::vector<ImagePtr> loaded = ImagesOf(object->GetStudyInstanceUID());
        return loaded.empty() ? nullptr : loaded.front();
    }

    // The single place a label box keeps, as (image, offset).
    static std::pair<ImagePtr, zolib::Point2> OnlyPlace(const CMeasurementText* label)
    {
        EXPECT_NE(label, nullptr);
        if (label == nullptr || label->GetImagePositions().size() != 1)
            return {nullptr, {}};
        const auto& [key, place] = *label->GetImagePositions().begin();
        return {key.image, place.offset};
    }

    std::vector<ImagePtr> images;
    std::vector<ImagePtr> otherSeries;
    CMeasurementPointGroup group{0};
};

TEST_F(PointGroupTaking, AnImageOfAnotherSeriesIsTakenWithItsSeriesGeometryAndTexts)
{
    const std::vector<zolib::Point3> points = group.GetPoints();
    measurement.SetStorageMode(kStoredOnPlanes);

    group.TakeImage(otherSeries[0], 0, measurement);
    EXPECT_EQ(group.GetImage(), otherSeries[0]);
    EXPECT_EQ(group.GetSeries(), otherSeries[0]->GetSeries());
    EXPECT_EQ(group.GetFrame(), 0);
    EXPECT_EQ(group.GetWidth(), 128);
    EXPECT_EQ(group.GetHeight(), 128);
    EXPECT_NEAR(group.GetPixelSpacingX(), 0.661468, 1e-9);
    EXPECT_NEAR(group.GetPixelSpacingY(), 0.661468, 1e-9);
    EXPECT_EQ(group.GetSeriesUID(), kRoot + "83.1");
    EXPECT_EQ(group.GetSopInstanceUID(0), kRoot + "83.1.1");
    EXPECT_EQ(group.GetFrameNumberText(0), "0");
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnImages);
    // The points are not converted: patient points stay where they are in patient space.
    EXPECT_EQ(group.GetPoints(), points);
    EXPECT_EQ(OnlyPlace(group.GetMainLabel()), std::make_pair(otherSeries[0], zolib::Point2(0.125, 0.25)));
    EXPECT_EQ(OnlyPlace(group.GetExtraLabel(0)), std::make_pair(otherSeries[0], zolib::Point2(0.5, 0.75)));

    // The group now belongs to the other series: a point attached there is taken, one of its
    // old series refused.
    EXPECT_EQ(group.AttachToImage({-130, -150, -75.7}, otherSeries[0], 0, measurement), 3);
    EXPECT_EQ(group.AttachToImage({-130, -150, -73.7}, images[1], 0, measurement), -1);

    // The stored form names the image taken.
    DcmItem item;
    ASSERT_EQ(group.WriteItem(item, converters.writer, kStoredOnImages), 0);
    EXPECT_EQ(grouptest::Text(item, DCM_SeriesInstanceUID), kRoot + "83.1");
    EXPECT_EQ(grouptest::Text(item, DCM_ReferencedSOPInstanceUID), kRoot + "83.1.1");
}

TEST_F(PointGroupTaking, TheFrameTakenIsTheGroupsFrameAndNamesItInTheStoredText)
{
    const ImagePtr frames = ImportFourFrames();
    ASSERT_TRUE(frames);
    const std::vector<zolib::Point3> points = group.GetPoints();
    struct Case {
        const char* name;
        int frame;
        std::string text;
    };
    const Case cases[] = {{"frame 2", 2, "2"}, {"frame 3 of the same image", 3, "3"}, {"back to frame 0", 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.TakeImage(frames, c.frame, measurement);
        EXPECT_EQ(group.GetImage(), frames);
        EXPECT_EQ(group.GetSeries(), frames->GetSeries());
        EXPECT_EQ(group.GetFrame(), c.frame);
        EXPECT_EQ(group.GetFrameNumberText(0), c.text);
        EXPECT_EQ(group.GetSopInstanceUID(0), frames->GetIdentifyingKey().uid);
        EXPECT_EQ(group.GetWidth(), 8);
        EXPECT_EQ(group.GetHeight(), 8);
        EXPECT_EQ(group.GetPixelSpacingX(), 1.0);
        EXPECT_EQ(group.GetPoints(), points);
        // The places moved to the image once; another frame of it leaves them where they are.
        EXPECT_EQ(OnlyPlace(group.GetMainLabel()).first, frames);
    }
    // A single-frame image names frame 0 whatever frame the group is given.
    group.TakeImage(images[1], 2, measurement);
    EXPECT_EQ(group.GetFrame(), 2);
    EXPECT_EQ(group.GetFrameNumberText(0), "0");
}

TEST_F(PointGroupTaking, TakingTheGroupsOwnImageAgainLeavesTheLabelPlacesAlone)
{
    group.TakeImage(images[1], 0, measurement);
    ASSERT_EQ(OnlyPlace(group.GetMainLabel()), std::make_pair(images[1], zolib::Point2(0.125, 0.25)));
    // A place the box keeps for another image, which orders before the group's own.
    group.GetMainLabel()->GetImagePositions()[KeyOf(images[0])] = PlaceAt(0.375, 0.5);

    group.TakeImage(images[1], 0, measurement);
    const auto& places = group.GetMainLabel()->GetImagePositions();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places.at(KeyOf(images[0])).offset, zolib::Point2(0.375, 0.5));
    EXPECT_EQ(places.at(KeyOf(images[1])).offset, zolib::Point2(0.125, 0.25));
}

TEST_F(PointGroupTaking, WithoutAnImageNothingChanges)
{
    const std::vector<zolib::Point3> points = group.GetPoints();
    measurement.SetStorageMode(kStoredOnSeries);
    group.TakeImage(nullptr, 3, measurement);
    EXPECT_EQ(group.GetImage(), images[0]);
    EXPECT_EQ(group.GetSeries(), images[0]->GetSeries());
    EXPECT_EQ(group.GetFrame(), 0);
    EXPECT_EQ(group.GetSopInstanceUID(0), "");
    EXPECT_EQ(group.GetPoints(), points);
    EXPECT_EQ(measurement.GetStorageMode(), kStoredOnSeries);
    EXPECT_EQ(OnlyPlace(group.GetMainLabel()).first, images[0]);
}

TEST_F(PointGroupTaking, APlaneIsTakenAsItIsWithThePointsKept)
{
    grouptest::VolumeSections sections;
    sections.series = SeriesOf(images[0]);
    const auto override = measurements::OverrideSectionServices(sections);
    CMeasurementPointGroup onSection(0);
    ASSERT_EQ(onSection.AttachToSection({1, 2, 10}, sections.Section(zolib::Plane(0, 0, 1, -10)), measurement), 1);
    onSection.AppendPoint({3, 4, 10});
    const std::vector<zolib::Point3> points = onSection.GetPoints();
    struct Case {
        const char* name;
        zolib::Plane plane;
    };
    // The plane facing the other way is another plane for the group: its points move only on
    // sections that face as it does.
    const Case cases[] = {{"further along z", zolib::Plane(0, 0, 1, -12)},
                          {"tilted", zolib::Plane(1, 0, 1, -10)},
                          {"facing the other way", zolib::Plane(0, 0, -1, 12)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onSection.TakePlane(c.plane);
        EXPECT_EQ(onSection.GetPlane().GetNormal(), c.plane.GetNormal());
        EXPECT_EQ(onSection.GetPlane().D(), c.plane.D());
        EXPECT_EQ(onSection.GetPoints(), points);
        EXPECT_EQ(onSection.GetSection(), &sections.token);
        EXPECT_EQ(onSection.GetSeries(), images[0]->GetSeries());
        EXPECT_EQ(onSection.MovePointOnSection(0, {1, 2, 12}, sections.Section(c.plane)), 2);
        onSection.SetPoint(0, points[0]);
    }
}

}
