/*
 * Passes colour questions about a window on to the provider that GetSkinnedControlColors returns
 * for it. The provider is looked up again on every call and nothing is stored here, so callers get
 * its current answer.
 */
#include "ui/controls/ControlColorQueries.h"

#include "ui/controls/CSkinnedControlColors.h"

HBRUSH GetControlBackgroundBrush(CWnd* window)
{
    return GetSkinnedControlColors(window)->GetBackgroundBrush(window);
}

COLORREF GetControlBackgroundColor(CWnd* window)
{
    return GetSkinnedControlColors(window)->GetBackgroundColor(window);
}

COLORREF GetControlSurfaceColor(CWnd* window, bool& alternativeAccent)
{
    // The accent flag goes on by reference, so the provider writes straight into the caller's
    // variable.
    return GetSkinnedControlColors(window)->GetSurfaceColor(window, alternativeAccent);
}

COLORREF GetControlStateColor(CWnd* window, int state, COLORREF normalOverride, COLORREF disabledOverride)
{
    return GetSkinnedControlColors(window)->GetTextColor(window, state, normalOverride, disabledOverride);
}

COLORREF GetControlFrameColor(CWnd* window, int state)
{
    return GetSkinnedControlColors(window)->GetFrameColor(window, state);
}

bool IsDarkLook(CWnd* window)
{
    return GetSkinnedControlColors(window)->IsDarkLook(window);
}
