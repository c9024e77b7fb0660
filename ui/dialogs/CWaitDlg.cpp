#include "ui/dialogs/CWaitDlg.h"

#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"

const CRuntimeClass CWaitDlg::kRuntimeClass = RuntimeClassFor<CWaitDlg, CFlatDialog>("CWaitDlg");

const MessageMap* CWaitDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CWaitDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CWaitDlg::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CWaitDlg::OnShowWindow>(),
        WindowMessageEntry<WM_SETCURSOR, &CWaitDlg::OnSetCursor>(),
        MessageEntry<WM_WORKER_PROGRESS, &CWaitDlg::OnWorkerProgress>(),
        MessageEntry<WM_WORKER_MESSAGEBOX, &CWaitDlg::OnWorkerMessageBox>(),
    };
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CWaitDlg::CWaitDlg(bool withProgress, bool cancellable, const std::wstring& message, CWorkerThread& worker,
                   CWnd* parent)
    : CFlatDialog(withProgress ? kProgressTemplateId : kAnimateTemplateId, parent),
      m_worker(worker),
      m_message(message),
      m_withProgress(withProgress),
      m_cancellable(cancellable),
      m_parent(parent)
{
    m_worker.cancelAllowed = cancellable;
}

CWaitDlg::~CWaitDlg() = default;

void CWaitDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
}

void CWaitDlg::SetProgress(int, int, LPCWSTR) {}

void CWaitDlg::SetMessageText(const std::wstring& text)
{
    m_message = text;
}

BOOL CWaitDlg::OnInitDialog()
{
    return CFlatDialog::OnInitDialog();
}

void CWaitDlg::OnCancel() {}

void CWaitDlg::OnTimer(UINT_PTR) {}

void CWaitDlg::OnDestroy() {}

void CWaitDlg::OnShowWindow(BOOL, UINT) {}

BOOL CWaitDlg::OnSetCursor(HWND, UINT, UINT)
{
    return FALSE;
}

LRESULT CWaitDlg::OnWorkerProgress(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CWaitDlg::OnWorkerMessageBox(WPARAM, LPARAM)
{
    return 0;
}

void CWaitDlg::RemoveButtonRow() {}

void CWaitDlg::Poll() {}
