/*
 * Exercises PrivateTags on items built in memory: finding or reserving a creator's block,
 * repairing elements whose VR differs from the dictionary's, and the dictionary entries
 * themselves. A successful lookup returns a key whose element is the block number, from 0x10 to
 * 0xFF, and an element of that block has the number block * 0x100 + offset. FindOwnInDataset also
 * repairs the block it finds, whereas FindBlockInDataset leaves the elements as they are, so
 * NeedsRepair can be asked after it. The dictionary is global to the process, so entries
 * registered by one test are still there for the next.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/PrivateTags.h"

#include "dcmtk/dcmdata/dcdict.h"
#include "dcmtk/dcmdata/dcdicent.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcsequen.h"
#include "dcmtk/dcmdata/dcvrobow.h"
#include "dcmtk/dcmdata/dcvrfl.h"
#include "dcmtk/dcmdata/dcvrlo.h"
#include "dcmtk/dcmdata/dcvrul.h"

#include <gtest/gtest.h>

namespace {

// An odd group number, as DICOM requires for private elements. Creators sit at (7EFF,0010) to
// (7EFF,00FF).
constexpr Uint16 kGroup = 0x7EFF;

// A failed ASSERT leaves just this helper; the calling test is marked as failed but runs on.
void PutCreator(DcmItem& item, Uint16 block, const char* creator)
{
    ASSERT_TRUE(item.putAndInsertString(DcmTag(kGroup, block, EVR_LO), creator).good());
}

// An element as the parser leaves a private element it had no dictionary entry for.
void PutRaw(DcmItem& item, Uint16 group, Uint16 element, DcmEVR vr, const std::vector<Uint8>& bytes)
{
    // The element keeps the given VR whatever the dictionary says, which putAndInsertString could
    // not do for arbitrary bytes. The bytes are copied into it, and after a successful insert the
    // item owns the element.
    auto* raw = new DcmOtherByteOtherWord(DcmTag(group, element, vr));
    ASSERT_TRUE(raw->putUint8Array(bytes.data(), static_cast<unsigned long>(bytes.size())).good());
    ASSERT_TRUE(item.insert(raw, OFTrue).good());
}

// Takes the characters without a terminating null, so "ID-07 " gives exactly six bytes, the even
// length DICOM asks for.
std::vector<Uint8> BytesOf(const std::string& text)
{
    return std::vector<Uint8>(text.begin(), text.end());
}

TEST(PrivateTags, OwnItemLookupReservesTheFirstBlockOfAnEmptyItem)
{
    DcmItem item;
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, key));
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x10));
    OFString creator;
    ASSERT_TRUE(item.findAndGetOFString(DcmTagKey(kGroup, 0x0010), creator).good());
    EXPECT_EQ(creator, "ZODTK");
    // Found again, not reserved twice.
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, key));
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x10));
    // The one element is the creator; a second reservation would have made it two.
    EXPECT_EQ(item.card(), 1u);
}

TEST(PrivateTags, ItemLookupStopsAtTheFirstGap)
{
    DcmItem item;
    PutCreator(item, 0x10, "OTHER MAKER");
    // Block 0x10 is taken, 0x11 is free and 0x12 already holds our creator. The item lookup
    // settles for 0x11 without looking further, so the item ends up with the creator twice. The
    // dataset lookup, in contrast, searches behind other creators.
    PutCreator(item, 0x12, "ZODTK");
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, key));
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x11));
    OFString creator;
    ASSERT_TRUE(item.findAndGetOFString(DcmTagKey(kGroup, 0x0011), creator).good());
    EXPECT_EQ(creator, "ZODTK");
}

TEST(PrivateTags, UnreadableReservationIsLeftToItsOwner)
{
    DcmItem item;
    // A sequence where a creator text should be: not ours to overwrite.
    ASSERT_TRUE(item.insertEmptyElement(DcmTag(kGroup, 0x0010, EVR_SQ)).good());
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindOwnInItem(item, key));
    // An element that is present but has no readable creator counts as a taken block, so the
    // search moves on to 0x11.
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x11));
    DcmElement* reservation = nullptr;
    ASSERT_TRUE(item.findAndGetElement(DcmTagKey(kGroup, 0x0010), reservation).good());
    EXPECT_EQ(reservation->ident(), EVR_SQ);
}

TEST(PrivateTags, FullItemReservesNothing)
{
    DcmItem item;
    // Fills all 0xFF - 0x10 + 1 = 240 blocks. The counter is wider than a byte, so it can reach
    // 0x100 and end the loop.
    for (Uint16 block = 0x10; block <= 0xFF; ++block)
        PutCreator(item, block, "OTHER");
    // Starts as a valid tag to show that a failed lookup overwrites the key with (FFFF,FFFF)
    // instead of leaving the old value for the caller to use.
    DcmTagKey key(0x0008, 0x0018);
    EXPECT_FALSE(PrivateTags::FindOwnInItem(item, key));
    EXPECT_EQ(key, DcmTagKey(0xFFFF, 0xFFFF));
    EXPECT_EQ(item.card(), 240u);
}

TEST(PrivateTags, DatasetLookupFindsTheCreatorBehindOthersAndReadsItsOffsets)
{
    DcmItem dataset;
    PutCreator(dataset, 0x10, "OTHER A");
    PutCreator(dataset, 0x11, "OTHER B");
    PutCreator(dataset, 0x12, "ZODTK");
    // Offset 0x2E in block 0x12, the block the lookup is expected to find.
    ASSERT_TRUE(dataset.putAndInsertString(DcmTag(kGroup, 0x122E, EVR_LT), "Distance").good());
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindOwnInDataset(dataset, key));
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x12));
    OFString type;
    // With block 0x12 this gives 0x12 * 0x100 + 0x2E = 0x122E. Code that reads private elements
    // has to compute the number this way, since the block differs from one dataset to another.
    ASSERT_TRUE(dataset.findAndGetOFString(DcmTagKey(kGroup, key.getElement() * 0x100 + 0x2E), type).good());
    EXPECT_EQ(type, "Distance");
    // The block's elements now carry their creator.
    DcmElement* element = nullptr;
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x122E), element).good());
    // A DcmTag made from group, element and VR has no private creator, so one found here was set
    // by the lookup.
    ASSERT_NE(element->getTag().getPrivateCreator(), nullptr);
    EXPECT_STREQ(element->getTag().getPrivateCreator(), "ZODTK");
}

// The creator's value as the lookup compares it: one value with its padding removed. Values
// it reads in place and values it must copy (several of them) answer alike.
TEST(PrivateTags, CreatorValuesMatchWithTheirPaddingRemovedAndOnlyAsOneValue)
{
    struct Case {
        const char* creator;
        bool found;
    };
    // A backslash separates values in DICOM text, so "ZODTK \\ZODTK" is two values and fails
    // although both would match alone. The comparison is also case-sensitive and covers the whole
    // text, which rules out shorter and longer names.
    const Case cases[] = {
        {"ZODTK", true}, {" ZODTK ", true}, {"ZODTK\\OTHER", false}, {"ZODTK \\ZODTK", false},
        {"ZODT", false}, {"ZODTKX", false}, {"zodtk", false},        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        DcmItem dataset;
        PutCreator(dataset, 0x10, c.creator);
        // Gives the search another block to pass, so a mismatch in block 0x10 has to be rejected
        // without the next one matching by mistake.
        PutCreator(dataset, 0x11, "OTHER");
        DcmTagKey key;
        EXPECT_EQ(PrivateTags::FindBlockInDataset(dataset, key, PrivateTags::kOwnCreator, kGroup), c.found);
        if (c.found) {
            EXPECT_EQ(key, DcmTagKey(kGroup, 0x10));
        }
    }
    // Behind another creator whose value is several texts.
    DcmItem behind;
    // A creator with several values must not end the search; the right one in block 0x11 is still
    // found.
    PutCreator(behind, 0x10, "A\\B");
    PutCreator(behind, 0x11, "ZODTK");
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindBlockInDataset(behind, key, PrivateTags::kOwnCreator, kGroup));
    EXPECT_EQ(key, DcmTagKey(kGroup, 0x11));
}

TEST(PrivateTags, MissingCreatorClearsTheKey)
{
    DcmItem dataset;
    PutCreator(dataset, 0x10, "OTHER");
    // Preset to the very block a lookup would return first, so a key left untouched on failure
    // would be noticed.
    DcmTagKey key(kGroup, 0x10);
    EXPECT_FALSE(PrivateTags::FindOwnInDataset(dataset, key));
    EXPECT_EQ(key, DcmTagKey(0xFFFF, 0xFFFF));
}

TEST(PrivateTags, UnknownVRCreatorMatchesOnlyByItsRawBytes)
{
    struct Case {
        const char* name;
        DcmEVR vr;
        bool found;
    };
    // The same six characters are stored in both cases. Under UN they are plain bytes, and the
    // trailing space makes them differ from the five-letter creator; under LO the space is padding
    // and is dropped.
    const Case cases[] = {
        {"UN keeps the pad", EVR_UN, false},
        {"LO drops the pad", EVR_LO, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmItem dataset;
        if (c.vr == EVR_UN)
            PutRaw(dataset, kGroup, 0x0010, EVR_UN, BytesOf("ZODTK "));
        else
            PutCreator(dataset, 0x10, "ZODTK ");
        DcmTagKey key;
        EXPECT_EQ(PrivateTags::FindOwnInDataset(dataset, key), c.found);
    }
}

TEST(PrivateTags, BlockRepairGivesElementsTheirDictionaryVR)
{
    DcmItem dataset;
    PutCreator(dataset, 0x10, "ZODTK");
    const float points[3] = {1.5f, -2.0f, 1024.25f};
    std::vector<Uint8> pointBytes(sizeof points);
    // Copies the values in the machine's own byte order, the order in which DCMTK keeps values in
    // memory. Three floats give 12 bytes.
    std::memcpy(pointBytes.data(), points, sizeof points);
    PutRaw(dataset, kGroup, 0x1031, EVR_UN, pointBytes);             // FL in the dictionary
    PutRaw(dataset, kGroup, 0x102D, EVR_UN, {1, 2, 3, 4});           // OB in the dictionary
    PutRaw(dataset, kGroup, 0x1022, EVR_UN, BytesOf("ID-07 "));      // LO, pad kept
    const Uint32 counts[2] = {7, 70000};
    std::vector<Uint8> countBytes(sizeof counts);
    std::memcpy(countBytes.data(), counts, sizeof counts);
    // Starts as OB rather than UN, since the repair has to cover both.
    PutRaw(dataset, kGroup, 0x1033, EVR_OB, countBytes);             // UL in the dictionary

    DcmTagKey key;
    // This one call finds the block and repairs it; the elements checked below are not touched by
    // the test in between.
    ASSERT_TRUE(PrivateTags::FindOwnInDataset(dataset, key));

    DcmElement* element = nullptr;
    // Elements are looked up after the repair, not before: DCMTK keeps FL values in another class
    // than raw bytes, so the repaired element is a different object and an earlier pointer to it
    // could dangle.
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x1031), element).good());
    EXPECT_EQ(element->ident(), EVR_FL);
    // 12 bytes at 4 bytes a value make three values.
    ASSERT_EQ(element->getVM(), 3u);
    for (unsigned long i = 0; i < 3; ++i) {
        Float32 value = 0;
        ASSERT_TRUE(element->getFloat32(value, i).good());
        EXPECT_EQ(value, points[i]);
    }
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x102D), element).good());
    // Stays UN although the dictionary says OB: both are plain bytes, and the repair does not
    // count this as a difference.
    EXPECT_EQ(element->ident(), EVR_UN);
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x1022), element).good());
    EXPECT_EQ(element->ident(), EVR_LO);
    char* text = nullptr;
    ASSERT_TRUE(element->getString(text).good());
    // Built with the stored length of six, so the trailing pad takes part in the comparison.
    EXPECT_EQ(std::string(text, element->getLength()), "ID-07 ");
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x1033), element).good());
    EXPECT_EQ(element->ident(), EVR_UL);
    Uint32 second = 0;
    ASSERT_TRUE(element->getUint32(second, 1).good());
    // 70000 does not fit into 16 bits, where it would become 4464, so the match shows that the
    // bytes were read as 32-bit values.
    EXPECT_EQ(second, 70000u);
}

TEST(PrivateTags, ARepairIsNeededOnlyWhereTheDictionaryGivesAnElementAnotherVR)
{
    struct Case {
        const char* name;
        Uint16 element;
        DcmEVR vr;
        bool needed;
    };
    // The low byte is the offset and the high byte the block. 0x1031 and 0x1131 share offset 0x31,
    // but the second lies in block 0x11, which belongs to the other creator, so our dictionary has
    // no say there.
    const Case cases[] = {
        {"UN where the dictionary says FL", 0x1031, EVR_UN, true},
        {"OB where the dictionary says UL", 0x1033, EVR_OB, true},
        {"no VR where the dictionary says LT", 0x102E, EVR_UNKNOWN, true},
        {"OB where the dictionary says OB", 0x102F, EVR_OB, false},
        {"UN where the dictionary says OB", 0x1030, EVR_UN, false},
        {"UN at an offset the dictionary does not know", 0x1099, EVR_UN, false},
        {"UN in another creator's block", 0x1131, EVR_UN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DcmItem dataset;
        PutCreator(dataset, 0x10, "ZODTK");
        PutCreator(dataset, 0x11, "SOMEBODY ELSE");
        PutRaw(dataset, kGroup, c.element, c.vr, {1, 2, 3, 4});
        DcmTagKey key;
        ASSERT_TRUE(PrivateTags::FindBlockInDataset(dataset, key, PrivateTags::kOwnCreator, kGroup));
        // NeedsRepair judges by the registered dictionary, so the entries must be in place before
        // it is asked. This runs once per case and so has to bear repeated calls.
        PrivateTags::RegisterOwnDictionary();
        EXPECT_EQ(PrivateTags::NeedsRepair(dataset, key, PrivateTags::kOwnCreator), c.needed);
        // Only read.
        DcmElement* element = nullptr;
        ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, c.element), element).good());
        EXPECT_EQ(element->ident(), c.vr);
    }
    // Typed elements need none, and neither does a block that is not there.
    DcmItem typed;
    PutCreator(typed, 0x10, "ZODTK");
    ASSERT_TRUE(typed.putAndInsertString(DcmTag(kGroup, 0x102E, EVR_LT), "DISTANCE").good());
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindBlockInDataset(typed, key, PrivateTags::kOwnCreator, kGroup));
    EXPECT_FALSE(PrivateTags::NeedsRepair(typed, key, PrivateTags::kOwnCreator));
    // (FFFF,FFFF) is the key a failed lookup leaves behind, so it may be passed on without a check
    // of its own.
    EXPECT_FALSE(PrivateTags::NeedsRepair(typed, DcmTagKey(0xFFFF, 0xFFFF), PrivateTags::kOwnCreator));
}

TEST(PrivateTags, SequenceReadWithoutVRIsParsedOrLeftAlone)
{
    // One item holding (0010,0010) "DOE^J" in Implicit VR Little Endian, of defined length.
    const std::vector<Uint8> item{0xFE, 0xFF, 0x00, 0xE0, 14, 0, 0, 0,
                                  0x10, 0x00, 0x10, 0x00, 6, 0, 0, 0, 'D', 'O', 'E', '^', 'J', ' '};
    DcmItem dataset;
    PutCreator(dataset, 0x10, "ZODTK");
    // The 14 bytes the item declares are the 8-byte header of its element plus the 6 bytes of the
    // padded name. A length that did not add up would keep the value from being parsed as a
    // sequence.
    PutRaw(dataset, kGroup, 0x1021, EVR_UN, item);                 // SQ in the dictionary
    PutRaw(dataset, kGroup, 0x1038, EVR_UN, {0x10, 0, 0x10, 0, 2, 0, 0, 0, 0x41, 0x20}); // SQ, but holds an element, no item
    DcmTagKey key;
    ASSERT_TRUE(PrivateTags::FindOwnInDataset(dataset, key));

    DcmElement* element = nullptr;
    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x1021), element).good());
    ASSERT_EQ(element->ident(), EVR_SQ);
    // The cast holds only because the ASSERT before it has established that the element is a
    // sequence.
    auto* sequence = static_cast<DcmSequenceOfItems*>(element);
    // Has to stop the test on a mismatch, because getItem(0) is dereferenced below and gives null
    // for an empty sequence.
    ASSERT_EQ(sequence->card(), 1u);
    OFString name;
    ASSERT_TRUE(sequence->getItem(0)->findAndGetOFString(DcmTagKey(0x0010, 0x0010), name).good());
    EXPECT_EQ(name, "DOE^J");

    ASSERT_TRUE(dataset.findAndGetElement(DcmTagKey(kGroup, 0x1038), element).good());
    // The bytes that could not be parsed keep their VR, and the lookup has still reported success:
    // one element beyond repair does not spoil the block.
    EXPECT_EQ(element->ident(), EVR_UN);
}

TEST(PrivateTags, DictionariesAnswerForEveryBlockAndBothOwnGroups)
{
    PrivateTags::RegisterOwnDictionary();
    PrivateTags::RegisterRTDictionary();
    PrivateTags::RegisterAnatomyModellingDictionary();
    // The vendor entries are a plain table, so its size is passed along with it.
    PrivateTags::AddDictionaryEntries(PrivateTags::VendorDictionary, PrivateTags::VendorDictionarySize);
    struct Case {
        Uint16 group;
        Uint16 element;
        const char* creator;
        DcmEVR vr;
    };
    // The block part of an element number must not matter: 0x4531 is offset 0x31 in block 0x45 and
    // has to give the same FL as in block 0x10. Offset 0x11 of our creator is asked for in both of
    // its groups, 0x7EFF and 0x0009.
    const Case cases[] = {
        {0x7EFF, 0x1011, "ZODTK", EVR_LO},
        {0x0009, 0x1011, "ZODTK", EVR_LO},
        {0x7EFF, 0x4531, "ZODTK", EVR_FL},
        {0x7EFF, 0x1081, "QUENRY_RT", EVR_SQ},
        {0x7EFF, 0x108E, "QUENRY_RT", EVR_DS},
        {0x3005, 0x1000, "MDS NORDION OTP ANATOMY MODELLING", EVR_SQ},
        {0x3005, 0x1010, "MDS NORDION OTP ANATOMY MODELLING", EVR_DS},
        {0x0019, 0x1005, "SIEMENS SMS-AX  VIEW 1.0", EVR_US},
        {0x0009, 0x100D, "GEMS_PETD_01", EVR_DT},
        {0x7E01, 0x1010, "HOLOGIC, Inc.", EVR_SQ},
    };
    // Registration comes first because DCMTK protects changes to the global dictionary with the
    // write lock. The entries found below belong to the dictionary and are used while the read
    // lock is held.
    const DcmDataDictionary& dictionary = dcmDataDict.rdlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creator);
        const DcmDictEntry* entry = dictionary.findEntry(DcmTagKey(c.group, c.element), c.creator);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getEVR(), c.vr);
    }
    // Another creator's block of the same group knows nothing of ours.
    EXPECT_EQ(dictionary.findEntry(DcmTagKey(0x7EFF, 0x1011), "OTHER"), nullptr);
    dcmDataDict.rdunlock();
}

}
