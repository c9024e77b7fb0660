#pragma once
// The two helper bases of the program's engine windows. `sciter::host` marks the window side
// that answers the engine's notifications; `sciter::event_handler` turns the engine's element
// procedure into one virtual call per event group, each answering "not handled" unless a
// derived class says otherwise.
#include "platform/html/SciterFunctions.h"

namespace sciter {

class host {
public:
    virtual ~host() = default;
};

class event_handler {
public:
    virtual ~event_handler() = default;

    // The procedure to attach with the handler as its tag.
    static BOOL element_proc(LPVOID tag, platform::html::ElementHandle element, UINT group, LPVOID parameters)
    {
        auto* handler = static_cast<event_handler*>(tag);
        return handler != nullptr && handler->handle_event(element, group, parameters) ? TRUE : FALSE;
    }

    // One group's call; the subscription request answers every group (kHandleAll).
    virtual bool handle_event(platform::html::ElementHandle element, UINT group, LPVOID parameters)
    {
        using namespace platform::html;
        switch (group) {
        case kSubscriptionsRequest:
            *static_cast<UINT*>(parameters) = kHandleAll;
            return true;
        case kHandleInitialization:
            return handle_initialization(element, *static_cast<InitializationParameters*>(parameters));
        case kHandleMouse:
            return handle_mouse(element, *static_cast<MouseParameters*>(parameters));
        case kHandleKey:
            return handle_key(element, *static_cast<KeyParameters*>(parameters));
        case kHandleFocus:
            return handle_focus(element, parameters);
        case kHandleScroll:
            return handle_scroll(element, parameters);
        case kHandleTimer:
            return handle_timer(element, *static_cast<TimerParameters*>(parameters));
        case kHandleSize:
            return handle_size(element);
        case kHandleDraw:
            return handle_draw(element, parameters);
        case kHandleDataArrived:
            return handle_data_arrived(element, parameters);
        case kHandleBehaviorEvent:
            return handle_behavior_event(element, *static_cast<BehaviorEventParameters*>(parameters));
        case kHandleMethodCall:
            return handle_method_call(element, parameters);
        case kHandleScriptingMethodCall:
            return handle_scripting_call(element, parameters);
        case kHandleScriptMachineCall:
            return handle_script_machine_call(element, parameters);
        case kHandleGesture:
            return handle_gesture(element, parameters);
        default:
            return false;
        }
    }

protected:
    virtual bool handle_initialization(platform::html::ElementHandle, platform::html::InitializationParameters&)
    {
        return false;
    }
    virtual bool handle_mouse(platform::html::ElementHandle, platform::html::MouseParameters&) { return false; }
    virtual bool handle_key(platform::html::ElementHandle, platform::html::KeyParameters&) { return false; }
    virtual bool handle_focus(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_scroll(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_timer(platform::html::ElementHandle, platform::html::TimerParameters&) { return false; }
    virtual bool handle_size(platform::html::ElementHandle) { return false; }
    virtual bool handle_draw(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_data_arrived(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_behavior_event(platform::html::ElementHandle, platform::html::BehaviorEventParameters&)
    {
        return false;
    }
    virtual bool handle_method_call(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_scripting_call(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_script_machine_call(platform::html::ElementHandle, LPVOID) { return false; }
    virtual bool handle_gesture(platform::html::ElementHandle, LPVOID) { return false; }
};

}
