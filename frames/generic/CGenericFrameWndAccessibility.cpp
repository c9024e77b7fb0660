// The frame's accessible children, in their fixed order: menu bar, status bar, working areas,
// the palettes' accessible bars, and the innermost open popup menu of the program's class; and
// the frame's accessible object, which answers for the frame and hands the questions about a
// child to that child.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/automation/CAccessibleChildWnd.h"
#include "app/automation/CompactJson.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "ui/menus/CQuenryPopupMenu.h"

#include <json/value.h>

#include <vector>

namespace {

// The child window that `child` names: identifiers 1 to the count; null for any other.
CWnd* FrameAccessibleChildOf(CGenericFrameWnd& frame, const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal >= 1 ? frame.GetAccessibleChild(child.lVal - 1) : nullptr;
}

// Passes a question to the child window's element: its own when it is one of the program's
// accessible windows (which keeps its object), else one made for this question.
template <class Call>
HRESULT AskFrameAccessibleChild(CWnd& window, Call call)
{
    if (auto* element = dynamic_cast<CAccessibleChildWnd*>(&window))
        return call(*element);
    CAccessibleChildWnd element(&window);
    return call(element);
}

// A question about `child` with its result pointer checked: the frame's own answer for
// identifier 0, the child's for 1 to the count, else E_INVALIDARG.
template <class Self, class Child>
HRESULT RouteFrameAccessibleQuery(CGenericFrameWnd& frame, const VARIANT& child, bool resultGiven, Self self,
                                  Child ofChild)
{
    if (child.vt != VT_I4 || !resultGiven)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return self();
    CWnd* window = FrameAccessibleChildOf(frame, child);
    return window != nullptr ? AskFrameAccessibleChild(*window, ofChild) : E_INVALIDARG;
}

std::vector<CWnd*> ListAccessibleChildren(CGenericFrameWnd& frame)
{
    std::vector<CWnd*> children;
    if (frame.GetMenuBar().GetSafeHwnd() != nullptr)
        children.push_back(&frame.GetMenuBar());
    if (frame.GetStatusBar().GetSafeHwnd() != nullptr)
        children.push_back(&frame.GetStatusBar());
    std::vector<IFrameWorkingArea*> areas;
    frame.GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (CWnd* window = area->GetAreaWindow())
            children.push_back(window);
    }
    for (CThumbnailPaletteWnd* palette : frame.GetThumbnailPalettes()) {
        if (CWnd* bar = GetBarsPaneServices().GetAccessibleBarOf(*palette))
            children.push_back(bar);
    }
    // Only the program's own popup menus describe themselves to the accessibility interface.
    if (auto* popup = dynamic_cast<CQuenryPopupMenu*>(CMFCPopupMenu::GetActiveMenu()))
        children.push_back(popup);
    return children;
}

}

int CGenericFrameWnd::GetAccessibleChildCount()
{
    return static_cast<int>(ListAccessibleChildren(*this).size());
}

CWnd* CGenericFrameWnd::GetAccessibleChild(int index)
{
    const std::vector<CWnd*> children = ListAccessibleChildren(*this);
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

HRESULT CGenericFrameWnd::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = GetAccessibleChildCount();
    return S_OK;
}

HRESULT CGenericFrameWnd::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr || child.vt != VT_I4 || child.lVal < 1)
        return E_INVALIDARG;
    *object = nullptr;
    CWnd* window = FrameAccessibleChildOf(*this, child);
    if (window == nullptr)
        return S_FALSE;
    AskFrameAccessibleChild(*window, [object](CAccessibleChild& element) {
        element.GetAccessibleObject(object);
        return S_OK;
    });
    return *object != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CGenericFrameWnd::get_accName(VARIANT child, BSTR* name)
{
    return RouteFrameAccessibleQuery(
        *this, child, name != nullptr, [&] { return CMDIFrameWndEx::get_accName(child, name); },
        [&](CAccessibleChild& element) { return element.get_accName(name); });
}

