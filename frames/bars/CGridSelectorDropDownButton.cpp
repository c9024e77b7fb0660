/*
 * Makes one button class serve both as a toolbar drop-down and as a menu item. The kind of parent
 * decides: OnChangeParentWnd turns the button into a menu item on entering a popup menu bar, and
 * OnClick picks the matching click handling.
 */
#include "frames/bars/CGridSelectorDropDownButton.h"

#include "frames/bars/DropDownToggle.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/resources/StringTable.h"

const CRuntimeClass CGridSelectorDropDownButton::kRuntimeClass =
    CreatableRuntimeClassFor<CGridSelectorDropDownButton, CQuenryCustomMenuButton>("CGridSelectorDropDownButton");

namespace {
const bool g_gridSelectorDropDownButtonRegistered = AfxClassInit(&CGridSelectorDropDownButton::kRuntimeClass);
}

CGridSelectorDropDownButton::~CGridSelectorDropDownButton() = default;

void CGridSelectorDropDownButton::CopyFrom(const CMFCToolBarButton& source)
{
    // A source that is no menu button has no menu part to copy, so the plain button's copy is
    // used.
    if (dynamic_cast<const CQuenryToolBarMenuButton*>(&source) != nullptr)
        CQuenryCustomMenuButton::CopyFrom(source);
    else
        CMFCToolBarButton::CopyFrom(source);
}

BOOL CGridSelectorDropDownButton::OnClick(CWnd* window, BOOL delay)
{
    // With no window given, the button's own parent decides.
    if (dynamic_cast<CMFCPopupMenuBar*>(window != nullptr ? window : GetParentWnd()) != nullptr)
        return CQuenryCustomMenuButton::OnClick(window, delay);
    return frames::ToggleDropDownPopup(*this, window, delay, m_bMenuMode, m_bClickedOnMenu, m_pPopupMenu);
}

void CGridSelectorDropDownButton::OnChangeParentWnd(CWnd* parent)
{
    CQuenryCustomMenuButton::OnChangeParentWnd(parent);
    if (dynamic_cast<CMFCPopupMenuBar*>(parent) == nullptr)
        return;
    // The text must be loaded before the next line, which overwrites the command it is looked up
    // by.
    m_strText = LoadStringText(m_nID);
    m_nID = static_cast<UINT>(-1);
    m_bDrawDownArrow = TRUE;
    m_bText = TRUE;
    m_bImage = FALSE;
    m_bMenuMode = TRUE;
}

CMFCPopupMenu* CGridSelectorDropDownButton::CreatePopupMenu()
{
    return GetWorkingAreaServices().CreateGridSelectorPopupMenu();
}
