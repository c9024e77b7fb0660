/*
 * Packs DICOM UIDs into shorter texts and restores them. A known root becomes one code byte, and
 * the remaining digits and dots go two at a time into bytes of a 121-value alphabet; UIDPACK_B26
 * then turns two such bytes into three letters. Texts with other characters take a raw form with
 * its own marker. Unpacking goes by the flags and the first characters: packed bytes begin with a
 * prefix code up to 30 or with 127, which are neither digits, dots nor letters. Pack and Unpack
 * convert the caller's characters at the edges, so the code between sees bytes.
 */
#include "core/dicomtext/UidPack.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace UidPack {
namespace {

constexpr unsigned char kEndMarker = 7;
// This value is also the last one of the alphabet, so it marks raw data only in first place, where
// a prefix code would stand otherwise.
constexpr unsigned char kRawMarker = 127;
// Ten digits and the dot are 11 symbols, and 11 * 11 pairs need 121 byte values.
constexpr int kAlphabetSize = 121;
constexpr std::size_t kRunLength = 252;

// The byte values 1-127 without BEL, TAB, LF, CR, apostrophe and backslash. BEL serves as the
// end marker; the others would need quoting in the database texts.
constexpr std::array<unsigned char, kAlphabetSize> MakeAlphabet()
{
    std::array<unsigned char, kAlphabetSize> alphabet{};
    std::size_t k = 0;
    for (int b = 1; b < 128; ++b)
        if (b != 7 && b != 9 && b != 10 && b != 13 && b != 39 && b != 92)
            alphabet[k++] = static_cast<unsigned char>(b);
    return alphabet;
}
constexpr std::array<unsigned char, kAlphabetSize> kAlphabet = MakeAlphabet();

// Position of each byte in the alphabet, -1 for bytes outside it.
constexpr std::array<int, 256> MakeAlphabetIndex()
{
    std::array<int, 256> index{};
    for (int& entry : index)
        entry = -1;
    for (int k = 0; k < kAlphabetSize; ++k)
        index[kAlphabet[static_cast<std::size_t>(k)]] = k;
    return index;
}
constexpr std::array<int, 256> kAlphabetIndex = MakeAlphabetIndex();

// A packed text holds only the code, so changing a code or its text changes what existing packed
// texts unpack to. Codes must be alphabet bytes (7 is the end marker) and differ from 1, which
// means "no prefix".
struct Prefix {
    unsigned char code;
    std::string_view text;
};
// Well-known UID roots; some end inside a number, whose rest then starts the remainder.
constexpr Prefix kPrefixes[] = {
    {2, "1.2."},           {3, "1.2.124.11"},          {4, "1.2.276.0."},      {5, "1.2.392.20"},
    {6, "1.2.392.200036."}, {8, "1.2.410.20"},          {11, "1.2.410.200001."}, {12, "1.2.826.0.1."},
    {14, "1.2.826.0.1.3680043."}, {15, "1.2.840.11"},  {16, "1.2.840.113564."}, {17, "1.2.840.113619."},
    {18, "1.2.840.113663."}, {19, "1.2.840.113850."},  {20, "1.3."},            {21, "1.3.6.1.4.1."},
    {22, "1.3.6.1.4.1.32473."}, {23, "1.3.12.2.1107."}, {24, "1.3.46.670589."}, {25, "1.3.51.0."},
    {26, "2.16."},         {27, "2.16.124.11"},         {28, "2.16.392.20"},    {29, "2.16.410.20"},
    {30, "2.16.840.1.11"},
};

// Null means an unknown code, which is different from code 1 with its empty prefix. The pointers
// refer to static data.
const std::string_view* PrefixOfCode(unsigned char code)
{
    static constexpr std::string_view kNoPrefix;
    if (code == 1)
        return &kNoPrefix;
    for (const Prefix& prefix : kPrefixes)
        if (prefix.code == code)
            return &prefix.text;
    return nullptr;
}

bool IsUidCharacter(char c) { return (c >= '0' && c <= '9') || c == '.'; }
// Valid only for characters that passed IsUidCharacter; anything else would give a symbol outside
// 0 to 10.
int SymbolOf(char c) { return c == '.' ? 10 : c - '0'; }
char CharacterOf(int symbol) { return symbol == 10 ? '.' : static_cast<char>('0' + symbol); }
// The letter form needs a number for the end marker too: it gets 0 and the alphabet bytes 1 to
// 121, so a byte has 122 possible weights.
int Weight(unsigned char b) { return b == kEndMarker ? 0 : kAlphabetIndex[b] + 1; }
unsigned char ByteOfWeight(int weight) { return weight == 0 ? kEndMarker : kAlphabet[static_cast<std::size_t>(weight - 1)]; }
std::size_t CeilHalf(std::size_t n) { return (n + 1) / 2; }

// Writes base-26 digits, lowest first: 7089 = 17 + 26 * 12 + 676 * 10 gives "RMK".
void AppendLetters(std::string& out, unsigned value, int count)
{
    for (int i = 0; i < count; ++i, value /= 26)
        out.push_back(static_cast<char>('A' + value % 26));
}

// Stores arbitrary bytes. The letter form writes two letters A to P for a byte, high half first
// ("a", 0x61, becomes "GB"); the other form writes three bytes as a number of up to four base-121
// digits.
void PackRaw(std::string_view text, std::string& out, unsigned flags)
{
    if (flags & UIDPACK_B26) {
        out.reserve(3 + 2 * text.size());
        out = "LAW";
        for (char c : text) {
            const auto b = static_cast<unsigned char>(c);
            out.push_back(static_cast<char>('A' + (b >> 4)));
            out.push_back(static_cast<char>('A' + (b & 15)));
        }
        return;
    }
    out.reserve(1 + 4 * CeilHalf(text.size()));
    out.push_back(static_cast<char>(kRawMarker));
    for (std::size_t start = 0; start < text.size(); start += 3) {
        const bool last = start + 3 >= text.size();
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3 && start + i < text.size(); ++i)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[start + i])) << (8 * i);
        // Three digits reach only 1771560, less than the 24 bits of a group, so a full group takes
        // four. The last group stops once nothing is left: "ab" is 25185 and takes the digits 17,
        // 87 and 1.
        for (int digit = 0; digit < 4; ++digit) {
            out.push_back(static_cast<char>(kAlphabet[group % kAlphabetSize]));
            group /= kAlphabetSize;
            if (last && group == 0)
                break;
        }
    }
}

