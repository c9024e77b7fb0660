#pragma once
// One client's requests on the automation channel: the envelope, the operations and the windows
// this connection opened, which it alone may send the text messages to and which close with it.
#include "platform/access/AutomationServer.h"
#include "platform/base/Types.h"

#include <json/value.h>

#include <atomic>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class AutomationConnection {
public:
    // `stopping` turns true when the server stops: waits for windows end at once.
    AutomationConnection(const AutomationServerOptions& options, const std::atomic<bool>& stopping)
        : m_options(options), m_stopping(stopping)
    {
    }
    ~AutomationConnection();
    AutomationConnection(const AutomationConnection&) = delete;
    AutomationConnection& operator=(const AutomationConnection&) = delete;

    // The reply frame's body for one request frame's body.
    std::string Handle(std::string_view body);

    // The reply to a request no id can be read from, or to no request at all.
    static std::string ErrorReply(std::uint64_t id, const char* code);
    // What an operation answers to fail its request with `code`.
    static Json::Value ErrorValue(const char* code);

private:
    Json::Value Dispatch(const Json::Value& request);
    Json::Value Hello() const;
    Json::Value Windows() const;
    Json::Value Children(const Json::Value& request) const;
    Json::Value Send(const Json::Value& request);
    Json::Value Accessible(const Json::Value& request) const;

    const AutomationServerOptions& m_options;
    const std::atomic<bool>& m_stopping;
    std::set<HWND> m_owned;   // windows opened through this connection
};

}
