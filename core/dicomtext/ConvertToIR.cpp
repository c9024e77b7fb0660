/*
 * Encoding starts in one of the two Convert wrappers, which gather the text as code points and
 * hand them to Encode. Encode first lets Widen extend the list of repertoires, unless the binding
 * is fixed, raw, UTF-8 or GB18030, and then writes the bytes by one path per kind of binding. The
 * choices live in m_state and build up over conversions, so GetSpecificCharacterSet has to be
 * asked after the last value of an object. SetCharacterSet discards all of that and starts again.
 */
#include "core/dicomtext/ConvertToIR.h"

#include "core/dicomtext/CharacterRepertoires.h"
#include "platform/base/Utf8.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace dcmcs {
namespace {

using repertoire::Bit;
using repertoire::ValueClass;

// These two sets are designated to G0, where bytes below 0x80 are read in pairs. Encode therefore
// has to return G0 to ASCII before it writes a delimiter, moves to a G1 repertoire or ends the
// value.
bool IsG0Double(int row) { return row == repertoire::kJisX0208 || row == repertoire::kJisX0212; }

// The flag set that counts as "current" for a row: KS X 1001 carries ASCII beside its pairs.
std::uint32_t CurrentFlag(int row)
{
    // With the ASCII bit added, a Latin letter amid Korean text passes the currentFlag test in
    // Encode and costs no escape sequence.
    return row == repertoire::kKsX1001 ? Bit(row) | Bit(repertoire::kAscii) : Bit(row);
}

// Trailing spaces are padding: "ISO_IR 192 " matches, while "ISO_IR 1920" and a list that merely
// begins with the term do not. An exact match leaves an empty rest, for which the search also
// returns npos.
bool TermAloneWithSpaces(std::string_view text, std::string_view term)
{
    return text.starts_with(term) && text.substr(term.size()).find_first_not_of(' ') == std::string_view::npos;
}

// The lead byte carries the length and the top bits, each following byte six more bits: U+00E9
// gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp)
{
    // Values beyond the last code point turn into U+FFFD, which then takes the three-byte branch
    // as EF BF BD.
    if (cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp <= 0x7F) {
        out.push_back(static_cast<char>(cp));
    } else if (cp <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0xFFFF) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

// Leaves the list of repertoires empty rather than holding ASCII, so the first conversion chooses
// freely.
template <typename Char>
ConvertToIR<Char>::ConvertToIR()
{
    SetCharacterSet(nullptr, false);
}

template <typename Char>
ConvertToIR<Char>::ConvertToIR(const ConvertToIR& other) : m_state(other.m_state)
{
}

template <typename Char>
ConvertToIR<Char>& ConvertToIR<Char>::operator=(const ConvertToIR& other)
{
    m_state = other.m_state;
    return *this;
}

template <typename Char>
ConvertToIR<Char>::~ConvertToIR() = default;

// Adds a repertoire at the end of the list, once: targetSet mirrors what has been added, and a
// duplicate changes nothing. The position matters, because rows[0] is the initial repertoire of
// each value.
template <typename Char>
void ConvertToIR<Char>::AppendRow(int row)
{
    if (m_state.targetSet & Bit(row))
        return;
    m_state.rows[m_state.rowCount++] = row;
    m_state.targetSet |= Bit(row);
}

// Null leaves an empty list and an empty string gives ASCII alone. Otherwise the
// backslash-separated terms fill the list in their order; an unreadable or unknown term makes the
// binding raw, and from then on raw decides how values are written and what is reported.
template <typename Char>
void ConvertToIR<Char>::SetCharacterSet(const char* characterSet, bool fixed)
{
    m_state = State{};
    m_state.fixed = fixed;
    if (!characterSet)
        return;
    m_state.characterSet = characterSet;
    // The view points into the copy held by m_state, so characterSet must stay unchanged while the
    // terms are parsed.
    std::string_view text(m_state.characterSet);
    if (text.empty()) {
        AppendRow(repertoire::kAscii);
        return;
    }
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // UTF-8 and GB18030 count only as the sole term. They bypass the list of repertoires, which
    // stays empty.
    if (TermAloneWithSpaces(text, "ISO_IR 192")) {
        m_state.utf8 = true;
        return;
    }
    if (TermAloneWithSpaces(text, "GB18030")) {
        m_state.gb18030 = true;
        return;
    }
    // An empty first value stands for the default repertoire: "\ISO 2022 IR 87" yields ASCII
    // followed by the row of term 87. An empty value further along is malformed.
    if (!text.empty() && text.front() == '\\') {
        AppendRow(repertoire::kAscii);
        text.remove_prefix(1);
    }
    bool ranToEnd = true;
    while (true) {
        const std::size_t end = text.find('\\');
        std::string_view value = text.substr(0, end);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        bool wellFormed = true;
        if (value.starts_with("ISO 2022 IR "))
            value.remove_prefix(12);
        else if (value.starts_with("ISO_IR "))
            value.remove_prefix(7);
        else
            wellFormed = false;
        long number = 0;
        std::size_t digits = 0;
        // Nine digits at most keep number within a 32-bit long. A tenth digit is left over as a
        // non-space, which makes the term malformed.
        while (wellFormed && digits < value.size() && value[digits] >= '0' && value[digits] <= '9' && digits < 9)
            number = number * 10 + (value[digits++] - '0');
        if (wellFormed && (digits == 0 || value.substr(digits).find_first_not_of(' ') != std::string_view::npos))
            wellFormed = false;
        if (!wellFormed) {
            m_state.raw = true;
        } else {
            const int row = repertoire::RowOfTerm(number);
            if (row < 0) {
                // An unknown number ends the parsing, whereas a malformed term only sets raw and
                // lets the loop go on to the next one.
                m_state.raw = true;
                ranToEnd = false;
                break;
            }
            AppendRow(row);
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (ranToEnd && m_state.rowCount == 0)
        AppendRow(repertoire::kAscii);
}

// Picks the repertoires the text needs beyond those already listed. Characters with a single
// holder settle their row at once; shared ones are first collected in groups and resolved after
// the whole text has been seen, so that a row needed anyway can serve them too.
template <typename Char>
void ConvertToIR<Char>::Widen(const std::uint32_t* text, std::size_t length, int evr)
{
    const ValueClass valueClass = repertoire::ClassOfVr(evr);
    // Starting from the rows already chosen makes later values reuse them before a new one is
    // added.
    std::uint32_t found = m_state.targetSet;
    // Characters that several repertoires hold are grouped by the repertoires they share, so
    // that one repertoire is chosen for a run of them.
    std::vector<std::uint32_t> groups;
    std::size_t current = 0;
    bool haveCurrent = false;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t cp = text[i];
        if (repertoire::IsDelimiter(cp, valueClass))
            continue;
        const std::uint32_t membership = repertoire::Membership(cp);
        // A top byte of 255 marks a character that no repertoire holds, another non-zero value is
        // the sole holder's row plus one, and zero means that the low 24 bits list the holders.
        const std::uint32_t top = membership >> 24;
        const std::uint32_t set = membership & 0xFFFFFF;
        if (top == 255) {
            // Switching to UTF-8 is possible only while nothing but ASCII has been used, since
            // ASCII bytes read the same there and earlier values stay valid. Once another
            // repertoire is listed, earlier values depend on it and the character is given up.
            if (m_state.rowCount == 0 || (m_state.rowCount == 1 && m_state.rows[0] == repertoire::kAscii)) {
                m_state.utf8 = true;
                return;
            }
            continue;  // written as "?"
        }
        if (top != 0) {
            found |= Bit(static_cast<int>(top) - 1);
            continue;
        }
        // A group keeps only the rows common to its members: sets 011 and 110 leave 010. A
        // following 100 shares nothing with that and has to join or open another group. The
        // overlap test keeps a group from ever becoming empty.
        if (haveCurrent && (groups[current] & set)) {
            groups[current] &= set;
            continue;
        }
        haveCurrent = true;
        bool met = false;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (groups[g] & set) {
                current = g;
                groups[g] &= set;
                met = true;
                break;
            }
        }
        if (!met) {
            groups.push_back(set);
            current = groups.size() - 1;
        }
    }
    // found grows inside this loop, so a row picked for one group can also satisfy the groups
    // after it. Otherwise the first holder in kPreference wins.
    for (std::uint32_t group : groups) {
        if (group & found)
            continue;
        for (int row : repertoire::kPreference) {
            if (group & Bit(row)) {
                found |= Bit(row);
                break;
            }
        }
    }
    // Has to be read before the rows are appended, as they change rowCount.
    const bool wasAsciiAlone = m_state.rowCount == 1 && m_state.rows[0] == repertoire::kAscii;
    // New rows go in by ascending row number behind the existing ones, which leaves the initial
    // repertoire in first place.
    for (int row = 0; row < repertoire::kRowCount; ++row)
        if (found & Bit(row))
            AppendRow(row);
    if (found == 0)
        AppendRow(repertoire::kAscii);
    constexpr std::uint32_t kDoubleRows = (1u << repertoire::kGb2312) | (1u << repertoire::kJisX0208) |
                                          (1u << repertoire::kKsX1001) | (1u << repertoire::kJisX0212);
    // Plain Latin text under the default repertoire becomes a single term such as "ISO_IR 100"
    // rather than an ISO 2022 list; ASCII stays in the target set.
    if (!(found & kDoubleRows) && wasAsciiAlone && m_state.rowCount >= 2 && !(m_state.targetSet & Bit(repertoire::kJisX0201))) {
        // Shifts the list down over ASCII: [ASCII, row of term 100] becomes [row of term 100].
        // Because the ASCII bit remains in targetSet, AppendRow will not bring ASCII back later.
        for (int i = 1; i < m_state.rowCount; ++i)
            m_state.rows[i - 1] = m_state.rows[i];
        --m_state.rowCount;
    }
}

template <typename Char>
const char* ConvertToIR<Char>::Encode(const std::uint32_t* text, std::size_t length, int evr, bool* replaced)
{
    m_output.clear();
    bool anyReplaced = false;
    if (replaced)
        *replaced = false;
    // An empty value leaves before Widen and so adds nothing to the character set.
    if (length == 0)
        return m_output.c_str();
    m_output.reserve(length);
    const ValueClass valueClass = repertoire::ClassOfVr(evr);
    auto question = [&] {
        m_output.push_back('?');
        anyReplaced = true;
    };

    // Values of this class are plain bytes: the character set is neither consulted nor widened.
    if (valueClass == ValueClass::Bytes) {
        for (std::size_t i = 0; i < length; ++i) {
            if (text[i] < 0x100)
                m_output.push_back(static_cast<char>(text[i]));
            else
                question();
        }
    } else {
        if (!m_state.fixed && !m_state.raw && !m_state.utf8 && !m_state.gb18030)
            Widen(text, length, evr);
        // Tested after Widen, which may just have turned the binding to UTF-8.
        if (m_state.utf8) {
            for (std::size_t i = 0; i < length; ++i)
                AppendUtf8(m_output, text[i]);
        } else if (m_state.gb18030) {
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint32_t cp = text[i];
                // Supplementary code points map to four bytes by arithmetic, in mixed radix 10,
                // 126, 10 from the last byte up. For U+1F600, n is 62976, which gives 94 39 FC 36.
                if (cp >= 0x10000 && cp <= 0x10FFFF) {
                    const std::uint32_t n = cp - 0x10000;
                    m_output.push_back(static_cast<char>(0x90 + n / 12600));
                    m_output.push_back(static_cast<char>(0x30 + (n / 1260) % 10));
                    m_output.push_back(static_cast<char>(0x81 + (n / 10) % 126));
                    m_output.push_back(static_cast<char>(0x30 + n % 10));
                    continue;
                }
                const repertoire::Gb18030Code code = repertoire::EncodeGb18030(cp);
                if (code.count == 0)
                    question();
                else
                    m_output.append(reinterpret_cast<const char*>(code.bytes), static_cast<std::size_t>(code.count));
            }
        } else if (m_state.raw) {
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint32_t cp = text[i];
                // Undoes what the decoders do with an unknown character set: U+E009 goes back to
                // byte 0x89, so such a value survives a round trip.
                if (cp >= 0xE000 && cp <= 0xE07F)
                    m_output.push_back(static_cast<char>(0x80 + cp - 0xE000));
                else if (cp < 0x100)
                    m_output.push_back(static_cast<char>(cp));
                else
                    question();
            }
        } else {
            // The list is empty here only for a fixed binding made from null, which then writes
            // ASCII.
            const int first = m_state.rowCount > 0 ? m_state.rows[0] : repertoire::kAscii;
            int current = first;
            std::uint32_t currentFlag = CurrentFlag(current);
            // Tells whether ESC ( J has put JIS X 0201 romaji in G0. It is kept apart from current
            // because G0 can change while a G1 repertoire stays in use.
            bool romaji = false;
            // A value of one term is no ISO 2022 value and its readers take no escapes: with a
            // single repertoire there is nothing to switch to, and a closing ESC ( B would be
            // read as a pair.
            const bool escapes = m_state.rowCount > 1;
            auto write = [&](std::string_view bytes) {
                if (escapes)
                    m_output.append(bytes);
            };
            auto switchTo = [&](int row) {
                // Leaving a double-byte G0 for a G1 repertoire: G0 must be ASCII again, or the
                // bytes below 0x80 that follow would be read as pairs.
                if (IsG0Double(current) && !IsG0Double(row) && row != repertoire::kAscii)
                    write("\x1B(B");
                write(repertoire::kRows[static_cast<std::size_t>(row)].escape);
                if (row == repertoire::kAscii)
                    romaji = false;
                current = row;
                currentFlag = CurrentFlag(row);
            };
            for (std::size_t i = 0; i < length; ++i) {
                const std::uint32_t cp = text[i];
                const std::uint32_t membership = repertoire::Membership(cp);
                if ((membership >> 24) == 255) {
                    question();
                    continue;
                }
                const std::uint32_t set = membership & 0xFFFFFF;
                // The repertoire changes only when the current one lacks the character, and then
                // to the first holder in list order. With no holder nothing is switched, and the
                // character ends as "?" once Encode returns 0.
                if (!(currentFlag & set)) {
                    int holder = -1;
                    for (int k = 0; k < m_state.rowCount && holder < 0; ++k)
                        if (set & Bit(m_state.rows[k]))
                            holder = m_state.rows[k];
                    if (holder == repertoire::kJisX0201 && (cp == 0x00A5 || cp == 0x203E) && !romaji) {
                        // Romaji displaces a double-byte set from G0, so current falls back to
                        // ASCII; a G1 repertoire is not affected and stays current.
                        if (IsG0Double(current))
                            current = repertoire::kAscii, currentFlag = CurrentFlag(current);
                        write("\x1B(J");
                        romaji = true;
                        m_output.push_back(cp == 0x00A5 ? '\\' : '~');
                        continue;
                    }
                    if (holder >= 0 && romaji && holder != repertoire::kJisX0201 && (cp == '\\' || cp == '~')) {
                        write("\x1B(B");
                        romaji = false;
                        m_output.push_back(static_cast<char>(cp));
                        continue;
                    }
                    // Letters and digits have the same bytes in romaji and ASCII, so once G0 is
                    // switched they can be encoded as ASCII.
                    if (holder == repertoire::kJisX0201 && cp < 0x80) {
                        write("\x1B(J");
                        romaji = true;
                        current = repertoire::kAscii;
                        currentFlag = CurrentFlag(current);
                    } else if (holder >= 0) {
                        switchTo(holder);
                    }
                }
                if (repertoire::IsDelimiter(cp, valueClass)) {
                    // A delimiter must be a single byte, and the initial repertoire is in force
                    // again after it. Text in another repertoire that follows therefore writes its
                    // own escape, even if it is the same one as before the delimiter.
                    if (IsG0Double(current))
                        write("\x1B(B");
                    m_output.push_back(static_cast<char>(cp));
                    current = first;
                    currentFlag = CurrentFlag(current);
                    romaji = first == repertoire::kJisX0201;
                    continue;
                }
                const std::uint16_t code = repertoire::Encode(current, cp);
                // Zero means that the repertoire has no code for the character, except for U+0000,
                // whose code really is 0.
                if (code == 0 && cp != 0) {
                    question();
                    continue;
                }
                if (code < 0x100) {
                    // With JIS X 0201 romaji in G0 the bytes of "\" and "~" read as yen sign
                    // and overline: return G0 to ASCII first.
                    if (romaji && (cp == '\\' || cp == '~')) {
                        write("\x1B(B");
                        romaji = false;
                    }
                    m_output.push_back(static_cast<char>(code));
                } else {
                    // The first byte of a pair sits in the low half of the code: 0x2130 is written
                    // as 30 21.
                    m_output.push_back(static_cast<char>(code & 0xFF));
                    m_output.push_back(static_cast<char>(code >> 8));
                }
            }
            if (IsG0Double(current))
                write("\x1B(B");
        }
    }
    if (replaced)
        *replaced = anyReplaced;
    return m_output.c_str();
}

