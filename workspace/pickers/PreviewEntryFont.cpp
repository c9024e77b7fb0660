#include "workspace/pickers/PreviewEntryFont.h"

#include "core/events/ThreadLocal.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/GeneralSwitchSettings.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace pickers {

namespace {

struct EntryFontSlot {
    std::unique_ptr<CFont> font;
};

threadlocal::ThreadLocal<EntryFontSlot> t_entryFont;

}

CFont* GetPreviewEntryFont()
{
    EntryFontSlot& slot = t_entryFont.Get();
    if (!slot.font) {
        slot.font = std::make_unique<CFont>();
        LOGFONTW description{};
        if (GetGlobalData().fontSmall.GetLogFont(&description) != 0) {
            description.lfEscapement = 0;
            slot.font->CreateFontIndirect(&description);
        }
    }
    return slot.font.get();
}

std::int32_t GetPreviewEntryTextHeight()
{
    LOGFONTW description{};
    if (GetPreviewEntryFont()->GetLogFont(&description) == 0)
        return 0;
    return std::abs(4 * description.lfHeight / 3);
}

std::int32_t GetPreviewEntryHeight(bool hasText)
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const std::int32_t margin = Settings::GetLayoutMarginInButton();
    const std::int32_t nameLine =
        hasText ? std::max(GetPreviewEntryTextHeight(), static_cast<std::int32_t>(margin * scale)) : 0;
    return static_cast<std::int32_t>(64 * scale + nameLine + margin * scale);
}

std::int32_t LayoutPreviewItemHeight(bool spacing)
{
    if (spacing)
        return GetPreviewEntryHeight(false);
    return static_cast<std::int32_t>(64 * GetGlobalData().GetInterfaceScale());
}
}
