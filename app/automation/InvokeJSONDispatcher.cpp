#include "app/automation/InvokeJSONDispatcher.h"

#include "app/automation/CompactJson.h"
#include "app/automation/InvokeJSONHandler.h"
#include "app/automation/JsonHandleNumber.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/WindowMessageEntries.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <new>

namespace InvokeJSON {

namespace {

std::atomic<std::int32_t> g_alive{0};

constexpr wchar_t kFailedToParse[] = L"{ \"status\": \"failed to parse\" }";
constexpr wchar_t kMissingHwnd[] = L"{ \"status\": \"missing 'hwnd'\" }";
constexpr wchar_t kMissingCommand[] = L"{ \"status\": \"missing 'command'\" }";
constexpr wchar_t kDisabled[] = L"{ \"status\": \"disabled\" }";

std::wstring WrongHwnd(std::int64_t handle)
{
    // The handle's low 32 bits, as the window system's handles carry them.
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"{ \"status\": \"wrong 'hwnd' : 0x%x\"}",
                  static_cast<unsigned>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(handle))));
    return text;
}

Handler* HandlerOf(std::int64_t handle)
{
    if (handle == 0)
        return nullptr;
    // Only the calling thread's window objects are looked at: a handle of another thread, or
    // one that names no window, gives nothing.
    CWnd* window = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(static_cast<std::intptr_t>(handle)));
    return dynamic_cast<Handler*>(window);
}

}

const MessageMap* Dispatcher::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<WM_SETTEXT, &Dispatcher::OnSetText>(),
        MessageEntry<WM_GETTEXTLENGTH, &Dispatcher::OnGetTextLength>(),
        MessageEntry<WM_GETTEXT, &Dispatcher::OnGetText>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

HWND Dispatcher::Create()
{
    if (g_alive.fetch_add(1) + 1 > kMaxAlive) {
        g_alive.fetch_sub(1);
        return nullptr;
    }
    // From here the object holds the slot: its destructor gives it back.
    std::unique_ptr<Dispatcher> dispatcher(new (std::nothrow) Dispatcher);
    if (dispatcher == nullptr) {
        g_alive.fetch_sub(1);
        return nullptr;
    }
    const BOOL made = dispatcher->CreateEx(0, AfxRegisterWndClass(0), L".", WS_DISABLED, 0, 0, 1, 1, HWND_MESSAGE,
                                           nullptr, nullptr);
    if (!made || dispatcher->m_hWnd == nullptr)
        return nullptr;
    // From here the window deletes the object after WM_NCDESTROY.
    return dispatcher.release()->m_hWnd;
}

int Dispatcher::AliveCount()
{
    return g_alive.load();
}

Dispatcher::~Dispatcher()
{
    g_alive.fetch_sub(1);
}

void Dispatcher::PostNcDestroy()
{
    delete this;
}

int Dispatcher::RunRequest(const std::string& request, std::wstring& reply)
{
    reply.clear();
    Json::Value root;
    if (!automation::ReadLenientJson(request, root)) {
        reply = kFailedToParse;
        return 0;
    }
    // A top-level value that is no object has no members at all.
    if (!root.isObject() || !root.isMember("hwnd")) {
        reply = kMissingHwnd;
        return 0;
    }
    const std::int64_t handle = automation::JsonHandleNumber(root["hwnd"]);
    Handler* handler = HandlerOf(handle);
    if (handler == nullptr) {
        reply = WrongHwnd(handle);
        return 0;
    }
    const Json::Value& commandValue = root["command"];
    if (!commandValue.isString()) {
        reply = kMissingCommand;
        return 0;
    }
    const std::string commandText = commandValue.asString();
    const std::wstring command = platform::Utf8ToWide(commandText);
    if (!handler->IsEnabled(command)) {
        reply = kDisabled;
        return 0;
    }
    const Json::Value args = root.isMember("args") ? root["args"] : Json::Value();
    Json::Value result;
    if (handler->Execute(command, args, result) != 0) {
        reply = automation::WriteCompactJsonWide(result);
        return 1;
    }
    Json::Value unknown(Json::objectValue);
    unknown["status"] = "no handler for command : '" + commandText + "'";
    reply = automation::WriteCompactJsonWide(unknown);
    return 0;
}

LRESULT Dispatcher::OnSetText(WPARAM, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    const std::string request = text != nullptr ? platform::WideToUtf8(text) : std::string();
    return RunRequest(request, m_reply);
}

LRESULT Dispatcher::OnGetTextLength(WPARAM, LPARAM)
{
    return static_cast<LRESULT>(m_reply.size());
}

LRESULT Dispatcher::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (wParam == 0 || buffer == nullptr)
        return 0;
    const std::size_t copied = std::min<std::size_t>(m_reply.size(), static_cast<std::size_t>(wParam) - 1);
    m_reply.copy(buffer, copied);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

}
