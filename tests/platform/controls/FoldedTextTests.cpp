/*
 * Checks case-blind ordering and prefix matching with tables of string pairs, where a failing pair
 * is named in the trace.
 */
#include "platform/controls/FoldedText.h"

#include <gtest/gtest.h>

namespace {

using platform::CompareFolded;
using platform::StartsWithFolded;

// Reduces a comparison result to -1, 0 or 1, so that the tables rely on its sign and not its size:
// 7 gives 1 - 0 = 1, and -7 gives 0 - 1 = -1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

TEST(FoldedText, OrdersWithoutRegardToCaseAndPrefixesFirst)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    };
    const Case cases[] = {
        {L"apple", L"APPLE", 0},
        {L"Apple", L"banana", -1},
        {L"apple", L"Banana", -1},   // 'B' comes before 'a' by code, after it folded
        {L"Zebra", L"apple", 1},
        {L"app", L"Apple", -1},      // a prefix sorts first
        {L"", L"a", -1},
        {L"", L"", 0},
        {L"a_b", L"aB", -1},         // '_' (0x5F) before 'b' (0x62), though after 'B' (0x42)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(Sign(CompareFolded(c.a, c.b)), c.order);
        // Swapping the arguments has to reverse the order, while equal strings stay at 0. This
        // catches a comparison that treats its two sides differently.
        EXPECT_EQ(Sign(CompareFolded(c.b, c.a)), -c.order);
    }
}

TEST(FoldedText, FindsPrefixesWithoutRegardToCase)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* prefix;
        bool starts;
    };
    const Case cases[] = {
        {L"Series 2", L"SER", true},
        {L"Series 2", L"series 2", true},
        {L"Series 2", L"", true},
        {L"Ser", L"Series", false},  // longer than the text
        {L"Series", L"Sx", false},
        {L"", L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.prefix);
        EXPECT_EQ(StartsWithFolded(c.text, c.prefix), c.starts);
    }
}

}
