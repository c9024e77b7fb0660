/*
 * Checks how DICOM text bytes are decoded to wide strings and to UTF-8 under a given character
 * set. One group works on sample files: ReadPatientName loads a file with DCMTK and returns the
 * undecoded name with the character set that governs it, and the test hands both to a decoder.
 * Another feeds short byte strings straight to a decoder to pin down escapes, undefined bytes and
 * cut sequences. The last test covers null input and copied decoders.
 */
#include "core/dicomtext/ConvertFromIR.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The tests that read these files fail, rather than being skipped, where the directory is absent.
const std::filesystem::path kCharsetFiles = "/usr/lib/python3/dist-packages/pydicom/data/charset_files";

// The raw bytes of a PN value and the (0008,0005) value that applies to it, read with DCMTK
// without any character set conversion.
struct RawName {
    std::string characterSet;
    std::string bytes;
};

// Returns false and leaves out untouched when the element is absent or cannot be read as a string.
// ReadPatientName relies on this to keep the dataset's character set when an item has none of its
// own.
bool ReadString(DcmItem& item, const DcmTagKey& tag, std::string& out)
{
    DcmElement* element = nullptr;
    // OFFalse keeps the search out of nested sequences, so an item's element is not mistaken for
    // one of the dataset itself.
    if (item.findAndGetElement(tag, element, OFFalse).bad() || !element)
        return false;
    char* value = nullptr;
    if (element->getString(value).bad())
        return false;
    // An element that is present but has no value gives a null pointer; it counts as found, with
    // empty text.
    out = value ? value : "";
    while (!out.empty() && out.back() == ' ')
        out.pop_back();  // DICOM pads to an even length
    return true;
}

// A failure is recorded as a test failure and whatever was read so far is returned, so the
// remaining files in the table are still tried.
RawName ReadPatientName(const std::string& file, bool inSequenceItem)
{
    const std::filesystem::path path = kCharsetFiles / file;
    DcmFileFormat dicom;
    const OFCondition status = dicom.loadFile(path.c_str());
    EXPECT_TRUE(status.good()) << path << ": " << status.text();
    RawName name;
    DcmDataset* dataset = dicom.getDataset();
    if (!status.good() || !dataset)
        return name;
    // The result is ignored because a dataset may lack this element; characterSet then stays
    // empty.
    ReadString(*dataset, DCM_SpecificCharacterSet, name.characterSet);
    DcmItem* holder = dataset;
    if (inSequenceItem) {
        DcmItem* item = nullptr;
        EXPECT_TRUE(dataset->findAndGetSequenceItem(DcmTagKey(0x0032, 0x1064), item, 0).good());
        if (!item)
            return name;
        // An item with its own (0008,0005) is read under it; otherwise the parent's applies.
        ReadString(*item, DCM_SpecificCharacterSet, name.characterSet);
        holder = item;
    }
    EXPECT_TRUE(ReadString(*holder, DCM_PatientName, name.bytes)) << file;
    return name;
}

