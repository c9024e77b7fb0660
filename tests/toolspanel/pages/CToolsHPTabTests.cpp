// The hanging-protocol sub-dialog over fake protocols: its buttons without open studies and with
// them, the menus of the fitting and of the other protocols with the remembered protocol first
// when the "last" switch asks for it, and the manager's lock held while a menu is open.
#include "toolspanel/pages/CToolsHPTab.h"

#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "localstudies/Studies.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/SettingsCache.h"
#include "settings/ViewToolSettings.h"
#include "tests/MenuScript.h"
#include "tests/app/FreshUserFolders.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/FiledSampleObject.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/LayoutPageScene.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hp_tab_tests {

using protocolfakes::Protocol;
using protocolfakes::TheWorld;

constexpr const char* kStudy = "1.2.826.0.1.3680043.2.1143.207.1";

class HPTabTest : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        toolstest::ClearSettings();
        m_folder = apptest::UseFreshUserFolders("hp-tab");
        ASSERT_FALSE(m_folder.empty());
        Global_C::Destroy();
        m_fakes.emplace();
        ASSERT_NE(Global_C::Instance().GetHangingProtocols(), nullptr);
        int status = 0;
        ASSERT_TRUE(Global_C::Instance().GetLocalStudies()->Open(&status)) << status;
        RegisterOpenStudies(&m_openStudies);
        frames::RegisterFrameServices();
        // The program's popup menus, which turn the preview entries into preview buttons.
        RegisterUserInterface();
        m_frame = LoadMainFrame(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
        m_frame->MoveWindow(CRect(0, 0, 900, 700));
        for (Protocol& protocol : m_protocols)
            TheWorld().protocols.push_back(&protocol);
        menus::MenuPayloadTable::DropAll();
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        if (m_page)
            m_page->DestroyWindow();
        m_page.reset();
        menus::MenuPayloadTable::DropAll();
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        m_fakes.reset();
        apptest::LeaveUserFolders(m_folder);
        toolstest::ClearSettings();
    }

    // The study filed in the store (so that it can keep a recent protocol) and opened.
    void OpenStudy()
    {
        ASSERT_TRUE(protocolfakes::FileSampleObject(m_folder, Global_C::Instance().GetLocalStudies(), kStudy,
                                                    std::string(kStudy) + ".1.1", "P1"));
        ASSERT_TRUE(protocolfakes::OpenSampleStudy(kStudy));
    }

    // The names of the menu the button drops, read while it is open; `whileOpen` runs then.
    std::vector<std::string> MenuOf(int button, const std::function<void()>& whileOpen = {})
    {
        std::vector<std::string> names;
        qvtest::MenuScript script({[&](HWND) {
            if (CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu()) {
                CMFCPopupMenuBar* bar = popup->GetMenuBar();
                for (int index = 0; index < bar->GetCount(); ++index) {
                    const std::wstring text = bar->GetButton(index)->m_strText;
                    names.emplace_back(text.begin(), text.end());
                }
            }
            if (whileOpen)
                whileOpen();
            EndMenu();
        }});
        layoutpagetest::ClickButton(*m_page, button);
        qvtest::PumpWithPopups();
        return names;
    }

    // Whether another thread gets the manager's lock now.
    static bool LockFreeForOtherThreads()
    {
        bool taken = false;
        std::thread other([&taken] {
            taken = TheWorld().lock.try_lock();
            if (taken)
                TheWorld().lock.unlock();
        });
        other.join();
        return taken;
    }

    std::filesystem::path m_folder;
    std::optional<protocolfakes::InstalledFakes> m_fakes;
    framestest::StateOpenStudies m_openStudies;
    CMainFrame* m_frame = nullptr;
    std::unique_ptr<CToolsHPTab> m_page;
    // "Mammo" and "Spine" are mammography protocols; "Other" does not fit; "Off" fits but is not
    // offered. The fakes' protocols have no layouts for the preview entries to show.
    std::vector<Protocol> m_protocols{
        {.name = "Chest", .uid = "1.2.3.1", .hasLayout = false},
        {.name = "Other", .uid = "1.2.3.2", .applicable = false, .hasLayout = false},
        {.name = "Mammo", .uid = "1.2.3.3", .hasLayout = false, .mammography = true},
        {.name = "Off", .uid = "1.2.3.4", .enabled = false, .hasLayout = false},
        {.name = "Spine", .uid = "1.2.3.5", .hasLayout = false, .mammography = true},
    };
};