HRESULT CGenericFrameWnd::get_accValue(VARIANT child, BSTR* value)
{
    return RouteFrameAccessibleQuery(
        *this, child, value != nullptr, [&] { return CMDIFrameWndEx::get_accValue(child, value); },
        [&](CAccessibleChild& element) { return element.get_accValue(value); });
}

HRESULT CGenericFrameWnd::get_accDescription(VARIANT child, BSTR* description)
{
    // The frame describes itself by its view modes, which clients read as JSON.
    const auto describeFrame = [&] {
        *description = nullptr;
        Json::Value state(Json::objectValue);
        WriteViewModeState(state);
        return automation::WriteText(description, automation::WriteCompactJsonWide(state));
    };
    return RouteFrameAccessibleQuery(
        *this, child, description != nullptr, describeFrame,
        [&](CAccessibleChild& element) { return element.get_accDescription(description); });
}

HRESULT CGenericFrameWnd::get_accRole(VARIANT child, VARIANT* role)
{
    // Negative identifiers are the library's to answer, as the frame's own.
    if (child.vt == VT_I4 && child.lVal < 0 && role != nullptr)
        return CMDIFrameWndEx::get_accRole(child, role);
    return RouteFrameAccessibleQuery(
        *this, child, role != nullptr, [&] { return CMDIFrameWndEx::get_accRole(child, role); },
        [&](CAccessibleChild& element) { return element.get_accRole(role); });
}

HRESULT CGenericFrameWnd::get_accState(VARIANT child, VARIANT* state)
{
    return RouteFrameAccessibleQuery(
        *this, child, state != nullptr, [&] { return CMDIFrameWndEx::get_accState(child, state); },
        [&](CAccessibleChild& element) { return element.get_accState(state); });
}

HRESULT CGenericFrameWnd::get_accHelp(VARIANT child, BSTR* help)
{
    return RouteFrameAccessibleQuery(
        *this, child, help != nullptr, [&] { return CMDIFrameWndEx::get_accHelp(child, help); },
        [&](CAccessibleChild& element) { return element.get_accHelp(help); });
}

HRESULT CGenericFrameWnd::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    return RouteFrameAccessibleQuery(
        *this, child, helpFile != nullptr && topic != nullptr,
        [&] { return CMDIFrameWndEx::get_accHelpTopic(helpFile, child, topic); },
        [&](CAccessibleChild& element) { return element.get_accHelpTopic(helpFile, topic); });
}

HRESULT CGenericFrameWnd::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return RouteFrameAccessibleQuery(
        *this, child, shortcut != nullptr, [&] { return CMDIFrameWndEx::get_accKeyboardShortcut(child, shortcut); },
        [&](CAccessibleChild& element) { return element.get_accKeyboardShortcut(shortcut); });
}

HRESULT CGenericFrameWnd::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return RouteFrameAccessibleQuery(
        *this, child, action != nullptr, [&] { return CMDIFrameWndEx::get_accDefaultAction(child, action); },
        [&](CAccessibleChild& element) { return element.get_accDefaultAction(action); });
}

HRESULT CGenericFrameWnd::accSelect(LONG flags, VARIANT child)
{
    return RouteFrameAccessibleQuery(
        *this, child, true, [&] { return CMDIFrameWndEx::accSelect(flags, child); },
        [&](CAccessibleChild& element) { return element.accSelect(flags); });
}

HRESULT CGenericFrameWnd::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    return RouteFrameAccessibleQuery(
        *this, child, left != nullptr && top != nullptr && width != nullptr && height != nullptr,
        [&] { return CMDIFrameWndEx::accLocation(left, top, width, height, child); },
        [&](CAccessibleChild& element) { return element.accLocation(left, top, width, height); });
}

HRESULT CGenericFrameWnd::accDoDefaultAction(VARIANT child)
{
    return RouteFrameAccessibleQuery(
        *this, child, true, [&] { return CMDIFrameWndEx::accDoDefaultAction(child); },
        [&](CAccessibleChild& element) { return element.accDoDefaultAction(); });
}
