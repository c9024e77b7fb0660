// The maker of progress windows registered as the program registers it: while its static objects
// are made, before main, from a file whose static objects may be made before those of the
// progress window's. A window asked for afterwards comes from the registered maker.
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace progressmakeratstartup {

std::atomic<int> g_asked{0};
std::wstring g_caption;

// Makes nothing, so that the other tests of the program, in whose processes it is registered
// too, get the plain window as before; it only records that it was asked.
[[maybe_unused]] const bool g_registered = [] {
    CProgressDlg::RegisterMaker([](const std::wstring& caption, CWorkerThread&, bool, HWND) {
        g_caption = caption;
        ++g_asked;
        return std::unique_ptr<CProgressDlg>();
    });
    return true;
}();

class IdleWorker final : public CWorkerThread {
public:
    IdleWorker() : CWorkerThread(nullptr, nullptr) {}
    std::intptr_t Work() override { return 0; }
};

// The suite runs in a process of its own, where no other test has replaced the maker since.
TEST(ProgressMakerAtStartUp, AProgressWindowAskedForAfterStartUpComesFromTheMakerRegisteredBeforeMain)
{
    IdleWorker worker;
    const int before = g_asked.load();
    const std::unique_ptr<CProgressDlg> window = CProgressDlg::Make(L"Counting", worker, true, nullptr);
    EXPECT_EQ(g_asked.load(), before + 1) << "the maker registered before main was lost";
    EXPECT_EQ(g_caption, L"Counting");
    EXPECT_NE(window, nullptr) << "a maker that makes nothing leaves the plain window";
}

}
