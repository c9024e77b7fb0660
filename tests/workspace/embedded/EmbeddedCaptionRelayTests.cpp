// The embedded working area hands the mouse and key messages its tips need on to its tooltip
// control before it handles them itself; double clicks stay its own.
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/HookFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Records the messages relayed to one tooltip window while it lives.
class RelayedToTip {
public:
    // A hook procedure gets no object pointer, so the watched window and the record are static;
    // two recorders alive at once would overwrite each other. The window is set and the record
    // emptied before the hook goes in, so a test starts with an empty list.
    explicit RelayedToTip(HWND tip)
    {
        s_tip = tip;
        s_relayed.clear();
        // WH_CALLWNDPROC shows messages sent to windows of this thread before their window
        // procedures run. A relay made with SendMessage passes here, a posted one would not.
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~RelayedToTip()
    {
        UnhookWindowsHookEx(m_hook);
        s_tip = nullptr;
    }
    // A copy would unhook the same handle a second time in its destructor.
    RelayedToTip(const RelayedToTip&) = delete;
    RelayedToTip& operator=(const RelayedToTip&) = delete;

    // The constructor can't return a failure, so a test asserts this first; without a hook every
    // expectation of an empty record would pass unnoticed.
    bool Hooked() const { return m_hook != nullptr; }
    // The relayed messages since the last call.
    static std::vector<UINT> Take() { return std::exchange(s_relayed, {}); }

private:
    // The relay's lParam points to the MSG being handed on. Its message number is copied out
    // during the call, since the sender's MSG need not outlive the send.
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* seen = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (seen->hwnd == s_tip && seen->message == TTM_RELAYEVENT && seen->lParam != 0)
            s_relayed.push_back(reinterpret_cast<const MSG*>(seen->lParam)->message);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_tip = nullptr;
    static inline std::vector<UINT> s_relayed;
    HHOOK m_hook = nullptr;
};

class EmbeddedCaptionRelay : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        CMFCVisualManager::SetDefaultManager(nullptr);
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(EmbeddedCaptionRelay, TheTipHearsThePointerAndKeyMessagesButNoDoubleClick)
{
    embeddedwindowtest::WindowTestScene<> scene;
    ASSERT_TRUE(scene.created);
    CEmbeddedWorkingAreaWnd& area = *scene.area;
    ASSERT_NE(area.GetToolTip(), nullptr);
    RelayedToTip relayed(area.GetToolTip()->GetSafeHwnd());
    ASSERT_TRUE(relayed.Hooked());

    struct RelayCase {
        UINT message;
        bool relayed;
    };
    const RelayCase cases[] = {
        {WM_NCMOUSEMOVE, true},      {WM_NCLBUTTONDOWN, true},    {WM_NCLBUTTONUP, true},    {WM_NCRBUTTONDOWN, true},
        {WM_NCRBUTTONUP, true},      {WM_NCMBUTTONDOWN, true},    {WM_NCMBUTTONUP, true},    {WM_NCMOUSELEAVE, true},
        {WM_KEYDOWN, true},          {WM_SYSKEYDOWN, true},       {WM_MOUSEMOVE, true},      {WM_LBUTTONDOWN, true},
        {WM_LBUTTONUP, true},        {WM_RBUTTONDOWN, true},      {WM_RBUTTONUP, true},      {WM_MBUTTONDOWN, true},
        {WM_MBUTTONUP, true},        {WM_LBUTTONDBLCLK, false},   {WM_RBUTTONDBLCLK, false}, {WM_MBUTTONDBLCLK, false},
        {WM_NCLBUTTONDBLCLK, false}, {WM_NCRBUTTONDBLCLK, false}, {WM_KEYUP, false},         {WM_CHAR, false},
    };
    // PreTranslateMessage is called directly, so nothing has to go through the queue. Take empties
    // the record, which keeps each case apart from the one before.
    for (const RelayCase& test : cases) {
        MSG message{};
        message.hwnd = area.GetSafeHwnd();
        message.message = test.message;
        area.PreTranslateMessage(&message);
        const std::vector<UINT> seen = RelayedToTip::Take();
        // Comparing whole lists also catches a message relayed twice: WM_MOUSEMOVE must give
        // exactly {WM_MOUSEMOVE}, WM_KEYUP an empty list.
        EXPECT_EQ(seen, test.relayed ? std::vector<UINT>{test.message} : std::vector<UINT>{})
            << "message 0x" << std::hex << test.message;
    }

    // Without its tooltip control the area relays nothing.
    ASSERT_TRUE(area.DestroyWindow() != FALSE);
    // The area's window is gone by now, so the message carries no window handle; the call has to
    // cope with that too.
    MSG message{};
    message.message = WM_MOUSEMOVE;
    area.PreTranslateMessage(&message);
    EXPECT_TRUE(RelayedToTip::Take().empty());
}

}
