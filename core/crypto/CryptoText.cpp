/*
 * Converts bytes to hex or Base64 text and back, with no state kept between calls. The four
 * converters follow one order: check the arguments, work out the exact result size, store it in
 * `size`, return early for a null buffer, compare the capacity and only then write. Encoders index
 * an alphabet string directly, while decoders look characters up in 256-entry tables built from
 * the same digits at compile time. A global object verifies those tables during static
 * initialisation.
 */
#include "core/crypto/CryptoText.h"

#include "core/crypto/CryptoLib.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Differs from the standard alphabet only in digit 63, which is '*' here and '/' there.
constexpr char kCompactAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+*";

using DecodeTable = std::array<std::int8_t, 256>;

// Starts with -1 in every slot, so a character that is not a digit shows up as a negative value.
// Zero could not serve as the marker because it is the value of '0'.
constexpr DecodeTable MakeHexTable()
{
    DecodeTable t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 10; ++i)
        t[std::size_t('0' + i)] = std::int8_t(i);
    // Both cases are accepted on input, although the encoder writes lower case only.
    for (int i = 0; i < 6; ++i) {
        t[std::size_t('a' + i)] = std::int8_t(10 + i);
        t[std::size_t('A' + i)] = std::int8_t(10 + i);
    }
    return t;
}

constexpr DecodeTable MakeBase64Table(const char* alphabet)
{
    DecodeTable t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(alphabet[i])] = std::int8_t(i);
    return t;
}

constexpr DecodeTable kHexTable = MakeHexTable();
constexpr DecodeTable kStandardTable = MakeBase64Table(kStandardAlphabet);
constexpr DecodeTable kCompactTable = MakeBase64Table(kCompactAlphabet);

// The tables are checked once at load, before any user of the library runs: a damaged table
// would silently corrupt every stored digest and key.
struct TableCheck {
    // Counting the -1 entries and looking up each digit together prove a table: 256 slots less 10
    // digits and two sets of 6 letters leave 234 invalid ones. If those 22 characters decode
    // correctly and the count matches, no other character can decode.
    TableCheck()
    {
        int invalid = 0;
        for (std::int8_t v : kHexTable)
            invalid += v == -1;
        bool ok = invalid == 234;
        const char* digits = "0123456789abcdef0123456789ABCDEF";
        for (int i = 0; i < 32; ++i)
            ok = ok && kHexTable[static_cast<unsigned char>(digits[i])] == i % 16;
        if (!ok)
            CryptoFatalError("hex to bin test failed");
        for (const auto* pair : {&kStandardTable, &kCompactTable}) {
            const char* alphabet = pair == &kStandardTable ? kStandardAlphabet : kCompactAlphabet;
            invalid = 0;
            for (std::int8_t v : *pair)
                invalid += v == -1;
            // 256 slots less 64 digits; a duplicate character in an alphabet would raise this
            // count.
            ok = invalid == 192;
            for (int i = 0; i < 64; ++i)
                ok = ok && (*pair)[static_cast<unsigned char>(alphabet[i])] == i;
            if (!ok)
                CryptoFatalError("base64 to bin test failed");
        }
    }
};
const TableCheck g_tableCheck;

} // namespace

bool CryptoBinToHex(const void* data, std::uint32_t length, char* buffer, std::uint32_t* size)
{
    if (!size || (!data && length > 0))
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    // Computed in 64 bits so that doubling cannot wrap. The largest length that passes is
    // 0x7FFFFFFF, which needs exactly UINT32_MAX characters.
    const std::uint64_t needed = 2 * std::uint64_t(length) + 1;
    if (needed > UINT32_MAX)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    // The capacity must be read before `size` is overwritten. Because the needed size is stored
    // first, a caller that fails with a buffer too small also learns what to allocate.
    const std::uint32_t capacity = *size;
    *size = std::uint32_t(needed);
    if (!buffer)
        return CryptoSucceed();
    if (capacity < needed)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    const auto* in = static_cast<const std::uint8_t*>(data);
    for (std::uint32_t i = 0; i < length; ++i) {
        // The high nibble comes first: 0x4D becomes "4d".
        buffer[2 * i] = kHexDigits[in[i] >> 4];
        buffer[2 * i + 1] = kHexDigits[in[i] & 15];
    }
    buffer[2 * std::size_t(length)] = '\0';
    return CryptoSucceed();
}

bool CryptoHexToBin(const char* text, void* buffer, std::uint32_t* size)
{
    if (!text || !size)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    const std::size_t n = std::strlen(text);
    if (n % 2 != 0)
        return CryptoFail(CRYPTO_E_BAD_DATA);
    const std::uint32_t capacity = *size;
    *size = std::uint32_t(n / 2);
    // A size query returns before the characters are examined, so it can succeed for text that the
    // real conversion then rejects.
    if (!buffer)
        return CryptoSucceed();
    if (capacity < n / 2)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < n; i += 2) {
        const int high = kHexTable[static_cast<unsigned char>(text[i])];
        const int low = kHexTable[static_cast<unsigned char>(text[i + 1])];
        // Bytes decoded before the bad character have already been written, so the buffer's
        // content is not usable after a failure.
        if (high < 0 || low < 0)
            return CryptoFail(CRYPTO_E_BAD_DATA);
        out[i / 2] = std::uint8_t(high << 4 | low);
    }
    return CryptoSucceed();
}

