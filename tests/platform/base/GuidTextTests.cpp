#include "platform/base/GuidText.h"

#include <gtest/gtest.h>

namespace {

// The identifier below written out by hand, field by field.
constexpr GUID kKnown = {0x7D5A3F40, 0x2C1B, 0x4E8A, {0x9B, 0x51, 0x3A, 0x6C, 0x0F, 0x2D, 0x9E, 0x17}};

}

TEST(GuidText, ReadsTheBraceFormInEitherCaseIntoItsFields)
{
    for (const wchar_t* text : {L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}", L"{7d5a3f40-2c1b-4e8a-9b51-3a6c0f2d9e17}"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        GUID id = GUID_NULL;
        EXPECT_EQ(CLSIDFromString(text, &id), NOERROR);
        EXPECT_EQ(id, kKnown);
    }
    GUID top = GUID_NULL;
    EXPECT_EQ(CLSIDFromString(L"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", &top), NOERROR);
    EXPECT_EQ(top.Data1, 0xFFFFFFFFu);
    EXPECT_EQ(top.Data4[7], 0xFF);
}

TEST(GuidText, RefusesEverythingButTheBraceFormAndLeavesTheNullIdentifier)
{
    const wchar_t* const cases[] = {
        L"",
        L"7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17",    // no braces
        L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17",   // no closing brace
        L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}x", // something after it
        L" {7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}", // something before it
        L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E1}",   // one digit short
        L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E1G}",  // not a hexadecimal digit
        L"{7D5A3F40-2C1B-4E8A+9B51-3A6C0F2D9E17}",  // wrong separator
        L"{7D5A3F402-C1B-4E8A-9B51-3A6C0F2D9E17}",  // separator misplaced
        L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17 }", // space inside
        L"{+D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}",  // sign where a digit belongs
        L"QuenryVada.Application",                  // a name, not an identifier
    };
    for (const wchar_t* text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        GUID id = kKnown;
        EXPECT_EQ(CLSIDFromString(text, &id), CO_E_CLASSSTRING);
        EXPECT_EQ(id, GUID_NULL);
    }
    GUID id = kKnown;
    EXPECT_EQ(CLSIDFromString(nullptr, &id), CO_E_CLASSSTRING);
    EXPECT_EQ(id, GUID_NULL);
    EXPECT_EQ(CLSIDFromString(L"{7D5A3F40-2C1B-4E8A-9B51-3A6C0F2D9E17}", nullptr), E_INVALIDARG);
}
