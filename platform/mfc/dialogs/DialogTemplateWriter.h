#pragma once
// Dialog templates written in memory in the classic form, for the dialogs this layer builds
// itself (the common dialogs).
#include "platform/controls/DialogTemplate.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

// Predefined control classes, named by number in a template, and the styles every item has.
namespace template_classes {
inline constexpr WORD kButtonClass = 0x0080;
inline constexpr WORD kEditClass = 0x0081;
inline constexpr WORD kStaticClass = 0x0082;
inline constexpr WORD kListBoxClass = 0x0083;
inline constexpr WORD kComboBoxClass = 0x0085;
inline constexpr DWORD kChildVisible = 0x40000000 | 0x10000000;   // WS_CHILD | WS_VISIBLE
inline constexpr DWORD kBorder = 0x00800000;                     // WS_BORDER

}

// Writes the classic in-memory template form: DWORD-aligned items after the header.
class DialogTemplateWriter {
public:
    DialogTemplateWriter(DWORD style, short cx, short cy, const std::wstring& caption)
    {
        PutDword(style);
        PutDword(0);
        m_words.push_back(0);   // the item count, counted as items are added
        for (const short side : {short{0}, short{0}, cx, cy})
            m_words.push_back(static_cast<WORD>(side));
        m_words.push_back(0);   // no menu
        m_words.push_back(0);   // the dialog class
        PutText(caption);
    }
    void Item(WORD classAtom, const std::wstring& title, WORD id, DWORD style, short x, short y, short cx, short cy)
    {
        platform::DialogItemTemplate item;
        item.className.ordinal = classAtom;
        item.title.text = title;
        item.id = id;
        item.style = style | template_classes::kChildVisible;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        Item(item);
    }
    void Item(const platform::DialogItemTemplate& item)
    {
        ++m_words[kItemCountWord];
        if (m_words.size() % 2 != 0)
            m_words.push_back(0);
        PutDword(item.style);
        PutDword(item.exStyle);
        for (const short side : {item.x, item.y, item.cx, item.cy})
            m_words.push_back(static_cast<WORD>(side));
        m_words.push_back(static_cast<WORD>(item.id));
        PutName(item.className);
        PutName(item.title);
        m_words.push_back(static_cast<WORD>(item.creationData.size()));
        for (std::size_t i = 0; i < item.creationData.size(); i += 2) {
            const WORD low = item.creationData[i];
            const WORD high = i + 1 < item.creationData.size() ? item.creationData[i + 1] : 0;
            m_words.push_back(static_cast<WORD>(low | (high << 8)));
        }
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    void PutDword(DWORD value)
    {
        m_words.push_back(static_cast<WORD>(value & 0xFFFF));
        m_words.push_back(static_cast<WORD>(value >> 16));
    }
    void PutText(const std::wstring& text)
    {
        for (const wchar_t c : text)
            m_words.push_back(static_cast<WORD>(c));
        m_words.push_back(0);
    }
    void PutName(const platform::TemplateName& name)
    {
        if (name.IsOrdinal()) {
            m_words.push_back(0xFFFF);
            m_words.push_back(name.ordinal);
        } else {
            PutText(name.text);
        }
    }
    static constexpr std::size_t kItemCountWord = 4;   // after the style and extended style
    std::vector<WORD> m_words;
};


}
