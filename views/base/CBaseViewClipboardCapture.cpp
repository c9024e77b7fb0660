// The picture of a view's copy, waited for while its images load, and the pieces the copy puts
// on the clipboard beside it.
#include "views/base/ViewClipboard.h"

#include "platform/base/SystemInfo.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/shell/TempPath.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"
#include "studies/ViewLoadQueue.h"
#include "ui/dialogs/CWaitDlg.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>

namespace views {

namespace {

constexpr auto kLoadPollPeriod = std::chrono::milliseconds(100);
// GetTempPathW's folder may be at most this long, terminator included.
constexpr DWORD kMaxTempPath = 260;

bool IsStillLoading(OnDemandLoad::Queue::Instance& element, CBaseView& view)
{
    return element.GetStatus(true) == OnDemandLoad::Queue::Status::NotLoaded || view.IsWaitingForData();
}

std::int32_t ToProgressField(std::uint64_t value)
{
    return static_cast<std::int32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// The worker's wait: it only reads the loading element's state and progress, which the element
// guards itself, and writes the worker's atomic progress fields that the dialog polls. A cancel
// wakes it at once instead of at the end of its pause.
class LoadWait {
public:
    std::intptr_t Run(OnDemandLoad::Queue::Instance& element, CBaseView& view, CWorkerThread& worker)
    {
        while (IsStillLoading(element, view) && !worker.cancelRequested.load()) {
            const OnDemandLoad::Queue::Progress progress = element.GetProgress();
            worker.progressPosition.exchange(ToProgressField(progress.first));
            worker.progressMaximum.exchange(ToProgressField(progress.second));
            std::unique_lock lock(m_lock);
            m_wake.wait_for(lock, kLoadPollPeriod, [this] { return m_cancelled; });
        }
        return 0;
    }
    void Cancel()
    {
        {
            const std::lock_guard lock(m_lock);
            m_cancelled = true;
        }
        m_wake.notify_all();
    }

private:
    std::mutex m_lock; // Guards m_cancelled.
    bool m_cancelled = false;
    std::condition_variable m_wake;
};

// Waits for the view's images under the wait dialog; false when the user cancelled.
[[nodiscard]] bool WaitForViewLoad(CBaseView& view)
{
    // Made here, on the view's thread, before the worker reads it.
    OnDemandLoad::Queue::Instance& element = view.GetOnDemandLoader();
    CWnd* const parent = AfxGetMainWnd();
    CWorkerThread worker(GetThreadNotificationContext(), parent != nullptr ? parent->GetSafeHwnd() : nullptr);
    worker.deleteAfterWait = false;
    LoadWait wait;
    CWaitDlg dialog(true, true, LoadStringText(IDS_PLEASE_WAIT_), worker, parent);
    if (!worker.Start([&] { return wait.Run(element, view, worker); }, [&] { wait.Cancel(); }, true))
        return true;
    if (dialog.DoModal() == -1 || !worker.done.load()) {
        // The dialog ended without its worker (it could not be shown): the suspended worker is
        // told to stop and let run to its end. Nothing was cancelled; the view's state decides.
        worker.cancelRequested.store(true);
        wait.Cancel();
        worker.ResumeThread();
        worker.WaitForEnd();
        return true;
    }
    const bool cancelled = worker.cancelRequested.load();
    worker.WaitForEnd();
    return !cancelled;
}

}

HGLOBAL AllocGlobalFromPieces(UINT flags, std::initializer_list<GlobalPiece> pieces)
{
    std::size_t total = 0;
    for (const GlobalPiece& piece : pieces) {
        if (piece.size > std::numeric_limits<std::size_t>::max() - total)
            return nullptr;
        total += piece.size;
    }
    if (total == 0)
        return nullptr;
    const HGLOBAL block = ::GlobalAlloc(flags, total);
    if (block == nullptr)
        return nullptr;
    auto* out = static_cast<std::byte*>(::GlobalLock(block));
    if (out == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    for (const GlobalPiece& piece : pieces) {
        if (piece.data != nullptr && piece.size != 0)
            std::memcpy(out, piece.data, piece.size);
        out += piece.size;
    }
    ::GlobalUnlock(block);
    return block;
}

CapturedViewImage CaptureViewImage(CBaseView& view, BITMAPINFOHEADER& header, void*& bits)
{
    bits = nullptr;
    if (view.GetDrawState() == kDrawStateLoading && !WaitForViewLoad(view))
        return {false, nullptr};
    if (view.GetDrawState() != kDrawStateReady)
        return {true, nullptr};
    return {true, view.RenderViewToDib(header, bits)};
}

std::wstring WriteImageShortcutFile(const std::string& link)
{
    std::array<wchar_t, kMaxTempPath> folder{};
    const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length >= folder.size())
        return {};
    const std::wstring path = std::wstring(folder.data(), length) + kImageShortcutFileName;
    const std::filesystem::path target(platform::WideToUtf8(path));
    // One partial name per thread: two threads copying at once do not write into each other's file.
    std::filesystem::path partial = target;
    partial += '.';
    partial += std::to_string(::GetCurrentThreadId());
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::out | std::ios::trunc);
        file << "[InternetShortcut]\nURL=" << link << "\n";
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return {};
        }
    }
    std::error_code failure;
    std::filesystem::rename(partial, target, failure);
    if (failure) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return {};
    }
    return path;
}

}
