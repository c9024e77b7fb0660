#pragma once
// Dialog templates as resource packs store them, in either form, with or without a font block:
// the bytes the template scaler is handed, written field by field so that a test can also cut
// them short anywhere.
#include "platform/base/Types.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"
#include "tests/DialogTemplateBuilder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scaletest {

struct StoredItem {
    WORD classAtom; // 0x0080 button, 0x0082 static
    std::wstring title;
    WORD id;
    short x, y, cx, cy;
};

struct StoredFont {
    WORD pointSize;
    std::wstring face;
    WORD weight = 400; // the extended form only, as are the two below
    BYTE italic = 0;
    BYTE charset = 1;
};

class StoredDialogTemplate {
    using Writer = qvtest::DialogTemplateBuilder;

public:
    bool extended = true;
    DWORD style = WS_POPUP | WS_CAPTION;
    short x = 0, y = 0, cx = 160, cy = 90;
    std::wstring caption = L"Stored";
    std::optional<StoredFont> font = StoredFont{8, L"MS Shell Dlg"};
    std::vector<StoredItem> items = {{0x0080, L"OK", 1, 7, 7, 50, 14}, {0x0082, L"Label", 20, 7, 30, 140, 10}};

    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out;
        const DWORD dialogStyle = font ? (style | DS_SETFONT) : (style & ~DS_SETFONT);
        if (extended) {
            Writer::Put16(out, 1);
            Writer::Put16(out, 0xFFFF);
            Writer::Put32(out, 0); // help id
            Writer::Put32(out, 0); // extended style
            Writer::Put32(out, dialogStyle);
        } else {
            Writer::Put32(out, dialogStyle);
            Writer::Put32(out, 0);
        }
        Writer::Put16(out, static_cast<WORD>(items.size()));
        for (const short side : {x, y, cx, cy})
            Writer::Put16(out, static_cast<WORD>(side));
        Writer::Put16(out, 0); // no menu
        Writer::Put16(out, 0); // the dialog class
        Writer::PutText(out, caption);
        if (font) {
            Writer::Put16(out, font->pointSize);
            if (extended) {
                Writer::Put16(out, font->weight);
                out.push_back(font->italic);
                out.push_back(font->charset);
            }
            Writer::PutText(out, font->face);
        }
        for (const StoredItem& item : items) {
            while (out.size() % 4 != 0)
                out.push_back(0);
            const DWORD itemStyle =
                item.classAtom == 0x0080 ? (WS_CHILD | WS_VISIBLE | WS_TABSTOP) : (WS_CHILD | WS_VISIBLE);
            if (extended) {
                Writer::Put32(out, 0);
                Writer::Put32(out, 0);
                Writer::Put32(out, itemStyle);
            } else {
                Writer::Put32(out, itemStyle);
                Writer::Put32(out, 0);
            }
            for (const short side : {item.x, item.y, item.cx, item.cy})
                Writer::Put16(out, static_cast<WORD>(side));
            if (extended)
                Writer::Put32(out, item.id);
            else
                Writer::Put16(out, item.id);
            Writer::Put16(out, 0xFFFF);
            Writer::Put16(out, item.classAtom);
            Writer::PutText(out, item.title);
            Writer::Put16(out, 0); // no creation data
        }
        return out;
    }
};

// The standard template of the tests in either form, with the font block asked for.
inline StoredDialogTemplate Stored(bool extended, std::optional<StoredFont> font)
{
    StoredDialogTemplate stored;
    stored.extended = extended;
    stored.font = std::move(font);
    return stored;
}

}
