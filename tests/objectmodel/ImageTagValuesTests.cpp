/*
 * Covers how an image answers a request for a DICOM tag and what it remembers of the answer. A
 * CDcmTagEx names the element, its private creator, the wanted VR and a functional group.
 * Image::GetTagValue resolves it in the object's data set, or in one the caller passes, and gives
 * the same element pointer for a repeated request. The fixtures build small data sets in memory
 * and wrap them with Store, and the tests mostly compare values as text. Because answers are
 * remembered per image, tests that need a fresh search make a new image.
 */
#include "dicom/PrivateTags.h"
#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/Image.h"

#include "tests/objectmodel/SuvTagsStoredObject.h"
#include "tests/objectmodel/TestImage.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using objectmodeltest::SuvTagsStoredObject;
using odm::CDcmTagEx;

// A failed readiness check is reported, but the object is still returned and the test goes on.
utility::intrusive_ptr<SuvTagsStoredObject> Store(DcmDataset& data)
{
    utility::intrusive_ptr<SuvTagsStoredObject> object(new SuvTagsStoredObject(data));
    EXPECT_TRUE(object->IsReady());
    return object;
}

// A missing element and one whose value cannot be read as a string both give "<null>", so a table
// of cases can expect either with one text. Multiple values come joined by backslashes, as in
// 0.5\0.5.
std::string Text(DcmElement* element)
{
    OFString text;
    if (element == nullptr || element->getOFStringArray(text).bad())
        return "<null>";
    return text.c_str();
}

// Item number -2 makes DCMTK append a new item, creating the sequence first if it is absent. Each
// call therefore adds one more item, and repeated calls on the per-frame sequence build frames 0,
// 1, 2 in turn. The parent keeps ownership of the item returned.
DcmItem& NewItem(DcmItem& parent, const DcmTagKey& sequence)
{
    DcmItem* item = nullptr;
    EXPECT_TRUE(parent.findOrCreateSequenceItem(sequence, item, -2).good());
    return *item;
}

void PutSpacing(DcmItem& functionalGroups, const char* spacing)
{
    EXPECT_TRUE(NewItem(functionalGroups, DCM_PixelMeasuresSequence).putAndInsertString(DCM_PixelSpacing, spacing).good());
}

// Creates the element with the VR it is given, so a test can store a value as UN whatever its real
// type is. The bytes go in as they stand, which means numbers must be written in little-endian
// order.
void PutPrivate(DcmItem& data, std::uint16_t element, DcmEVR vr, const Uint8* bytes, unsigned long length)
{
    DcmElement* created = nullptr;
    ASSERT_TRUE(DcmItem::newDicomElementWithVR(created, DcmTag(0x0029, element, vr)).good());
    ASSERT_TRUE(created->putUint8Array(bytes, length).good());
    // After a successful insert the data set owns the element. OFTrue lets it replace an element
    // with the same tag.
    ASSERT_TRUE(data.insert(created, OFTrue).good());
}

