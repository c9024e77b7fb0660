// The copy of its item that a measurement read from it keeps: what it gives back is the item it
// was made from element for element, and writes as the same bytes, for items read from explicit
// and implicit VR objects (other makers' private elements, nested sequences, empty items and
// values, texts of odd length) and for items made in memory.
#include "measurements/objects/StoredItemCopy.h"

#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcostrmb.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace stored_item_copy_tests {

using storedmeasurementtest::Encoding;
using storedmeasurementtest::FirstDifference;

// The item as DCMTK's own writer puts it in explicit VR little endian; empty when it fails.
std::vector<std::uint8_t> ToolkitBytes(DcmItem& item)
{
    const Uint32 size = item.calcElementLength(EXS_LittleEndianExplicit, EET_ExplicitLength);
    std::vector<std::uint8_t> bytes(size);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(bytes.size()));
    item.transferInit();
    const OFCondition written = item.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    item.transferEnd();
    return written.good() && stream.filled() == static_cast<offile_off_t>(size) ? bytes : std::vector<std::uint8_t>();
}

void ExpectSameItem(DcmItem& source, const StoredItemCopy& copy)
{
    const std::vector<std::uint8_t> before = ToolkitBytes(source);
    ASSERT_FALSE(before.empty());
    std::unique_ptr<DcmItem> made = copy.MakeItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FirstDifference(*made, source), "");
    EXPECT_EQ(ToolkitBytes(*made), before);
    // Each item asked for is a new one; the kept one is the same on every call.
    std::unique_ptr<DcmItem> again = copy.MakeItem();
    EXPECT_NE(again.get(), made.get());
    const DcmItem* kept = copy.GetItem();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(copy.GetItem(), kept);
    EXPECT_EQ(FirstDifference(*const_cast<DcmItem*>(kept), source), "");
    // Keeping the copy left the source as it was.
    EXPECT_EQ(ToolkitBytes(source), before);
}

class StoredItemCopyTest : public ::testing::TestWithParam<Encoding> {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(path + ".dump", ignored);
    }
    std::string path =
        (std::filesystem::temp_directory_path() / ("qv-stored-item-copy-" + std::to_string(::getpid()) + ".dcm"))
            .string();
};

TEST_P(StoredItemCopyTest, AnItemReadFromAnObjectIsGivenBackAsItWasRead)
{
    const std::string longText(3001, 'x'); // of odd length, with a 4-byte length field
    const std::string ownAndStandard = "(7eff,0010) LO [ZODTK]\n"
                                       "(7eff,102e) LT [UNKNOWN_KIND]\n"
                                       "(7eff,1020) UI [1.2.826.0.1.3680043.10.543.178.40]\n"
                                       "(7eff,102f) OB ff\\80\\00\\00\n"
                                       "(7eff,1027) LO [SHOW_MEAN=0]\n"
                                       "(0028,0030) DS [0.5\\0.25]\n"
                                       "(0028,0010) US 512\n"
                                       "(0018,0050) DS [1]\n"
                                       "(0008,0005) CS [ISO_IR 192]\n"
                                       "(7eff,1021) SQ (Sequence)\n"
                                       "(fffe,e000) na (Item)\n"
                                       "(7eff,0010) LO [ZODTK]\n"
                                       "(7eff,102e) LT [SLICE]\n"
                                       "(0020,000e) UI [1.2.3]\n"
                                       "(7eff,1021) SQ (Sequence)\n"
                                       "(fffe,e000) na (Item)\n"
                                       "(7eff,0010) LO [ZODTK]\n"
                                       "(7eff,1026) LT [Cyst, left lobe]\n"
                                       "(fffe,e00d) na (ItemDelimitationItem)\n"
                                       "(fffe,e000) na (Item)\n"
                                       "(fffe,e00d) na (ItemDelimitationItem)\n"
                                       "(fffe,e0dd) na (SequenceDelimitationItem)\n"
                                       "(fffe,e00d) na (ItemDelimitationItem)\n"
                                       "(fffe,e0dd) na (SequenceDelimitationItem)\n";
    const std::string otherMaker = "(0029,0010) LO [OTHER MAKER]\n"
                                   "(0029,1010) LO [odd]\n"
                                   "(0029,1011) OB 01\\02\\03\n"
                                   "(0029,1012) FL 1.5\\-2.25\n"
                                   "(0029,1013) US 7\\65535\n"
                                   "(0029,1014) LT []\n"
                                   "(0029,1015) UT [" +
                                   longText + "]\n";
    for (const std::string& lines : {ownAndStandard, otherMaker + ownAndStandard}) {
        SCOPED_TRACE(lines.substr(0, 40));
        const std::unique_ptr<DcmFileFormat> file = storedmeasurementtest::MakeObjectFromDump(path, lines, GetParam());
        ASSERT_NE(file, nullptr);
        DcmItem* item = storedmeasurementtest::FirstStoredItem(*file);
        ASSERT_NE(item, nullptr);
        StoredItemCopy copy;
        EXPECT_TRUE(copy.IsEmpty());
        copy.Keep(*item);
        EXPECT_FALSE(copy.IsEmpty());
        ExpectSameItem(*item, copy);
        copy.Clear();
        EXPECT_TRUE(copy.IsEmpty());
        EXPECT_EQ(copy.MakeItem(), nullptr);
        EXPECT_EQ(copy.GetItem(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, StoredItemCopyTest,
                         ::testing::Values(Encoding::ExplicitVR, Encoding::ImplicitVR),
                         [](const ::testing::TestParamInfo<Encoding>& encoding) {
                             return encoding.param == Encoding::ExplicitVR ? "Explicit" : "Implicit";
                         });

TEST(StoredItemCopy, AnItemMadeInMemoryKeepsItsValuesOfOddLength)
{
    DcmItem item;
    ASSERT_TRUE(item.putAndInsertString(DcmTag(0x0029, 0x0010, EVR_LO), "MAKER").good());
    ASSERT_TRUE(item.putAndInsertString(DcmTag(0x0029, 0x1010, EVR_LT), "odd").good());
    ASSERT_TRUE(item.putAndInsertString(DCM_SeriesInstanceUID, "1.2.345").good());
    StoredItemCopy texts;
    texts.Keep(item);
    ExpectSameItem(item, texts);

    // A binary value as the toolkit keeps it when it is put, and the value length it has.
    const Uint8 bytes[] = {1, 2, 3};
    ASSERT_TRUE(item.putAndInsertUint8Array(DcmTag(0x0029, 0x1011, EVR_OB), bytes, 3).good());
    DcmElement* put = nullptr;
    ASSERT_TRUE(item.findAndGetElement(DcmTagKey(0x0029, 0x1011), put).good());
    StoredItemCopy binary;
    binary.Keep(item);
    std::unique_ptr<DcmItem> made = binary.MakeItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FirstDifference(*made, item), "");
    DcmElement* odd = nullptr;
    ASSERT_TRUE(made->findAndGetElement(DcmTagKey(0x0029, 0x1011), odd).good());
    EXPECT_EQ(odd->getLengthField(), put->getLengthField());
}

}
