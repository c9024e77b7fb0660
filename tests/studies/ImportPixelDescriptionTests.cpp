// What the import reads of an object's pixel data: transfer-syntax classes, the pixel module's
// checks and colour models, the stored range, the representative frame, the palette and the frame
// table, with the faults a file can hold; and images made at test time with palettes and a frame
// count their pixel data does not hold.
#include "studies/ImportPixelDescription.h"

#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace StudyImport;
using ImageData::DicomPixelDescription;

TEST(ImportPixelDescription, TransferSyntaxClasses)
{
    struct Case {
        const char* uid;
        TransferSyntaxClass expected;
    };
    // The classes say which decoder is needed, not the byte order: implicit little endian and
    // explicit big endian are both Native. The last entry carries a trailing space, and the text
    // is compared as it stands.
    const Case cases[] = {
        {"1.2.840.10008.1.2", TransferSyntaxClass::Native},
        {"1.2.840.10008.1.2.2", TransferSyntaxClass::Native},
        {"1.2.840.10008.1.2.4.70", TransferSyntaxClass::Jpeg},
        {"1.2.840.10008.1.2.5", TransferSyntaxClass::Rle},
        {"1.2.840.10008.1.2.4.91", TransferSyntaxClass::Jpeg2000},
        {"1.2.840.10008.1.2.4.101", TransferSyntaxClass::Mpeg2},
        {"1.2.840.10008.1.2.4.81", TransferSyntaxClass::JpegLs},
        {"1.2.840.10008.1.2.4.108", TransferSyntaxClass::Mpeg4},
        {"1.2.840.10008.1.2.1.99", TransferSyntaxClass::Unsupported},  // deflated
        {"1.2.840.10008.1.2.4.52", TransferSyntaxClass::Unsupported},  // JPEG processes 3 and 5
        {"1.2.840.10008.1.2.4.92", TransferSyntaxClass::Unsupported},  // JPEG 2000 Part 2
        {"1.2.840.10008.1.2.4.201", TransferSyntaxClass::Unsupported}, // HTJ2K
        {"1.2.840.10008.1.2.1 ", TransferSyntaxClass::Unsupported},    // whole texts only
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTransferSyntax(c.uid), c.expected) << c.uid;
    // This is the number DescribePixels stores as encodingKind, so a changed value would alter the
    // descriptions as well.
    EXPECT_EQ(CodecKindOf(TransferSyntaxClass::Mpeg4), 6);
}

// A pixel module of 8-bit MONOCHROME2, changed by each case.
DcmDataset Module(const char* photometric, Uint16 samples, Uint16 allocated, Uint16 stored, Uint16 high)
{
    DcmDataset data;
    data.putAndInsertString(DCM_PhotometricInterpretation, photometric);
    data.putAndInsertUint16(DCM_SamplesPerPixel, samples);
    data.putAndInsertUint16(DCM_BitsAllocated, allocated);
    data.putAndInsertUint16(DCM_BitsStored, stored);
    data.putAndInsertUint16(DCM_HighBit, high);
    // Rows and columns differ so that a swap of the two shows in the tests.
    data.putAndInsertUint16(DCM_Rows, 4);
    data.putAndInsertUint16(DCM_Columns, 6);
    return data;
}

