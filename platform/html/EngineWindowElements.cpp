// The engine window's element operations, popups, and the context its page behaviour gets.
#include "platform/base/Utf8.h"
#include "platform/html/ElementMarkup.h"
#include "platform/html/ElementSelector.h"
#include "platform/html/ElementTable.h"
#include "platform/html/EngineWindow.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <sstream>

namespace platform::html {

namespace {

// The state of a shown popup, matched by the master sheet.
constexpr const char* kPopupOpen = "popup-open";
constexpr std::string_view kAppPages = "this://app/";

void SetError(SciterValue* result, const std::string& text)
{
    if (result == nullptr)
        return;
    const std::wstring wide = Utf8ToWide(text);
    ValueStringDataSet(result, wide.c_str(), static_cast<UINT>(wide.size()), kStringError);
}

// A native function or method called for the program: what it throws, and a name with no
// function, come back as an error value in `result`.
bool CallNative(const NativeFunction& function, const std::string& name, const SciterValue* arguments, UINT count,
                SciterValue* result)
{
    if (!function) {
        SetError(result, name + " is not a function");
        return false;
    }
    try {
        return function(arguments, count, result);
    } catch (const std::exception& error) {
        SetError(result, error.what());
    } catch (...) {
        SetError(result, name + " failed");
    }
    return false;
}

std::vector<std::string> ClassesOf(const litehtml::element& element)
{
    std::vector<std::string> classes;
    std::istringstream words(element.get_attr("class", ""));
    for (std::string word; words >> word;)
        classes.push_back(word);
    return classes;
}

}

litehtml::element::ptr EngineWindow::Resolve(ElementHandle element) const
{
    ElementTable::Found found;
    if (ElementTable::Instance().Find(element, found) != kDomOk || found.window != m_window)
        return nullptr;
    return found.element;
}

UINT EngineWindow::SetHtml(const litehtml::element::ptr& element, const std::string& markup, UINT where)
{
    if (!m_document || (where != kSetContent && where != kReplaceElement))
        return kDomInvalidParameter;
    std::vector<litehtml::element::ptr> added;
    m_building = true;
    m_wantedImages.clear();
    if (where == kSetContent) {
        while (element->get_children_count() > 0)
            element->removeChild(element->get_child(0));
        added = AppendFragment(*element, markup);
    } else {
        const litehtml::element::ptr parent = element->parent();
        if (!parent) {
            m_building = false;
            return kDomInvalidParameter; // a document keeps its root
        }
        // The elements after this one step out while the new ones are appended in its place.
        std::vector<litehtml::element::ptr> after;
        bool seen = false;
        for (std::size_t i = 0; i < parent->get_children_count(); ++i) {
            const litehtml::element::ptr child = parent->get_child(static_cast<int>(i));
            if (seen)
                after.push_back(child);
            seen = seen || child == element;
        }
        for (const auto& child : after)
            parent->removeChild(child);
        parent->removeChild(element);
        added = AppendFragment(*parent, markup);
        for (const auto& child : after)
            parent->appendChild(child);
    }
    for (const auto& child : added)
        ExpandIncludes(child);
    m_building = false;
    for (const auto& child : added)
        RequestImagesUnder(child);
    AfterTreeChange();
    return kDomOk;
}

UINT EngineWindow::SetText(const litehtml::element::ptr& element, const std::string& text)
{
    if (!m_document)
        return kDomOperationFailed;
    while (element->get_children_count() > 0)
        element->removeChild(element->get_child(0));
    if (!text.empty())
        AppendFragment(*element, EscapeText(text));
    AfterTreeChange();
    return kDomOk;
}

UINT EngineWindow::Location(const litehtml::element::ptr& element, UINT areas, RECT& location)
{
    const UINT box = areas & 0xF0;
    const UINT relative = areas & 0x0F;
    if ((box != kContentBox && box != kBorderBox && box != kMarginBox) ||
        (relative != kRootRelative && relative != kViewRelative) || (areas & ~0xFFu) != 0)
        return kDomInvalidParameter;
    if (m_document && (m_layoutPending || m_restylePending))
        Layout();
    const litehtml::position content = element->get_placement();
    LONG left = content.x;
    LONG top = content.y;
    LONG right = content.x + content.width;
    LONG bottom = content.y + content.height;
    if (box != kContentBox) {
        left -= element->padding_left() + element->border_left();
        top -= element->padding_top() + element->border_top();
        right += element->padding_right() + element->border_right();
        bottom += element->padding_bottom() + element->border_bottom();
    }
    if (box == kMarginBox) {
        left -= element->margin_left();
        top -= element->margin_top();
        right += element->margin_right();
        bottom += element->margin_bottom();
    }
    if (relative == kViewRelative) {
        left -= m_scroll.x;
        right -= m_scroll.x;
        top -= m_scroll.y;
        bottom -= m_scroll.y;
    }
    location = RECT{left, top, right, bottom};
    return kDomOk;
}

UINT EngineWindow::AttachElementHandler(const litehtml::element::ptr& element, ElementEventProc procedure, LPVOID tag)
{
    const ElementHandle handle = HandleOf(element);
    UINT asked = 0;
    UINT subscription = kHandleAll;
    try {
        if (procedure(tag, handle, kSubscriptionsRequest, &asked))
            subscription = asked;
        m_elementHandlers.push_back(ElementHandler{element, Handler{procedure, tag, subscription}});
        InitializationParameters attach{kBehaviorAttach};
        procedure(tag, handle, kHandleInitialization, &attach);
    } catch (...) {
        std::fprintf(stderr, "HTML engine: an event handler threw while it was attached\n");
    }
    return kDomOk;
}

void EngineWindow::AddMethod(const litehtml::element::ptr& element, const std::string& name, NativeFunction method)
{
    for (ElementMethod& present : m_methods) {
        if (present.name == name && present.element.lock() == element) {
            present.method = std::move(method);
            return;
        }
    }
    m_methods.push_back(ElementMethod{element, name, std::move(method)});
}

bool EngineWindow::CallMethod(const litehtml::element::ptr& element, const std::string& name,
                              const SciterValue* arguments, UINT count, SciterValue* result)
{
    NativeFunction method;
    for (const ElementMethod& present : m_methods)
        if (present.name == name && present.element.lock() == element)
            method = present.method;
    return CallNative(method, name, arguments, count, result);
}

bool EngineWindow::CallFunction(const std::string& name, const SciterValue* arguments, UINT count, SciterValue* result)
{
    const auto found = m_functions.find(name);
    // The function may load another page, which ends its behaviour.
    const std::shared_ptr<PageBehaviour> behaviour = m_behaviour;
    const NativeFunction function = found != m_functions.end() ? found->second : NativeFunction{};
    return CallNative(function, name, arguments, count, result);
}

void EngineWindow::MakeBehaviour()
{
    if (!m_url.starts_with(kAppPages))
        return;
    std::string path = m_url.substr(kAppPages.size());
    path = path.substr(0, path.find_first_of("?#"));
    const PageBehaviourFactory factory = FindPageBehaviour(path);
    if (!factory)
        return;
    try {
        std::unique_ptr<PageBehaviour> made = factory(*this);
        m_behaviour = std::move(made);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "HTML engine: the behaviour of %s failed: %s\n", path.c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "HTML engine: the behaviour of %s failed\n", path.c_str());
    }
}

