/*
 * Turns UTF-8 text into the form used for searching. Fold decodes bytes to one wide character per
 * code point, lets the text-folding functions work on those and encodes the result again.
 * FoldPatientID builds on Fold, and ToGlob expects text that has been folded already, adding only
 * the escaping a GLOB pattern needs.
 */
#include "localstudies/SearchText.h"

#include "core/dicomtext/TextFolding.h"

#include <algorithm>

namespace LocalStudies::SearchText {

namespace {

// Code points of UTF-8 text; a byte that does not start a well-formed sequence becomes a code
// point of its own value with the high bit marking it, so that it survives the round trip.
constexpr wchar_t kRawByte = 0x110000;

std::wstring Decode(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code point each sequence length may carry, indexed by length. The bytes C0
        // AF decode to 0x2F, below the 0x80 that two bytes must reach, so both are kept as raw
        // bytes instead of turning into "/".
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(static_cast<wchar_t>(kRawByte + lead));
            // One byte is given up, not the whole announced length: after E2 41 the E2 becomes raw
            // and the 41 is still read as "A".
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(code));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Encode(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        // Tested before the ranges below, since a marked byte lies above every code point:
        // 0x1100E2 goes out as the single byte E2.
        if (code >= static_cast<char32_t>(kRawByte)) {
            out.push_back(static_cast<char>(code - static_cast<char32_t>(kRawByte)));
        } else if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::string Fold(std::string_view utf8)
{
    // Lower case first: the transliteration keeps the case of what it replaces ("Æ" gives "AE").
    return Encode(TextFolding::LowerCase(TextFolding::Transliterate(TextFolding::LowerCase(Decode(utf8)))));
}

std::string FoldPatientID(std::string_view utf8, bool patientIDIsRC)
{
    std::string folded = Fold(utf8);
    // Removing single bytes cannot cut a character, because UTF-8 uses no byte below 0x80 inside a
    // longer sequence.
    if (patientIDIsRC)
        folded.erase(std::remove(folded.begin(), folded.end(), '/'), folded.end());
    return folded;
}

// In GLOB a "[" opens a character class, so it is written as a class holding just itself: "ct[1]*"
// becomes "ct[[]1]*", where the "]" left over matches itself.
std::string ToGlob(std::string_view folded)
{
    std::string glob;
    glob.reserve(folded.size());
    for (const char c : folded) {
        if (c == '[')
            glob += "[[]";
        else
            glob.push_back(c);
    }
    return glob;
}

}  // namespace LocalStudies::SearchText
