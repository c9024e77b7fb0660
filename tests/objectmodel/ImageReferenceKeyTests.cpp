/*
 * Checks how image keys made of a class UID, an instance UID and a frame number are ordered and
 * compared, first pair by pair and then as keys of a std::map. The map finds its entries by the
 * less-than operator alone, so the order shown by the pairs is what its lookups rest on.
 */
#include "objectmodel/ImageReferenceKey.h"

#include <gtest/gtest.h>

#include <map>

using odm::ImageReferenceKey;

namespace {

TEST(ImageReferenceKey, OrdersByClassThenInstanceThenFrame)
{
    struct Case {
        ImageReferenceKey lower;
        ImageReferenceKey higher;
    };
    // Several pairs set the later parts against the deciding one: "1.2" with instance "9" and
    // frame 5 still comes before "1.2.3" with instance "1" and frame 0.
    const Case cases[] = {
        {{"1.2.3", "4.5", 0}, {"1.2.3", "4.5", 1}},
        {{"1.2", "9", 5}, {"1.2.3", "1", 0}},            // a class prefix sorts first
        {{"1.2.3", "4.5", 9}, {"1.2.3", "4.51", 0}},     // an instance prefix sorts first
        {{"1.2.3", "4.5", 2}, {"1.2.4", "0", 0}},
        {{"1.2.3", "4.5", -1}, {"1.2.3", "4.5", 0}},     // frame numbers compare as signed
        {{"", "", 0}, {"1", "", 0}},
        {{"1.2", "\x7f", 0}, {"1.2", "\x80", 0}},        // bytes compare unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower.classUID + " " + c.lower.instanceUID + " / " + c.higher.classUID + " " +
                     c.higher.instanceUID);
        EXPECT_TRUE(c.lower < c.higher);
        EXPECT_FALSE(c.higher < c.lower);
        EXPECT_FALSE(c.lower == c.higher);
    }
}

TEST(ImageReferenceKey, EqualOnlyWhenAllThreePartsAre)
{
    const ImageReferenceKey key("1.2.840.10008.5.1.4.1.1.2", "1.3.6.1.4.1.5962.1.1.1", 3);
    EXPECT_TRUE(key == ImageReferenceKey("1.2.840.10008.5.1.4.1.1.2", "1.3.6.1.4.1.5962.1.1.1", 3));
    EXPECT_FALSE(key < ImageReferenceKey(key));
    EXPECT_FALSE(key == ImageReferenceKey("1.2.840.10008.5.1.4.1.1.2", "1.3.6.1.4.1.5962.1.1.1", 4));
    // The instance UID is only longer by one digit, so a comparison that stopped at the shorter
    // length would take the two for equal.
    EXPECT_FALSE(key == ImageReferenceKey("1.2.840.10008.5.1.4.1.1.2", "1.3.6.1.4.1.5962.1.1.10", 3));
    EXPECT_FALSE(key == ImageReferenceKey("1.2.840.10008.5.1.4.1.1.4", "1.3.6.1.4.1.5962.1.1.1", 3));
    // A UID holding a zero byte is compared over its full length.
    EXPECT_FALSE(ImageReferenceKey(std::string("1\0a", 3), "2", 0) == ImageReferenceKey(std::string("1\0b", 3), "2", 0));
}

TEST(ImageReferenceKey, FindsImagesInAnOrderedMap)
{
    std::map<ImageReferenceKey, int> images;
    images[{"1.2", "3", 0}] = 1;
    images[{"1.2", "3", 1}] = 2;
    images[{"1.2", "30", 0}] = 3;
    // Repeats the first key, so the value 1 becomes 4 and the size stays at three.
    images[{"1.2", "3", 0}] = 4;
    EXPECT_EQ(images.size(), 3u);
    EXPECT_EQ(images.at({"1.2", "3", 0}), 4);
    EXPECT_EQ(images.count({"1.2", "3", 2}), 0u);
}

}
