/*
 * Starts from the bar shadow colour and, when a visual manager exists, lets its tab-frame colours
 * replace it.
 */
#include "toolspanel/panel/TabFrameOutlineColour.h"

#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

namespace toolspanel {

COLORREF TabFrameOutlineColour()
{
    COLORREF outline = GetGlobalData().clrBarShadow;
    if (CMFCVisualManager* look = CMFCVisualManager::GetInstance(); look != nullptr) {
        COLORREF black, highlight, face, darkShadow, light;
        CBrush* faceBrush = nullptr;
        CBrush* blackBrush = nullptr;
        // Only the first colour is kept; the others are there because the call fills them all by
        // reference.
        look->GetTabFrameColors(nullptr, outline, black, highlight, face, darkShadow, light, faceBrush, blackBrush);
    }
    return outline;
}

}
