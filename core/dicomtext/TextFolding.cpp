/*
 * Folds text through the generated tables, which are read in two steps: the upper bits of a code
 * point choose a block, the low byte an entry in it, and a negative block number means no change.
 * Both lower-case functions share one mapping; the UTF-8 one decodes well-formed two- and
 * three-byte sequences, maps them and encodes them again. Transliteration has its own tables and
 * may drop a character or put several in its place.
 */
#include "core/dicomtext/TextFolding.h"

#include "core/dicomtext/DicomTextTables.h"

namespace TextFolding {
namespace {

namespace tables = dicomtext::tables;

std::uint32_t Lower(std::uint32_t cp)
{
    if (cp > 0xFFFF)
        return cp;
    const int block = tables::kLowerCaseIndex[cp >> 8];
    return block < 0 ? cp : tables::kLowerCaseBlocks[block][cp & 0xFF];
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Three bytes are enough here: the caller decodes at most 16 bits, and the lower-case blocks hold
// 16-bit values.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp <= 0x7F) {
        out.push_back(static_cast<char>(cp));
    } else if (cp <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::wstring LowerCase(std::wstring_view text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        c = static_cast<wchar_t>(Lower(static_cast<std::uint32_t>(c)));
    return out;
}

std::string LowerCaseUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(Lower(lead) & 0xFF));
            ++i;
            continue;
        }
        // Stray continuation bytes and leads from 0xF0 up count as length 1, so a four-byte
        // sequence is copied byte by byte.
        const std::size_t length = (lead >= 0xC0 && lead <= 0xDF) ? 2 : (lead >= 0xE0 && lead <= 0xEF) ? 3 : 1;
        if (length == 1) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Examine the continuation bytes; a broken or cut sequence is copied as far as examined.
        std::size_t examined = 1;
        // The byte that ends a broken sequence is not consumed: in C3 41 only C3 is copied, and 41
        // is then lowered as an ordinary "A".
        while (examined < length && i + examined < text.size() && IsContinuation(byteAt(i + examined)))
            ++examined;
        if (examined < length) {
            out.append(text.substr(i, examined));
            i += examined;
            continue;
        }
        std::uint32_t cp = length == 2 ? (lead & 0x1Fu) : (lead & 0x0Fu);
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (byteAt(i + k) & 0x3Fu);
        // C1 81 would decode to 0x41 and come out as "a"; copying it keeps malformed input
        // recognisable.
        if (cp <= (length == 2 ? 0x7Fu : 0x7FFu))
            out.append(text.substr(i, length));  // overlong
        else
            AppendUtf8(out, Lower(cp));
        i += length;
    }
    return out;
}

std::wstring Transliterate(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const auto cp = static_cast<std::uint32_t>(c);
        const int block = cp <= 0x1FFFF ? tables::kTransliterationIndex[cp >> 8] : -1;
        if (block < 0) {
            if (cp <= 0x10FFFF)
                out.push_back(c);
            continue;
        }
        const std::uint32_t value = tables::kTransliterationBlocks[block][cp & 0xFF];
        // Tested before the value, because a block entry of 0 means "dropped" and would remove
        // embedded zero characters.
        if (cp == 0) {
            out.push_back(L'\0');
        } else if (value == 0) {
            // dropped
        } else if (value >= tables::kExpansionBase && value <= tables::kExpansionLast &&
                   value - tables::kExpansionBase < tables::kExpansionCount) {
            for (const char32_t* p = tables::kExpansions[value - tables::kExpansionBase]; *p; ++p)
                out.push_back(static_cast<wchar_t>(*p));
        } else if (value <= 0x10FFFF) {
            out.push_back(static_cast<wchar_t>(value));
        }
    }
    return out;
}

}  // namespace TextFolding
