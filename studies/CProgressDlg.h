#pragma once
// The modal progress window that watches a CWorkerThread. When it opens it sets its bar to
// 0..99 at 0, shows its caption, enables its cancel button only when cancellable, starts a
// 100 ms timer and resumes the worker's thread. Each tick it shows a busy animation while the
// worker is indeterminate, else follows the worker's position and maximum; once the worker is
// done it stops the timer and ends with IDOK. Its cancel button calls the worker's Cancel and
// disables itself.
//
// The worker may also send it two messages: WM_WORKER_PROGRESS sets the worker's position (low
// word of wParam) and maximum (high word), clears indeterminate and, with a non-zero lParam,
// takes the text with that identifier as the new caption; WM_WORKER_MESSAGEBOX shows a message
// box with text identifier wParam and style lParam.
//
// This holds what every form of the window does; a form gives it a window and a modal loop. The
// dialog framework registers its drawn dialog; until then the plain window of
// HeadlessProgressDlg serves, which draws nothing.
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

#include <functional>
#include <memory>
#include <string>

class CWorkerThread;

inline constexpr UINT WM_WORKER_MESSAGEBOX = WM_USER + 30;
inline constexpr UINT WM_WORKER_PROGRESS = WM_USER + 47;

class CProgressDlg {
public:
    // The caption as a text; trailing white space goes, then "..." is appended unless the text
    // already ends with it.
    CProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent);
    // The caption as a text identifier of the language resources.
    CProgressDlg(UINT captionId, CWorkerThread& worker, bool cancellable, HWND parent);
    virtual ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Runs the window modally until the worker is done; IDOK then.
    virtual INT_PTR DoModal() = 0;
    virtual HWND GetSafeHwnd() const = 0;

    // How a progress window is made: the dialog framework registers its dialog; null goes back
    // to the plain window.
    using Maker = std::function<std::unique_ptr<CProgressDlg>(const std::wstring& caption, CWorkerThread& worker,
                                                              bool cancellable, HWND parent)>;
    static void RegisterMaker(Maker maker);
    static std::unique_ptr<CProgressDlg> Make(const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                              HWND parent);

    // What the window shows, for its drawing and for tests.
    const std::wstring& GetCaption() const { return m_caption; }
    std::int32_t GetRangeMaximum() const { return m_rangeMaximum; }
    std::int32_t GetPosition() const { return m_position; }
    bool IsBusy() const { return m_busy; }
    bool IsCancelEnabled() const { return m_cancelEnabled; }
    bool IsTimerRunning() const { return m_timerRunning; }
    CWorkerThread& GetWorker() const { return m_worker; }

    // The cancel button: the worker's Cancel once, when cancellable.
    void PressCancel();

    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTimerPeriod = 100; // ms

protected:
    // Every form calls these from its window: OnOpen once its window exists, OnTick for each
    // timer message (true: the window ends with IDOK), OnWorkerMessage for the two messages.
    void OnOpen();
    bool OnTick();
    // The two halves of a tick: the worker's state taken into what the window shows (the range
    // as the bar's 16 bits), then whether the window ends now: the worker is done and the
    // window is enabled (no box open on it); the timer is stopped then.
    void TakeProgress();
    bool TakeEnd();
    LRESULT OnWorkerMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The timer stopped when the window ends.
    void StopTimer();
    // Every form calls this before its window is destroyed: the worker stops seeing the handle.
    void ForgetWindow();

private:
    CWorkerThread& m_worker;
    std::wstring m_caption;
    const bool m_cancellable;
    HWND m_parent;
    std::int32_t m_rangeMaximum = 99;
    std::int32_t m_position = 0;
    std::int32_t m_seenPosition = -1;
    std::int32_t m_seenMaximum = -1;
    bool m_busy = false;
    bool m_cancelEnabled = false;
    bool m_timerRunning = false;

protected:
    HWND GetParentWindow() const { return m_parent; }
};
