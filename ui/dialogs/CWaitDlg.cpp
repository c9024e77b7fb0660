#include "ui/dialogs/CWaitDlg.h"

#include "app/core/LanguagePacks.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "ui/controls/ControlColorQueries.h"

#include <algorithm>

const CRuntimeClass CWaitDlg::kRuntimeClass = RuntimeClassFor<CWaitDlg, CFlatDialog>("CWaitDlg");

const MessageMap* CWaitDlg::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CWaitDlg::OnTimer>(),
        WindowMessageEntry<WM_DESTROY, &CWaitDlg::OnDestroy>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CWaitDlg::OnShowWindow>(),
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
      m_cancellable(cancellable)
{
    // The clock's template names its class, which must exist before the template is read.
    if (!withProgress)
        static_cast<void>(CWaitAnimateCtrl::RegisterWindowClass());
    SetControlName(kControlName);
    m_worker.cancelAllowed = cancellable;
}

CWaitDlg::~CWaitDlg() = default;

void CWaitDlg::DoDataExchange(CDataExchange* exchange)
{
    CFlatDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kMessageId, m_messageControl);
    if (m_withProgress) {
        DDX_Control(exchange, IDCANCEL, m_cancelButton);
        DDX_Control(exchange, kProgressId, m_progressBar);
    } else {
        DDX_Control(exchange, kAnimateId, m_clock);
    }
}

std::uint32_t CWaitDlg::ScaleToBar(std::uint32_t position, std::uint32_t range)
{
    if (range == 0)
        return 0;
    const std::uint64_t scaled = std::uint64_t{position} * kBarRange / range;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(scaled, kBarRange));
}

void CWaitDlg::SetProgress(int position, int range, LPCWSTR text)
{
    if (text != nullptr) {
        std::wstring message =
            IS_INTRESOURCE(text) ? LoadResourceStringPart(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(text)), -1)
                                 : std::wstring(text);
        const std::lock_guard lock(m_textLock);
        m_pendingMessage = std::move(message);
        m_messagePending = true;
    }
    if (range != -1) {
        m_worker.indeterminate = false;
        m_worker.progressMaximum = range;
    }
    if (position != -1)
        m_worker.progressPosition = position;
}

void CWaitDlg::SetMessageText(const std::wstring& text)
{
    m_message = text;
    if (m_hWnd == nullptr)
        return;
    ::SetWindowTextW(m_hWnd, text.c_str());
    if (!m_withProgress) {
        if (m_messageControl.GetSafeHwnd() != nullptr)
            m_messageControl.SetWindowText(text.c_str());
        return;
    }
    const int needed = CaptionWidthFor(text);
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    if (window.Width() >= needed)
        return;
    const int left = window.left - (needed - window.Width()) / 2;
    ::SetWindowPos(m_hWnd, nullptr, left, window.top, needed, window.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWaitDlg::CaptionWidthFor(const std::wstring& text) const
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        return 0;
    const platform::GdiHandle<HFONT> font(CreateFontIndirectW(&metrics.lfCaptionFont));
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return 0;
    const HGDIOBJ previous = font ? SelectObject(dc, font.Get()) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    return extent.cx + metrics.iCaptionWidth + 2 * GetSystemMetrics(SM_CXBORDER) + 30;
}

BOOL CWaitDlg::OnInitDialog()
{
    SetDarkLook(IsDarkLook(this));
    CFlatDialog::OnInitDialog();
    m_shownPosition = 0;
    m_shownRange = kBarRange;
    if (m_withProgress) {
        m_progressBar.SetRange(0, kBarRange);
        m_progressBar.SetPos(0);
        if (m_cancellable) {
            m_cancelButton.ShowWindow(SW_SHOW);
            m_cancelButton.EnableButton(true);
        } else {
            RemoveButtonRow();
        }
    } else {
        m_clock.ShowWindow(SW_SHOW);
        m_clock.StartAnimation();
    }
    EnableResizing(false);
    if (m_withProgress) {
        AddAnchorRatios(m_cancelButton.GetSafeHwnd(), 0.5, 0, 0.5, 0);
        AddAnchor(m_progressBar.GetSafeHwnd(), kAnchorLeft | kAnchorRight);
    } else {
        AddAnchor(m_messageControl.GetSafeHwnd(), kAnchorLeft | kAnchorRight);
    }
    SetMessageText(m_message);
    m_pollTimer = SetTimer(kPollTimerId, kPollPeriod, nullptr);
    return TRUE;
}

void CWaitDlg::RemoveButtonRow()
{
    m_cancelButton.ShowWindow(SW_HIDE);
    m_cancelButton.EnableButton(false);
    CRect bar;
    CRect button;
    ::GetWindowRect(m_progressBar.GetSafeHwnd(), &bar);
    ::GetWindowRect(m_cancelButton.GetSafeHwnd(), &button);
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    const int removed = std::max(0, static_cast<int>(button.bottom - bar.bottom));
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width(), window.Height() - removed,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE); menu != nullptr)
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_TOOLWINDOW);
}

