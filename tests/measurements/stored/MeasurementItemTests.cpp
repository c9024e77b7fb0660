// A measurement's own item written and read back in memory: what is never written, what a
// failed write leaves, the round trip of every element, and the group sequence read in one walk
// that keeps nothing of a failed read.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementUnknown.h"
#include "measurements/objects/LabelFontBlock.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/stored/StoredItemProbes.h"
#include "tests/measurements/stored/StoredMeasurementSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace measurement_item_tests {

using storedtest::Own;
using storedtest::Text;

// Ends in a dot so that a suffix completes it: kRoot + "30" names a series, "30.1" an image in it,
// "31" and "32" measurements. The length matters where raw bytes are stored: the root has 31
// characters, so a two-digit suffix gives an odd length of 33.
const std::string kRoot = "1.2.826.0.1.3680043.10.543.178.";

// A group item on an image that is not open (SLICE) or on a plane of a series that is not open
// (MPR); any other kind is written as a SLICE group of that kind.
void AppendGroup(DcmSequenceOfItems& sequence, const char* kind = "SLICE")
{
    // Filled in by AppendOwnItem. The group item has a block of its own, separate from that of the
    // measurement item around it, and each offset below is placed in it.
    DcmTagKey block;
    DcmItem* group = measurements::AppendOwnItem(sequence, block);
    // ASSERT_ needs a void function and returns from this helper only; the calling test runs on
    // with the sequence as it is.
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(measurements::PutOwnString(*group, block, 0x2E, EVR_LT, kind));
    ASSERT_TRUE(group->putAndInsertString(DCM_SeriesInstanceUID, (kRoot + "30").c_str()).good());
    if (std::strcmp(kind, "MPR") == 0) {
        // A plane has no image to refer to, so its point takes three coordinates and the four
        // doubles take the place of the image UID. The point fits them as plane coefficients: 0*1
        // + 0*2 + 1*10 - 10 = 0.
        ASSERT_TRUE(measurements::PutOwnDoubles(*group, block, 0x32, {0.0, 0.0, 1.0, -10.0}));
        ASSERT_TRUE(measurements::PutOwnFloats(*group, block, 0x31, {1.0f, 2.0f, 10.0f}));
        return;
    }
    ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedSOPInstanceUID, (kRoot + "30.1").c_str()).good());
    ASSERT_TRUE(group->putAndInsertString(DCM_ReferencedFrameNumber, "0").good());
    // One point on an image takes two floats, not three.
    ASSERT_TRUE(measurements::PutOwnFloats(*group, block, 0x31, {0.25f, 0.5f}));
}

// A measurement item of the type name with a UID and an empty group sequence, which it answers.
DcmSequenceOfItems& MakeItem(DcmItem& item, const char* typeName = "DISTANCE")
{
    DcmTagKey block;
    // EXPECT_ and not ASSERT_, because a function that returns a reference cannot use the
    // returning form. The lookup has to succeed on a still empty item too.
    EXPECT_TRUE(PrivateTags::FindOwnInItem(item, block));
    EXPECT_TRUE(measurements::PutOwnString(item, block, 0x2E, EVR_LT, typeName));
    EXPECT_TRUE(measurements::PutOwnString(item, block, 0x20, EVR_UI, (kRoot + "31").c_str()));
    // The sequence belongs to the item, so the reference is good only as long as the item lives.
    // Groups appended through it are seen when the item is loaded.
    return *measurements::InsertOwnSequence(item, block, 0x21);
}

class MeasurementItem : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees converters that another one
    // has used.
    grouptest::Converters converters;
};

