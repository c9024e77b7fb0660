/*
 * Checks how lookup tables from DICOM data sets become tables over stored pixel values, whether
 * the entries arrive with an item, as a word array or from byte ranges of a file. Creation checks
 * the descriptor and can precede the data; GetTable does the loading, trims flat ends, gives the
 * range and the mask, and keeps the result for later calls. The helpers write descriptor and data
 * elements in a chosen encoding. A fake object counts reads, which shows when loading happens and
 * that it happens once.
 */
#include "imagedata/VoiLutData.h"

#include "tests/imagedata/FakeDicomObject.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using ImageDataLut::VoiLutData;
using ImageDataLut::VoiLutImage;
using ImageDataLut::VoiLutTable;

enum class Vr { US, SS, OW, OB };

// Writes entry count, first mapped value and bit depth, in that order. The signed form holds the
// same 16 bits under another type, so 0xF800 is stored as -2048. An assertion that fails here ends
// this helper alone, not the calling test.
void PutDescriptor(DcmItem& item, Vr vr, std::uint16_t entries, std::uint16_t first, std::uint16_t bits)
{
    if (vr == Vr::SS) {
        auto* element = new DcmSignedShort(DcmTag(DCM_LUTDescriptor, EVR_SS));
        const Sint16 values[3] = {static_cast<Sint16>(entries), static_cast<Sint16>(first), static_cast<Sint16>(bits)};
        ASSERT_TRUE(element->putSint16Array(values, 3).good());
        // The item owns the element from here on; true lets it replace one with the same tag.
        ASSERT_TRUE(item.insert(element, true).good());
    } else {
        const Uint16 values[3] = {entries, first, bits};
        ASSERT_TRUE(item.putAndInsertUint16Array(DCM_LUTDescriptor, values, 3).good());
    }
}

// The encoding changes how many bytes the words take: OB keeps the low byte of each word, one byte
// per entry, while the other forms write 16 bits per entry.
void PutData(DcmItem& item, Vr vr, const std::vector<std::uint16_t>& words)
{
    DcmElement* element = nullptr;
    switch (vr) {
    case Vr::US: element = new DcmUnsignedShort(DcmTag(DCM_LUTData, EVR_US)); break;
    case Vr::SS: element = new DcmSignedShort(DcmTag(DCM_LUTData, EVR_SS)); break;
    case Vr::OW: element = new DcmOtherByteOtherWord(DcmTag(DCM_LUTData, EVR_OW)); break;
    case Vr::OB: element = new DcmOtherByteOtherWord(DcmTag(DCM_LUTData, EVR_OB)); break;
    }
    if (vr == Vr::OB) {
        std::vector<Uint8> bytes(words.begin(), words.end());
        ASSERT_TRUE(element->putUint8Array(bytes.data(), bytes.size()).good());
    } else if (vr == Vr::SS) {
        std::vector<Sint16> values(words.begin(), words.end());
        ASSERT_TRUE(element->putSint16Array(values.data(), values.size()).good());
    } else {
        ASSERT_TRUE(element->putUint16Array(words.data(), words.size()).good());
    }
    ASSERT_TRUE(item.insert(element, true).good());
}

// Describes 16-bit pixels with the sample in the low bits. The default rescale is the identity, so
// before trimming a table starts at the descriptor's first value unless a test passes a slope or
// an intercept.
VoiLutImage Image(int bitsStored, bool isSigned, double intercept = 0, double slope = 1)
{
    VoiLutImage image;
    image.bitsAllocated = 16;
    image.bitsStored = bitsStored;
    image.highBit = bitsStored - 1;
    image.isSigned = isSigned;
    image.rescaleSlope = slope;
    image.rescaleIntercept = intercept;
    return image;
}

// Reads through the table's index operator, so 8-bit and 16-bit tables compare as the same 32-bit
// numbers.
std::vector<std::uint32_t> Entries(const VoiLutTable& table)
{
    std::vector<std::uint32_t> entries;
    for (std::size_t i = 0; i < table.entryCount; ++i)
        entries.push_back(table[i]);
    return entries;
}

