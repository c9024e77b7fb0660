// Writes the constant tables of core/dicomtext as one C++ source file:
//   - the decoding tables of the DICOM character repertoires, read from the C library's iconv
//     converters and adjusted where the published mapping files differ from them;
//   - the GB 18030 two-byte and four-byte (BMP) tables;
//   - the lower-case and ASCII transliteration tables of the search folding, read from ICU.
// Usage: GenerateDicomTextTables <output.cpp>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uclean.h>
#include <unicode/unistr.h>

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kUndefined = 0xFFFF;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "GenerateDicomTextTables: %s\n", message.c_str());
    std::exit(1);
}

// Decodes one complete character; returns 0xFFFFFFFF when the bytes are not exactly one
// character of the charset.
class Decoder {
public:
    explicit Decoder(const char* charset) : m_charset(charset)
    {
        m_cd = iconv_open("UTF-32LE", charset);
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            Fail(std::string("iconv does not know ") + charset);
    }
    ~Decoder() { iconv_close(m_cd); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::uint32_t Decode(std::vector<unsigned char> bytes)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = reinterpret_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        std::array<char, 32> out{};
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return 0xFFFFFFFF;
        if (out.size() - outLeft != 4)
            return 0xFFFFFFFF;
        std::uint32_t cp = 0;
        for (int i = 3; i >= 0; --i)
            cp = (cp << 8) | static_cast<unsigned char>(out[static_cast<std::size_t>(i)]);
        return cp;
    }

private:
    const char* m_charset;
    iconv_t m_cd;
};

void WriteArray16(FILE* out, const std::uint16_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(out, "0x%04X,%s", values[i], (i % 16 == 15) ? "\n" : "");
}

void WriteArray32(FILE* out, const std::uint32_t* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(out, "0x%X,%s", values[i], (i % 16 == 15) ? "\n" : "");
}

struct SingleByteRow {
    int row;
    const char* charset;
    std::uint16_t privateBase;  // first private-use code point of the undefined positions
    int expectedUndefined;      // -1: the row has none to count
};

// Single-byte repertoires read through iconv: bytes 0xA0-0xFF; 0x00-0x9F are themselves.
void BuildSingleByteRow(const SingleByteRow& spec, std::uint16_t* table)
{
    Decoder decoder(spec.charset);
    for (int b = 0; b < 0xA0; ++b)
        table[b] = static_cast<std::uint16_t>(b);
    int undefined = 0;
    for (int b = 0xA0; b < 0x100; ++b) {
        std::uint32_t cp = decoder.Decode({static_cast<unsigned char>(b)});
        // ISO 8859-7 as published in 1987: the euro, drachma and ypogegrammeni positions were
        // added in 2003 and are undefined here.
        if (spec.row == 8 && (b == 0xA4 || b == 0xA5 || b == 0xAA))
            cp = 0xFFFFFFFF;
        if (cp > 0xFFFF) {
            table[b] = static_cast<std::uint16_t>(spec.privateBase + undefined);
            ++undefined;
        } else {
            table[b] = static_cast<std::uint16_t>(cp);
        }
    }
    if (spec.expectedUndefined >= 0 && undefined != spec.expectedUndefined)
        Fail(std::string(spec.charset) + ": unexpected number of undefined positions " + std::to_string(undefined));
}

// Double-byte repertoires, 94 x 94, indexed by ((b1 & 0x7F) - 0x21) * 94 + (b2 & 0x7F) - 0x21.
void BuildDoubleByteRow(int row, std::uint16_t* table)
{
    const char* charset = (row == 2) ? "EUC-CN" : (row == 13) ? "EUC-KR" : "EUC-JP";
    Decoder decoder(charset);
    for (int c1 = 0; c1 < 94; ++c1) {
        for (int c2 = 0; c2 < 94; ++c2) {
            std::vector<unsigned char> bytes;
            if (row == 14)
                bytes.push_back(0x8F);
            bytes.push_back(static_cast<unsigned char>(0xA1 + c1));
            bytes.push_back(static_cast<unsigned char>(0xA1 + c2));
            const std::uint32_t cp = decoder.Decode(bytes);
            table[c1 * 94 + c2] = cp > 0xFFFF ? kUndefined : static_cast<std::uint16_t>(cp);
        }
    }
    // Where the published mapping files differ from the C library's converters, the files hold.
    auto set = [&](int code, std::uint16_t cp) { table[((code >> 8) - 0x21) * 94 + (code & 0xFF) - 0x21] = cp; };
    if (row == 3) {
        set(0x2140, 0x005C);  // REVERSE SOLIDUS, not the full-width form
        set(0x2141, 0x301C);  // WAVE DASH
    }
    if (row == 14)
        set(0x2237, 0x007E);  // TILDE
    if (row == 2) {
        set(0x2124, 0x30FB);  // KATAKANA MIDDLE DOT
        set(0x212A, 0x2015);  // HORIZONTAL BAR
    }
}

constexpr int kGbLeadCount = 126;   // 0x81-0xFE
constexpr int kGbTrailCount = 191;  // 0x40-0xFE
constexpr int kGbFourByteCount = 39420;

