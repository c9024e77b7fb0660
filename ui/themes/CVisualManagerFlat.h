#pragma once
// The program's base theme: the styled look for bars, menus and panes, with popup menus painted
// flat and, while flat windows are on, the border and caption of top-level windows painted flat
// at the interface scale. Every installed theme derives from it and sets its colours after each
// style load in UpdateFlatColors. One instance per interface thread, made by name when a theme is
// installed there.
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/LogFont.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "ui/themes/FlatCaptionText.h"

#include <string_view>
#include <vector>

class CMFCControlRenderer;
class CSkinnedControlRenderer;

// Where a top-level window's non-client parts lie, in window coordinates (origin at the window's
// top-left corner), for a flat border `border` pixels wide (0: none, as for a maximised window).
struct FlatFrameAreas {
    CRect client;
    // The top, left, bottom and right border strips; none without a border.
    std::vector<CRect> borders;
    // The window less the border, never of negative size.
    CRect inside;
    // From the inside's top down to the client area's top.
    CRect caption;
};
FlatFrameAreas FlatFrameAreasOf(CWnd& window, int border);

// Per channel (a x weight + b x (255 - weight)) / 255, each channel at most 255; weight 0..255
// (255 gives a, 0 gives b).
COLORREF BlendColors(COLORREF a, COLORREF b, int weight);

class CVisualManagerFlat : public CMFCVisualManagerOffice2007 {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CVisualManagerFlat();
    ~CVisualManagerFlat() override;

    // The highlights the thumbnail palette reads; readers fall back to these very values when
    // the thread's manager is no flat theme.
    static constexpr COLORREF kItemHighlight = RGB(192, 219, 255);
    static constexpr COLORREF kStrongHighlight = RGB(255, 230, 137);
    static constexpr COLORREF kLightHighlight = RGB(255, 246, 221);
    COLORREF m_clrItemHighlight = kItemHighlight;
    COLORREF m_clrStrongHighlight = kStrongHighlight;
    COLORREF m_clrLightHighlight = kLightHighlight;

    // The frame colours a new instance starts with.
    static constexpr COLORREF kActiveFrameBorder = RGB(26, 129, 216);
    static constexpr COLORREF kInactiveFrameBorder = RGB(158, 158, 158);
    static constexpr COLORREF kInactiveGlyph = RGB(169, 169, 169);
    static constexpr COLORREF kActiveGlyph = RGB(0, 0, 0);
    static constexpr COLORREF kHotGlyph = RGB(0, 0, 0);
    static constexpr COLORREF kCloseHotGlyph = RGB(255, 255, 255);
    static constexpr COLORREF kHotBackground = RGB(211, 211, 211);
    static constexpr COLORREF kPressedBackground = RGB(204, 204, 204);
    static constexpr COLORREF kCloseHotBackground = RGB(232, 17, 32);
    static constexpr COLORREF kClosePressedBackground = RGB(241, 112, 122);
    // The fill of a highlighted menu item under every flat theme.
    static constexpr COLORREF kMenuItemHighlightFill = RGB(255, 230, 137);
    // The caption height in unscaled pixels while flat windows are on.
    static constexpr int kFlatCaptionHeight = 30;
    // The marker the frames append to their title in pre-release builds, and its colour.
    static constexpr std::wstring_view kNotForClinicalUse = L"NOT FOR CLINICAL USE";
    static constexpr COLORREF kNotForClinicalUseColor = RGB(255, 60, 40);
    // The child identifier of a frame's status bar.
    static constexpr UINT kStatusBarId = 59393;

    // --- The look ---------------------------------------------------------------------------

    // CleanUp, the styled look's load of the thread's style, then UpdateFlatColors.
    void OnUpdateSystemColors() override;
    // Popup menus flat (menu-light fill, the gutter in the bar background); other bars styled.
    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                             BOOL nonClientArea = FALSE) override;
    // One pixel of the menu-item border colour when highlighted or pressed, else of the caption
    // colour.
    void OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed) override;

    // Top-level frames. With flat windows on: the flat caption, rectangular regions, the
    // recorded activation and borders at least the flat border wide; otherwise the styled look.
    BOOL IsOwnerDrawCaption() override;
    BOOL OnSetWindowRegion(CWnd* window, CSize size) override;
    BOOL OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons, CRect rectRedraw) override;
    BOOL OnNcActivate(CWnd* window, BOOL active) override;
    CSize GetSystemBorders(BOOL ribbonPresent) const override;

    // --- Added hooks ------------------------------------------------------------------------

    // The renderers that paint the status bar's background into `window`'s bottom border: the
    // style's STATUSBAR BACK and BACK_EXT. Either may come back null.
    virtual BOOL GetStatusBarRenderers(CWnd* window, CMFCControlRenderer*& back, CMFCControlRenderer*& backExtended);
    // Run at the end of every OnUpdateSystemColors: the caption colour from the style's menu-bar
    // light gradient, the highlighted menu-item fill kMenuItemHighlightFill. Themes call this
    // first and then set their own colours.
    virtual void UpdateFlatColors();

    // --- The calling thread's caption icon and the caption's measures -----------------------

    // While set (not owned), every flat caption of the calling thread shows `icon`; null clears.
    static void SetCaptionIcon(HICON icon);
    // The calling thread's override.
    static HICON* GetCaptionIconOverride();
    // trunc(S x kFlatCaptionHeight) while flat windows are on, else the system caption height.
    static int GetCaptionHeight();
    // Whether flat windows are on in this process (the "FlatWindow" setting, kept for the run).
    static bool IsFlatWindowOn();

    // --- Colours the themes set -------------------------------------------------------------

    COLORREF GetCaptionColor() const { return m_clrCaption; }
    void SetCaptionColor(COLORREF colour) { m_clrCaption = colour; }
    COLORREF GetActiveFrameBorderColor() const { return m_clrActiveFrameBorder; }
    COLORREF GetInactiveFrameBorderColor() const { return m_clrInactiveFrameBorder; }
    COLORREF GetInactiveGlyphColor() const { return m_clrInactiveGlyph; }
    COLORREF GetActiveGlyphColor() const { return m_clrActiveGlyph; }
    COLORREF GetHotGlyphColor() const { return m_clrHotGlyph; }
    COLORREF GetCloseHotGlyphColor() const { return m_clrCloseHotGlyph; }
    COLORREF GetHotBackgroundColor() const { return m_clrHotBackground; }
    COLORREF GetPressedBackgroundColor() const { return m_clrPressedBackground; }
    COLORREF GetCloseHotBackgroundColor() const { return m_clrCloseHotBackground; }
    COLORREF GetClosePressedBackgroundColor() const { return m_clrClosePressedBackground; }

    // The styled look's caption-font values stay reachable beside the flat caption font.
    using CMFCVisualManagerOffice2007::GetCaptionFont;

    // The state a caption button is drawn in.
    enum CaptionButtonState { CaptionButtonNormal = 0, CaptionButtonHot = 1, CaptionButtonPressed = 2 };

