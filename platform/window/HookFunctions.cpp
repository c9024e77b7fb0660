/*
 * Keeps the hooks of all threads in one locked table and runs them as chains, one per thread and
 * type. CallHookChain starts the newest matching hook; the rest run only if each procedure passes
 * the call on through CallNextHookEx. Procedures run after the lock is released, so they may add
 * or remove hooks.
 */
#include "platform/window/HookFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"

#include <mutex>
#include <vector>

namespace {

struct Hook {
    HHOOK handle;
    int type;
    HOOKPROC procedure;
    DWORD threadId;
};

struct HookTable {
    std::mutex lock;   // Guards hooks and next.
    std::vector<Hook> hooks;   // newest first
    std::uintptr_t next = 0x2000;
};

HookTable& Hooks()
{
    // Never destroyed, so hook calls made during static destruction still find the table.
    static HookTable& table = *new HookTable;
    return table;
}

bool IsKnownType(int type)
{
    return type == WH_KEYBOARD || type == WH_GETMESSAGE || type == WH_CALLWNDPROC || type == WH_CBT;
}

// The types whose chain the calling thread is running, by bit.
thread_local unsigned t_inChain = 0;

unsigned BitOf(int type)
{
    return 1u << static_cast<unsigned>(type + 1);
}

// The hook after `after` (null: the first) in the calling thread's chain of `type`.
HOOKPROC NextProcedure(int type, HHOOK after, HHOOK& handle)
{
    const DWORD thread = GetCurrentThreadId();
    std::lock_guard guard(Hooks().lock);
    // With A hooked before B the list is B, A: null yields B, B yields A, and A yields null. A
    // handle no longer listed also ends the chain.
    bool passed = after == nullptr;
    for (const Hook& hook : Hooks().hooks) {
        if (hook.type != type || hook.threadId != thread)
            continue;
        if (passed) {
            handle = hook.handle;
            return hook.procedure;
        }
        passed = hook.handle == after;
    }
    return nullptr;
}

}

HHOOK SetWindowsHookExW(int type, HOOKPROC procedure, HINSTANCE, DWORD threadId)
{
    // A thread can hook only itself; thread id 0 is refused too.
    if (!IsKnownType(type) || procedure == nullptr || threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard guard(Hooks().lock);
    const HHOOK handle = reinterpret_cast<HHOOK>(Hooks().next);
    Hooks().next += 4;
    Hooks().hooks.insert(Hooks().hooks.begin(), Hook{handle, type, procedure, threadId});
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    std::lock_guard guard(Hooks().lock);
    if (std::erase_if(Hooks().hooks, [&](const Hook& entry) { return entry.handle == hook; }) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    int type = 0;
    {
        std::lock_guard guard(Hooks().lock);
        bool found = false;
        for (const Hook& entry : Hooks().hooks) {
            if (entry.handle == hook) {
                type = entry.type;
                found = true;
                break;
            }
        }
        if (!found)
            return 0;
    }
    HHOOK next = nullptr;
    const HOOKPROC procedure = NextProcedure(type, hook, next);
    return procedure != nullptr ? procedure(code, wParam, lParam) : 0;
}

LRESULT platform::CallHookChain(int type, int code, WPARAM wParam, LPARAM lParam)
{
    // A procedure that sets off its own type again gets 0 here instead of recursing; other types
    // still run. CallNextHookEx skips this test, as it runs while the bit is set.
    if ((t_inChain & BitOf(type)) != 0)
        return 0;
    HHOOK first = nullptr;
    const HOOKPROC procedure = NextProcedure(type, nullptr, first);
    if (procedure == nullptr)
        return 0;
    t_inChain |= BitOf(type);
    // Clears the bit on every exit, even when the procedure throws; a bit left set would silence
    // this type on the thread.
    struct Leave {
        unsigned bit;
        ~Leave() { t_inChain &= ~bit; }
    } leave{BitOf(type)};
    return procedure(code, wParam, lParam);
}
