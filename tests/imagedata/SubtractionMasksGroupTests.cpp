/*
 * Checks how lists of mask entries are built, compared and searched, and how a single entry takes
 * its values. A group turns a frame range and a mask frame into entries for the live frames, with
 * the mask either fixed or moving along with them. EntriesOf reduces the result to frame numbers,
 * so that a whole build compares in one step. The later tests cover shifts that outlast a rebuild,
 * lookups that miss, and the setters and equality of SubtractionMask.
 */
#include "imagedata/SubtractionItem.h"
#include "imagedata/SubtractionMasksGroup.h"
#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <vector>

namespace ImageDataTests {
namespace {

using ImageData::SubtractionMask;
using ImageData::SubtractionMasksGroup;
using Order = SubtractionMasksGroup::BuildOrder;

// (live frame, mask frames) of every entry.
using Entries = std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>;

// Keeps the order of the entries and leaves out shifts, operation and offsets, so a mismatch in
// the result is about frames alone.
Entries EntriesOf(const SubtractionMasksGroup& group)
{
    Entries entries;
    for (const auto& mask : group.masks)
        entries.emplace_back(mask->liveFrame, mask->maskFrames);
    return entries;
}

// Each build starts from scratch and stores the range it was given, also when it stops short.
// A moving mask built from the mask slider, (mask, first, last), stops one frame short of the
// last frame exactly when the mask frame lies in [first, last], its ends included; the entries
// of the other two sliders always reach the last frame.
TEST(SubtractionMasksGroup, BuildersInTheirThreeArgumentOrders)
{
    // What a, b and c mean depends on the order: (mask, first, last), (last, mask, first) or
    // (first, mask, last). A frame count of -1 stands for unknown.
    struct Case {
        const char* what;
        bool moving;
        Order order;
        std::int32_t a, b, c;
        std::int32_t frameCount;
        std::int32_t storedFirst, storedLast;
        Entries expected;
    };
    // One row a case: the arguments and frame count, the stored range, the entries.
    // clang-format off
    const Case cases[] = {
        {"fixed mask 5 over 3..7, frame count unknown, skips 5",
         false, Order::MaskFirstLast, 5, 3, 7, -1, 3, 7, {{3, {5}}, {4, {5}}, {6, {5}}, {7, {5}}}},
        {"fixed from the last-frame slider: (last, mask, first)",
         false, Order::LastMaskFirst, 7, 5, 3, -1, 3, 7, {{3, {5}}, {4, {5}}, {6, {5}}, {7, {5}}}},
        {"fixed positions beyond the frame count wrap and skip the mask they show",
         false, Order::MaskFirstLast, 2, 5, 8, 6, 5, 8, {{5, {2}}, {6, {2}}, {1, {2}}}},
        {"fixed from the first-frame slider compares the unwrapped position",
         false, Order::FirstMaskLast, 5, 2, 8, 6, 5, 8, {{5, {2}}, {6, {2}}, {1, {2}}, {2, {2}}}},
        {"moving mask 2 over 3..5 of 10 frames",
         true, Order::LastMaskFirst, 5, 2, 3, 10, 3, 5, {{3, {2}}, {4, {3}}, {5, {4}}}},
        {"moving mask with frame count unknown always wraps to 1",
         true, Order::FirstMaskLast, 3, 2, 5, -1, 3, 5, {{3, {1}}, {4, {1}}, {5, {1}}}},
        {"moving mask wraps to 1 past the frame count",
         true, Order::FirstMaskLast, 1, 3, 3, 4, 1, 3, {{1, {3}}, {2, {4}}, {3, {1}}}},
        {"moving from the mask slider, mask outside the range: whole range",
         true, Order::MaskFirstLast, 1, 3, 5, 10, 3, 5, {{3, {1}}, {4, {2}}, {5, {3}}}},
        {"moving from the mask slider, mask inside the range: one position less",
         true, Order::MaskFirstLast, 4, 3, 5, 10, 3, 5, {{3, {4}}, {4, {5}}}},
        {"an empty range builds nothing",
         false, Order::MaskFirstLast, 1, 5, 4, 10, 5, 4, {}},
        {"moving from the mask slider, mask at the first frame",
         true, Order::MaskFirstLast, 3, 3, 6, 10, 3, 6, {{3, {3}}, {4, {4}}, {5, {5}}}},
        {"moving from the mask slider, mask at the last frame",
         true, Order::MaskFirstLast, 6, 3, 6, 10, 3, 6, {{3, {6}}, {4, {7}}, {5, {8}}}},
        {"moving from the mask slider, mask just before the range",
         true, Order::MaskFirstLast, 2, 3, 6, 10, 3, 6, {{3, {2}}, {4, {3}}, {5, {4}}, {6, {5}}}},
        {"moving from the mask slider, mask just after the range",
         true, Order::MaskFirstLast, 7, 3, 6, 10, 3, 6, {{3, {7}}, {4, {8}}, {5, {9}}, {6, {10}}}},
        {"moving from the mask slider, mask inside, the mask wrapping past the frame count",
         true, Order::MaskFirstLast, 5, 4, 7, 6, 4, 7, {{4, {5}}, {5, {6}}, {6, {1}}}},
        {"moving from the first-frame slider (first, mask, last), mask inside: to the last frame",
         true, Order::FirstMaskLast, 3, 4, 6, 10, 3, 6, {{3, {4}}, {4, {5}}, {5, {6}}, {6, {7}}}},
        {"moving from the last-frame slider (last, mask, first), mask inside: to the last frame",
         true, Order::LastMaskFirst, 6, 4, 3, 10, 3, 6, {{3, {4}}, {4, {5}}, {5, {6}}, {6, {7}}}},
        {"moving from the mask slider, a one-frame range holding the mask builds nothing",
         true, Order::MaskFirstLast, 5, 5, 5, 10, 5, 5, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Live positions past the frame count start again at 1: with 6 frames, 5 to 8 shows 5, 6,
        // 1, 2. From the mask slider, fixed mask 2 is compared with the wrapped frame, so the last
        // entry is dropped. From the first-frame slider it is compared with position 8, so that
        // entry stays.
        SubtractionMasksGroup group(c.frameCount);
        group.AddMask(std::make_unique<SubtractionMask>());   // a build starts from scratch
        // A moving mask keeps its distance from the live frame. Mask 5 over 4 to 7 of 6 frames
        // gives 5, 6 and then 1; live position 7 is left out because 5 lies inside the range. With
        // an unknown count every mask frame becomes 1.
        if (c.moving)
            group.BuildMovingMask(c.order, c.a, c.b, c.c);
        else
            group.BuildFixedMask(c.order, c.a, c.b, c.c);
        EXPECT_EQ(EntriesOf(group), c.expected);
        // The range is stored as it was asked for, without wrapping: 5 to 8 stays 5 to 8 even with
        // 6 frames.
        EXPECT_EQ(group.rangeFirst, c.storedFirst);
        EXPECT_EQ(group.rangeLast, c.storedLast);
        for (const auto& mask : group.masks)
            EXPECT_EQ(mask->operation, SubtractionMask::kAverageSubtraction);
    }
}

TEST(SubtractionMasksGroup, RangeAndShiftsOfBuilds)
{
    SubtractionMasksGroup group(20);
    group.BuildFixedMask(Order::MaskFirstLast, 1, 2, 4);
    EXPECT_EQ(group.rangeFirst, 2);
    EXPECT_EQ(group.rangeLast, 4);
    // A shift goes to the existing entries and also into a running total, which the next build
    // gives to its new entries.
    group.ShiftAllColumns(1.5);
    group.ShiftAllRows(-0.25);
    EXPECT_EQ(group.GetMask(0)->columnShift, 1.5);
    group.BuildFixedMask(Order::MaskFirstLast, 1, 2, 4);
    for (const auto& mask : group.masks) {
        EXPECT_EQ(mask->columnShift, 1.5);
        EXPECT_EQ(mask->rowShift, -0.25);
    }
    // A copy takes the entries and the range but starts with a shift total of 0, and equality does
    // not look at that total. So the copy equals the group, yet a rebuild from it yields unshifted
    // entries.
    const SubtractionMasksGroup copy(group);
    EXPECT_TRUE(copy == group);
    EXPECT_EQ(copy.columnShiftTotal, 0.0);
    EXPECT_EQ(copy.rangeFirst, 2);
    SubtractionMasksGroup rebuilt(copy);
    rebuilt.BuildFixedMask(Order::MaskFirstLast, 1, 2, 4);
    EXPECT_EQ(rebuilt.GetMask(0)->columnShift, 0.0);
    EXPECT_FALSE(rebuilt == group);

    // Two of the three entries for frames 2 to 4 remain. The list no longer matches the built
    // range, so both ends go back to -1.
    group.RemoveLast();
    EXPECT_EQ(group.GetMaskCount(), 2u);
    EXPECT_EQ(group.rangeFirst, -1);
    EXPECT_EQ(group.rangeLast, -1);
}

TEST(SubtractionMasksGroup, LookupsAndCommonMaskFrame)
{
    SubtractionMasksGroup group(10);
    group.BuildFixedMask(Order::MaskFirstLast, 1, 2, 4);
    EXPECT_EQ(group.GetMask(group.GetMaskCount()), nullptr);
    // The entries show frames 2, 3 and 4, so frame 3 is at index 1. An answer of 0 can mean the
    // first entry or no match; a caller that must know has to check the entry's live frame.
    EXPECT_EQ(group.GetMaskIndexOfFrame(3), 1u);
    EXPECT_EQ(group.GetMaskIndexOfFrame(9), 0u);   // none shows it: the same as the first entry
    EXPECT_TRUE(group.HasCommonSingleMaskFrame());

    struct Case {
        const char* what;
        std::vector<std::vector<std::int32_t>> maskFrames;
        bool common;
    };
    // The answer is true when there is an entry and all of them subtract the same single frame. A
    // missing list in a later entry reads as frame 0, which differs from 3.
    const Case cases[] = {
        {"no entries", {}, false},
        {"first entry without mask frames", {{}, {3}}, false},
        {"all subtract frame 3", {{3}, {3}, {3}}, true},
        {"one entry subtracts two frames", {{3}, {3, 4}}, false},
        {"one entry subtracts another frame", {{3}, {4}}, false},
        {"a later entry without mask frames counts as frame 0", {{3}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SubtractionMasksGroup built;
        for (const auto& frames : c.maskFrames) {
            auto mask = std::make_unique<SubtractionMask>();
            mask->maskFrames = frames;
            built.AddMask(std::move(mask));
        }
        EXPECT_EQ(built.HasCommonSingleMaskFrame(), c.common);
    }
}

TEST(SubtractionMask, SettersAndTheTimeIntervalOffset)
{
    // With time-interval differencing the mask frame follows from the live frame and the offset, 9
    // - 2 = 7. Explicit lists are refused in both forms and leave the 7 in place.
    SubtractionMask tid;
    EXPECT_TRUE(tid.SetOperation("TID"));
    tid.SetLiveFrame(9);
    tid.SetTidOffset(2);
    EXPECT_EQ(tid.maskFrames, std::vector<std::int32_t>{7});
    EXPECT_FALSE(tid.SetMaskFrames(std::vector<std::int32_t>{1, 2}));
    const std::uint16_t values[] = {4, 5};
    EXPECT_FALSE(tid.SetMaskFrames(values, 2));
    EXPECT_EQ(tid.maskFrames, std::vector<std::int32_t>{7});

    // With average subtraction the offset is stored but yields no mask frame. Null or empty input
    // is refused.
    SubtractionMask average;
    average.SetLiveFrame(9);
    average.SetTidOffset(2);
    EXPECT_TRUE(average.maskFrames.empty());
    EXPECT_EQ(average.tidOffset, 2);
    EXPECT_FALSE(average.SetMaskFrames(nullptr, 2));
    EXPECT_FALSE(average.SetMaskFrames(std::vector<std::int32_t>{}));
    // The largest 16-bit value must arrive as 65535 and not as -1.
    const std::uint16_t wide[] = {65535, 1};
    EXPECT_TRUE(average.SetMaskFrames(wide, 2));
    EXPECT_EQ(average.maskFrames, (std::vector<std::int32_t>{65535, 1}));
    EXPECT_TRUE(average.SetAveragingFrames(values, 1));
    EXPECT_EQ(average.averagingFrames, std::vector<std::int32_t>{4});

    struct ModeCase {
        const char* text;
        std::int32_t expected;
    };
    SubtractionMask mask;
    // SUB in upper or lower case selects mode 0, while NAT and the empty text give mode 1; the
    // setter reports success each time.
    for (const ModeCase& c : {ModeCase{"SUB", 0}, ModeCase{"sub", 0}, ModeCase{"NAT", 1}, ModeCase{"", 1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(mask.SetViewingMode(c.text));
        EXPECT_EQ(mask.viewingMode, c.expected);
    }
    // Unlike viewing modes, operation names are matched with their case. REV_TID is accepted, yet
    // the operation reads as average subtraction afterwards.
    EXPECT_TRUE(SubtractionMask::IsKnownOperation("AVG_SUB"));
    EXPECT_TRUE(SubtractionMask::IsKnownOperation("TID"));
    EXPECT_FALSE(SubtractionMask::IsKnownOperation("tid"));
    EXPECT_TRUE(mask.SetOperation("REV_TID"));
    EXPECT_EQ(mask.operation, SubtractionMask::kAverageSubtraction);
}

TEST(SubtractionMask, FromAStoredItemAndEquality)
{
    ImageData::SubtractionItem item;
    // A stored operation of 7 comes out as time-interval differencing. The test sets no viewing
    // mode on the item, and the entry ends up native.
    item.operation = 7;
    item.liveFrame = 4;
    item.columnShift = -2;
    item.rowShift = 3;
    item.tidOffset = 1;
    item.maskFrames = {3};
    item.averagingFrames = {1, 2};
    const SubtractionMask mask(item);
    EXPECT_EQ(mask.operation, SubtractionMask::kTimeIntervalDifferencing);
    EXPECT_EQ(mask.viewingMode, SubtractionMask::kViewingNative);
    EXPECT_EQ(mask.columnShift, -2.0);
    EXPECT_EQ(mask.rowShift, 3.0);
    EXPECT_EQ(mask.averagingFrames, (std::vector<std::int32_t>{1, 2}));

    struct Case {
        const char* what;
        void (*change)(SubtractionMask&);
        bool equal;
    };
    // Shifts are compared exactly: nextafter moves -2 by the smallest possible step toward 0, and
    // that alone makes the entries unequal.
    const Case cases[] = {
        {"the TID offset is not compared", [](SubtractionMask& m) { m.tidOffset = 99; }, true},
        {"a shift differing in the last bit", [](SubtractionMask& m) { m.columnShift = std::nextafter(m.columnShift, 0.0); }, false},
        {"another live frame", [](SubtractionMask& m) { m.liveFrame = 5; }, false},
        {"another viewing mode", [](SubtractionMask& m) { m.viewingMode = 0; }, false},
        {"other averaging frames", [](SubtractionMask& m) { m.averagingFrames.pop_back(); }, false},
        {"another operation", [](SubtractionMask& m) { m.operation = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row keeps the changes from adding up.
        SubtractionMask other = mask;
        c.change(other);
        EXPECT_EQ(other == mask, c.equal);
    }
}

}
}
