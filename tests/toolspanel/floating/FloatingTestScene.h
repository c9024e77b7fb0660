#pragma once
// The scene of the floating-frame tests: the shared tools scene (a test panel with roll-up pages
// of 200 x 300 at (100, 100) on the headless 800 x 600 screen) and the application's main frame
// away from the panel at the screen's bottom right, which the floating frames are owned by. The
// tests read a sub-dialog's drag state and the feedback window's picture, and drive drags by
// injected input.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/floating/DockingMainFrame.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/rollup/CToolsGroupBox.h"
#include "toolspanel/rollup/CToolsRollupCtrl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace floatingtest {

// A test sub-dialog of an identifier and key name, dockable unless told.
inline toolstest::TestSubDialogShape Shape(int identifier, const char* name, bool dockable = true)
{
    toolstest::TestSubDialogShape shape;
    shape.identifier = identifier;
    shape.name = name;
    shape.dockable = dockable;
    return shape;
}

// The drag state of any sub-dialog, read through the base's own members.
class DragState : public CToolsRollUpSubDialog {
public:
    static const CRect& FloatRect(const CToolsRollUpSubDialog& dialog) { return dialog.*(&DragState::m_floatRect); }
    static const CRect& DockRect(const CToolsRollUpSubDialog& dialog) { return dialog.*(&DragState::m_dockRect); }
    static bool OverPage(const CToolsRollUpSubDialog& dialog) { return dialog.*(&DragState::m_overPage); }
    static CWnd* FeedbackWindow(const CToolsRollUpSubDialog& dialog)
    {
        return (dialog.*(&DragState::m_feedbackWindow)).get();
    }
    static const CRect& FeedbackRect(const CToolsRollUpSubDialog& dialog)
    {
        return dialog.*(&DragState::m_feedbackRect);
    }
    static CSize FeedbackBorder(const CToolsRollUpSubDialog& dialog) { return dialog.*(&DragState::m_feedbackBorder); }
    static int StoredOrderNumber(const CToolsRollUpSubDialog& dialog) { return dialog.*(&DragState::m_orderNumber); }
};

// One 32-bit picture read pixel by pixel (0x00RRGGBB words, top-down).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

// The layered window's own picture; empty when it has none.
inline Picture LayeredPictureOf(HWND window)
{
    Picture picture;
    const platform::LayeredWindowState state = platform::GetLayeredWindowState(window);
    BITMAP bitmap{};
    if (state.picture == nullptr || ::GetObjectW(state.picture, sizeof(bitmap), &bitmap) == 0 ||
        bitmap.bmBits == nullptr || bitmap.bmBitsPixel != 32)
        return picture;
    picture.width = bitmap.bmWidth;
    picture.height = std::abs(bitmap.bmHeight);
    const auto* bits = static_cast<const std::uint32_t*>(bitmap.bmBits);
    picture.pixels.assign(bits, bits + static_cast<std::size_t>(picture.width) * picture.height);
    return picture;
}

// A screen point as mouse messages carry it.
inline LPARAM PointParameter(POINT point)
{
    return static_cast<LPARAM>((static_cast<std::uint32_t>(point.y & 0xFFFF) << 16) | (point.x & 0xFFFF));
}

using qvtest::InjectMouse;

using toolstest::ScreenRectOf;

inline CRect ClientScreenRectOf(const CWnd& window)
{
    CRect rect;
    window.GetClientRect(&rect);
    window.ClientToScreen(&rect);
    return rect;
}

inline platform::InputRecord MouseRecord(platform::InputKind kind, POINT screen,
                                         platform::MouseButton button = platform::MouseButton::None)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = screen;
    record.button = button;
    record.time = 100;
    return record;
}

inline platform::InputRecord KeyRecord(platform::InputKind kind, UINT key)
{
    platform::InputRecord record;
    record.kind = kind;
    record.virtualKey = key;
    record.time = 100;
    return record;
}

inline void Key(platform::InputKind kind, UINT key)
{
    platform::DeliverInput(KeyRecord(kind, key));
}