TEST(CDcmTagEx, OwnOrderAndCacheOrder)
{
    struct Case {
        const char* name;
        CDcmTagEx left;
        CDcmTagEx right;
        bool sameKey;      // neither is less in the tag's own order
        bool sameCacheKey; // neither is less in the caches' order
    };
    // The first two rows show that the creator counts in the tag's own order only for a private
    // group: on 0019,1010 the creators A and B make two keys, on 0010,0010 one. The caches' order
    // tells them apart in both cases, and it alone looks at the functional group.
    const Case cases[] = {
        {"private, two creators", {0x0019, 0x1010, "A"}, {0x0019, 0x1010, "B"}, false, false},
        {"public, two creators", {0x0010, 0x0010, "A"}, {0x0010, 0x0010, "B"}, true, false},
        {"VR does not count", {0x0019, 0x1010, "A", EVR_US}, {0x0019, 0x1010, "A", EVR_SH}, true, true},
        {"functional group only in the caches", {0x0028, 0x0030, "", CDcmTagEx::kUnspecifiedVr, 0x0028, 0x9110},
         {0x0028, 0x0030}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither being less than the other is what std::set and std::map take for the same key.
        EXPECT_EQ(!(c.left < c.right) && !(c.right < c.left), c.sameKey);
        const CDcmTagEx::CacheOrder less;
        EXPECT_EQ(!less(c.left, c.right) && !less(c.right, c.left), c.sameCacheKey);
    }

    // Group, then element, then the creator bytewise with a prefix first.
    const std::set<CDcmTagEx> ordered = {{0x0019, 0x1010, "AB"}, {0x0019, 0x1010, "A"}, {0x0019, 0x0010},
                                         {0x0009, 0xFFFF}, {0x0019, 0x1010, "\xC3"}};
    std::string sequence;
    for (const CDcmTagEx& tag : ordered)
        sequence += std::to_string(tag.GetGroup()) + ":" + std::to_string(tag.GetElement()) + ":" +
                    tag.GetPrivateCreator() + " ";
    // Groups and elements are printed in decimal, so 0x0019 is 25 and 0x1010 is 4112. The creator
    // "\xC3" comes last only because bytes compare as unsigned; as a signed char it would be
    // negative and come before "A".
    EXPECT_EQ(sequence, "9:65535: 25:16: 25:4112:A 25:4112:AB 25:4112:\xC3 ");
}

TEST(CDcmTagEx, CodesOutsideTheToolkitsReadAsUnspecified)
{
    EXPECT_EQ(CDcmTagEx(0x0029, 0x10, "A", EVR_US).GetValidVr(), EVR_US);
    // A number that is not a VR code of the toolkit, whether too large or negative, is accepted by
    // the constructor and reads back as EVR_UNKNOWN.
    EXPECT_EQ(CDcmTagEx(0x0029, 0x10, "A", 200).GetValidVr(), EVR_UNKNOWN);
    EXPECT_EQ(CDcmTagEx(0x0029, 0x10, "A", -1).GetValidVr(), EVR_UNKNOWN);
    EXPECT_FALSE(CDcmTagEx(0x0029, 0x10).HasFunctionalGroup());
    const CDcmTagEx fromKeys(DCM_PixelSpacing, DCM_PixelMeasuresSequence, nullptr, EVR_DS);
    EXPECT_TRUE(fromKeys.HasFunctionalGroup());
    EXPECT_EQ(fromKeys.GetFunctionalGroup(), DCM_PixelMeasuresSequence);
    // A null creator reads back as an empty string.
    EXPECT_EQ(fromKeys.GetPrivateCreator(), "");
}

// Three frames: frames 0 and 1 carry their own pixel measures, frame 2 only a frame content
// item; the shared groups hold pixel measures and the plane orientation.
class TagValuesOfEnhancedObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        DcmDataset data;
        ASSERT_TRUE(data.putAndInsertString(DCM_SOPClassUID, UID_EnhancedCTImageStorage).good());
        ASSERT_TRUE(data.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.5.6").good());
        ASSERT_TRUE(data.putAndInsertString(DCM_NumberOfFrames, "3").good());
        DcmItem& shared = NewItem(data, DCM_SharedFunctionalGroupsSequence);
        PutSpacing(shared, "9\\9");
        ASSERT_TRUE(NewItem(shared, DCM_PlaneOrientationSequence)
                        .putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0")
                        .good());
        // The order of these three additions is the frame numbering: the first per-frame item
        // belongs to frame 0, the second to frame 1 and the third to frame 2.
        PutSpacing(NewItem(data, DCM_PerFrameFunctionalGroupsSequence), "0.5\\0.5");
        PutSpacing(NewItem(data, DCM_PerFrameFunctionalGroupsSequence), "0.75\\0.75");
        ASSERT_TRUE(NewItem(NewItem(data, DCM_PerFrameFunctionalGroupsSequence), DCM_FrameContentSequence)
                        .putAndInsertString(DCM_StackID, "1")
                        .good());
        object = Store(data);
    }

    utility::intrusive_ptr<SuvTagsStoredObject> object;
};

