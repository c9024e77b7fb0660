/*
 * Supplies the recording window class: its procedure journals each message, offers it to the
 * current handler and falls back to DefWindowProcW when the handler declines.
 */
#include "WindowTestSupport.h"
#include "tests/WindowClassOnce.h"

namespace windowtest {
namespace {

std::mutex g_handlerLock;
Handler g_handler;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TheJournal().Add(window, message);
    Handler handler;
    {
        // The handler is copied under the lock and called outside it, because it may send messages
        // that re-enter this procedure and the mutex is not recursive.
        std::lock_guard guard(g_handlerLock);
        handler = g_handler;
    }
    LRESULT result = 0;
    if (handler && handler(window, message, wParam, lParam, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

}

Journal& TheJournal()
{
    static Journal journal;
    return journal;
}

void SetHandler(Handler handler)
{
    std::lock_guard guard(g_handlerLock);
    g_handler = std::move(handler);
}

LPCWSTR RecordingClass()
{
    return qvtest::WindowClassOnce(L"QvRecordingWindow", RecordingProcedure);
}

HWND CreateMessageWindow()
{
    return CreateWindowExW(0, RecordingClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

}
