#pragma once
// The program's grey theme (look 5, "Radiology (dark)"). The frames, bars, menus and status bars
// of the dark frames are drawn from the dark scheme; windows that stand outside them (stand-alone
// dialogs without dark look, waveform views without dark look, windows without a frame above
// them) are drawn with the light set the same scheme carries in its extra sections. So most of
// the drawing hooks first ask UsesLightSet of the window concerned.
//
// A light-set renderer or image list that the scheme did not give is empty, and the hook then
// draws what the styled look draws. Every hook keeps the styled look's drawing at 8 bits a pixel
// or less and while no style is loaded.
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CPen.h"
#include "ui/themes/CVisualManagerFlat.h"
#include "ui/themes/DarkLightSet.h"
#include "ui/themes/DarkSchemeLoader.h"

class CMFCToolBarMenuButton;
class CWnd;

class CVisualManagerDark : public CVisualManagerFlat {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CVisualManagerDark() = default;
    ~CVisualManagerDark() override;

    // Whether `window` is drawn with the light set: the first of its ancestors (itself included)
    // that decides answers. A top-level skinned dialog: its dark look is off; a waveform view:
    // its dark-look flag is off; a generic, working-area or mammography secondary frame: dark.
    // No deciding ancestor, or null: the light set.
    static bool UsesLightSet(CWnd* window);

    // Selects the dark scheme for the calling thread from the current resource module: FALSE,
    // changing nothing, when the module has no "DARK_IDX_OFFICE2007_STYLE" of type "STYLE_XML";
    // else the style state is cleared (style 0) and the module becomes the style module, which
    // the manager does not free.
    static BOOL SelectStyle();

    // The background of edit and static controls of dark dialogs and pane dialogs, and its brush
    // (RGB(41,41,41) once the dark scheme was read; 0 and no brush before).
    COLORREF GetDarkEditBackgroundColor() const { return m_scheme.editBackground; }
    CBrush& GetDarkEditBackgroundBrush() { return m_scheme.editBackgroundBrush; }
    // The two colours of a page button's frame (the scheme's MENU/Separator2).
    COLORREF GetPageButtonBorderLightColor() const { return m_scheme.pageButtonBorderLight; }
    COLORREF GetPageButtonBorderDarkColor() const { return m_scheme.pageButtonBorderDark; }
    // The colours, objects and pictures of windows drawn with the light set; the white toolbar
    // separator pen among them is drawn with by the waveform window's buttons too.
    const DarkLightSet& GetLightSet() const { return m_lightSet; }
    // The two pens of a toolbar separator in the dark windows, in the order the separator
    // drawing passes them: the line, then the lighter one below it.
    CPen& GetToolbarSeparatorPen() { return m_penToolbarSeparatorDark; }
    CPen& GetToolbarSeparatorLightPen() { return m_penToolbarSeparatorLight; }

    // --- Colours --------------------------------------------------------------------------------

    // The flat theme's colours, the Office XP colours made grey, then the dark scheme over them.
    void OnUpdateSystemColors() override;
    // Releases the light set and what else the dark scheme gave, then what the styled look made.
    void CleanUp() override;
    void UpdateFlatColors() override;

    // --- Bars, menus and status bars (CVisualManagerDarkBars.cpp, CVisualManagerDarkMenus.cpp) -

    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                             BOOL nonClientArea = FALSE) override;
    void OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect) override;
    void OnDrawSeparator(CDC* dc, CBasePane* bar, CRect rect, BOOL horizontal) override;
    void OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style) override;
    COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane) override;
    void OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox) override;
    void OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state) override;
    void OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor) override;
    COLORREF GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button) override;
    COLORREF GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled) override;
    void OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight, BOOL isRadio) override;
    void OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton, BOOL highlight,
                              BOOL disabled) override;
    COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state) override;
    void OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed) override;
    BOOL GetStatusBarRenderers(CWnd* window, CMFCControlRenderer*& back, CMFCControlRenderer*& backExtended) override;

    // --- Controls on bars, tabs, spins (CVisualManagerDarkControls.cpp) ---------------------------

    void OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                               CMFCToolBarComboBoxButton* button) override;
    // The drop-down arrow of a toolbar menu button, in the dark arrow states.
    void OnDrawToolBarDropDownArrow(CDC* dc, CRect rect, BOOL highlighted, BOOL pushed, BOOL disabled,
                                    CMFCToolBarMenuButton* button) override;
    void OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted, BOOL pressed,
                              BOOL disabled) override;
    void GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    COLORREF OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                    BOOL disabled, BOOL hasDropDownArrow, BOOL isSysButton) override;
    void OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl* spin) override;
    void DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state, BOOL customize,
                             BOOL moreButtons) override;
    COLORREF GetToolbarGradientDarkColor(CWnd* window) const override;
    COLORREF GetToolbarGradientLightColor(CWnd* window) const override;
    COLORREF GetToolbarDisabledColor(CWnd* window) const override;
    COLORREF GetToolbarGradientVertDarkColor(CWnd* window) const override;
    COLORREF GetToolbarGradientVertLightColor(CWnd* window) const override;
    COLORREF GetCustomizeButtonGradientDarkColor(CWnd* window) const override;
    COLORREF GetCustomizeButtonGradientLightColor(CWnd* window) const override;
    COLORREF GetToolbarBottomLineColor(CWnd* window) const override;

protected:
    // Takes the Office XP colours as greys of the window and bar face colours (above 8 bits a
    // pixel).
    void ApplyGreyOfficeXpColors();

    // Whether the hooks draw dark: a style is loaded, the screen shows more than 8 bits a pixel
    // and the dark scheme was read (without it the light set is empty and the styled look
    // answers).
    bool DrawsDark() const;
    // Whether `window` is drawn with the light set and the scheme gave one.
    bool DrawsLight(CWnd* window) const;

    // The edit background and the page-button frame colours the scheme gave.
    DarkSchemeResult m_scheme;
    DarkLightSet m_lightSet;
    bool m_darkSchemeLoaded = false;
    // The two lines of a toolbar separator in the dark windows, made from the toolbar's
    // bottom-line colour: the line itself and a lighter one beside it.
    CPen m_penToolbarSeparatorDark;
    CPen m_penToolbarSeparatorLight;
};
