#pragma once
// The frame's menu bar. Its items are the program's own menu items (CQuenryToolBarMenuButton, or
// the custom class a marker in a copied item's text names), their sizes fixed by their texts. In
// full screen the bar moves into the frame's top auto-hide strip, from which it slides in with
// the toolbars, and may carry its own minimise and close buttons at its end. Accessibility
// clients see the bar as "MenuBar" with its items as children; an item whose popup is open leads
// on into that popup.
#include "app/automation/CAccessibleChildWnd.h"
#include "platform/mfc/bars/CMFCMenuBar.h"

class CQuenryMenuBar : public CMFCMenuBar, public CAccessibleChildWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuenryMenuBar();
    ~CQuenryMenuBar() override;

    // --- Accessibility: child 0 the bar, child k its k-th item -------------------------------------

    // The frame the bar serves: while the bar lies in the auto-hide strip, the frame the strip
    // belongs to, else the frame holding the bar.
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    // The bar itself: a bar hidden in the auto-hide strip slides into view.
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // --- Slots of the class library ------------------------------------------------------------------

    // Stretched across the strip or its row while it lies in the auto-hide strip or shows its
    // own system buttons; otherwise as the class library's menu bar.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    HFONT SelectDefaultFont(CDC* dc, BOOL horizontal = TRUE) override;
    // A copied item goes in through InsertCopiedMenuButton.
    int InsertButton(const CMFCToolBarButton& button, INT_PTR index = -1) override;
    using CMFCMenuBar::InsertButton;
    // In the same two cases as CalcFixedLayout the system buttons lie at the right end, each a
    // column wide and a row high.
    void AdjustLocations() override;
    // The bar's minimise and close buttons send their window command to the frame when it is a
    // docking frame, else they only beep; either way the command is done. Other items are the
    // menu bar's.
    BOOL OnSendCommand(const CMFCToolBarButton* button) override;

    // --- Full screen ---------------------------------------------------------------------------------

    // Puts the bar into the frame's top auto-hide strip (`intoAutoHide`) or back at the top of the
    // frame, with or without its minimise and close buttons; `showAutoHide` slides the strip into
    // view once the bar lies in it. False when the bar could not move in (the bar refused to
    // float, or the frame has no strip): it then stays where it lay.
    bool SetFullScreenPlacement(bool intoAutoHide, bool withSystemButtons, bool showAutoHide);
    // The minimise and close buttons the bar added at its end (0 or 2).
    int GetSystemButtonCount() const { return m_systemButtonCount; }

private:
    // While it lies in the auto-hide strip or shows its system buttons the bar is laid out as a
    // strip of its own.
    bool IsFullScreenForm() const;
    void AddSystemButtons();
    void RemoveSystemButtons();
    bool MoveIntoAutoHideFrame(bool showAutoHide);
    void MoveOutOfAutoHideFrame();

    int m_systemButtonCount = 0;
};