void BytesToLetters(const unsigned char* packed, std::size_t count, std::string& out)
{
    for (std::size_t start = 0; start < count; start += kRunLength) {
        const std::size_t runLength = std::min(kRunLength, count - start);
        const unsigned char* run = packed + start;
        // The last one or two bytes of a run are held back from the full pairs, since their group
        // may be shortened.
        const std::size_t pairs = runLength >= 3 ? (runLength - 1) / 2 : 0;
        for (std::size_t i = 0; i < pairs; ++i)
            AppendLetters(out, static_cast<unsigned>(Weight(run[2 * i]) + 122 * Weight(run[2 * i + 1])), 3);
        const std::size_t rest = runLength - 2 * pairs;
        unsigned value = static_cast<unsigned>(Weight(run[2 * pairs]));
        if (rest == 2)
            value += 122u * static_cast<unsigned>(Weight(run[2 * pairs + 1]));
        // With the lowest digit first, the omitted letters are zeros: the packed form of "1.2." is
        // the single code 2 with weight 2, written "C". One leftover byte weighs at most 121 and
        // never takes three letters, so a full group always means two bytes.
        AppendLetters(out, value, value < 26 ? 1 : value < 676 ? 2 : 3);
    }
}

// One character that is neither digit nor dot sends the whole text to PackRaw. When both packing
// flags are set, the letter form wins.
void PackBytes(std::string_view text, std::string& out, unsigned flags)
{
    out.clear();
    if (text.empty())
        return;
    if (!(flags & (UIDPACK_B121 | UIDPACK_B26))) {
        out = text;
        return;
    }
    for (char c : text) {
        if (!IsUidCharacter(c)) {
            PackRaw(text, out, flags);
            return;
        }
    }
    unsigned char code = 1;
    std::string_view prefix;
    // The shortest prefixes have four characters, so a shorter text cannot match one.
    if (text.size() < 4) {
        if ((flags & UIDPACK_NONE) && text.size() <= 2) {
            out = text;
            return;
        }
    } else {
        for (const Prefix& candidate : kPrefixes) {
            if (text.starts_with(candidate.text) && candidate.text.size() > prefix.size()) {
                code = candidate.code;
                prefix = candidate.text;
            }
        }
    }
    const std::string_view rest = text.substr(prefix.size());
    const std::size_t t = rest.size();
    const bool endsWithDot = !rest.empty() && rest.back() == '.';
    if ((flags & UIDPACK_B26) && (flags & UIDPACK_NONE)) {
        // Counts the code byte and a possible end marker; two bytes cost three letters. "999"
        // would need up to six letters and therefore stays plain.
        const std::size_t m = endsWithDot ? 2 : 1;
        if (text.size() < 3 * CeilHalf(CeilHalf(t) + m)) {
            out = text;
            return;
        }
    }
    // A UID of at most 64 characters needs far fewer than one run; longer texts are packed in
    // runs through the same buffer.
    std::string packedLong;
    std::array<unsigned char, kRunLength> buffer{};
    std::size_t count = 0;
    auto push = [&](unsigned char b) {
        if (count == buffer.size()) {
            packedLong.append(reinterpret_cast<const char*>(buffer.data()), count);
            count = 0;
        }
        buffer[count++] = b;
    };
    push(code);
    // The first symbol is the low base-11 digit: "25" gives 11 * 5 + 2 = 57, which is byte 63 in
    // the alphabet.
    for (std::size_t i = 0; i + 1 < t; i += 2)
        push(kAlphabet[static_cast<std::size_t>(11 * SymbolOf(rest[i + 1]) + SymbolOf(rest[i]))]);
    // A lone last symbol is written as if a dot followed it, so "5" and "5." share index 115. The
    // end marker after the pair tells the real dot from the filler.
    if (t % 2 == 1)
        push(kAlphabet[static_cast<std::size_t>(110 + SymbolOf(rest.back()))]);
    else if (endsWithDot)
        push(kEndMarker);
    packedLong.append(reinterpret_cast<const char*>(buffer.data()), count);
    if (flags & UIDPACK_B26) {
        out.reserve(3 * CeilHalf(packedLong.size()));
        BytesToLetters(reinterpret_cast<const unsigned char*>(packedLong.data()), packedLong.size(), out);
    } else {
        out = std::move(packedLong);
    }
}

