// Equality of thumbnail references: the same alternative and the same objects; MPR objects by the
// section they describe (image reference and plane of the first point group, the plane in either
// orientation); a null measurement equals only another null one.
#include "tests/thumbnails/items/ItemScene.h"

#include <gtest/gtest.h>

namespace itemstest {
namespace {

using ThumbObjectEquality = ItemScene;

// Takes the measurement by value and moves it into the reference, so a temporary, a shared pointer
// or nullptr can be passed alike. A null one still gives the MPR alternative, not an empty
// reference.
ThumbObject Mpr(MeasurementPtr measurement)
{
    return ThumbObject(std::in_place_index<ThumbObject::kMPRObject>, std::move(measurement));
}

// The measurements in the table are separate objects, so a comparison of pointers would fail the
// rows that expect equality. What counts is the series or image referred to, together with the
// plane.
TEST_F(ThumbObjectEquality, MprObjectsAreEqualWhenTheyDescribeTheSameSection)
{
    const ImagePtr first = AddImage();
    const ImagePtr second = AddImage("MR_small.dcm");
    ASSERT_TRUE(first && second);
    // Another series of the study, with an image of the same sample as the first.
    const SeriesPtr otherSeries = studytest::SampleStore::MakeSeries(study, kRoot + "1.2", 2);
    const ObjectPtr otherObject = StoreCopy("CT_small.dcm", kRoot + "2.100");
    ASSERT_TRUE(otherObject);
    // The second series needs an image of its own, so that it differs from the first by identity
    // and not by being empty.
    ASSERT_TRUE(studytest::SampleStore::AddImage(otherSeries, otherObject));
    // The normal has unit length, since 0.36 + 0.64 = 1. The opposite plane negates all four
    // coefficients and so contains the same points; its -0.0 also has to compare equal to 0.0.
    const zolib::Plane plane(0.0, 0.6, 0.8, -12.5);
    const zolib::Plane opposite(-0.0, -0.6, -0.8, 12.5);
    // Made without an image, so it refers to the series. That is why the row with an image of this
    // very series and the same plane still expects a difference.
    const ThumbObject reference = Mpr(MakeSectionMeasurement(plane));
    struct Case {
        const char* what;
        MeasurementPtr other;
        bool equal;
    };
    // Moving the last coefficient from -12.5 to -13.0 shifts the plane by 0.5. Negating the normal
    // alone keeps the orientation's line but puts the plane on the other side of the origin, so it
    // must not pass for the opposite plane.
    const Case cases[] = {
        {"another measurement on the same series and plane", MakeSectionMeasurement(plane), true},
        {"the opposite plane", MakeSectionMeasurement(opposite), true},
        {"another plane", MakeSectionMeasurement(zolib::Plane(0.0, 0.6, 0.8, -13.0)), false},
        {"only the normal negated", MakeSectionMeasurement(zolib::Plane(0.0, -0.6, -0.8, -12.5)), false},
        {"an image of the series", MakeSectionMeasurement(plane, first), false},
        {"another series with the same plane", MakeSectionMeasurement(plane, nullptr, otherSeries), false},
        {"no measurement", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair is compared in both directions, since equality has to be symmetric. This
        // matters most for the null row, where the null measurement is once on the right and once
        // on the left.
        EXPECT_EQ(reference == Mpr(c.other), c.equal);
        EXPECT_EQ(Mpr(c.other) == reference, c.equal);
    }
    // Two measurements on the same image compare their planes; on other images they differ.
    EXPECT_TRUE(Mpr(MakeSectionMeasurement(plane, first)) == Mpr(MakeSectionMeasurement(opposite, first)));
    // The planes are identical here, so the different image alone has to make the result false.
    EXPECT_FALSE(Mpr(MakeSectionMeasurement(plane, first)) == Mpr(MakeSectionMeasurement(plane, second)));
    EXPECT_TRUE(Mpr(nullptr) == Mpr(nullptr));
}

// Outside the MPR alternative, objects are compared by identity, and the missing-object
// alternative by its count. Two null references of the same alternative are equal.
TEST_F(ThumbObjectEquality, OtherAlternativesCompareTheirObjects)
{
    const ImagePtr image = AddImage();
    const ImagePtr other = AddImage("MR_small.dcm");
    ASSERT_TRUE(image && other);
    const SelectionPtr selection(new StandInSelection());
    // Both selections are made the same way, so they can be told apart just by being different
    // objects.
    const SelectionPtr otherSelection(new StandInSelection());
    const VirtualImagePtr placeholder = MakeVirtualImage(1);
    const ObjectPtr object(new StandInObject());
    using T = ThumbObject;
    struct Case {
        const char* what;
        ThumbObject left;
        ThumbObject right;
        bool equal;
    };
    // In the rows that set an image against its key-object item, the selection is null and the
    // image is the same. The alternative is thus the sole difference, and it has to be enough.
    const Case cases[] = {
        {"two empty references", T(), T(), true},
        {"the same image", T(std::in_place_index<T::kImage>, image), T(std::in_place_index<T::kImage>, image), true},
        {"two images", T(std::in_place_index<T::kImage>, image), T(std::in_place_index<T::kImage>, other), false},
        {"null and an image", T(std::in_place_index<T::kImage>), T(std::in_place_index<T::kImage>, image), false},
        {"two null images", T(std::in_place_index<T::kImage>), T(std::in_place_index<T::kImage>), true},
        // Both of the key-object pair count.
        {"the same pair", T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}),
         T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}), true},
        {"another selection", T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}),
         T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{otherSelection, image}), false},
        {"another image of the selection",
         T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{selection, image}),
         T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{selection, other}), false},
        {"the same placeholder pair",
         T(std::in_place_index<T::kKeyObjectVirtualImage>, ThumbKeyObjectVirtualImage{selection, placeholder}),
         T(std::in_place_index<T::kKeyObjectVirtualImage>, ThumbKeyObjectVirtualImage{selection, placeholder}), true},
        {"equal counts", T(std::in_place_index<T::kMissingObjects>, ThumbMissingObjects{4}),
         T(std::in_place_index<T::kMissingObjects>, ThumbMissingObjects{4}), true},
        {"other counts", T(std::in_place_index<T::kMissingObjects>, ThumbMissingObjects{4}),
         T(std::in_place_index<T::kMissingObjects>, ThumbMissingObjects{5}), false},
        {"the same object", T(std::in_place_index<T::kOtherObject>, object),
         T(std::in_place_index<T::kOtherObject>, object), true},
        // The alternative counts before the objects: an image is no key-object item of it, and a
        // placeholder no key-object placeholder.
        {"image and its key-object item", T(std::in_place_index<T::kImage>, image),
         T(std::in_place_index<T::kKeyObjectImage>, ThumbKeyObjectImage{nullptr, image}), false},
        {"placeholder and its key-object item", T(std::in_place_index<T::kVirtualImage>, placeholder),
         T(std::in_place_index<T::kKeyObjectVirtualImage>, ThumbKeyObjectVirtualImage{nullptr, placeholder}), false},
        {"an empty reference and no count", T(), T(std::in_place_index<T::kMissingObjects>), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.right == c.left, c.equal);
    }
    // Items compare their references, whatever status they cached.
    CThumbItemInfo cached(image);
    // Gives one item a cached status while the fresh item compared with it has none, so the two
    // differ in nothing but the cache.
    cached.GetLoadStatus();
    EXPECT_TRUE(cached == CThumbItemInfo(image));
}

}
}
