/*
 * Shows a worker thread's progress in a modal dialog. DoModal resolves the parent window,
 * OnInitDialog prepares the bar and the title before OnOpen starts the worker side, and from then
 * on the timer drives the dialog: a tick copies the worker's state into the bar and then asks
 * whether the worker has ended. Messages from the worker go to the handler of the CProgressDlg
 * base, and cancelling only passes the request on, so the dialog closes through the timer path.
 */
#include "ui/dialogs/CFlatProgressDlg.h"

#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "studies/CWorkerThread.h"
#include "ui/controls/ControlColorQueries.h"

#include <algorithm>

// The runtime chain names CFlatDialog alone as the base; the second base, CProgressDlg, takes no
// part in it.
const CRuntimeClass CFlatProgressDlg::kRuntimeClass =
    RuntimeClassFor<CFlatProgressDlg, CFlatDialog>("CFlatProgressDlg");

const MessageMap* CFlatProgressDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CFlatProgressDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CFlatProgressDlg::OnDestroy>(),
        MessageEntry<WM_WORKER_PROGRESS, &CFlatProgressDlg::OnProgressMessage>(),
        MessageEntry<WM_WORKER_MESSAGEBOX, &CFlatProgressDlg::OnMessageBoxMessage>(),
    };
    // Messages not listed above are looked up in the CFlatDialog map next.
    static constexpr MessageMap map{&CFlatDialog::GetThisMessageMap, entries};
    return &map;
}

CFlatProgressDlg::CFlatProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent)
    : CFlatDialog(kTemplateId), CProgressDlg(caption, worker, cancellable, parent)
{
    SetControlName(kControlName);
}

CFlatProgressDlg::CFlatProgressDlg(UINT captionId, CWorkerThread& worker, bool cancellable, HWND parent)
    : CFlatDialog(kTemplateId), CProgressDlg(captionId, worker, cancellable, parent)
{
    SetControlName(kControlName);
}

CFlatProgressDlg::~CFlatProgressDlg() = default;

std::unique_ptr<CProgressDlg> CFlatProgressDlg::Make(const std::wstring& caption, CWorkerThread& worker,
                                                     bool cancellable, HWND parent)
{
    // Without the template the dialog could not open, and the worker it resumes would stay
    // suspended: the plain window serves then.
    if (FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kTemplateId), RT_DIALOG) == nullptr)
        return nullptr;
    return std::make_unique<CFlatProgressDlg>(caption, worker, cancellable, parent);
}

INT_PTR CFlatProgressDlg::DoModal()
{
    // The parent's object is looked up only now: a temporary one made at construction could
    // be gone by the time the dialog runs.
    const HWND parent = CProgressDlg::GetParentWindow();
    m_pParentWnd = parent != nullptr ? CWnd::FromHandle(parent) : nullptr;
    return CFlatDialog::DoModal();
}

void CFlatProgressDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
    DDX_Control(exchange, static_cast<int>(kProgressBarId), m_progressBar);
}

BOOL CFlatProgressDlg::OnInitDialog()
{
    SetDarkLook(IsDarkLook(this));
    CFlatDialog::OnInitDialog();
    // A starting range only: the first update that is not a marquee replaces it with the worker's
    // own range.
    m_progressBar.SetRange(0, 99);
    m_progressBar.SetPos(0);
    SetText(GetCaption());
    // Opening also resumes the worker, whose first message may come at once.
    OnOpen();
    m_cancelButton.EnableButton(IsCancelEnabled());
    return TRUE;
}

void CFlatProgressDlg::SetText(const std::wstring& text)
{
    SetWindowText(text.c_str());
}

// While the worker is busy the bar runs as a marquee and the numbers are not read. Otherwise the
// position is limited to the range: with a range of 100, a position of 250 becomes 100.
void CFlatProgressDlg::UpdateFromThread()
{
    TakeProgress();
    if (IsBusy()) {
        if (!m_progressBar.IsMarquee()) {
            m_progressBar.SetMarquee(true);
            UpdateWindow();
        }
        return;
    }
    const std::int32_t range = GetRangeMaximum();
    // Worker values are unsigned: a position past the range shows a full bar.
    const auto position = static_cast<std::int32_t>(
        std::min(static_cast<std::uint32_t>(GetPosition()), static_cast<std::uint32_t>(range)));
    int lower = 0;
    int upper = 0;
    m_progressBar.GetRange(lower, upper);
    // The marquee test comes first because a bar leaving the marquee must be set again even when
    // its numbers already match.
    if (!m_progressBar.IsMarquee() && position == m_progressBar.GetPos() && range == upper)
        return;
    m_progressBar.SetMarquee(false);
    m_progressBar.SetRange32(0, range);
    m_progressBar.SetPos(position);
    UpdateWindow();
}

// Progress is taken before the end is checked, so the bar has the last values when the dialog
// closes.
void CFlatProgressDlg::OnTimer(UINT_PTR id)
{
    Default();
    if (id != kTimerId)
        return;
    UpdateFromThread();
    if (TakeEnd())
        EndDialog(IDOK);
}

// The base handler is not called, since it would close the dialog while the worker still runs. The
// button is disabled to show that the request was taken.
void CFlatProgressDlg::OnCancel()
{
    if (!IsCancelEnabled())
        return;
    PressCancel();
    m_cancelButton.EnableButton(false);
}

void CFlatProgressDlg::OnDestroy()
{
    // The timer is stopped while the window still exists, before the progress base forgets it.
    StopTimer();
    ForgetWindow();
    Default();
}

LRESULT CFlatProgressDlg::OnProgressMessage(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = OnWorkerMessage(WM_WORKER_PROGRESS, wParam, lParam);
    // The caption is read after the base has handled the message, so the title shows the text as
    // it then stands.
    if (lParam != 0)
        SetText(GetCaption());
    return result;
}

LRESULT CFlatProgressDlg::OnMessageBoxMessage(WPARAM wParam, LPARAM lParam)
{
    return OnWorkerMessage(WM_WORKER_MESSAGEBOX, wParam, lParam);
}
