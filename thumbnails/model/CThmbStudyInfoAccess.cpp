// What the block answers accessibility clients: a pane named for the palette's studies whose
// description is its state, and whose children are its tab strip and shown grids, each answering
// for itself.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "platform/access/Accessible.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <json/value.h>

// The pattern shared by most of these getters: the out pointer is checked before anything is
// written, the block answers for itself when child means self, and other children go to
// CAccessibleWnd<CWnd>. The name is a fixed literal, the same for every study and language, so
// clients tell blocks apart by the description.
HRESULT CThmbStudyInfo::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteText(name, L"StudyThumbnails");
    return CAccessibleWnd<CWnd>::get_accName(child, name);
}

// The block has no value of its own to add, so self and children alike are left to the base class.
HRESULT CThmbStudyInfo::get_accValue(VARIANT child, BSTR* value)
{
    return CAccessibleWnd<CWnd>::get_accValue(child, value);
}

HRESULT CThmbStudyInfo::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CAccessibleWnd<CWnd>::get_accDescription(child, description);
    // The object is built anew on each call, so the description shows the block's state at the
    // time of asking; nothing is cached here.
    Json::Value state(Json::objectValue);
    WriteState(state);
    // The texts are UTF-8 from here on; whatever the study's texts held, a bad sequence arrives
    // as U+FFFD and the JSON stays whole.
    return automation::WriteText(description, automation::WriteCompactJsonWide(state));
}

HRESULT CThmbStudyInfo::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNumber(role, ROLE_SYSTEM_PANE);
    return CAccessibleWnd<CWnd>::get_accRole(child, role);
}

// State 0 sets no flag at all: the block reports itself as neither focused, selected nor off
// screen, whatever the palette shows. A client that needs more has to read the description.
HRESULT CThmbStudyInfo::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNumber(state, 0);
    return CAccessibleWnd<CWnd>::get_accState(child, state);
}

HRESULT CThmbStudyInfo::get_accHelp(VARIANT child, BSTR* help)
{
    if (help == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNoText(help);
    return CAccessibleWnd<CWnd>::get_accHelp(child, help);
}

HRESULT CThmbStudyInfo::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    if (helpFile == nullptr || topic == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNoText(helpFile);
    return CAccessibleWnd<CWnd>::get_accHelpTopic(helpFile, child, topic);
}

HRESULT CThmbStudyInfo::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (shortcut == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNoText(shortcut);
    return CAccessibleWnd<CWnd>::get_accKeyboardShortcut(child, shortcut);
}

// S_FALSE is a success code and the VARIANT is left untouched, so a caller has to look at the
// exact result before reading it. The selection, navigation and hit test answers work the same
// way.
HRESULT CThmbStudyInfo::get_accFocus(VARIANT*)
{
    return S_FALSE;
}

HRESULT CThmbStudyInfo::get_accSelection(VARIANT*)
{
    return S_FALSE;
}

HRESULT CThmbStudyInfo::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_INVALIDARG;
    if (automation::IsSelf(child))
        return automation::WriteNoText(action);
    return CAccessibleWnd<CWnd>::get_accDefaultAction(child, action);
}

// Selecting the block means showing its study in the palette. The variant type is checked first,
// so anything other than a VT_I4 child is refused before self and children are told apart.
HRESULT CThmbStudyInfo::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CAccessibleWnd<CWnd>::accSelect(flags, child);
    // Flags without SELFLAG_TAKESELECTION succeed with no effect: SELFLAG_TAKEFOCUS alone (1)
    // gives 1 & 2 = 0 and returns S_OK, while 3 goes on to show the study.
    if ((flags & SELFLAG_TAKESELECTION) == 0 || m_palette == nullptr)
        return S_OK;
    // Held for the call: showing the study lays the palette out, which may let the block go.
    const StudyPtr study = m_study;
    m_palette->ShowStudy(study, false, true);
    if (::IsWindow(m_palette->GetSafeHwnd()) != FALSE)
        m_palette->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    return S_OK;
}

HRESULT CThmbStudyInfo::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    if (!automation::IsSelf(child))
        return CAccessibleWnd<CWnd>::accLocation(left, top, width, height, child);
    // The location is in screen coordinates and covers the whole block, including what is scrolled
    // out of view, because GetBlockRectInPalette moves the rectangle without clipping it.
    return automation::WriteLocation(left, top, width, height, GetBlockRectInPalette(true));
}

HRESULT CThmbStudyInfo::accNavigate(LONG, VARIANT, VARIANT*)
{
    return S_FALSE;
}

HRESULT CThmbStudyInfo::accHitTest(LONG, LONG, VARIANT*)
{
    return S_FALSE;
}

HRESULT CThmbStudyInfo::accDoDefaultAction(VARIANT child)
{
    // The grids and the tab strip have no default action the block would run.
    return Route(
        child, [&] { return CWnd::accDoDefaultAction(child); }, [](CAccessibleChild&) { return S_FALSE; });
}