TEST(ImportPixelDescription, ThePixelModuleIsAcceptedOnlyInShownForms)
{
    struct Case {
        const char* name;
        const char* photometric;
        Uint16 samples, allocated, stored, high;
        TransferSyntaxClass syntax;
        PixelRefusal expected;
        // The colour model number expected in the description. It is compared for accepted modules
        // alone, so the 0 in a refused case has no meaning, while for MONOCHROME1 it is a real
        // value.
        std::int32_t colourModel;
    };
    // The high bit must be one below the stored bits: 12 stored bits need 11, and 10 is refused.
    // Packed 12-bit grey is accepted, 1 and 32 bits are not. Colour also depends on the transfer
    // syntax: YBR_ICT is refused as native data but accepted with JPEG 2000. YBR_FULL at 16 bits
    // is refused as Photometric, not as Bits.
    const Case cases[] = {
        {"grey 16", "MONOCHROME2", 1, 16, 12, 11, TransferSyntaxClass::Native, PixelRefusal::None, 1},
        {"grey 12 packed", "MONOCHROME1", 1, 12, 12, 11, TransferSyntaxClass::Native, PixelRefusal::None, 0},
        {"32 bits", "MONOCHROME2", 1, 32, 32, 31, TransferSyntaxClass::Native, PixelRefusal::Bits, 0},
        {"1 bit", "MONOCHROME2", 1, 1, 1, 0, TransferSyntaxClass::Native, PixelRefusal::Bits, 0},
        {"high bit low", "MONOCHROME2", 1, 16, 12, 10, TransferSyntaxClass::Native, PixelRefusal::Bits, 0},
        {"case ignored", "rgb", 3, 8, 8, 7, TransferSyntaxClass::Native, PixelRefusal::None, 2},
        {"unknown", "HSV", 3, 8, 8, 7, TransferSyntaxClass::Native, PixelRefusal::Photometric, 0},
        {"empty", "", 1, 8, 8, 7, TransferSyntaxClass::Native, PixelRefusal::Photometric, 0},
        {"YBR 422 native", "YBR_FULL_422", 3, 8, 8, 7, TransferSyntaxClass::Native, PixelRefusal::None, 5},
        {"YBR 16 native", "YBR_FULL", 3, 16, 16, 15, TransferSyntaxClass::Native, PixelRefusal::Photometric, 0},
        {"ICT native", "YBR_ICT", 3, 8, 8, 7, TransferSyntaxClass::Native, PixelRefusal::Photometric, 0},
        {"ICT JPEG 2000", "YBR_ICT", 3, 8, 8, 7, TransferSyntaxClass::Jpeg2000, PixelRefusal::None, 3},
        {"palette", "PALETTE COLOR", 1, 8, 8, 7, TransferSyntaxClass::Rle, PixelRefusal::None, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmDataset data = Module(c.photometric, c.samples, c.allocated, c.stored, c.high);
        DicomPixelDescription description;
        // Reading and judging are separate steps. The module holds what the file says, and
        // DescribePixels decides with the transfer syntax whether that can be shown.
        const PixelModule module = ReadPixelModule(data);
        EXPECT_EQ(DescribePixels(module, c.syntax, false, data, description), c.expected);
        // After a refusal the contents of the description are not checked, so callers have to look
        // at the result first.
        if (c.expected == PixelRefusal::None) {
            EXPECT_EQ(description.photometric, c.colourModel);
            EXPECT_EQ(description.columns, 6);
            EXPECT_EQ(description.rows, 4);
            EXPECT_EQ(description.encodingKind, CodecKindOf(c.syntax));
        }
    }
}

TEST(ImportPixelDescription, EightBitColourIsUnsignedAndSizesAreRequired)
{
    DcmDataset data = Module("RGB", 3, 8, 8, 7);
    // Declares signed samples, which has no effect on 8-bit colour: the description must still say
    // 0.
    data.putAndInsertUint16(DCM_PixelRepresentation, 1);
    DicomPixelDescription description;
    ASSERT_EQ(DescribePixels(ReadPixelModule(data), TransferSyntaxClass::Native, false, data, description),
              PixelRefusal::None);
    EXPECT_EQ(description.pixelRepresentation, 0);
    // 6 columns times 3 samples of one byte.
    EXPECT_EQ(description.rowStride, 18);

    // The same data set without its width must be refused, even though the description still holds
    // the width from the first call.
    data.findAndDeleteElement(DCM_Columns);
    EXPECT_EQ(DescribePixels(ReadPixelModule(data), TransferSyntaxClass::Native, false, data, description),
              PixelRefusal::MissingSize);
}

TEST(ImportPixelDescription, TheStoredRangeIsClampedAndKeptOnlyWhenOrdered)
{
    struct Case {
        // bits is the stored depth the two values are limited to; the first case with -1 passes no
        // usable depth.
        int smallest, largest, bits;
        bool isSigned;
        std::int32_t expectedLow, expectedHigh;
    };
    // Signed 12-bit values reach from -2048 to 2047, so -3000 and 3000 are cut to those ends. For
    // 8 unsigned bits 300 becomes 255. Equal or reversed values say nothing about the range, and
    // the result is then -65536 to 65536.
    const Case cases[] = {
        {10, 200, 8, false, 10, 200},
        {-5, 300, 8, false, 0, 255},
        {-3000, 3000, 12, true, -2048, 2047},
        {100, 100, -1, false, -65536, 65536}, // equal: unknown
        {100, 100, 8, false, -65536, 65536},
        {200, 10, 8, false, -65536, 65536},
    };
    for (const Case& c : cases) {
        DcmDataset data;
        // These two attributes may be stored signed or unsigned, so the test writes the type that
        // fits the case.
        if (c.isSigned) {
            data.putAndInsertSint16(DCM_SmallestImagePixelValue, Sint16(c.smallest));
            data.putAndInsertSint16(DCM_LargestImagePixelValue, Sint16(c.largest));
        } else {
            // An unsigned element cannot hold -5, so 0 is written instead; in that case it is the
            // upper value 300 that gets limited.
            data.putAndInsertUint16(DCM_SmallestImagePixelValue, Uint16(std::max(c.smallest, 0)));
            data.putAndInsertUint16(DCM_LargestImagePixelValue, Uint16(c.largest));
        }
        // Starting from 0 and 0 shows that the function also writes its outputs when the range is
        // unknown.
        std::int32_t low = 0;
        std::int32_t high = 0;
        ReadStoredValueRange(data, c.bits, c.isSigned, low, high);
        EXPECT_EQ(low, c.expectedLow) << c.smallest << " " << c.largest;
        EXPECT_EQ(high, c.expectedHigh) << c.smallest << " " << c.largest;
    }
}

TEST(ImportPixelDescription, TheRepresentativeFrameStaysWithinTheFrames)
{
    DcmDataset data;
    // Without the attribute the first frame represents the image.
    EXPECT_EQ(ReadRepresentativeFrame(data, false, 5), 0);
    data.putAndInsertUint16(DCM_RepresentativeFrameNumber, 3);
    // The file counts frames from 1 and the result from 0, so 3 becomes 2. With five frames the
    // largest result is 4, which is what 60000 gives below, and the invalid number 0 gives the
    // first frame.
    EXPECT_EQ(ReadRepresentativeFrame(data, false, 5), 2);
    // A split image has a single frame of its own, so a number that counts the frames of the whole
    // object cannot apply.
    EXPECT_EQ(ReadRepresentativeFrame(data, true, 5), 0) << "split frames";
    data.putAndInsertUint16(DCM_RepresentativeFrameNumber, 60000);
    EXPECT_EQ(ReadRepresentativeFrame(data, false, 5), 4);
    data.putAndInsertUint16(DCM_RepresentativeFrameNumber, 0);
    EXPECT_EQ(ReadRepresentativeFrame(data, false, 5), 0);
}

TEST(ImportPixelDescription, FrameTimeComesFromTheFirstPositiveSource)
{
    // The sources are added from the weakest to the strongest in one data set, so each later check
    // also shows which one wins: FrameTime over RecommendedDisplayFrameRate over CineRate.
    DcmDataset data;
    EXPECT_FALSE(ReadFrameTime(data, TransferSyntaxClass::Native));
    data.putAndInsertString(DCM_CineRate, "0");
    EXPECT_FALSE(ReadFrameTime(data, TransferSyntaxClass::Native)) << "a rate of 0 gives none";
    data.putAndInsertString(DCM_CineRate, "20");
    // A rate is turned into milliseconds per frame: 1000 / 20 = 50.
    EXPECT_DOUBLE_EQ(*ReadFrameTime(data, TransferSyntaxClass::Native), 50.0);
    // CineRate is still 20 at this point, yet no time is expected: a recommended rate that is
    // present but negative ends the search.
    data.putAndInsertString(DCM_RecommendedDisplayFrameRate, "-4");
    EXPECT_FALSE(ReadFrameTime(data, TransferSyntaxClass::Native)) << "a negative rate gives none";
    data.putAndInsertString(DCM_RecommendedDisplayFrameRate, "25");
    EXPECT_DOUBLE_EQ(*ReadFrameTime(data, TransferSyntaxClass::Native), 40.0);
    // FrameTime is already in milliseconds and is used as it is, ahead of the rate of 25 that
    // would give 40.
    data.putAndInsertString(DCM_FrameTime, "25");
    EXPECT_DOUBLE_EQ(*ReadFrameTime(data, TransferSyntaxClass::Native), 25.0);
    DcmAttributeTag* pointer = new DcmAttributeTag(DCM_FrameIncrementPointer);
    pointer->putTagVal(DCM_FrameTime);
    data.insert(pointer, true);
    // For MPEG-2 with the pointer set to FrameTime, the value 25 is taken as frames per second:
    // 1000 / 25 = 40. The next check shows that native data keeps 25 ms.
    EXPECT_DOUBLE_EQ(*ReadFrameTime(data, TransferSyntaxClass::Mpeg2), 40.0) << "MPEG-2 at 25 ms means 40";
    EXPECT_DOUBLE_EQ(*ReadFrameTime(data, TransferSyntaxClass::Native), 25.0);
}

// A palette of three components; `count` 0 stands for 65536 entries.
void PutPalette(DcmItem& data, const Uint16 (&descriptor)[3][3], const std::vector<Uint16> (&tables)[3])
{
    // Both tag arrays are in the order red, green, blue, matching the descriptors and tables
    // passed in. A descriptor holds the number of entries, the first stored value mapped and the
    // bits per entry.
    const DcmTagKey descriptors[3] = {DCM_RedPaletteColorLookupTableDescriptor,
                                      DCM_GreenPaletteColorLookupTableDescriptor,
                                      DCM_BluePaletteColorLookupTableDescriptor};
    const DcmTagKey datas[3] = {DCM_RedPaletteColorLookupTableData, DCM_GreenPaletteColorLookupTableData,
                                DCM_BluePaletteColorLookupTableData};
    for (int c = 0; c < 3; ++c) {
        // The element is made by hand because the dictionary allows signed or unsigned
        // descriptors; this fixes it as unsigned.
        auto* element = new DcmUnsignedShort(DcmTag(descriptors[c], EVR_US));
        element->putUint16Array(descriptor[c], 3);
        data.insert(element, true);
        auto* table = new DcmOtherByteOtherWord(DcmTag(datas[c], EVR_OW));
        // The length comes from the table itself and not from the descriptor, which lets a test
        // write a table shorter than announced.
        table->putUint16Array(tables[c].data(), static_cast<unsigned long>(tables[c].size()));
        data.insert(table, true);
    }
}

TEST(ImportPixelDescription, PalettesOfDifferentFirstValuesCombine)
{
    DcmDataset data;
    std::vector<Uint16> red(256);
    std::vector<Uint16> green(256);
    std::vector<Uint16> blue(256);
    for (int k = 0; k < 256; ++k) {
        // The colour is placed in the high byte, which is the part of a 16-bit entry that Lookup
        // returns. Red rises, green falls and blue rises at half speed, so mixed-up components
        // would show.
        red[std::size_t(k)] = Uint16(k << 8);
        green[std::size_t(k)] = Uint16((255 - k) << 8);
        blue[std::size_t(k)] = Uint16((k / 2) << 8);
    }
    // Red covers the stored values 0 to 255, green and blue cover 10 to 265. The combined palette
    // runs from the lowest start to the highest end, 0 to 265, which makes 266 entries.
    const Uint16 descriptor[3][3] = {{256, 0, 16}, {256, 10, 16}, {256, 10, 16}};
    PutPalette(data, descriptor, {red, green, blue});
    const auto palette = ReadPalette(data);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->firstMapped, 0);
    ASSERT_EQ(palette->entries.size(), 266u);
    // Stored values 0 to 9 take the first green and blue entries.
    EXPECT_EQ(palette->Lookup(5).red, 5);
    EXPECT_EQ(palette->Lookup(5).green, 255);
    EXPECT_EQ(palette->Lookup(5).blue, 0);
    // 12 is the third value mapped for green, entry 2, and 255 - 2 = 253.
    EXPECT_EQ(palette->Lookup(12).green, 253);
    // Stored values 256 to 265 take the last red entry.
    EXPECT_EQ(palette->Lookup(260).red, 255);
    // 260 - 10 = 250 is the green entry, whereas red ended at 255.
    EXPECT_EQ(palette->Lookup(260).green, 255 - 250);
    const auto entries = PaletteEntries(*palette);
    // A packed entry has red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest byte.
    EXPECT_EQ(entries[5], (5u << 16) | (255u << 8) | 0u);
}

