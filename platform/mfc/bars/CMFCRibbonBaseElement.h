#pragma once
// An element of a ribbon bar (a button, a group of buttons, a label, a separator, a status
// pane): its command id, texts, visibility, rectangle and state. Elements are laid out and
// drawn by the bar that holds them; a click, or the element's default action called by code,
// sends WM_COMMAND with its id to the bar's owner, whose command routing takes it from there.
// The update pass of the idle loop enables and checks elements through their commands' update
// handlers.
//
// An element belongs to one bar or group, which deletes it. Copies are made by run-time class
// and CopyFrom, so that a class derived by the program copies its own members too.
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <memory>
#include <string>
#include <vector>

class CCmdTarget;
class CDC;
class CMFCRibbonBar;
class CMFCRibbonButtonsGroup;
class CMFCRibbonCategory;
class CWnd;
struct NMHDR;

class CMFCRibbonBaseElement : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonBaseElement() = default;
    ~CMFCRibbonBaseElement() override;

    void SetID(UINT id) { m_nID = id; }
    UINT GetID() const { return m_nID; }
    virtual void SetText(LPCWSTR text);
    const std::wstring& GetText() const { return m_strText; }
    // The tip's bold label, and the description shown below it.
    virtual void SetToolTipText(LPCWSTR text);
    virtual std::wstring GetToolTipText() const { return m_strToolTip; }
    virtual void SetDescription(LPCWSTR text);
    virtual std::wstring GetDescription() const { return m_strDescription; }

    void SetVisible(BOOL visible) { m_bIsVisible = visible; }
    BOOL IsVisible() const { return m_bIsVisible; }
    // Where the bar placed the element (the bar's client coordinates).
    virtual void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }

    BOOL IsHighlighted() const { return m_bIsHighlighted; }
    void SetHighlighted(BOOL highlighted) { m_bIsHighlighted = highlighted; }
    BOOL IsPressed() const { return m_bIsPressed; }
    void SetPressed(BOOL pressed) { m_bIsPressed = pressed; }
    BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
    void SetDroppedDown(BOOL droppedDown) { m_bIsDroppedDown = droppedDown; }
    BOOL IsDisabled() const { return m_bIsDisabled; }
    void SetDisabled(BOOL disabled) { m_bIsDisabled = disabled; }
    BOOL IsChecked() const { return m_bIsChecked; }
    void SetChecked(BOOL checked) { m_bIsChecked = checked; }
    // Elements shown as items of a menu (a button's dropped-down list) are laid out, drawn and
    // named as menu items; the list sets it when it shows them.
    BOOL IsMenuMode() const { return m_bIsMenuMode; }
    void SetMenuMode(BOOL menuMode) { m_bIsMenuMode = menuMode; }
    // Shown in a dropped-down list, the element is drawn as a plain menu item (the default);
    // cleared, it draws itself there, in its own look.
    BOOL IsDefaultMenuLook() const { return m_bIsDefaultMenuLook; }
    void SetDefaultMenuLook(BOOL defaultMenuLook) { m_bIsDefaultMenuLook = defaultMenuLook; }

    // The bar the element lies on, and the group that holds it (null when none).
    virtual void SetParentRibbonBar(CMFCRibbonBar* bar) { m_pRibbonBar = bar; }
    CMFCRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
    void SetParentGroup(CMFCRibbonButtonsGroup* group) { m_pParentGroup = group; }
    // The category whose images the element draws from (null when none).
    virtual void SetParentCategory(CMFCRibbonCategory* category) { m_pParentCategory = category; }
    CMFCRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
    CMFCRibbonButtonsGroup* GetParentGroup() const { return m_pParentGroup; }

    // Takes over `source`'s id, texts, visibility, state and menu look (not its place or parents).
    virtual void CopyFrom(const CMFCRibbonBaseElement& source);
    // A new element of this one's run-time class with CopyFrom applied; null when the class
    // cannot be made by name.
    std::unique_ptr<CMFCRibbonBaseElement> Clone() const;

    // The size the element asks for when drawn into `dc`.
    virtual CSize GetRegularSize(CDC* dc);
    virtual void OnDraw(CDC* dc);

    // After the bar placed the element: elements with windows of their own place them.
    virtual void OnAfterChangeRect(CDC* dc);
    // A notification from a window the element made on its bar; TRUE when it was the element's.
    virtual BOOL OnNotify(NMHDR* header, LRESULT* result);

    // Appends this element and every element it holds.
    virtual void GetElements(std::vector<CMFCRibbonBaseElement*>& elements);
    // The element (this one or one it holds) with `id`; null when none.
    virtual CMFCRibbonBaseElement* FindByID(UINT id);
    // The visible element (this one or one it holds) at `point`; null when none.
    virtual CMFCRibbonBaseElement* HitTest(CPoint point);

    // A click on the element: an enabled element sends its command.
    virtual void OnClick(CPoint point);
    // The default action of accessibility clients and of code: what a click does.
    virtual BOOL DoDefaultAction();
    // Sends WM_COMMAND with the element's id to the owner of the element's bar. FALSE when
    // the element has no id or no bar window.
    virtual BOOL NotifyCommand();

    // The idle update pass: the command's update handlers in `target` enable and check the
    // element; with `disableIfNoHandler` an element whose command nobody handles is disabled.
    virtual void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

    // The window whose commands the element sends; the bar's owner, or null.
    CWnd* GetCommandTarget() const;

protected:
    UINT m_nID = 0;
    std::wstring m_strText;
    std::wstring m_strToolTip;
    std::wstring m_strDescription;
    BOOL m_bIsVisible = TRUE;
    CRect m_rect;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsDroppedDown = FALSE;
    BOOL m_bIsDisabled = FALSE;
    BOOL m_bIsChecked = FALSE;
    BOOL m_bIsMenuMode = FALSE;
    BOOL m_bIsDefaultMenuLook = TRUE;
    CMFCRibbonBar* m_pRibbonBar = nullptr;              // The bar outlives its elements.
    CMFCRibbonButtonsGroup* m_pParentGroup = nullptr;   // The group deletes its elements.
    CMFCRibbonCategory* m_pParentCategory = nullptr;    // Its panels delete their elements.
};
