#pragma once
// Where a skinned control gets the colours it paints with: the background behind it, the surface
// it stands on, its text and frame colours by state, and whether it sits in a dark-look window.
// A window that decides these for the controls inside it derives from this class as a second
// base beside its window class and overrides some operations; every other control is served by
// the process-wide default provider, which walks up the control's parent windows.
//
// State numbers are those of the control styles: 4 is a disabled control, 2 and 3 have colours
// of their own under the dark look, every other number is a normal state. Interface threads
// only, each with its own windows; nothing is cached, so a change of look shows at the next paint.
#include "platform/base/Types.h"

class CWnd;

// A colour that is not given: the control keeps the colour its style defines.
inline constexpr COLORREF kNoControlColor = 0xFFFFFFFF;

class CSkinnedControlColors {
public:
    CSkinnedControlColors() = default;
    CSkinnedControlColors(const CSkinnedControlColors&) = delete;
    CSkinnedControlColors& operator=(const CSkinnedControlColors&) = delete;
    virtual ~CSkinnedControlColors();

    // The colour of the background brush; COLOR_BTNFACE of the global data when there is no
    // brush or it is not solid.
    virtual COLORREF GetBackgroundColor(CWnd* control);
    // The brush of the surface the control is painted on; null when no window of its chain has one.
    virtual HBRUSH GetBackgroundBrush(CWnd* control);
    // The colour of the surface around the control, kNoControlColor for none; `alternativeAccent`
    // tells whether the surface is the look's own face, on which the alternative (orange) accent
    // is drawn.
    virtual COLORREF GetSurfaceColor(CWnd* control, bool& alternativeAccent);
    // A brightness level of the state (or a colour for disabled controls outside the dark look),
    // 0xFFFFFFFF for none.
    virtual DWORD GetStateLevel(CWnd* control, int state);
    // The text colour of a state: `disabledColor` for state 4 and `normalColor` for the others
    // when they are not kNoControlColor, else the look's.
    virtual COLORREF GetTextColor(CWnd* control, int state, COLORREF normalColor, COLORREF disabledColor);
    // The text or line colour of a state; kNoControlColor leaves the style's own frame.
    virtual COLORREF GetFrameColor(CWnd* control, int state);
    // Whether the control belongs to a dark-look surface.
    virtual bool IsDarkLook(CWnd* control);
};

// The provider of a control: the control itself when it is one, else its parent when that is
// one, else the process-wide default provider. Never null.
CSkinnedControlColors* GetSkinnedControlColors(CWnd* control);
