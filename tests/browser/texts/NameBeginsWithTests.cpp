// The type-ahead's test of one name, which reads an ASCII start of the name in place, against
// the rule it stands in for: the whole name decoded and lower-cased begins with the typed text.
#include "browser/list/StudyTexts.h"
#include "core/dicomtext/TextFolding.h"
#include "dicom/Utf8Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace namebeginswithtest {

bool ByTheRule(const std::string& name, const std::wstring& typed)
{
    std::wstring decoded;
    Utf8ToWide(name.data(), name.size(), decoded);
    const std::wstring folded = TextFolding::LowerCase(decoded);
    return folded.size() >= typed.size() && folded.compare(0, typed.size(), typed) == 0;
}

TEST(NameBeginsWith, AgreesWithTheWholeLowerCasedNameForEveryPrefixTyped)
{
    const std::vector<std::string> names = {
        "Dvo\xC5\x99\xC3\xA1k^Anton\xC3\xADn",
        "DVO\xC5\x98\xC3\x81K",
        // A literal split after a hex escape (in parentheses) ends the escape before the letters.
        ("\xC3\x96"
         "berg"),
        "O'Brien^Ann",
        "Mu",
        "",
        ("ab\xFF"
         "cd"),   // a byte that starts nothing
        "ab\xC3", // cut off in a sequence
        ("\xE2\x84\xAA"
         "elvin"), // the Kelvin sign lower-cases to k
        "K\xC3\xA9vin",
        ("\x7F"
         "del"),
    };
    // Typed texts: every prefix of every name, lower-cased as the list lower-cases what is typed,
    // and a few that match nothing or everything.
    std::vector<std::wstring> typed = {L"", L"z", L"dvor", L"o", L"\u00F6", L"kelvin", L"k\u00E9", L"ab\uFFFD"};
    for (const std::string& name : names) {
        std::wstring decoded;
        Utf8ToWide(name.data(), name.size(), decoded);
        for (std::size_t length = 1; length <= decoded.size() + 1; ++length)
            typed.push_back(TextFolding::LowerCase(decoded.substr(0, length) + (length > decoded.size() ? L"x" : L"")));
    }
    for (const std::string& name : names) {
        STUDY record;
        record.patientName = name;
        for (const std::wstring& text : typed) {
            SCOPED_TRACE(testing::Message() << "name \"" << name << "\", typed \"" << WideToUtf8String(text) << "\"");
            EXPECT_EQ(NameBeginsWith(record, text), ByTheRule(name, text));
        }
    }
}

}
