#pragma once
// The drawn progress window: a flat dialog on the pack's progress template with a skinned bar
// and Cancel button, watching a CWorkerThread through the rules every progress window keeps
// (CProgressDlg). It resumes the worker when it opens, takes the worker's state into its bar on
// each 100 ms tick (a running segment while the worker cannot tell its progress) and ends with
// IDOK once the worker is done and no box of the worker's is open on it.
#include "platform/base/Types.h"
#include "studies/CProgressDlg.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CProgressCtrlEx.h"
#include "ui/dialogs/CFlatDialog.h"

#include <memory>
#include <string>

class CDataExchange;

class CFlatProgressDlg : public CFlatDialog, public CProgressDlg {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The template of the language pack and its bar.
    static constexpr UINT kTemplateId = 445;
    static constexpr UINT kProgressBarId = 1025;
    // The name the window answers the control-name query with.
    static constexpr wchar_t kControlName[] = L"PLEASEWAIT_WINDOW";

    // The caption as a text or a text identifier of the language resources; `parent` may be null
    // (the thread's main window then owns the dialog).
    CFlatProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent);
    CFlatProgressDlg(UINT captionId, CWorkerThread& worker, bool cancellable, HWND parent);
    ~CFlatProgressDlg() override;

    // The maker the interface registers with CProgressDlg::RegisterMaker; null (the plain
    // window) when the current resource module has no progress template.
    static std::unique_ptr<CProgressDlg> Make(const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                              HWND parent);

    // The dialog's modal run; IDOK once the worker is done, -1 when the template is missing.
    INT_PTR DoModal() override;
    HWND GetSafeHwnd() const override { return CFlatDialog::GetSafeHwnd(); }

    BOOL OnInitDialog() override;
    // Escape, the Cancel button and the close command: the worker's Cancel, when cancellable.
    void OnCancel() override;
    // Enter ends nothing: only the worker's end does.
    void OnOK() override {}

    // Takes the worker's progress state into the bar.
    virtual void UpdateFromThread();
    // The dialog's window title.
    virtual void SetText(const std::wstring& text);

    CProgressCtrlEx& GetProgressBar() { return m_progressBar; }
    CButtonEx& GetCancelButton() { return m_cancelButton; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnProgressMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMessageBoxMessage(WPARAM wParam, LPARAM lParam);

    CButtonEx m_cancelButton;
    // Set again only when the worker's values differ from what it shows.
    CProgressCtrlEx m_progressBar;
};