TEST(VoiLutData, ItemsGiveTheirTables)
{
    struct Case {
        const char* what;
        Vr descriptorVr;
        std::uint16_t entries, first, bits;
        Vr dataVr;
        std::vector<std::uint16_t> data;
        VoiLutImage image;
        bool sixteenBit;
        std::vector<std::uint32_t> expected;
        double lo;
        std::int32_t valueMask;
    };
    std::vector<std::uint16_t> ramp8(256);
    std::vector<std::uint32_t> ramp8Expected(256);
    for (std::uint16_t i = 0; i < 256; ++i) {
        ramp8[i] = static_cast<std::uint16_t>(0xAB00 | i); // high bytes are not part of the entries
        ramp8Expected[i] = i;
    }
    std::vector<std::uint16_t> bytes8(256);
    for (std::uint16_t i = 0; i < 256; ++i)
        bytes8[i] = static_cast<std::uint16_t>(255 - i);
    std::vector<std::uint32_t> bytes8Expected(bytes8.begin(), bytes8.end());

    // An entry count of 0 stands for 65536, and tables shorter than announced keep the entries
    // present. The first value 0xF800 is read as -2048 if the image is signed or its intercept is
    // negative, else as 63488. In {5, 5, 5, 7, 9, 9} from 10, the equal runs at the ends shrink to
    // one entry, giving {5, 7, 9} from 12. For 16 bits the mask fits the largest entry: 4000 gives
    // 4095 and 9 gives 15; at 8 and 12 bits it follows the depth.
    const Case cases[] = {
        {"16 bits, 65536 entries, mask from the data", Vr::US, 0, 0, 16, Vr::OW, {0, 1000, 4000, 2},
         Image(16, false), true, {0, 1000, 4000, 2}, 0, 4095},
        {"12 bits below zero", Vr::US, 4096, 0xF800, 12, Vr::US, {1, 2, 3}, Image(12, true), true, {1, 2, 3},
         -2048, 4095},
        {"12 bits, signed descriptor", Vr::SS, 4096, 0xF800, 12, Vr::SS, {1, 2, 3}, Image(12, true), true,
         {1, 2, 3}, -2048, 4095},
        {"12 bits, intercept below zero", Vr::US, 4096, 0xF800, 12, Vr::OW, {1, 2, 3}, Image(12, false, -1024),
         true, {1, 2, 3}, -2048 + 1024, 4095},
        {"12 bits, not negative", Vr::US, 4096, 0xF800, 12, Vr::OW, {1, 2, 3}, Image(12, false), true, {1, 2, 3},
         63488, 4095},
        {"trimmed at both ends", Vr::US, 6, 10, 16, Vr::OW, {5, 5, 5, 7, 9, 9}, Image(16, false), true, {5, 7, 9},
         12, 15},
        {"two equal values stay", Vr::US, 2, 10, 12, Vr::OW, {5, 5}, Image(16, false), true, {5, 5}, 10, 4095},
        {"8 bits as 512 bytes", Vr::US, 256, 0, 8, Vr::OW, ramp8, Image(8, false), false, ramp8Expected, 0, 255},
        {"8 bits as 256 bytes", Vr::US, 256, 0, 8, Vr::OB, bytes8, Image(8, false), false, bytes8Expected, 0, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DcmItem item;
        PutDescriptor(item, c.descriptorVr, c.entries, c.first, c.bits);
        PutData(item, c.dataVr, c.data);
        const auto data = VoiLutData::CreateFromItem(nullptr, nullptr, item, c.image, "explained");
        ASSERT_TRUE(data);
        VoiLutTable table;
        ASSERT_TRUE(data->GetTable(table));
        EXPECT_EQ(table.entries16 != nullptr, c.sixteenBit);
        EXPECT_EQ(Entries(table), c.expected);
        EXPECT_EQ(table.lo, c.lo);
        // The range counts entries after trimming: {5, 7, 9} from 12 ends at 14, not at the 15
        // that the descriptor announces.
        EXPECT_EQ(table.hi, c.lo + static_cast<double>(c.expected.size()) - 1);
        EXPECT_EQ(table.valueMask, c.valueMask);
        EXPECT_EQ(data->GetExplanation(), "explained");
        // The data came with the item, so there are no file ranges to report.
        EXPECT_TRUE(data->GetDataRanges().empty());
    }
}

TEST(VoiLutData, RescaleTurnsTheRangeIntoStoredValues)
{
    const std::uint16_t words[5] = {1, 2, 3, 4, 5};
    VoiLutImage image = Image(12, true, -1024, 2);
    image.intensitySign = -1;
    // The descriptor speaks of rescaled values, which are turned back by (value - intercept) /
    // slope. The first is (-1000 + 1024) / 2 = 12 and the last (-996 + 1024) / 2 = 14, so five
    // entries cover a span of two stored values.
    const auto data = VoiLutData::CreateFromDescriptor(nullptr, nullptr, image, "", 5, static_cast<std::uint16_t>(-1000), 12,
                                                       words, sizeof words);
    ASSERT_TRUE(data);
    VoiLutTable table;
    ASSERT_TRUE(data->GetTable(table));
    EXPECT_EQ(table.lo, (-1000 + 1024) / 2.0);
    EXPECT_EQ(table.hi, (-1000 + 4 + 1024) / 2.0);
    EXPECT_EQ(table.intensitySign, -1);

    // A zero slope (a broken data set) is read as 1 rather than putting the range at infinity.
    const auto flat = VoiLutData::CreateFromDescriptor(nullptr, nullptr, Image(12, false, 0, 0), "", 5, 10, 12, words,
                                                       sizeof words);
    ASSERT_TRUE(flat->GetTable(table));
    EXPECT_EQ(table.lo, 10);
    EXPECT_EQ(table.hi, 14);
}

TEST(VoiLutData, AnAllZeroSixteenBitLutStillHasAScale)
{
    // The mask derived from the data would be 0 and every scaled value a division by it.
    const std::uint16_t zeros[4] = {0, 0, 0, 0};
    const auto data = VoiLutData::CreateFromDescriptor(nullptr, nullptr, Image(16, false), "", 4, 0, 16, zeros,
                                                       sizeof zeros);
    VoiLutTable table;
    ASSERT_TRUE(data->GetTable(table));
    EXPECT_EQ(table.valueMask, 1);
    // Trimming four equal entries stops at two, as with the pair of equal values in the table
    // cases above.
    EXPECT_EQ(table.entryCount, 2u);
}

TEST(VoiLutData, BadDescriptorsMakeNoData)
{
    struct Case {
        const char* what;
        int values; // descriptor values present
        std::uint16_t bits;
        bool created;
    };
    const Case cases[] = {{"no descriptor", 0, 16, false}, {"two values", 2, 16, false}, {"no bits", 3, 0, false},
                          {"17 bits", 3, 17, false},       {"1 bit", 3, 1, true},       {"16 bits", 3, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DcmItem item;
        // With no values the element is left out entirely; with two, the bit depth is missing.
        if (c.values > 0) {
            const Uint16 values[3] = {4, 0, c.bits};
            ASSERT_TRUE(item.putAndInsertUint16Array(DCM_LUTDescriptor, values, static_cast<unsigned long>(c.values)).good());
        }
        PutData(item, Vr::OW, {0, 1, 0, 1});
        EXPECT_EQ(static_cast<bool>(VoiLutData::CreateFromItem(nullptr, nullptr, item, Image(16, false), "")), c.created);
        // This overload gets its descriptor as arguments, so just the bit depth can fail: the rows
        // without a full descriptor are refused above and accepted here. No words are passed and
        // creation still succeeds, because missing data shows at load time.
        EXPECT_EQ(static_cast<bool>(VoiLutData::CreateFromDescriptor(nullptr, nullptr, Image(16, false), "", 4, 0,
                                                                     c.bits)),
                  c.bits >= 1 && c.bits <= 16);
    }
}

// The LUT Data lies in the object file as two ranges, the second in another part of the file.
struct StoredLut {
    // The words are the entries expected, the file holds the bytes of the whole object, and a
    // range is an offset with a length in bytes.
    std::vector<std::uint16_t> words;
    std::vector<std::uint8_t> file;
    std::vector<DicomServices::DicomFragment> ranges;
};

StoredLut MakeStoredLut()
{
    StoredLut stored;
    // Strictly rising values, so nothing is trimmed and the full 300 entries come back.
    for (std::uint16_t i = 0; i < 300; ++i)
        stored.words.push_back(static_cast<std::uint16_t>(i * 7 + 11));
    // The filler would show up as 0xEEEE entries if a read strayed outside the ranges.
    stored.file.assign(2000, 0xEE);
    // The 600 bytes are split after 200 words: 400 bytes at offset 100 and the last 200 at 1200.
    // Loading must join them in this order.
    std::memcpy(stored.file.data() + 100, stored.words.data(), 400);
    std::memcpy(stored.file.data() + 1200, stored.words.data() + 200, 200);
    stored.ranges = {{100, 400}, {1200, 200}};
    return stored;
}

TEST(VoiLutData, DataLeftInTheFileIsReadOnFirstUseAndRetriedAfterAFailure)
{
    const StoredLut stored = MakeStoredLut();
    utility::intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(stored.file));
    // Makes the fake's reads fail, so the first request has to give up without keeping the failure
    // as its result.
    object->loaded = false;
    DcmItem item;
    PutDescriptor(item, Vr::US, 300, 50, 16);
    const auto data =
        VoiLutData::CreateFromItem(object, qvtest::MakeLocation(stored.ranges), item, Image(16, false), "stored");
    ASSERT_TRUE(data);
    EXPECT_EQ(object->reads, 0); // nothing is read before the table is needed

    VoiLutTable table;
    EXPECT_FALSE(data->GetTable(table));
    EXPECT_EQ(object->reads, 1); // the first failed read ends the load

    object->loaded = true;
    ASSERT_TRUE(data->GetTable(table));
    // One failed read earlier, plus one for each of the two ranges.
    EXPECT_EQ(object->reads, 3);
    EXPECT_EQ(Entries(table), std::vector<std::uint32_t>(stored.words.begin(), stored.words.end()));
    EXPECT_EQ(table.lo, 50);
    EXPECT_EQ(table.valueMask, 4095); // largest value 2104

    // Loaded once: later requests read nothing.
    ASSERT_TRUE(data->GetTable(table));
    EXPECT_EQ(object->reads, 3);

    const std::vector<LocalStudies::ByteRangeRecord> expectedRanges = {{100, 100, 400}, {1200, 1200, 200}};
    EXPECT_EQ(data->GetDataRanges(), expectedRanges);

    // The same table as from the item holding its data.
    DcmItem full;
    PutDescriptor(full, Vr::US, 300, 50, 16);
    PutData(full, Vr::OW, stored.words);
    VoiLutTable direct;
    const auto fromItem = VoiLutData::CreateFromItem(nullptr, nullptr, full, Image(16, false), "");
    ASSERT_TRUE(fromItem->GetTable(direct));
    EXPECT_EQ(Entries(direct), Entries(table));
}

TEST(VoiLutData, BigEndianFilesAreSwappedWhileTheyAreRead)
{
    // A data set written by the toolkit in big-endian order; the stored object keeps its LUT
    // Data in the file and the element's reads swap 16-bit units.
    std::vector<std::uint16_t> words;
    for (std::uint16_t i = 0; i < 512; ++i)
        words.push_back(static_cast<std::uint16_t>(0x1234 + i * 97));
    DcmFileFormat written;
    DcmItem* item = nullptr;
    // The -2 appends a new item, and the sequence is created if absent.
    ASSERT_TRUE(written.getDataset()->findOrCreateSequenceItem(DCM_VOILUTSequence, item, -2).good());
    PutDescriptor(*item, Vr::US, 512, 7, 16);
    PutData(*item, Vr::OW, words);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qv-voilut-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "lut.dcm";
    ASSERT_TRUE(written.saveFile(path.c_str(), EXS_BigEndianExplicit).good());
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The bytes are in memory by now, so the folder can go before an assertion below ends the
    // test.
    std::filesystem::remove_all(folder);

    std::vector<std::uint8_t> bigEndian;
    for (const std::uint16_t word : words) {
        bigEndian.push_back(static_cast<std::uint8_t>(word >> 8));
        bigEndian.push_back(static_cast<std::uint8_t>(word & 0xFF));
    }
    // Finding the words high byte first gives the offset without parsing the file, and confirms
    // that they were stored in big-endian order.
    const auto at = std::search(file.begin(), file.end(), bigEndian.begin(), bigEndian.end());
    ASSERT_NE(at, file.end());
    const auto offset = static_cast<std::uint64_t>(at - file.begin());

    // The stripped item: its descriptor without the data.
    DcmItem stripped;
    PutDescriptor(stripped, Vr::US, 512, 7, 16);
    utility::intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(file));
    const auto data = VoiLutData::CreateFromItem(
        object, qvtest::MakeLocation({{offset, static_cast<std::uint32_t>(bigEndian.size())}}, 2), stripped,
        Image(16, false), "");
    ASSERT_TRUE(data);
    VoiLutTable table;
    ASSERT_TRUE(data->GetTable(table));
    EXPECT_EQ(Entries(table), std::vector<std::uint32_t>(words.begin(), words.end()));
    EXPECT_EQ(table.lo, 7);
}

