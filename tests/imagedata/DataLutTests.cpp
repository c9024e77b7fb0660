/*
 * Checks the lookup tables that VoiLutData and DataLutDescriptor produce together. A test wraps
 * LUT entries in a VoiLutData, puts it into a descriptor with the bit depths and adjustments,
 * calls GetLut and compares the result with a formula, with written-out values or with DCMTK's own
 * rendering. Equal descriptors share a cached result, so a table that failed to load stays absent
 * until other data LUTs displace it. The failure test depends on that order: fail, become
 * loadable, evict, retry.
 */
#include "imagedata/DataLut.h"

#include "tests/imagedata/DcmtkPhantom.h"
#include "tests/imagedata/FakeDicomObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using namespace ImageDataLut;

// 101 entries D[j] = j over the inputs 100 to 200, 8 bits per entry.
utility::intrusive_ptr<VoiLutData> Ramp101(double slope = 1, std::int32_t intensitySign = 1)
{
    std::vector<std::uint16_t> words(101);
    for (std::uint16_t j = 0; j < 101; ++j)
        words[j] = j;
    VoiLutImage image;
    image.rescaleSlope = slope;
    image.intensitySign = intensitySign;
    // The last argument is a length in bytes: 101 words of 16 bits make 202, although the
    // descriptor declares only 8 bits per entry.
    return VoiLutData::CreateFromDescriptor(nullptr, nullptr, image, "", 101, 100, 8, words.data(), words.size() * 2);
}

// Describes a 256-entry table with one 8-bit output sample. For 8-bit LUT data an outputMax of 255
// makes the scaling 1, so LUT words appear in the table unchanged and expected values can be read
// straight from them. Adjustments of 0 keep the LUT's own range.
DataLutDescriptor Data8(utility::intrusive_ptr<VoiLutData> data, double widthAdjust = 0, double centreAdjust = 0)
{
    DataLutDescriptor d;
    d.inputBits = 8;
    d.inputSamples = 1;
    d.outputBits = 8;
    d.outputSamples = 1;
    d.outputMax = 255;
    d.voiLutData = std::move(data);
    d.widthAdjust = widthAdjust;
    d.centreAdjust = centreAdjust;
    return d;
}

// Reads through GetValue instead of the raw table, so an entry with several output samples arrives
// as one packed number, such as 0x646464 for grey 100.
std::vector<std::uint32_t> Entries(const utility::intrusive_ptr<Lut>& lut)
{
    std::vector<std::uint32_t> entries(lut->GetDescriptor().GetEntryCount());
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = lut->GetValue(i);
    return entries;
}

// Entry i of a table over D[j] = j scaled from 255 to 255: the D value shown at input i.
using Expected = std::function<std::uint32_t(std::uint32_t i)>;

