#pragma once
// Dialog templates built in memory, in the classic form (DLGTEMPLATE and DLGITEMTEMPLATE, each
// part on a 4-byte boundary), as programs build them for their own dialogs.
#include "platform/controls/DialogTemplate.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qvtest {

class DialogTemplateBuilder {
public:
    struct Item {
        std::wstring className;
        std::wstring title;
        WORD id;
        DWORD style;
        short x, y, cx, cy;
    };

    DialogTemplateBuilder(DWORD style, short x, short y, short cx, short cy, std::wstring caption, WORD pointSize,
                          std::wstring face)
        : m_style(style | 0x0040 /* DS_SETFONT */), m_x(x), m_y(y), m_cx(cx), m_cy(cy), m_caption(std::move(caption)),
          m_pointSize(pointSize), m_face(std::move(face))
    {
    }

    // A class name that the template gives by number (0xFFFF, then the number), as the
    // predefined control classes are named: Add({ClassAtom(0x0080), ...}).
    static std::wstring ClassAtom(WORD atom) { return std::wstring{static_cast<wchar_t>(0xFFFF), static_cast<wchar_t>(atom)}; }

    // The dialog window's extended styles (none unless set).
    DialogTemplateBuilder& ExtendedStyle(DWORD exStyle)
    {
        m_exStyle = exStyle;
        return *this;
    }

    DialogTemplateBuilder& Add(Item item)
    {
        m_items.push_back(std::move(item));
        return *this;
    }

    // The template's bytes, in storage aligned for the headers.
    std::vector<std::uint32_t> Build() const
    {
        std::vector<std::uint8_t> out;
        Put32(out, m_style);
        Put32(out, m_exStyle);
        Put16(out, static_cast<WORD>(m_items.size()));
        for (const short side : {m_x, m_y, m_cx, m_cy})
            Put16(out, static_cast<WORD>(side));
        Put16(out, 0);   // no menu
        Put16(out, 0);   // the dialog class
        PutText(out, m_caption);
        Put16(out, m_pointSize);
        PutText(out, m_face);
        for (const Item& item : m_items) {
            while (out.size() % 4 != 0)
                out.push_back(0);
            Put32(out, item.style | 0x40000000 /* WS_CHILD */ | 0x10000000 /* WS_VISIBLE */);
            Put32(out, 0);
            for (const short side : {item.x, item.y, item.cx, item.cy})
                Put16(out, static_cast<WORD>(side));
            Put16(out, item.id);
            if (item.className.size() == 2 && item.className[0] == static_cast<wchar_t>(0xFFFF)) {
                Put16(out, 0xFFFF);
                Put16(out, static_cast<WORD>(item.className[1]));
            } else {
                PutText(out, item.className);
            }
            PutText(out, item.title);
            Put16(out, 0);   // no creation data
        }
        std::vector<std::uint32_t> aligned((out.size() + 3) / 4, 0);
        std::memcpy(aligned.data(), out.data(), out.size());
        return aligned;
    }

    // Little-endian writers, also for tests that write the other template forms.
    static void Put16(std::vector<std::uint8_t>& out, WORD value)
    {
        out.push_back(static_cast<std::uint8_t>(value & 0xFF));
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    static void Put32(std::vector<std::uint8_t>& out, DWORD value)
    {
        Put16(out, static_cast<WORD>(value & 0xFFFF));
        Put16(out, static_cast<WORD>(value >> 16));
    }
    // UTF-16 with its terminator; the tests' texts lie in the basic plane.
    static void PutText(std::vector<std::uint8_t>& out, const std::wstring& text)
    {
        for (const wchar_t c : text)
            Put16(out, static_cast<WORD>(c));
        Put16(out, 0);
    }

private:
    DWORD m_style;
    DWORD m_exStyle = 0;
    short m_x, m_y, m_cx, m_cy;
    std::wstring m_caption;
    WORD m_pointSize;
    std::wstring m_face;
    std::vector<Item> m_items;
};

}