TEST_F(TagValuesOfEnhancedObject, EachFrameReadsItsOwnGroupsBeforeTheSharedOnes)
{
    const CDcmTagEx spacing(DCM_PixelSpacing, DCM_PixelMeasuresSequence, nullptr);
    const CDcmTagEx orientation(DCM_ImageOrientationPatient, DCM_PlaneOrientationSequence, nullptr);
    // The key FFFF,FFFF is DCMTK's undefined tag and stands for no functional group. Pixel Spacing
    // exists only inside the groups here, so this request finds nothing.
    const CDcmTagEx topLevelSpacing(DCM_PixelSpacing, DcmTagKey(0xFFFF, 0xFFFF), nullptr);
    struct Case {
        std::int32_t frame;
        const char* spacing;
    };
    // Frame 2 has an item of its own but no pixel measures in it, so it gets the shared 9\9. Frame
    // 7 lies beyond the three items and falls back to the shared groups too, instead of failing.
    const Case cases[] = {{0, "0.5\\0.5"}, {1, "0.75\\0.75"}, {2, "9\\9"}, {7, "9\\9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // Each frame gets a new image, so no answer remembered for the previous frame can be
        // returned.
        const auto image = qvtest::TestImage::Make(object);
        image->SetFrameIndex(c.frame);
        EXPECT_EQ(Text(image->GetTagValue(spacing, nullptr)), c.spacing);
        EXPECT_EQ(Text(image->GetTagValue(orientation, nullptr)), "1\\0\\0\\0\\1\\0");
        // Only the top level without a functional group.
        EXPECT_EQ(image->GetTagValue(topLevelSpacing, nullptr), nullptr);
        EXPECT_EQ(Text(image->GetTagValue(CDcmTagEx(0x0028, 0x0008), nullptr)), "3");
    }
}

TEST_F(TagValuesOfEnhancedObject, ValuesAreCachedOnceThereIsADataSet)
{
    const auto image = qvtest::TestImage::Make(object);
    const CDcmTagEx frames(0x0028, 0x0008);
    object->SetDatasetAvailable(false);
    // A null answer given for lack of a data set must not be remembered, or the request after the
    // data set returns would still give null.
    EXPECT_EQ(image->GetTagValue(frames, nullptr), nullptr);
    object->SetDatasetAvailable(true);
    DcmElement* value = image->GetTagValue(frames, nullptr);
    EXPECT_EQ(Text(value), "3");
    object->SetDatasetAvailable(false);
    // The data set is away again, so the same pointer can only come from what the image
    // remembered.
    EXPECT_EQ(image->GetTagValue(frames, nullptr), value);

    // A data set given by the caller is read instead of the object's.
    DcmDataset other;
    ASSERT_TRUE(other.putAndInsertString(DCM_NumberOfFrames, "12").good());
    // The first image already holds "3" for this tag, so a new one is needed to show that the
    // given data set is read.
    const auto second = qvtest::TestImage::Make(object);
    const utility::intrusive_ptr<LocalStudies::IDataset> given(new objectmodeltest::FakeDataset(&other));
    EXPECT_EQ(Text(second->GetTagValue(frames, given)), "12");
}

// Creator "QV TEST" in block 0x10 with an element stored as UN and one as SH; creator
// "QV SECOND" in block 0x11 with an element stored as UN.
class TagValuesOfPrivateElements : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.putAndInsertString(DCM_SOPClassUID, UID_CTImageStorage).good());
        ASSERT_TRUE(data.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.5.7").good());
        // A creator in element 0x0010 reserves the elements 0x1000 to 0x10FF of the group, and one
        // in 0x0011 reserves 0x1100 to 0x11FF. Thus 0x1010 and 0x1110 below are both element 0x10,
        // each of its own creator.
        ASSERT_TRUE(data.putAndInsertString(DcmTag(0x0029, 0x0010, EVR_LO), "QV TEST").good());
        ASSERT_TRUE(data.putAndInsertString(DcmTag(0x0029, 0x0011, EVR_LO), "QV SECOND").good());
        // Little-endian 16-bit values: 34 12 is 0x1234, or 4660, and 78 56 is 0x5678, or 22136.
        const Uint8 first[] = {0x34, 0x12};
        const Uint8 second[] = {0x78, 0x56};
        PutPrivate(data, 0x1010, EVR_UN, first, 2);
        PutPrivate(data, 0x1110, EVR_UN, second, 2);
        ASSERT_TRUE(data.putAndInsertString(DcmTag(0x0029, 0x1011, EVR_SH), "ABC").good());
        object = Store(data);
    }

    DcmDataset data;
    utility::intrusive_ptr<SuvTagsStoredObject> object;
};

