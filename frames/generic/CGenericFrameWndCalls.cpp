#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/ThreadWindows.h"
#include "frames/generic/ModalAcrossFrames.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/threads/Synchronization.h"
#include "platform/threads/WaitConstants.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

namespace {

// What 0x426 carries in wParam. A synchronous call's record lives on the caller's stack and
// points to the caller's callable; an asynchronous one is the frame's until it has run.
struct MarshalledCall {
    const std::function<void()>* work = nullptr;
    HANDLE done = nullptr;      // signalled when the callable has run; none for posted calls
    bool ran = false;           // set on the frame's thread before the handler returns
    std::function<void()> copy; // the posted callable, which outlives the caller's
};

// The analysis ROI drawing modes VM_QUANTITATIV_FREEHAND, VM_QUANTITATIV_RECTANGLE and
// VM_QUANTITATIV_ELLIPSE (106, 108, 110) and their active variants. Their views draw the shape
// being dragged over the image; a modal state ends the drag, and the repaint takes the shape away.
constexpr int VM_QUANTITATIV_FREEHAND = 106;
constexpr int VM_ACTIVE_QUANTITATIV_ELLIPSE = 111;

bool IsQuantitativeDrawingMode(int mode)
{
    return mode >= VM_QUANTITATIV_FREEHAND && mode <= VM_ACTIVE_QUANTITATIV_ELLIPSE;
}

// The caller waits for the callable's end while it keeps dispatching what other threads send
// to it: the frame's thread may send to the caller's windows during the call.
void WaitServingSentMessages(HANDLE done)
{
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
}

}

// The posted calls a frame has not run yet. A frame destroyed before its thread reached them
// frees them with its window; a call is run only when the frame still holds it.
struct CGenericFrameWnd::PendingFrameCalls {
    std::mutex lock; // guards records
    std::unordered_map<MarshalledCall*, std::unique_ptr<MarshalledCall>> records;
};

std::shared_ptr<CGenericFrameWnd::PendingFrameCalls> CGenericFrameWnd::MakePendingFrameCalls()
{
    return std::make_shared<PendingFrameCalls>();
}

void CGenericFrameWnd::FreePendingCalls()
{
    std::unordered_map<MarshalledCall*, std::unique_ptr<MarshalledCall>> unprocessed;
    {
        const std::lock_guard lock(m_pendingCalls->lock);
        unprocessed.swap(m_pendingCalls->records);
    }
    // Freed outside the lock: a callable's captures may own objects whose destructors post
    // further calls.
    unprocessed.clear();
}

void CGenericFrameWnd::RunInFrameThread(const std::function<void()>& work)
{
    RunInFrameThread(work, false);
}

bool CGenericFrameWnd::RunInFrameThread(const std::function<void()>& work, bool asynchronous)
{
    // An empty callable is the caller's fault wherever it is run; raised here, before anything
    // reaches the frame's thread.
    if (!work)
        throw std::bad_function_call();

    if (asynchronous) {
        // Without a window the post would go to the calling thread's own queue, and the record
        // would wait for the frame's end to be freed.
        const HWND window = m_hWnd;
        if (window == nullptr)
            return false;
        const std::shared_ptr<PendingFrameCalls> pending = m_pendingCalls;
        auto record = std::make_unique<MarshalledCall>();
        record->copy = work;
        record->work = &record->copy;
        MarshalledCall* key = record.get();
        {
            const std::lock_guard lock(pending->lock);
            pending->records.emplace(key, std::move(record));
        }
        if (::PostMessageW(window, frames::WM_RUN_IN_FRAME_THREAD, reinterpret_cast<WPARAM>(key), 1))
            return true;
        // Freed once the lock is released, as FreePendingCalls frees its records.
        decltype(pending->records)::node_type unposted;
        {
            const std::lock_guard lock(pending->lock);
            unposted = pending->records.extract(key);
        }
        return false;
    }

    if (::GetCurrentThreadId() == m_creatingThreadId) {
        work();
        return true;
    }

    MarshalledCall call;
    call.work = &work;
    call.done = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ::SendMessageW(m_hWnd, frames::WM_RUN_IN_FRAME_THREAD, reinterpret_cast<WPARAM>(&call), 0);
    if (!call.ran) {
        // The window is gone, or its thread ended while we waited: the callable did not run and
        // the event would never come.
        if (call.done != nullptr)
            ::CloseHandle(call.done);
        return false;
    }
    if (call.done == nullptr)
        return true; // the send alone has run the callable
    WaitServingSentMessages(call.done);
    return ::CloseHandle(call.done) != FALSE;
}