void BuildGb18030(std::vector<std::uint16_t>& twoByte, std::vector<std::uint16_t>& fourByte)
{
    Decoder decoder("GB18030");
    twoByte.assign(kGbLeadCount * kGbTrailCount, kUndefined);
    for (int lead = 0; lead < kGbLeadCount; ++lead) {
        for (int trail = 0; trail < kGbTrailCount; ++trail) {
            if (trail + 0x40 == 0x7F)
                continue;
            const std::uint32_t cp = decoder.Decode({static_cast<unsigned char>(0x81 + lead), static_cast<unsigned char>(0x40 + trail)});
            if (cp <= 0xFFFF)
                twoByte[static_cast<std::size_t>(lead * kGbTrailCount + trail)] = static_cast<std::uint16_t>(cp);
        }
    }
    fourByte.assign(kGbFourByteCount, kUndefined);
    for (int index = 0; index < kGbFourByteCount; ++index) {
        const std::uint32_t cp = decoder.Decode({static_cast<unsigned char>(0x81 + index / 12600),
                                                 static_cast<unsigned char>(0x30 + (index / 1260) % 10),
                                                 static_cast<unsigned char>(0x81 + (index / 10) % 126),
                                                 static_cast<unsigned char>(0x30 + index % 10)});
        if (cp <= 0xFFFF)
            fourByte[static_cast<std::size_t>(index)] = static_cast<std::uint16_t>(cp);
    }
    // The 2000 edition: A8 BC is a private-use character and U+1E3F has the four-byte code
    // 81 35 F4 37 (later editions swapped the two).
    twoByte[static_cast<std::size_t>((0xA8 - 0x81) * kGbTrailCount + 0xBC - 0x40)] = 0xE7C7;
    fourByte[7457] = 0x1E3F;
}

constexpr int kLowerCaseBlocks[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x1E, 0x1F, 0x21, 0x24, 0xFF};
constexpr int kTransliterationBlocks[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x24, 0x29, 0x2A,
                                          0x2C, 0x30, 0x33, 0xA7, 0xFB, 0xFE, 0xFF, 0x107, 0x1D4, 0x1D5, 0x1D6, 0x1D7, 0x1F1};
constexpr std::uint32_t kExpansionBase = 0xE000;
constexpr std::uint32_t kExpansionLast = 0xE150;

