#pragma once
// The class library's process-wide drawing data: the interface scale factor, the interface
// fonts, the system colours and brushes that bars and controls paint with, and the width of a
// vertical scroll bar. Made at first use from the system's values; changed by the main
// interface thread at start-up (SetInterfaceScale) or when the system's colours change
// (UpdateSysColors), and read by every interface thread.
#include "platform/base/Types.h"
#include "platform/mfc/CBrush.h"
#include "platform/mfc/CFont.h"

class CDC;
class CWnd;

class CGlobalData {
public:
    CGlobalData();
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // The interface scale factor S (1.0 at the standard size): the explicit scale when one of 1
    // or more is set, otherwise ScaleOfGuiFontHeight of the default GUI font.
    [[nodiscard]] double GetInterfaceScale() const { return m_interfaceScale; }
    // A scale of 1 or more is taken as it is; anything less returns to the system's scale. The
    // fonts are made anew at the new scale.
    void SetInterfaceScale(double scale);
    // The default GUI font's height (negative: a character height) over -11, raised to the next
    // whole number when it lies less than 0.1 below it, and at least 1.
    [[nodiscard]] static double ScaleOfGuiFontHeight(LONG height);

    // Reads the system colours again and remakes their brushes.
    void UpdateSysColors();

    // Paints the background of `window`'s parent (what the parent's WM_ERASEBKGND draws) into
    // `dc`, whose logical coordinates are `window`'s client coordinates, over the client area or
    // the part of it inside `clip`: a control shows what lies behind it. The rest of `dc` is left
    // alone. FALSE when there is no parent or it erased nothing.
    BOOL DrawParentBackground(CWnd* window, CDC* dc, const RECT* clip = nullptr) const;

    COLORREF clrBtnFace = 0;
    COLORREF clrBarFace = 0;
    COLORREF clrBarText = 0;
    CBrush brBtnFace;
    CBrush brBarFace;
    // The message font of the system's non-client metrics, at the explicit scale when one is set.
    CFont fontRegular;
    // The regular font at two thirds of its height.
    CFont fontSmall;
    // SM_CXVSCROLL, in pixels.
    int cxVScroll = 0;

private:
    void UpdateFonts();

    double m_explicitScale = 0;
    double m_interfaceScale = 1;
};

// The one instance of the process.
CGlobalData& GetGlobalData();
