#pragma once
// The visual manager: every drawing decision of the own-drawn bars, panes, menus, tabs,
// status bars and tooltips goes through one virtual hook here, so that a look is a class derived
// from this one. This class draws the plain flat look: flat fills in the global data's bar
// colours, one-pixel three-dimensional edges, text in the bar text or greyed text colour, glyphs
// from CMenuImages. Sizes the bars read from it are constants at the standard size multiplied by
// the interface scale factor S.
//
// Each interface thread has its own manager (GetInstance), made from the class that thread last
// chose (SetDefaultManager); other threads are never touched. A manager is used only on its own
// thread.
#include "platform/mfc/looks/CMFCBaseVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/mfc/bars/ToolTipPainter.h"

#include <array>
#include <vector>

class CBasePane;
class CBrush;
class CDC;
class CDockablePane;
class CMFCAutoHideButton;
class CMFCBaseTabCtrl;
class CMFCBaseToolBar;
class CMFCCaptionBar;
class CMFCCaptionButton;
class CMFCPopupMenu;
class CMFCRibbonBaseElement;
class CMFCRibbonButton;
class CMFCSpinButtonCtrl;
class CMFCStatusBar;
struct CMFCStatusBarPaneInfo;
class CMFCToolBarButton;
class CMFCToolBarComboBoxButton;
class CMFCToolBarMenuButton;
class CMFCToolTipCtrl;
class CPaneFrameWnd;
class CPen;
class CWnd;

// Sent (both parameters 0) to every top-level window of a thread whose visual manager class
// changed, and by frames that must be drawn again by the manager.
extern const UINT AFX_WM_CHANGEVISUALMANAGER;

class CMFCVisualManager : public CMFCBaseVisualManager, public CToolTipPainter {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCVisualManager() = default;
    ~CMFCVisualManager() override;

    // The state a button is drawn in.
    enum AFX_BUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

    // The flags of OnDrawSpinButtons' state.
    static constexpr int AFX_SPIN_PRESSEDUP = 0x0001;
    static constexpr int AFX_SPIN_PRESSEDDOWN = 0x0002;
    static constexpr int AFX_SPIN_HIGHLIGHTEDUP = 0x0004;
    static constexpr int AFX_SPIN_HIGHLIGHTEDDOWN = 0x0008;
    static constexpr int AFX_SPIN_DISABLED = 0x0010;

    // The sizes of the plain look at S = 1 (see the getters below).
    static constexpr int kMenuShadowDepth = 6;
    static constexpr int kMenuImageMargin = 2;
    static constexpr int kTabCloseButtonOffset = 3;
    static constexpr int kCaptionButtonSize = 18;
    static constexpr int kSmallCaptionButtonSize = 14;

    // --- The interface thread's manager ---------------------------------------------------------

    // The calling thread's manager, made from the thread's class (CMFCVisualManager until one is
    // chosen) on first use; its OnUpdateSystemColors runs when it is made and, after the global
    // data was rebuilt, at its next use here. Never null.
    static CMFCVisualManager* GetInstance();
    // Chooses the class of the calling thread's manager; null chooses CMFCVisualManager. A class
    // that does not derive from CMFCVisualManager, or cannot be made by name, throws
    // std::invalid_argument and changes nothing. When the class changes, the thread's manager is
    // deleted (the next GetInstance makes one of the new class), AFX_WM_CHANGEVISUALMANAGER is
    // sent to every top-level window of the thread and they are redrawn with frame and children.
    static void SetDefaultManager(const CRuntimeClass* managerClass);
    // The class the calling thread chose (CMFCVisualManager's until one is chosen).
    static const CRuntimeClass* GetDefaultManagerClass();
    // Deletes the calling thread's manager, if one was made; the class stays chosen.
    static void DestroyInstance();
    // Called by the global data after it rebuilt its fonts and colours: the calling thread's
    // manager updates at once, every other thread's at its next GetInstance.
    static void OnGlobalDataRebuilt();