TEST_F(HPTabTest, WithoutOpenStudiesBothMenuButtonsAreDisabled)
{
    m_page = layoutpagetest::ShowPage<CToolsHPTab>(*m_frame);
    ASSERT_TRUE(m_page);
    EXPECT_EQ(m_page->GetButton(CToolsHPTab::kApplicableButton)->IsWindowEnabled(), FALSE);
    EXPECT_EQ(m_page->GetButton(CToolsHPTab::kOtherButton)->IsWindowEnabled(), FALSE);

    ASSERT_NO_FATAL_FAILURE(OpenStudy());
    m_page->UpdateFromView();
    EXPECT_NE(m_page->GetButton(CToolsHPTab::kApplicableButton)->IsWindowEnabled(), FALSE);
    EXPECT_NE(m_page->GetButton(CToolsHPTab::kOtherButton)->IsWindowEnabled(), FALSE);

    // Every protocol fits and is offered: nothing for the other menu.
    m_protocols[1].applicable = true;
    m_protocols[3].enabled = true;
    m_page->UpdateFromView();
    EXPECT_NE(m_page->GetButton(CToolsHPTab::kApplicableButton)->IsWindowEnabled(), FALSE);
    EXPECT_EQ(m_page->GetButton(CToolsHPTab::kOtherButton)->IsWindowEnabled(), FALSE);
}

TEST_F(HPTabTest, TheApplicableMenuStartsWithTheRememberedProtocolOnlyWhenLastIsOnAndItQualifies)
{
    ASSERT_NO_FATAL_FAILURE(OpenStudy());
    struct Case {
        const char* what;
        bool last;
        const char* recent;
        std::vector<std::string> applicable;
        bool offIsMammography = false; // "Off" fits and is a mammography protocol, but is not offered
    };
    const Case cases[] = {
        {"last off: the stored order", false, "1.2.3.5", {"Chest", "Mammo", "Spine"}},
        {"last on: the mammography protocol first, once", true, "1.2.3.5", {"Spine", "Chest", "Mammo"}},
        {"not a mammography protocol: not remembered", true, "1.2.3.1", {"Chest", "Mammo", "Spine"}},
        {"not applicable: not remembered", true, "1.2.3.2", {"Chest", "Mammo", "Spine"}},
        {"unknown key: not remembered", true, "9.9", {"Chest", "Mammo", "Spine"}},
        {"applicable and mammography but not offered: not remembered",
         true,
         "1.2.3.4",
         {"Chest", "Mammo", "Spine"},
         true},
    };
    m_page = layoutpagetest::ShowPage<CToolsHPTab>(*m_frame);
    ASSERT_TRUE(m_page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_protocols[3].mammography = c.offIsMammography;
        ASSERT_TRUE(Settings::SetMainHangingsLast(c.last));
        Settings::ResetCache();
        Global_C::Instance().GetLocalStudies()->SetRecentHangingProtocol(kStudy, c.recent);
        EXPECT_EQ(MenuOf(CToolsHPTab::kApplicableButton), c.applicable);
        // The other menu never takes the remembered protocol.
        EXPECT_EQ(MenuOf(CToolsHPTab::kOtherButton), (std::vector<std::string>{"Other", "Off"}));
    }
}

TEST_F(HPTabTest, TheManagersLockIsHeldForAnotherThreadWhileTheMenuIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenStudy());
    m_page = layoutpagetest::ShowPage<CToolsHPTab>(*m_frame);
    ASSERT_TRUE(m_page);
    ASSERT_TRUE(LockFreeForOtherThreads());
    std::optional<bool> freeWhileOpen;
    const std::vector<std::string> names =
        MenuOf(CToolsHPTab::kApplicableButton, [&freeWhileOpen] { freeWhileOpen = LockFreeForOtherThreads(); });
    EXPECT_FALSE(names.empty());
    ASSERT_TRUE(freeWhileOpen.has_value()) << "the menu did not open";
    EXPECT_FALSE(*freeWhileOpen);
    EXPECT_TRUE(LockFreeForOtherThreads());
}

}
