/*
 * Tests the two conversions between a UTF-8 name and the fixed field lfFaceName, reading the field
 * out and storing a name in it. Both tests run a table of cases. The reading cases put raw units
 * into the field themselves, so neither conversion is checked by means of the other.
 */
#include "platform/gdi/FaceName.h"

#include <gtest/gtest.h>

#include <string>

TEST(FaceNames, StoredUtf16NamesConvertToUtf8)
{
    struct Case {
        const char* what;
        std::u16string stored;   // at most 32 units; the rest of the field is zero
        std::string expected;
    };
    const Case cases[] = {
        {"plain", u"Arial", "Arial"},
        {"outside ASCII", u"\u00C4rial \u6F22\u5B57", "\xC3\x84rial \xE6\xBC\xA2\xE5\xAD\x97"},
        {"a pair of surrogates is one character", u"A\xD83D\xDE00", "A\xF0\x9F\x98\x80"},
        {"a lone high surrogate", u"A\xD83D" u"B", "A\xEF\xBF\xBD" "B"},
        {"a lone low surrogate", u"\xDE00", "\xEF\xBF\xBD"},
        {"a high surrogate in the last unit", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\xD83D",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234\xEF\xBF\xBD"},
        {"all 32 units, no terminator", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"},
        {"empty", u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LOGFONTW font{};
        // copy() adds no terminator. The zeroed font supplies it, except for the 32-unit case,
        // where reading has to end at the field's end.
        c.stored.copy(font.lfFaceName, LF_FACESIZE);
        EXPECT_EQ(platform::FaceNameToUtf8(font), c.expected);
    }
}

TEST(FaceNames, NamesAreStoredWholeCharactersAtATimeWithTheirTerminator)
{
    struct Case {
        const char* what;
        std::string name;
        std::u16string expected;
    };
    const std::string thirty(30, 'x');
    // In the last case 30 units and a pair make 32, which leaves no room for the terminator. Half
    // a pair is no character, so 30 units stay.
    const Case cases[] = {
        {"plain", "DejaVu Sans", u"DejaVu Sans"},
        {"outside the basic plane", "A\xF0\x9F\x98\x80", u"A\xD83D\xDE00"},
        {"cut to 31 units", std::string(40, 'y'), std::u16string(31, u'y')},
        {"a pair that would not fit is left out", thirty + "\xF0\x9F\x98\x80",
         std::u16string(30, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LOGFONTW font{};
        // Filled with a non-zero unit so that the loop below proves the whole tail is zeroed, not
        // merely one terminator written.
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'?');
        platform::SetFaceName(font, c.name);
        const std::u16string stored(font.lfFaceName, c.expected.size());
        EXPECT_EQ(stored, c.expected);
        for (std::size_t i = c.expected.size(); i < LF_FACESIZE; ++i)
            EXPECT_EQ(font.lfFaceName[i], u'\0') << "unit " << i;
    }
}
