#pragma once
// Dialog templates: the two stored forms (the classic one and the extended one that resource
// packs hold) read into one description the dialog manager creates windows from.
#include "platform/base/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The classic template header and item header, as programs build them in memory. Their fields
// are 2-byte aligned, so the records have no padding (18 bytes each).
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};

struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)

static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18, "template headers are 18 bytes");

using LPCDLGTEMPLATEW = const DLGTEMPLATE*;
using LPCDLGTEMPLATE = LPCDLGTEMPLATEW;

namespace platform {

// A name in a template: either a number (a class atom, a resource ordinal) or a text.
struct TemplateName {
    WORD ordinal = 0;    // set when the template gave 0xFFFF and a number
    std::wstring text;
    bool IsOrdinal() const { return ordinal != 0; }
};

struct DialogItemTemplate {
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    DWORD id = 0;
    TemplateName className;
    TemplateName title;
    std::vector<BYTE> creationData;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    TemplateName menu;
    TemplateName className;
    std::wstring caption;
    // The font block, present with DS_SETFONT.
    bool hasFont = false;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring faceName;
    std::vector<DialogItemTemplate> items;
};

// Reads a template in either form (the extended one starts with the words 1 and 0xFFFF).
// `size` bounds the read: every length is checked against it, and a template that is cut short,
// counts more items than its bytes hold, or leaves a text without its terminator answers none.
// Without a size the template is read as its header describes (one a program built in memory).
[[nodiscard]] std::optional<DialogTemplate> ParseDialogTemplate(const void* data, std::optional<std::size_t> size);

}
