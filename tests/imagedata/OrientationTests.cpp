/*
 * Checks the arithmetic on the eight orientation codes 0 to 7, in which an even code is a number
 * of quarter turns clockwise and an odd one flips top to bottom before turning. Two tests run
 * through every pair of code and operation and compare the functions with each other. The other
 * two compare them with results written by hand, which catches a mistake that composing and
 * removing might share.
 */
#include "imagedata/Orientation.h"
#include <gtest/gtest.h>
#include <string>

namespace ImageDataTests {
namespace {

using namespace ImageData;

TEST(Orientation, RemovingAnOperationUndoesComposingIt)
{
    for (std::int32_t code = 0; code < 8; ++code) {
        for (std::int32_t operation = 0; operation < 8; ++operation) {
            SCOPED_TRACE("code " + std::to_string(code) + ", operation " + std::to_string(operation));
            // The last argument forbids a reset, so operation 0 leaves the code as it is and can
            // be undone like the others. With true, operation 0 gives code 0 and the former code
            // is lost.
            const std::int32_t composed = ComposeOrientation(code, operation, false);
            EXPECT_GE(composed, 0);
            EXPECT_LT(composed, 8);
            EXPECT_EQ(RemoveOrientation(composed, operation), code);
        }
        // A reset, once allowed, leaves nothing to undo.
        EXPECT_EQ(ComposeOrientation(code, 0, true), 0);
    }
}

TEST(Orientation, ShownSideOfAComposedCodeIsBothLookedUpInTurn)
{
    for (std::int32_t code = 0; code < 8; ++code)
        for (std::int32_t operation = 0; operation < 8; ++operation)
            for (int side = kSideLeft; side <= kSideBottom; ++side) {
                SCOPED_TRACE("code " + std::to_string(code) + ", operation " + std::to_string(operation) +
                             ", side " + std::to_string(side));
                // The operation is applied last, so the screen side is looked up in it first and
                // the result then in the code. For code 2 and operation 2, the left side shows the
                // bottom of the turned picture, whose bottom shows the image's right; composed
                // code 4, a half turn, also shows the right at the left.
                EXPECT_EQ(ShownImageSide(ComposeOrientation(code, operation, false), side),
                          ShownImageSide(code, ShownImageSide(operation, side)));
            }
}

TEST(Orientation, WorkedExamples)
{
    struct Case {
        const char* what;
        std::int32_t result;
        std::int32_t expected;
    };
    // Code 3 is a flip and one quarter turn; a second turn gives 2 * 2 + 1 = 5, which looks like a
    // flip left to right. Unknown codes, operations and sides get a defined answer too: the code
    // unchanged, or side 0.
    const Case cases[] = {
        {"flip top to bottom then turn right, turned right again", ComposeOrientation(3, 2, false), 5},
        {"turn right taken back from 5", RemoveOrientation(5, 2), 3},
        {"two quarter turns right make a half turn", ComposeOrientation(2, 2, false), 4},
        {"flip left to right of a plain image", ComposeOrientation(0, 5, false), 5},
        {"flipping twice top to bottom", ComposeOrientation(1, 1, false), 0},
        {"reset not allowed keeps the code", ComposeOrientation(6, 0, false), 6},
        {"an unknown operation keeps the code", ComposeOrientation(3, 9, true), 3},
        {"the quarter turns are each other's inverse", InvertOrientation(2), 6},
        {"a flip is its own inverse", InvertOrientation(5), 5},
        {"after a quarter turn left the image's top is at the left", ShownImageSide(6, kSideLeft), kSideTop},
        {"a plain image shows its bottom at the bottom", ShownImageSide(0, kSideBottom), kSideBottom},
        {"display side 0 is no side", ShownImageSide(2, 0), 0},
        {"display side 5 is no side", ShownImageSide(2, 5), 0},
        {"code 8 is no code", ShownImageSide(8, kSideLeft), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
}


// The edges of the image that each display state shows at the left, right, top and bottom of the
// screen, written out by hand from the pictures of the states: rows are states 0 to 7.
TEST(Orientation, EdgeAtSideOfEveryDisplayState)
{
    // Columns are the screen's left, right, top and bottom; entries number the image's edges 1 to
    // 4 in the same order. State 2, a quarter turn clockwise, starts with 4 because the image's
    // bottom edge moves to the left.
    static constexpr int kEdges[8][4] = {
        {1, 2, 3, 4}, {1, 2, 4, 3}, {4, 3, 1, 2}, {3, 4, 1, 2},
        {2, 1, 4, 3}, {2, 1, 3, 4}, {3, 4, 2, 1}, {4, 3, 2, 1},
    };
    for (std::int32_t state = 0; state < 8; ++state)
        for (int side = kSideLeft; side <= kSideBottom; ++side) {
            SCOPED_TRACE("state " + std::to_string(state) + ", side " + std::to_string(side));
            // Sides count from 1, since 0 means no side, hence the shift into the table.
            EXPECT_EQ(GetEdgeAtSide(state, side), kEdges[state][side - 1]);
        }
    for (int side = kSideLeft; side <= kSideBottom; ++side) {
        EXPECT_EQ(GetEdgeAtSide(9, side), 0) << "state 9 is no state";
        EXPECT_EQ(GetEdgeAtSide(-1, side), 0) << "nor is -1";
    }
    EXPECT_EQ(GetEdgeAtSide(0, 0), 0) << "side 0 is no side";
}

}
}