TEST(VoiLutData, ThreadsAskingAtOnceLoadTheTableOnce)
{
    const StoredLut stored = MakeStoredLut();
    utility::intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(stored.file));
    const auto data = VoiLutData::CreateFromDescriptor(object, qvtest::MakeLocation(stored.ranges), Image(16, false),
                                                       "", 300, 0, 16);
    ASSERT_TRUE(data);
    constexpr int kThreads = 8;
    // Holds the threads until all eight have arrived, so that their first requests overlap as far
    // as possible.
    std::latch start(kThreads);
    std::vector<std::size_t> counts(kThreads);
    {
        // The threads join when this block ends, so the counts are complete before they are read.
        // Each thread writes its own element and needs no lock.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                start.arrive_and_wait();
                VoiLutTable table;
                if (data->GetTable(table))
                    counts[static_cast<std::size_t>(t)] = table.entryCount;
            });
        }
    }
    for (const std::size_t count : counts)
        EXPECT_EQ(count, 300u);
    // One read per range: a second load would bring the count to 4.
    EXPECT_EQ(object->reads, 2);
}

TEST(VoiLutData, WithoutAnElementNothingLoads)
{
    // There are neither words nor an object to read from. The descriptor alone is enough to create
    // the data, and the failure comes with the request for the table.
    const auto data = VoiLutData::CreateFromDescriptor(nullptr, nullptr, Image(16, false), "", 10, 0, 16);
    ASSERT_TRUE(data);
    VoiLutTable table;
    EXPECT_FALSE(data->GetTable(table));
    EXPECT_TRUE(data->GetDataRanges().empty());
}

}
