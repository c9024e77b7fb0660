// The import's one reader of element values, over elements the toolkit makes from the text a
// case gives: integers refused outside their range rather than clamped, texts refused when they
// are not numbers of their element's kind, spaces ignored, one value of many by index.
#include "dcmtk/config/osconfig.h"

#include "studies/DatasetValues.h"

#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Checks how DatasetValues turns one element of a data set into an integer, a number or a text.
// Each case stores its text under a given tag and value representation in a new data set, then
// reads one value back by its zero-based index. An empty optional means that the reader must
// refuse the value. The integer and the number are expected separately, because a value can be too
// large for 32 bits and still be a valid number: "2147483648" gives no integer but 2147483648.0.
struct Case {
    const char* what;
    DcmTagKey tag;
    DcmEVR vr;
    const char* stored;  // the element's value as the toolkit's putString takes it
    unsigned long index;
    // Where the element's kind allows fractions, the integer is cut towards zero: "33.3" gives 33
    // and "-0.75" gives 0. In an integer string a fraction such as "2.5" is refused for both
    // results.
    std::optional<std::int32_t> integer;
    std::optional<double> number;
};

// An odd group number marks a private element, so the kind has to come from the case.
const DcmTagKey kPrivate(0x0009, 0x1010);

// Standard elements are those the import reads through the reader; the private one carries the
// binary kinds whose range edges no standard element of the import has.
const Case kCases[] = {
    // Integer strings.
    {"an integer string", DCM_NumberOfFrames, EVR_IS, "10", 0, 10, 10.0},
    {"spaces around it", DCM_NumberOfFrames, EVR_IS, " 12 ", 0, 12, 12.0},
    {"a plus sign", DCM_NumberOfFrames, EVR_IS, "+7", 0, 7, 7.0},
    {"a minus sign", DCM_RepresentativeFrameNumber, EVR_IS, "-7", 0, -7, -7.0},
    {"a decimal in an integer string", DCM_NumberOfFrames, EVR_IS, "2.5", 0, std::nullopt, std::nullopt},
    {"trailing text", DCM_NumberOfFrames, EVR_IS, "12abc", 0, std::nullopt, std::nullopt},
    {"two signs", DCM_NumberOfFrames, EVR_IS, "+-3", 0, std::nullopt, std::nullopt},
    {"the smallest 32-bit integer", DCM_NumberOfFrames, EVR_IS, "-2147483648", 0, INT32_MIN, -2147483648.0},
    {"one past the largest", DCM_NumberOfFrames, EVR_IS, "2147483648", 0, std::nullopt, 2147483648.0},
    {"a 64-bit integer", DCM_NumberOfFrames, EVR_IS, "9223372036854775807", 0, std::nullopt, 9223372036854775807.0},
    {"the first of three", DCM_NumberOfFrames, EVR_IS, "1\\2\\3", 0, 1, 1.0},
    {"the third of three", DCM_NumberOfFrames, EVR_IS, "1\\2\\3", 2, 3, 3.0},
    {"beyond the values", DCM_NumberOfFrames, EVR_IS, "1\\2\\3", 3, std::nullopt, std::nullopt},
    // Decimal strings.
    {"a decimal string", DCM_FrameTime, EVR_DS, " 33.3 ", 0, 33, 33.3},
    {"exponent notation", DCM_FrameTime, EVR_DS, "1e3", 0, 1000, 1000.0},
    {"a negative decimal", DCM_FrameTime, EVR_DS, "-0.75", 0, 0, -0.75},
    {"a decimal with trailing text", DCM_FrameTime, EVR_DS, "1.5x", 0, std::nullopt, std::nullopt},
    {"not a number", DCM_FrameTime, EVR_DS, "nan", 0, std::nullopt, std::nullopt},
    {"infinity", DCM_FrameTime, EVR_DS, "inf", 0, std::nullopt, std::nullopt},
    {"a decimal past 32 bits", DCM_FrameTime, EVR_DS, "3e9", 0, std::nullopt, 3e9},
    {"the second of two rates", DCM_CineRate, EVR_IS, "25\\30", 1, 30, 30.0},
    // Binary integers.
    {"rows", DCM_Rows, EVR_US, "512", 0, 512, 512.0},
    {"the largest unsigned short", DCM_Columns, EVR_US, "65535", 0, 65535, 65535.0},
    {"the smallest signed short", DCM_SmallestImagePixelValue, EVR_SS, "-32768", 0, -32768, -32768.0},
    {"a palette descriptor's first mapped value", DCM_RedPaletteColorLookupTableDescriptor, EVR_SS, "0\\-100\\16", 1,
     -100, -100.0},
    {"a frame offset within 32 bits", DCM_ConcatenationFrameOffsetNumber, EVR_UL, "2147483647", 0, INT32_MAX,
     2147483647.0},
    {"a frame offset past 32 signed bits", DCM_ConcatenationFrameOffsetNumber, EVR_UL, "4294967295", 0, std::nullopt,
     4294967295.0},
    {"the smallest signed long", kPrivate, EVR_SL, "-2147483648", 0, INT32_MIN, -2147483648.0},
    {"a signed very long", kPrivate, EVR_SV, "1099511627776", 0, std::nullopt, 1099511627776.0},
    {"a small signed very long", kPrivate, EVR_SV, "-5", 0, -5, -5.0},
    {"a float", kPrivate, EVR_FD, "2.5", 0, 2, 2.5},
};

