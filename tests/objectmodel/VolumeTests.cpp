// Volumes: the patient-space box of a list's images (planes, stacks, localizers, images without
// geometry, recomputation), the default answers without bounds, the stored range of the middle
// image, and the box of pydicom's four CT2 images against the corners their attributes give.
#include "objectmodel/Volume_C.h"

#include "objectmodel/CompareImages.h"
#include "tests/objectmodel/ListTestImages.h"
#include "tests/objectmodel/TestFiles.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ListPtr = utility::intrusive_ptr<odm::ImageList_C>;

// The tolerance applies to each axis by itself, not to the distance between the points, and the
// checks don't stop the test, so a wrong point reports every axis that is off.
void ExpectPoint(const zolib::Point3& actual, const zolib::Point3& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An image whose 100 x 100 mm plane starts (outer corner) at (x0, y0, z).
ImagePtr PlaneImage(double x0, double y0, double z, std::int32_t instance, bool localizer = false)
{
    auto image = listtest::MakeImage();
    image->SetInstanceNumber(instance);
    image->SetLocalizer(localizer);
    // The first pixel's centre lies half a pixel (5 mm) inside the corner.
    image->SetPlaneGeometry(listtest::MakePlane({x0 + 5.0, y0 + 5.0, z}));
    return image;
}

// Builds every list these tests use, with sorting by position; an empty vector gives a list
// without images, which is a different input from a null list.
ListPtr MakeList(const std::vector<ImagePtr>& images)
{
    return ListPtr(new odm::ImageList_C(images, odm::SortMode::kPosition));
}

// GetMin and GetMax answer this cube when nothing gives a box. It is symmetric about the origin,
// so the centre of (0, 0, 0) expected beside it is its midpoint.
const zolib::Point3 kDefaultMin(-100.0, -100.0, -100.0);
const zolib::Point3 kDefaultMax(100.0, 100.0, 100.0);

// Without bounds the getters differ on purpose: GetMin and GetMax answer the default cube, while
// GetBounds sets both of its points to the origin. A caller can tell neither answer from a real
// box, so HasBounds has to be asked first.
void ExpectNoBounds(odm::Volume_C& volume)
{
    EXPECT_FALSE(volume.HasBounds());
    ExpectPoint(volume.GetMin(), kDefaultMin);
    ExpectPoint(volume.GetMax(), kDefaultMax);
    ExpectPoint(volume.GetCenter(), {});
    // Starting at 1 rather than 0 proves that GetBounds writes both points even when it has no box
    // to give.
    zolib::Point3 minimum(1.0, 1.0, 1.0);
    zolib::Point3 maximum(1.0, 1.0, 1.0);
    volume.GetBounds(minimum, maximum);
    ExpectPoint(minimum, {});
    ExpectPoint(maximum, {});
}

TEST(Volume, WithoutImagesThereAreNoBounds)
{
    odm::Volume_C volume;
    ExpectNoBounds(volume);
    volume.SetImageList(MakeList({}));
    ExpectNoBounds(volume);
    // Images without geometry, and localizers, give no box either.
    volume.SetImageList(MakeList({listtest::MakeImage(), listtest::MakeImage()}));
    ExpectNoBounds(volume);
    // Both planes are valid and would give a box of 100 x 100 x 10 mm, so it is the localizer flag
    // alone that keeps them out.
    volume.SetImageList(MakeList({PlaneImage(0, 0, 0, 1, true), PlaneImage(0, 0, 10, 2, true)}));
    ExpectNoBounds(volume);
    // The empty range is inverted, with its minimum above its maximum, so it can't be mistaken for
    // the range of real pixels.
    EXPECT_EQ(volume.GetMinStoredValue(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(volume.GetMaxStoredValue(), std::numeric_limits<std::int32_t>::min());
    // A null list is valid input and answers like a volume that was never given one.
    volume.SetImageList(nullptr);
    ExpectNoBounds(volume);
}

TEST(Volume, ImagesInOnePlaneSpanAPlaneWidenedForCallersThatNeedABox)
{
    odm::Volume_C volume;
    // The first image covers 0 to 100 on x and y, the second 50 to 150 on x and 20 to 120 on y.
    // Their union is 0 to 150 by 0 to 120, and z stays flat at 7.
    volume.SetImageList(MakeList({PlaneImage(0, 0, 7, 1), PlaneImage(50, 20, 7, 2)}));
    ASSERT_TRUE(volume.HasBounds());
    ExpectPoint(volume.GetMin(), {0, 0, 7});
    ExpectPoint(volume.GetMax(), {150, 120, 7});
    ExpectPoint(volume.GetCenter(), {75, 60, 7});
    zolib::Point3 minimum;
    zolib::Point3 maximum;
    volume.GetBounds(minimum, maximum);
    // Only GetBounds widens the flat axis, by 0.005 mm to each side; GetMin and GetMax above still
    // answer 7 for both ends.
    ExpectPoint(minimum, {0, 0, 7 - 0.005});
    ExpectPoint(maximum, {150, 120, 7 + 0.005});
    EXPECT_NEAR(maximum.z - minimum.z, 0.01, 1e-12);
}

TEST(Volume, AStackSpansAllThreeAxesAndLocalizersAreLeftOut)
{
    odm::Volume_C volume;
    // The planes come out of z order, as 0, 20, 10, to show that the box doesn't depend on it. If
    // the localizer counted, the minimum would fall to -500 on x and y and the maximum would rise
    // to 300 on z.
    volume.SetImageList(MakeList({PlaneImage(0, 0, 0, 1), PlaneImage(0, 0, 20, 3), PlaneImage(0, 0, 10, 2),
                                  PlaneImage(-500, -500, 300, 4, true), listtest::MakeImage()}));
    ASSERT_TRUE(volume.HasBounds());
    zolib::Point3 minimum;
    zolib::Point3 maximum;
    volume.GetBounds(minimum, maximum);
    // No axis is flat here, so GetBounds answers the exact extent without the 0.005 mm margin.
    ExpectPoint(minimum, {0, 0, 0});
    ExpectPoint(maximum, {100, 100, 20});
}

TEST(Volume, RecomputeFollowsChangedGeometry)
{
    // The test keeps its own pointers to the images because it changes one of them after the list
    // has been handed over.
    const ImagePtr a = PlaneImage(0, 0, 0, 1);
    const ImagePtr b = PlaneImage(0, 0, 10, 2);
    odm::Volume_C volume;
    volume.SetImageList(MakeList({a, b}));
    ExpectPoint(volume.GetMax(), {100, 100, 10});
    // MakePlane takes the centre of the first pixel, so (5, 5, 40) puts the outer corner at (0, 0,
    // 40): the image only moves along z, from 10 to 40.
    b->SetPlaneGeometry(listtest::MakePlane({5, 5, 40}));
    // Bounds are kept until asked to compute them again.
    ExpectPoint(volume.GetMax(), {100, 100, 10});
    // Recompute works on the list already set; the list need not be set again after a geometry
    // change.
    volume.Recompute();
    ExpectPoint(volume.GetMax(), {100, 100, 40});
}

TEST(Volume, StoredRangeOfTheMiddleImageIsComputedOncePerVolume)
{
    // Makes images that differ in slope and largest stored value, so that the range a volume
    // answers tells which image it was taken from. The smallest value is 3 for all of them.
    auto withSource = [](double z, std::int32_t instance, double slope, std::int32_t largest) {
        ImagePtr image = PlaneImage(0, 0, z, instance);
        image->SetFrameSource(listtest::MakeSource(slope, 0.0, 16, 3, largest));
        return image;
    };
    odm::Volume_C volume;
    // The largest values 100, 200 and 300 are distinct, so an answer of 200 can only come from the
    // second of the three images.
    volume.SetImageList(MakeList({withSource(0, 1, 1.0, 100), withSource(10, 2, 1.0, 200), withSource(20, 3, 1.0, 300)}));
    EXPECT_EQ(volume.GetMaxStoredValue(), 200);
    EXPECT_EQ(volume.GetMinStoredValue(), 3);
    // Another list, whose middle image is normalized: the volume keeps its first answer.
    volume.SetImageList(MakeList({withSource(0, 1, 1.0, 100), withSource(10, 2, 2.0, 200)}));
    // A range computed afresh from the new list would give 65535, as the next volume shows.
    // Setting a list therefore renews the bounds but not the stored range.
    EXPECT_EQ(volume.GetMaxStoredValue(), 200);

    // A new volume has no earlier answer to keep. With two images the middle one is the second,
    // whose slope of 2 makes the range 0 to 65535 instead of 3 to 200.
    odm::Volume_C normalizing;
    normalizing.SetImageList(MakeList({withSource(0, 1, 1.0, 100), withSource(10, 2, 2.0, 200)}));
    EXPECT_EQ(normalizing.GetMaxStoredValue(), 65535);
    EXPECT_EQ(normalizing.GetMinStoredValue(), 0);
}

// The outer corners of an image from Image Position, Image Orientation, Pixel Spacing, Rows and
// Columns, and the plane record built from the same attributes.
struct CtImage {
    // In order: the corner at the first pixel, the one along the row, the one down the column, and
    // the one opposite the first.
    zolib::Point3 corners[4];
    std::unique_ptr<ImagePlaneGeometry> geometry;
};

// Answers false when the file can't be loaded, an attribute or one of its values is missing, or
// the plane record refuses the values. The first two leave out untouched, since it is filled only
// after every attribute has been read.
bool ReadCtImage(const std::string& path, CtImage& out)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return false;
    DcmDataset& data = *file.getDataset();
    Float64 position[3];
    Float64 orientation[6];
    Float64 spacing[2];
    Uint16 rows = 0;
    Uint16 columns = 0;
    for (unsigned long i = 0; i < 3; ++i)
        if (data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).bad())
            return false;
    for (unsigned long i = 0; i < 6; ++i)
        if (data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).bad())
            return false;
    for (unsigned long i = 0; i < 2; ++i)
        if (data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i).bad())
            return false;
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad())
        return false;
    const zolib::Point3 origin(position[0], position[1], position[2]);
    const zolib::Point3 row(orientation[0], orientation[1], orientation[2]);
    const zolib::Point3 column(orientation[3], orientation[4], orientation[5]);
    // Pixel Spacing gives the distance between rows first, then between columns.
    const double rowSpacing = spacing[0];
    const double columnSpacing = spacing[1];
    // Image Position is the centre of the first pixel, so the outer corner lies half a pixel back
    // in both directions. Steps along a row go from column to column and so use the column
    // spacing.
    const zolib::Point3 corner = origin - row * (columnSpacing / 2) - column * (rowSpacing / 2);
    // The extent counts whole pixels, edge to edge: 512 columns of 0.5 mm would give 256 mm, not
    // the 255.5 mm between the outermost centres.
    const zolib::Point3 across = row * (columnSpacing * columns);
    const zolib::Point3 down = column * (rowSpacing * rows);
    out.corners[0] = corner;
    out.corners[1] = corner + across;
    out.corners[2] = corner + down;
    out.corners[3] = corner + across + down;
    out.geometry = std::make_unique<ImagePlaneGeometry>();
    // The arguments go columns before rows, the reverse of the order in Pixel Spacing, so counts
    // and spacings must be swapped together.
    return out.geometry->SetFromPositionAndOrientation(columns, rows, columnSpacing, rowSpacing, origin, row, column);
}

