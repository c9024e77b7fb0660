/*
 * Checks that ParseDouble accepts a text only as a whole and that FormatDouble writes a fixed
 * number of decimals. The same table runs under the starting locale and under a German one, so
 * neither function may follow the process locale.
 */
#include "app/notify/DoubleText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

struct ParseCase {
    const wchar_t* text;
    double number;
    bool success;
};

void ExpectParses(const ParseCase (&cases)[6])
{
    for (const ParseCase& parse : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << testing::PrintToString(std::wstring(parse.text)) << '"');
        // Starts as the opposite of the expected result, so a call that leaves the flag untouched
        // fails.
        bool success = !parse.success;
        // Exact comparison works because every number in the table, such as 0.25, has an exact
        // binary form.
        EXPECT_EQ(ParseDouble(parse.text, &success), parse.number);
        EXPECT_EQ(success, parse.success);
    }
}

constexpr ParseCase kParseCases[] = {
    {L"1.5", 1.5, true}, {L"1.5x", 0.0, false}, {L"-0.25", -0.25, true},
    {L"1,5", 0.0, false}, {L"", 0.0, false},   {L"2e3", 2000.0, true},
};

TEST(DoubleText, ParsesTheWholeTextOrNothing)
{
    ExpectParses(kParseCases);
    EXPECT_EQ(ParseDouble(L"7.25"), 7.25) << "without a success flag";
    EXPECT_EQ(FormatDouble(1.5, 2), L"1.50");
    EXPECT_EQ(FormatDouble(-2.0 / 3.0, 3), L"-0.667");
    EXPECT_EQ(FormatDouble(12.0, 0), L"12");
}

// The process locale has a decimal comma; numbers still use the point, and the process locale
// is left as it was.
TEST(DoubleText, UsesThePointUnderALocaleWithADecimalComma)
{
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "tools/install-deps installs the German locale";
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the process now reads a decimal comma";
    ExpectParses(kParseCases);
    EXPECT_EQ(FormatDouble(1.5, 2), L"1.50");
    EXPECT_EQ(std::strtod("1,5", nullptr), 1.5) << "the process locale stays";
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

}