TEST(ImportPixelDescription, SixteenBitDataWithoutHighBytesIsReadFromTheLowBytes)
{
    DcmDataset data;
    std::vector<Uint16> ramp(256);
    // The values stay below 256, so their high bytes are 0. Taking high bytes as usual would turn
    // the whole palette black; the expected 200 shows that the low byte is used.
    for (int k = 0; k < 256; ++k)
        ramp[std::size_t(k)] = Uint16(k);
    const Uint16 descriptor[3][3] = {{256, 0, 16}, {256, 0, 16}, {256, 0, 16}};
    PutPalette(data, descriptor, {ramp, ramp, ramp});
    const auto palette = ReadPalette(data);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->Lookup(200).red, 200);
}

TEST(ImportPixelDescription, AFaultyPaletteIsNoPalette)
{
    // Both bytes of 0x1234 are non-zero, so the reading from low bytes plays no part in these
    // cases.
    std::vector<Uint16> full(256, 0x1234);
    std::vector<Uint16> shortTable(100, 0x1234);
    struct Case {
        const char* name;
        Uint16 descriptor[3][3];
        bool shortGreen;
    };
    // A count of 256 over 100 words, and a count of 0, meaning 65536, over 256 words, would both
    // be read past their end. The 12-bit case has enough data and is refused for its entry size.
    const Case cases[] = {
        {"data shorter than the count", {{256, 0, 16}, {256, 0, 16}, {256, 0, 16}}, true},
        {"12 bits per entry", {{256, 0, 12}, {256, 0, 12}, {256, 0, 12}}, false},
        {"65536 entries over 256", {{0, 0, 16}, {256, 0, 16}, {256, 0, 16}}, false},
    };
    for (const Case& c : cases) {
        DcmDataset data;
        PutPalette(data, c.descriptor, {full, c.shortGreen ? shortTable : full, full});
        EXPECT_FALSE(ReadPalette(data)) << c.name;
    }
    DcmDataset missing;
    const Uint16 descriptor[3][3] = {{256, 0, 16}, {256, 0, 16}, {256, 0, 16}};
    PutPalette(missing, descriptor, {full, full, full});
    // The descriptor of blue remains, so a palette announced in full but lacking one table is
    // refused as well.
    missing.findAndDeleteElement(DCM_BluePaletteColorLookupTableData);
    EXPECT_FALSE(ReadPalette(missing)) << "a missing data element";
}

