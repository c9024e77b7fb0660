/*
 * Turns the bytes of a DICOM text value into UTF-8 or wide characters. SetCharacterSet parses the
 * character set attribute into m_state; Decode reads that state, takes one decoding path and
 * rebuilds m_output, whose buffer it returns. The order of the paths matters: values that are not
 * text come first, then an unknown character set, UTF-8, GB 18030, repertoires without code
 * extensions and finally ISO 2022 with its escapes. Code points reach the output through Append,
 * overloaded for the two string types; only UTF-8 to UTF-8 is copied whole.
 */
#include "core/dicomtext/ConvertFromIR.h"

#include "core/dicomtext/CharacterRepertoires.h"
#include "core/dicomtext/DicomTextTables.h"

#include <cstring>
#include <string_view>

namespace dcmcs {
namespace {

namespace tables = dicomtext::tables;
using repertoire::Bit;
using repertoire::ValueClass;

constexpr std::uint32_t kReplacement = 0xFFFD;

// Writes one to four UTF-8 bytes, the lead byte telling the length. U+00E9 becomes 0xC3 0xA9.
void Append(std::string& out, std::uint32_t cp)
{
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

// One element per code point with no surrogate pairs, so code points above U+FFFF need a 32-bit
// wchar_t.
void Append(std::wstring& out, std::uint32_t cp) { out.push_back(static_cast<wchar_t>(cp)); }

std::string_view SkipSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// The term must end the text or be followed by a space. "ISO_IR 192" with padding matches, while
// "ISO_IR 1921" or the term followed directly by a backslash does not.
bool IsTermAlone(std::string_view text, std::string_view term)
{
    return text == term || (text.starts_with(term) && text.size() > term.size() && text[term.size()] == ' ');
}

// One UTF-8 sequence; p advances past the bytes it consumes.
std::uint32_t DecodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    // Reads without a check, so the caller must ensure p < end.
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int length = 0;
    std::uint32_t cp = 0;
    // The smallest code point that needs this length. It rejects overlong forms: 0xE0 0x80 0x80
    // yields 0, below 0x800, and becomes U+FFFD.
    std::uint32_t minimum = 0;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        // A stray continuation byte or a lead from 0xF8 up consumes just itself.
        return kReplacement;
    }
    // The byte after the lead is taken whatever it is; later ones only while the sequence holds.
    bool valid = true;
    int taken = 1;
    bool previousContinuation = true;
    // A broken sequence yields one U+FFFD for the bytes taken. With 0xE2 0x41 0x42 the 0x41 is
    // consumed with the lead, and 0x42 is left for the next call.
    while (taken < length && p < end && (taken == 1 || previousContinuation)) {
        const unsigned char b = *p++;
        ++taken;
        previousContinuation = (b & 0xC0) == 0x80;
        if (!previousContinuation)
            valid = false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (!valid || taken < length || cp < minimum || cp > 0x10FFFF)
        return kReplacement;
    return cp;
}

}  // namespace

template <typename Char>
ConvertFromIR<Char>::ConvertFromIR()
{
    SetCharacterSet(nullptr);
}

template <typename Char>
ConvertFromIR<Char>::ConvertFromIR(const char* characterSet)
{
    SetCharacterSet(characterSet);
}

// Copies the parsed character set but not m_output, so the copy starts with no decoded text.
// Assignment likewise leaves the target's own output alone.
template <typename Char>
ConvertFromIR<Char>::ConvertFromIR(const ConvertFromIR& other) : m_state(other.m_state)
{
}

template <typename Char>
ConvertFromIR<Char>& ConvertFromIR<Char>::operator=(const ConvertFromIR& other)
{
    m_state = other.m_state;
    return *this;
}

template <typename Char>
ConvertFromIR<Char>::~ConvertFromIR() = default;

template <typename Char>
void ConvertFromIR<Char>::SetCharacterSet(const char* characterSet)
{
    // Starts from a fresh state so that nothing of an earlier character set survives.
    m_state = State{};
    auto setDefault = [this] {
        m_state.declared = Bit(repertoire::kAscii);
        m_state.initialSingle = repertoire::kAscii;
    };
    std::string_view text = characterSet ? std::string_view(characterSet) : std::string_view();
    if (text.empty()) {
        setDefault();
        return;
    }
    text = SkipSpaces(text);
    // UTF-8 and GB 18030 are recognised only as the first term and replace the whole repertoire
    // machinery, hence the early return. Neither has a row in kRows, so in the loop below they
    // would count as unknown.
    if (IsTermAlone(text, "ISO_IR 192")) {
        m_state.utf8 = true;
        return;
    }
    if (IsTermAlone(text, "GB18030")) {
        m_state.gb18030 = true;
        return;
    }
    // An empty first value means ASCII at the start, with code extensions. For "\ISO 2022 IR 87"
    // ASCII stays the initial repertoire and row 3 is only declared, so it needs its escape to
    // become active.
    if (!text.empty() && text.front() == '\\') {
        m_state.declared = Bit(repertoire::kAscii);
        m_state.iso2022 = true;
        m_state.initialSingle = repertoire::kAscii;
        text.remove_prefix(1);
    }
    bool firstTaken = m_state.initialSingle >= 0;
    while (true) {
        const std::size_t end = text.find('\\');
        std::string_view value = SkipSpaces(text.substr(0, end));
        if (value.starts_with("ISO 2022 IR ")) {
            m_state.iso2022 = true;
            value.remove_prefix(12);
        } else if (value.starts_with("ISO_IR ")) {
            value.remove_prefix(7);
        } else {
            // One value that cannot be understood makes the whole attribute raw. Decode tests raw
            // before the repertoires, so what was declared up to here no longer counts.
            m_state.raw = true;
            break;
        }
        long number = 0;
        std::size_t digits = 0;
        // Nine digits at most keep the number within a long. A tenth digit stays in the rest,
        // which may hold only padding spaces, and so makes the attribute raw.
        while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9' && digits < 9)
            number = number * 10 + (value[digits++] - '0');
        const std::string_view rest = value.substr(digits);
        if (digits == 0 || rest.find_first_not_of(' ') != rest.npos) {
            m_state.raw = true;
            break;
        }
        const int row = repertoire::RowOfTerm(number);
        if (row < 0) {
            m_state.raw = true;
            break;
        }
        // ASCII is declared along with any repertoire.
        m_state.declared |= Bit(row) | Bit(repertoire::kAscii);
        if (!firstTaken) {
            const repertoire::Row& info = repertoire::kRows[static_cast<std::size_t>(row)];
            m_state.initialSingle = info.singleByte ? row : -1;
            m_state.initialG0 = info.doubleByte >= 0 && info.g0 ? row : -1;
            m_state.initialG1 = info.doubleByte >= 0 && !info.g0 ? row : -1;
            // Only a single-byte repertoire settles the initial state; after a double-byte one the
            // next value replaces all three fields. "ISO 2022 IR 87\ISO 2022 IR 100" therefore
            // starts with row 4 and no double-byte set, while row 3 waits for its escape.
            firstTaken = info.singleByte;
        }
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    if (m_state.declared == 0 && !m_state.raw)
        setDefault();
}

template <typename Char>
const Char* ConvertFromIR<Char>::Decode(const char* value, int evr)
{
    // The returned pointer refers to m_output, so it holds only until the next Decode on this
    // object or the object's end. A null value gives an empty string.
    m_output.clear();
    if (!value)
        return m_output.c_str();
    const std::size_t length = std::strlen(value);
    m_output.reserve(length);
    // Bytes are read as unsigned so that the comparisons with 0x80 and above work where char is
    // signed.
    const auto* p = reinterpret_cast<const unsigned char*>(value);
    const unsigned char* const end = p + length;
    auto emit = [this](std::uint32_t cp) { Append(m_output, cp); };
    const ValueClass valueClass = repertoire::ClassOfVr(evr);

    // Each byte becomes the code point of the same number, so 0xE9 comes out as U+00E9, which is
    // two bytes in UTF-8 output.
    if (valueClass == ValueClass::Bytes) {
        while (p < end)
            emit(*p++);
        return m_output.c_str();
    }
    // Bytes from 0x80 up are kept recoverable as U+E000 to U+E07F: 0xE9 becomes U+E069. Membership
    // assigns these code points to row 4.
    if (m_state.raw) {
        for (; p < end; ++p)
            emit(*p < 0x80 ? *p : 0xE000u + (*p - 0x80u));
        return m_output.c_str();
    }
    if (m_state.utf8) {
        if constexpr (std::is_same_v<Char, char>) {
            // Copied as it is, so malformed sequences stay in the UTF-8 output; the wide output
            // gets U+FFFD for them.
            m_output.assign(value, length);
        } else {
            while (p < end)
                emit(DecodeUtf8(p, end));
        }
        return m_output.c_str();
    }
    if (m_state.gb18030) {
        while (p < end) {
            const unsigned char b1 = *p++;
            if (b1 < 0x80) {
                emit(b1);
                continue;
            }
            // 0x80 and 0xFF cannot lead a code, and a lead byte that ends the value has no
            // partner.
            if (b1 == 0x80 || b1 == 0xFF || p == end) {
                emit(kReplacement);
                continue;
            }
            // Only looked at here; p moves past it once the kind of code is known.
            const unsigned char b2 = *p;
            if (b2 >= 0x30 && b2 <= 0x39) {
                const bool b3Ok = p + 1 < end && p[1] >= 0x81 && p[1] <= 0xFE;
                const bool b4Ok = b3Ok && p + 2 < end && p[2] >= 0x30 && p[2] <= 0x39;
                if (!b4Ok) {
                    // A broken four-byte code: the bytes read so far stand for themselves.
                    emit(b1);
                    emit(b2);
                    ++p;
                    // 0x81 0x30 0x41 0x42 has a bad third byte: three bytes are emitted as they
                    // are and 0x42 is read afresh. If only the fourth byte is wrong or absent,
                    // whatever is there of the four is emitted.
                    if (p < end && !b3Ok) {
                        emit(*p++);
                    } else if (b3Ok) {
                        emit(*p++);
                        if (p < end)
                            emit(*p++);
                    }
                    continue;
                }
                const std::uint32_t index =
                    (((b1 - 0x81u) * 10 + (b2 - 0x30u)) * 126 + (p[1] - 0x81u)) * 10 + (p[2] - 0x30u);
                p += 3;
                // Index 189000 is 0x90 0x30 0x81 0x30 and stands for U+10000; from there code
                // points follow without a table. Lower indexes go through the four-byte table.
                if (index >= 189000) {
                    const std::uint32_t cp = 0x10000 + index - 189000;
                    emit(cp <= 0x10FFFF ? cp : kReplacement);
                } else if (index < tables::kGb18030FourByteCount &&
                           tables::kGb18030FourByte[index] != tables::kUndefined) {
                    emit(tables::kGb18030FourByte[index]);
                } else {
                    emit(kReplacement);
                }
                continue;
            }
            if ((b2 >= 0x40 && b2 <= 0x7E) || (b2 >= 0x80 && b2 <= 0xFE)) {
                ++p;
                // Each lead byte has 191 cells, for second bytes 0x40 to 0xFE. 0x7F has a cell too
                // but is kept out by the test above.
                const std::uint16_t cp = tables::kGb18030TwoByte[(b1 - 0x81) * 191 + (b2 - 0x40)];
                emit(cp == tables::kUndefined ? kReplacement : cp);
                continue;
            }
            emit(b1);
            emit(b2);
            ++p;
        }
        return m_output.c_str();
    }

    // A pair of a double-byte repertoire starting at p[-1]; a lead byte at the end ends the value.
    auto pair = [&](int row, unsigned char first) -> bool {
        // Returning false makes the callers leave their loops. Otherwise the second byte is
        // consumed even when the pair is undefined, and the two give one U+FFFD.
        if (p == end) {
            emit(kReplacement);
            return false;
        }
        const std::uint16_t cp = row < 0 ? tables::kUndefined : repertoire::DecodePair(row, first, *p++);
        emit(cp == tables::kUndefined ? kReplacement : cp);
        return true;
    };
    auto single = [&](int row, unsigned char b) {
        // Without a single-byte repertoire, as when a double-byte one comes first, ASCII still
        // passes.
        if (row < 0) {
            emit(b < 0x80 ? b : kReplacement);
            return;
        }
        const std::uint16_t cp = tables::kSingleByte[row][b];
        // A byte the table leaves undefined is kept in the private-use range, in the same way as
        // for an unknown character set.
        emit(cp == tables::kUndefined ? 0xE000u + (b - 0x80u) : cp);
    };

    // Without code extensions the initial repertoires hold for the whole value. For "ISO_IR 149",
    // bytes from 0x80 up are read in pairs and lower ones singly.
    if (!m_state.iso2022) {
        if (m_state.initialG0 >= 0 || m_state.initialG1 >= 0) {
            while (p < end) {
                const unsigned char b = *p++;
                if (b < 0x80 && m_state.initialG0 >= 0) {
                    if (!pair(m_state.initialG0, b))
                        break;
                } else if (b >= 0x80 && m_state.initialG1 >= 0) {
                    if (!pair(m_state.initialG1, b))
                        break;
                } else {
                    single(m_state.initialSingle, b);
                }
            }
        } else {
            while (p < end)
                single(m_state.initialSingle, *p++);
        }
        return m_output.c_str();
    }

    // ISO 2022: G0 and G1 switch at escapes and return to their start at line ends and delimiters.
    int g1Single = 0, g0Double = 0, g1Double = 0;
    // Selects the JIS X 0201 reading of G0, which differs from ASCII in two characters. It is on
    // from the start when row 1 is the initial repertoire.
    bool romaji = false;
    auto reset = [&] {
        g1Single = m_state.initialSingle;
        g0Double = m_state.initialG0;
        g1Double = m_state.initialG1;
        romaji = g1Single == repertoire::kJisX0201;
    };
    reset();
    auto declared = [&](int row) { return (m_state.declared & Bit(row)) != 0; };
    while (p < end) {
        const unsigned char b = *p++;
        // Tested before anything else, so an escape works while a double-byte set is active and is
        // not taken for the first byte of a pair.
        if (b == 0x1B) {
            const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
            std::size_t consumed = 0;
            if (rest.size() >= 2 && rest[0] == '-') {
                for (int row = 0; row < repertoire::kRowCount; ++row) {
                    const repertoire::Row& info = repertoire::kRows[static_cast<std::size_t>(row)];
                    if (info.escape.size() == 3 && info.escape[1] == '-' && info.escape[2] == rest[1] && declared(row)) {
                        g1Single = row;
                        // A double-byte G1 set takes precedence when bytes are decoded, so it must
                        // be cleared for the single-byte one to show.
                        g1Double = -1;
                        consumed = 2;
                    }
                }
            } else if (rest.starts_with(")I") && declared(repertoire::kJisX0201)) {
                g1Single = repertoire::kJisX0201;
                g1Double = -1;
                consumed = 2;
            } else if (rest.starts_with("(B") && m_state.declared != 0) {
                // Returns G0 to single bytes; G1 keeps what it had.
                g0Double = -1;
                romaji = false;
                consumed = 2;
            } else if (rest.starts_with("(J") && declared(repertoire::kJisX0201)) {
                g0Double = -1;
                romaji = true;
                consumed = 2;
            } else if (rest.starts_with("$B") && declared(repertoire::kJisX0208)) {
                g0Double = repertoire::kJisX0208;
                consumed = 2;
            } else if (rest.starts_with("$(D") && declared(repertoire::kJisX0212)) {
                g0Double = repertoire::kJisX0212;
                consumed = 3;
            } else if (rest.starts_with("$)A") && declared(repertoire::kGb2312)) {
                g1Double = repertoire::kGb2312;
                consumed = 3;
            } else if (rest.starts_with("$)C") && declared(repertoire::kKsX1001)) {
                g1Double = repertoire::kKsX1001;
                consumed = 3;
            }
            if (consumed == 0)
                emit(0x1B);  // unknown or undeclared: left visible in the text
            // With nothing consumed, the bytes after the escape character are decoded as ordinary
            // text on the next turns.
            p += consumed;
            continue;
        }
        // Control characters are emitted singly even when G0 is double-byte. Line feed, form feed
        // and carriage return also restore the initial sets.
        if (b < 0x20) {
            if (b == 0x0A || b == 0x0C || b == 0x0D)
                reset();
            emit(b);
            continue;
        }
        if (b < 0x80) {
            // Must come before the delimiter test: 0x5C and 0x5E can be the first byte of a pair
            // and are then neither a backslash nor "^".
            if (g0Double >= 0) {
                if (!pair(g0Double, b))
                    break;
                continue;
            }
            if (repertoire::IsDelimiter(b, valueClass)) {
                reset();
                emit(b);
                continue;
            }
            // The yen sign appears only in values of class Text, because in the other text classes
            // the backslash was already handled as a delimiter.
            if (romaji && b == '\\')
                emit(0x00A5);
            else if (romaji && b == '~')
                emit(0x203E);
            else
                emit(b);
            continue;
        }
        if (g1Double >= 0) {
            if (!pair(g1Double, b))
                break;
            continue;
        }
        single(g1Single, b);
    }
    return m_output.c_str();
}

// The member definitions live in this source file, so these two character types are the ones other
// code can link against.
template class ConvertFromIR<char>;
template class ConvertFromIR<wchar_t>;

ConvertIRToUTF8::~ConvertIRToUTF8() = default;

template <typename Char>
ConvertIRToUTF16x<Char>::~ConvertIRToUTF16x() = default;

template class ConvertIRToUTF16x<wchar_t>;

}  // namespace dcmcs