void CWaitDlg::OnCancel()
{
    if (m_withProgress && m_cancelButton.GetSafeHwnd() != nullptr)
        m_cancelButton.EnableButton(false);
    SetMessageText(LoadResourceStringPart(kCancellingTextId, -1));
    m_worker.Cancel();
}

void CWaitDlg::OnTimer(UINT_PTR id)
{
    Default();
    if (id != kPollTimerId)
        return;
    Poll();
}

void CWaitDlg::Poll()
{
    // The worker's fields are signed; its values are taken as the unsigned counts they are.
    const auto position = static_cast<std::uint32_t>(m_worker.progressPosition.load());
    const auto range = static_cast<std::uint32_t>(m_worker.progressMaximum.load());
    if (position != m_shownPosition || range != m_shownRange) {
        m_shownPosition = position;
        m_shownRange = range;
        if (m_withProgress) {
            m_progressBar.SetRange(0, kBarRange);
            m_progressBar.SetPos(static_cast<int>(ScaleToBar(position, range)));
        }
    }
    if (m_cancelButton.GetSafeHwnd() != nullptr) {
        const bool allowed = m_worker.cancelAllowed;
        if ((::IsWindowEnabled(m_cancelButton.GetSafeHwnd()) != FALSE) != allowed)
            m_cancelButton.EnableButton(allowed);
    }
    // A box opened over the dialog disables it: the end waits until the box is closed.
    if (m_pollTimer != 0 && m_worker.done && ::IsWindowEnabled(m_hWnd) != FALSE) {
        if (m_withProgress) {
            m_progressBar.SetRange(0, kBarRange);
            m_progressBar.SetPos(kBarRange);
        }
        PostEndModalLoop(m_worker.cancelRequested ? IDCANCEL : IDOK);
        KillTimer(m_pollTimer);
        m_pollTimer = 0;
    }
    std::wstring message;
    bool pending = false;
    {
        const std::lock_guard lock(m_textLock);
        if (m_messagePending) {
            m_messagePending = false;
            message = m_pendingMessage;
            pending = true;
        }
    }
    if (pending)
        SetMessageText(message);
}

void CWaitDlg::OnDestroy()
{
    Default();
    if (m_pollTimer != 0) {
        KillTimer(m_pollTimer);
        m_pollTimer = 0;
    }
}

void CWaitDlg::OnShowWindow(BOOL, UINT)
{
    if (m_worker.m_hThread != nullptr)
        m_worker.ResumeThread();
    Default();
}

LRESULT CWaitDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR) {
        const HWND button = m_cancelButton.GetSafeHwnd();
        if (!m_cancellable || button == nullptr || ::IsWindowEnabled(button) == FALSE) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
    }
    return CFlatDialog::WindowProc(message, wParam, lParam);
}

LRESULT CWaitDlg::OnWorkerProgress(WPARAM wParam, LPARAM)
{
    SetMessageText(LoadResourceStringPart(static_cast<UINT>(wParam), -1));
    return 0;
}

LRESULT CWaitDlg::OnWorkerMessageBox(WPARAM wParam, LPARAM lParam)
{
    // The box goes over this dialog, the thread's active window, and disables it while open: the
    // tick takes the worker's end only once the answer is given.
    return AfxMessageBox(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
}
