#pragma once
// The frame and the fixture of the menu tests. The frame handles every command the test menus
// carry (so the update pass leaves their items enabled) and records the commands it gets and the
// prompts it is asked to show. The fixture gives a headless screen, the program's interface
// registered as at start-up, an empty menu-payload table, a shown frame that has the focus, and a
// menu to fill; `Base` is the test class the suite needs besides (the started drawing layer, say).
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/InputFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "ui/UiStartup.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

class MenuTestFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFrameWndEx::OnCommand(wParam, lParam);
    }
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM)
    {
        prompts.push_back(static_cast<UINT>(wParam));
        return 0;
    }
    void OnAnyCommand(UINT) {}

    std::vector<UINT> commands;
    std::vector<UINT> prompts;
};

inline const MessageMap* MenuTestFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<30000, 39999, &MenuTestFrame::OnAnyCommand>(),
        MessageEntry<WM_SETMESSAGESTRING, &MenuTestFrame::OnSetMessageString>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

template <class Base = testing::Test>
class MenuFrameTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(host);
        RegisterUserInterface();
        menus::MenuPayloadTable::DropAll();
        frame = new MenuTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ::SetFocus(frame->GetSafeHwnd());
        menu.CreatePopupMenu();
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        if (frame != nullptr)
            frame->DestroyWindow();
        qvtest::PumpWithPopups();
        menus::MenuPayloadTable::DropAll();
        platform::ResetInputState();
        Base::TearDown();
    }
    // `shown` at a point as the program's builders show their menus; the program's popup.
    CMFCPopupMenu* Show(HMENU shown)
    {
        EXPECT_TRUE(m_manager.ShowPopupMenu(shown, 60, 50, frame));
        qvtest::PumpWithPopups();
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        EXPECT_NE(dynamic_cast<CQuenryPopupMenu*>(popup), nullptr);
        return popup;
    }
    CMFCPopupMenu* Show() { return Show(menu.GetSafeHmenu()); }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (const UINT key : keys) {
            qvtest::InjectKey(key);
            qvtest::PumpWithPopups();
        }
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
    MenuTestFrame* frame = nullptr;
    CMenu menu;
    CContextMenuManager m_manager;
};

} // namespace menutest
