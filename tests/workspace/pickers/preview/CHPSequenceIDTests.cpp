// The identifier of a protocol's sequence slot: what construction makes of the position and
// drop-index flags, the "not set" identifier, the grouping copy, equality and the key order.
#include "workspace/pickers/CHPSequenceID.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

namespace {

using Fields = std::array<std::int32_t, 4>;

// Gathers the fields in the order of the constructor's first four arguments, so one array
// comparison covers them all and a failure shows the four values together.
Fields FieldsOf(const CHPSequenceID& id)
{
    return Fields{id.number, id.index, id.firstPosition, id.secondPosition};
}

// The fifth argument keeps the positions and the sixth drops the index, but the index goes only
// when both positions are present: (3, 2, 0, 0, true, true) gives index -1, while (3, 2, 1, -1,
// true, true) still has index 2.
TEST(HPSequenceID, ConstructionKeepsOrDropsThePositionAndTheIndex)
{
    struct Case {
        const char* what;
        CHPSequenceID id;
        Fields expected;
        bool hasPosition;
        // Zero is a real index but not a set number: {0, 0, -1, -1} counts as set, {0, -1, -1, -1}
        // does not.
        bool isSet;
    };
    const Case cases[] = {
        {"the not-set identifier", CHPSequenceID(), {0, -1, -1, -1}, false, false},
        {"without the position flag both positions are -1",
         CHPSequenceID(3, 2, 4, 5, false, false),
         {3, 2, -1, -1},
         false,
         true},
        {"a position is kept with its flag", CHPSequenceID(3, 2, 4, 5, true, false), {3, 2, 4, 5}, true, true},
        {"a kept position drops the index when asked",
         CHPSequenceID(3, 2, 0, 0, true, true),
         {3, -1, 0, 0},
         true,
         true},
        {"a half position keeps the index", CHPSequenceID(3, 2, 1, -1, true, true), {3, 2, 1, -1}, false, true},
        {"an index alone sets it", CHPSequenceID(0, 0, -1, -1, false, false), {0, 0, -1, -1}, false, true},
        {"a number alone sets it", CHPSequenceID(7, -1, -1, -1, false, false), {7, -1, -1, -1}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FieldsOf(c.id), c.expected);
        EXPECT_EQ(c.id.HasPosition(), c.hasPosition);
        EXPECT_EQ(c.id.IsSet(), c.isSet);
        // Holds for the not-set identifier as well, so IsValid cannot stand in for IsSet.
        EXPECT_TRUE(c.id.IsValid());
    }
}

TEST(HPSequenceID, ResetGivesTheNotSetIdentifier)
{
    // Each field starts away from its not-set value, so one that Reset missed would show.
    CHPSequenceID id(4, 3, 2, 1, true, false);
    id.Reset();
    EXPECT_EQ(FieldsOf(id), (Fields{0, -1, -1, -1}));
    EXPECT_FALSE(id.IsSet());
    EXPECT_TRUE(id.Equals(CHPSequenceID()));
}

// Without a full position the index decides the group and the number is cleared, so slots numbered
// 5 and 6 that share index 2 both become {0, 2, -1, -1}. The number counts only when the index is
// -1.
TEST(HPSequenceID, NormalizedGroupsUnpositionedSlotsByIndexOrNumber)
{
    struct Case {
        const char* what;
        CHPSequenceID id;
        Fields expected;
    };
    const Case cases[] = {
        {"a positioned slot is unchanged", CHPSequenceID(5, 2, 1, 0, true, false), {5, 2, 1, 0}},
        {"an indexed slot loses its number", CHPSequenceID(5, 2, -1, -1, false, false), {0, 2, -1, -1}},
        {"a slot without index keeps its number", CHPSequenceID(5, -1, -1, -1, false, false), {5, -1, -1, -1}},
        {"a half position is dropped", CHPSequenceID(5, 2, 3, -1, true, false), {0, 2, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FieldsOf(c.id.Normalized()), c.expected);
    }
}

TEST(HPSequenceID, EqualityComparesAllFourFields)
{
    const CHPSequenceID id(1, 2, 3, 4, true, false);
    EXPECT_TRUE(id.Equals(CHPSequenceID(1, 2, 3, 4, true, false)));
    EXPECT_FALSE(id.Differs(CHPSequenceID(1, 2, 3, 4, true, false)));
    // Each of these differs from id in exactly one field, so a comparison that skipped a field
    // would fail here.
    const CHPSequenceID others[] = {CHPSequenceID(9, 2, 3, 4, true, false), CHPSequenceID(1, 9, 3, 4, true, false),
                                    CHPSequenceID(1, 2, 9, 4, true, false), CHPSequenceID(1, 2, 3, 9, true, false)};
    for (const CHPSequenceID& other : others) {
        EXPECT_FALSE(id.Equals(other));
        EXPECT_TRUE(id.Differs(other));
    }
    const CHPSequenceID copy = id;
    EXPECT_TRUE(copy == id);
}

// Ordered containers treat two keys as duplicates when neither is less than the other, so unequal
// identifiers must never tie.
TEST(HPSequenceID, LessIsAStrictOrderThatKeysSetsAndMaps)
{
    const CHPSequenceID ids[] = {CHPSequenceID(),
                                 CHPSequenceID(1, 0, -1, -1, false, false),
                                 CHPSequenceID(1, 1, -1, -1, false, false),
                                 CHPSequenceID(1, -1, 0, 0, true, false),
                                 CHPSequenceID(1, -1, 0, 1, true, false),
                                 CHPSequenceID(256, 0, -1, -1, false, false),
                                 CHPSequenceID(-1, 0, -1, -1, false, false)};
    for (const CHPSequenceID& a : ids) {
        EXPECT_FALSE(a.Less(a));
        for (const CHPSequenceID& b : ids) {
            // The identifiers are all different, so this skips only the pairing of one with
            // itself.
            if (a.Equals(b))
                continue;
            EXPECT_NE(a.Less(b), b.Less(a)) << "exactly one way round";
            for (const CHPSequenceID& c : ids) {
                if (a.Less(b) && b.Less(c)) {
                    EXPECT_TRUE(a.Less(c)) << "transitive";
                }
            }
        }
    }
    std::set<CHPSequenceID> keys(std::begin(ids), std::end(ids));
    // Repeats the third identifier, so the set must stay at seven keys.
    keys.insert(CHPSequenceID(1, 1, -1, -1, false, false));
    EXPECT_EQ(keys.size(), std::size(ids));
    std::map<CHPSequenceID, int> slots;
    slots[CHPSequenceID(1, -1, 0, 1, true, false)] = 7;
    // Construction drops index 5 because both positions are kept, which leaves {1, -1, 0, 1}, the
    // key stored above.
    EXPECT_EQ(slots.count(CHPSequenceID(1, 5, 0, 1, true, true)), 1U) << "the positioned form without its index";
}

}
