/*
 * Reads the colour out of a GDI brush, with a fallback for when there is none to read, and
 * recognises three looks by their runtime class. The bar-face query passes the global brush
 * through the same reader.
 */
#include "ui/controls/SurfaceAccent.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/themes/CVisualManagerBlue.h"
#include "ui/themes/CVisualManagerDark.h"
#include "ui/themes/CVisualManagerSilver.h"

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
    const CRuntimeClass* look = CMFCVisualManager::GetInstance()->GetRuntimeClass();
    // Compares the addresses of the class records, so a look merely derived from one of these does
    // not count.
    return look == &CVisualManagerDark::kRuntimeClass || look == &CVisualManagerBlue::kRuntimeClass ||
           look == &CVisualManagerSilver::kRuntimeClass;
}
