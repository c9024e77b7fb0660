#pragma once
// The styled look: every colour and picture it draws with comes from the selected style, a text
// resource of type "STYLE_XML" in the style's resource module, read by OnUpdateSystemColors with
// the "PNG" pictures it names (StyleImageTable.h). Each interface thread selects its own style
// (SetStyle) and keeps its own style module and image prefix. With no style loaded, at 8 bits a
// pixel or less, the gradient look of the base class is drawn; so is any element whose picture
// was missing or damaged.
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "platform/mfc/looks/StyleImageSet.h"
#include "platform/mfc/looks/StyleSectionColors.h"
#include "platform/mfc/looks/StyleSectionListener.h"

#include <optional>
#include <string>

class StyleXmlReader;

class CMFCVisualManagerOffice2007 : public CMFCVisualManagerOffice2003 {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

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
    static Style GetStyle();
    // Makes `module` the style module, its pictures named with the style's own prefix until its
    // style names another; `owned`: it is freed when the style state is cleared.
    static void SetResourceHandle(HINSTANCE module, BOOL owned = FALSE);
    static HINSTANCE GetResourceHandle();
    // Clears the style state: frees an owned module, style 0, no module, no prefix.
    static void CleanStyle();
    // The resource name of a style, e.g. L"BLUE_IDX_OFFICE2007_STYLE"; empty for no style.
    static std::wstring GetStyleResourceID(Style style);
    // The prefix of the style's image resources as the last load read it ("BLUE_" for the blue
    // style's own images).
    static std::wstring GetImagePrefix();

    // --- The look -----------------------------------------------------------------------------

    void OnUpdateSystemColors() override;
    void CleanUp() override;
    // Whether the selected style was read by the last OnUpdateSystemColors: its VERSION/NUMBER
    // is 2007.
    BOOL IsStyleLoaded() const { return m_bLoaded; }
    // The style's VERSION/TYPE (20 until read; a value below 10 is taken ten times).
    int GetStyleType() const { return m_nType; }

    COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state) override;
    COLORREF GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled) override;
    COLORREF GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button) override;
    void OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect) override;
    void OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor) override;
    void OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight, BOOL isRadio) override;
    void OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton, BOOL highlight,
                              BOOL disabled) override;
    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                             BOOL nonClientArea = FALSE) override;
    void OnDrawBarBorder(CDC* dc, CBasePane* bar, CRect& rect) override;
    void OnDrawBarGripper(CDC* dc, CRect rectGripper, BOOL horizontal, CBasePane* bar) override;
    void OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state) override;
    void OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                               CMFCToolBarComboBoxButton* button) override;
    void OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted, BOOL pressed,
                              BOOL disabled) override;
    COLORREF OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                    BOOL disabled, BOOL hasDropDownArrow, BOOL isSysButton) override;
    // A page button is drawn with the state image of the style's page-button picture (normal,
    // highlighted, pressed, highlighted and pressed) and written in the page-button text of its
    // state; without the picture it is filled as in the plain look.
    void OnFillOutlookPageButton(CDC* dc, const CRect& rect, BOOL highlighted, BOOL pressed,
                                 COLORREF& textColor) override;
    void OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style) override;
    void OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox) override;
    COLORREF OnFillRibbonButton(CDC* dc, CMFCRibbonButton* button) override;
    void OnDrawRibbonButtonBorder(CDC* dc, CMFCRibbonButton* button) override;
    COLORREF GetRibbonStatusBarTextColor(CMFCRibbonBaseElement* element) override;
    COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane) override;
    COLORREF GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active) override;
    COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active) override;
    // Pane captions of this look stand three pixels taller than the caption font.
    int GetDockingPaneCaptionExtraHeight() const override { return kDockingPaneCaptionExtraHeight; }
    static constexpr int kDockingPaneCaptionExtraHeight = 3;
    COLORREF GetToolTipTextColor(CMFCToolTipCtrl* toolTip) override;
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                       COLORREF& lineColor) override;

    // Top-level frames (CMFCVisualManagerOffice2007Caption.cpp). With a style loaded on a screen
    // of more than 8 bits a pixel the look draws their caption and border itself: the border
    // from MAINWND/BORDER, the caption from MAINWND/CAPTION (its BORDER picture, or the Start to
    // Finish gradient), the window's icon, the caption buttons from the style's glyphs and the
    // title. Otherwise each hook gives the plain look's answer and the default frame is drawn.
    BOOL IsOwnerDrawCaption() override;
    // Rounded top corners of kFrameCornerRadius; no region for a maximised window.
    BOOL OnSetWindowRegion(CWnd* window, CSize size) override;
    BOOL OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons, CRect rectRedraw) override;
    // Records the window's look (inactive while disabled, active while it stays active) and
    // paints its frame again.
    BOOL OnNcActivate(CWnd* window, BOOL active) override;
    // The frame picture's side widths.
    CSize GetSystemBorders(BOOL ribbonPresent) const override;
    // While the look draws frames, the style's caption button size (MAINWND/CAPTION/BUTTONS,
    // NORMAL or SMALL ConstSize); otherwise the plain look's.
    CSize GetNcBtnSize(BOOL small) const override;
    // The radius of a frame region's top corners.
    static constexpr int kFrameCornerRadius = 4;

    // The colours a loaded style set (their defaults until then), for the program's themes.
    COLORREF GetMenuBarGradientLightColor() const { return m_clrMenuBarGradientLight; }
    COLORREF GetMenuBarGradientDarkColor() const { return m_clrMenuBarGradientDark; }
    COLORREF GetMenuBarTextNormalColor() const { return m_clrMenuBarBtnText; }
    COLORREF GetMenuBarTextDisabledColor() const { return m_clrMenuBarBtnTextDisabled; }
    COLORREF GetMenuSeparator2Color() const { return m_clrSeparator2; }
    COLORREF GetCaptionActiveTitleTextColor() const { return m_clrAppCaptionActiveTitleText; }
    COLORREF GetCaptionInactiveTitleTextColor() const { return m_clrAppCaptionInactiveTitleText; }
    COLORREF GetCaptionActiveTextColor() const { return m_clrAppCaptionActiveText; }
    COLORREF GetCaptionInactiveTextColor() const { return m_clrAppCaptionInactiveText; }
    COLORREF GetStyleBarFaceColor() const { return m_globals.barFace; }
    COLORREF GetStyleBarTextColor() const { return m_globals.barText; }
    COLORREF GetStatusBarTextNormalColor() const { return m_clrStatusBarText; }
    COLORREF GetStatusBarTextDisabledColor() const { return m_clrStatusBarTextDisabled; }
    COLORREF GetToolTipFillColor() const { return m_toolTip.fill; }
    BOOL GetToolTipRoundedCorners() const { return m_toolTip.roundedCorners; }
    int GetMenuBorderSizeValue() const { return m_nMenuBorderSize; }
    CSize GetCaptionButtonConstSize() const { return m_szNcBtnSize; }
    CSize GetSmallCaptionButtonConstSize() const { return m_szNcBtnSizeSmall; }
    CSize GetCaptionButtonIconSize() const { return m_szNcIconSize; }
    CSize GetSmallCaptionButtonIconSize() const { return m_szNcIconSizeSmall; }
    BOOL GetCaptionTextCenter() const { return m_bCaptionTextCenter; }
    COLORREF GetMainClientAreaColor() const { return m_clrMainClientArea; }
    COLORREF GetMenuGroupBackgroundColor() const { return m_clrMenuGroupBackground; }
    COLORREF GetMenuGroupTextColor() const { return m_clrMenuGroupText; }
    COLORREF GetMenuSeparator1Color() const { return m_clrSeparator1; }
    COLORREF GetMenuTextNormalColor() const { return m_clrMenuText; }
    COLORREF GetMenuTextHighlightedColor() const { return m_clrMenuTextHighlighted; }
    COLORREF GetMenuTextDisabledColor() const { return m_clrMenuTextDisabled; }
    COLORREF GetMenuBarGradientVertLightColor() const { return m_clrMenuBarGradientVertLight; }
    COLORREF GetMenuBarGradientVertDarkColor() const { return m_clrMenuBarGradientVertDark; }
    COLORREF GetMenuBarTextHighlightedColor() const { return m_clrMenuBarBtnTextHighlighted; }
    COLORREF GetToolBarTextNormalColor() const { return m_clrToolBarBtnText; }
    COLORREF GetToolBarTextHighlightedColor() const { return m_clrToolBarBtnTextHighlighted; }
    COLORREF GetToolBarTextDisabledColor() const { return m_clrToolBarBtnTextDisabled; }
    COLORREF GetStatusBarTextExtendedDisabledColor() const { return m_clrStatusBarTextExtendedDisabled; }
    COLORREF GetCaptionActiveStartColor() const { return m_clrAppCaptionActiveStart; }
    COLORREF GetCaptionActiveFinishColor() const { return m_clrAppCaptionActiveFinish; }
    COLORREF GetCaptionInactiveStartColor() const { return m_clrAppCaptionInactiveStart; }
    COLORREF GetCaptionInactiveFinishColor() const { return m_clrAppCaptionInactiveFinish; }
    const StyleGlobalColors& GetStyleGlobalColors() const { return m_globals; }
    const StyleToolTipValues& GetStyleToolTip() const { return m_toolTip; }
    const StyleCaptionFont& GetCaptionFont() const { return m_captionFont; }
    const StyleMenuImageColors& GetMenuImageColors() const { return m_menuImageColors; }
    const StyleCaptionBarColors& GetCaptionBarColors() const { return m_captionBar; }
    const StyleEditColors& GetEditColors() const { return m_edit; }
    const StyleComboColors& GetComboColors() const { return m_combo; }
    const StyleTaskColors& GetTaskColors() const { return m_task; }
    const StyleTabColors& GetStyleTabColors() const { return m_tabs; }
    const StyleHeaderColors& GetHeaderColors() const { return m_header; }
    const StyleRibbonColors& GetRibbonColors() const { return m_ribbon; }
    const StyleOutlookColors& GetOutlookColors() const { return m_outlook; }
    const StylePopupColors& GetPopupColors() const { return m_popup; }

    // The style's images (one per row of kStyleImageElements): the renderer or list of
    // `path` and `element`, empty when the style gave none; null for a name the table lacks or
    // of the other kind.
    CMFCControlRenderer* GetStyleRenderer(std::string_view path, std::string_view element);
    CMFCToolBarImages* GetStyleImages(std::string_view path, std::string_view element);

    // --- Schemes of the program's themes, read over or beside the selected style ---------------

    // The text of the "STYLE_XML" resource `resource` of `module`; none when it is missing or
    // larger than any style text is allowed to be.
    static std::optional<std::string> FindStyleText(HINSTANCE module, const wchar_t* resource);
    // Reads the style text `resource` of `module` as OnUpdateSystemColors reads the selected
    // style, in its place: every picture is emptied and every value set back to its default
    // (TYPE to `defaultType`), then the text is read with `defaultPrefix` as the image prefix
    // until its VERSION names another, which becomes the thread's image prefix. `listener`, when
    // given, is told after each section of StyleSectionPoint. FALSE, and nothing changed, when
    // the display has 256 colours or fewer or the resource is missing, too large or holds no
    // STYLE; else whether the style was loaded (its VERSION/NUMBER is 2007).
    BOOL LoadStyleResource(HINSTANCE module, const wchar_t* resource, const std::wstring& defaultPrefix,
                           int defaultType, StyleSectionListener* listener);
    // Takes `element` out of `section` and makes from it, with the picture `prefix` +
    // `identifier` of `module`, the renderer or list of the row `path`/`element` in place of the
    // style's. FALSE, keeping the style's, when the table has no such row, the element is
    // missing or malformed, or the picture is absent or too small for one image.
    BOOL ReplaceStyleImage(StyleXmlReader& section, std::string_view path, std::string_view element,
                           std::string_view identifier, HINSTANCE module, const std::wstring& prefix);
    // The number of one-pixel rings inside a popup menu's outer frame.
    void SetMenuBorderSize(int size) { m_nMenuBorderSize = size; }
    void SetStyleType(int type) { m_nType = type; }
    void SetStyleLoaded(BOOL loaded) { m_bLoaded = loaded; }
    // The style's toolbar bottom line (its default until read), whatever window a theme would
    // give another for.
    COLORREF GetToolBarBottomLineValue() const { return m_clrToolBarBottomLine; }

