#include "studies/CProgressDlg.h"

#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"

#include <cwctype>
#include <mutex>
#include <utility>

namespace {

std::mutex g_progressMakerLock; // Guards ProgressMaker().

// The interface library registers its maker while the program's static objects are made, possibly
// before this file's: a maker at namespace scope would then be made over the registered one and
// every progress window would be the invisible plain one. Made on first use, it is there for the
// first registration.
CProgressDlg::Maker& ProgressMaker()
{
    static CProgressDlg::Maker maker;
    return maker;
}

std::wstring WithEllipsis(std::wstring text)
{
    // "Saving... " must not become "Saving... ...".
    while (!text.empty() && std::iswspace(static_cast<wint_t>(text.back())) != 0)
        text.pop_back();
    if (!text.ends_with(L"..."))
        text += L"...";
    return text;
}

}

CProgressDlg::CProgressDlg(const std::wstring& caption, CWorkerThread& worker, bool cancellable, HWND parent)
    : m_worker(worker), m_caption(WithEllipsis(caption)), m_cancellable(cancellable), m_parent(parent)
{
}

CProgressDlg::CProgressDlg(UINT captionId, CWorkerThread& worker, bool cancellable, HWND parent)
    : CProgressDlg(LoadStringText(captionId), worker, cancellable, parent)
{
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::RegisterMaker(Maker maker)
{
    std::lock_guard guard(g_progressMakerLock);
    ProgressMaker() = std::move(maker);
}

std::unique_ptr<CProgressDlg> CProgressDlg::Make(const std::wstring& caption, CWorkerThread& worker, bool cancellable,
                                                 HWND parent)
{
    Maker maker;
    {
        std::lock_guard guard(g_progressMakerLock);
        maker = ProgressMaker();
    }
    if (maker) {
        if (std::unique_ptr<CProgressDlg> made = maker(caption, worker, cancellable, parent))
            return made;
    }
    return std::make_unique<HeadlessProgressDlg>(caption, worker, cancellable, parent);
}

void CProgressDlg::PressCancel()
{
    if (!m_cancelEnabled)
        return;
    m_cancelEnabled = false;
    m_worker.Cancel();
}

void CProgressDlg::OnOpen()
{
    m_rangeMaximum = 99;
    m_position = 0;
    m_cancelEnabled = m_cancellable;
    m_timerRunning = SetTimer(GetSafeHwnd(), kTimerId, kTimerPeriod, nullptr) != 0;
    m_worker.progressHwnd = GetSafeHwnd();
    if (m_worker.m_hThread != nullptr)
        m_worker.ResumeThread();
}

void CProgressDlg::TakeProgress()
{
    if (m_worker.indeterminate.load()) {
        m_busy = true;
        return;
    }
    m_busy = false;
    const std::int32_t position = m_worker.progressPosition.load();
    const std::int32_t maximum = m_worker.progressMaximum.load();
    if (position == m_seenPosition && maximum == m_seenMaximum)
        return;
    m_seenPosition = position;
    m_seenMaximum = maximum;
    // A bar holds a 16-bit range; a larger one is cut to its low word, as the bar would cut it.
    m_rangeMaximum = static_cast<std::int32_t>(static_cast<std::uint32_t>(maximum) & 0xFFFFu);
    m_position = position;
}

bool CProgressDlg::TakeEnd()
{
    // A disabled window has a box of the worker's open on it: the worker's answer is still
    // wanted there, so the window stays until the box is closed.
    if (!m_worker.done.load() || IsWindowEnabled(GetSafeHwnd()) == FALSE)
        return false;
    StopTimer();
    return true;
}

bool CProgressDlg::OnTick()
{
    TakeProgress();
    return TakeEnd();
}

LRESULT CProgressDlg::OnWorkerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WORKER_PROGRESS) {
        m_worker.progressPosition.exchange(static_cast<std::int32_t>(wParam & 0xFFFF));
        m_worker.progressMaximum.exchange(static_cast<std::int32_t>((wParam >> 16) & 0xFFFF));
        m_worker.indeterminate.exchange(false);
        if (lParam != 0)
            m_caption = LoadStringText(static_cast<UINT>(lParam));
        return 0;
    }
    if (message == WM_WORKER_MESSAGEBOX) {
        const std::wstring text = LoadStringText(static_cast<UINT>(wParam));
        return MessageBoxW(GetSafeHwnd(), text.c_str(), m_caption.c_str(), static_cast<UINT>(lParam));
    }
    return 0;
}

void CProgressDlg::ForgetWindow()
{
    HWND mine = GetSafeHwnd();
    m_worker.progressHwnd.compare_exchange_strong(mine, nullptr);
}

void CProgressDlg::StopTimer()
{
    if (m_timerRunning)
        KillTimer(GetSafeHwnd(), kTimerId);
    m_timerRunning = false;
}
