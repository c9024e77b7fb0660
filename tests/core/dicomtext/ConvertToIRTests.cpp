/*
 * Checks how wide and UTF-8 text is encoded into DICOM bytes and which character set the encoder
 * then reports. With no set given, the encoder chooses one and may change it as further values
 * arrive; with a fixed set it keeps to that and writes "?" for what the set lacks. One table
 * compares exact bytes, and another decodes the result again under the reported set. The reported
 * set is read after the conversions, since they can change it. The last test asks the decoder
 * which character set values it knows.
 */
#include "core/dicomtext/ConvertFromIR.h"
#include "core/dicomtext/ConvertToIR.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcvr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each value is encoded by one encoder in turn; the expected bytes and character set were worked
// by hand from the published mappings.
TEST(ConvertToIR, EncodesAndReportsTheCharacterSet)
{
    struct Value {
        const wchar_t* text;
        int evr;
        const char* bytes;
        bool replaced;
    };
    struct Case {
        const char* name;
        const char* characterSet;  // null: let the encoder choose
        // The order matters: one encoder takes these in turn, and an earlier value influences the
        // set used for a later one.
        std::vector<Value> values;
        const char* reported;
    };
    // In the widening case "Müller" alone would report ISO_IR 100. The Greek name then turns the
    // set into two ISO 2022 terms and begins with ESC - F, which selects Greek. The bytes already
    // written for "Müller" stay valid because Latin-1 remains the first term. In the unknown-term
    // case U+E044 goes back to byte 0xC4, the reverse of the decoder's mapping, and U+0100 has no
    // byte, so it becomes "?".
    const Case cases[] = {
        {"Latin name chooses ISO_IR 100", nullptr, {{L"Müller", EVR_PN, "M\xFCller", false}}, "ISO_IR 100"},
        {"ASCII stays default", nullptr, {{L"Smith^John", EVR_PN, "Smith^John", false}}, ""},
        {"emoji moves to UTF-8", nullptr, {{L"Hi \U0001F600", EVR_LO, "Hi \xF0\x9F\x98\x80", false}}, "ISO_IR 192"},
        {"emoji under fixed Latin-1", "ISO_IR 100", {{L"\U0001F600", EVR_LO, "?", true}}, "ISO_IR 100"},
        {"Greek chooses ISO_IR 126", nullptr, {{L"Διονυσιος", EVR_PN, "\xC4\xE9\xEF\xED\xF5\xF3\xE9\xEF\xF2", false}},
         "ISO_IR 126"},
        {"Latin then Greek widens to ISO 2022",
         nullptr,
         {{L"Müller", EVR_PN, "M\xFCller", false}, {L"Διονυσιος", EVR_PN, "\x1B-F\xC4\xE9\xEF\xED\xF5\xF3\xE9\xEF\xF2", false}},
         "ISO 2022 IR 100\\ISO 2022 IR 126"},
        {"ASCII then Latin drops the default", nullptr,
         {{L"Smith", EVR_PN, "Smith", false}, {L"Jérôme", EVR_PN, "J\xE9r\xF4me", false}}, "ISO_IR 100"},
        // A single term is no ISO 2022 value: no escapes are written into it.
        {"kanji alone choose JIS X 0208", nullptr, {{L"山田", EVR_LO, ";3ED", false}}, "ISO_IR 87"},
        {"kanji and space choose GB 2312", nullptr, {{L"山田 ", EVR_LO, "\xC9\xBD\xCC\xEF ", false}}, "ISO_IR 58"},
        {"fixed JIS PN", "\\ISO 2022 IR 87", {{L"山田^太郎", EVR_PN, "\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B", false}},
         "\\ISO 2022 IR 87"},
        {"LO values end kanji before the backslash", "\\ISO 2022 IR 87",
         {{L"山田\\太郎", EVR_LO, "\x1B$B;3ED\x1B(B\\\x1B$BB@O:\x1B(B", false}}, "\\ISO 2022 IR 87"},
        {"private-use byte of Greek 1987", "ISO_IR 126", {{L"\uE0B0", EVR_LO, "\xA4", false}}, "ISO_IR 126"},
        {"unknown term is raw and reported back", "ISO_IR 999", {{L"\uE044A\u0100", EVR_LO, "\xC4" "A?", true}},
         "ISO_IR 999"},
        {"not text is byte for byte", "ISO_IR 192", {{L"1.2\u00E9\u0100", EVR_UI, "1.2\xE9?", true}}, "ISO_IR 192"},
        {"GB18030 two, four bytes and supplementary", "GB18030",
         {{L"A\u4E2D\u0080\U00010000", EVR_LO, "A\xD6\xD0\x81\x30\x81\x30\x90\x30\x81\x30", false}}, "GB18030"},
        {"UTF-8 fixed", "ISO_IR 192", {{L"é", EVR_PN, "\xC3\xA9", false}}, "ISO_IR 192"},
        {"empty text", nullptr, {{L"", EVR_PN, "", false}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dcmcs::ConvertUTF16xToIR<wchar_t> encoder;
        // Passing true fixes the set: the emoji becomes "?" under ISO_IR 100 here, while the
        // encoder left to choose moves to ISO_IR 192 for it.
        if (c.characterSet)
            encoder.SetCharacterSet(c.characterSet, true);
        for (const Value& value : c.values) {
            // Starts as the opposite of the expected answer, so a Convert that never wrote the
            // flag would fail the check below.
            bool replaced = !value.replaced;
            EXPECT_EQ(std::string(encoder.Convert(value.text, value.evr, &replaced)), value.bytes);
            EXPECT_EQ(replaced, value.replaced);
        }
        EXPECT_STREQ(encoder.GetSpecificCharacterSet(), c.reported);
    }
}

// What the encoder writes, the decoder bound to the reported character set reads back.
TEST(ConvertToIR, RoundTripsThroughTheDecoder)
{
    struct Case {
        const char* characterSet;  // null: let the encoder choose
        const wchar_t* text;
        int evr;
    };
    const Case cases[] = {
        {nullptr, L"Äneas^Rüdiger", EVR_PN},
        {nullptr, L"Люксембург", EVR_PN},
        {nullptr, L"שרון^דבורה", EVR_PN},
        {nullptr, L"قباني^لنزار", EVR_PN},
        {nullptr, L"김희중", EVR_PN},
        {"\\ISO 2022 IR 87", L"Yamada^Tarou=山田^太郎=やまだ^たろう", EVR_PN},
        {"\\ISO 2022 IR 149", L"Hong^Gildong=洪^吉洞=홍^길동", EVR_PN},
        {"ISO 2022 IR 13\\ISO 2022 IR 87", L"ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎", EVR_PN},
        // Kanji, then a Latin-1 letter, then ASCII: G0 must leave the kanji set first.
        {"\\ISO 2022 IR 87\\ISO 2022 IR 100", L"山田é abc", EVR_LT},
        // Yen sign through JIS X 0201 romaji, then plain backslash and tilde.
        {"ISO 2022 IR 6\\ISO 2022 IR 13", L"\u00A5100 a\\b~c", EVR_LT},
        {"ISO_IR 126", L"\uE0B0\uE0B5", EVR_LO},
        {"GB18030", L"Wang^XiaoDong=王^小东\U00020000", EVR_PN},
        {"ISO_IR 192", L"Wang^XiaoDong=王^小東", EVR_PN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.characterSet ? c.characterSet : "(chosen)"));
        dcmcs::ConvertUTF16xToIR<wchar_t> encoder;
        if (c.characterSet)
            encoder.SetCharacterSet(c.characterSet, true);
        bool replaced = true;
        const std::string bytes = encoder.Convert(c.text, c.evr, &replaced);
        EXPECT_FALSE(replaced);
        // Bound to the set the encoder reports and not to the one in the table, as a reader of the
        // written data would know only the former.
        dcmcs::ConvertIRToUTF16x<wchar_t> decoder(encoder.GetSpecificCharacterSet());
        EXPECT_EQ(std::wstring(decoder.Convert(bytes.c_str(), c.evr)), c.text);
    }
}

}  // namespace