protected:
    // Called by LoadStyle after each section a theme extends (StyleSectionPoint); tells the
    // listener of the load in progress, if any. A look that reads sections of its own overrides
    // it.
    virtual void OnStyleSectionRead(StyleSectionPoint point, StyleXmlReader* parent, HINSTANCE module,
                                    const std::wstring& prefix);

    // Reads the style's sections over the defaults; a section or value that is missing or
    // malformed keeps what was there. Nothing past VERSION is read unless its NUMBER is 2007.
    // `prefix` comes in as the style's default image prefix and leaves as the one VERSION gave.
    void LoadStyle(StyleXmlReader& style, HINSTANCE module, std::wstring& prefix);
    void LoadRibbon(StyleXmlReader& ribbon, HINSTANCE module, const std::wstring& prefix);
    // The values every style value falls back to.
    void SetStyleDefaults();
    // The renderer or list of row `index` when the style gave a usable one, else null.
    CMFCControlRenderer* LoadedRenderer(std::size_t index);
    CMFCToolBarImages* LoadedImages(std::size_t index);
    // The menu border in the style's colours (the gradient look's without a style).
    void DrawMenuBorderColours(CDC* dc, CMFCPopupMenu* menu, CRect rect);
    void DrawComboDropButtonFace(CDC* dc, CRect rect, CMFCControlRenderer& face, BOOL disabled, BOOL dropped, BOOL hot);
    // The renderer a ribbon button is drawn with (a status pane, a group's first, middle, last
    // or only button, a plain button), when the style gave it.
    CMFCControlRenderer* RibbonButtonRenderer(CMFCRibbonButton* button);
    // Whether drawing goes through the style's images and colours.
    bool DrawsStyle() const { return m_bLoaded != FALSE; }
    // Whether frames get the style's caption and border: a style is loaded and the screen shows
    // more than 8 bits a pixel.
    bool DrawsFrames() const { return m_bLoaded != FALSE && IsHighColorDisplay() != FALSE; }

    // The row of the caption buttons' glyphs, which the style sizes apart and the frames draw.
    static constexpr std::size_t kCaptionGlyphs = StyleImageIndex("MAINWND/CAPTION/BUTTONS/NORMAL", "IconSize");

    BOOL m_bLoaded = FALSE;
    int m_nType = 20;
    // The listener of the LoadStyleResource in progress; null otherwise.
    StyleSectionListener* m_sectionListener = nullptr;
    StyleImageSet m_images;
    StyleGlobalColors m_globals;
    StyleToolTipValues m_toolTip;
    StyleCaptionFont m_captionFont;
    // The font made from the style's caption font, and the description it was made from: made
    // again only when that changes, not at every caption painting.
    CFont m_captionFontMade;
    LOGFONTW m_captionFontMadeFrom{};
    StyleMenuImageColors m_menuImageColors;
    StyleCaptionBarColors m_captionBar;
    StyleEditColors m_edit;
    StyleComboColors m_combo;
    StyleTaskColors m_task;
    StyleTabColors m_tabs;
    StyleHeaderColors m_header;
    StyleRibbonColors m_ribbon;
    StyleOutlookColors m_outlook;
    StylePopupColors m_popup;
    COLORREF m_clrMainClientArea = 0;
    COLORREF m_clrMenuGroupBackground = 0;
    COLORREF m_clrMenuGroupText = 0;
    COLORREF m_clrStatusBarTextExtendedDisabled = 0;
    BOOL m_bCaptionTextCenter = FALSE;
    CSize m_szNcBtnSizeSmall;
    CSize m_szNcIconSize;
    CSize m_szNcIconSizeSmall;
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
    CSize m_szNcBtnSize;
};