// Popups.

litehtml::element::ptr EngineWindow::ShownPopup() const
{
    const litehtml::element::ptr popup = m_popup.popup.lock();
    return popup && IsAttached(*popup) ? popup : nullptr;
}

void EngineWindow::ClosePopup()
{
    const litehtml::element::ptr popup = m_popup.popup.lock();
    m_popup = Popup{};
    if (!popup)
        return;
    popup->set_pseudo_class(kPopupOpen, false);
    AfterStyleChange();
    if (IsAttached(*popup))
        RaiseBehaviorEvent(kPopupDismissed, popup, popup);
}

UINT EngineWindow::HidePopupOf(const litehtml::element::ptr& element)
{
    const litehtml::element::ptr popup = ShownPopup();
    if (!popup || !IsUnder(*element, popup.get()))
        return kDomOperationFailed;
    ClosePopup();
    return kDomOk;
}

bool EngineWindow::ShowPopup(ElementHandle popupHandle, ElementHandle anchorHandle)
{
    const litehtml::element::ptr popup = Resolve(popupHandle);
    const litehtml::element::ptr anchor = Resolve(anchorHandle);
    if (!popup || !anchor || !IsAttached(*popup) || !IsAttached(*anchor) ||
        litehtml::t_strcasecmp(popup->get_tagName(), "popup") != 0)
        return false;
    if (ShownPopup() && ShownPopup() != popup)
        ClosePopup();
    if (m_gone)
        return false;
    popup->set_pseudo_class(kPopupOpen, true);
    m_popup = Popup{popup, anchor};
    AfterStyleChange();
    RaiseBehaviorEvent(kPopupShown, popup, anchor);
    return true;
}

