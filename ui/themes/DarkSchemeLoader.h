#pragma once
// Reads the dark theme's scheme "DARK_IDX_OFFICE2007_STYLE" over the styled look: the base
// sections as the selected style's are read, and beside them the extra sections of the light
// variant into a DarkLightSet.
#include "platform/mfc/core/CBrush.h"
#include "ui/themes/DarkLightSet.h"

class CMFCVisualManagerOffice2007;

// What the dark theme keeps of a load beyond the look's own values.
struct DarkSchemeResult {
    DarkSchemeResult() = default;
    DarkSchemeResult(const DarkSchemeResult&) = delete;
    DarkSchemeResult& operator=(const DarkSchemeResult&) = delete;

    // Releases the brush and sets the colours back to 0, as before any load.
    void Clear();

    // The background of edit and static controls in dark windows, and its brush (made whenever
    // the scheme was loaded).
    COLORREF editBackground = 0;
    CBrush editBackgroundBrush;
    // The two colours of a page button's frame: the scheme's MENU/Separator2.
    COLORREF pageButtonBorderLight = 0;
    COLORREF pageButtonBorderDark = 0;
};

// Reads the scheme from the style module recorded for the thread's style (the blue style is
// selected first when none is), with that module made the resource module meanwhile and the one
// before given back. `lightSet` and `result` are cleared first. True when the scheme was loaded (VERSION/NUMBER
// 2007): the caller then runs its flat colours again, so that they win over the scheme's. A
// missing scheme changes nothing more; one of another version leaves the look at its defaults, as
// the look's own reading does.
bool LoadDarkScheme(CMFCVisualManagerOffice2007& manager, DarkLightSet& lightSet, DarkSchemeResult& result);
