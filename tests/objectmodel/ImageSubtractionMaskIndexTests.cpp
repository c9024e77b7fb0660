// The image's subtraction mask index over its representative frame, its mask groups replaced
// while other threads read them under the image lock or copy them, and a replacement whose copy
// cannot be allocated.
#include "objectmodel/Image.h"

#include "imagedata/SubtractionMask.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "tests/FailingAllocation.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <latch>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// Live frames `first` to `last` (1-based) against mask frame 1, one entry each.
std::unique_ptr<ImageData::SubtractionMasksGroup> FixedMaskGroupFor(std::int32_t frames, std::int32_t first,
                                                                    std::int32_t last)
{
    auto group = std::make_unique<ImageData::SubtractionMasksGroup>(frames);
    group->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, first, last);
    return group;
}

// The index set reaches the frame source, which decodes that frame for the stored range; the
// entry a mask group picks for it is the image's index but never the source's frame, and
// without a group the stored index is the image's again.
TEST(ImageSubtractionMaskIndex, TheStoredIndexReachesTheSourceAndTheGroupPicksTheEntry)
{
    const auto image = imageattributestest::MakeImage();
    const auto source = imageattributestest::MakeSource({.frameCount = 10});
    image->SetFrameSource(source);
    image->SetSubtractionMaskIndex(4);
    EXPECT_EQ(source->GetRepresentativeFrame(), 4);
    EXPECT_EQ(image->GetSubtractionMaskIndex(), 4);

    // Entries show live frames 3 to 7: frame 5 (index 4) is entry 2.
    image->SetSubtractionMasks(FixedMaskGroupFor(10, 3, 7));
    EXPECT_EQ(image->GetSubtractionMaskIndex(), 2);
    EXPECT_EQ(source->GetRepresentativeFrame(), 4);

    // No entry shows or subtracts frame 10: the stored index stands.
    image->SetSubtractionMaskIndex(9);
    image->SetSubtractionMasks(FixedMaskGroupFor(10, 3, 7));
    EXPECT_EQ(image->GetSubtractionMaskIndex(), 9);
    EXPECT_EQ(source->GetRepresentativeFrame(), 9);

    image->SetSubtractionMaskIndex(6);
    image->SetSubtractionMasks(FixedMaskGroupFor(10, 3, 7));
    EXPECT_EQ(image->GetSubtractionMaskIndex(), 4);
    image->SetSubtractionMasks(nullptr);
    EXPECT_EQ(image->GetSubtractionMaskIndex(), 6);
    EXPECT_EQ(image->GetSubtractionMasks(), nullptr);
    EXPECT_EQ(image->GetAssignedSubtractionMasks(), nullptr);
}

// Group n shows live frames 2 to n + 1 in order.
void ExpectWholeGroup(const ImageData::SubtractionMasksGroup& group)
{
    for (std::size_t i = 0; i < group.GetMaskCount(); ++i)
        ASSERT_EQ(group.GetMask(i)->liveFrame, static_cast<std::int32_t>(i) + 2);
}

