/*
 * Checks the operations on dimension indexes, which are plain vectors of 32-bit numbers where -1
 * marks an open entry. The first test runs a table through a switch, so each row uses just the
 * arguments its operation needs. The second builds images with given indexes and looks for the one
 * position where two of them differ, then for the index with that position opened. -1 has a second
 * role as the answer for "nothing found", so an open entry and a missing one can look alike.
 */
#include "objectmodel/DimensionIndex.h"

#include "tests/objectmodel/SeriesTestSeries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Index = std::vector<std::int32_t>;

TEST(DimensionIndex, OperationsOnIndexes)
{
    // Each row names one operation with its arguments and the expected result.
    enum class Op { Equals, Less, Compare, Matches, Find, At, Set };
    struct Case {
        const char* name;
        Op op;
        Index a;
        Index b;              // second index, or the pattern of Matches
        std::int32_t x = 0;   // value of Find, position of At and Set
        std::int32_t y = 0;   // value of Set
        // Read according to the operation: 0 or 1 for a yes-or-no answer, -1, 0 or 1 for Compare,
        // a position for Find and an entry for At. Set ignores it and uses the index below.
        std::int32_t expected = 0;
        Index expectedIndex = {};
    };
    // The Less rows fix an unusual order: the length decides first, then the entries from the last
    // to the first. {2, 1} comes before {1, 2} because 1 < 2 at the end, and {9, 9} before {0, 0,
    // 0} because it is shorter.
    const Case cases[] = {
        {"equal indexes", Op::Equals, {1, 2}, {1, 2}, 0, 0, 1},
        {"one entry differs", Op::Equals, {1, 2}, {1, 3}, 0, 0, 0},
        {"a prefix is not equal", Op::Equals, {1}, {1, 2}, 0, 0, 0},
        {"two empty indexes are equal", Op::Equals, {}, {}, 0, 0, 1},
        {"the last entry decides first", Op::Less, {2, 1}, {1, 2}, 0, 0, 1},
        {"... and not the other way round", Op::Less, {1, 2}, {2, 1}, 0, 0, 0},
        {"fewer entries first", Op::Less, {9, 9}, {0, 0, 0}, 0, 0, 1},
        {"an empty index first", Op::Less, {}, {-1}, 0, 0, 1},
        {"open entries are smallest", Op::Less, {-1, 3}, {0, 3}, 0, 0, 1},
        {"equal is not less", Op::Less, {4, 5}, {4, 5}, 0, 0, 0},
        {"compare smaller", Op::Compare, {2, 1}, {1, 2}, 0, 0, -1},
        {"compare larger", Op::Compare, {1, 2, 3}, {1, 2}, 0, 0, 1},
        {"compare equal", Op::Compare, {7}, {7}, 0, 0, 0},
        {"pattern with an open entry", Op::Matches, {4, 5, 6}, {4, -1, 6}, 0, 0, 1},
        {"pattern fully open", Op::Matches, {4, 5}, {-1, -1}, 0, 0, 1},
        {"pattern differs", Op::Matches, {4, 5}, {4, 6}, 0, 0, 0},
        {"pattern of another length", Op::Matches, {4, 5}, {4}, 0, 0, 0},
        {"open entry of the index is a value like any other", Op::Matches, {-1, 5}, {4, 5}, 0, 0, 0},
        {"find the first occurrence", Op::Find, {3, 7, 7}, {}, 7, 0, 1},
        {"find nothing", Op::Find, {3, 7}, {}, 8, 0, -1},
        {"find the open entry", Op::Find, {3, -1}, {}, -1, 0, 1},
        {"entry in range", Op::At, {3, 7}, {}, 1, 0, 7},
        {"entry past the end", Op::At, {3, 7}, {}, 2, 0, -1},
        {"negative position taken as unsigned", Op::At, {3, 7}, {}, -1, 0, -1},
        {"set in range", Op::Set, {3, 7}, {}, 0, 9, 0, {9, 7}},
        {"set past the end changes nothing", Op::Set, {3, 7}, {}, 2, 9, 0, {3, 7}},
        {"set at a negative position changes nothing", Op::Set, {3, 7}, {}, -1, 9, 0, {3, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.op) {
        case Op::Equals:
            EXPECT_EQ(DimensionIndex::Equals(c.a, c.b), c.expected != 0);
            break;
        case Op::Less:
            EXPECT_EQ(DimensionIndex::Less(c.a, c.b), c.expected != 0);
            // The function object must give the same order as Less, so that a container sorted
            // with it agrees with direct comparisons.
            EXPECT_EQ(DimensionIndex::KeyLess{}(c.a, c.b), c.expected != 0);
            break;
        case Op::Compare:
            EXPECT_EQ(DimensionIndex::Compare(c.a, c.b), c.expected);
            // Swapping the arguments must flip the sign, so each row tests both directions.
            EXPECT_EQ(DimensionIndex::Compare(c.b, c.a), -c.expected);
            break;
        case Op::Matches:
            // The open entry is a wildcard in the second argument alone. Swapping the arguments
            // would change the result of the row with {-1, 5} and {4, 5}.
            EXPECT_EQ(DimensionIndex::Matches(c.a, c.b), c.expected != 0);
            break;
        case Op::Find:
            EXPECT_EQ(DimensionIndex::Find(c.a, c.x), c.expected);
            break;
        case Op::At:
            // Position -1 turns into a huge unsigned number and so fails the same range check as a
            // position past the end.
            EXPECT_EQ(DimensionIndex::At(c.a, c.x), c.expected);
            break;
        case Op::Set: {
            // Set changes its argument in place and the table is constant, so it works on a copy.
            Index index = c.a;
            DimensionIndex::Set(index, c.x, c.y);
            EXPECT_EQ(index, c.expectedIndex);
            break;
        }
        }
    }
}

TEST(DimensionIndex, TheSingleDifferenceOfTwoImagesOpensTheirCommonGroup)
{
    struct Case {
        const char* name;
        Index a;
        Index b;
        // -1 covers several situations: no difference, more than one, or different lengths. In
        // each of them the opened index is empty.
        std::int32_t difference;
        Index open;
    };
    const Case cases[] = {
        {"last entry differs", {1, 2}, {1, 3}, 1, {1, -1}},
        {"first entry differs", {1, 2, 5}, {4, 2, 5}, 0, {-1, 2, 5}},
        {"two entries differ", {1, 2}, {2, 3}, -1, {}},
        {"no entry differs", {1, 2}, {1, 2}, -1, {}},
        {"lengths differ", {1, 2}, {1, 2, 3}, -1, {}},
        {"neither has an index", {}, {}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two images get different UIDs, so even rows with equal indexes compare two distinct
        // images.
        const auto a = seriestest::MakeImage(c.a, "1.2.826.0.1.3680043.10.77.20.1");
        const auto b = seriestest::MakeImage(c.b, "1.2.826.0.1.3680043.10.77.20.2");
        EXPECT_EQ(DimensionIndex::SingleDifference(a.get(), b.get()), c.difference);
        // For {1, 2} and {1, 3} the difference is at position 1, which gives {1, -1}: a pattern
        // that both indexes match.
        EXPECT_EQ(DimensionIndex::OpenAtDifference(a.get(), b.get()), c.open);
    }
    const auto image = seriestest::MakeImage({1, 2}, "1.2.826.0.1.3680043.10.77.20.3");
    // A missing image on either side counts as no single difference, so callers may pass null.
    EXPECT_EQ(DimensionIndex::SingleDifference(image.get(), nullptr), -1);
    EXPECT_EQ(DimensionIndex::SingleDifference(nullptr, image.get()), -1);
    EXPECT_TRUE(DimensionIndex::OpenAtDifference(nullptr, image.get()).empty());
}