// Writes the UID of the packed bytes (prefix code first). A final pair whose second symbol is
// "." stands for its first symbol alone unless the end marker follows it.
bool UnpackCodes(const std::basic_string<unsigned char>& packed, std::string& out)
{
    if (packed.empty())
        return false;
    const std::string_view* prefix = PrefixOfCode(packed[0]);
    if (!prefix)
        return false;
    out = *prefix;
    for (std::size_t i = 1; i < packed.size(); ++i) {
        // An end marker after a pair whose second symbol is not a dot also arrives here and is
        // rejected.
        const int index = kAlphabetIndex[packed[i]];
        if (index < 0)
            return false;  // the end marker is only valid right after the last pair, handled there
        const int first = index % 11;
        const int second = index / 11;
        out.push_back(CharacterOf(first));
        const bool last = i + 1 == packed.size();
        const bool markerFollows = i + 2 == packed.size() && packed[i + 1] == kEndMarker;
        if (second == 10 && (last || markerFollows)) {
            if (markerFollows) {
                out.push_back('.');
                ++i;
            }
        } else {
            out.push_back(CharacterOf(second));
        }
    }
    return true;
}

// Reverses BytesToLetters and accepts letters of either case. The raw variant must be recognised
// first, because its bytes are no prefix code and UnpackCodes would refuse them.
bool UnpackLetters(std::string_view text, std::string& out)
{
    std::basic_string<unsigned char> packed;
    packed.reserve(text.size());
    auto letterValue = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a';
        return -1;
    };
    // The raw variant: "LAW" stands for two bytes 127, which no UID begins with.
    if (text.size() >= 3) {
        const int l0 = letterValue(text[0]), l1 = letterValue(text[1]), l2 = letterValue(text[2]);
        if (l0 >= 0 && l1 >= 0 && l2 >= 0 && l0 + 26 * l1 + 676 * l2 == 121 + 122 * 121) {
            const std::string_view raw = text.substr(3);
            if (raw.size() % 2 != 0)
                return false;
            out.clear();
            for (std::size_t i = 0; i < raw.size(); i += 2) {
                const int high = letterValue(raw[i]), low = letterValue(raw[i + 1]);
                if (high < 0 || high > 15 || low < 0 || low > 15)
                    return false;
                out.push_back(static_cast<char>(high * 16 + low));
            }
            return true;
        }
    }
    for (std::size_t start = 0; start < text.size(); start += 3) {
        const std::size_t length = std::min<std::size_t>(3, text.size() - start);
        int value = 0;
        for (std::size_t i = length; i-- > 0;) {
            const int letter = letterValue(text[start + i]);
            if (letter < 0)
                return false;
            value = value * 26 + letter;
        }
        // Three letters can express values up to 17575, but two weights reach only 14883; larger
        // groups were never packed.
        if (value >= 122 * 122)
            return false;
        const int firstWeight = value % 122;
        const int secondWeight = value / 122;
        packed.push_back(ByteOfWeight(firstWeight));
        // A short last group holds one byte, or two when the second has a weight; a second byte
        // of weight 0 (the end marker) cannot be told from its absence there.
        if (length == 3 || secondWeight != 0)
            packed.push_back(ByteOfWeight(secondWeight));
    }
    return UnpackCodes(packed, out);
}

