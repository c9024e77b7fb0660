/*
 * Checks the table that pairs DICOM attributes with the functional group sequences holding them,
 * and the lookup over it. LookupFunctionalGroup gives the sequence of the first pair listed for an
 * attribute, or FFFF,FFFF when there is none. The table closes with a pair of that same value, and
 * an attribute with two sequences has its pairs side by side. One test works from examples; the
 * others walk the table itself.
 */
#include "app/tables/FunctionalGroupIndex.h"

#include <gtest/gtest.h>

namespace {

using DicomServices::DicomTagKey;

TEST(FunctionalGroupIndex, LookupsFindTheFirstPairOfAnAttribute)
{
    struct Case {
        DicomTagKey attribute;
        DicomTagKey sequence;
    };
    // A miss is FFFF,FFFF and not zero. The misses include near ones: 0018,7051 is one element
    // past the listed 0018,7050, and FFFF,FFFE comes just before the end pair.
    const Case cases[] = {
        // Attributes under two sequences give the first of the two.
        {{0x0018, 0x7050}, {0x0018, 0x9360}},
        {{0x0018, 0x9353}, {0x0018, 0x9360}},
        {{0x0018, 0x9317}, {0x0018, 0x9314}},
        {{0x0018, 0x9318}, {0x0018, 0x9308}},
        // The first and the last listed attributes, and hexadecimal elements.
        {{0x0008, 0x3010}, {0x0018, 0x9477}},
        {{0x300A, 0x012A}, {0x0018, 0x9406}},
        {{0x0018, 0x980B}, {0x0018, 0x9807}},
        {{0x0020, 0x930D}, {0x0020, 0x9310}},
        {{0x0028, 0x0030}, {0x0028, 0x9110}},
        // The end pair finds itself.
        {{0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}},
        // Not in a functional group.
        {{0x0010, 0x0010}, {0xFFFF, 0xFFFF}},
        {{0x0000, 0x0000}, {0xFFFF, 0xFFFF}},
        {{0x0018, 0x7051}, {0xFFFF, 0xFFFF}},
        {{0x7FE0, 0x0010}, {0xFFFF, 0xFFFF}},
        {{0xFFFF, 0xFFFE}, {0xFFFF, 0xFFFF}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << item.attribute.group << "," << item.attribute.element);
        const DicomTagKey found = LookupFunctionalGroup(item.attribute);
        EXPECT_EQ(found.group, item.sequence.group);
        EXPECT_EQ(found.element, item.sequence.element);
    }
}

TEST(FunctionalGroupIndex, RepeatedAttributesKeepTheirSequencesInOrder)
{
    struct Case {
        DicomTagKey attribute;
        DicomTagKey first;
        DicomTagKey second;
    };
    const Case cases[] = {
        {{0x0018, 0x7050}, {0x0018, 0x9360}, {0x0018, 0x9325}},
        {{0x0018, 0x9353}, {0x0018, 0x9360}, {0x0018, 0x9325}},
        {{0x0018, 0x9317}, {0x0018, 0x9314}, {0x0018, 0x9749}},
        {{0x0018, 0x9318}, {0x0018, 0x9308}, {0x0018, 0x9735}},
    };
    int repeats = 0;
    // Starts at 1 because each entry is compared with the one before it. Only neighbours count, so
    // the total of 4 also shows that the four repeated attributes below have their pairs next to
    // each other.
    for (std::size_t i = 1; i < FunctionalGroupIndex.size(); ++i)
        repeats += FunctionalGroupIndex[i].attribute == FunctionalGroupIndex[i - 1].attribute ? 1 : 0;
    EXPECT_EQ(repeats, 4);
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << item.attribute.element);
        std::vector<DicomTagKey> sequences;
        // Scans the whole table, so a third sequence for the attribute, wherever it stood, would
        // fail the comparison.
        for (const FunctionalGroupEntry& entry : FunctionalGroupIndex) {
            if (entry.attribute == item.attribute)
                sequences.push_back(entry.sequence);
        }
        EXPECT_EQ(sequences, (std::vector<DicomTagKey>{item.first, item.second}));
    }
}

TEST(FunctionalGroupIndex, EveryListedAttributeIsFound)
{
    // The 228 entries include the end pair, which leaves 227 real ones.
    ASSERT_EQ(FunctionalGroupIndex.size(), 228u);
    const FunctionalGroupEntry& end = FunctionalGroupIndex.back();
    EXPECT_EQ(end.attribute, (DicomTagKey{0xFFFF, 0xFFFF}));
    EXPECT_EQ(end.sequence, (DicomTagKey{0xFFFF, 0xFFFF}));
    // Stops before the end pair, which is checked above.
    for (std::size_t i = 0; i + 1 < FunctionalGroupIndex.size(); ++i) {
        const FunctionalGroupEntry& entry = FunctionalGroupIndex[i];
        // A second pair is never what the lookup returns: for 0018,7050 it holds 0018,9325 while
        // the lookup gives 0018,9360. Only the first pair of an attribute is therefore compared
        // with the result.
        const bool repeat = i > 0 && FunctionalGroupIndex[i - 1].attribute == entry.attribute;
        const DicomTagKey found = LookupFunctionalGroup(entry.attribute);
        EXPECT_FALSE(found == DicomTagKey{}) << i;
        if (!repeat) {
            EXPECT_EQ(found, entry.sequence) << i;
        }
    }
}

}
