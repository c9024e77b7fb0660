/*
 * Serialises a dialog template into a byte buffer in the order the system reads it: header, menu,
 * class, caption and font, then two child controls. The writer appends fields in sequence, so the
 * order of calls is the layout.
 */
#include "ui/dialogs/MessageBoxTemplate.h"

#include "platform/controls/DialogTemplate.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"

#include <cstdint>
#include <utility>

namespace {

// WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_MODALFRAME | DS_SETFONT.
constexpr DWORD kDialogStyle = 0x80C808C0;

// Appends template fields to a buffer it owns until Take moves the bytes out.
class TemplateWriter {
public:
    // The template grows in whole pages, as a growable byte buffer of the program does.
    static constexpr std::size_t kGrowStep = 4096;

    void Align()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }
    void Raw(const void* data, std::size_t size)
    {
        // Rounds the capacity up to whole steps: 100 bytes reserve 4096, and 4097 reserve 8192.
        if (m_bytes.size() + size > m_bytes.capacity())
            m_bytes.reserve((m_bytes.size() + size + kGrowStep - 1) / kGrowStep * kGrowStep);
        const auto* bytes = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    }
    void Word(WORD value) { Raw(&value, sizeof(value)); }
    void String(std::wstring_view text)
    {
        // Templates hold UTF-16; an embedded terminator ends the text as it would when read.
        for (const wchar_t character : text) {
            if (character == L'\0')
                break;
            // Where wchar_t is wider than 16 bits, a character beyond 0xFFFF becomes a surrogate
            // pair: 0x1F600 is written as 0xD83D, 0xDE00.
            const auto code = static_cast<std::uint32_t>(character);
            if (code > 0xFFFF) {
                Word(static_cast<WORD>(0xD800 + ((code - 0x10000) >> 10)));
                Word(static_cast<WORD>(0xDC00 + ((code - 0x10000) & 0x3FF)));
            } else {
                Word(static_cast<WORD>(code));
            }
        }
        Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id)
    {
        // Item headers must start on a 4-byte boundary, while the strings before them can end on
        // any even offset.
        Align();
        const DLGITEMTEMPLATE item{style, 0, x, y, cx, cy, id};
        Raw(&item, sizeof(item));
    }
    std::vector<BYTE> Take() { return std::move(m_bytes); }

private:
    std::vector<BYTE> m_bytes;
};

}

std::vector<BYTE> BuildMessageBoxTemplate(std::wstring_view caption, std::wstring_view fontFace, WORD fontSize,
                                          bool topmost)
{
    TemplateWriter writer;
    // The 2 is the item count and must match the number of Item calls below.
    const DLGTEMPLATE dialog{kDialogStyle, topmost ? WS_EX_TOPMOST : 0, 2, 0, 0, 80, 54};
    writer.Raw(&dialog, sizeof(dialog));
    writer.Word(0); // no menu
    writer.Word(0); // the dialog class
    writer.String(caption);
    // Size and face are present because the style has DS_SETFONT; they must directly follow the
    // caption.
    writer.Word(fontSize);
    writer.String(fontFace);

    writer.Item(WS_CHILD | SS_OWNERDRAW, 0, 28, 80, 26, kMessageBoxStripeId);
    writer.String(L"Static");
    writer.String(L"");
    writer.Word(0); // no creation data

    writer.Item(WS_CHILD | BS_PUSHBUTTON, 24, 34, 50, 14, kMessageBoxFakeButtonId);
    // 0xFFFF marks the next word as a class atom instead of the start of a class name.
    writer.Word(0xFFFF);
    writer.Word(kButtonClassAtom);
    writer.String(L"");
    writer.Word(0);
    return writer.Take();
}
