/*
 * Runs MulDiv over a table of rounding, sign and range cases.
 */
#include "platform/base/MulDiv.h"

#include <gtest/gtest.h>

#include <climits>

// A result of -1 is ambiguous: -1 * 1 / 2 rounds to a genuine -1, while a zero divisor answers -1
// as a failure.
TEST(MulDiv, RoundsHalfAwayFromZeroAndAnswersMinusOneWhenNoResultFits)
{
    struct Case {
        const char* name;
        int number;
        int numerator;
        int denominator;
        int result;
    };
    // Halves round by magnitude, so -0.5 gives -1 and not 0. INT_MAX * INT_MAX needs 62 bits
    // before the division brings it back into range, and INT_MIN / -1 would be 2147483648, one
    // past INT_MAX, hence -1.
    const Case cases[] = {
        {"exact", 12, 72, 96, 9},
        {"pixels to points, a half", 10, 72, 96, 8},          // 7.5
        {"pixels to points, a quarter", 11, 72, 96, 8},       // 8.25
        {"pixels to points, three quarters", 13, 72, 96, 10}, // 9.75
        {"a third rounds down", 1, 1, 3, 0},
        {"two thirds rounds up", 2, 1, 3, 1},
        {"a half rounds up", 1, 1, 2, 1},
        {"minus a half rounds down", -1, 1, 2, -1},
        {"negative divisor, a half", 1, 1, -2, -1},
        {"both negative, a half", -1, 1, -2, 1},
        {"minus two thirds", -2, 1, 3, -1},
        {"minus a third", -1, 1, 3, 0},
        {"product past 32 bits, result inside", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {"most negative result", INT_MIN, 1, 1, INT_MIN},
        {"product of the most negative values", INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {"zero divisor", 5, 7, 0, -1},
        {"zero divisor with a zero product", 0, 0, 0, -1},
        {"result past the top", INT_MAX, 2, 1, -1},
        {"result past the bottom", INT_MIN, -1, 1, -1},
        {"result just past the bottom", INT_MIN, 1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result);
    }
}
