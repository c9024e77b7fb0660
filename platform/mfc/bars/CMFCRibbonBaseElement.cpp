/*
 * Gives ribbon elements their default behaviour: a click ends in a WM_COMMAND to the bar's owner,
 * and the idle update pass comes back through the same id to set the element's state. OnClick and
 * DoDefaultAction both lead to NotifyCommand, which needs a bar with a window to find its target.
 * Sizing and drawing do nothing here, so a plain element asks for no room until a derived class
 * overrides them.
 */
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"

#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonCmdUI.h"

const CRuntimeClass CMFCRibbonBaseElement::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonBaseElement, CObject>("CMFCRibbonBaseElement");

CMFCRibbonBaseElement::~CMFCRibbonBaseElement()
{
    // A bar keeps pointers to the element under the mouse; it must not keep this one.
    if (m_pRibbonBar != nullptr)
        m_pRibbonBar->ForgetElement(this);
}

void CMFCRibbonBaseElement::SetText(LPCWSTR text)
{
    m_strText = text != nullptr ? text : L"";
}

void CMFCRibbonBaseElement::SetToolTipText(LPCWSTR text)
{
    m_strToolTip = text != nullptr ? text : L"";
}

void CMFCRibbonBaseElement::SetDescription(LPCWSTR text)
{
    m_strDescription = text != nullptr ? text : L"";
}

void CMFCRibbonBaseElement::CopyFrom(const CMFCRibbonBaseElement& source)
{
    // Highlighted, pressed and dropped-down are left out as well: they belong to the source's
    // place under the mouse, and a new copy starts with them off.
    m_nID = source.m_nID;
    m_strText = source.m_strText;
    m_strToolTip = source.m_strToolTip;
    m_strDescription = source.m_strDescription;
    m_bIsVisible = source.m_bIsVisible;
    m_bIsDisabled = source.m_bIsDisabled;
    m_bIsChecked = source.m_bIsChecked;
    m_bIsMenuMode = source.m_bIsMenuMode;
    m_bIsDefaultMenuLook = source.m_bIsDefaultMenuLook;
}

std::unique_ptr<CMFCRibbonBaseElement> CMFCRibbonBaseElement::Clone() const
{
    // GetRuntimeClass is virtual, so the copy has the most derived declared class and its own
    // CopyFrom override runs.
    std::unique_ptr<CMFCRibbonBaseElement> copy = CreateObjectAs<CMFCRibbonBaseElement>(GetRuntimeClass());
    if (copy != nullptr)
        copy->CopyFrom(*this);
    return copy;
}

CSize CMFCRibbonBaseElement::GetRegularSize(CDC*)
{
    return CSize{0, 0};
}

void CMFCRibbonBaseElement::OnDraw(CDC*) {}

void CMFCRibbonBaseElement::OnAfterChangeRect(CDC*) {}

BOOL CMFCRibbonBaseElement::OnNotify(NMHDR*, LRESULT*)
{
    return FALSE;
}

void CMFCRibbonBaseElement::GetElements(std::vector<CMFCRibbonBaseElement*>& elements)
{
    elements.push_back(this);
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::FindByID(UINT id)
{
    // An id of 0 means "no command", so a search for 0 must not stop at the first element without
    // one.
    return id != 0 && m_nID == id ? this : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::HitTest(CPoint point)
{
    return m_bIsVisible && m_rect.PtInRect(point) ? this : nullptr;
}

void CMFCRibbonBaseElement::OnClick(CPoint)
{
    if (!m_bIsDisabled)
        NotifyCommand();
}

BOOL CMFCRibbonBaseElement::DoDefaultAction()
{
    if (m_bIsDisabled)
        return FALSE;
    // TRUE says that the click was made, not that a command was delivered: NotifyCommand's result
    // is dropped. No member is read after the click, since the command's handler may have deleted
    // the element.
    OnClick(m_rect.CenterPoint());
    return TRUE;
}

CWnd* CMFCRibbonBaseElement::GetCommandTarget() const
{
    if (m_pRibbonBar == nullptr || m_pRibbonBar->GetSafeHwnd() == nullptr)
        return nullptr;
    return m_pRibbonBar->GetOwner();
}

BOOL CMFCRibbonBaseElement::NotifyCommand()
{
    CWnd* target = GetCommandTarget();
    if (m_nID == 0 || m_nID == static_cast<UINT>(-1) || target == nullptr)
        return FALSE;
    // Sent, not posted: the element may go with the bar's next layout, but its command has
    // been delivered by then.
    target->SendMessage(WM_COMMAND, static_cast<WPARAM>(m_nID), 0);
    return TRUE;
}

void CMFCRibbonBaseElement::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (target == nullptr || m_nID == 0 || m_nID == static_cast<UINT>(-1))
        return;
    // The wrapper carries the handlers' Enable and SetCheck calls back to this element.
    CMFCRibbonCmdUI state(*this);
    state.DoUpdate(target, disableIfNoHandler);
}