    // --- Colours and the objects made from them ------------------------------------------------

    // Reads the look's colours again (after the global data's were rebuilt); the plain look
    // takes all of them from the global data and keeps nothing, so it only runs CleanUp.
    virtual void OnUpdateSystemColors();
    // Releases the brushes, pens and images a look made for itself.
    virtual void CleanUp();

    // --- Bars and panes ---------------------------------------------------------------------------

    // Fills a bar's (or dock site's) background: the clip rectangle, or the client rectangle when
    // the clip is empty, with the bar face. `nonClientArea`: the bar's non-client part is painted.
    // A popup menu's bar is filled with the bar highlight and its image side bars
    // (CMFCPopupMenuBar::GetSideBarRects) with the bar face.
    virtual void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL nonClientArea = FALSE);
    // A separator between the buttons of `bar`. On a horizontal bar it is a vertical line through
    // the rectangle's middle (bar shadow, bar highlight right of it), else a horizontal one.
    virtual void OnDrawSeparator(CDC* dc, CBasePane* bar, CRect rect, BOOL horizontal);
    // The gripper of a docked bar: on a horizontal bar two vertical grooves (bar shadow with bar
    // highlight right of them) down the rectangle's middle, else two horizontal ones.
    virtual void OnDrawBarGripper(CDC* dc, CRect rectGripper, BOOL horizontal, CBasePane* bar);
    // The border of a bar around `rect`; the flat look draws none.
    virtual void OnDrawBarBorder(CDC* dc, CBasePane* bar, CRect& rect);
    // The background of a toolbar button: nothing at rest, bar light when highlighted, bar
    // shadow when pressed.
    virtual void OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state);
    // The text colour of a toolbar button (a disabled one's too): the bar text, grey when
    // disabled.
    virtual COLORREF GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state);
    // The customise button at the end of a toolbar: filled as a button in `state`, the customise
    // arrow at its far end when `customize`, the more-buttons mark at its near end when
    // `moreButtons`.
    virtual void DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state, BOOL customize,
                                     BOOL moreButtons);
    // The border of a floating toolbar's frame: `rectBorderSize` holds the widths of its four
    // sides; the plain look frames the outer pixel in bar dark shadow and fills the rest with the
    // bar face.
    virtual void OnDrawFloatingToolbarBorder(CDC* dc, CMFCBaseToolBar* toolBar, CRect rectBorder, CRect rectBorderSize);
    // A mini-frame's caption; answers the colour of its text and caption buttons.
    virtual COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active);
    // The background of an auto-hide bar's button: bar face framed in bar shadow.
    virtual void OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton* button);
    // The border of a page button of a bar with pages: raised one-pixel edge, sunken when
    // pressed, none when neither highlighted nor pressed.
    virtual void OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed);
    // The face of a page button of a bar with pages: bar face whatever its state; `textColor`
    // gets the colour of its text (bar text).
    virtual void OnFillOutlookPageButton(CDC* dc, const CRect& rect, BOOL highlighted, BOOL pressed,
                                         COLORREF& textColor);
    // The colour of a highlighted toolbar item in this look: the system highlight colour.
    virtual COLORREF GetToolbarHighlightColor();
    // The caption of a docked pane, `active` while the focus lies in it; `rectButtons` holds its
    // caption buttons. Fills the caption as the pane's non-client background and answers the
    // colour of its text and buttons: bar text.
    virtual COLORREF OnDrawPaneCaption(CDC* dc, CDockablePane* bar, BOOL active, CRect rectCaption,
                                       CRect rectButtons);
    // Pixels a docked pane's caption gains over the caption font's height in this look: none here.
    virtual int GetDockingPaneCaptionExtraHeight() const { return 0; }
    // A caption-bar button; answers its text colour.
    virtual COLORREF OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                            BOOL disabled, BOOL hasDropDownArrow, BOOL isSysButton);

    // --- Menus ------------------------------------------------------------------------------------

    // The depth of popup menus' shadows, in pixels: kMenuShadowDepth x S (0: no shadow).
    virtual int GetMenuShadowDepth() const;
    // The space around a menu item's image: kMenuImageMargin x S.
    virtual int GetMenuImageMargin() const;
    // The border of a popup menu: one pixel of bar shadow.
    virtual void OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect);
    // A highlighted menu item: the rectangle filled with the highlight colour; `textColor` gets
    // the highlighted text colour.
    virtual void OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor);
    virtual COLORREF GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button);
    // Greyed text when disabled, highlighted text when highlighted, else bar text.
    virtual COLORREF GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled);
    // The check mark or radio dot of a checked item, centred in `rect`, white on a highlighted
    // item, else black.
    virtual void OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight, BOOL isRadio);
    // The frame around a menu item's image: a raised one-pixel edge when highlighted.
    virtual void OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton, BOOL highlight,
                                      BOOL disabled);

    // --- Controls on bars -------------------------------------------------------------------------

    // The drop button of a combo box: bar face in a raised edge (sunken when dropped down), the
    // down arrow centred, grey when disabled, one pixel down and right when dropped down.
    virtual void OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                                       CMFCToolBarComboBoxButton* button);
    // The drop-down arrow of a toolbar menu button whose arrow is drawn (m_bDrawDownArrow), given
    // the button's whole rectangle: the down arrow centred in the arrow part at its right end
    // (CMFCToolBarMenuButton::kArrowWidth x S wide, the full height), grey when disabled, else
    // black. `highlighted` is set while the button is hot or its popup is open, `pushed` while it
    // is pressed or dropped down.
    virtual void OnDrawToolBarDropDownArrow(CDC* dc, CRect rect, BOOL highlighted, BOOL pushed, BOOL disabled,
                                            CMFCToolBarMenuButton* button);
    // The two halves of a spin button (up above down, or left beside right when `horizontal`),
    // each as a drop button; `state` is made of the AFX_SPIN_ flags.
    virtual void OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl* spin);

    // --- Tabs -------------------------------------------------------------------------------------

    // The close button of a tab: bar light framed in bar shadow when highlighted (bar shadow
    // filled when pressed), the close cross centred, grey when disabled.
    virtual void OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted,
                                      BOOL pressed, BOOL disabled);
    // The strip a tab control draws its tabs on (its whole client area before the tabs): bar
    // face. The tabs themselves take their fill and frame from GetTabFrameColors.
    virtual void OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl);
    // The gap between a tab's close button and its right edge: kTabCloseButtonOffset x S.
    virtual int GetTabCloseButtonOffset(const CMFCBaseTabCtrl* tabCtrl) const;
    // The text colour of tab `tab`; bar text for every tab in the plain look.
    virtual COLORREF GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active);
    // The colours a tab control frames its tabs with: dark (bar shadow), black (bar dark
    // shadow), highlight (bar highlight), face (bar face), dark shadow (bar dark shadow), light
    // (bar light), and the brushes of the face and of black.
    virtual void GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark, COLORREF& clrBlack,
                                   COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                   COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack);

    // --- Status bars ------------------------------------------------------------------------------

    // A pane's border: a sunken one-pixel edge, none for a pane with SBPS_NOBORDERS in `style`.
    virtual void OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style);
    // The size grip: three diagonal pairs of bar shadow and bar highlight lines in the corner.
    virtual void OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox);
    // Greyed text for a disabled pane, else the pane's own colour or the bar text.
    virtual COLORREF GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane);

    // --- Ribbon elements --------------------------------------------------------------------------

    // The background of a ribbon button in its state: bar shadow while pressed, bar light while
    // highlighted or checked, nothing at rest. Answers the colour of its text: greyed text when
    // disabled, else bar text.
    virtual COLORREF OnFillRibbonButton(CDC* dc, CMFCRibbonButton* button);
    // Its border: a sunken one-pixel edge while pressed or checked, a raised one while
    // highlighted, none at rest.
    virtual void OnDrawRibbonButtonBorder(CDC* dc, CMFCRibbonButton* button);
    // The text colour of a text element of a ribbon status bar: greyed text when disabled,
    // else bar text.
    virtual COLORREF GetRibbonStatusBarTextColor(CMFCRibbonBaseElement* element);

    // --- Frames -----------------------------------------------------------------------------------

    // Whether the look paints the caption of top-level frames itself: not the plain look.
    virtual BOOL IsOwnerDrawCaption() { return FALSE; }
    // Gives `window` of `size` the look's window region; FALSE: the window keeps its own.
    virtual BOOL OnSetWindowRegion(CWnd* window, CSize size);
    // Paints `window`'s non-client area with its caption buttons; FALSE: the default painting
    // runs. The plain look paints nothing.
    virtual BOOL OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons, CRect rectRedraw);
    // Records `window`'s activation (see CMFCBaseVisualManager); FALSE: the default handling
    // draws. A window that stays active is recorded active.
    virtual BOOL OnNcActivate(CWnd* window, BOOL active);
    // The widths of a frame's sizing border: the system's frame metrics.
    virtual CSize GetSystemBorders(BOOL ribbonPresent) const;
    // The size of a frame's caption button: kCaptionButtonSize (kSmallCaptionButtonSize for a
    // tool window's) x S, square.
    virtual CSize GetNcBtnSize(BOOL small) const;

    // --- Tooltips ---------------------------------------------------------------------------------

    // The look's tooltip parameters for tips of `type` (AFX_TOOLTIP_TYPE_...): the plain look
    // answers bold label, description, icon and separator on, rounded corners and balloon off,
    // colours from the visual manager on and every colour -1 (the manager's). The caller's
    // maximum description width and gradient angle are kept. TRUE: `params` was filled.
    virtual BOOL GetToolTipInfo(CMFCToolTipInfo& params, UINT type = AFX_TOOLTIP_TYPE_ALL);
    // The steps of a tooltip whose parameters take the visual manager's colours: its fill (the
    // tooltip background colour, text and line colours chosen), its border (a one-pixel frame,
    // rounded when the tip asks), the separator between label and description (bar shadow) and
    // the colour of its text.
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                       COLORREF& lineColor) override;
    void OnDrawToolTipBorder(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF lineColor) override;
    void OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl* toolTip, int x1, int x2, int y) override;
    virtual COLORREF GetToolTipTextColor(CMFCToolTipCtrl* toolTip);

protected:
    // One half of a spin button: its rectangle, its arrow and its state.
    struct SpinHalf {
        CRect rect;
        CMenuImages::IMAGES_IDS arrow = CMenuImages::IdArrowUp;
        bool disabled = false;
        bool pressed = false;
        bool highlighted = false;
    };
    // The up (or left) and the down (or right) halves of a spin button in `rect` whose state is
    // made of the AFX_SPIN_ flags.
    static std::array<SpinHalf, 2> GetSpinHalves(CRect rect, int state, BOOL horizontal);
    // The down arrow of a toolbar menu button in `image`'s colour, where OnDrawToolBarDropDownArrow
    // puts it in the button's rectangle `rect`; looks that only change its colour call this.
    static void DrawToolBarDropDownArrow(CDC* dc, const CRect& rect, CMenuImages::IMAGE_STATE image);
    // The customise arrow at the far end of a customise button, the more-buttons mark at its
    // near end, in `image`'s colour.
    static void DrawCustomizeGlyphs(CDC* dc, CRect rect, BOOL horizontal, BOOL customize, BOOL moreButtons,
                                    CMenuImages::IMAGE_STATE image);
    // `base` x S, truncated, and at least 1 when `base` is.
    static int Scaled(int base);
};
