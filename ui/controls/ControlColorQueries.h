#pragma once
// The colour questions every skinned control asks about its window, each answered by the window's
// colour provider (GetSkinnedControlColors).
#include "platform/base/Types.h"

class CWnd;

// The brush of the surface the control is painted on; null when there is none.
HBRUSH GetControlBackgroundBrush(CWnd* window);
// The colour of that brush (COLOR_BTNFACE when there is none or it is not solid).
COLORREF GetControlBackgroundColor(CWnd* window);
// The colour of the surface around the control, kNoControlColor for none, and whether the
// alternative (orange) accent applies there.
COLORREF GetControlSurfaceColor(CWnd* window, bool& alternativeAccent);
// The text colour of the control in a state; an override is used when it is not kNoControlColor.
COLORREF GetControlStateColor(CWnd* window, int state, COLORREF normalOverride, COLORREF disabledOverride);
// The text or line colour of a state (4: disabled), kNoControlColor when the look gives none.
COLORREF GetControlFrameColor(CWnd* window, int state);
// Whether the window belongs to a dark-look surface.
bool IsDarkLook(CWnd* window);