protected:
    // --- The caption painting (CVisualManagerFlatCaption.cpp) -------------------------------

    // Paints the caption of `window` into `rectCaption` of `dc` (window coordinates): the
    // caption colour, the icon in its cell (none without `icon`), the caption buttons, the text.
    void DrawFlatCaption(CDC* dc, CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons,
                         const CRect& rectCaption, HICON icon, const FlatCaptionText& text, BOOL active,
                         BOOL maximized);
    // One caption button; `command` is SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE, any
    // other draws nothing, as does an empty rectangle.
    void DrawCaptionButton(CDC* dc, CRect rect, UINT command, CaptionButtonState state, BOOL active);
    COLORREF GetCaptionButtonBackColor(UINT command, CaptionButtonState state, BOOL active) const;
    COLORREF GetCaptionButtonGlyphColor(UINT command, CaptionButtonState state, BOOL active) const;
    // The caption-button style for the interface scale, fetched once per instance; null when it
    // does not load (the glyphs are then drawn with lines).
    CSkinnedControlRenderer* GetCaptionButtonRenderer();
    // The regular interface font at half the caption height; remade only when its description
    // changes.
    CFont* GetCaptionFont();
    // The title and document parts into `rectText`, in the style's caption colours by activation.
    void DrawCaptionTitle(CDC* dc, CRect rectText, const FlatCaptionText& text, BOOL active);
    // `text` in `color`, its kNotForClinicalUse marker in kNotForClinicalUseColor.
    void DrawCaptionText(CDC* dc, CRect rect, std::wstring_view text, COLORREF color, UINT format);
    // The icon cell: a square as wide as the caption is high at its left end.
    CRect GetCaptionIconRect(const CRect& rectCaption) const;
    // The thread's caption-icon override, else the window's WM_GETICON answer for `size`
    // (ICON_SMALL or ICON_BIG).
    HICON GetWindowIconHandle(CWnd* window, WPARAM size) const;
    // The icon the caption of `window` shows; null for none. A converted copy is handed over in
    // `copy` (the answer is then its handle) and goes when the caller drops it.
    HICON GetCaptionIcon(CWnd* window, platform::GdiHandle<HICON, &DestroyIcon>& copy) const;

    // The status bar's background in the bottom border, level with the frame's status bar.
    void DrawStatusBarStrip(CDC& dc, CWnd& window, const CRect& inside, BOOL active);

    // --- Members ----------------------------------------------------------------------------

    // Caption background and the caption buttons' at rest; set by UpdateFlatColors.
    COLORREF m_clrCaption = 0;
    // The caption font and the description it was made from.
    CFont m_flatCaptionFont;
    LOGFONTW m_flatCaptionFontFrom{};
    COLORREF m_clrActiveFrameBorder = kActiveFrameBorder;
    COLORREF m_clrInactiveFrameBorder = kInactiveFrameBorder;
    COLORREF m_clrInactiveGlyph = kInactiveGlyph;
    COLORREF m_clrActiveGlyph = kActiveGlyph;
    COLORREF m_clrHotGlyph = kHotGlyph;
    COLORREF m_clrCloseHotGlyph = kCloseHotGlyph;
    COLORREF m_clrHotBackground = kHotBackground;
    COLORREF m_clrPressedBackground = kPressedBackground;
    COLORREF m_clrCloseHotBackground = kCloseHotBackground;
    COLORREF m_clrClosePressedBackground = kClosePressedBackground;
    // The loaded caption-button style; the thread's renderer cache owns it.
    CSkinnedControlRenderer* m_captionButtonRenderer = nullptr;
    bool m_captionButtonRendererFetched = false;
};
