// A view's copy while its images load or after their load failed: the wait dialog over the load,
// its cancel, which leaves the clipboard as it was, and the failure the frame reports.
#include "tests/views/clipboard/ClipboardScene.h"
#include "tests/views/loading/LoadingViewScene.h"

#include "platform/window/ClipboardFunctions.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageFunctions.h"
#include "tests/ui/dialogs/ModalLoopScript.h"
#include "ui/dialogs/CWaitDlg.h"
#include "views/base/ViewClipboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using OnDemandLoad::Queue::Status;

// The loading tests' view with a queue whose status the test sets.
class StatusView final : public loadingtest::LoadingTestView {
public:
    clipboardtest::StatusQueue& UseStatusQueue()
    {
        auto queue = std::make_unique<clipboardtest::StatusQueue>();
        // Taken before the move, which leaves `queue` null. The object itself does not move, so
        // the reference holds for as long as the view keeps this queue.
        clipboardtest::StatusQueue& kept = *queue;
        m_loadingElement = std::move(queue);
        return kept;
    }
    HRESULT DrawContent(CDC* dc, int drawState) override
    {
        // Noted at each drawing, whoever asked for it, so that the list tells the copy's drawings
        // from those of the window.
        offScreenWhileDrawing.push_back(IsRenderingToDib());
        return LoadingTestView::DrawContent(dc, drawState);
    }

    std::vector<bool> offScreenWhileDrawing;
};

class ViewCopyWait : public loadingtest::LoadingScene {
protected:
    void SetUp() override
    {
        LoadingScene::SetUp();
        // The scene's view gives way to one whose load status the test sets.
        view->DestroyWindow();
        statusView = std::make_unique<StatusView>();
        ASSERT_TRUE(
            statusView->CreateEx(0, nullptr, L"view", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, frame.m_hWnd, nullptr));
        queue = &statusView->UseStatusQueue();
    }
    void TearDown() override
    {
        // The window goes before its object, and both before the scene's own TearDown, since the
        // scene's frame is the parent. The pointer is null when SetUp stopped before making the
        // view.
        if (statusView != nullptr && statusView->m_hWnd != nullptr)
            statusView->DestroyWindow();
        statusView.reset();
        LoadingScene::TearDown();
    }

    // The clipboard holding only a text of the test's.
    static bool PutMarker() { return platform::PutClipboardText(nullptr, L"before the copy"); }
    static bool HoldsOnlyTheMarker()
    {
        // A DIB would show that the copy went through; a missing text would show that the
        // clipboard was emptied on the way.
        return ::IsClipboardFormatAvailable(CF_DIB) == FALSE &&
               platform::TakeClipboardText(nullptr) == std::optional<std::wstring>(L"before the copy");
    }

    std::unique_ptr<StatusView> statusView;
    // Owned by statusView, so it must not be used after TearDown has reset the view.
    clipboardtest::StatusQueue* queue = nullptr;
};

TEST_F(ViewCopyWait, AFailedLoadCopiesNothingAndAnswersFalse)
{
    ASSERT_TRUE(PutMarker());
    queue->status = Status::Failed;
    EXPECT_FALSE(statusView->CopyViewToClipboard());
    EXPECT_TRUE(HoldsOnlyTheMarker());
}

TEST_F(ViewCopyWait, ALoadedViewCopiesWithoutWaiting)
{
    ASSERT_TRUE(PutMarker());
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());
    bool dialogShown = false;
    // A queued step runs only inside a modal loop, so this one reveals any dialog the copy puts
    // up.
    script.Queue([&] { dialogShown = true; });
    EXPECT_TRUE(statusView->CopyViewToClipboard());
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(script.AllRan()) << "no modal loop ran";
    EXPECT_NE(::IsClipboardFormatAvailable(CF_DIB), FALSE);
}