TEST_F(MeasurementItem, TheNoToolTypeAndAFailingGroupLeaveNoItem)
{
    CMeasurementUnknown none(nullptr, frames::NONE);
    // Starts out filled so that the null check after the save proves that SaveToItem itself
    // cleared the pointer, not merely left it alone.
    std::unique_ptr<DcmItem> item = std::make_unique<DcmItem>();
    EXPECT_EQ(none.SaveToItem(item, converters.writer), E_FAIL);
    EXPECT_EQ(item, nullptr);

    // Type 14 is refused even when it was read from an item.
    DcmItem stored;
    MakeItem(stored, "NONE");
    // No load in these tests is expected to answer -1, so a status that was never assigned cannot
    // pass for a result.
    std::int32_t status = -1;
    none.LoadFromItem(status, stored, converters.reader);
    EXPECT_EQ(status, 4);
    // The refused load must not keep the item. A kept item would be written back by the next save,
    // which has to fail just as it did before the load.
    EXPECT_EQ(none.GetStoredItem(), nullptr);
    EXPECT_EQ(none.SaveToItem(item, converters.writer), E_FAIL);

    // A group that has not decided what it lies on, and one on images without their UIDs.
    measurementtest::TestMeasurementKind undecided;
    ASSERT_EQ(undecided.GetStorageMode(), kStorageUndecided);
    // Filled again, since the saves above left it null and the check below would otherwise prove
    // nothing.
    item = std::make_unique<DcmItem>();
    EXPECT_EQ(undecided.SaveToItem(item, converters.writer), E_FAIL);
    EXPECT_EQ(item, nullptr);
    // Now the mode is decided, so the save gets past that refusal and has to fail on the group,
    // which was never attached to an image.
    undecided.SetStorageMode(kStoredOnImages);
    EXPECT_EQ(undecided.SaveToItem(item, converters.writer), E_FAIL);
    EXPECT_EQ(item, nullptr);
}

TEST_F(MeasurementItem, EveryElementSurvivesTheRoundTrip)
{
    // A measurement drawn here has no stored item: only then is it written element by element.
    // Its group lies on an image that is not open and keeps the UIDs it was read with.
    measurementtest::TestMeasurementKind measurement(frames::ANGLE);
    // Set by hand because the group is read directly below, not through LoadFromItem, which takes
    // the mode from the first group. SaveToItem would refuse an undecided one.
    measurement.SetStorageMode(kStoredOnImages);
    {
        // The sequence is gone at the closing brace, before the save. The group must therefore
        // have taken its own copy of the UIDs and the point, not pointers into the item.
        DcmSequenceOfItems groupSequence(DcmTag(0x7EFF, 0x1021, EVR_SQ));
        AppendGroup(groupSequence);
        ASSERT_EQ(measurement.GetGroup(0)->ReadItem(groupSequence.getItem(0), converters.reader, measurement), 3);
    }
    measurement.SetColor(RGB(12, 34, 56));
    // Zeroed as a whole: the face name gets its terminator from here, as the copy below brings
    // none, and the later memcmp compares the unused characters too.
    LOGFONTW font{};
    font.lfHeight = -17;
    font.lfWeight = FW_BOLD;
    font.lfCharSet = 0xA1;
    std::u16string face = u"\u00C9tude Sans";
    std::copy(face.begin(), face.end(), font.lfFaceName);
    measurement.SetLabelFont(font);
    measurement.SetValueShown(CMeasurementSettings::kShowSize, false);
    measurement.SetValueShown(CMeasurementSettings::kShowDev, false);
    measurement.Lock();
    measurement.SetOwnCalibration(0.5, 0.25, nullptr, 0);

    std::unique_ptr<DcmItem> item;
    ASSERT_EQ(measurement.SaveToItem(item, converters.writer), 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(*item, DcmTagKey(0x7EFF, 0x0010)), "ZODTK");
    EXPECT_EQ(Text(*item, Own(0x2E)), "ANGLE");
    EXPECT_EQ(Text(*item, Own(0x20)), std::string(measurement.GetUID().begin(), measurement.GetUID().end()));
    // Only what differs from the default is listed: the two values switched off and the lock.
    // Values that are still shown leave no entry.
    EXPECT_EQ(Text(*item, Own(0x27)), "SHOW_SIZE=0\\SHOW_DEV=0\\LOCKED=1");
    // The two spacings are joined by a slash into a single value. A backslash, as between the
    // switches above, would make them two values.
    EXPECT_EQ(Text(*item, DCM_PixelSpacing), "0.5/0.25");
    // Copies the bytes out, because the pointer DCMTK hands back belongs to the element in the
    // item. A missing element is reported and gives an empty vector.
    const auto bytes = [&item](Uint16 offset) {
        const Uint8* data = nullptr;
        unsigned long count = 0;
        EXPECT_TRUE(item->findAndGetUint8Array(Own(offset), data, &count).good());
        return std::vector<Uint8>(data, data + count);
    };
    EXPECT_EQ(bytes(0x2F), (std::vector<Uint8>{12, 34, 56, 0}));
    const std::vector<Uint8> fontBytes = bytes(0x30);
    // Five 4-byte numbers, eight single bytes and 32 UTF-16 units: 20 + 8 + 64 = 92. It has to be
    // an ASSERT, as the checks below index up to byte 32.
    ASSERT_EQ(fontBytes.size(), 92u);
    // The height comes first, low byte first: -17 is 0xFFFFFFEF, stored as EF FF FF FF.
    EXPECT_EQ(std::vector<Uint8>(fontBytes.begin(), fontBytes.begin() + 4),
              (std::vector<Uint8>{0xEF, 0xFF, 0xFF, 0xFF}));
    // The character set follows the 20 bytes of numbers and the three flags for italic, underline
    // and strikeout: 20 + 3 = 23.
    EXPECT_EQ(fontBytes[23], 0xA1);
    // The name starts after the eight single bytes, at 20 + 8 = 28. U+00C9 becomes C9 00, low byte
    // first.
    EXPECT_EQ(std::vector<Uint8>(fontBytes.begin() + 28, fontBytes.begin() + 32),
              (std::vector<Uint8>{0xC9, 0, 't', 0}));
    DcmSequenceOfItems* groups = measurements::FindSequence(*item, Own(0x21));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->card(), 1u);

    // Read back by a measurement that started with other settings.
    CMeasurementUnknown read(nullptr, frames::ANGLE);
    std::int32_t status = -1;
    read.LoadFromItem(status, *item, converters.reader);
    // The group was read, but its image is not open. The same read answers 2 when the image is
    // open and 0 when there are no groups.
    EXPECT_EQ(status, 3);
    EXPECT_EQ(read.GetUID(), measurement.GetUID());
    EXPECT_EQ(read.GetSettings().GetColor(), RGB(12, 34, 56));
    EXPECT_EQ(std::memcmp(&read.GetSettings().GetFont(), &font, sizeof font), 0);
    EXPECT_EQ(read.GetSettings().GetSwitches(), measurement.GetSettings().GetSwitches());
    EXPECT_TRUE(read.IsLocked());
    double x = 0;
    double y = 0;
    ASSERT_TRUE(read.GetOwnCalibration(x, y));
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(y, 0.25);
    ASSERT_EQ(read.GetGroupCount(), 1);
    EXPECT_EQ(read.GetGroup(0)->GetSopInstanceUID(0), kRoot + "30.1");

    // What was read is what is written, whatever changed since.
    read.SetColor(RGB(1, 2, 3));
    read.Unlock();
    std::unique_ptr<DcmItem> again;
    ASSERT_EQ(read.SaveToItem(again, converters.writer), 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(storedmeasurementtest::FirstDifference(*again, *item), "");
    // The caller owns what it gets and will delete it, so it must be a copy and not the item the
    // measurement still holds.
    EXPECT_NE(again.get(), read.GetStoredItem());
}

