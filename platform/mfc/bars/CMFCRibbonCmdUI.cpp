/*
 * Turns a command handler's answers into state changes of one ribbon element, which must outlive
 * this object.
 */
#include "platform/mfc/bars/CMFCRibbonCmdUI.h"

#include "platform/mfc/bars/CMFCRibbonBaseElement.h"

CMFCRibbonCmdUI::CMFCRibbonCmdUI(CMFCRibbonBaseElement& element) : m_element(element)
{
    m_nID = element.GetID();
}

void CMFCRibbonCmdUI::Enable(BOOL on)
{
    // Set for either answer: it records that a handler decided the state.
    m_bEnableChanged = TRUE;
    m_element.SetDisabled(on ? FALSE : TRUE);
}

void CMFCRibbonCmdUI::SetCheck(int check)
{
    m_element.SetChecked(check != 0 ? TRUE : FALSE);
}

void CMFCRibbonCmdUI::SetRadio(BOOL on)
{
    m_element.SetChecked(on);
}

void CMFCRibbonCmdUI::SetText(LPCWSTR text)
{
    m_element.SetText(text);
}