// The UTF-8 encoder bound to a fixed set: a character the set lacks is "?" and reported, so a
// caller can refuse the text instead of sending the "?".
TEST(ConvertUTF8ToIR, EncodesUtf8UnderAFixedSetAndReportsWhatItReplaced)
{
    struct Case {
        const char* characterSet;
        const char* text;
        int evr;
        const char* bytes;
        bool replaced;
    };
    // Replacement goes by character and not by byte: the three bytes E7 8E 8B are one character
    // and give one "?". The empty set differs between the directions: the decoder reads 0xE9 under
    // it as Latin-1, but the encoder fixed to it refuses é and accepts only the ASCII texts here.
    const Case cases[] = {
        {"ISO_IR 100", "Buc^J\xC3\xA9r\xC3\xB4me", EVR_PN, "Buc^J\xE9r\xF4me", false},
        {"", "Buc^J\xC3\xA9r\xC3\xB4me", EVR_PN, "Buc^J?r?me", true},
        {"", "Smith*", EVR_PN, "Smith*", false},
        {"ISO_IR 192", "\xE7\x8E\x8B", EVR_PN, "\xE7\x8E\x8B", false},
        {"ISO_IR 100", "\xE7\x8E\x8B", EVR_LO, "?", true},
        // A cut sequence reads as U+FFFD, which Latin-1 cannot carry either.
        {"ISO_IR 100", "A\xC3", EVR_LO, "A?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dcmcs::ConvertUTF8ToIR encoder;
        encoder.SetCharacterSet(c.characterSet, true);
        bool replaced = !c.replaced;
        EXPECT_EQ(std::string(encoder.Convert(c.text, c.evr, &replaced)), c.bytes);
        EXPECT_EQ(replaced, c.replaced);
    }
}

// An unknown set still decodes, byte by byte, so the decoded text alone does not tell a caller
// that the set was not understood; IsKnownCharacterSet does. One unknown term makes a value of
// several terms unknown, while an empty first term does not.
TEST(ConvertFromIR, TellsAnUnknownCharacterSetFromKnownOnes)
{
    const struct {
        const char* characterSet;
        bool known;
    } cases[] = {
        {"", true},        {"ISO_IR 100", true},  {"ISO_IR 192", true}, {"\\ISO 2022 IR 87", true},
        {"GB18030", true}, {"ISO_IR 999", false}, {"KOI8-R", false},    {"ISO 2022 IR 100\\BOGUS", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characterSet);
        EXPECT_EQ(dcmcs::ConvertIRToUTF8(c.characterSet).IsKnownCharacterSet(), c.known);
    }
}
