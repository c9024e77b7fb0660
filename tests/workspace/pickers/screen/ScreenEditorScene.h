#pragma once
// The screen editor as a child of a shown parent on the headless screen, with input injected as
// the host hands it over: presses, moves with and without the button, releases and keys, pumped
// through the pre-translation of the window tree as the program's loop does. The parent records
// the commands of its controls and the reorder messages posted to it.
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "tests/workspace/pickers/preview/PreviewLayouts.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CScreenPreviewCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace screentest {

// The protocol editor's reorder message.
inline constexpr UINT kReorderMessage = WM_USER + 47;
inline constexpr int kControlId = 77;
// The control's place in the parent.
inline constexpr RECT kControlRect{10, 10, 390, 110};

class ReorderParent : public skintest::ColourParent {
public:
    ReorderParent() : ColourParent(RGB(255, 255, 255)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kReorderMessage)
            ++reorders;
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    int reorders = 0;
};

// The editor with its screen records in reach, so that a test can lay them out by hand.
class OpenScreenEditor : public CScreenPreviewCtrl {
public:
    std::vector<SCREEN_S>& Screens() { return m_screens; }
};

// The layout's screens' monitor columns, in screen order.
inline std::vector<std::int32_t> ColumnsOf(const Layouts::LAYOUTINFO& layout)
{
    std::vector<std::int32_t> columns;
    for (const auto& screen : layout.screens)
        columns.push_back(screen ? screen->monitorColumn : -99);
    return columns;
}

// One screen of `columns` x `rows` views of one leaf (group index `group`), `pinned` views
// pinned; each screen in the given monitor column of row 1.
inline std::unique_ptr<Layouts::LAYOUTINFO> GridScreens(const std::vector<std::int32_t>& monitorColumns,
                                                        std::int32_t columns = 2, std::int32_t rows = 2,
                                                        std::int32_t pinned = 0)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    std::int32_t ids = 0;
    for (const std::int32_t monitorColumn : monitorColumns) {
        auto leaf = std::make_unique<Layouts::SEGMENT>(ids);
        leaf->groupIndex = 0;
        for (std::int32_t column = 0; column < columns; ++column)
            for (std::int32_t row = 0; row < rows; ++row)
                leaf->views.push_back(std::make_unique<Layouts::VIEW>(column, row, pinned, 0, 0, 0));
        layout->screens.push_back(std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kExtraFrameKind, monitorColumn, 1,
                                                                    1.0, 0.75, std::move(leaf)));
    }
    return layout;
}

inline HCURSOR ResourceCursor(WORD id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
}

class ScreenEditorScene : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_reorderParent = ReplaceParent(std::make_unique<ReorderParent>());
        ASSERT_NE(m_reorderParent, nullptr);
    }
    void TearDown() override
    {
        if (::GetCapture() != nullptr)
            ::ReleaseCapture();
        m_editor.reset();
        SkinnedControlTest::TearDown();
        m_state.Restore();
    }

    // The editor made in the parent with `style` added to WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
    // reordering with the protocol editor's message.
    OpenScreenEditor& MakeEditor(DWORD style = SS_NOTIFY, UINT reorderMessage = kReorderMessage)
    {
        m_editor = std::make_unique<OpenScreenEditor>();
        m_editor->m_reorderMessage = reorderMessage;
        EXPECT_TRUE(m_editor->Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | style, kControlRect, m_parent.get(),
                                     kControlId));
        return *m_editor;
    }
    HWND Editor() const { return m_editor->GetSafeHwnd(); }

    // Handles what the queue holds, letting the window tree pre-translate it first.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(nullptr, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Mouse input at a client point of the editor.
    void Mouse(platform::InputKind kind, POINT client)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = uitest::ClientOnScreen(Editor(), client);
        record.button =
            kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
        record.time = (m_time += 1000);
        platform::DeliverInput(record);
        Pump();
    }
    void Press(POINT client) { Mouse(platform::InputKind::ButtonDown, client); }
    void MoveTo(POINT client) { Mouse(platform::InputKind::MouseMove, client); }
    void Release(POINT client) { Mouse(platform::InputKind::ButtonUp, client); }
    void Key(UINT virtualKey)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::KeyDown;
        record.virtualKey = virtualKey;
        record.time = (m_time += 1000);
        platform::DeliverInput(record);
        record.kind = platform::InputKind::KeyUp;
        platform::DeliverInput(record);
        Pump();
    }

    // The commands the editor sent its parent (code 0).
    int Selections() const
    {
        return static_cast<int>(
            std::count_if(m_parent->commands.begin(), m_parent->commands.end(), [](const skintest::Command& command) {
                return command.id == kControlId && command.code == 0;
            }));
    }
    // Paints what waits to be painted, the editor included.
    void PaintEditor() const
    {
        Paint();
        ::UpdateWindow(Editor());
    }
    COLORREF EditorPixel(POINT client) const { return Pixel(Editor(), client); }

    // The centre of screen record `index`.
    POINT ScreenCentre(std::size_t index)
    {
        const RECT& rect = m_editor->Screens().at(index).rect;
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    // The editor reads the monitor table, which makes the application state when there is none.
    workspacetest::ApplicationStateScope m_state;
    ReorderParent* m_reorderParent = nullptr;
    std::unique_ptr<OpenScreenEditor> m_editor;
    DWORD m_time = 1000;
};

}
