#pragma once
// The scene of the grid picker tests: a headless screen, the program's interface registered as
// at start-up, an application whose main window is a frame that records the grids it is asked
// for and enables the board as told, and the picker's popup opened at a point as the toolbar's
// grid button opens it.
#include "frames/main/MainFrameMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "ui/UiStartup.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/pickers/CGridSelectorBar.h"
#include "workspace/pickers/CGridSelectorMenuButton.h"
#include "workspace/pickers/CGridSelectorPopupMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gridtest {

class GridRequestFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()

    LRESULT OnSetPaneGrid(WPARAM, LPARAM lParam)
    {
        const auto* cells = reinterpret_cast<const RECT*>(lParam);
        requests.push_back(cells != nullptr ? CRect(*cells) : CRect(-9, -9, -9, -9));
        return 1;
    }
    void OnDisplayMode(UINT) {}
    void OnUpdateGrid(CCmdUI* cmdUI) { cmdUI->Enable(gridEnabled ? TRUE : FALSE); }

    std::vector<CRect> requests;
    bool gridEnabled = true;
};

inline const MessageMap* GridRequestFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<frames::WM_SET_PANE_GRID, &GridRequestFrame::OnSetPaneGrid>(),
        CommandRangeEntry<ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_SETDEFAULT, &GridRequestFrame::OnDisplayMode>(),
        UpdateCommandUIEntry<ID_VIEWS_GRID, &GridRequestFrame::OnUpdateGrid>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

class GridPickerScene : public testing::Test {
protected:
    void SetUp() override
    {
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        RegisterUserInterface();
        frame = new GridRequestFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400}));
        application.m_pMainWnd = frame;
        ::SetFocus(frame->GetSafeHwnd());
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        application.m_pMainWnd = nullptr;
        if (frame != nullptr)
            frame->DestroyWindow();
        qvtest::PumpWithPopups();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The picker as the working areas make it, shown at the screen point; null when it is not the
    // active popup.
    CGridSelectorPopupMenu* Open(int x = 60, int y = 50)
    {
        auto* popup = dynamic_cast<CGridSelectorPopupMenu*>(services.CreateGridSelectorPopupMenu());
        if (popup == nullptr || !popup->Create(frame, x, y, nullptr))
            return nullptr;
        qvtest::PumpWithPopups();
        return CMFCPopupMenu::GetActiveMenu() == popup ? popup : nullptr;
    }
    static CGridSelectorMenuButton* BoardOf(CGridSelectorPopupMenu* popup)
    {
        return dynamic_cast<CGridSelectorMenuButton*>(popup->GetGridBar().GetButton(CGridSelectorBar::kBoardIndex));
    }
    // The screen point of a point in the bar's client coordinates.
    static POINT OnBar(CGridSelectorPopupMenu* popup, POINT client)
    {
        ::ClientToScreen(popup->GetGridBar().GetSafeHwnd(), &client);
        return client;
    }
    // The screen centre of board cell (column, row).
    static POINT CellCentre(CGridSelectorPopupMenu* popup, int column, int row)
    {
        const CRect board = BoardOf(popup)->Rect();
        const int width = board.Width() - 3;
        const int height = board.Height() - 1;
        const int left = board.left + 1 + width * column / CGridSelectorMenuButton::kColumns;
        const int right = board.left + 1 + width * (column + 1) / CGridSelectorMenuButton::kColumns;
        const int top = board.top + height * row / CGridSelectorMenuButton::kRows;
        const int bottom = board.top + height * (row + 1) / CGridSelectorMenuButton::kRows;
        return OnBar(popup, POINT{(left + right) / 2, (top + bottom) / 2});
    }
    static void MovePointer(POINT screen)
    {
        qvtest::InjectMouse(platform::InputKind::MouseMove, screen);
        qvtest::PumpWithPopups();
    }
    static void Click(POINT screen)
    {
        qvtest::InjectClick(screen);
        qvtest::PumpWithPopups();
    }
    // For a look at what was drawn: the screen as a PNG in QV_SCREENSHOT_DIR when it is set.
    void SaveScreenWhenAsked(const char* name)
    {
        const char* folder = std::getenv("QV_SCREENSHOT_DIR");
        if (folder == nullptr)
            return;
        std::string error;
        EXPECT_TRUE(host->SaveScreenshot(std::filesystem::path(folder) / name, error)) << error;
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    CWinApp application{L"Grid Picker Tests"};
    GridRequestFrame* frame = nullptr;
    WorkspaceWorkingAreaServices services;
};

// A board cell's block as the test reads it: the selection rectangle, or (-1, ...) for none.
inline CRect SelectionOf(const CGridSelectorMenuButton& board)
{
    RECT cells{};
    // Without a block the rectangle is (-1, -1, -1, -1), which the tests compare with.
    (void)board.GetSelectionRect(cells);
    return CRect(cells);
}

}
