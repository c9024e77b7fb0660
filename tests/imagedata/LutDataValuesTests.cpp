// The values of a LUT Data element in the form a value-of-interest table takes them: words for
// the word representations, the toolkit's own forms of a file without explicit representations
// among them, else bytes.
#include "imagedata/LutDataValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lutdatavaluestest {
namespace {

using ImageDataLut::GetLutDataValues;
using ImageDataLut::LutDataValues;

// Representations other than US go into the class for OB and OW, so the caller must pass one for
// which that class takes words.
std::unique_ptr<DcmElement> Words(DcmEVR vr, const std::vector<Uint16>& values)
{
    std::unique_ptr<DcmElement> element;
    if (vr == EVR_US)
        element = std::make_unique<DcmUnsignedShort>(DcmTag(DCM_LUTData, EVR_US));
    else
        element = std::make_unique<DcmOtherByteOtherWord>(DcmTag(DCM_LUTData, vr));
    element->putUint16Array(values.data(), values.size());
    return element;
}

// The length counts bytes for words too: four words give 8. Without values the range is empty.
std::vector<std::uint8_t> BytesOf(const LutDataValues& values)
{
    return {values.Data(), values.Data() + values.length};
}

// Takes the words in the byte order of the machine, as they lie in memory, so the comparison holds
// on either byte order.
std::vector<std::uint8_t> BytesOf(const std::vector<Uint16>& words)
{
    std::vector<std::uint8_t> bytes(2 * words.size());
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

TEST(LutDataValues, WordRepresentationsGiveWordsAndOthersBytes)
{
    const std::vector<Uint16> ramp{0, 1000, 40000, 65535};
    auto signedWords = std::make_unique<DcmSignedShort>(DcmTag(DCM_LUTData, EVR_SS));
    // In two's complement -1 is 0xFFFF and -2 is 0xFFFE, which are the words expected below.
    const std::vector<Sint16> negative{-1, -2, 3};
    signedWords->putSint16Array(negative.data(), negative.size());
    auto octets = std::make_unique<DcmOtherByteOtherWord>(DcmTag(DCM_LUTData, EVR_OB));
    const std::vector<Uint8> bytes{1, 2, 3, 250, 9, 4};
    octets->putUint8Array(bytes.data(), bytes.size());

    struct Case {
        const char* what;
        std::unique_ptr<DcmElement> element;
        bool words;
        std::vector<std::uint8_t> values;
    };
    Case cases[] = {
        {"OW", Words(EVR_OW, ramp), true, BytesOf(ramp)},
        {"US", Words(EVR_US, ramp), true, BytesOf(ramp)},
        // Signed words as they are stored.
        {"SS", std::move(signedWords), true, BytesOf({0xFFFF, 0xFFFE, 3})},
        {"OB", std::move(octets), false, {1, 2, 3, 250, 9, 4}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LutDataValues values = GetLutDataValues(*c.element);
        // Exactly one of the two pointers is set, and which one tells the caller how wide the
        // entries are.
        EXPECT_EQ(values.words != nullptr, c.words);
        EXPECT_EQ(values.bytes != nullptr, !c.words);
        EXPECT_EQ(values.length, c.values.size());
        EXPECT_EQ(BytesOf(values), c.values);
    }
}

TEST(LutDataValues, AnElementWithoutValuesGivesNone)
{
    for (const DcmEVR vr : {EVR_OW, EVR_OB}) {
        // Only the tag and representation are given and no values are put in, so both forms must
        // report empty.
        DcmOtherByteOtherWord element{DcmTag(DCM_LUTData, vr)};
        const LutDataValues values = GetLutDataValues(element);
        EXPECT_TRUE(values.Empty());
        EXPECT_EQ(values.Data(), nullptr);
    }
}

TEST(LutDataValues, AFileWithoutExplicitRepresentationsGivesTheWordsItHolds)
{
    // Read back without explicit representations, LUT Data has the dictionary's form, which
    // holds words.
    const std::vector<Uint16> ramp{7, 300, 9000, 65000};
    DcmFileFormat written;
    DcmItem* lut = nullptr;
    ASSERT_TRUE(written.getDataset()->findOrCreateSequenceItem(DCM_VOILUTSequence, lut, 0).good());
    ASSERT_TRUE(lut->putAndInsertUint16Array(DCM_LUTData, ramp.data(), ramp.size()).good());
    // The process number keeps test runs going on at the same time from using each other's file.
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / ("lutdata-" + std::to_string(::getpid()) + ".dcm")).string();
    // Implicit little endian writes no representations, so the reader has to take that of LUT Data
    // from the dictionary.
    ASSERT_TRUE(written.saveFile(path.c_str(), EXS_LittleEndianImplicit).good());
    DcmFileFormat read;
    // The result is kept and checked after the removal, so a failed load leaves no file behind.
    // DCMTK leaves long values in the file until they are asked for; these 8 bytes are read at
    // once, but a much longer ramp would need the file for longer.
    const bool loaded = read.loadFile(path.c_str()).good();
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    DcmItem* item = nullptr;
    DcmElement* element = nullptr;
    ASSERT_TRUE(read.getDataset()->findAndGetSequenceItem(DCM_VOILUTSequence, item, 0).good());
    ASSERT_TRUE(item->findAndGetElement(DCM_LUTData, element).good());
    const LutDataValues values = GetLutDataValues(*element);
    // On failure the message names the representation the toolkit chose.
    ASSERT_NE(values.words, nullptr) << DcmVR(element->ident()).getVRName();
    EXPECT_EQ(BytesOf(values), BytesOf(ramp));
}

}
}
