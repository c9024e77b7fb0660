#pragma once
// The class library's process-wide drawing data: the interface scale factor, the interface
// fonts and their text heights, the system colours and brushes that bars and controls paint
// with, the image scales and the width of a vertical scroll bar. Made at first use from the
// system's values.
//
// Threads: the record is one per process and read by every interface thread. It is written only
// by the main interface thread (SetInterfaceScale, SetInterfaceFace, Rebuild, the image-scale
// and menu-shadow setters), at start-up before other interface threads exist or when the
// system's settings change; the scalars those setters change are atomic so that a reader never
// sees half a value. A font or brush swapped out while another thread has it selected stays
// alive with that DC (see Remake in the source).
#include "platform/base/Types.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CFont.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

class CDC;
class CWnd;

class CGlobalData {
public:
    CGlobalData();
    CGlobalData(const CGlobalData&) = delete;
    CGlobalData& operator=(const CGlobalData&) = delete;

    // The interface scale factor S (1.0 at the standard size): the explicit scale when one of 1
    // or more is set, otherwise ScaleOfGuiFontHeight of the default GUI font.
    double GetInterfaceScale() const { return m_interfaceScale.load(std::memory_order_relaxed); }
    // The whole part of the interface scale, at least 1: the factor of the sizes and images that
    // are enlarged pixel by pixel only.
    int GetWholeInterfaceScale() const { return std::max(1, static_cast<int>(GetInterfaceScale())); }
    // The explicit scale set, or 0 when the scale is the system's.
    double GetExplicitScale() const { return m_explicitScale.load(std::memory_order_relaxed); }
    // A scale of 1 or more is taken as it is; anything less returns to the system's scale. The
    // record is rebuilt at the new scale.
    void SetInterfaceScale(double scale);
    // The face every interface font is made in; empty: the system's face. Rebuilds the record.
    void SetInterfaceFace(const std::u16string& face);
    std::u16string GetInterfaceFace() const { return m_face; }
    // The default GUI font's height (negative: a character height) over -11, raised to the next
    // whole number when it lies less than 0.1 below it, and at least 1.
    static double ScaleOfGuiFontHeight(LONG height);

    // Remakes every font at the current scale and face, measures the text heights, reads the
    // system colours again and remakes their brushes; then every visual manager's
    // OnUpdateSystemColors runs (the calling thread's at once, other threads' at their next use
    // of their manager), when this is the process's record.
    void Rebuild();
    // Reads the system colours again and remakes their brushes (part of Rebuild).
    void UpdateSysColors();
    // The bar colours a styled look gives the whole interface (its style's global colours): they
    // and their brushes stand for the system's until UpdateSysColors reads those again.
    struct LookColors {
        COLORREF barText = 0;
        COLORREF barFace = 0;
        COLORREF activeCaption = 0;
        COLORREF barShadow = 0;
        COLORREF barDkShadow = 0;
        COLORREF barLight = 0;
        COLORREF highlight = 0;
        COLORREF highlightText = 0;
    };
    void SetLookColors(const LookColors& colors);
    // Whether the calling thread is the one that writes the record: the application object's
    // thread, or the process's first thread while no application object exists.
    static bool IsWriterThread();

    // The height of a line of the regular font (character height plus external leading), and of
    // the vertical font measured across its lines.
    int GetTextHeight(BOOL horizontal = TRUE) const { return horizontal ? m_nTextHeightHorz : m_nTextHeightVert; }

    // The scale of toolbar and menu images (1.0 unless set; anything below 1 is taken as 1).
    double GetImageScale() const { return m_imageScale.load(std::memory_order_relaxed); }
    void SetImageScale(double scale);
    // The scale of the ribbon elements' images (1.0 unless set; anything below 1 is taken as 1).
    double GetRibbonImageScale() const { return m_ribbonImageScale.load(std::memory_order_relaxed); }
    void SetRibbonImageScale(double scale);
    // Whether popup menus cast a shadow (on unless switched off). The switch that scales images
    // by the display's DPI factor is SetAutomaticImageScaling, beside the other start-up switches.
    BOOL IsMenuShadows() const { return m_menuShadows.load(std::memory_order_relaxed) ? TRUE : FALSE; }
    void EnableMenuShadows(BOOL enable);
    // Whether bars paint onto a composited glass frame. There is no desktop compositor to paint
    // onto, so never.
    BOOL IsDrawOnGlass() const { return FALSE; }