LRESULT CGenericFrameWnd::OnRunInFrameThread(WPARAM wParam, LPARAM lParam)
{
    auto* call = reinterpret_cast<MarshalledCall*>(wParam);
    if (call == nullptr)
        return 0;
    if (lParam == 0) {
        call->ran = true;
        (*call->work)();
        if (call->done != nullptr)
            ::SetEvent(call->done);
        return 0;
    }
    // A posted record is run only when the frame still holds it: one freed with a destroyed
    // window, or never handed out, is not touched.
    std::unique_ptr<MarshalledCall> record;
    {
        const std::lock_guard lock(m_pendingCalls->lock);
        if (auto found = m_pendingCalls->records.find(call); found != m_pendingCalls->records.end()) {
            record = std::move(found->second);
            m_pendingCalls->records.erase(found);
        }
    }
    if (record != nullptr)
        (*record->work)();
    return 0;
}

std::vector<HWND> CGenericFrameWnd::ListTopLevelFrames()
{
    std::vector<HWND> frames;
    const auto add = [&frames](HWND window) {
        if (window != nullptr && ::IsWindow(window))
            frames.push_back(window);
    };
    add(GetDicomPrintMainWindow());
    add(GetTouchScreenMainWindow());
    if (CWinApp* application = AfxGetApp(); application != nullptr && application->m_pMainWnd != nullptr)
        add(application->m_pMainWnd->GetSafeHwnd());
    return frames;
}

bool CGenericFrameWnd::RunOnFramesInTurn(const std::vector<CGenericFrameWnd*>& frames, const FrameTest& test,
                                         const std::vector<CGenericFrameWnd*>& actOn, const FrameAction& action)
{
    // Each step runs on its frame's thread and starts the next one from there, so the calls
    // nest: a frame's thread waits for every frame after it in the chain.
    std::function<bool(CGenericFrameWnd&)> step = [&](CGenericFrameWnd& current) {
        if (test && !test(current))
            return false;
        const auto at = std::find(frames.begin(), frames.end(), &current);
        if (at != frames.end() && std::next(at) != frames.end()) {
            CGenericFrameWnd& next = **std::next(at);
            bool passed = false;
            if (!next.RunInFrameThread([&] { passed = step(next); }, false))
                return false;
            return passed;
        }
        if (action) {
            for (CGenericFrameWnd* frame : actOn) {
                if (frame != nullptr)
                    frame->RunInFrameThread([&action, frame] { action(*frame); }, false);
            }
        }
        return true;
    };
    CGenericFrameWnd& first = frames.empty() || frames.front() == nullptr ? *this : *frames.front();
    bool result = false;
    if (!first.RunInFrameThread([&] { result = step(first); }, false))
        return false;
    return result;
}

void CGenericFrameWnd::BeginModalState()
{
    BarsPaneServices& bars = GetBarsPaneServices();
    if (CWnd* top = bars.FindAutoHidePaneFrame(CBRS_ALIGN_TOP, *this);
        top != nullptr && top->GetSafeHwnd() != nullptr && ::IsWindowVisible(top->GetSafeHwnd())) {
        ::SetForegroundWindow(m_hWnd);
        bars.HidePane(*top);
    }
    ::ReleaseCapture();
    if (IFrameView* view = GetActiveView()) {
        // A measurement half drawn in the view would wait under the dialog for a mouse release
        // that goes to the dialog instead.
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        if (CMeasurementManager* manager = measurements.GetMeasurementManager();
            manager != nullptr && measurements.IsCreatingInView(*manager, *view)) {
            measurements.EndCurrentMeasurement(*manager, nullptr);
            view->EndMeasuringMode();
        }
        view->OnModalStateBegins();
        if (IsQuantitativeDrawingMode(GetViewMode()))
            view->Invalidate(false);
    }
    CMDIFrameWndEx::BeginModalState();
    if (m_cModalStack == 1)
        SetModalAcrossFrames(this, true);
}

void CGenericFrameWnd::EndModalState()
{
    CMDIFrameWndEx::EndModalState();
    if (m_cModalStack == 0)
        SetModalAcrossFrames(this, false);
}

void CGenericFrameWnd::SetModalAcrossFrames(CWnd* window, bool begin)
{
    frames::ModalAcrossFrames& state = frames::ModalAcrossFrames::Get();
    if (begin)
        state.Begin(window != nullptr ? window->GetSafeHwnd() : nullptr, &CGenericFrameWnd::ListTopLevelFrames);
    else
        state.End();
}
