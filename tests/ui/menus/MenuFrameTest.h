#pragma once
// The fixture of the tests that show the program's popup menus: a headless screen, the program's
// interface registered as at start-up, an empty menu-payload table, a shown frame that records
// its commands and has the focus, and a menu to fill. `Base` is the test class the suite needs
// besides (the started drawing layer, say).
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/window/InputFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "ui/UiStartup.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace menutest {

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
