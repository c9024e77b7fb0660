#pragma once
// The interface's regular font replaced, while this lives, by one whose description a test
// edits; the font it had comes back afterwards, so that later tests see the usual one.
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CGlobalData.h"

namespace uitest {

class RegularFontChange {
public:
    template <class Edit>
    explicit RegularFontChange(Edit edit)
    {
        CGlobalData& global = GetGlobalData();
        global.fontRegular.GetLogFont(&m_saved);
        LOGFONTW font = m_saved;
        edit(font);
        global.fontRegular.DeleteObject();
        global.fontRegular.CreateFontIndirect(&font);
    }
    ~RegularFontChange()
    {
        CGlobalData& global = GetGlobalData();
        global.fontRegular.DeleteObject();
        global.fontRegular.CreateFontIndirect(&m_saved);
    }
    RegularFontChange(const RegularFontChange&) = delete;
    RegularFontChange& operator=(const RegularFontChange&) = delete;

private:
    LOGFONTW m_saved{};
};

}
