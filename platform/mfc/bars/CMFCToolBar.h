#pragma once
// The own-drawn toolbar: a pane of own-drawn buttons (CMFCToolBarButton) laid out in rows
// (columns when docked at the left or right), drawn through the visual manager, with hot and
// pressed tracking, commands sent to its owner (or its frame), the frame's update handlers run
// on the idle update, tooltips made by the thread's tooltip manager, and accessible buttons.
//
// Images: a bar draws from the process-wide images (the shared collection, in which every
// command registered by AddToolBarForImageCollection or LoadToolBar has its image) unless it
// was loaded locked, when it draws from images of its own. The shared collection is drawn from
// several interface threads: switch it to multi-threaded use (SetMultiThreadedToolbarImages)
// before a second thread draws bars; every use then holds one process-wide lock (see
// CMFCToolBarImages). Registrations from several interface threads take turns.
#include "platform/mfc/bars/CMFCBaseToolBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCmdTarget;
class CFont;
class CFrameWnd;
class CToolTipCtrl;
struct NMHDR;

// The flat look of the common-control toolbar; the only control style this bar knows.
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;   // 59392

// CalcLayout's modes.
inline constexpr DWORD LM_STRETCH = 0x01;   // stretch along the docking edge
inline constexpr DWORD LM_HORZ = 0x02;      // a horizontal layout
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

// The customise button the class library puts at the end of a bar.
class CMFCCustomizeButton : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCCustomizeButton() = default;
    CMFCCustomizeButton(UINT command, const std::wstring& text);

    void CopyFrom(const CMFCToolBarButton& source) override;
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    BOOL IsCustomizeButton() const override { return TRUE; }

    BOOL m_bQuickCustomize = FALSE;
    // Its thickness across the bar at scale 1.
    static constexpr int kWidth = 12;
};