void EngineWindow::PlacePopup()
{
    const litehtml::element::ptr popup = ShownPopup();
    const litehtml::element::ptr anchor = m_popup.anchor.lock();
    const litehtml::element::ptr parent = popup ? popup->parent() : nullptr;
    if (!popup || !parent)
        return;
    const SIZE client = Client();
    const LONG width = popup->width();
    const LONG height = popup->height();
    LONG x = m_scroll.x;
    LONG y = m_scroll.y;
    if (anchor && IsAttached(*anchor)) {
        const litehtml::position box = anchor->get_placement();
        const LONG anchorTop = box.y - anchor->padding_top() - anchor->border_top();
        const LONG anchorBottom = box.y + box.height + anchor->padding_bottom() + anchor->border_bottom();
        x = box.x - anchor->padding_left() - anchor->border_left();
        y = anchorBottom;
        if (y + height > m_scroll.y + client.cy && anchorTop - height >= m_scroll.y)
            y = anchorTop - height;
    }
    x = std::max<LONG>(std::min<LONG>(x, m_scroll.x + client.cx - width), m_scroll.x);
    // The popup's box counts from its parent's content box.
    const litehtml::position origin = parent->get_placement();
    litehtml::position& own = popup->get_position();
    own.x = x + popup->content_margins_left() - origin.x;
    own.y = y + popup->content_margins_top() - origin.y;
}

// The page behaviour's context.

ElementHandle EngineWindow::Root()
{
    return HandleOf(RootElement());
}

std::vector<ElementHandle> EngineWindow::Select(ElementHandle under, const std::string& selector)
{
    std::vector<ElementHandle> found;
    const litehtml::element::ptr start = under != nullptr ? Resolve(under) : RootElement();
    const auto parsed = ElementSelector::Parse(selector);
    if (!start || !parsed)
        return found;
    for (const litehtml::element::ptr& element : parsed->Below(*start))
        found.push_back(HandleOf(element));
    return found;
}

bool EngineWindow::Subscribe(const std::string& selector, UINT groups, PageEventCallback callback)
{
    auto parsed = ElementSelector::Parse(selector);
    if (!parsed || !callback)
        return false;
    m_subscriptions.push_back(Subscription{std::move(parsed), groups, std::move(callback)});
    return true;
}

void EngineWindow::RegisterFunction(const std::string& name, NativeFunction function)
{
    if (function)
        m_functions[name] = std::move(function);
    else
        m_functions.erase(name);
}

std::optional<std::string> EngineWindow::GetAttribute(ElementHandle element, const std::string& name)
{
    const litehtml::element::ptr found = Resolve(element);
    const char* value = found ? found->get_attr(name.c_str()) : nullptr;
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

bool EngineWindow::SetAttribute(ElementHandle element, const std::string& name, const std::optional<std::string>& value)
{
    const litehtml::element::ptr found = Resolve(element);
    if (!found || !IsTag(*found))
        return false;
    // An attribute left as it was needs no styling again.
    const char* present = found->get_attr(name.c_str());
    if (value ? present != nullptr && *value == present : present == nullptr)
        return true;
    if (value) {
        found->set_attr(name.c_str(), value->c_str());
    } else {
        if (name == "class")
            found->set_attr("class", "");
        const_cast<litehtml::string_map&>(AttributesOf(*found)).erase(name);
    }
    AfterStyleChange();
    return true;
}

bool EngineWindow::HasClass(ElementHandle element, const std::string& name)
{
    const litehtml::element::ptr found = Resolve(element);
    if (!found)
        return false;
    const std::vector<std::string> classes = ClassesOf(*found);
    return std::find(classes.begin(), classes.end(), name) != classes.end();
}

bool EngineWindow::SetClass(ElementHandle element, const std::string& name, bool on)
{
    const litehtml::element::ptr found = Resolve(element);
    if (!found || !IsTag(*found) || name.empty() || name.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    std::vector<std::string> classes = ClassesOf(*found);
    const auto present = std::find(classes.begin(), classes.end(), name);
    if ((present != classes.end()) == on)
        return true;
    if (on)
        classes.push_back(name);
    else
        classes.erase(present);
    std::string joined;
    for (const std::string& word : classes)
        joined += (joined.empty() ? "" : " ") + word;
    found->set_attr("class", joined.c_str());
    AfterStyleChange();
    return true;
}

bool EngineWindow::SetTimer(ElementHandle element, UINT milliseconds, UINT_PTR id)
{
    const litehtml::element::ptr found = Resolve(element);
    if (!found)
        return false;
    KillTimer(element, id);
    const UINT_PTR timer = kFirstElementTimer + m_nextTimer++;
    if (::SetTimer(m_window, timer, milliseconds, nullptr) == 0)
        return false;
    m_timers[timer] = ElementTimer{found, id};
    return true;
}

bool EngineWindow::KillTimer(ElementHandle element, UINT_PTR id)
{
    const litehtml::element::ptr found = Resolve(element);
    for (auto at = m_timers.begin(); at != m_timers.end(); ++at) {
        if (at->second.id == id && at->second.element.lock() == found) {
            ::KillTimer(m_window, at->first);
            m_timers.erase(at);
            return true;
        }
    }
    return false;
}

}
