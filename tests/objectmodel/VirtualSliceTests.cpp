// The keys of displayable slices: what each holds, their equality, and their order by kind and
// then by the address of the object held, as an ordered map of keys relies on it.
#include "objectmodel/VirtualSlice.h"

#include "objectmodel/Image.h"
#include "objectmodel/VirtualImage_C.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace virtualslicetest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using PlaceholderPtr = utility::intrusive_ptr<odm::VirtualImage_C>;
using odm::VirtualSlice;

// Images made here differ in their UID alone; slice number and position are the same for all.
ImagePtr SliceImage(const std::string& uid)
{
    return seriesstandin::AsImage(seriesstandin::MakeImage(seriesstandin::AxialSpec(uid, 1, 0.0)));
}

PlaceholderPtr SlicePlaceholder(const std::string& uid)
{
    return PlaceholderPtr(new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, 1, nullptr, nullptr,
                                                  seriesstandin::MakeObject(uid)));
}

// For each state both getters are checked, so a key that holds one kind must also answer null for
// the other.
TEST(VirtualSliceKey, HoldsNothingAnImageOrAPlaceholder)
{
    const ImagePtr image = SliceImage("1.2.826.0.1.3680043.10.543.17.1");
    const PlaceholderPtr placeholder = SlicePlaceholder("1.2.826.0.1.3680043.10.543.17.2");

    const VirtualSlice empty;
    EXPECT_EQ(empty.GetKind(), VirtualSlice::Kind::None);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.GetImage());
    EXPECT_FALSE(empty.GetVirtualImage());

    const VirtualSlice ofImage(image);
    EXPECT_EQ(ofImage.GetKind(), VirtualSlice::Kind::Image);
    EXPECT_EQ(ofImage.GetImage(), image);
    EXPECT_FALSE(ofImage.GetVirtualImage());

    const VirtualSlice ofPlaceholder(placeholder);
    EXPECT_EQ(ofPlaceholder.GetKind(), VirtualSlice::Kind::VirtualImage);
    EXPECT_EQ(ofPlaceholder.GetVirtualImage(), placeholder);
    EXPECT_FALSE(ofPlaceholder.GetImage());

    // Null objects make empty keys.
    EXPECT_TRUE(VirtualSlice(ImagePtr()).IsEmpty());
    // The null pointer's static type picks the constructor, yet the key's kind must still come out
    // as None.
    EXPECT_TRUE(VirtualSlice(PlaceholderPtr()).IsEmpty());
}

TEST(VirtualSliceKey, AKeyCountsItsObjectAndCopiesShareIt)
{
    // This pointer keeps the object alive to the end of the test, so the raw address stays valid
    // and cannot be reused by another object.
    const ImagePtr image = SliceImage("1.2.826.0.1.3680043.10.543.17.3");
    const odm::Image* raw = image.get();
    VirtualSlice copy;
    {
        // The braces matter: with ImagePtr(image) in parentheses the line would declare a function
        // named key instead of a variable.
        const VirtualSlice key(ImagePtr{image});
        copy = key;
    }
    EXPECT_EQ(copy.GetImage().get(), raw);
    EXPECT_EQ(copy, VirtualSlice(image));
}

