#pragma once
// The styled look: every colour it draws with comes from the selected style, a text resource of
// type "STYLE_XML" in the style's resource module, read by OnUpdateSystemColors. Each interface
// thread selects its own style (SetStyle) and keeps its own style module and image prefix. With
// no style loaded, at 8 bits a pixel or less, the gradient look of the base class is drawn.
#include "platform/mfc/CMFCVisualManagerOffice2003.h"

#include <string>

class StyleXmlReader;

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The styles the look ships; Windows7 is the fifth, selected like the others.
    enum Style {
        Office2007_LunaBlue = 0,
        Office2007_ObsidianBlack = 1,
        Office2007_Aqua = 2,
        Office2007_Silver = 3,
        Windows7 = 4,
    };

    CMFCVisualManagerOffice2007() = default;
    ~CMFCVisualManagerOffice2007() override;

    // --- The calling thread's style ------------------------------------------------------------

    // Selects `style` from the current resource module (AfxGetResourceHandle), which becomes the
    // style's module, not owned. FALSE, leaving the selection as it was, when the module holds no
    // "STYLE_XML" resource of the style's name or the number is no style. Selecting the style
    // already selected with its module still there answers TRUE at once. The thread's manager
    // reads the style at its next OnUpdateSystemColors.
    static BOOL SetStyle(Style style);
    [[nodiscard]] static Style GetStyle();
    // Makes `module` the style module; `owned`: it is freed when the style state is cleared.
    static void SetResourceHandle(HINSTANCE module, BOOL owned = FALSE);
    [[nodiscard]] static HINSTANCE GetResourceHandle();
    // Clears the style state: frees an owned module, style 0, no module, no prefix.
    static void CleanStyle();
    // The resource name of a style, e.g. L"BLUE_IDX_OFFICE2007_STYLE"; empty for no style.
    [[nodiscard]] static std::wstring GetStyleResourceID(Style style);
    // The prefix of the style's image resources as the last load read it ("BLUE_" for the blue
    // style's own images).
    [[nodiscard]] static std::wstring GetImagePrefix();

    // --- The look -----------------------------------------------------------------------------

    void OnUpdateSystemColors() override;
    void CleanUp() override;
    // Whether the selected style was read by the last OnUpdateSystemColors.
    [[nodiscard]] BOOL IsStyleLoaded() const { return m_bLoaded; }

    COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state) override;
    COLORREF GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled) override;
    COLORREF GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button) override;
    void OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect) override;
    COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane) override;
    COLORREF GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active) override;
    COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active) override;
    COLORREF GetToolTipTextColor(CMFCToolTipCtrl* toolTip) override;
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                       COLORREF& lineColor) override;

    // The colours a loaded style set (their defaults until then), for the program's themes.
    [[nodiscard]] COLORREF GetMenuBarGradientLightColor() const { return m_clrMenuBarGradientLight; }
    [[nodiscard]] COLORREF GetMenuBarGradientDarkColor() const { return m_clrMenuBarGradientDark; }
    [[nodiscard]] COLORREF GetMenuBarTextNormalColor() const { return m_clrMenuBarBtnText; }
    [[nodiscard]] COLORREF GetMenuBarTextDisabledColor() const { return m_clrMenuBarBtnTextDisabled; }
    [[nodiscard]] COLORREF GetMenuSeparator2Color() const { return m_clrSeparator2; }
    [[nodiscard]] COLORREF GetCaptionActiveTitleTextColor() const { return m_clrAppCaptionActiveTitleText; }
    [[nodiscard]] COLORREF GetCaptionInactiveTitleTextColor() const { return m_clrAppCaptionInactiveTitleText; }
    [[nodiscard]] COLORREF GetCaptionActiveTextColor() const { return m_clrAppCaptionActiveText; }
    [[nodiscard]] COLORREF GetCaptionInactiveTextColor() const { return m_clrAppCaptionInactiveText; }
    [[nodiscard]] COLORREF GetStyleBarFaceColor() const { return m_clrStyleBarFace; }
    [[nodiscard]] COLORREF GetStyleBarTextColor() const { return m_clrStyleBarText; }
    [[nodiscard]] COLORREF GetStatusBarTextNormalColor() const { return m_clrStatusBarText; }
    [[nodiscard]] COLORREF GetStatusBarTextDisabledColor() const { return m_clrStatusBarTextDisabled; }
    [[nodiscard]] COLORREF GetToolTipFillColor() const { return m_clrToolTipFill; }
    [[nodiscard]] BOOL GetToolTipRoundedCorners() const { return m_bToolTipRoundedCorners; }
    [[nodiscard]] int GetMenuBorderSizeValue() const { return m_nMenuBorderSize; }
    [[nodiscard]] CSize GetCaptionButtonConstSize() const { return m_szNcBtnSize; }

protected:
    // Reads the style's sections over the defaults; a section or value that is missing or
    // malformed keeps what was there.
    void LoadStyle(StyleXmlReader& style);

    BOOL m_bLoaded = FALSE;
    COLORREF m_clrStyleBarFace = 0;
    COLORREF m_clrStyleBarText = 0;
    COLORREF m_clrMenuBarGradientLight = 0;
    COLORREF m_clrMenuBarGradientDark = 0;
    COLORREF m_clrMenuBarGradientVertLight = 0;
    COLORREF m_clrMenuBarGradientVertDark = 0;
    COLORREF m_clrMenuBarBtnText = 0;
    COLORREF m_clrMenuBarBtnTextHighlighted = 0;
    COLORREF m_clrMenuBarBtnTextDisabled = 0;
    COLORREF m_clrToolBarBtnText = 0;
    COLORREF m_clrToolBarBtnTextHighlighted = 0;
    COLORREF m_clrToolBarBtnTextDisabled = 0;
    COLORREF m_clrMenuText = 0;
    COLORREF m_clrMenuTextHighlighted = 0;
    COLORREF m_clrMenuTextDisabled = 0;
    COLORREF m_clrSeparator1 = 0;
    COLORREF m_clrSeparator2 = 0;
    COLORREF m_clrStatusBarText = 0;
    COLORREF m_clrStatusBarTextDisabled = 0;
    COLORREF m_clrAppCaptionActiveStart = 0;
    COLORREF m_clrAppCaptionActiveFinish = 0;
    COLORREF m_clrAppCaptionInactiveStart = 0;
    COLORREF m_clrAppCaptionInactiveFinish = 0;
    COLORREF m_clrAppCaptionActiveText = 0;
    COLORREF m_clrAppCaptionInactiveText = 0;
    COLORREF m_clrAppCaptionActiveTitleText = 0;
    COLORREF m_clrAppCaptionInactiveTitleText = 0;
    COLORREF m_clrTabTextActive = 0;
    COLORREF m_clrTabTextInactive = 0;
    COLORREF m_clrToolTipFill = 0;
    COLORREF m_clrToolTipText = 0;
    COLORREF m_clrToolTipBorder = 0;
    BOOL m_bToolTipRoundedCorners = FALSE;
    CSize m_szNcBtnSize;
};