TEST(DatasetValues, NumbersReadByTheElementsKindWithinTheirRange)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        DcmDataset dataset;
        // The tag carries the case's own value representation, which decides how the toolkit
        // stores the text. A case that the toolkit cannot store ends the test here, since reading
        // it back would prove nothing.
        ASSERT_TRUE(dataset.putAndInsertString(DcmTag(c.tag, c.vr), c.stored).good());
        EXPECT_EQ(DatasetValues::ReadInteger(&dataset, c.tag, c.index), c.integer);
        const std::optional<double> number = DatasetValues::ReadNumber(&dataset, c.tag, c.index);
        // Fatal on a mismatch, so that the comparison below does not read an empty optional.
        ASSERT_EQ(number.has_value(), c.number.has_value());
        // When both are empty the refusal was expected and there is nothing left to compare.
        if (number) {
            EXPECT_DOUBLE_EQ(*number, *c.number);
        }
    }
}

TEST(DatasetValues, TextsAreTrimmedAndTakenOneValueAtATime)
{
    struct TextCase {
        const char* what;
        DcmTagKey tag;
        DcmEVR vr;
        const char* stored;
        unsigned long index;
        std::optional<std::string> value;
    };
    const TextCase cases[] = {
        {"a photometric interpretation", DCM_PhotometricInterpretation, EVR_CS, "MONOCHROME2 ", 0, "MONOCHROME2"},
        {"a UID", DCM_ConcatenationUID, EVR_UI, "1.2.3", 0, "1.2.3"},
        {"the second of two", DCM_ImageType, EVR_CS, "ORIGINAL\\ PRIMARY ", 1, "PRIMARY"},
        {"beyond the values", DCM_ImageType, EVR_CS, "ORIGINAL\\PRIMARY", 2, std::nullopt},
        {"only spaces, which is no value", DCM_SeriesDescription, EVR_LO, "   ", 0, std::nullopt},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        DcmDataset dataset;
        ASSERT_TRUE(dataset.putAndInsertString(DcmTag(c.tag, c.vr), c.stored).good());
        // Comparing optionals checks in one step that a value is there and that it is the right
        // one.
        EXPECT_EQ(DatasetValues::ReadTextValue(&dataset, c.tag, c.index), c.value);
    }
    // An absent element gives no value, just as a refused one does, so a caller cannot tell the
    // two apart from the result.
    DcmDataset empty;
    EXPECT_EQ(DatasetValues::ReadTextValue(&empty, DCM_PhotometricInterpretation), std::nullopt) << "an absent element";
    EXPECT_EQ(DatasetValues::ReadInteger(&empty, DCM_Rows), std::nullopt);
    // The reader accepts a null item and answers with no value.
    EXPECT_EQ(DatasetValues::ReadInteger(nullptr, DCM_Rows), std::nullopt) << "no item";
}

}  // namespace
