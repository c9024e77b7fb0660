/*
 * Exercises how a curve stores its dimensions and turns raw bytes into values. A dimension is
 * created for one curve and takes the point count and value representation from it when SetData
 * runs, so both are set on the curve beforehand. DistributeCurveData goes one step further and
 * deals interleaved samples out to the dimensions whose descriptor marks them as stored.
 */
#include "objectmodel/Curve_C.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <cstring>

using odm::Curve_C;

namespace {

std::unique_ptr<Curve_C::CurveDimension> Dimension(Curve_C& curve, std::int32_t index, std::int32_t descriptor)
{
    auto dimension = std::make_unique<Curve_C::CurveDimension>(curve);
    dimension->index = index;
    dimension->dataDescriptor = descriptor;
    return dimension;
}

// AddDimension returns the index it used, or -1 for a null pointer or a negative index. Placing
// index 2 in an empty curve grows the list to three entries and leaves 0 and 1 null.
TEST(Curve, DimensionsArePlacedByIndexAndReplaced)
{
    Curve_C curve;
    EXPECT_EQ(curve.AddDimension(nullptr), -1);
    EXPECT_EQ(curve.AddDimension(Dimension(curve, -2, 0)), -1);
    EXPECT_EQ(curve.AddDimension(Dimension(curve, 2, 0)), 2);
    EXPECT_EQ(curve.GetDimension(0), nullptr);
    EXPECT_EQ(curve.GetDimension(3), nullptr);
    EXPECT_EQ(curve.GetDimension(-1), nullptr);
    auto replacement = Dimension(curve, 2, 7);
    // Taken before the move, which gives the ownership away; the address later shows that the new
    // dimension itself sits in the slot.
    const Curve_C::CurveDimension* second = replacement.get();
    EXPECT_EQ(curve.AddDimension(std::move(replacement)), 2);
    EXPECT_EQ(curve.GetDimension(2), second);
    EXPECT_EQ(curve.GetDimension(2)->dataDescriptor, 7);
    // Still three: the second dimension with index 2 took the place of the first instead of being
    // appended.
    EXPECT_EQ(curve.dimensions.size(), 3u);
}

TEST(Curve, SamplesConvertByValueRepresentation)
{
    struct Case {
        std::int32_t representation;
        std::vector<std::uint8_t> bytes;  // two samples, little-endian
        double first;
        double second;
    };
    // The first two cases share their bytes, so only the representation decides between 65535 and
    // -1.
    const Case cases[] = {
        {Curve_C::kUnsigned16, {0xFF, 0xFF, 0x02, 0x00}, 65535.0, 2.0},
        {Curve_C::kSigned16, {0xFF, 0xFF, 0x02, 0x00}, -1.0, 2.0},
        {Curve_C::kSigned32, {0xFE, 0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x00, 0x00}, -2.0, 16.0},
        {Curve_C::kFloat32, {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x20, 0xC1}, 1.5, -10.0},
        {Curve_C::kFloat64, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0, 0, 0, 0, 0x24, 0xC0}, 1.5, -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.representation);
        Curve_C curve;
        curve.pointCount = 2;
        curve.valueRepresentation = c.representation;
        Curve_C::CurveDimension dimension(curve);
        ASSERT_TRUE(dimension.SetData(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(dimension.values, (std::vector<double>{c.first, c.second}));
        // The source bytes are kept unconverted next to the values.
        EXPECT_EQ(dimension.rawData, c.bytes);
    }
}

TEST(Curve, DataShorterThanThePointCountIsRefused)
{
    Curve_C curve;
    curve.pointCount = 1000;  // as a file may claim
    curve.valueRepresentation = Curve_C::kFloat64;
    Curve_C::CurveDimension dimension(curve);
    // One byte short: 1000 points of 8 bytes need 8000.
    const std::vector<std::uint8_t> bytes(7999);
    EXPECT_FALSE(dimension.SetData(bytes.data(), bytes.size()));
    // The length is checked before anything is stored, so a false point count in a file does not
    // lead to an allocation of that size.
    EXPECT_TRUE(dimension.values.empty());
    EXPECT_TRUE(dimension.rawData.empty());
    EXPECT_FALSE(dimension.SetData(nullptr, 0));
    curve.valueRepresentation = 9;  // unknown: values stay 0
    EXPECT_FALSE(dimension.SetData(bytes.data(), bytes.size()));
    // Unlike the short data above, an unknown representation does size the values to the point
    // count, although the call also returns false.
    EXPECT_EQ(dimension.values, std::vector<double>(1000, 0.0));
}

// Curve Data written into a toolkit data set and read back, then split among the dimensions.
TEST(Curve, InterleavedCurveDataGoesToTheDimensionsThatHoldValues)
{
    const Sint16 samples[] = {1, -1, 2, -2, 3, -3};  // three points of two stored dimensions
    DcmDataset data;
    ASSERT_TRUE(data.putAndInsertUint16(DcmTagKey(0x5000, 0x0010), 3).good());
    // The samples are signed but OW data is written as unsigned words; the cast keeps the bits,
    // and kSigned16 restores the sign later.
    ASSERT_TRUE(data.putAndInsertUint16Array(DcmTag(0x5000, 0x3000, EVR_OW),
                                             reinterpret_cast<const Uint16*>(samples), 6).good());
    Uint16 points = 0;
    ASSERT_TRUE(data.findAndGetUint16(DcmTagKey(0x5000, 0x0010), points).good());
    const Uint16* words = nullptr;
    unsigned long wordCount = 0;
    ASSERT_TRUE(data.findAndGetUint16Array(DcmTagKey(0x5000, 0x3000), words, &wordCount).good());
    const void* bytes = words;
    // DistributeCurveData takes a length in bytes: 6 words make 12.
    const std::size_t length = wordCount * 2;

    struct Case {
        const char* name;
        std::vector<std::int32_t> descriptors;  // per dimension index
        std::vector<std::vector<double>> values;
    };
    // A descriptor of 1 marks a dimension as stored in the data, 0 as absent from it. With two
    // stored dimensions the samples alternate between them; with one there is nothing to skip, so
    // it takes the first three samples, 1, -1 and 2, and the rest stay unused.
    const Case cases[] = {
        {"both stored", {1, 1}, {{1, 2, 3}, {-1, -2, -3}}},
        // Only the second is stored: it takes every sample of the data.
        {"second alone", {0, 1}, {{}, {1, -1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curve_C curve;
        curve.pointCount = points;
        curve.valueRepresentation = Curve_C::kSigned16;
        for (std::size_t i = 0; i < c.descriptors.size(); ++i)
            curve.AddDimension(Dimension(curve, static_cast<std::int32_t>(i), c.descriptors[i]));
        ASSERT_TRUE(curve.DistributeCurveData(bytes, length));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(curve.GetDimension(static_cast<std::int32_t>(i))->values, c.values[i]);
    }
    // Four points of two stored 16-bit dimensions need 16 bytes, and the data has 12.
    Curve_C tooMany;
    tooMany.pointCount = 4;
    tooMany.valueRepresentation = Curve_C::kSigned16;
    tooMany.AddDimension(Dimension(tooMany, 0, 1));
    tooMany.AddDimension(Dimension(tooMany, 1, 1));
    EXPECT_FALSE(tooMany.DistributeCurveData(bytes, length));
}

}
