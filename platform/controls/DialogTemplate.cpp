/*
 * Turns the bytes of a dialog template, in its plain or its extended layout, into a DialogTemplate
 * with its list of items. ParseDialogTemplate reads the header front to back through one
 * TemplateReader, then hands that same reader to ReadItem for each item, so the reads must keep
 * the order of the fields in the bytes. The reader holds the shared offset and a failure flag that
 * stays set. A failed read yields zeros or empty values, which lets callers read several fields
 * and check Failed() once afterwards.
 */
#include "platform/controls/DialogTemplate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Reads little-endian fields from the template, refusing anything past its end. An unbounded
// reader (an in-memory template) trusts the header, as the platform does.
class TemplateReader {
public:
    // Without a size the limit is the largest size_t, so in practice only the template's own
    // counts and terminators end the reading.
    TemplateReader(const void* data, std::optional<std::size_t> size)
        : m_start(static_cast<const std::uint8_t*>(data)),
          m_size(size.value_or(std::numeric_limits<std::size_t>::max()))
    {
    }

    bool Failed() const { return m_failed; }

    WORD Word()
    {
        std::uint8_t bytes[2]{};
        Take(bytes, sizeof bytes);
        return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
    }
    DWORD Dword()
    {
        // Two statements fix the order, low word first; as arguments of one call the two reads
        // could run in either order.
        const WORD low = Word();
        const WORD high = Word();
        return MAKELONG(low, high);
    }
    short Short() { return static_cast<short>(Word()); }
    BYTE Byte()
    {
        BYTE value = 0;
        Take(&value, 1);
        return value;
    }

    // A zero-terminated UTF-16 text; surrogate pairs become one code point.
    std::wstring Text()
    {
        std::wstring text;
        for (;;) {
            const WORD unit = Word();
            if (m_failed || unit == 0)
                return text;
            if (unit >= 0xD800 && unit < 0xDC00) {
                const WORD low = Word();
                if (m_failed)
                    return text;
                if (low >= 0xDC00 && low < 0xE000) {
                    // For example 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
                    // which needs a wchar_t wider than 16 bits.
                    text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
                    continue;
                }
                // The high surrogate has no partner and is replaced. The word after it is already
                // consumed, so it must be handled here: zero ends the text, another value is kept.
                text.push_back(static_cast<wchar_t>(0xFFFD));
                if (low == 0)
                    return text;
                text.push_back(static_cast<wchar_t>(low));
                continue;
            }
            text.push_back(static_cast<wchar_t>(unit));
        }
    }

    // 0xFFFF and a number, or a text (an empty text when the first word is 0).
    platform::TemplateName Name()
    {
        platform::TemplateName name;
        const WORD first = Word();
        if (m_failed || first == 0)
            return name;
        if (first == 0xFFFF) {
            name.ordinal = Word();
            return name;
        }
        // The word just read is the first character of the text, so step back and let Text() read
        // it again.
        m_offset -= 2;
        name.text = Text();
        return name;
    }

    void Bytes(std::vector<BYTE>& out, std::size_t count)
    {
        if (!Fits(count))
            return;
        out.assign(m_start + m_offset, m_start + m_offset + count);
        m_offset += count;
    }

    // Items start on 4-byte boundaries counted from the template's start.
    void AlignTo4()
    {
        // Offset 18 gives a padding of 2, offset 20 gives 0.
        const std::size_t padding = (4 - m_offset % 4) % 4;
        if (Fits(padding))
            m_offset += padding;
    }

private:
    bool Fits(std::size_t count)
    {
        // The offset never passes m_size, so the subtraction cannot wrap, whereas adding a huge
        // count to the offset could.
        if (m_failed || count > m_size - m_offset) {
            m_failed = true;
            return false;
        }
        return true;
    }
    void Take(void* out, std::size_t count)
    {
        if (!Fits(count))
            return;
        std::memcpy(out, m_start + m_offset, count);
        m_offset += count;
    }

    // Not owned: the bytes must outlive the reader. What it returns are copies.
    const std::uint8_t* m_start;
    std::size_t m_size;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

platform::DialogItemTemplate ReadItem(TemplateReader& reader, bool extended)
{
    platform::DialogItemTemplate item;
    // Aligning before an item rather than after it means the last one needs no trailing padding.
    reader.AlignTo4();
    if (extended) {
        item.helpId = reader.Dword();
        item.exStyle = reader.Dword();
        item.style = reader.Dword();
    } else {
        item.style = reader.Dword();
        item.exStyle = reader.Dword();
    }
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    // The id takes four bytes in the extended layout and two in the plain one.
    item.id = extended ? reader.Dword() : reader.Word();
    item.className = reader.Name();
    item.title = reader.Name();
    const WORD extra = reader.Word();
    if (extra != 0)
        reader.Bytes(item.creationData, extra);
    return item;
}

}

std::optional<platform::DialogTemplate> platform::ParseDialogTemplate(const void* data, std::optional<std::size_t> size)
{
    if (data == nullptr)
        return std::nullopt;
    TemplateReader reader(data, size);
    DialogTemplate dialog;
    const WORD first = reader.Word();
    const WORD second = reader.Word();
    if (reader.Failed())
        return std::nullopt;
    // Both words are needed to tell the layouts apart. In the plain one they are already the
    // style: 0x00C8 and 0x80C8 make 0x80C800C8.
    dialog.extended = first == 1 && second == 0xFFFF;
    if (dialog.extended) {
        dialog.helpId = reader.Dword();
        dialog.exStyle = reader.Dword();
        dialog.style = reader.Dword();
    } else {
        dialog.style = MAKELONG(first, second);
        dialog.exStyle = reader.Dword();
    }
    const WORD count = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.cx = reader.Short();
    dialog.cy = reader.Short();
    dialog.menu = reader.Name();
    dialog.className = reader.Name();
    dialog.caption = reader.Text();
    constexpr DWORD kSetFont = 0x0040;   // DS_SETFONT
    // The font fields are present only with this style bit; reading them without it would consume
    // bytes of the first item.
    if ((dialog.style & kSetFont) != 0) {
        dialog.hasFont = true;
        dialog.pointSize = reader.Word();
        if (dialog.extended) {
            dialog.weight = reader.Word();
            dialog.italic = reader.Byte();
            dialog.charset = reader.Byte();
        }
        dialog.faceName = reader.Text();
    }
    if (reader.Failed())
        return std::nullopt;
    // The count is outside input: reserve no more than a small dialog needs.
    dialog.items.reserve(std::min<std::size_t>(count, 64));
    for (WORD i = 0; i < count; ++i) {
        dialog.items.push_back(ReadItem(reader, dialog.extended));
        // Checked after each item, so a large count over short data stops at the first incomplete
        // item and the whole template is refused.
        if (reader.Failed())
            return std::nullopt;
    }
    return dialog;
}