TEST(VirtualSliceKey, KeysOrderByKindThenByTheAddressHeld)
{
    // The two vectors keep all six objects alive, so their addresses stay distinct and fixed while
    // keys are ordered by them.
    std::vector<ImagePtr> images;
    std::vector<PlaceholderPtr> placeholders;
    for (int i = 0; i < 3; ++i) {
        images.push_back(SliceImage("1.2.826.0.1.3680043.10.543.17.1" + std::to_string(i)));
        placeholders.push_back(SlicePlaceholder("1.2.826.0.1.3680043.10.543.17.2" + std::to_string(i)));
    }
    // The expected order: the empty key, the images by address, the placeholders by address.
    std::vector<const void*> imageAddresses;
    std::vector<const void*> placeholderAddresses;
    for (const ImagePtr& image : images)
        imageAddresses.push_back(image.get());
    for (const PlaceholderPtr& placeholder : placeholders)
        placeholderAddresses.push_back(placeholder.get());
    // std::less gives a total order even for pointers to unrelated objects, which the built-in <
    // does not promise.
    std::sort(imageAddresses.begin(), imageAddresses.end(), std::less<const void*>{});
    std::sort(placeholderAddresses.begin(), placeholderAddresses.end(), std::less<const void*>{});

    // Given in an order that interleaves the kinds, with duplicates and two empty keys.
    std::map<VirtualSlice, int> marks;
    int mark = 0;
    for (int i = 2; i >= 0; --i) {
        // Marks count up over the whole sequence: index 2 gets 1 and 2, index 1 gets 3 and 4,
        // index 0 gets 5 and 6, the placeholder first each time.
        marks[VirtualSlice(placeholders[static_cast<std::size_t>(i)])] = ++mark;
        marks[VirtualSlice(images[static_cast<std::size_t>(i)])] = ++mark;
    }
    marks[VirtualSlice()] = ++mark;
    // A key made from a null image must land on the default key's entry, replacing its 7 with 8.
    marks[VirtualSlice(ImagePtr())] = ++mark;
    marks[VirtualSlice(images[1])] = ++mark;

    // Nine writes leave seven entries: three images, three placeholders and one empty key. The
    // second empty key and the repeated images[1] add none.
    ASSERT_EQ(marks.size(), 7u) << "one entry per object and one for all empty keys";
    std::vector<const void*> order;
    std::vector<VirtualSlice::Kind> kinds;
    for (const auto& [key, value] : marks) {
        kinds.push_back(key.GetKind());
        // An empty key falls through to the placeholder getter and yields null, which matches the
        // leading nullptr in the expected order.
        order.push_back(key.GetImage() ? static_cast<const void*>(key.GetImage().get())
                                       : static_cast<const void*>(key.GetVirtualImage().get()));
    }
    using Kind = VirtualSlice::Kind;
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::None, Kind::Image, Kind::Image, Kind::Image, Kind::VirtualImage,
                                        Kind::VirtualImage, Kind::VirtualImage}));
    std::vector<const void*> expected{nullptr};
    expected.insert(expected.end(), imageAddresses.begin(), imageAddresses.end());
    expected.insert(expected.end(), placeholderAddresses.begin(), placeholderAddresses.end());
    EXPECT_EQ(order, expected);
    // The later marks replaced the earlier ones of the same key.
    EXPECT_EQ(marks[VirtualSlice()], 8);
    // Image 1 was first marked 4 and then 9. Because operator[] inserts a zero for an absent key,
    // a failed lookup would show up as 0.
    EXPECT_EQ(marks[VirtualSlice(images[1])], 9);
}

TEST(VirtualSliceKey, EqualityComparesKindAndObject)
{
    const ImagePtr image = SliceImage("1.2.826.0.1.3680043.10.543.17.4");
    const ImagePtr other = SliceImage("1.2.826.0.1.3680043.10.543.17.5");
    // The placeholder deliberately shares its UID with the first image, so the inequality below
    // has to come from the kind or the object held, not from the UID.
    const PlaceholderPtr placeholder = SlicePlaceholder("1.2.826.0.1.3680043.10.543.17.4");
    EXPECT_EQ(VirtualSlice(image), VirtualSlice(image));
    EXPECT_NE(VirtualSlice(image), VirtualSlice(other));
    EXPECT_NE(VirtualSlice(image), VirtualSlice(placeholder));
    EXPECT_NE(VirtualSlice(image), VirtualSlice());
    EXPECT_EQ(VirtualSlice(), VirtualSlice(PlaceholderPtr()));
    // A key must not sort before itself, or std::map could not recognise equal keys.
    EXPECT_FALSE(VirtualSlice() < VirtualSlice());
    EXPECT_TRUE(VirtualSlice() < VirtualSlice(placeholder));
    // This holds wherever the two objects lie in memory, because the kind is compared before the
    // address.
    EXPECT_TRUE(VirtualSlice(image) < VirtualSlice(placeholder));
}

}
