#pragma once
// The modal wait dialog over a background job on a CWorkerThread: either a progress bar with an
// optional Cancel button, or a turning clock with a message line. It resumes the suspended worker
// when it is first shown, polls the worker's progress state every 100 ms, and ends by itself once
// the worker is done: IDCANCEL when a cancel was asked for, else IDOK. The worker may change the
// message, the progress and whether cancelling is allowed at any time, and may have the dialog
// show a message box for it.
#include "platform/base/Types.h"
#include "platform/mfc/controls/CProgressCtrl.h"
#include "platform/mfc/controls/CStatic.h"
#include "ui/controls/CButtonEx.h"
#include "ui/dialogs/CFlatDialog.h"
#include "ui/dialogs/CWaitAnimateCtrl.h"

#include <cstdint>
#include <mutex>
#include <string>

class CDataExchange;
class CWorkerThread;

class CWaitDlg : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr UINT kProgressTemplateId = 10010;
    static constexpr UINT kAnimateTemplateId = 10015;
    static constexpr int kAnimateId = 11048;
    static constexpr int kMessageId = 11049;
    static constexpr int kProgressId = 11050;
    static constexpr UINT_PTR kPollTimerId = 1;
    static constexpr UINT kPollPeriod = 100; // ms
    // The bar always runs over this range; the worker's range is scaled onto it.
    static constexpr int kBarRange = 1000;
    static constexpr UINT kCancellingTextId = 12477;
    static constexpr wchar_t kControlName[] = L"PLEASEWAIT_WINDOW";

    // The worker is created suspended and not owned; the dialog resumes it when shown. Sets the
    // worker's cancelAllowed to `cancellable`.
    CWaitDlg(bool withProgress, bool cancellable, const std::wstring& message, CWorkerThread& worker,
             CWnd* parent = nullptr);
    ~CWaitDlg() override;
    CWaitDlg(const CWaitDlg&) = delete;
    CWaitDlg& operator=(const CWaitDlg&) = delete;

    // Any thread. `text` is null (message unchanged), a string id made with MAKEINTRESOURCEW, or a
    // text; a range of -1 or a position of -1 leaves that value as it is. Shown at the next tick.
    void SetProgress(int position, int range, LPCWSTR text);
    // The dialog's thread: the title, and the message line or (progress variant) a wider window
    // when the caption does not fit.
    void SetMessageText(const std::wstring& text);

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Enter ends nothing: the dialog ends only with its worker.
    void OnOK() override {}

    // Where the bar stands for a worker's position and range: 64-bit arithmetic, a range of 0
    // shows 0, and a position beyond the range a full bar.
    static std::uint32_t ScaleToBar(std::uint32_t position, std::uint32_t range);

    std::uint32_t GetShownPosition() const { return m_shownPosition; }
    std::uint32_t GetShownRange() const { return m_shownRange; }
    UINT_PTR GetPollTimer() const { return m_pollTimer; }
    CButtonEx& GetCancelButton() { return m_cancelButton; }
    CProgressCtrl& GetProgressBar() { return m_progressBar; }
    CStatic& GetMessageControl() { return m_messageControl; }
    CWaitAnimateCtrl& GetClock() { return m_clock; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    // The wait cursor unless cancelling is offered now.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnWorkerProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerMessageBox(WPARAM wParam, LPARAM lParam);
    void RemoveButtonRow();
    void Poll();
    // The window width the caption needs for `text` in the system's caption font.
    int CaptionWidthFor(const std::wstring& text) const;

    CButtonEx m_cancelButton;
    CProgressCtrl m_progressBar;
    CStatic m_messageControl;
    CWaitAnimateCtrl m_clock;
    // Guards m_messagePending and m_pendingMessage, which SetProgress writes from any thread.
    std::mutex m_textLock;
    CWorkerThread& m_worker;
    UINT_PTR m_pollTimer = 0;
    bool m_messagePending = false;
    std::wstring m_pendingMessage;
    std::wstring m_message;
    std::uint32_t m_shownPosition = 0;
    std::uint32_t m_shownRange = kBarRange;
    const bool m_withProgress;
    const bool m_cancellable;
};