// A location of one value, or of an offset table and fragments.
utility::intrusive_ptr<LocalStudies::ElementValueLocation> Location(std::vector<DicomServices::DicomFragment> fragments)
{
    // The fragments are pairs of file offset and length. For encapsulated data the first one is
    // the offset table, even when it is empty.
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> location(new LocalStudies::ElementValueLocation());
    location->m_tag = {0x7FE0, 0x0010};
    location->m_fragments = std::move(fragments);
    return location;
}

// 16 bits are allocated, so an image of 4 x 2 pixels takes 16 bytes per frame, the length used in
// the tables below.
DicomPixelDescription Grey(std::int32_t columns, std::int32_t rows, std::int32_t encoding = 0)
{
    DicomPixelDescription description;
    description.columns = columns;
    description.rows = rows;
    description.bitsAllocated = 16;
    description.bitsAllocatedRounded = 16;
    description.bitsStored = 12;
    description.highBit = 11;
    description.encodingKind = encoding;
    return description;
}

TEST(ImportPixelDescription, FrameTables)
{
    using Entry = ImageData::DicomFrameTableEntry;
    struct Case {
        const char* name;
        // The last three numbers are the index of a split frame, the frames in this image and the
        // frames in the object. The split case 2, 1, 3 picks the third of three frames for an
        // image of one.
        FrameTableRequest request;
        DicomPixelDescription description;
        std::vector<DicomServices::DicomFragment> fragments;
        PixelRefusal expected;
        std::vector<Entry> table;
        // Expected to be 1 where the table entry spans several fragments with the item headers
        // between them, otherwise 0.
        std::int32_t multiItem;
    };
    // Native frames follow one another: 1000, 1016, 1032. Four frames would need 64 bytes of a
    // value of 16 and are refused. For one JPEG frame in two fragments, the entry starts at the
    // first fragment's 8-byte item header, 1008 - 8 = 1000, and ends with the last fragment at
    // 1046 + 20 = 1066, so its length is 66. With one fragment per frame the entries point at the
    // data behind the headers. Three fragments for two frames cannot be assigned and are refused.
    const Case cases[] = {
        {"native, one frame", {TransferSyntaxClass::Native, false, false, true, 0, 1, 1}, Grey(4, 2), {{1000, 16}},
         PixelRefusal::None, {{1000, 16}}, 0},
        {"native, three frames", {TransferSyntaxClass::Native, false, false, true, 0, 3, 3}, Grey(4, 2),
         {{1000, 48}}, PixelRefusal::None, {{1000, 16}, {1016, 16}, {1032, 16}}, 0},
        {"native, split frame 2", {TransferSyntaxClass::Native, true, false, true, 2, 1, 3}, Grey(4, 2),
         {{1000, 48}}, PixelRefusal::None, {{1032, 16}}, 0},
        {"native, frames beyond the value", {TransferSyntaxClass::Native, false, false, true, 0, 4, 4}, Grey(4, 2),
         {{1000, 16}}, PixelRefusal::FrameTable, {}, 0},
        {"encapsulated, one frame", {TransferSyntaxClass::Jpeg, false, false, true, 0, 1, 1}, Grey(4, 2, 1),
         {{900, 0}, {1008, 30}, {1046, 20}}, PixelRefusal::None, {{1000, 66}}, 1},
        {"encapsulated, a fragment per frame", {TransferSyntaxClass::Rle, false, false, true, 0, 2, 2},
         Grey(4, 2, 2), {{900, 8}, {1008, 30}, {1046, 20}}, PixelRefusal::None, {{1008, 30}, {1046, 20}}, 0},
        {"encapsulated, more fragments than frames", {TransferSyntaxClass::Rle, false, false, true, 0, 2, 2},
         Grey(4, 2, 2), {{900, 8}, {1008, 30}, {1046, 20}, {1074, 4}}, PixelRefusal::FrameTable, {}, 0},
        {"encapsulated, no fragment", {TransferSyntaxClass::Jpeg, false, false, true, 0, 1, 1}, Grey(4, 2, 1),
         {{900, 0}}, PixelRefusal::FrameTable, {}, 0},
        {"video in two fragments", {TransferSyntaxClass::Mpeg2, false, false, true, 0, 1, 1}, Grey(4, 2, 4),
         {{900, 0}, {1008, 30}, {1046, 20}}, PixelRefusal::FrameTable, {}, 0},
        {"stored image not complete", {TransferSyntaxClass::Jpeg, false, true, false, 0, 2, 2}, Grey(4, 2, 1),
         {}, PixelRefusal::None, {{0, 0}, {0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because BuildFrameTable writes into the description and the cases are constant.
        DicomPixelDescription description = c.description;
        const auto location = Location(c.fragments);
        std::vector<Entry> table;
        // A case without fragments passes no location. An incomplete stored image is still
        // accepted then, with one empty entry per frame.
        EXPECT_EQ(BuildFrameTable(c.request, c.fragments.empty() ? nullptr : location.get(), description, table),
                  c.expected);
        // For a refused table neither the entries nor multiItem are compared.
        if (c.expected == PixelRefusal::None) {
            EXPECT_EQ(table, c.table);
            EXPECT_EQ(description.multiItem, c.multiItem);
        }
    }
}

TEST(ImportPixelDescription, AFullLengthYbr422ValueIsTakenAsRgb)
{
    DicomPixelDescription description = Grey(4, 2);
    description.bitsAllocated = 8;
    description.samplesPerPixel = 3;
    // 5 is the colour model of YBR_FULL_422 and 2 that of RGB, as in the pixel module cases above.
    description.photometric = 5;
    std::vector<ImageData::DicomFrameTableEntry> table;
    // The location is a temporary that lives until the call has ended, so passing its plain
    // pointer is enough as long as BuildFrameTable does not keep it.
    const FrameTableRequest request{TransferSyntaxClass::Native, false, false, true, 0, 1, 1};
    // 4 x 2 pixels, two bytes each: 4:2:2
    ASSERT_EQ(BuildFrameTable(request, Location({{1000, 16}}).get(), description, table), PixelRefusal::None);
    // 4 x 2 pixels at two bytes are 16 bytes, which agrees with the declared subsampling.
    EXPECT_EQ(description.photometric, 5);
    // Three bytes a pixel.
    ASSERT_EQ(BuildFrameTable(request, Location({{1000, 24}}).get(), description, table), PixelRefusal::None);
    // The same description is used again. 8 pixels at three bytes are 24 bytes, so nothing was
    // subsampled, and the length overrides the declared colour model.
    EXPECT_EQ(description.photometric, 2);
}

// ------------------------------------------------------------------ objects made at test time

using namespace importtest;

// Makes images from files that the test writes or alters. Import returns those that came through,
// so a refused image shows as an empty list and not as an error.
class ImportFaults : public ImportFixture {
protected:
    // Imports the file through the loader of listed objects; the images made.
    std::vector<ImagePtr> Import(const std::string& path)
    {
        const ObjectPtr object = Store(path);
        if (!object)
            return {};
        // The object was stored above, and the loader is given its UIDs, so the pixel data is
        // checked on the way the program loads listed objects.
        CDICOMServices services(nullptr, nullptr);
        services.LoadStudyObjects(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()}, nullptr);
        return ImagesOf(object->GetStudyInstanceUID());
    }
};

TEST_F(ImportFaults, FourFramesAnnouncedOverTheBytesOfOneDropTheImage)
{
    const std::string path = raw.File("four-frames.dcm");
    // The copy comes first because dcmodify changes a file in place; -nb suppresses its backup
    // file. -i sets NumberOfFrames to 4 and leaves the pixel data as it was.
    const std::string command = "cp '" + studytest::kPydicom + "MR_small.dcm' '" + path + "' && dcmodify -nb -i \"(0028,0008)=4\" '" + path + "' > /dev/null 2>&1";
    // Stops the test when copying or editing failed. An unedited file would otherwise be imported
    // as a normal image.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(Import(path).empty()) << "a frame would read beyond the pixel data";
}

TEST_F(ImportFaults, PaletteColourImagesWithAndWithoutAUsablePalette)
{
    // pet.dcm's palette over a 16 x 16 ramp of 8-bit values.
    DcmFileFormat paletteFile;
    ASSERT_TRUE(paletteFile.loadFile("/usr/lib/python3/dist-packages/pydicom/data/palettes/pet.dcm").good());
    struct Case {
        const char* name;
        bool deleteBlue;
        std::size_t images;
    };
    // Without the blue table no image is made at all; the import does not fall back to showing the
    // stored values as grey.
    const Case cases[] = {{"pet palette", false, 1}, {"no blue data", true, 0}};
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CleanImportState clean;
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        // The running number gives the two cases their own study, series and object UIDs, so
        // images of one are not found under the other.
        const std::string uid = studytest::kRoot + "352." + std::to_string(++number);
        data.putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
        data.putAndInsertString(DCM_SOPInstanceUID, (uid + ".3").c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, (uid + ".1").c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (uid + ".2").c_str());
        data.putAndInsertString(DCM_PatientName, "Palette^Test");
        data.putAndInsertString(DCM_PatientID, "PAL");
        data.putAndInsertString(DCM_Modality, "OT");
        data.putAndInsertString(DCM_PhotometricInterpretation, "PALETTE COLOR");
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertUint16(DCM_Rows, 64);
        data.putAndInsertUint16(DCM_Columns, 64);
        data.putAndInsertUint16(DCM_BitsAllocated, 8);
        data.putAndInsertUint16(DCM_BitsStored, 8);
        data.putAndInsertUint16(DCM_HighBit, 7);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        // The values 0 to 255 repeat through the 64 x 64 pixels, so among the first 256 pixels the
        // position equals the stored value. The byte checks at the end depend on this.
        std::vector<Uint8> pixels(64 * 64);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Uint8(i % 256);
        data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), pixels.size());
        for (const DcmTagKey& key :
             {DCM_RedPaletteColorLookupTableDescriptor, DCM_GreenPaletteColorLookupTableDescriptor,
              DCM_BluePaletteColorLookupTableDescriptor, DCM_RedPaletteColorLookupTableData,
              DCM_GreenPaletteColorLookupTableData, DCM_BluePaletteColorLookupTableData}) {
            DcmElement* element = nullptr;
            // The pet palette must hold the six elements; a missing one stops the test before it
            // could pass for the case without blue data.
            ASSERT_TRUE(paletteFile.getDataset()->findAndGetElement(key, element).good());
            // The blue descriptor is still copied, so the file announces a table that it does not
            // contain.
            if (c.deleteBlue && key == DCM_BluePaletteColorLookupTableData)
                continue;
            // The element belongs to the palette file's data set. Inserting it directly would give
            // it two owners, hence the clone.
            data.insert(static_cast<DcmElement*>(element->clone()), true);
        }
        const std::string path = raw.File("palette-" + std::to_string(number) + ".dcm");
        ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        const auto images = Import(path);
        ASSERT_EQ(images.size(), c.images);
        // No image is left to inspect, and images.front() needs at least one.
        if (c.images == 0)
            continue;
        const auto source = images.front()->GetFrameSource();
        ASSERT_TRUE(source);
        const ImageData::FrameData frame = source->GetFrame(0);
        // The pixel pointer below is read only after the frame has proved valid.
        ASSERT_TRUE(frame.IsValid());
        // Stored value 255 shows the palette's last colour (blue, green, red).
        const auto* bytes = static_cast<const std::uint8_t*>(frame.pixels);
        // The expected colours come from ReadPalette itself. This part therefore checks that the
        // image applies the palette and orders its bytes correctly, not how the palette is
        // decoded.
        const auto palette = ReadPalette(*paletteFile.getDataset());
        ASSERT_TRUE(palette);
        // Three bytes per pixel without gaps between rows: pixel 255 is the last one of the fourth
        // row and starts at byte 765.
        EXPECT_EQ(bytes[255 * 3], palette->Lookup(255).blue);
        EXPECT_EQ(bytes[255 * 3 + 1], palette->Lookup(255).green);
        EXPECT_EQ(bytes[255 * 3 + 2], palette->Lookup(255).red);
        // Red is the third byte of a pixel, so pixel 3 has it at byte 11. A second value shows
        // that the colours follow the stored values.
        EXPECT_EQ(bytes[3 * 3 + 2], palette->Lookup(3).red);
    }
}

}
