// The channel's "acc" operation: one call of an accessible object of a window, made on the
// window's thread, with its outputs turned into JSON there and every reference released.
#include "platform/access/AccessibleBase.h"
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/AutomationConnection.h"
#include "platform/base/Utf8.h"
#include "platform/window/SendWithDeadline.h"
#include "platform/window/WindowFunctions.h"

#include <memory>
#include <optional>

namespace platform {

namespace {

struct AccessibleRequestError {
    const char* code;
};

// The child variant as the request gave it; made into a VARIANT on the window's thread.
struct ChildArgument {
    VARTYPE vt = VT_I4;
    LONG value = CHILDID_SELF;
    std::wstring text;
};

std::optional<ChildArgument> ChildOf(const Json::Value& value)
{
    ChildArgument child;
    if (value.isNull())
        return child;
    if (value.isInt()) {
        child.value = value.asInt();
        return child;
    }
    if (!value.isObject() || !value["vt"].isString())
        return std::nullopt;
    const std::string vt = value["vt"].asString();
    if (vt == "EMPTY") {
        child.vt = VT_EMPTY;
    } else if (vt == "I4" && value["value"].isInt()) {
        child.value = value["value"].asInt();
    } else if (vt == "BSTR" && value["text"].isString()) {
        child.vt = VT_BSTR;
        child.text = Utf8ToWide(value["text"].asString());
    } else {
        return std::nullopt;
    }
    return child;
}

Json::Value JsonOfObject(IUnknown* object)
{
    Json::Value named(Json::objectValue);
    named["vt"] = "DISPATCH";
    HWND window = nullptr;
    LONG objectId = 0;
    if (AccessibleOriginOf(object, window, objectId)) {
        named["hwnd"] = Json::UInt64(reinterpret_cast<UINT_PTR>(window));
        named["objid"] = objectId;
    }
    return named;
}

Json::Value JsonOfVariant(const VARIANT& value)
{
    Json::Value named(Json::objectValue);
    switch (value.vt) {
    case VT_I4:
        named["vt"] = "I4";
        named["value"] = value.lVal;
        return named;
    case VT_BSTR:
        named["vt"] = "BSTR";
        named["text"] = value.bstrVal ? Json::Value(WideToUtf8({value.bstrVal, SysStringLen(value.bstrVal)}))
                                      : Json::Value();
        return named;
    case VT_DISPATCH:
        return JsonOfObject(value.pdispVal);
    default:
        named["vt"] = "EMPTY";
        return named;
    }
}

Json::Value JsonOfText(BSTR text)
{
    return text ? Json::Value(WideToUtf8({text, SysStringLen(text)})) : Json::Value();
}

LONG LongArgument(const Json::Value& request, const char* name)
{
    const Json::Value& value = request[name];
    if (!value.isInt())
        throw AccessibleRequestError{"bad-request"};
    return value.asInt();
}

// Everything one call needs, owned by the call so that a late run touches nothing of the request.
struct AccessibleCall {
    HWND window;
    LONG objectId;
    std::string method;
    ChildArgument child;
    LONG a = 0;   // direction, x or flags
    LONG b = 0;   // y
    Json::Value reply{Json::objectValue};
};

void Run(AccessibleCall& call)
{
    ComRef<IAccessible> object;
    HRESULT hr = AccessibleObjectFromWindow(call.window, static_cast<DWORD>(call.objectId), IID_IAccessible,
                                            reinterpret_cast<void**>(object.Out()));
    Json::Value& reply = call.reply;
    if (FAILED(hr) || !object) {
        reply["hr"] = hr;
        return;
    }
    VARIANT child;
    VariantInit(&child);
    child.vt = call.child.vt;
    if (child.vt == VT_I4)
        child.lVal = call.child.value;
    else if (child.vt == VT_BSTR)
        child.bstrVal = SysAllocStringLen(call.child.text.data(), static_cast<UINT>(call.child.text.size()));
    struct ClearChild {
        VARIANT& value;
        ~ClearChild() { VariantClear(&value); }
    } clearChild{child};

    VARIANT out;
    VariantInit(&out);
    BSTR text = nullptr;
    IDispatch* dispatch = nullptr;
    LONG count = 0;
    const std::string& m = call.method;
    using Text = HRESULT (IAccessible::*)(VARIANT, BSTR*);
    const std::pair<const char*, Text> texts[] = {
        {"get_accName", &IAccessible::get_accName},
        {"get_accValue", &IAccessible::get_accValue},
        {"get_accDescription", &IAccessible::get_accDescription},
        {"get_accHelp", &IAccessible::get_accHelp},
        {"get_accKeyboardShortcut", &IAccessible::get_accKeyboardShortcut},
        {"get_accDefaultAction", &IAccessible::get_accDefaultAction},
    };
    for (const auto& [name, member] : texts) {
        if (m == name) {
            hr = (object.Get()->*member)(child, &text);
            reply["hr"] = hr;
            reply["text"] = JsonOfText(text);
            SysFreeString(text);
            return;
        }
    }
    if (m == "get_accRole" || m == "get_accState") {
        hr = m == "get_accRole" ? object->get_accRole(child, &out) : object->get_accState(child, &out);
        reply["variant"] = JsonOfVariant(out);
    } else if (m == "get_accFocus" || m == "get_accSelection") {
        hr = m == "get_accFocus" ? object->get_accFocus(&out) : object->get_accSelection(&out);
        reply["variant"] = JsonOfVariant(out);
    } else if (m == "accNavigate") {
        hr = object->accNavigate(call.a, child, &out);
        reply["variant"] = JsonOfVariant(out);
    } else if (m == "accHitTest") {
        hr = object->accHitTest(call.a, call.b, &out);
        reply["variant"] = JsonOfVariant(out);
    } else if (m == "get_accParent" || m == "get_accChild") {
        hr = m == "get_accParent" ? object->get_accParent(&dispatch) : object->get_accChild(child, &dispatch);
        ComRef<IDispatch> held(dispatch);
        Json::Value named(Json::objectValue);
        named["vt"] = "EMPTY";
        reply["variant"] = held ? JsonOfObject(held.Get()) : named;
    } else if (m == "get_accChildCount") {
        hr = object->get_accChildCount(&count);
        reply["count"] = count;
    } else if (m == "get_accHelpTopic") {
        hr = object->get_accHelpTopic(&text, child, &count);
        reply["helpFile"] = JsonOfText(text);
        reply["topic"] = count;
        SysFreeString(text);
    } else if (m == "accLocation") {
        LONG left = 0, top = 0, width = 0, height = 0;
        hr = object->accLocation(&left, &top, &width, &height, child);
        Json::Value location(Json::arrayValue);
        for (const LONG v : {left, top, width, height})
            location.append(v);
        reply["location"] = location;
    } else if (m == "accSelect") {
        hr = object->accSelect(call.a, child);
    } else {   // accDoDefaultAction: the method was checked before the call was queued
        hr = object->accDoDefaultAction(child);
    }
    VariantClear(&out);
    reply["hr"] = hr;
}

constexpr const char* kMethods[] = {
    "get_accParent", "get_accChildCount", "get_accChild", "get_accName", "get_accValue", "get_accDescription",
    "get_accRole", "get_accState", "get_accHelp", "get_accHelpTopic", "get_accKeyboardShortcut", "get_accFocus",
    "get_accSelection", "get_accDefaultAction", "accSelect", "accLocation", "accNavigate", "accHitTest",
    "accDoDefaultAction",
};

}

Json::Value AutomationConnection::Accessible(const Json::Value& request) const
{
    auto call = std::make_shared<AccessibleCall>();
    const Json::Value& hwnd = request["hwnd"];
    const Json::Value& objid = request["objid"];
    const Json::Value& method = request["method"];
    const Json::Value& timeout = request["timeoutMs"];
    if (!hwnd.isUInt64() || !method.isString() || !(objid.isNull() || objid.isInt()) ||
        !(timeout.isNull() || (timeout.isUInt() && timeout.asUInt() >= 1 && timeout.asUInt() <= 60000)))
        return ErrorValue("bad-request");
    call->window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(hwnd.asUInt64()));
    if (call->window == nullptr || !IsWindow(call->window))
        return ErrorValue("no-such-window");
    call->objectId = objid.isNull() ? OBJID_CLIENT : objid.asInt();
    call->method = method.asString();
    bool known = false;
    for (const char* name : kMethods)
        known = known || call->method == name;
    if (!known)
        return ErrorValue("bad-request");
    const auto child = ChildOf(request["child"]);
    if (!child)
        return ErrorValue("bad-request");
    call->child = *child;
    try {
        if (call->method == "accNavigate") {
            call->a = LongArgument(request, "direction");
            if (request.isMember("start")) {
                const auto start = ChildOf(request["start"]);
                if (!start)
                    return ErrorValue("bad-request");
                call->child = *start;
            }
        } else if (call->method == "accHitTest") {
            call->a = LongArgument(request, "x");
            call->b = LongArgument(request, "y");
        } else if (call->method == "accSelect") {
            call->a = LongArgument(request, "flags");
        }
    } catch (const AccessibleRequestError& error) {
        return ErrorValue(error.code);
    }
    const DWORD timeoutMs = timeout.isNull() ? 5000 : timeout.asUInt();
    const DeadlineSendResult answer = SendWithDeadline(call->window, [call] {
        Run(*call);
        return LRESULT{0};
    }, timeoutMs, &m_stopping);
    switch (answer.status) {
    case DeadlineSendStatus::Done:
        return call->reply;
    case DeadlineSendStatus::TimedOut:
        return ErrorValue("timeout");
    case DeadlineSendStatus::WindowGone:
        return ErrorValue("window-gone");
    case DeadlineSendStatus::Failed:
    case DeadlineSendStatus::Abandoned:
        break;
    }
    return ErrorValue("failed");
}

}
