// The engine window's events: what raises them and how they travel.
#include "platform/html/ElementSelector.h"
#include "platform/html/ElementTable.h"
#include "platform/html/EngineWindow.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace platform::html {

namespace {

UINT KeyboardState()
{
    UINT state = 0;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= kControlKeyPressed;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= kShiftKeyPressed;
    if (GetKeyState(VK_MENU) < 0)
        state |= kAltKeyPressed;
    return state;
}

// Holds an element's handle for a scope.
class HeldElement {
public:
    explicit HeldElement(ElementHandle handle)
        : m_handle(handle), m_held(ElementTable::Instance().Use(handle) == kDomOk)
    {
    }
    ~HeldElement()
    {
        if (m_held)
            ElementTable::Instance().Unuse(m_handle);
    }
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;

private:
    ElementHandle m_handle;
    bool m_held;
};

// Handlers are the program's code: what they throw ends at this boundary, reported with the
// event, and the event goes on as if they had not handled it.
template <typename Call>
bool Guarded(UINT group, Call&& call)
{
    try {
        return call();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "HTML engine: a handler of event group 0x%X threw: %s\n", group, error.what());
    } catch (...) {
        std::fprintf(stderr, "HTML engine: a handler of event group 0x%X threw\n", group);
    }
    return false;
}

}

bool EngineWindow::Call(const Handler& handler, const litehtml::element::ptr& element, UINT group, LPVOID parameters)
{
    if ((handler.subscription & group) == 0)
        return false;
    const ElementHandle handle = HandleOf(element);
    const HeldElement held(handle);
    return Guarded(group, [&] { return handler.procedure(handler.tag, handle, group, parameters) != FALSE; });
}

bool EngineWindow::CallSubscriptions(const litehtml::element::ptr& element, UINT group, LPVOID parameters)
{
    if (!IsTag(*element))
        return false;
    const auto wants = [&](const Subscription& subscription) {
        return (subscription.groups & group) != 0 && subscription.selector->Matches(*element);
    };
    // Most elements a pointer crosses have none: the copy below is made only for those that do.
    if (std::none_of(m_subscriptions.begin(), m_subscriptions.end(), wants))
        return false;
    // The behaviour may subscribe again, or its document may go, while it is called.
    const std::shared_ptr<PageBehaviour> behaviour = m_behaviour;
    const std::vector<Subscription> subscriptions = m_subscriptions;
    for (const Subscription& subscription : subscriptions) {
        if (!wants(subscription))
            continue;
        const ElementHandle handle = HandleOf(element);
        const HeldElement held(handle);
        if (Guarded(group, [&] { return subscription.callback(handle, group, parameters); }) || m_gone)
            return true;
    }
    return false;
}

bool EngineWindow::Dispatch(UINT group, const litehtml::element::ptr& target, LPVOID parameters, UINT* command)
{
    if (!target || m_gone)
        return false;
    // The path is taken now: handlers that change the document leave this event on the
    // elements it started with.
    std::vector<litehtml::element::ptr> path;
    for (litehtml::element::ptr at = target; at; at = at->parent())
        path.push_back(at);
    std::reverse(path.begin(), path.end());
    const HeldElement heldTarget(HandleOf(target));
    const std::vector<Handler> windowHandlers = m_handlers;
    auto handlersOf = [this](const litehtml::element::ptr& element) {
        std::vector<Handler> found;
        for (const ElementHandler& attached : m_elementHandlers)
            if (attached.element.lock() == element)
                found.push_back(attached.handler);
        return found;
    };
    auto callAll = [&](const std::vector<Handler>& handlers, const litehtml::element::ptr& element) {
        for (const Handler& handler : handlers)
            if (Call(handler, element, group, parameters) || m_gone)
                return true;
        return false;
    };

    const UINT code = command != nullptr ? *command : 0;
    if (command != nullptr) {
        *command = code | kSinking;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i == 0 && callAll(windowHandlers, path[0]))
                return true;
            if (callAll(handlersOf(path[i]), path[i]))
                return true;
        }
        *command = code;
    }
    for (std::size_t i = path.size(); i-- > 0;) {
        if (callAll(handlersOf(path[i]), path[i]) || CallSubscriptions(path[i], group, parameters) || m_gone)
            return true;
        if (i == 0 && callAll(windowHandlers, path[0]))
            return true;
    }
    return false;
}