void WriteFolding(FILE* out)
{
    std::fprintf(out, "const std::uint16_t kLowerCaseBlocks[%zu][256] = {\n", std::size(kLowerCaseBlocks));
    for (int block : kLowerCaseBlocks) {
        std::fprintf(out, "{\n");
        std::array<std::uint16_t, 256> values{};
        for (int low = 0; low < 256; ++low) {
            const UChar32 cp = block * 256 + low;
            const UChar32 lower = u_tolower(cp);
            values[static_cast<std::size_t>(low)] = static_cast<std::uint16_t>(lower <= 0xFFFF ? lower : cp);
        }
        WriteArray16(out, values.data(), values.size());
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\nconst std::int8_t kLowerCaseIndex[256] = {\n");
    for (int high = 0; high < 256; ++high) {
        int index = -1;
        for (std::size_t i = 0; i < std::size(kLowerCaseBlocks); ++i)
            if (kLowerCaseBlocks[i] == high)
                index = static_cast<int>(i);
        std::fprintf(out, "%d,%s", index, (high % 32 == 31) ? "\n" : "");
    }
    std::fprintf(out, "};\n");

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> latinAscii(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status))
        Fail("ICU has no Latin-ASCII transliterator");
    std::vector<std::vector<std::uint32_t>> expansions;
    std::map<std::vector<std::uint32_t>, std::uint32_t> expansionIndex;
    std::fprintf(out, "const std::uint32_t kTransliterationBlocks[%zu][256] = {\n", std::size(kTransliterationBlocks));
    for (int block : kTransliterationBlocks) {
        std::array<std::uint32_t, 256> values{};
        for (int low = 0; low < 256; ++low) {
            const UChar32 cp = block * 256 + low;
            std::uint32_t& value = values[static_cast<std::size_t>(low)];
            if (cp < 0x80 || (cp >= 0xD800 && cp < 0xE000)) {
                value = static_cast<std::uint32_t>(cp);
                continue;
            }
            icu::UnicodeString text(cp);
            latinAscii->transliterate(text);
            // The micro sign folds to the Greek letter it stands for, so that both search alike.
            if (cp == 0x00B5)
                text = icu::UnicodeString(static_cast<UChar32>(0x03BC));
            std::vector<std::uint32_t> result;
            for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1))
                result.push_back(static_cast<std::uint32_t>(text.char32At(i)));
            if (result.empty()) {
                value = 0;
            } else if (result.size() == 1) {
                value = result[0];
                if (value >= kExpansionBase && value <= kExpansionLast && value != static_cast<std::uint32_t>(cp))
                    Fail("a replacement falls into the expansion range");
            } else {
                auto found = expansionIndex.find(result);
                if (found == expansionIndex.end()) {
                    found = expansionIndex.emplace(result, static_cast<std::uint32_t>(expansions.size())).first;
                    expansions.push_back(result);
                }
                value = kExpansionBase + found->second;
                if (value > kExpansionLast)
                    Fail("too many expansions");
            }
        }
        std::fprintf(out, "{\n");
        WriteArray32(out, values.data(), values.size());
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\nconst std::int8_t kTransliterationIndex[512] = {\n");
    for (int high = 0; high < 512; ++high) {
        int index = -1;
        for (std::size_t i = 0; i < std::size(kTransliterationBlocks); ++i)
            if (kTransliterationBlocks[i] == high)
                index = static_cast<int>(i);
        std::fprintf(out, "%d,%s", index, (high % 32 == 31) ? "\n" : "");
    }
    std::fprintf(out, "};\nconst char32_t* const kExpansions[%zu] = {\n", expansions.size());
    for (const auto& expansion : expansions) {
        std::fprintf(out, "U\"");
        for (std::uint32_t cp : expansion)
            std::fprintf(out, "\\U%08X", cp);
        std::fprintf(out, "\",\n");
    }
    std::fprintf(out, "};\nconst std::size_t kExpansionCount = %zu;\n", expansions.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        Fail("usage: GenerateDicomTextTables <output.cpp>");
    const std::string target = argv[1];
    const std::string temporary = target + ".tmp";
    FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out)
        Fail("cannot write " + temporary);

    std::fprintf(out, "// Generated by tools/dicomtext/GenerateDicomTextTables. Do not edit.\n"
                      "#include \"core/dicomtext/DicomTextTables.h\"\n\nnamespace dicomtext::tables {\n\n");

    static std::uint16_t singleByte[17][256];
    for (auto& row : singleByte)
        for (auto& entry : row)
            entry = kUndefined;
    // Row 0: the default repertoire reads bytes from 0x80 as ISO 8859-1.
    for (int b = 0; b < 256; ++b)
        singleByte[0][b] = static_cast<std::uint16_t>(b);
    // Row 1: JIS X 0201 with romaji in G0 and half-width katakana in G1.
    for (int b = 0; b < 0xA0; ++b)
        singleByte[1][b] = static_cast<std::uint16_t>(b);
    singleByte[1][0x5C] = 0x00A5;
    singleByte[1][0x7E] = 0x203E;
    for (int b = 0xA1; b <= 0xDF; ++b)
        singleByte[1][b] = static_cast<std::uint16_t>(0xFF61 + b - 0xA1);
    for (int b = 0xE0; b <= 0xFF; ++b)
        singleByte[1][b] = static_cast<std::uint16_t>(0xE080 + b - 0xE0);
    const SingleByteRow rows[] = {
        {4, "ISO-8859-1", 0, 0},       {5, "ISO-8859-2", 0, 0},       {6, "ISO-8859-3", 0xE0A0, 7},
        {7, "ISO-8859-4", 0, 0},       {8, "ISO-8859-7", 0xE0B0, 6},  {9, "ISO-8859-6", 0xE0C0, 45},
        {10, "ISO-8859-8", 0xE0F0, 36}, {11, "ISO-8859-5", 0, 0},     {12, "ISO-8859-9", 0, 0},
        {15, "ISO-8859-11", 0xE120, 8}, {16, "ISO-8859-15", 0, 0},
    };
    for (const SingleByteRow& row : rows)
        BuildSingleByteRow(row, singleByte[row.row]);
    std::fprintf(out, "const std::uint16_t kSingleByte[17][256] = {\n");
    for (auto& row : singleByte) {
        std::fprintf(out, "{\n");
        WriteArray16(out, row, 256);
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");

    std::vector<std::uint16_t> doubleByte(94 * 94);
    const int doubleRows[] = {2, 3, 13, 14};
    std::fprintf(out, "const std::uint16_t kDoubleByte[4][94 * 94] = {\n");
    for (int row : doubleRows) {
        BuildDoubleByteRow(row, doubleByte.data());
        std::fprintf(out, "{\n");
        WriteArray16(out, doubleByte.data(), doubleByte.size());
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n\n");

    std::vector<std::uint16_t> gbTwo;
    std::vector<std::uint16_t> gbFour;
    BuildGb18030(gbTwo, gbFour);
    std::fprintf(out, "const std::uint16_t kGb18030TwoByte[126 * 191] = {\n");
    WriteArray16(out, gbTwo.data(), gbTwo.size());
    std::fprintf(out, "};\nconst std::uint16_t kGb18030FourByte[%d] = {\n", kGbFourByteCount);
    WriteArray16(out, gbFour.data(), gbFour.size());
    std::fprintf(out, "};\n\n");

    WriteFolding(out);
    std::fprintf(out, "\n}  // namespace dicomtext::tables\n");
    if (std::fclose(out) != 0)
        Fail("cannot write " + temporary);
    if (std::rename(temporary.c_str(), target.c_str()) != 0)
        Fail("cannot rename to " + target);
    u_cleanup();
    return 0;
}
