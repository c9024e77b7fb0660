#pragma once
// The window through which an automation client runs commands: a frame makes one for each
// client that asks, the client sets a JSON request as its text and reads the JSON reply back as
// its text. The window lives until its client closes it (or the client's connection ends).
#include "platform/mfc/core/CWnd.h"

#include <string>

namespace InvokeJSON {

class Dispatcher final : public CWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    // At most this many dispatchers are alive in the process at once.
    static constexpr int kMaxAlive = 10;

    // A new dispatcher window on the calling thread (message-only, disabled, titled "."), or
    // null when kMaxAlive are alive already or the window cannot be made.
    [[nodiscard]] static HWND Create();
    // The dispatchers alive now.
    static int AliveCount();

    ~Dispatcher() override;

    // WM_SETTEXT: runs the request of lParam and keeps the reply; 1 when a handler ran the
    // command and knew it, else 0.
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    // WM_GETTEXTLENGTH: the reply's length in characters.
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    // WM_GETTEXT: at most wParam - 1 characters of the reply and a terminating null into the
    // buffer of lParam; the characters copied (nothing for a size of 0).
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);

protected:
    void PostNcDestroy() override;

private:
    Dispatcher() = default;

    // Runs one request (UTF-8) on the calling thread; the reply is left in `reply`. 1 when a
    // handler ran a command it knows, else 0. Never throws for a malformed request.
    static int RunRequest(const std::string& request, std::wstring& reply);

    std::wstring m_reply;   // the reply to the last request; empty before the first
};

}