TEST(Volume, BoundsOfFourCtImagesAreTheCornersOfTheirAttributes)
{
    const char* names[] = {"17106", "17136", "17166", "17196"};
    std::vector<ImagePtr> images;
    // The search starts inverted, so the first corner replaces both ends. The negated maximum is
    // the lowest double; numeric_limits<double>::min() would be a tiny positive number and hide
    // negative coordinates.
    zolib::Point3 minimum(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::max());
    zolib::Point3 maximum = minimum * -1.0;
    std::int32_t instance = 0;
    for (const char* name : names) {
        CtImage ct;
        ASSERT_TRUE(ReadCtImage(objectmodeltest::PydicomFile(std::string("dicomdirtests/77654033/CT2/") + name), ct))
            << name;
        for (const zolib::Point3& corner : ct.corners) {
            minimum = {std::min(minimum.x, corner.x), std::min(minimum.y, corner.y), std::min(minimum.z, corner.z)};
            maximum = {std::max(maximum.x, corner.x), std::max(maximum.y, corner.y), std::max(maximum.z, corner.z)};
        }
        auto image = listtest::MakeImage();
        image->SetInstanceNumber(++instance);
        // The move leaves ct without its geometry, which is harmless because ct is made anew for
        // each file and its corners have already been used.
        image->SetPlaneGeometry(std::move(ct.geometry));
        images.push_back(image);
    }
    // A localizer of the other CT series does not widen the box.
    CtImage localizer;
    // The localizer's corners are not folded into minimum and maximum, so a volume that counted it
    // would miss the expected box wherever it reaches outside.
    ASSERT_TRUE(ReadCtImage(objectmodeltest::PydicomFile("dicomdirtests/98892001/CT2N/6924"), localizer));
    auto scout = listtest::MakeImage();
    scout->SetLocalizer(true);
    scout->SetPlaneGeometry(std::move(localizer.geometry));
    images.push_back(scout);

    odm::Volume_C volume;
    volume.SetImageList(MakeList(images));
    ASSERT_TRUE(volume.HasBounds());
    // The expected corners and the volume's box come from separate floating-point calculations on
    // the file's values, hence a wider tolerance than the default. It is still far below the 0.005
    // mm by which a flat axis is widened.
    ExpectPoint(volume.GetMin(), minimum, 1e-6);
    ExpectPoint(volume.GetMax(), maximum, 1e-6);
    ExpectPoint(volume.GetCenter(), (minimum + maximum) / 2.0, 1e-6);
    // The four images lie 205 mm apart at most along z: no axis is widened.
    zolib::Point3 low;
    zolib::Point3 high;
    volume.GetBounds(low, high);
    ExpectPoint(low, minimum, 1e-6);
    ExpectPoint(high, maximum, 1e-6);
}

}