TEST_F(TagValuesOfPrivateElements, ReadsPrivateValuesByCreatorAndVr)
{
    struct Case {
        const char* name;
        const char* creator;
        std::uint16_t element;
        std::int32_t vr;
        const char* expected; // "<null>" for none
    };
    // The creator decides the block, so 0x10 and 0x1010 name the same element of "QV TEST". Only
    // an element stored as UN is read under the VR asked for; one with a known VR such as SH gives
    // nothing when another VR is wanted.
    const Case cases[] = {
        {"UN read as US", "QV TEST", 0x10, EVR_US, "4660"},
        {"element numbered as in its block", "QV TEST", 0x1010, EVR_US, "4660"},
        {"another block", "QV SECOND", 0x10, EVR_US, "22136"},
        {"SH read as US", "QV TEST", 0x11, EVR_US, "<null>"},
        {"SH read as SH", "QV TEST", 0x11, EVR_SH, "ABC"},
        {"SH with its own VR", "QV TEST", 0x11, CDcmTagEx::kUnspecifiedVr, "ABC"},
        {"absent element", "QV TEST", 0x12, EVR_US, "<null>"},
        {"absent creator", "QV MISSING", 0x10, EVR_US, "<null>"},
        {"creator is case-sensitive", "qv test", 0x10, EVR_US, "<null>"},
    };
    // One image serves all rows, so an earlier answer must not spoil a later one: element 0x11
    // gives nothing as US and must still give "ABC" as SH in the next row.
    const auto image = qvtest::TestImage::Make(object);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmElement* value = image->GetTagValue(CDcmTagEx(0x0029, c.element, c.creator, c.vr), nullptr);
        EXPECT_EQ(Text(value), c.expected);
        // The stored element is UN, so the VR of the answer shows that the bytes were really read
        // as US.
        if (value != nullptr && c.vr == EVR_US) {
            EXPECT_EQ(value->ident(), EVR_US);
        }
    }
}

TEST_F(TagValuesOfPrivateElements, AMissingCreatorIsNotSearchedAgain)
{
    const auto image = qvtest::TestImage::Make(object);
    const CDcmTagEx late(0x0029, 0x10, "QV LATE", EVR_US);
    // Unlike a request made without a data set, this one did search, so its failure is remembered.
    EXPECT_EQ(image->GetTagValue(late, nullptr), nullptr);
    // The creator appears in the object afterwards: the image keeps its answer, even when asked
    // for another VR, while a new image finds the value.
    ASSERT_TRUE(object->Data().putAndInsertString(DcmTag(0x0029, 0x0012, EVR_LO), "QV LATE").good());
    // Little-endian 0x0102, which is 258. The element below is 0x1210 because the new creator sits
    // in block 0x12.
    const Uint8 bytes[] = {0x02, 0x01};
    PutPrivate(object->Data(), 0x1210, EVR_UN, bytes, 2);
    EXPECT_EQ(image->GetTagValue(late, nullptr), nullptr);
    EXPECT_EQ(image->GetTagValue(CDcmTagEx(0x0029, 0x10, "QV LATE", EVR_SS), nullptr), nullptr);
    EXPECT_EQ(Text(qvtest::TestImage::Make(object)->GetTagValue(late, nullptr)), "258");
}

TEST_F(TagValuesOfPrivateElements, AValueHandedOutOutlivesARereadUnderAnotherVr)
{
    const auto image = qvtest::TestImage::Make(object);
    DcmElement* asUs = image->GetTagValue(CDcmTagEx(0x0029, 0x10, "QV TEST", EVR_US), nullptr);
    ASSERT_NE(asUs, nullptr);
    EXPECT_EQ(image->GetTagValue(CDcmTagEx(0x0029, 0x10, "QV TEST", EVR_US), nullptr), asUs);
    // The VR is not part of the cache key, so this request meets the entry made for US. It has to
    // be read again as SS, while the caller still holds the pointer to the US element.
    DcmElement* asSs = image->GetTagValue(CDcmTagEx(0x0029, 0x10, "QV TEST", EVR_SS), nullptr);
    ASSERT_NE(asSs, nullptr);
    EXPECT_EQ(asSs->ident(), EVR_SS);
    // The first value is still readable (the sanitizer build would report a freed one).
    Uint16 value = 0;
    // Reading an unsigned value works only on a US element, so this also shows that the first
    // answer was not turned into SS in place.
    EXPECT_TRUE(asUs->getUint16(value).good());
    EXPECT_EQ(value, 0x1234);
}