// Expects a non-empty text, which UnpackText ensures by returning early.
bool UnpackBytes(std::string_view text, std::string& out)
{
    if (static_cast<unsigned char>(text[0]) == kRawMarker) {
        out.clear();
        const std::string_view digits = text.substr(1);
        for (std::size_t start = 0; start < digits.size(); start += 4) {
            const std::size_t length = std::min<std::size_t>(4, digits.size() - start);
            std::uint32_t value = 0;
            for (std::size_t i = length; i-- > 0;) {
                const int digit = kAlphabetIndex[static_cast<unsigned char>(digits[start + i])];
                if (digit < 0)
                    return false;
                value = value * kAlphabetSize + static_cast<std::uint32_t>(digit);
            }
            if (value > 0xFFFFFF)
                return false;
            // The byte count of a group is not stored. Writing until the value is 0 restores it
            // because packed texts contain no zero bytes: ToBytes stops at the terminator.
            do {
                out.push_back(static_cast<char>(value & 0xFF));
                value >>= 8;
            } while (value != 0);
        }
        return true;
    }
    std::basic_string<unsigned char> packed(text.begin(), text.end());
    return UnpackCodes(packed, out);
}

bool UnpackText(std::string_view text, std::string& out, unsigned flags)
{
    out.clear();
    if (text.empty())
        return true;
    const char first = text[0];
    // Plain UIDs are recognised by their first character, but a later foreign character still
    // makes the text invalid.
    if ((flags & UIDPACK_NONE) && IsUidCharacter(first)) {
        for (char c : text)
            if (!IsUidCharacter(c))
                return false;
        out = text;
        return true;
    }
    if ((flags & UIDPACK_B26) && ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
        return UnpackLetters(text, out);
    // Without the byte form among the flags, a text not recognised above is returned as it is.
    if (!(flags & UIDPACK_B121)) {
        out = text;
        return true;
    }
    return UnpackBytes(text, out);
}

// Narrows text to one byte per code unit; false for a unit above 0xFF.
template <typename InChar>
bool ToBytes(const InChar* text, std::string& bytes)
{
    bytes.clear();
    for (const InChar* p = text; *p; ++p) {
        // Where wchar_t is signed, a negative unit would slip through the range test without this
        // conversion.
        const auto unit = static_cast<std::make_unsigned_t<InChar>>(*p);
        if (unit > 0xFF)
            return false;
        bytes.push_back(static_cast<char>(unit));
    }
    return true;
}

template <typename OutChar>
void FromBytes(const std::string& bytes, std::basic_string<OutChar>& out)
{
    out.clear();
    out.reserve(bytes.size());
    // Going through unsigned char keeps byte 0xE9 as unit 0xE9 in wide texts instead of extending
    // its sign.
    for (char c : bytes)
        out.push_back(static_cast<OutChar>(static_cast<unsigned char>(c)));
}

}  // namespace

// Fails only for a null text or a unit above 0xFF, and then leaves out untouched.
template <typename InChar, typename OutChar>
bool Pack(const InChar* text, std::basic_string<OutChar>& out, unsigned flags)
{
    std::string bytes;
    if (!text || !ToBytes(text, bytes))
        return false;
    std::string packed;
    PackBytes(bytes, packed, flags);
    FromBytes(packed, out);
    return true;
}

// When decoding fails, out still receives what was decoded before the fault, so only the return
// value tells whether it is a UID.
template <typename InChar, typename OutChar>
bool Unpack(const InChar* text, std::basic_string<OutChar>& out, unsigned flags)
{
    std::string bytes;
    if (!text || !ToBytes(text, bytes))
        return false;
    std::string uid;
    const bool ok = UnpackText(bytes, uid, flags);
    FromBytes(uid, out);
    return ok;
}

// The templates are defined in this source file, so other sources can link only the character
// pairs instantiated here; a new pair needs its own line.
#define QV_INSTANTIATE(InChar, OutChar)                                                   \
    template bool Pack<InChar, OutChar>(const InChar*, std::basic_string<OutChar>&, unsigned); \
    template bool Unpack<InChar, OutChar>(const InChar*, std::basic_string<OutChar>&, unsigned)
QV_INSTANTIATE(char, char);
QV_INSTANTIATE(char, char16_t);
QV_INSTANTIATE(char, char32_t);
QV_INSTANTIATE(char, wchar_t);
QV_INSTANTIATE(char16_t, char16_t);
QV_INSTANTIATE(char32_t, char32_t);
QV_INSTANTIATE(wchar_t, wchar_t);
#undef QV_INSTANTIATE

}  // namespace UidPack