TEST_F(ViewCopyWait, CancellingTheWaitLeavesTheClipboardUntouchedAndIsNoFailure)
{
    ASSERT_TRUE(PutMarker());
    queue->status = Status::NotLoaded;
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());
    bool waitShown = false;
    std::wstring title;
    bool progressShown = false;
    // Looks again at each pass of the dialog's loop until the worker's first look at the load
    // reaches the dialog (or a generous bound passes), then cancels.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Named as a std::function so that the step can queue itself again. It runs while
    // CopyViewToClipboard is still on the stack, so the locals it captures by reference are alive.
    std::function<void()> look = [&] {
        const HWND active = ::GetActiveWindow();
        auto* dialog = dynamic_cast<CWaitDlg*>(CWnd::FromHandlePermanent(active));
        waitShown = dialog != nullptr;
        // With some other window active, that one is cancelled instead, so that the test can go on
        // to fail at waitShown and not wait on in the loop.
        if (dialog == nullptr) {
            ::SendMessageW(active, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        ::SendMessageW(active, WM_TIMER, CWaitDlg::kPollTimerId, 0);
        // 3 of 8 is what StatusQueue::GetProgress answers. The timer message is sent by hand, so
        // the dialog looks at the progress now and not at its next tick.
        progressShown = dialog->GetShownPosition() == 3 && dialog->GetShownRange() == 8;
        // A step runs once for each time it is queued, so the next look has to be asked for. The
        // status stays NotLoaded, which keeps the load from ending the wait before the cancel.
        if (!progressShown && std::chrono::steady_clock::now() < deadline) {
            script.Queue(look);
            return;
        }
        wchar_t text[64] = {};
        ::GetWindowTextW(active, text, 64);
        title = text;
        ::SendMessageW(active, WM_COMMAND, IDCANCEL, 0);
    };
    script.Queue(look);
    EXPECT_TRUE(statusView->CopyViewToClipboard()) << "a cancel is the user's choice";
    EXPECT_TRUE(script.AllRan());
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(progressShown) << "the load's position and maximum reach the dialog";
    EXPECT_EQ(title, LoadStringText(IDS_PLEASE_WAIT_));
    EXPECT_TRUE(HoldsOnlyTheMarker());
}

TEST_F(ViewCopyWait, ALoadThatEndsDuringTheWaitIsCopied)
{
    ASSERT_TRUE(PutMarker());
    queue->status = Status::NotLoaded;
    qvtest::ModalLoopScript script;
    ASSERT_TRUE(script.IsReady());
    bool waitShown = false;
    // The step writes the status while the worker may be reading it, which is why the queue holds
    // it as an atomic.
    script.Queue([&] {
        waitShown = dynamic_cast<CWaitDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
        // The worker sees the load done at its next look and ends; the dialog ends with it.
        queue->status = Status::Loaded;
    });
    EXPECT_TRUE(statusView->CopyViewToClipboard());
    EXPECT_TRUE(script.AllRan());
    EXPECT_TRUE(waitShown);
    const auto block = clipboardtest::ReadClipboardBlock(CF_DIB);
    ASSERT_TRUE(block.has_value());
    // A row of 200 pixels takes 600 bytes, already a multiple of four, so there is no padding: 40
    // + 600 * 150 = 90040 bytes.
    EXPECT_EQ(block->size(), 40u + (200u * 3) * 150u);
}

TEST_F(ViewCopyWait, DrawingKnowsItDrawsOffScreenOnlyForTheCopy)
{
    statusView->Invalidate(FALSE);
    ::UpdateWindow(statusView->m_hWnd);
    ASSERT_TRUE(statusView->CopyViewToClipboard());
    statusView->Invalidate(FALSE);
    ::UpdateWindow(statusView->m_hWnd);
    // UpdateWindow paints before it returns, so the order is fixed: the window's drawing, the
    // copy's, the window's again. The last false shows that the flag went down after the copy.
    EXPECT_EQ(statusView->offScreenWhileDrawing, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(statusView->IsRenderingToDib());
}

TEST(GlobalPieces, JoinsThePiecesInOrderAndRefusesAnEmptySum)
{
    EXPECT_EQ(views::AllocGlobalFromPieces(GHND, {}), nullptr);
    // The size decides, not the data: a piece of size 0 adds nothing even when it points to text.
    EXPECT_EQ(views::AllocGlobalFromPieces(GHND, {{0, "x"}, {0, nullptr}}), nullptr);
    // A piece without data still takes up its room. GHND clears the memory, so its two bytes read
    // as zeros: 3 + 2 + 2 = 7 bytes, with the gap at offsets 3 and 4.
    const HGLOBAL block = views::AllocGlobalFromPieces(GHND, {{3, "abc"}, {2, nullptr}, {2, "de"}});
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(::GlobalSize(block), 7u);
    const auto* bytes = static_cast<const char*>(::GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // Both strings get their length explicitly; without it they would end at the first zero and
    // the gap would go unchecked.
    EXPECT_EQ(std::string(bytes, 7), std::string("abc\0\0de", 7));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
}

}