    // Paints the background of `window`'s parent (what the parent's WM_ERASEBKGND draws) into
    // `dc`, whose logical coordinates are `window`'s client coordinates, over the client area or
    // the part of it inside `clip`: a control shows what lies behind it. The rest of `dc` is left
    // alone. FALSE when there is no parent or it erased nothing.
    BOOL DrawParentBackground(CWnd* window, CDC* dc, const RECT* clip = nullptr) const;

    // The menu dot: the radio-item mark as a monochrome bitmap (the dot's pixels 0, the rest 1)
    // of the radio glyph's cell, made on first use at the interface scale of that moment and
    // kept for the process. A menu item given it as its checked image shows a dot when checked.
    HBITMAP GetMenuDotBitmap() const;

    // The system colours bars and controls paint with, and brushes of those they fill with.
    COLORREF clrBtnFace = 0;        // COLOR_BTNFACE
    COLORREF clrBarFace = 0;        // COLOR_BTNFACE
    COLORREF clrBarText = 0;        // COLOR_BTNTEXT
    COLORREF clrBarShadow = 0;      // COLOR_BTNSHADOW
    COLORREF clrBarDkShadow = 0;    // COLOR_3DDKSHADOW
    COLORREF clrBarLight = 0;       // COLOR_3DLIGHT
    COLORREF clrBarHilite = 0;      // COLOR_BTNHIGHLIGHT
    COLORREF clrBtnText = 0;        // COLOR_BTNTEXT
    COLORREF clrHilite = 0;         // COLOR_HIGHLIGHT
    COLORREF clrTextHilite = 0;     // COLOR_HIGHLIGHTTEXT
    COLORREF clrGrayedText = 0;     // COLOR_GRAYTEXT
    COLORREF clrWindow = 0;         // COLOR_WINDOW
    COLORREF clrWindowText = 0;     // COLOR_WINDOWTEXT
    COLORREF clrWindowFrame = 0;    // COLOR_WINDOWFRAME
    COLORREF clrActiveCaption = 0;  // COLOR_ACTIVECAPTION
    COLORREF clrInactiveCaption = 0;     // COLOR_INACTIVECAPTION
    COLORREF clrCaptionText = 0;         // COLOR_CAPTIONTEXT
    COLORREF clrInactiveCaptionText = 0; // COLOR_INACTIVECAPTIONTEXT
    CBrush brBtnFace;
    CBrush brBarFace;
    CBrush brBarShadow;
    CBrush brBarDkShadow;
    CBrush brBarLight;
    CBrush brBarHilite;
    CBrush brHilite;
    CBrush brWindow;
    CBrush brActiveCaption;

    // The message font of the system's non-client metrics, in the interface face when one is
    // set, at the explicit scale when one is set.
    CFont fontRegular;
    // The regular font at two thirds of its height.
    CFont fontSmall;
    // The regular font in bold (FW_BOLD).
    CFont fontBold;
    // The regular font turned to run from top to bottom (escapement 2700, orientation 900), for
    // vertical bars and buttons.
    CFont fontVert;
    // The status font of the system's non-client metrics, made like the regular one, for tooltips.
    CFont fontTooltip;
    // The symbol face "Marlett" (SYMBOL_CHARSET) at the regular font's height, whose characters
    // are the glyphs of caption buttons, arrows ("3" to "6" point left, right, up and down),
    // check and radio marks.
    CFont fontMarlett;
    // SM_CXVSCROLL, in pixels.
    int cxVScroll = 0;

private:
    void UpdateFonts();
    void UpdateTextHeights();

    std::atomic<double> m_explicitScale{0.0};
    std::atomic<double> m_interfaceScale{1.0};
    std::u16string m_face;
    int m_nTextHeightHorz = 0;
    int m_nTextHeightVert = 0;
    std::atomic<double> m_imageScale{1.0};
    std::atomic<double> m_ribbonImageScale{1.0};
    std::atomic<bool> m_menuShadows{true};
    mutable std::once_flag m_menuDotMade;
    mutable CBitmap m_menuDot;
};

// The one instance of the process.
CGlobalData& GetGlobalData();