// Expected names: pydicom's own test table (pydicom/tests/test_charset.py, FILE_PATIENT_NAMES and
// the two sequence tests). pydicom's person names drop an empty trailing component group, so a
// trailing "=" is removed before comparing.
TEST(ConvertFromIR, DecodesThePatientNamesOfPydicomsCharacterSetFiles)
{
    struct Case {
        const char* file;
        bool inSequenceItem;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"chrArab.dcm", false, L"قباني^لنزار"},
        {"chrFren.dcm", false, L"Buc^Jérôme"},
        {"chrFrenMulti.dcm", false, L"Buc^Jérôme"},
        {"chrGerm.dcm", false, L"Äneas^Rüdiger"},
        {"chrGreek.dcm", false, L"Διονυσιος"},
        {"chrH31.dcm", false, L"Yamada^Tarou=山田^太郎=やまだ^たろう"},
        {"chrH32.dcm", false, L"ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう"},
        {"chrHbrw.dcm", false, L"שרון^דבורה"},
        {"chrI2.dcm", false, L"Hong^Gildong=洪^吉洞=홍^길동"},
        {"chrJapMulti.dcm", false, L"やまだ^たろう"},
        {"chrJapMultiExplicitIR6.dcm", false, L"やまだ^たろう"},
        {"chrKoreanMulti.dcm", false, L"김희중"},
        {"chrRuss.dcm", false, L"Люкceмбypг"},
        {"chrX1.dcm", false, L"Wang^XiaoDong=王^小東"},
        {"chrX2.dcm", false, L"Wang^XiaoDong=王^小东"},
        {"chrSQEncoding.dcm", true, L"ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう"},
        {"chrSQEncoding1.dcm", true, L"ﾔﾏﾀﾞ^ﾀﾛｳ=山田^太郎=やまだ^たろう"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RawName name = ReadPatientName(c.file, c.inSequenceItem);
        dcmcs::ConvertIRToUTF16x<wchar_t> decoder(name.characterSet.c_str());
        std::wstring decoded = decoder.Convert(name.bytes.c_str(), EVR_PN);
        while (!decoded.empty() && decoded.back() == L'=')
            decoded.pop_back();
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(ConvertFromIR, DecodesToUtf8AsToWideText)
{
    // The same file and name as in the wide table above, so the two decoders are held to one text.
    // The expected narrow literal matches only if the compiler stores such literals as UTF-8.
    const RawName name = ReadPatientName("chrH31.dcm", false);
    dcmcs::ConvertIRToUTF8 decoder(name.characterSet.c_str());
    EXPECT_STREQ(decoder.Convert(name.bytes.c_str(), EVR_PN), "Yamada^Tarou=山田^太郎=やまだ^たろう");
}

// Cases worked by hand from the published mappings.
TEST(ConvertFromIR, FollowsTheRulesOfEachMode)
{
    struct Case {
        const char* name;
        const char* characterSet;  // null: default-constructed
        const char* value;
        // The value representation changes the reading. With ISO 2022 IR 13 as the first of two
        // terms, byte 0x5C is a yen sign in LT but stays a backslash in PN and LO, whereas under
        // ISO_IR 13 alone it is a yen sign in LO too. UI is not text, so its bytes are taken one
        // by one even under UTF-8.
        int evr;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"Latin-1", "ISO_IR 100", "\xE9", EVR_LO, L"\u00E9"},
        {"empty set reads Latin-1", "", "\xE9\x80\x9F", EVR_LO, L"\u00E9\u0080\u009F"},
        {"no set reads Latin-1", nullptr, "\xE9", EVR_LO, L"\u00E9"},
        {"Greek 1987 undefined byte", "ISO_IR 126", "\xA4\xE1", EVR_LO, L"\uE0B0\u03B1"},
        {"unknown term keeps bytes", "ISO_IR 999", "\xC4" "A", EVR_LO, L"\uE044A"},
        {"malformed term keeps bytes", "ISO_IR 100x", "\xC4", EVR_LO, L"\uE044"},
        {"JIS kanji with delimiter", "\\ISO 2022 IR 87", "\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B", EVR_PN,
         L"山田^太郎"},
        {"JIS 0x2140 is the backslash", "\\ISO 2022 IR 87", "\x1B$B!@\x1B(B", EVR_LT, L"\\"},
        {"romaji in text", "ISO 2022 IR 13\\ISO 2022 IR 87", "\\~\x1B(B\\~", EVR_LT, L"\u00A5\u203E\\~"},
        {"katakana after ESC ( J", "ISO 2022 IR 13\\ISO 2022 IR 87", "\x1B(J\xB1", EVR_LT, L"\uFF71"},
        {"backslash delimits PN", "ISO 2022 IR 13\\ISO 2022 IR 87", "A\\B", EVR_PN, L"A\\B"},
        {"backslash delimits LO", "ISO 2022 IR 13\\ISO 2022 IR 87", "A\\B", EVR_LO, L"A\\B"},
        {"undeclared escape stays visible", "ISO 2022 IR 6\\ISO 2022 IR 87", "\x1B-A\xE9", EVR_LO,
         L"\u001B-A\u00E9"},
        {"Thai and back to Latin-1", "ISO 2022 IR 100\\ISO 2022 IR 166", "\xE9\x1B-T\xA1\x1B-A\xE9", EVR_LO,
         L"\u00E9\u0E01\u00E9"},
        {"G1 returns at line end", "ISO 2022 IR 100\\ISO 2022 IR 166", "\x1B-T\xA1\r\n\xE9", EVR_LT,
         L"\u0E01\r\n\u00E9"},
        {"GB18030 four bytes BMP", "GB18030", "\x81\x30\x81\x30", EVR_LO, L"\u0080"},
        {"GB18030 supplementary", "GB18030", "\x90\x30\x81\x30", EVR_LO, L"\U00010000"},
        {"GB18030 bad second byte", "GB18030", "\x81\x20", EVR_LO, L"\u0081\u0020"},
        {"GB18030 2000 edition A8BC", "GB18030", "\xA8\xBC", EVR_LO, L"\uE7C7"},
        {"GB18030 2000 edition U+1E3F", "GB18030", "\x81\x35\xF4\x37", EVR_LO, L"\u1E3F"},
        {"GB18030 lead at end", "GB18030", "A\x81", EVR_LO, L"A\uFFFD"},
        {"UTF-8 broken sequence eats A", "ISO_IR 192", "\xC3\x41", EVR_LO, L"\uFFFD"},
        {"UTF-8 overlong", "ISO_IR 192", "\xC0\x80Z", EVR_LO, L"\uFFFDZ"},
        {"UTF-8 cut at the end", "ISO_IR 192", "\xE4\xB8", EVR_LO, L"\uFFFD"},
        {"UTF-8 supplementary", "ISO_IR 192", "\xF0\x9F\x98\x80", EVR_LO, L"\U0001F600"},
        {"Korean without ISO 2022", "ISO_IR 149", "Kim \xB1\xE8", EVR_PN, L"Kim 김"},
        {"Korean lead at end", "ISO_IR 149", "\xB1", EVR_PN, L"\uFFFD"},
        {"not text: bytes", "ISO_IR 192", "1.2\xE9", EVR_UI, L"1.2\u00E9"},
        {"JIS X 0212", "\\ISO 2022 IR 159", "\x1B$(D\x22\x37\x1B(B", EVR_LO, L"~"},
        {"undefined JIS pair", "\\ISO 2022 IR 87", "\x1B$B\x22\x2F\x1B(B", EVR_LO, L"\uFFFD"},
        {"Hebrew undefined byte", "ISO_IR 138", "\xA1", EVR_LO, L"\uE0F0"},
        {"JIS X 0201 upper bytes", "ISO_IR 13", "\xE0\\", EVR_LO, L"\uE080\u00A5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dcmcs::ConvertIRToUTF16x<wchar_t> decoder;
        // Null leaves the decoder as default-constructed, while "" binds an empty set explicitly;
        // the table expects Latin-1 from both.
        if (c.characterSet)
            decoder.SetCharacterSet(c.characterSet);
        EXPECT_EQ(std::wstring(decoder.Convert(c.value, c.evr)), c.expected);
    }
}

TEST(ConvertFromIR, NullValueGivesEmptyTextAndCopiesKeepTheBinding)
{
    dcmcs::ConvertIRToUTF16x<wchar_t> decoder("ISO_IR 144");
    EXPECT_STREQ(decoder.Convert(nullptr, EVR_PN), L"");
    const dcmcs::ConvertIRToUTF16x<wchar_t> copy(decoder);
    // This is a declaration, so it runs the copy constructor and not an assignment: a copy of a
    // copy is tested. Byte 0xBB is U+041B in the Cyrillic set; a copy that fell back to Latin-1
    // would give U+00BB.
    dcmcs::ConvertIRToUTF16x<wchar_t> other = copy;
    EXPECT_STREQ(other.Convert("\xBB", EVR_PN), L"\u041B");
}

}  // namespace