bool EngineWindow::RaiseBehaviorEvent(UINT code, const litehtml::element::ptr& target,
                                      const litehtml::element::ptr& source, UINT_PTR reason)
{
    BehaviorEventParameters parameters{code, HandleOf(target), HandleOf(source), reason, {}};
    ValueInit(&parameters.data);
    const bool handled = Dispatch(kHandleBehaviorEvent, target, &parameters, &parameters.cmd);
    ValueClear(&parameters.data);
    return handled;
}

bool EngineWindow::RaiseElementEvent(UINT code, const litehtml::element::ptr& element, UINT_PTR reason)
{
    return element && IsAttached(*element) && RaiseBehaviorEvent(code, element, element, reason);
}

litehtml::element::ptr EngineWindow::ElementAt(LONG x, LONG y) const
{
    const litehtml::element::ptr root = RootElement();
    if (!root)
        return nullptr;
    litehtml::element::ptr found = root->get_element_by_point(x + m_scroll.x, y + m_scroll.y, x, y);
    while (found && !IsTag(*found))
        found = found->parent();
    return found ? found : root;
}

bool EngineWindow::RaiseMouse(UINT command, const litehtml::element::ptr& target, LONG x, LONG y, UINT buttons,
                              INT wheel)
{
    if (!target)
        return false;
    const litehtml::position box = target->get_placement();
    const LONG left = box.x - target->padding_left() - target->border_left();
    const LONG top = box.y - target->padding_top() - target->border_top();
    MouseParameters parameters{};
    parameters.cmd = command;
    parameters.target = HandleOf(target);
    parameters.pos = POINT{x + m_scroll.x - left, y + m_scroll.y - top};
    parameters.posView = POINT{x, y};
    parameters.buttons = buttons;
    parameters.altState = KeyboardState();
    parameters.wheelDelta = wheel;
    return Dispatch(kHandleMouse, target, &parameters, &parameters.cmd);
}

bool EngineWindow::RaiseKey(UINT command, WPARAM key)
{
    const litehtml::element::ptr root = RootElement();
    if (!root)
        return false;
    KeyParameters parameters{command, HandleOf(root), static_cast<UINT>(key), KeyboardState()};
    return Dispatch(kHandleKey, root, &parameters, &parameters.cmd);
}

bool EngineWindow::TrackPointer(LONG x, LONG y)
{
    const litehtml::element::ptr target = ElementAt(x, y);
    if (!target)
        return false;
    const litehtml::element::ptr old = m_hover.lock();
    if (old != target) {
        // The element left gets its leave before the new one its enter.
        // An element that left the document meanwhile gets no leave.
        if (old && IsAttached(*old)) {
            RaiseMouse(kMouseLeave, old, x, y, 0);
            if (m_gone)
                return true;
        }
        m_hover = target;
        RaiseMouse(kMouseEnter, target, x, y, 0);
        if (m_gone)
            return true;
    }
    return RaiseMouse(kMouseMove, target, x, y, 0);
}

void EngineWindow::LeavePointer()
{
    const litehtml::element::ptr old = m_hover.lock();
    m_hover.reset();
    if (old && IsAttached(*old)) {
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(m_window, &at);
        RaiseMouse(kMouseLeave, old, at.x, at.y, 0);
    }
}

bool EngineWindow::OnTimer(UINT_PTR timer)
{
    const auto found = m_timers.find(timer);
    if (found == m_timers.end())
        return false;
    const litehtml::element::ptr element = found->second.element.lock();
    if (!element || !IsAttached(*element)) {
        ::KillTimer(m_window, timer);
        m_timers.erase(found);
        return true;
    }
    TimerParameters parameters{found->second.id};
    Dispatch(kHandleTimer, element, &parameters, nullptr);
    return true;
}

}