TEST_F(MeasurementItem, ElementsThatCameWithoutTheirVRAreReadAfterTheRepair)
{
    // As an implicit VR object read by a program without the own dictionary leaves them: UN.
    DcmItem item;
    DcmTagKey block;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
    // Puts the bytes in with VR UN, so nothing in the element tells the reader whether they are
    // text, a UID or binary. The item takes ownership of the element on insert.
    const auto putRaw = [&item](Uint16 offset, const std::string& bytes) {
        auto* element = new DcmOtherByteOtherWord(DcmTag(Own(offset), EVR_UN));
        ASSERT_TRUE(
            element
                ->putUint8Array(reinterpret_cast<const Uint8*>(bytes.data()), static_cast<unsigned long>(bytes.size()))
                .good());
        ASSERT_TRUE(item.insert(element).good());
    };
    const std::string uid = kRoot + "32";
    // DICOM values have an even length and a UID is padded with a zero byte: 33 characters become
    // 34 here. The read must drop that byte again, or the comparison below fails. A literal "\0"
    // would append nothing.
    putRaw(0x20, uid.size() % 2 == 0 ? uid : uid + std::string(1, '\0'));
    // The blank at the end is padding and not part of the last value: LOCKED must still read as 1.
    putRaw(0x27, "SHOW_MEAN=0\\LOCKED=1 ");
    // The length is given because the fourth byte is zero and would end a plain C string after
    // three. 0A, 14 and 1E are 10, 20 and 30.
    putRaw(0x2F, std::string("\x0A\x14\x1E\x00", 4));
    CMeasurementUnknown measurement(nullptr, frames::UNKNOWN);
    std::int32_t status = -1;
    measurement.LoadFromItem(status, item, converters.reader);
    // The item has neither a type name nor a group sequence, and still it loads.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(measurement.GetUID(), std::wstring(uid.begin(), uid.end()));
    EXPECT_FALSE(measurement.GetSettings().IsShown(CMeasurementSettings::kShowMean));
    EXPECT_TRUE(measurement.IsLocked());
    EXPECT_EQ(measurement.GetSettings().GetColor(), RGB(10, 20, 30));
}