class CMFCToolBar : public CMFCBaseToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMFCToolBar();
    ~CMFCToolBar() override;

    // --- Creation -----------------------------------------------------------------------------------

    // A bar child of `parent` with `style` (window style with the bar's CBRS_ bits), borders of
    // `borders` (left, top, right, bottom) and control id `id`. `controlStyle` may hold
    // TBSTYLE_FLAT; the bar is always flat.
    virtual BOOL Create(CWnd* parent, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE, UINT id = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE,
                          CRect borders = CRect(1, 1, 1, 1), UINT id = AFX_IDW_TOOLBAR);
    using CPane::Create;
    using CPane::CreateEx;

    // Loads toolbar resource `resourceId` (RT_TOOLBAR: u16 version 1, u16 image width, u16 image
    // height, u16 count, then count u16 commands, 0 for a separator) of the current resource
    // module with its bitmap (or PNG) of the same id: the buttons become the resource's, the
    // image size the resource's and the button size the image size + 6. A locked bar keeps the
    // images as its own (drawing its disabled buttons from a grey copy); otherwise they join the
    // shared collection. FALSE, the bar unchanged, for a missing or malformed resource.
    virtual BOOL LoadToolBar(UINT resourceId, UINT coldResourceId = 0, UINT menuResourceId = 0, BOOL locked = FALSE,
                             UINT disabledResourceId = 0, UINT menuDisabledResourceId = 0, UINT hotResourceId = 0);

    // --- Buttons ------------------------------------------------------------------------------------

    // The buttons become `count` buttons of `ids` (0: a separator; a null list: `count`
    // separators). With `remapImages` each takes the image of its position in the list;
    // otherwise the image the shared collection has for its command (-1 when none).
    virtual BOOL SetButtons(const UINT* ids, int count, BOOL remapImages = TRUE);
    // A copy of `button` (made through its run-time class) at `index` (-1 or beyond the count:
    // at the end). Answers the index, or -1. A class that cannot be created throws
    // std::invalid_argument and leaves the bar as it was.
    virtual int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1);
    // Takes over `button` (a new object; the bar deletes it) at `index`; -1 when refused (the
    // button is then deleted as well).
    virtual int InsertButton(CMFCToolBarButton* button, int index = -1);
    virtual int InsertSeparator(INT_PTR index = -1);
    virtual BOOL RemoveButton(int index);
    virtual void RemoveAllButtons();
    // Replaces the first button of `command` (every one with `all`) by copies of `button`;
    // answers how many were replaced. A class that cannot be created throws as InsertButton
    // does, before a button is removed.
    virtual int ReplaceButton(UINT command, const CMFCToolBarButton& button, BOOL all = FALSE);

    int GetCount() const { return static_cast<int>(m_Buttons.size()); }
    CMFCToolBarButton* GetButton(int index) const;
    const std::vector<std::unique_ptr<CMFCToolBarButton>>& GetAllButtons() const { return m_Buttons; }
    int CommandToIndex(UINT command, int startIndex = 0) const;
    // The index of `button` among the bar's buttons; -1 when it is not one of them.
    int ButtonToIndex(const CMFCToolBarButton* button) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, RECT* rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    BOOL SetButtonText(int index, LPCWSTR text);
    std::wstring GetButtonText(int index) const;
    // The visible button whose rectangle holds `point` (client coordinates), separators
    // included; -1 for none.
    virtual int HitTest(CPoint point);

    // --- Docking and floating ------------------------------------------------------------------------

    // The base rule: false only when the parent mini-frame (as GetParentMiniFrame answers) holds
    // exactly one pane.
    BOOL IsDocked() const override;
    BOOL CanBeDocked(CBasePane* dockSite) const override;
    // While the bar is dragged by `offset` pixels of slack: whether it changes between docked and
    // floating; `targetSite` receives the dock site it would dock in (null for none).
    // The pane's rule: docked, the pointer left the dock site by `offset`; floating, a dock site
    // that takes the bar lies within `offset` of it.
    BOOL IsChangeState(int offset, CBasePane** targetSite) const override;
    void GetMinSize(CSize& size) const override;
    // A floating bar's frame takes the bar's size in one row.
    void OnAfterFloat() override;
    void OnAfterChangeParent(CWnd* oldParent) override;

    // --- Sizes and layout -------------------------------------------------------------------------------

    // The button and image sizes of the bars drawing from the shared images, and of one bar's
    // own (locked) images. FALSE for sizes that cannot hold the image.
    static BOOL SetSizes(SIZE button, SIZE image);
    // The button and image sizes of menu items; until they are set, the sizes of the bars
    // drawing from the shared images. FALSE (nothing changed) for sizes that cannot hold the
    // image.
    static BOOL SetMenuSizes(SIZE button, SIZE image);
    static CSize GetMenuButtonSize();
    static CSize GetMenuImageSize();
    BOOL SetLockedSizes(SIZE button, SIZE image);
    CSize GetButtonSize() const;
    CSize GetImageSize() const;
    BOOL IsLocked() const { return m_bLocked; }

    virtual int GetRowHeight() const;
    virtual int GetColumnWidth() const;
    // The tallest button when text labels are drawn; stored and answered.
    virtual int CalcMaxButtonHeight();
    // Text labels below the images.
    void EnableTextLabels(BOOL enable = TRUE);
    BOOL AreTextLabels() const { return m_bTextLabels; }
    // Selects the bar's font into `dc` (the regular font, or the vertical one when `horizontal`
    // is false) and answers the one selected before.
    virtual HFONT SelectDefaultFont(CDC* dc, BOOL horizontal = TRUE);
    static CFont& GetDefaultFont();
    static CFont& GetVerticalFont();

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The size the buttons take laid out as now (without borders): vertical when `vertical`.
    virtual CSize CalcSize(BOOL vertical);
    // The bar's size for `mode` (LM_ bits) and `length` along its edge, borders included; with
    // LM_STRETCH at least 32767 along the edge.
    virtual CSize CalcLayout(DWORD mode, int length = -1);
    // Sets the buttons' wrap flags so that no row is wider than `width` (inside the borders);
    // answers the number of rows.
    virtual int WrapToolBar(int width, int height = 32767, CDC* dc = nullptr, int columnWidth = -1, int rowHeight = -1);
    // Applies text labels and sizes to the buttons, places them and redraws.
    virtual void AdjustLayout();
    // Whether the buttons draw their text labels where the bar lies now: by default only when it
    // runs horizontally or floats.
    virtual BOOL ShowsTextLabels() const;
    // Places the buttons in the client area by their sizes and wrap flags.
    virtual void AdjustLocations();
    void RecalcLayout() override;
    // Shrinks `rect` by the borders and the gripper: the area the buttons lie in.
    virtual void CalcInsideRect(CRect& rect, BOOL horizontal) const;
    // The size the borders and the gripper add to the buttons' area.
    CSize InsideRectDifference(BOOL horizontal) const;
    // The last step of CalcLayout: with LM_STRETCH at least 32767 along the edge, never negative,
    // and the acceleration keys rebuilt for the buttons as laid out.
    CSize FinishLayoutSize(CSize size, DWORD mode, BOOL horizontal);
    int GetGripperThickness() const;
    // Whether the bar keeps its row to itself.
    void SetExclusiveRowMode(BOOL exclusive = TRUE) { m_bExclusiveRow = exclusive; }
    BOOL GetExclusiveRowMode() const { return m_bExclusiveRow; }

    // --- Drawing ------------------------------------------------------------------------------------

    void DoPaint(CDC* dc) override;
    virtual void OnFillBackground(CDC* /*dc*/) {}
    virtual void DrawSeparator(CDC* dc, const CRect& rect, BOOL horizontal);
    // Draws one button in its state; answers whether it drew.
    virtual BOOL DrawButton(CDC* dc, CMFCToolBarButton* button, CMFCToolBarImages* images, BOOL highlighted,
                            BOOL drawDisabledImages);
    virtual void DrawGripper(CDC* dc, const CRect& rectGripper);
    // The images a button of this bar draws from: the bar's own when locked, else the shared ones.
    CMFCToolBarImages* GetImagesFor(const CMFCToolBarButton* button);

    // --- Commands and states -----------------------------------------------------------------------

    // Ends the hot and pressed states (and a menu mode of derived bars).
    virtual void Deactivate();
    // The hot button changed (-1: none).
    virtual void OnChangeHot(int hot);
    int GetHotButtonIndex() const { return m_iHighlighted; }
    int GetPressedButtonIndex() const { return m_iButtonCapture; }
    // Sends the command of `button`; TRUE when handled here (derived bars). The default sends
    // nothing and answers FALSE, so that the bar posts WM_COMMAND to its command target.
    virtual BOOL OnSendCommand(const CMFCToolBarButton* button);
    // A key (virtual-key code, or a character for a mnemonic) while the bar is in menu mode;
    // TRUE when the bar used it. Plain toolbars use none.
    virtual BOOL OnKey(UINT key);
    // Makes `button` (one of the bar's; null: none) the hot button; FALSE when it is not the
    // bar's.
    BOOL SetHot(CMFCToolBarButton* button);
    // Runs the update handlers of `target` (null: the command target) for every button
    // (WM_IDLEUPDATECMDUI).
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The same pass through the command routing of any window or command target, a frame or not.
    virtual void UpdateButtonsFrom(CCmdTarget* handlers, BOOL disableIfNoHandler);
    // The window commands go to: the frame when routing through the frame is on, else the owner.
    CWnd* GetCommandTarget() const;
    void SetRouteCommandsViaFrame(BOOL viaFrame) { m_bRouteCommandsViaFrame = viaFrame; }
    BOOL GetRouteCommandsViaFrame() const { return m_bRouteCommandsViaFrame; }

    // The customise button: with `enable` a last button of command `command` with `text` (or the
    // text of string `textId`; one that does not load throws std::invalid_argument).
    void EnableCustomizeButton(BOOL enable, int command, const std::wstring& text, BOOL quickCustomize = TRUE);
    void EnableCustomizeButton(BOOL enable, int command, UINT textId, BOOL quickCustomize = TRUE);
    BOOL IsCustomizeButtonEnabled() const { return m_pCustomizeBtn != nullptr; }
    CMFCCustomizeButton* GetCustomizeButton() const { return m_pCustomizeBtn; }

    // The button whose text has `key` as its mnemonic (-1 for none), from the keys rebuilt after
    // each layout.
    int FindButtonByMnemonic(wchar_t key) const;
    void RebuildAccelerationKeys();

    // --- Tooltips ---------------------------------------------------------------------------------

    // The tip of button `index`: the button's own (OnGetCustomToolTipText), else the part of its
    // command's string after "\n" (the whole string without one), with `description` the part
    // before it; then the button's OnUpdateToolTip. FALSE for no tip.
    virtual BOOL GetButtonToolTipText(int index, std::wstring& text, std::wstring& description);
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    // Rebuilds the tools of the tip from the buttons' places.
    void UpdateTooltips();

    // --- The shared images and the command-to-image map ----------------------------------------

    static CMFCToolBarImages* GetImages();
    static CMFCToolBarImages* GetDisabledImages();
    // Registers the commands of toolbar resource `resourceId` with its images (and the disabled
    // images of `disabledResourceId`, greyed at the disabled luminance) in the shared collection;
    // a command registered before takes the new image. FALSE for a missing or malformed
    // resource or bitmap.
    static BOOL AddToolBarForImageCollection(UINT resourceId, UINT hotResourceId = 0, UINT coldResourceId = 0,
                                             UINT menuResourceId = 0, UINT disabledResourceId = 0,
                                             UINT menuDisabledResourceId = 0);
    // The image of `command` in the shared collection; -1 when it has none.
    static int GetCmdImage(UINT command, BOOL locked = FALSE);
    static void SetCmdImage(UINT command, int image, BOOL userImage = FALSE);
    // Every command with its image.
    static std::map<UINT, int> GetCommandImages();
    // Empties the shared collection and its map.
    static void ResetAllImages();
    // The luminance (percent) of the grey disabled images the bars generate; 50 unless set.
    static void SetDisabledImagesLuminance(int percent);

    // --- Accessibility: child 0 the bar, child k the k-th button -------------------------------------

    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnPaint();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Inserts without the customise button's upkeep.
    int InsertButtonAt(std::unique_ptr<CMFCToolBarButton> button, int index);
    // Keeps the customise button last. The hot and pressed indices stay as they are: it serves a
    // list just refilled after RemoveAllButtons, where neither is set.
    void MoveCustomizeButtonLast();
    void InvalidateButton(int index);
    // Hands the mouse message being handled to the bar's tip.
    void RelayToToolTip();
    // The button index of a child id, -1 when it names none.
    int ChildButton(const VARIANT& child) const;
    CSize DefaultButtonSize() const;
    void ReleaseButtons();

    std::vector<std::unique_ptr<CMFCToolBarButton>> m_Buttons;
    CMFCCustomizeButton* m_pCustomizeBtn = nullptr;   // one of m_Buttons
    CMFCToolBarImages m_ImagesLocked;
    CMFCToolBarImages m_DisabledImagesLocked;
    BOOL m_bLocked = FALSE;
    CSize m_sizeButtonLocked{0, 0};
    CSize m_sizeImageLocked{0, 0};
    BOOL m_bTextLabels = FALSE;
    int m_nMaxBtnHeight = 0;
    int m_iHighlighted = -1;
    int m_iButtonCapture = -1;
    BOOL m_bTracked = FALSE;
    BOOL m_bRouteCommandsViaFrame = FALSE;
    int m_cxLeftBorder = 1;
    int m_cyTopBorder = 1;
    int m_cxRightBorder = 1;
    int m_cyBottomBorder = 1;
    CToolTipCtrl* m_pToolTip = nullptr;
    platform::GdiHandle<HICON, &DestroyIcon> m_tipIcon;   // the icon of the tip shown last
    std::vector<UINT_PTR> m_tipTools;   // the ids of the tip's tools
    std::map<wchar_t, int> m_AcceleratorKeys;

private:
    // The index of the first button from `startIndex` on for which `matches(button)` holds;
    // -1 for none.
    template <typename Match>
    int FindButtonIndex(Match matches, int startIndex = 0) const
    {
        for (int i = std::max(0, startIndex); i < GetCount(); ++i)
            if (matches(*m_Buttons[static_cast<std::size_t>(i)]))
                return i;
        return -1;
    }
};
