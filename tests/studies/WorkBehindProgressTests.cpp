// Work behind a modal progress window: the work runs once the window watches it, and the call
// returns after the worker has ended, whether it ran to its end, the user cancelled it, or no
// window could be made (then the worker is cancelled and let go rather than waited for ever).
#include "studies/WorkBehindProgress.h"

#include "studies/CProgressDlg.h"
#include "platform/window/MessageBox.h"
#include "studies/HeadlessProgressDlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace workbehindprogresstest {
namespace {

enum class Window { Watches, UserCancels, CannotBeMade };

// A progress window whose window cannot be made: its modal run ends at once, the worker never
// resumed by it.
class UnmadeProgressWindow final : public CProgressDlg {
public:
    using CProgressDlg::CProgressDlg;
    INT_PTR DoModal() override { return IDCANCEL; }
    HWND GetSafeHwnd() const override { return nullptr; }
};

TEST(WorkBehindProgress, ReturnsOnceTheWorkerHasEndedHoweverTheWindowWent)
{
    struct Case {
        const char* name;
        Window window;
        bool cancelled;
        int windows;
    };
    const Case cases[] = {
        {"watched to its end", Window::Watches, false, 1},
        {"cancelled by the user", Window::UserCancels, true, 1},
        {"no window", Window::CannotBeMade, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int windows = 0;
        std::wstring caption;
        CProgressDlg::RegisterMaker([&](const std::wstring& text, CWorkerThread& worker, bool cancellable,
                                        HWND parent) -> std::unique_ptr<CProgressDlg> {
            ++windows;
            caption = text;
            if (c.window == Window::CannotBeMade)
                return std::make_unique<UnmadeProgressWindow>(text, worker, cancellable, parent);
            auto dialog = std::make_unique<HeadlessProgressDlg>(text, worker, cancellable, parent);
            if (c.window == Window::UserCancels)
                dialog->onOpened = [](HeadlessProgressDlg& opened) { opened.PressCancel(); };
            return dialog;
        });
        // Declared before the worker, whose work writes them until the worker is gone.
        std::atomic<int> runs{0};
        std::atomic<bool> ended{false};
        CWorkerThread worker(nullptr, nullptr);
        ASSERT_TRUE(RunWorkBehindProgress(worker, L"Working...", nullptr, [&] {
            ++runs;
            // Watched to its end, the work ends on its own; else it runs until it is told to stop
            // (a work still running after ten seconds gives up, which fails the case).
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (c.window != Window::Watches && !worker.cancelRequested.load() &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            ended.store(true);
            return std::intptr_t{0};
        }));
        EXPECT_EQ(runs.load(), 1);
        EXPECT_TRUE(ended.load()) << "the call returned before the work";
        EXPECT_TRUE(worker.done.load());
        EXPECT_EQ(worker.cancelRequested.load(), c.cancelled);
        EXPECT_EQ(worker.progressWindow, nullptr);
        EXPECT_EQ(windows, c.windows);
        EXPECT_EQ(caption, L"Working...");
        CProgressDlg::RegisterMaker(nullptr);
    }
}

}
}
