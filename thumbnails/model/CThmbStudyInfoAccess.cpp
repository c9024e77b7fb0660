// What the block answers accessibility clients: a pane named for the palette's studies whose
// children are its tab strip and shown grids.
#include "thumbnails/model/CThmbStudyInfo.h"

HRESULT CThmbStudyInfo::get_accName(VARIANT child, BSTR* name)
{
    return CAccessibleWnd<CWnd>::get_accName(child, name);
}

HRESULT CThmbStudyInfo::get_accValue(VARIANT child, BSTR* value)
{
    return CAccessibleWnd<CWnd>::get_accValue(child, value);
}

HRESULT CThmbStudyInfo::get_accDescription(VARIANT child, BSTR* description)
{
    return CAccessibleWnd<CWnd>::get_accDescription(child, description);
}

HRESULT CThmbStudyInfo::get_accRole(VARIANT child, VARIANT* role)
{
    return CAccessibleWnd<CWnd>::get_accRole(child, role);
}

HRESULT CThmbStudyInfo::get_accState(VARIANT child, VARIANT* state)
{
    return CAccessibleWnd<CWnd>::get_accState(child, state);
}

HRESULT CThmbStudyInfo::get_accHelp(VARIANT child, BSTR* help)
{
    return CAccessibleWnd<CWnd>::get_accHelp(child, help);
}

HRESULT CThmbStudyInfo::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return CAccessibleWnd<CWnd>::get_accHelpTopic(helpFile, child, topic);
}

HRESULT CThmbStudyInfo::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return CAccessibleWnd<CWnd>::get_accKeyboardShortcut(child, shortcut);
}

HRESULT CThmbStudyInfo::get_accFocus(VARIANT* child)
{
    return CAccessibleWnd<CWnd>::get_accFocus(child);
}

HRESULT CThmbStudyInfo::get_accSelection(VARIANT* children)
{
    return CAccessibleWnd<CWnd>::get_accSelection(children);
}

HRESULT CThmbStudyInfo::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return CAccessibleWnd<CWnd>::get_accDefaultAction(child, action);
}

HRESULT CThmbStudyInfo::accSelect(LONG flags, VARIANT child)
{
    return CAccessibleWnd<CWnd>::accSelect(flags, child);
}

HRESULT CThmbStudyInfo::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return CAccessibleWnd<CWnd>::accLocation(left, top, width, height, child);
}

HRESULT CThmbStudyInfo::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    return CAccessibleWnd<CWnd>::accNavigate(direction, start, end);
}

HRESULT CThmbStudyInfo::accHitTest(LONG x, LONG y, VARIANT* child)
{
    return CAccessibleWnd<CWnd>::accHitTest(x, y, child);
}

HRESULT CThmbStudyInfo::accDoDefaultAction(VARIANT child)
{
    return CAccessibleWnd<CWnd>::accDoDefaultAction(child);
}
