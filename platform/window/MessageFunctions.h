#pragma once
// Retrieving, posting, sending and dispatching messages; message-aware waits; timers;
// registered messages.
#include "platform/window/Messages.h"

// Returns FALSE for WM_QUIT, TRUE for any other message. Sleeps until one is there; messages
// sent from other threads are dispatched meanwhile and never returned.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// From another thread the caller blocks until the owner has handled the message, serving
// messages sent to its own windows meanwhile. Returns 0 when the window is gone or its thread
// ends first.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
namespace platform {
// Whether the calling thread is, somewhere up its stack, answering a message that thread
// `threadId` sent it and is still waiting on.
bool IsAnsweringMessageSentBy(DWORD threadId);
}
LRESULT DispatchMessageW(const MSG* message);
// Posts WM_CHAR (WM_SYSCHAR for WM_SYSKEYDOWN) for each character the key typed, when `message`
// is the key the thread last retrieved; FALSE for anything else.
BOOL TranslateMessage(const MSG* message);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds, DWORD wakeMask,
                                  DWORD flags);
BOOL WaitMessage();
// High word: kinds that arrived since the thread last looked; low word: kinds present.
DWORD GetQueueStatus(UINT flags);

// A window's timer needs a window of the calling thread; with no window the timer belongs to
// the thread and its id is chosen here.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);

// The same name (case-insensitive) always gives the same number, from 0xC000 on.
UINT RegisterWindowMessageW(LPCWSTR name);
UINT RegisterWindowMessageA(LPCSTR name);

inline BOOL GetMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax)
{
    return GetMessageW(message, window, filterMin, filterMax);
}
inline BOOL PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    return PeekMessageW(message, window, filterMin, filterMax, removeFlags);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessageW(window, message, wParam, lParam);
}
inline BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostThreadMessageW(threadId, message, wParam, lParam);
}
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(window, message, wParam, lParam);
}
inline LRESULT DispatchMessage(const MSG* message)
{
    return DispatchMessageW(message);
}