// One repertoire gives "ISO_IR n", or an empty string for ASCII. Several give "ISO 2022 IR n"
// terms with an empty first value for ASCII, such as "\ISO 2022 IR 87". A raw binding returns the
// given text unchanged. The pointer is good until the next call.
template <typename Char>
const char* ConvertToIR<Char>::GetSpecificCharacterSet()
{
    m_reported.clear();
    if (m_state.raw) {
        m_reported = m_state.characterSet;
    } else if (m_state.utf8) {
        m_reported = "ISO_IR 192";
    } else if (m_state.gb18030) {
        m_reported = "GB18030";
    } else if (m_state.rowCount == 1) {
        if (m_state.rows[0] != repertoire::kAscii)
            m_reported = "ISO_IR " + std::to_string(repertoire::kRows[static_cast<std::size_t>(m_state.rows[0])].term);
    } else {
        for (int k = 0; k < m_state.rowCount; ++k) {
            if (k > 0)
                m_reported += '\\';
            if (k == 0 && m_state.rows[0] == repertoire::kAscii)
                continue;
            m_reported += "ISO 2022 IR " + std::to_string(repertoire::kRows[static_cast<std::size_t>(m_state.rows[k])].term);
        }
    }
    return m_reported.c_str();
}

// The header declares these instantiations extern and the member bodies exist only here, so both
// lists must agree.
template class ConvertToIR<char>;
template class ConvertToIR<wchar_t>;

ConvertUTF8ToIR::~ConvertUTF8ToIR() = default;

// Null counts as empty text. The code points may be a local vector because the result lives in the
// encoder's own buffer.
const char* ConvertUTF8ToIR::Convert(const char* text, int evr, bool* replaced)
{
    const std::wstring wide = text ? platform::Utf8ToWide(text) : std::wstring();
    std::vector<std::uint32_t> codePoints(wide.begin(), wide.end());
    return Encode(codePoints.data(), codePoints.size(), evr, replaced);
}

template <typename Char>
ConvertUTF16xToIR<Char>::~ConvertUTF16xToIR() = default;

// Copies up to the NUL, one code point per element, without joining surrogate pairs.
template <typename Char>
const char* ConvertUTF16xToIR<Char>::Convert(const Char* text, int evr, bool* replaced)
{
    std::vector<std::uint32_t> codePoints;
    if (text)
        for (const Char* p = text; *p; ++p)
            codePoints.push_back(static_cast<std::uint32_t>(*p));
    return this->Encode(codePoints.data(), codePoints.size(), evr, replaced);
}

template class ConvertUTF16xToIR<wchar_t>;

}  // namespace dcmcs
