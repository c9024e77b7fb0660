#pragma once
// What a right click in a view opens: a compact toolbar just above the click with the display
// switches that fit the view's kind (and the slab controls of views that show slabs), and the
// view's popup menu at the click. The object lives only while the toolbar is open; at most one
// exists in the process, and everything runs on the view's GUI thread.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"
#include "platform/mfc/core/CMenu.h"

#include <cstdint>
#include <map>

class CBaseView;
class CMFCRibbonBar;
class CMFCRibbonPanel;
class CRibbonChoiceButton;

class CViewContextMenu : public CMFCRibbonMiniToolBar, public CNotificationTarget, public CAccessibleChildWnd {
public:
    // Builds and shows the menu of `view` for the click at the screen point; nothing while a
    // menu is open already.
    static void Open(int x, int y, unsigned menuId, CBaseView* view);
    // The menu open now, null when none.
    static CViewContextMenu* GetCurrent();
    CBaseView* GetView() const { return m_view; }
    unsigned GetMenuId() const { return m_menuId; }

    CViewContextMenu(CBaseView* view, unsigned menuId);
    ~CViewContextMenu() override;
    CViewContextMenu(const CViewContextMenu&) = delete;
    CViewContextMenu& operator=(const CViewContextMenu&) = delete;

    // The toolbar with its groups; false when it cannot be made.
    bool BuildToolBar();
    // The view's popup menu, adapted to its state; false without a first submenu.
    bool BuildPopupMenu();

    // --- Toolbar, showing and the floating toolbar
    QV_DECLARE_MESSAGE_MAP()
    const NotificationMap& GetNotificationMap() const override;

    // The hidden ribbon bar with the command images of the look and the ribbon image scale;
    // false when the bar cannot be made.
    bool CreateCommandImages();
    // Reads the toolbar resource `resourceId` into the image positions of its commands.
    void LoadImageIndexes(UINT resourceId);
    // The image position of `commandId`; -1 for a command the toolbar resource does not list.
    int GetImageIndex(UINT commandId) const;
    // The display switches that fit the view's kind.
    void AddViewGroup(std::vector<class CMFCRibbonBaseElement*>& shown);
    // The slab controls, only for a view that offers a slab.
    void AddSlabGroup(std::vector<CMFCRibbonBaseElement*>& shown);
    void AddReferenceLineButton(class CMFCRibbonButtonsGroup& group);
    // The reference-line command the button's main part carries out now.
    static UINT GetReferenceLineCommand();
    void UpdateReferenceLineButton(class CMFCRibbonButton& button) const;
    void OnReferenceLineChanged(UINT_PTR commandId, UINT_PTR second);

    // The toolbar above the click and `popup` at the click through the context-menu manager,
    // its commands going to `owner`. False when nothing could be shown; the object is then gone.
    bool ShowWithMenu(int x, int y, HMENU popup, CWnd* owner);

    // Slab operations on the view's segment; each does nothing without a segment, without the
    // pane's segment manager or when the view offers no slab.
    void ApplySlabThickness(double thickness);
    void ApplySlabMode(std::int32_t mode);
    void CommitSlabThickness(double value, bool switchOn);
    void StepSlabThickness(int delta);
    void UpdateSlabControls();
    // The window's text read as a leading decimal number; 0 when it holds none.
    static double ReadWindowNumber(CWnd& control);
    // The shown copies of the thickness edit and the projection combo (null before the toolbar
    // has its elements).
    class CSlabThicknessEdit* GetShownThicknessEdit();
    class CSlabModeComboBox* GetShownModeComboBox();

    void EnterFloatingMode() override;
    // The opacity the cursor's place asks for; true when it differs from the one applied.
    bool UpdateOpacity();
    std::uint8_t GetOpacity() const { return m_opacity; }
    bool IsInContextMenuMode() const { return m_contextMenuMode; }
    CRibbonChoiceButton* GetReferenceLineButton() const { return m_referenceLineButton; }
    HMENU GetPopup() const { return m_popup; }
    // --- The popup menu
    // The item of `popup` with that command becomes a pop-up item (its text kept) opening `sub`,
    // which the popup owns then; false (`sub` left to the caller) when `sub` is null or the popup
    // has no such item.
    static bool AttachSubmenu(HMENU popup, HMENU sub, UINT command);
    // The item that stops the mouse action `code` in `view`: its command and text.
    struct StopItem {
        UINT command = 0;
        std::wstring text;
    };
    // False when the action has no stop item.
    [[nodiscard]] static bool FindStopItem(int code, CBaseView& view, StopItem& item);
    // --- The toolbar's accessible answers
    // Child 0 is the toolbar itself; children 1 to N are the elements it shows, in order, each
    // element of a group counted on its own. A child must be given as VT_I4.
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    // The elements that are children 1 to N.
    std::vector<CMFCRibbonBaseElement*> GetAccessibleElements();

protected:
    // --- Fields, in order
    CBaseView* m_view;
    unsigned m_menuId;
    CMFCRibbonBar* m_ribbonBar = nullptr;
    CMFCRibbonPanel* m_panel = nullptr;
    std::map<std::uint32_t, std::int32_t> m_imageIndex;
    CRibbonChoiceButton* m_referenceLineButton = nullptr;
    CMenu m_menu;
    HMENU m_popup = nullptr;
    bool m_contextMenuMode = false;
    std::uint8_t m_opacity = 255;
    bool m_wasHovered = false;
    bool m_keepOpaque = false;
    std::int32_t m_nearestDistance = 0;

    // --- Toolbar members
    int OnCreate(CREATESTRUCTW* create);
    void OnTimer(UINT_PTR id);
    // `m_opacity` on the toolbar window and its children.
    void ApplyOpacity();
    // An element of the shown toolbar is dropped down (or, with `orHighlighted`, highlighted).
    bool IsElementActive(bool orHighlighted);
    // An edit element of the shown toolbar has the focus.
    bool IsEditing();
    class CSegmentManager* GetSegmentManager() const;
    // The slab's current thickness: the segment's while the slab is on, else the prepared one.
    static double GetCurrentThickness(const class CSegment& segment);

    // Set by the destructor while ShowWithMenu makes the window, which may delete the object.
    bool* m_deleted = nullptr;

    static constexpr UINT_PTR kFloatingTimer = 1;
    static constexpr UINT kFloatingTimerPeriod = 50; // milliseconds
    // --- Accessibility members
    // Which child `child` names: true with null for the toolbar itself, true with the element
    // for children 1 to N, false for anything else.
    bool ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element);
    // The frame window that owns the toolbar (through the bar its elements came from); null
    // while it has none.
    CWnd* GetOwnerFrame() const;
    bool IsOwnerFrameDisabled() const;
};
