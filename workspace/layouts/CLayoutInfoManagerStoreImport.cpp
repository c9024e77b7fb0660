// Importing layouts stored back to back: the defaults the program carries and the layout files
// the user opens. A layout replaces the one of its name; an import stops at the first block that
// cannot be read and keeps what it imported before.
#include "workspace/layouts/CLayoutInfoManager.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "workspace/layouts/CLayoutInfo.h"

namespace {

// Whether the user lets the imported layout replace the one of the same name.
bool ConfirmLayoutReplacement()
{
    return AfxMessageBox(IDS_REPLACE_LAYOUT, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}

bool CLayoutInfoManager::ImportLayouts(std::span<const std::uint8_t> bytes, bool save, std::uint8_t isDefault,
                                       bool askOnDuplicate, bool resetAspects)
{
    std::size_t position = 0;
    while (position < bytes.size()) {
        auto layout = std::make_unique<CLayoutInfo>();
        bool error = false;
        const std::uint8_t* start = bytes.data() + position;
        const std::uint8_t* end = layout->Read(start, bytes.size() - position, error);
        // A block that takes no bytes would be read again for ever.
        if (error || !layout->IsValid() || end <= start)
            return false;
        position += static_cast<std::size_t>(end - start);
        layout->isDefault = isDefault;

        if (askOnDuplicate && Exists(layout->name) && !ConfirmLayoutReplacement())
            continue;
        const bool listed = RemoveLayout(layout->name, false, true, false);
        if (!IsUidFree(layout->GetUidText()))
            layout->AssignNewUid();
        if (resetAspects) {
            // Screens of kind 2 carry no working area, so their aspects mean nothing.
            for (const auto& screen : layout->screens) {
                if (screen != nullptr && screen->kind != ::Layouts::SCREEN::kNoWorkingAreaKind) {
                    screen->aspectX = 1.0;
                    screen->aspectY = 1.0;
                }
            }
        }
        m_layouts.push_back(std::move(layout));
        ::Layouts::LAYOUTINFO& imported = *m_layouts.back();
        if (save)
            SaveLayout(imported);
        if (!listed)
            m_others.push_back(imported.name);
    }
    return true;
}
