#pragma once
// The DICOM character repertoires shared by the decoders and encoders of text values: the term
// numbers of (0008,0005), the ISO 2022 escapes, the value classes and the tables of both
// directions.
#include <array>
#include <cstdint>
#include <string_view>

namespace dcmcs::repertoire {

inline constexpr int kRowCount = 17;
inline constexpr int kAscii = 0;     // ISO_IR 6
inline constexpr int kJisX0201 = 1;  // ISO_IR 13
inline constexpr int kGb2312 = 2;    // ISO_IR 58
inline constexpr int kJisX0208 = 3;  // ISO_IR 87
inline constexpr int kLatin1 = 4;    // ISO_IR 100
inline constexpr int kKsX1001 = 13;  // ISO_IR 149
inline constexpr int kJisX0212 = 14; // ISO_IR 159

constexpr std::uint32_t Bit(int row) { return 1u << row; }

struct Row {
    int term;                 // the number after "ISO_IR " or "ISO 2022 IR "
    std::string_view escape;  // the ISO 2022 escape that designates the repertoire
    bool singleByte;          // has a single-byte table
    int doubleByte;           // index into the double-byte tables, -1 for none
    bool g0;                  // the double-byte repertoire is designated to G0 (7-bit bytes)
};

extern const std::array<Row, kRowCount> kRows;

// Row of a term number, -1 when the number is no known repertoire.
int RowOfTerm(long term);

// Which values go through the character set, and which delimiters they have.
enum class ValueClass {
    Bytes,         // not text: byte for byte
    PersonName,    // PN: "^", "=" and the backslash delimit
    MultiValued,   // SH, LO, UC: the backslash delimits
    Text,          // ST, LT, UT: the backslash is ordinary text
};

// The class of a value representation given as its DcmEVR value.
ValueClass ClassOfVr(int evr);

inline bool IsDelimiter(std::uint32_t cp, ValueClass valueClass)
{
    if (cp == 0x0A || cp == 0x0C || cp == 0x0D)
        return true;
    if (valueClass == ValueClass::PersonName && (cp == '^' || cp == '='))
        return true;
    return cp == '\\' && valueClass != ValueClass::Text;
}

// Decoding of one pair of a double-byte repertoire; 0xFFFF when undefined or out of range.
std::uint16_t DecodePair(int row, unsigned char first, unsigned char second);

// Encoding of a code point of the Basic Multilingual Plane in one repertoire: 0 when not held
// (U+0000 excepted), a single byte below 0x100, else two bytes, first byte in the low half.
std::uint16_t Encode(int row, std::uint32_t cp);

// Membership of a code point of the Basic Multilingual Plane: the low 24 bits are the rows that
// hold it; the top byte is row + 1 when one row alone holds it, 0 when several do, 255 when none.
std::uint32_t Membership(std::uint32_t cp);

// The order in which a repertoire is chosen for text that several could carry.
extern const std::array<int, kRowCount> kPreference;

// GB 18030 bytes of a code point of the Basic Multilingual Plane: count 0 when unmapped.
struct Gb18030Code {
    unsigned char bytes[4];
    int count;
};
Gb18030Code EncodeGb18030(std::uint32_t cp);

}  // namespace dcmcs::repertoire
