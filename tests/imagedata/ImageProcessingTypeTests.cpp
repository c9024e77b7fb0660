/*
 * Checks how a description of image processing records subtraction, background, filter and
 * orientation, and how two descriptions are compared and merged. Each part shows up as bits in one
 * flags word, next to the mask group and an orientation code. Beside these, the description
 * remembers which parts were set explicitly and whether anything changed, so setting a part to its
 * default differs from never touching it. Merging and composing orientations depend on that
 * difference.
 */
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include <gtest/gtest.h>
#include <memory>

namespace ImageDataTests {
namespace {

using ImageData::ImageProcessingType;
using ImageData::SubtractionMasksGroup;
using Operation = ImageProcessingType::OrientationOperation;

SubtractionMasksGroup GroupOf(std::int32_t liveFrame)
{
    SubtractionMasksGroup group(10);
    auto mask = std::make_unique<ImageData::SubtractionMask>();
    mask->SetLiveFrame(liveFrame);
    group.AddMask(std::move(mask));
    return group;
}

TEST(ImageProcessingType, SubtractionBackgroundFilterAndOrientationFlags)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything and build the
        // values they need themselves.
        void (*apply)(ImageProcessingType&);
        std::uint32_t flags;
        bool hasMasks;
    };
    // View masks (0x01) and image masks (0x02) exclude each other, and only the former keep a
    // group. Switching to image masks, or turning subtraction off, therefore also drops the group
    // set before.
    const Case cases[] = {
        {"view masks", [](ImageProcessingType& p) { p.UseViewMasks(GroupOf(2)); }, 0x01, true},
        {"image masks after view masks", [](ImageProcessingType& p) {
             p.UseViewMasks(GroupOf(2));
             p.UseImageMasks();
         }, 0x02, false},
        {"subtraction on without a group", [](ImageProcessingType& p) { p.SetSubtraction(true, nullptr, nullptr); }, 0x02, false},
        {"subtraction off with a background", [](ImageProcessingType& p) {
             const bool on = true;
             p.UseViewMasks(GroupOf(2));
             p.SetSubtraction(false, nullptr, &on);
         }, 0x04, false},
        {"filter bits outside 0x18 are dropped", [](ImageProcessingType& p) { p.SetFilter(0xFF, 3); }, 0x18, false},
        {"a turn sets the orientation bit", [](ImageProcessingType& p) { p.ApplyOrientationOperation(Operation::TurnLeft); }, 0x20, false},
        {"turn right then left clears it again", [](ImageProcessingType& p) {
             p.ApplyOrientationOperation(Operation::TurnRight);
             p.ApplyOrientationOperation(Operation::TurnLeft);
         }, 0x00, false},
        {"Reset clears everything", [](ImageProcessingType& p) {
             p.UseViewMasks(GroupOf(2));
             p.SetAnatomicBackground(true);
             p.SetFilter(0x08, 2);
             p.ApplyOrientationOperation(Operation::FlipTopBottom);
             p.Reset();
         }, 0x00, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageProcessingType description;
        c.apply(description);
        EXPECT_EQ(description.flags, c.flags);
        EXPECT_EQ(description.masks != nullptr, c.hasMasks);
        // Stays true even where the flags end at 0, as after two opposite turns: it records that a
        // change took place, not that the result differs from the start.
        EXPECT_TRUE(description.changed);
    }
}

TEST(ImageProcessingType, ChangedOnlyWhenSomethingChanged)
{
    ImageProcessingType description;
    // These calls put in the values a new description already has. Nothing changes, but each part
    // now counts as set.
    description.SetFilter(0, 0);
    description.ResetOrientation();
    description.ClearSubtraction();
    EXPECT_FALSE(description.changed);
    EXPECT_TRUE(description.filterSet);
    EXPECT_TRUE(description.orientationSet);
    EXPECT_TRUE(description.subtractionSet);
}

TEST(ImageProcessingType, OrientationComposesOnlyOnAnExplicitCode)
{
    ImageProcessingType description;
    const std::int32_t turnRight = 2;
    description.SetOrientation(&turnRight, true, false);   // nothing set yet: taken as is
    EXPECT_EQ(description.orientation, 2);
    // With the second argument true, a code is combined with the one already set: two right turns,
    // code 2 each, give the half turn, code 4.
    description.SetOrientation(&turnRight, true, false);   // now composed
    EXPECT_EQ(description.orientation, 4);
    const std::int32_t reset = 0;
    // Code 0 leaves a composed orientation alone unless the last argument is true; only then does
    // it go back to 0.
    description.SetOrientation(&reset, true, false);
    EXPECT_EQ(description.orientation, 4);
    description.SetOrientation(&reset, true, true);
    EXPECT_EQ(description.orientation, 0);
    description.SetOrientation(&turnRight, false, false);
    description.SetOrientation(nullptr, true, true);
    EXPECT_EQ(description.orientation, 0);
    EXPECT_EQ(description.flags & ImageProcessingType::kOriented, 0u);
}

TEST(ImageProcessingType, CopiesAreDeepAndComparisonLooksAtFlagsAndOrientation)
{
    ImageProcessingType original;
    original.UseViewMasks(GroupOf(4));
    const ImageProcessingType copy(original);
    ASSERT_NE(copy.masks, nullptr);
    // The copy owns a group of its own with equal content, so a later change to one description
    // cannot reach the other.
    EXPECT_NE(copy.masks.get(), original.masks.get());
    EXPECT_TRUE(*copy.masks == *original.masks);

    struct Case {
        const char* what;
        void (*first)(ImageProcessingType&);
        void (*second)(ImageProcessingType&);
        bool equal;
    };
    // Equality is coarser than identity: filter levels 1 and 5, or masks for different live
    // frames, still compare equal. Both turns set the same bit 0x20, so they differ only because
    // the orientation code is compared as well.
    const Case cases[] = {
        {"equal flags, different filter levels", [](ImageProcessingType& p) { p.SetFilter(0x08, 1); },
         [](ImageProcessingType& p) { p.SetFilter(0x08, 5); }, true},
        {"different masks, same flags", [](ImageProcessingType& p) { p.UseViewMasks(GroupOf(1)); },
         [](ImageProcessingType& p) { p.UseViewMasks(GroupOf(2)); }, true},
        {"different orientations", [](ImageProcessingType& p) { p.ApplyOrientationOperation(Operation::TurnRight); },
         [](ImageProcessingType& p) { p.ApplyOrientationOperation(Operation::TurnLeft); }, false},
        {"different filter kinds", [](ImageProcessingType& p) { p.SetFilter(0x08, 1); },
         [](ImageProcessingType& p) { p.SetFilter(0x10, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageProcessingType a, b;
        c.first(a);
        c.second(b);
        EXPECT_EQ(a == b, c.equal);
    }
}

TEST(ImageProcessingType, SelectiveMergeTakesOnlyExplicitParts)
{
    ImageProcessingType target;
    target.SetFilter(0x08, 3);
    const std::int32_t flip = 1;
    target.SetOrientation(&flip, false, false);

    ImageProcessingType source;
    source.SetAnatomicBackground(true);
    const std::int32_t turnRight = 2;
    source.SetOrientation(&turnRight, false, false);

    // With the second argument true, parts the source never set keep the target's value, and the
    // orientation is composed instead of replaced.
    target.Merge(&source, true, false);
    EXPECT_EQ(target.flags & ImageProcessingType::kFilterFlags, 0x08u);   // not set in source
    EXPECT_EQ(target.flags & ImageProcessingType::kAnatomicBackground, ImageProcessingType::kAnatomicBackground);
    EXPECT_EQ(target.orientation, 3);   // flip, then composed with a right turn

    ImageProcessingType whole;
    whole.Merge(&source, false, false);
    EXPECT_TRUE(whole == source);
    // A null source clears the description, even in a selective merge.
    whole.Merge(nullptr, true, false);
    EXPECT_EQ(whole.flags, 0u);
}

}
}
