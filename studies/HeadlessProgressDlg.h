#pragma once
// The progress window as a plain window that draws nothing: it keeps what a progress window
// shows, polls its worker on the 100 ms timer and answers the worker's messages, inside a modal
// loop of its own. It serves until the dialog framework registers its drawn dialog, and lets
// tests drive a progress window on a host without a screen.
#include "studies/CProgressDlg.h"

class HeadlessProgressDlg : public CProgressDlg {
public:
    HeadlessProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent);
    ~HeadlessProgressDlg() override;

    // Creates the window, opens (the worker's thread resumed) and dispatches messages until a
    // tick finds the worker done. IDCANCEL when the window could not be made, IDABORT when the
    // thread's loop was told to quit (the quit is passed on).
    INT_PTR DoModal() override;
    HWND GetSafeHwnd() const override { return m_window; }

    // Called once the window is open, on the window's thread, before the first message; tests
    // use it to act as the user would.
    std::function<void(HeadlessProgressDlg&)> onOpened;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    bool m_ended = false;
};