TEST(DataLut, TablesOverARampLut)
{
    struct Case {
        const char* what;
        DataLutDescriptor descriptor;
        Expected expected;
    };
    // These variants set fields Data8 has no parameter for, each on a fresh descriptor, so that a
    // case differs from the unchanged one in one feature only.
    auto inverted = Data8(Ramp101());
    inverted.inverted = true;
    auto gamma = Data8(Ramp101());
    gamma.gamma = 2;
    auto colours = Data8(Ramp101());
    colours.outputSamples = 4;
    colours.outputMax = 1530;
    auto overridden = Data8(Ramp101());
    overridden.overrideFirst = 150;
    overridden.overrideLast = 152;
    overridden.overrideValue = 300;
    // The ramp spans inputs 100 to 200 around centre 150. A width adjustment of 0.5 halves this to
    // 125 to 175 and doubles the steepness, so input 150 still shows 50 and input 160 shows 70. A
    // centre adjustment of 0.5 moves the range by 25, half of its half-width: up to 125 to 225, or
    // down to 75 to 175 when the intensity sign is negative.
    const Case cases[] = {
        {"unchanged: one entry per input", Data8(Ramp101()),
         [](std::uint32_t i) { return i < 100 ? 0 : (i > 200 ? 100 : i - 100); }},
        {"half width around the centre", Data8(Ramp101(), 0.5),
         [](std::uint32_t i) { return i < 125 ? 0 : (i > 175 ? 100 : 2 * (i - 125)); }},
        {"width 1 is a step at the centre", Data8(Ramp101(), 1),
         [](std::uint32_t i) { return i <= 150 ? 0u : 100u; }},
        {"width above 1 acts as 1", Data8(Ramp101(), 7),
         [](std::uint32_t i) { return i <= 150 ? 0u : 100u; }},
        {"centre moved up by a quarter range", Data8(Ramp101(), 0, 0.5),
         [](std::uint32_t i) { return i < 125 ? 0 : (i > 225 ? 100 : i - 125); }},
        {"centre moved against a negative intensity sign", Data8(Ramp101(1, -1), 0, 0.5),
         [](std::uint32_t i) { return i < 75 ? 0 : (i > 175 ? 100 : i - 75); }},
        {"inverted", inverted, [](std::uint32_t i) { return 255 - (i < 100 ? 0 : (i > 200 ? 100 : i - 100)); }},
        // Gamma also holds beyond the LUT's range, so the table does not jump at its ends.
        {"gamma 2", gamma,
         [](std::uint32_t i) {
             // At the upper end d is 100 and the entry is 255 * (100 / 255)^2 + 0.5, cut to 39;
             // inputs above 200 keep that value.
             const double d = i < 100 ? 0 : (i > 200 ? 100 : i - 100);
             return static_cast<std::uint32_t>(255 * std::pow(d / 255, 2) + 0.5);
         }},
        {"extended grey colours", colours,
         [](std::uint32_t i) {
             const std::uint32_t d = i < 100 ? 0 : (i > 200 ? 100 : i - 100);
             // The product repeats d in three bytes: 100 becomes 0x646464. The 1530 output levels
             // are 6 * 255, hence six levels to one grey step.
             return d * 0x010101u; // level 6d is the grey d
         }},
        {"override limited to the maximum", overridden,
         [](std::uint32_t i) {
             // Both ends of the override belong to it: 149 still shows 49 and 153 shows 53, while
             // the three inputs between them show 300 cut down to 255.
             if (i >= 150 && i <= 152)
                 return 255u;
             return i < 100 ? 0 : (i > 200 ? 100 : i - 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lut = c.descriptor.GetLut();
        // GetValue answers 0 when there is no table, which would look like a valid dark entry, so
        // the table's presence is settled before values are compared.
        ASSERT_NE(lut->GetTable(), nullptr);
        const auto entries = Entries(lut);
        for (std::uint32_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(entries[i], c.expected(i)) << "entry " << i;
    }
}

TEST(DataLut, RescaledLutsWalkTheirEntries)
{
    // Five entries over stored values: with slope 2 they cover 2 stored values (0 to 2), with
    // slope 0.5 they cover 8. Every table entry is written.
    const std::uint16_t words[5] = {10, 20, 30, 40, 50};
    struct Case {
        double slope;
        std::vector<std::uint32_t> head; // entries 0 to 9
    };
    // With slope 2 each input advances two entries, so inputs 0, 1 and 2 show 10, 30 and 50. With
    // slope 0.5 an entry serves two inputs: input 3 falls at position 1.5 and shows entry 1, which
    // is 20.
    const Case cases[] = {
        {2, {10, 30, 50, 50, 50, 50, 50, 50, 50, 50}},
        {0.5, {10, 10, 20, 20, 30, 30, 40, 40, 50, 50}},
        {1, {10, 20, 30, 40, 50, 50, 50, 50, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slope);
        VoiLutImage image;
        image.rescaleSlope = c.slope;
        const auto data = VoiLutData::CreateFromDescriptor(nullptr, nullptr, image, "", 5, 0, 8, words, sizeof words);
        const auto entries = Entries(Data8(data).GetLut());
        EXPECT_EQ(std::vector<std::uint32_t>(entries.begin(), entries.begin() + 10), c.head);
        // Past the last LUT entry the table holds that entry's value up to its end.
        for (std::uint32_t i = 10; i < entries.size(); ++i)
            ASSERT_EQ(entries[i], 50u) << i;
    }
    // A LUT that starts below the table and ends inside it: the walk starts part-way through
    // the entries.
    VoiLutImage image;
    // The first mapped value of -1 travels through an unsigned 16-bit parameter as 65535. The
    // image is declared signed with 16 stored bits so that it is taken as -1 again. Input x then
    // falls at position 0.5 * x + 1: input 0 at entry 1, input 6 at entry 4.
    image.rescaleSlope = 0.5;
    image.isSigned = true;
    image.bitsStored = 16;
    const auto data = VoiLutData::CreateFromDescriptor(nullptr, nullptr, image, "", 5, static_cast<std::uint16_t>(-1), 8,
                                                       words, sizeof words);
    const auto entries = Entries(Data8(data).GetLut());
    // Inputs -2 .. 6 cover the five entries two inputs each: input 0 shows entry 1.
    EXPECT_EQ(std::vector<std::uint32_t>(entries.begin(), entries.begin() + 8),
              (std::vector<std::uint32_t>{20, 20, 30, 30, 40, 40, 50, 50}));
}

TEST(DataLut, AFailedLoadGivesNoTableAndIsRetriedOnceEvicted)
{
    std::vector<std::uint8_t> file(64, 0);
    // Eight little-endian 16-bit words start at byte 8, their high bytes left at 0. They hold 0,
    // 30 and so on up to 210, which still fits a byte.
    for (std::uint8_t j = 0; j < 8; ++j)
        file[8 + 2 * j] = static_cast<std::uint8_t>(j * 30);
    utility::intrusive_ptr<qvtest::FakeDicomObject> object(new qvtest::FakeDicomObject(file));
    object->loaded = false;
    // No words are handed over here, so the entries must come from the 16 bytes at offset 8 of the
    // object. Creation succeeds even though the object cannot load; the failure only shows when a
    // table is asked for.
    const auto data = VoiLutData::CreateFromDescriptor(object, qvtest::MakeLocation({{8, 16}}), VoiLutImage{}, "", 8,
                                                       20, 8);
    ASSERT_TRUE(data);
    const auto descriptor = Data8(data, 0, 0.125);
    {
        // The block ends this test's own reference to the LUT before the object becomes loadable.
        const auto lut = descriptor.GetLut();
        EXPECT_EQ(lut->GetTable(), nullptr);
        EXPECT_EQ(lut->GetValue(5), 0u);
    }
    object->loaded = true;
    // Still cached without table: equal descriptors do not retry...
    EXPECT_EQ(descriptor.GetLut()->GetTable(), nullptr);
    // ...until ten other data LUTs have pushed it out.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Data8(Ramp101(), 0.01 * (i + 1)).GetLut());
    const auto retried = descriptor.GetLut();
    ASSERT_NE(retried->GetTable(), nullptr);
    // Inputs 20 and 27 are the ends of the eight-entry range and show its first and last words.
    EXPECT_EQ(retried->GetValue(20), 0u);
    EXPECT_EQ(retried->GetValue(27), 210u);
}

// A phantom carrying its VOI LUT in a VOI LUT Sequence item.
struct LutPhantom {
    std::unique_ptr<DcmDataset> dataset;
    // Points into the data set, which owns the item, so it is valid only as long as dataset lives.
    // Moving the phantom keeps it valid, since the data set itself stays where it is.
    DcmItem* item = nullptr;
};

LutPhantom MakeLutPhantom(std::uint16_t entries, std::uint16_t first, std::uint16_t bits,
                          const std::vector<std::uint16_t>& data)
{
    LutPhantom phantom{qvtest::MakeRampPhantom(16)};
    // Item number -2 makes DCMTK append a new item, creating the sequence if needed, and hands it
    // back through phantom.item.
    EXPECT_TRUE(phantom.dataset->findOrCreateSequenceItem(DCM_VOILUTSequence, phantom.item, -2).good());
    const Uint16 descriptor[3] = {entries, first, bits};
    EXPECT_TRUE(phantom.item->putAndInsertUint16Array(DCM_LUTDescriptor, descriptor, 3).good());
    auto* element = new DcmOtherByteOtherWord(DcmTag(DCM_LUTData, EVR_OW));
    EXPECT_TRUE(element->putUint16Array(data.data(), static_cast<unsigned long>(data.size())).good());
    // On success the item takes ownership of the element, so it is not deleted here.
    EXPECT_TRUE(phantom.item->insert(element, true).good());
    return phantom;
}

TEST(DataLut, AgreesWithTheToolkitsVoiLutRendering)
{
    struct Case {
        const char* what;
        std::uint16_t entries, first, bits;
        std::vector<std::uint16_t> data;
    };
    std::vector<std::uint16_t> curve12(4096);
    // A square-root curve over the full 12-bit range: entry 0 is 0, entry 1024 is 2048 and entry
    // 4095 is 4095.
    for (std::size_t j = 0; j < curve12.size(); ++j)
        curve12[j] = static_cast<std::uint16_t>(std::lround(4095 * std::sqrt(static_cast<double>(j) / 4095)));
    // Its data reach 65535, so that scaling by the data and by the descriptor's bits agree.
    std::vector<std::uint16_t> curve16(20000);
    for (std::size_t j = 0; j < curve16.size(); ++j)
        curve16[j] = static_cast<std::uint16_t>(std::lround(65535 * std::pow(static_cast<double>(j) / 19999, 1.7)));
    const Case cases[] = {
        {"12-bit LUT from 1000", 4096, 1000, 12, curve12},
        {"16-bit LUT from 30000", 20000, 30000, 16, curve16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LutPhantom phantom = MakeLutPhantom(c.entries, c.first, c.bits, c.data);
        const auto rendered = qvtest::RenderPhantom(*phantom.dataset, [](DicomImage& image) {
            return image.setVoiLut(0) != 0; // the first VOI LUT of the data set
        });
        // The comparison below uses the stored value as pixel index, so there must be one rendered
        // pixel for each 16-bit value.
        ASSERT_EQ(rendered.size(), 65536u);
        VoiLutImage image;
        const auto data = VoiLutData::CreateFromItem(nullptr, nullptr, *phantom.item, image, "");
        ASSERT_TRUE(data);
        DataLutDescriptor descriptor = Data8(data);
        // Data8 describes 256 inputs; 16 bits give an entry for each value the loop looks up,
        // including those before and after the LUT's range.
        descriptor.inputBits = 16;
        const auto lut = descriptor.GetLut();
        ASSERT_NE(lut->GetTable(), nullptr);
        // A difference of one grey level is accepted, as the two renderers need not round alike.
        for (std::uint32_t value = 0; value < 65536; ++value)
            ASSERT_LE(std::abs(static_cast<int>(lut->GetValue(value)) - rendered[value]), 1) << "value " << value;
    }
}

}
