#include "platform/html/ElementFunctions.h"

#include "platform/base/Utf8.h"
#include "platform/html/ElementMarkup.h"
#include "platform/html/ElementSelector.h"
#include "platform/html/ElementTable.h"
#include "platform/html/EngineWindow.h"

#include <wchar.h>
#include <string>

namespace platform::html {

namespace {

// A live element of a window on the calling thread, with the window's engine state.
struct LiveElement {
    litehtml::element::ptr element;
    std::shared_ptr<EngineWindow> window;
};

UINT FindLive(ElementHandle handle, LiveElement& live)
{
    ElementTable::Found found;
    const UINT status = ElementTable::Instance().Find(handle, found);
    if (status != kDomOk)
        return status;
    live.window = FindEngineWindow(found.window);
    if (!live.window)
        return kDomInvalidWindow;
    live.element = std::move(found.element);
    return kDomOk;
}

std::string NameOf(LPCSTR name)
{
    return name != nullptr ? std::string(name) : std::string();
}

}

UINT UseElement(ElementHandle element)
{
    return ElementTable::Instance().Use(element);
}

UINT UnuseElement(ElementHandle element)
{
    return ElementTable::Instance().Unuse(element);
}

UINT GetRootElement(HWND window, ElementHandle* root)
{
    // An engine window passed its first message to the engine, which made its state then.
    const auto state = FindEngineWindowIfMade(window) ? FindEngineWindow(window) : nullptr;
    if (!state)
        return kDomInvalidWindow;
    if (root == nullptr)
        return kDomInvalidParameter;
    *root = state->HandleOf(state->RootElement());
    return kDomOk;
}

UINT SelectElements(ElementHandle element, LPCSTR selector, SciterElementCallback callback, LPVOID parameter)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (selector == nullptr || callback == nullptr)
        return kDomInvalidParameter;
    const auto parsed = ElementSelector::Parse(selector);
    if (!parsed)
        return kDomInvalidParameter;
    // Taken first: the callback may change the document.
    for (const litehtml::element::ptr& match : parsed->Below(*live.element)) {
        if (!live.window->IsAttached(*match))
            continue;
        if (callback(live.window->HandleOf(match), parameter))
            break;
    }
    return kDomOk;
}

UINT GetParentElement(ElementHandle element, ElementHandle* parent)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (parent == nullptr)
        return kDomInvalidParameter;
    *parent = live.window->HandleOf(live.element->parent());
    return kDomOk;
}

UINT GetElementLocation(ElementHandle element, RECT* location, UINT areas)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (location == nullptr)
        return kDomInvalidParameter;
    return live.window->Location(live.element, areas, *location);
}

UINT GetAttributeByName(ElementHandle element, LPCSTR name, WideTextReceiver receiver, LPVOID parameter)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (name == nullptr || receiver == nullptr)
        return kDomInvalidParameter;
    const char* value = live.element->get_attr(name);
    if (value == nullptr)
        return kDomNotFound;
    const std::wstring wide = Utf8ToWide(value);
    receiver(wide.c_str(), static_cast<UINT>(wide.size()), parameter);
    return kDomOk;
}

UINT GetElementHtml(ElementHandle element, BOOL outer, ByteReceiver receiver, LPVOID parameter)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (receiver == nullptr)
        return kDomInvalidParameter;
    const std::string markup = MarkupOf(*live.element, outer != FALSE);
    receiver(reinterpret_cast<const BYTE*>(markup.c_str()), static_cast<UINT>(markup.size()), parameter);
    return kDomOk;
}

UINT SetElementHtml(ElementHandle element, const BYTE* html, UINT length, UINT where)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (html == nullptr && length > 0)
        return kDomInvalidParameter;
    std::string markup(reinterpret_cast<const char*>(html != nullptr ? html : reinterpret_cast<const BYTE*>("")),
                       length);
    // The parser reads up to the first zero; invalid UTF-8 becomes U+FFFD there.
    markup = markup.substr(0, markup.find('\0'));
    return live.window->SetHtml(live.element, markup, where);
}

UINT SetElementText(ElementHandle element, LPCWSTR text, UINT length)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (text != nullptr && ::wcsnlen(text, length) < length)
        return kDomInvalidParameter;
    const std::wstring wide = text != nullptr ? std::wstring(text, length) : std::wstring();
    return live.window->SetText(live.element, WideToUtf8(wide));
}

UINT HidePopup(ElementHandle element)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    return live.window->HidePopupOf(live.element);
}

UINT AttachEventHandler(ElementHandle element, ElementEventProc procedure, LPVOID tag)
{
    LiveElement live;
    if (const UINT status = FindLive(element, live); status != kDomOk)
        return status;
    if (procedure == nullptr)
        return kDomInvalidParameter;
    return live.window->AttachElementHandler(live.element, procedure, tag);
}

BOOL CallScriptingMethod(ElementHandle element, LPCSTR name, const SciterValue* arguments, UINT count,
                         SciterValue* result)
{
    LiveElement live;
    if (FindLive(element, live) != kDomOk || name == nullptr || (arguments == nullptr && count > 0))
        return FALSE;
    return live.window->CallMethod(live.element, NameOf(name), arguments, count, result) ? TRUE : FALSE;
}

BOOL CallScriptingFunction(ElementHandle element, LPCSTR name, const SciterValue* arguments, UINT count,
                           SciterValue* result)
{
    LiveElement live;
    if (FindLive(element, live) != kDomOk || name == nullptr || (arguments == nullptr && count > 0))
        return FALSE;
    return live.window->CallFunction(NameOf(name), arguments, count, result) ? TRUE : FALSE;
}

}