TEST_F(MeasurementItem, AGroupOfAnotherKindKeepsTheMeasurementAsItWas)
{
    measurementtest::TestMeasurementKind measurement;
    const std::wstring uid = measurement.GetUID();
    const COLORREF colour = measurement.GetSettings().GetColor();
    DcmItem item;
    DcmSequenceOfItems& groups = MakeItem(item);
    AppendGroup(groups);
    AppendGroup(groups);
    // The bad group comes last on purpose: two good ones are read before it, so a reader that
    // stored groups as it went would leave them behind.
    AppendGroup(groups, "VOLUME");
    DcmTagKey block;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, block));
    const Uint8 red[] = {255, 0, 0};
    ASSERT_TRUE(item.putAndInsertUint8Array(DcmTag(Own(0x2F), EVR_OB), red, 3).good());
    // Colour and calibration give the failed read something to leave behind; the checks below
    // compare with the values noted before the load.
    ASSERT_TRUE(item.putAndInsertString(DCM_PixelSpacing, "0.5/0.5").good());

    std::int32_t status = -1;
    measurement.LoadFromItem(status, item, converters.reader);
    EXPECT_EQ(status, 4);
    // The one group the measurement began with, not the two good ones that were read before the
    // failure.
    EXPECT_EQ(measurement.GetGroupCount(), 1);
    EXPECT_EQ(measurement.GetStorageMode(), kStorageUndecided);
    EXPECT_EQ(measurement.GetUID(), uid);
    EXPECT_EQ(measurement.GetSettings().GetColor(), colour);
    EXPECT_FALSE(measurement.HasOwnCalibration());
    EXPECT_FALSE(measurement.IsLoaded());
    EXPECT_EQ(measurement.GetStoredItem(), nullptr);
}

TEST_F(MeasurementItem, TheFirstGroupDecidesWhatTheMeasurementLiesOn)
{
    const struct Case {
        const char* first;
        const char* second;
        std::int32_t mode;
    } cases[] = {{"SLICE", "MPR", kStoredOnImages}, {"MPR", "SLICE", kStoredOnPlanes}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.first);
        DcmItem item;
        DcmSequenceOfItems& groups = MakeItem(item);
        AppendGroup(groups, testCase.first);
        AppendGroup(groups, testCase.second);
        CMeasurementUnknown measurement(nullptr, frames::UNKNOWN);
        std::int32_t status = -1;
        measurement.LoadFromItem(status, item, converters.reader);
        EXPECT_EQ(status, 3);
        ASSERT_EQ(measurement.GetGroupCount(), 2);
        EXPECT_EQ(measurement.GetStorageMode(), testCase.mode);
        EXPECT_EQ(measurement.GetGroup(1)->GetGroupIndex(), 1);
    }
}

TEST_F(MeasurementItem, AHundredThousandGroupsAreReadInOneWalk)
{
    // DCMTK keeps sequence items in a linked list. Fetching each by its index would walk the list
    // anew every time, with a cost that grows with the square of the count. No time is asserted
    // here; a return to that would show only in how long the test runs.
    constexpr int kGroups = 100000;
    DcmItem item;
    DcmSequenceOfItems& groups = MakeItem(item);
    for (int i = 0; i < kGroups; ++i)
        AppendGroup(groups);
    CMeasurementUnknown measurement(nullptr, frames::UNKNOWN);
    std::int32_t status = -1;
    measurement.LoadFromItem(status, item, converters.reader);
    EXPECT_EQ(status, 3);
    ASSERT_EQ(measurement.GetGroupCount(), kGroups);
    EXPECT_EQ(measurement.GetGroup(kGroups - 1)->GetGroupIndex(), kGroups - 1);
    EXPECT_EQ(measurement.GetGroup(kGroups - 1)->GetPointCount(), 1);

    // And one bad group at the end keeps none of them.
    AppendGroup(groups, "VOLUME");
    // A new measurement, because a failed read keeps what was there before: only one that starts
    // without groups can show that none of the 100000 good ones stayed.
    CMeasurementUnknown rejected(nullptr, frames::UNKNOWN);
    rejected.LoadFromItem(status, item, converters.reader);
    EXPECT_EQ(status, 4);
    EXPECT_EQ(rejected.GetGroupCount(), 0);
}

}