// One thread hands the image group after group while others read both groups, some under the
// image lock, some through the copies the image takes under it: a reader meets whole groups
// only, the assigned group and its working copy alike (a group deleted under a reader is
// reported by the address sanitizer). Every reader reads once before the writer starts.
TEST(ImageSubtractionMaskIndex, ConcurrentReadersSeeWholeGroups)
{
    const auto image = imageattributestest::MakeImage();
    image->SetFrameSource(imageattributestest::MakeSource({.frameCount = 40}));
    image->SetSubtractionMasks(FixedMaskGroupFor(40, 2, 2));
    constexpr int kLockingReaders = 2;
    constexpr int kCopyingReaders = 2;
    constexpr int kReaders = kLockingReaders + kCopyingReaders;
    constexpr std::int32_t kGroups = 200;
    const auto readUnderTheLock = [&image] {
        std::lock_guard guard(image->GetLock());
        const ImageData::SubtractionMasksGroup* working = image->GetSubtractionMasks();
        const ImageData::SubtractionMasksGroup* assigned = image->GetAssignedSubtractionMasks();
        ASSERT_NE(working, nullptr);
        ASSERT_NE(assigned, nullptr);
        ASSERT_TRUE(*working == *assigned);
        ExpectWholeGroup(*working);
    };
    const auto readCopies = [&image] {
        const std::unique_ptr<ImageData::SubtractionMasksGroup> working = image->CopySubtractionMasks();
        const std::unique_ptr<ImageData::SubtractionMasksGroup> assigned = image->CopyAssignedSubtractionMasks();
        ASSERT_NE(working, nullptr);
        ASSERT_NE(assigned, nullptr);
        ExpectWholeGroup(*working);
        ExpectWholeGroup(*assigned);
    };
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::latch readersStarted(kReaders);
    {
        std::vector<std::jthread> threads;
        threads.reserve(kReaders + 1);
        for (int t = 0; t < kReaders; ++t)
            threads.emplace_back([&, copying = t >= kLockingReaders] {
                const auto read = [&] {
                    if (copying)
                        readCopies();
                    else
                        readUnderTheLock();
                    ++reads;
                };
                read();
                readersStarted.count_down();
                while (!done.load())
                    read();
            });
        threads.emplace_back([&] {
            readersStarted.wait();
            for (std::int32_t n = 1; n <= kGroups; ++n)
                image->SetSubtractionMasks(FixedMaskGroupFor(40, 2, 2 + n % 38));
            done = true;
        });
    }
    EXPECT_GE(reads.load(), kReaders);
    ASSERT_NE(image->GetSubtractionMasks(), nullptr);
    EXPECT_EQ(image->GetSubtractionMasks()->GetMaskCount(), static_cast<std::size_t>(kGroups % 38 + 1));
}

// Replacing the working group makes a copy. When any allocation of that copy fails (the group
// itself, its entry list, an entry, an entry's mask frames) nothing is thrown and the image keeps
// no working group, neither the old one nor part of the new one (the leak checker sees any
// block left behind); the assigned group stays, and the next replacement that can allocate
// keeps its copy.
TEST(ImageSubtractionMasks, AReplacementThatCannotBeAllocatedLeavesNoWorkingGroup)
{
    const struct {
        const char* what;
        int skipped; // allocations of the copy that succeed before the failing one
    } cases[] = {
        {"the group", 0},
        {"its entry list", 1},
        {"its first entry", 2},
        {"the first entry's mask frames", 3},
        {"its last entry's mask frames", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto image = imageattributestest::MakeImage();
        image->SetFrameSource(imageattributestest::MakeSource({.frameCount = 10}));
        image->SetSubtractionMasks(FixedMaskGroupFor(10, 2, 10));
        const std::unique_ptr<ImageData::SubtractionMasksGroup> replacement = FixedMaskGroupFor(10, 2, 4);
        {
            qvtest::FailingAllocation failing(0, c.skipped);
            EXPECT_NO_THROW(image->ReplaceSubtractionMasks(*replacement));
            EXPECT_TRUE(failing.Failed());
        }
        EXPECT_EQ(image->CopySubtractionMasks(), nullptr);
        EXPECT_FALSE(image->HasSubtractionMaskEntries());
        EXPECT_TRUE(image->HasAssignedSubtractionMasks());
        EXPECT_EQ(image->CopyAssignedSubtractionMasks()->GetMaskCount(), 9u);

        image->ReplaceSubtractionMasks(*replacement);
        const std::unique_ptr<ImageData::SubtractionMasksGroup> kept = image->CopySubtractionMasks();
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(*kept == *replacement);
    }
}

// An image without an assigned group answers so, whatever its working group holds.
TEST(ImageSubtractionMasks, TheAssignedGroupIsAnsweredWithoutACopy)
{
    const auto image = imageattributestest::MakeImage();
    EXPECT_FALSE(image->HasAssignedSubtractionMasks());
    image->ReplaceSubtractionMasks(*FixedMaskGroupFor(10, 2, 4));
    EXPECT_TRUE(image->HasSubtractionMaskEntries());
    EXPECT_FALSE(image->HasAssignedSubtractionMasks());
    image->SetSubtractionMasks(std::make_unique<ImageData::SubtractionMasksGroup>(10));
    EXPECT_TRUE(image->HasAssignedSubtractionMasks());
    EXPECT_FALSE(image->HasSubtractionMaskEntries());
    image->SetSubtractionMasks(nullptr);
    EXPECT_FALSE(image->HasAssignedSubtractionMasks());
}
}
