#pragma once
// Hooks: per-thread filters that see messages as the thread retrieves or sends them, its key
// presses and its activations. Each hook type keeps a chain on the calling thread, newest first.
#include "platform/window/Messages.h"

struct HHOOK__ {
    int unused;
};
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;
inline constexpr int HCBT_CREATEWND = 3;
inline constexpr int HCBT_ACTIVATE = 5;

// WH_CALLWNDPROC's lParam; wParam is nonzero for a message sent by the same thread.
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

// HCBT_ACTIVATE's lParam; wParam is the window being activated.
struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};

struct CREATESTRUCTW;

// HCBT_CREATEWND's lParam; wParam is the new window. The hook runs after the window exists and
// before its first message (WM_NCCREATE); a nonzero answer refuses the window.
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};

// Only for the calling thread: another thread id (0 included) fails with
// ERROR_INVALID_PARAMETER, as does an unknown type or a null procedure.
HHOOK SetWindowsHookExW(int type, HOOKPROC procedure, HINSTANCE instance, DWORD threadId);
// Fails with ERROR_INVALID_HANDLE for a hook removed already or never set.
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the next hook of `hook`'s chain; 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace platform {

// Calls the calling thread's chain of `type`; 0 without hooks. A chain is not entered again
// while the thread runs inside it: such a call answers 0 at once.
LRESULT CallHookChain(int type, int code, WPARAM wParam, LPARAM lParam);

}