// Input handed over one record at a time, as a user gives it: the next record is delivered once
// the thread has taken the previous one from its queue, so each is aimed (and the cursor placed)
// with the capture that the earlier ones left, also inside a drag's own message loop.
class InputScript {
public:
    explicit InputScript(std::vector<platform::InputRecord> steps) : m_steps(std::move(steps))
    {
        s_current = this;
        m_ticker.script = this;
        EXPECT_TRUE(m_ticker.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr));
        m_hook = ::SetWindowsHookExW(WH_GETMESSAGE, &InputScript::Hook, nullptr, ::GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~InputScript()
    {
        ::UnhookWindowsHookEx(m_hook);
        m_ticker.DestroyWindow();
        if (s_current == this)
            s_current = nullptr;
    }
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // Delivers every record and handles what follows. A quit stands behind the script, so that a
    // drag the records left running ends instead of hanging; a drag posts it again, and it is
    // dropped here.
    void Run()
    {
        ::PostQuitMessage(0);
        m_ticker.PostMessage(kTick);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    bool UsedUp() const { return m_next == m_steps.size(); }

private:
    static constexpr UINT kTick = WM_APP + 77;

    class Ticker : public CWnd {
    public:
        InputScript* script = nullptr;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == kTick) {
                script->Next();
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    };

    void Next()
    {
        if (m_next >= m_steps.size())
            return;
        if (platform::DeliverInput(m_steps[m_next++]))
            m_awaiting = true;
        else
            m_ticker.PostMessage(kTick);
    }

    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        InputScript* const script = s_current;
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (script != nullptr && code == HC_ACTION && wParam == PM_REMOVE && message != nullptr && script->m_awaiting &&
            ((message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST) ||
             (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) ||
             (message->message >= WM_NCMOUSEMOVE && message->message <= WM_NCMBUTTONDBLCLK))) {
            script->m_awaiting = false;
            script->m_ticker.PostMessage(kTick);
        }
        return ::CallNextHookEx(script != nullptr ? script->m_hook : nullptr, code, wParam, lParam);
    }

    inline static InputScript* s_current = nullptr;
    std::vector<platform::InputRecord> m_steps;
    std::size_t m_next = 0;
    bool m_awaiting = false;
    Ticker m_ticker;
    HHOOK m_hook = nullptr;
};

class FloatingScene : public toolstest::ToolsTestScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(toolstest::ToolsTestScene::SetUp());
        // A desk under everything, so that input anywhere on the screen reaches a window.
        ASSERT_TRUE(m_desk.CreateEx(0, AfxRegisterWndClass(0), L"desk", WS_POPUP | WS_VISIBLE | WS_DISABLED, 0, 0, 800,
                                    600, nullptr, nullptr));
        ::SetWindowPos(m_desk.GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_TRUE(m_main.Load(CRect(450, 380, 800, 600)));
    }

    void TearDown() override
    {
        // The floating frames are the main frame's and go with it, their sub-dialogs with them.
        m_main.Destroy();
        m_desk.DestroyWindow();
        DrainWithQuit();
        toolstest::ToolsTestScene::TearDown();
    }

    // Handles what is queued, a quit message that a drag posted again included.
    static void DrainWithQuit()
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // A point of the caption band of the sub-dialog's group.
    static CPoint BandPoint(CToolsRollupCtrl& page, const CToolsRollUpSubDialog& subDialog)
    {
        const CToolsGroupBox* const group = page.FindGroupBox(&subDialog);
        EXPECT_NE(group, nullptr);
        if (group == nullptr)
            return {};
        const CRect box = ClientScreenRectOf(*group);
        return CPoint(box.left + 30, box.top + group->GetMargins().top / 2);
    }

    // A press on the caption band of the sub-dialog's group, pulled through `path` and then
    // ended by `end` (by default the left button's release at the path's end).
    void DragBand(CToolsRollupCtrl& page, const CToolsRollUpSubDialog& subDialog, const std::vector<CPoint>& path,
                  std::vector<platform::InputRecord> end = {})
    {
        const CPoint start = BandPoint(page, subDialog);
        std::vector<platform::InputRecord> steps{
            MouseRecord(platform::InputKind::MouseMove, start),
            MouseRecord(platform::InputKind::ButtonDown, start, platform::MouseButton::Left),
        };
        for (const CPoint& point : path)
            steps.push_back(MouseRecord(platform::InputKind::MouseMove, point));
        if (end.empty())
            end.push_back(MouseRecord(platform::InputKind::ButtonUp, path.empty() ? start : path.back(),
                                      platform::MouseButton::Left));
        steps.insert(steps.end(), end.begin(), end.end());
        InputScript script(std::move(steps));
        script.Run();
        EXPECT_TRUE(script.UsedUp());
    }

    // Undocks the sub-dialog into a shown frame, moved to `corner` and made the active window
    // (which the keys go to); null when no frame came.
    static CToolsRollUpSubDialogFrame* Float(CToolsRollUpSubDialog& subDialog, CPoint corner)
    {
        subDialog.Undock(true);
        CToolsRollUpSubDialogFrame* const frame = subDialog.GetFloatingFrame();
        if (frame == nullptr)
            return nullptr;
        frame->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::SetActiveWindow(frame->GetSafeHwnd());
        DrainWithQuit();
        return frame;
    }

    // The headless screen (the shared scene's m_host is its test panel).
    platform::DisplayHeadless& Screen() { return *qvtest::HeadlessDialogTest::m_host; }

    CWnd m_desk;
    DockingMainFrame m_main;
};
}
