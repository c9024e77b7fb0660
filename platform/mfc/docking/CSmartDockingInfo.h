#pragma once
// The parameters of smart docking, process-wide: the colour key of the guide windows, the
// central group's offset, whether the guide images are alpha-blended and whether the highlight
// takes the theme's caption colour.
#include "platform/base/Types.h"

class CSmartDockingInfo {
public:
    COLORREF m_clrTransparent = RGB(255, 0, 255);
    int m_nCentralGroupOffset = 5;
    BOOL m_bIsAlphaMarkers = FALSE;
    BOOL m_bUseThemeColorInShading = FALSE;

    // The parameters in effect; the program changes them at start-up, before any drag.
    static CSmartDockingInfo& Get()
    {
        static CSmartDockingInfo info;
        return info;
    }
};
