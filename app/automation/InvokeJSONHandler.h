#pragma once
// The interface of windows that run automation commands. A window class inherits it beside its
// window base; the dispatcher finds the handler through the window object of a handle.
#include <json/value.h>

#include <string>

namespace InvokeJSON {

class Handler {
public:
    virtual ~Handler() = default;

    // Runs `command` with `args` (null when the request had none) and fills `result` (null on
    // entry; by convention a "status" member of "ok" or an error text). Nonzero when the handler
    // knows the command, 0 when it does not.
    virtual int Execute(const std::wstring& command, const Json::Value& args, Json::Value& result) = 0;
    // Whether `command` may run now. By default: the handler's window is a frame and enabled,
    // else its nearest frame among the parents is enabled, else the window itself is; a handler
    // that is no window refuses.
    virtual bool IsEnabled(const std::wstring& command);
};

}