bool CryptoBinToBase64(const void* data, std::uint32_t length, char* buffer, std::uint32_t* size, Base64Form form)
{
    if (!size || (!data && length > 0))
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    const bool standard = form == Base64Form::Standard;
    // The standard form rounds up to whole groups of four, the compact form to whole characters.
    // One byte gives 4 against (8 + 5) / 6 = 2 characters, two bytes 4 against 3, three bytes 4 in
    // both.
    const std::uint64_t textLength =
        standard ? 4 * ((std::uint64_t(length) + 2) / 3) : (8 * std::uint64_t(length) + 5) / 6;
    if (textLength + 1 > UINT32_MAX)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    const std::uint32_t capacity = *size;
    *size = std::uint32_t(textLength + 1);
    if (!buffer)
        return CryptoSucceed();
    // `textLength` leaves out the NUL, so an equal capacity is already one character short.
    if (capacity <= textLength)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    const auto* in = static_cast<const std::uint8_t*>(data);
    char* out = buffer;
    std::uint32_t i = 0;
    if (standard) {
        const char* a = kStandardAlphabet;
        for (; i + 3 <= length; i += 3) {
            // The first byte takes the top bits: 4D 61 6E gives 0x4D616E, digits 19, 22, 5, 46 and
            // the text "TWFu". The value stays below 2^24, so the top digit needs no mask.
            const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
            *out++ = a[v >> 18];
            *out++ = a[(v >> 12) & 63];
            *out++ = a[(v >> 6) & 63];
            *out++ = a[v & 63];
        }
        // One byte left over fills two digits, its last two bits shifted up and followed by zeros:
        // 4D gives "TQ==".
        if (length - i == 1) {
            *out++ = a[in[i] >> 2];
            *out++ = a[(in[i] & 3) << 4];
            *out++ = '=';
            *out++ = '=';
        } else if (length - i == 2) {
            *out++ = a[in[i] >> 2];
            *out++ = a[((in[i] & 3) << 4) | (in[i + 1] >> 4)];
            *out++ = a[(in[i + 1] & 15) << 2];
            *out++ = '=';
        }
    } else {
        const char* a = kCompactAlphabet;
        for (; i + 3 <= length; i += 3) {
            // The first byte takes the low bits, and digits are written from the low end: 4D 61 6E
            // gives 0x6E614D, digits 13, 5, 38, 27 and the text "NFmb".
            const std::uint32_t v = in[i] | std::uint32_t(in[i + 1]) << 8 | std::uint32_t(in[i + 2]) << 16;
            *out++ = a[v & 63];
            *out++ = a[(v >> 6) & 63];
            *out++ = a[(v >> 12) & 63];
            *out++ = a[v >> 18];
        }
        // The leftover bits stay at the low end of the last digit, so 4D gives 13 and 1, "NB".
        if (length - i == 1) {
            *out++ = a[in[i] & 63];
            *out++ = a[in[i] >> 6];
        } else if (length - i == 2) {
            const std::uint32_t v = in[i] | std::uint32_t(in[i + 1]) << 8;
            *out++ = a[v & 63];
            *out++ = a[(v >> 6) & 63];
            *out++ = a[v >> 12];
        }
    }
    *out = '\0';
    return CryptoSucceed();
}

bool CryptoBase64ToBin(const char* text, void* buffer, std::uint32_t* size, Base64Form form)
{
    if (!text || !size)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    const bool standard = form == Base64Form::Standard;
    std::size_t n = std::strlen(text);
    // Once the padding is dropped, the length alone tells how many bytes follow: "TQ==" becomes
    // two characters.
    if (standard && n > 0 && text[n - 1] == '=') {
        --n;
        if (n > 0 && text[n - 1] == '=')
            --n;
    }
    // A single leftover character carries six bits, too few for a byte.
    if (n % 4 == 1)
        return CryptoFail(CRYPTO_E_BAD_DATA);
    const std::size_t rest = n % 4;
    // Two leftover characters give one byte and three give two, so 6 characters need 3 + 1 = 4
    // bytes.
    const std::size_t needed = 3 * (n / 4) + (rest >= 2 ? rest - 1 : 0);
    const std::uint32_t capacity = *size;
    *size = std::uint32_t(needed);
    if (!buffer)
        return CryptoSucceed();
    if (capacity < needed)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    const DecodeTable& table = standard ? kStandardTable : kCompactTable;
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < n; i += 4) {
        const std::size_t group = std::min<std::size_t>(4, n - i);
        // Zeroed for each group, so that digits missing from a short last group add nothing to the
        // combined value.
        std::uint32_t t[4] = {};
        for (std::size_t j = 0; j < group; ++j) {
            // The cast keeps characters above 127 from becoming negative indexes where char is
            // signed.
            const int v = table[static_cast<unsigned char>(text[i + j])];
            if (v < 0)
                return CryptoFail(CRYPTO_E_BAD_DATA);
            t[j] = std::uint32_t(v);
        }
        if (standard) {
            const std::uint32_t v = t[0] << 18 | t[1] << 12 | t[2] << 6 | t[3];
            *out++ = std::uint8_t(v >> 16);
            // A group has at least two characters here, hence the unconditional first byte; the
            // later ones need a third and a fourth character.
            if (group >= 3)
                *out++ = std::uint8_t(v >> 8);
            if (group == 4)
                *out++ = std::uint8_t(v);
        } else {
            // Mirrors the compact encoder: "NB" gives 13 | 1 << 6 = 0x4D.
            const std::uint32_t v = t[0] | t[1] << 6 | t[2] << 12 | t[3] << 18;
            *out++ = std::uint8_t(v);
            if (group >= 3)
                *out++ = std::uint8_t(v >> 8);
            if (group == 4)
                *out++ = std::uint8_t(v >> 16);
        }
    }
    return CryptoSucceed();
}