// The frames of one object share its data set: reading a private value must not rebuild the
// block's untyped elements in place, which would free an element another frame's image reads.
TEST(TagValuesOfSharedDataSet, ReadingLeavesTheUntypedElementsOfTheBlockInPlace)
{
    // Static, so the entry outlives the test even if the dictionary keeps the address it is given.
    // It makes the type of the stored UN element known, which is what could lead a reader to
    // rebuild it.
    static const PrivateTags::DictionaryEntry entry{0x0029, 0x0005, 0x0029, 0x0005, "US", "Brightness",
                                                    "QvSharedBrightness", 1, 1, "", 0, 0, "QV SHARED"};
    PrivateTags::AddDictionaryEntries(&entry, 1);
    DcmDataset data;
    ASSERT_TRUE(data.putAndInsertString(DCM_SOPClassUID, UID_CTImageStorage).good());
    ASSERT_TRUE(data.putAndInsertString(DCM_SOPInstanceUID, "1.2.3.4.5.8").good());
    ASSERT_TRUE(data.putAndInsertString(DcmTag(0x0029, 0x0010, EVR_LO), "QV SHARED").good());
    // Little-endian 0x012C, which is 300.
    const Uint8 bytes[] = {0x2C, 0x01};
    PutPrivate(data, 0x1005, EVR_UN, bytes, 2);
    const auto object = Store(data);
    DcmElement* stored = nullptr;
    // The address is taken before any image reads the value, to be compared after both reads.
    ASSERT_TRUE(object->Data().findAndGetElement(DcmTagKey(0x0029, 0x1005), stored).good());

    const auto first = qvtest::TestImage::Make(object);
    const auto second = qvtest::TestImage::Make(object);
    second->SetFrameIndex(1);
    EXPECT_EQ(Text(first->GetTagValue(CDcmTagEx(0x0029, 0x05, "QV SHARED", EVR_US), nullptr)), "300");
    EXPECT_EQ(Text(second->GetTagValue(CDcmTagEx(0x0029, 0x05, "QV SHARED", EVR_US), nullptr)), "300");

    DcmElement* after = nullptr;
    ASSERT_TRUE(object->Data().findAndGetElement(DcmTagKey(0x0029, 0x1005), after).good());
    // The same address shows that the element was not replaced, and the UN below that it was not
    // converted. The address alone would not do, since a new element can land where a freed one
    // was.
    EXPECT_EQ(after, stored);
    EXPECT_EQ(after->ident(), EVR_UN);
}

TEST_F(TagValuesOfPrivateElements, ThreadsAskingAtOnceShareOneCachedValue)
{
    const auto image = qvtest::TestImage::Make(object);
    // The first two tags differ only in their creator, so a cache that ignored it would mix up
    // 4660 and 22136.
    const CDcmTagEx tags[] = {{0x0029, 0x10, "QV TEST", EVR_US}, {0x0029, 0x10, "QV SECOND", EVR_US},
                              {0x0029, 0x11, "QV TEST", EVR_SH}, {0x0008, 0x0018}};
    constexpr int kThreads = 8;
    // Each thread appends to its own inner vector and the outer one is not resized while they run,
    // so recording the answers needs no lock.
    std::vector<std::vector<DcmElement*>> seen(kThreads);
    {
        // The threads are joined when this vector goes out of scope, which must happen before the
        // recorded pointers are compared.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 50; ++round) {
                    for (const CDcmTagEx& tag : tags)
                        seen[t].push_back(image->GetTagValue(tag, nullptr));
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        // Each round adds one pointer per tag in array order, so entry i belongs to tag i % 4;
        // entry 5 is the second tag in the second round. Comparing pointers, not text, shows that
        // no thread was given an element of its own.
        for (std::size_t i = 0; i < seen[t].size(); ++i)
            EXPECT_EQ(seen[t][i], image->GetTagValue(tags[i % 4], nullptr));
    }
    EXPECT_EQ(Text(image->GetTagValue(tags[3], nullptr)), "1.2.3.4.5.7");
}

}
