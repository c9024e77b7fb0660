#pragma once
// A working area filling a frame on the headless screen, with the input the window manager
// delivers: presses, moves, releases and keys at client points of the area, pumped through the
// pre-translation of the windows as the program's message loop does it. The edge-control strips
// are off, so the layout rectangle is the client rectangle.
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/ProfileSettingScope.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace splittertest {

// Where the frame stands on the screen.
inline constexpr POINT kFrameOrigin{100, 80};

class SplitterScene : public testing::Test {
protected:
    // The area `width` x `height`; "LayeredWindows" as given (the handler reads it once, as the
    // area is made).
    void MakeArea(int width, int height, bool layered = false, std::int32_t hostMode = 0)
    {
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_NE(m_screen, nullptr);
        m_layered.emplace(L"LayeredWindows", layered);
        m_frame = new workspacetest::KindFrame(1); // deletes itself with its window
        ASSERT_TRUE(
            m_frame->Create(nullptr, L"Splitters", WS_POPUP | WS_VISIBLE,
                            RECT{kFrameOrigin.x, kFrameOrigin.y, kFrameOrigin.x + width, kFrameOrigin.y + height}));
        m_area = std::make_unique<CWorkingAreaWnd>(0, 0);
        m_area->SetHostMode(hostMode);
        m_area->SetScrollBarsVisible(false);
        RECT client{};
        m_frame->GetClientRect(&client);
        // The default class, as the frames create the area: it reports double clicks.
        ASSERT_TRUE(m_area->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, m_frame, 1));
        ASSERT_EQ(client.right, width);
        ASSERT_EQ(client.bottom, height);
    }

    void TearDown() override
    {
        if (m_area != nullptr && m_area->GetSafeHwnd() != nullptr)
            m_area->DestroyWindow();
        m_area.reset();
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        Pump();
        platform::ResetInputState();
        m_layered.reset();
        if (m_screen != nullptr)
            qvtest::UseStandardHeadlessDisplay();
        m_screen.reset();
    }

    // A root split node with the area's own pane in its first cell; the other cells stay empty.
    std::int32_t MakeSplitRoot(const std::vector<double>& columns, const std::vector<double>& rows)
    {
        const std::int32_t root = m_area->SetSplitNode(columns, rows, -1);
        const std::int32_t firstCell = m_area->GetNode(root).cells[0][0];
        m_area->AttachLeafNode(1, firstCell);
        m_area->SetRootNodeId(root);
        m_area->RecalcLayout(false, false, true);
        return root;
    }

    static POINT Screen(POINT client) { return POINT{client.x + kFrameOrigin.x, client.y + kFrameOrigin.y}; }

    // The queue handled as the program's loop does: pre-translation first.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(nullptr, &message) != FALSE)
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    static void Mouse(platform::InputKind kind, POINT client,
                      platform::MouseButton button = platform::MouseButton::Left)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = Screen(client);
        record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None : button;
        record.time = ++s_time;
        platform::DeliverInput(record);
        Pump();
    }
    // Presses far apart in time: never a double click.
    static void Press(POINT client)
    {
        s_time += 10000;
        Mouse(platform::InputKind::ButtonDown, client);
    }
    static void DoubleClick(POINT client)
    {
        Press(client);
        Release(client);
        Mouse(platform::InputKind::ButtonDown, client);
        Release(client);
    }
    static void Move(POINT client) { Mouse(platform::InputKind::MouseMove, client); }
    static void Release(POINT client) { Mouse(platform::InputKind::ButtonUp, client); }
    static void Key(UINT virtualKey)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::KeyDown;
        record.virtualKey = virtualKey;
        record.time = ++s_time;
        platform::DeliverInput(record);
        record.kind = platform::InputKind::KeyUp;
        platform::DeliverInput(record);
        Pump();
    }

    CWorkingAreaWnd& Area() const { return *m_area; }
    CWorkingAreaWnd::CSplitterHandler& Handler() const { return m_area->GetSplitterHandler(); }
    workspacetest::KindFrame& Frame() const { return *m_frame; }
    platform::DisplayHeadless& Screen() const { return *m_screen; }

private:
    static inline DWORD s_time = 1000;
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    std::optional<workspacetest::ProfileSettingScope> m_layered;
    workspacetest::KindFrame* m_frame = nullptr;
    std::unique_ptr<CWorkingAreaWnd> m_area;
};

}
