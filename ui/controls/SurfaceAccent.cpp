#include "ui/controls/SurfaceAccent.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

#include <cstring>

COLORREF SolidBrushColor(HBRUSH brush, COLORREF fallback)
{
    LOGBRUSH description{};
    if (brush == nullptr || GetObjectW(brush, sizeof(description), &description) != sizeof(description) ||
        description.lbStyle != BS_SOLID)
        return fallback;
    return description.lbColor;
}

COLORREF BarFaceBrushColor()
{
    CGlobalData& global = GetGlobalData();
    return SolidBrushColor(static_cast<HBRUSH>(global.brBarFace.GetSafeHandle()), global.clrBarFace);
}

bool IsOwnLookActive()
{
    const char* name = CMFCVisualManager::GetInstance()->GetRuntimeClass()->m_lpszClassName;
    for (const char* look : {"CVisualManagerDark", "CVisualManagerBlue", "CVisualManagerSilver"}) {
        if (std::strcmp(name, look) == 0)
            return true;
    }
    return false;
}
