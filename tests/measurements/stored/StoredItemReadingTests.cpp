// The readers' shared lookups: a text read where it lies in the item is the text the copying
// reader gives, whatever padding, backslashes or NULs it holds, and a label item whose elements
// came without their VR is read after its block's repair.
#include "measurements/objects/StoredItemReading.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "dicom/PrivateTags.h"
#include "measurements/OwnPrivateElements.h"
#include "measurements/objects/CMeasurementText.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace stored_item_reading_tests {

TEST(StoredItemReading, ATextReadInPlaceIsTheTextTheCopyingReaderGives)
{
    const struct {
        DcmEVR vr;
        std::string value;
    } cases[] = {
        {EVR_LT, "Cyst, left lobe"},
        {EVR_LT, "odd"},
        {EVR_LT, "trailing  "},
        {EVR_LT, "  leading"},
        {EVR_LT, "a \\ b"},
        {EVR_LT, "a\\b"},
        {EVR_LO, "a \\b"},
        {EVR_LO, "a\\ b"},
        {EVR_LT, ""},
        {EVR_LT, " "},
        {EVR_UI, "1.2.3"},
        {EVR_UI, "1.2.34"},
        {EVR_IS, "12"},
        {EVR_IS, " 7"},
        {EVR_LT, std::string("in\0side", 7)},
        {EVR_UI, std::string("1.2\0", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DcmVR(c.vr).getVRName() + std::string(" [") + c.value + "]");
        DcmItem item;
        const DcmTag tag(0x0011, 0x1010, DcmVR(c.vr));
        ASSERT_TRUE(item.putAndInsertString(tag, c.value.data(), static_cast<Uint32>(c.value.size())).good());
        std::string spare;
        const std::optional<std::string_view> inPlace = measurements::FindStoredText(item, tag, spare);
        const std::optional<std::string> copied = measurements::ReadElementText(item, tag);
        ASSERT_EQ(inPlace.has_value(), copied.has_value());
        ASSERT_TRUE(inPlace.has_value());
        EXPECT_EQ(std::string(*inPlace), *copied);
        // Handed on as a C string, it reads as the copy's C string does.
        EXPECT_STREQ(inPlace->data(), copied->c_str());
    }
    DcmItem empty;
    std::string spare;
    EXPECT_FALSE(measurements::FindStoredText(empty, DcmTagKey(0x0011, 0x1010), spare).has_value());
    // A value that is no text is read as no text, as the copying reader reads it.
    const Uint16 numbers[] = {1, 2};
    ASSERT_TRUE(empty.putAndInsertUint16Array(DcmTag(0x0011, 0x1011, EVR_US), numbers, 2).good());
    EXPECT_EQ(measurements::FindStoredText(empty, DcmTagKey(0x0011, 0x1011), spare).has_value(),
              measurements::ReadElementText(empty, DcmTagKey(0x0011, 0x1011)).has_value());
}

TEST(StoredItemReading, ALabelItemWhoseElementsCameWithoutTheirVRIsRead)
{
    // As an implicit VR object read by a program without the own dictionary leaves them: UN.
    DcmItem item;
    DcmTagKey block;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
    const auto putRaw = [&item, &block](Uint16 offset, const std::string& bytes) {
        auto* element = new DcmOtherByteOtherWord(DcmTag(measurements::OwnElement(block, offset), EVR_UN));
        ASSERT_TRUE(
            element
                ->putUint8Array(reinterpret_cast<const Uint8*>(bytes.data()), static_cast<unsigned long>(bytes.size()))
                .good());
        ASSERT_TRUE(item.insert(element).good());
    };
    putRaw(0x2E, "TEXT");
    putRaw(0x26, "Left lobe ");
    putRaw(0x22, "3 ");
    CMeasurementText label;
    dcmcs::ConvertIRToUTF16x<wchar_t> converter("ISO_IR 192");
    EXPECT_EQ(label.ReadItem(&item, converter), 2); // no position sequences
    EXPECT_EQ(label.GetKind(), CMeasurementText::TEXT);
    EXPECT_EQ(label.GetText(), L"Left lobe");
    EXPECT_EQ(label.GetAnchorIndex(), 3u);
}

}
