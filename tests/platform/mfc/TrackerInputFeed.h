#pragma once
// Input fed to a tracking loop one record at a time: the next one is delivered when the loop
// takes the one before from the queue, as a user's moves arrive (moves waiting together would be
// merged into one).
#include "platform/base/SystemInfo.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"

#include <vector>

namespace mfctest {

struct InputFeed {
    static inline std::vector<platform::InputRecord> pending;
    static inline HHOOK hook = nullptr;

    static LRESULT Retrieved(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (code >= 0 && wParam == PM_REMOVE && message != nullptr && message->message >= WM_MOUSEFIRST &&
            message->message <= WM_MOUSELAST)
            Next();
        return CallNextHookEx(hook, code, wParam, lParam);
    }
    static void Next()
    {
        if (pending.empty())
            return;
        const platform::InputRecord record = pending.front();
        pending.erase(pending.begin());
        platform::DeliverInput(record);
    }
    // Delivers the first record now and the others as the loop takes them.
    static void Start(std::vector<platform::InputRecord> records)
    {
        pending = std::move(records);
        hook = SetWindowsHookExW(WH_GETMESSAGE, &InputFeed::Retrieved, nullptr, GetCurrentThreadId());
        Next();
    }
    static void Stop()
    {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
        pending.clear();
    }
};

}
