#pragma once
// The status bar of every frame. On the main frame it offers at its right end the scope selector
// of view operations, the view-setting toggles and the panel toggles; on the DICOM print frame at
// its left end the film navigator; on every frame a text pane that tells what the current view
// mode expects of the user, hidden while it has nothing to say. The bar follows the notifications
// of the view mode, the selected point, the scope and the application look.
//
// Accessibility clients see the bar as child 0 and its elements as children 1 to N: the normal
// elements, then the extended ones, each group replaced by its buttons. An element describes its
// texts as a JSON object.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"

#include <string>
#include <vector>

class CGenericFrameWnd;
class CMFCRibbonButtonsGroup;
class CMFCRibbonEditEx;

class CQuenryStatusBar : public CMFCRibbonStatusBar, public CNotificationTarget, public CAccessibleChildWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CQuenryStatusBar();
    ~CQuenryStatusBar() override;

    // The bar, then the elements of its frame's kind; the scope selector then shows the main
    // frame's scope. FALSE when the window could not be made.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR) override;
    using CMFCRibbonStatusBar::Create;

    // The view-mode pane's text, tooltip and description for the calling thread's frame; the pane
    // shows while its text is not empty.
    void UpdateViewModeText();
    // The scope selector shows the main frame's scope (0 to 3), or no item for another value.
    void UpdateScopeSelection();
    // The groups take the images of the look now set; the film navigator those of `look`.
    void ReloadImages(int look);
    // The print frame's film navigator shows the frame's current film text.
    void UpdateFilmText();

    // The bar offers no customisation menu, and the film edit no cut/copy/paste menu.
    BOOL OnShowRibbonContextMenu(CWnd* window, int x, int y, CMFCRibbonBaseElement* hit) override;
    void OnEditContextMenu(CMFCRibbonRichEditCtrl* edit, CPoint point) override;

    const NotificationMap& GetNotificationMap() const override;

    // --- Accessibility
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accSelection(VARIANT* children) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;

    // The accessible children 1 to N in order.
    std::vector<CMFCRibbonBaseElement*> GetAccessibleElements() const;
    // {"description":…,"text":…,"tooltip":…} and a line feed.
    static std::wstring DescribeElement(const CMFCRibbonBaseElement& element);

    const CMFCToolBarImages& GetGroupImages() const { return m_groupImages; }
    const CMFCToolBarImages& GetFilmImages() const { return m_filmImages; }

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();

private:
    void OnLookChanged(UINT_PTR look, UINT_PTR);
    void OnViewModeTextChanged(UINT_PTR, UINT_PTR);
    void OnScopeChanged(UINT_PTR, UINT_PTR);

    void AddMainFrameElements(double scale);
    void AddPrintFrameElements(double scale);
    void LoadGroupImages(int look, bool withDisabled);
    void LoadFilmImages(int look);
    CMFCRibbonButtonsGroup* FindGroup(UINT id) const;
    CMFCRibbonEditEx* FindFilmEdit() const;
    // The element of child `child`, or null for child 0; false when `child` is no child.
    bool ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element) const;
    bool IsFrameDisabled() const;

    CGenericFrameWnd* m_frame = nullptr; // The frame the bar lies in; it outlives the bar.
    bool m_registered = false;
    CMFCToolBarImages m_groupImages;
    CMFCToolBarImages m_groupDisabledImages;
    CMFCToolBarImages m_filmImages;
};
