// The caption menu of an embedded working area: the kind's menu from the resource module, its
// chosen command sent to the main frame and then announced, and the area known as the menu's
// owner while it is open.
#include "app/notify/NotificationCode.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/HookFunctions.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/embedded/EmbeddedDragScene.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using embeddeddragtest::EmbeddedDragScene;
using CaptionMenuNotified = framestest::NotificationRecorder<NotificationCode::EmbeddedAreaMenu>;

// The menu of the test pack.
constexpr UINT kCaptionTestMenu = 885;

// Records the commands the main frame is sent while it lives, with the number of caption-menu
// notifications that had been delivered by then.
class CaptionMenuCommands {
public:
    CaptionMenuCommands(HWND frame, const CaptionMenuNotified& notified) : m_frame(frame), m_notified(notified)
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &CaptionMenuCommands::Hook, nullptr, GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~CaptionMenuCommands()
    {
        UnhookWindowsHookEx(m_hook);
        s_current = nullptr;
    }
    CaptionMenuCommands(const CaptionMenuCommands&) = delete;
    CaptionMenuCommands& operator=(const CaptionMenuCommands&) = delete;

    struct Command {
        UINT id;
        std::size_t notifiedBefore;
        CEmbeddedWorkingAreaWnd* menuOwner; // the caption-menu owner while the command runs
    };
    std::vector<Command> commands;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        CaptionMenuCommands* self = s_current;
        if (self != nullptr && code >= 0 && sent != nullptr && sent->hwnd == self->m_frame &&
            sent->message == WM_COMMAND)
            self->commands.push_back({LOWORD(sent->wParam), self->m_notified.received.size(),
                                      CEmbeddedWorkingAreaWnd::GetContextMenuOwner()});
        return CallNextHookEx(self != nullptr ? self->m_hook : nullptr, code, wParam, lParam);
    }

    inline static CaptionMenuCommands* s_current = nullptr;
    HWND m_frame;
    const CaptionMenuNotified& m_notified;
    HHOOK m_hook = nullptr;
};

class EmbeddedContextMenu : public EmbeddedDragScene {
protected:
    void TearDown() override
    {
        AfxSetResourceHandle(m_texts);
        if (m_pack != nullptr)
            FreeLibrary(m_pack);
        EmbeddedDragScene::TearDown();
    }

    // The test pack made the resource module until the case ends.
    void UseTestPack()
    {
        const std::filesystem::path path = qvtest::BesideThisProgram(QV_EMBEDDED_MENU_TEST_PACK);
        m_pack = LoadLibraryExW(path.wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_pack, nullptr) << path;
        AfxSetResourceHandle(m_pack);
    }

    void RightClickCaption() const
    {
        const CPoint at = CaptionPoint();
        Area().SendMessage(WM_NCRBUTTONUP, HTCAPTION, embeddeddragtest::DragPointParam(at));
        qvtest::DrainQueue();
    }

    HINSTANCE m_texts = AfxGetResourceHandle();
    HMODULE m_pack = nullptr;
};

TEST_F(EmbeddedContextMenu, AKindWithoutItsMenuShowsNothingAndSendsNoCommand)
{
    CaptionMenuNotified notified;
    CaptionMenuCommands commands(MainFrame().GetSafeHwnd(), notified);
    const struct {
        const char* what;
        UINT menu;
    } cases[] = {
        {"no menu", 0},
        {"a menu the pack does not hold", kCaptionTestMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Area().menuId = c.menu;
        int waits = 0;
        {
            qvtest::MenuScript script({[&waits](HWND) { ++waits; }});
            RightClickCaption();
            EXPECT_FALSE(script.UsedUp());
        }
        EXPECT_EQ(waits, 0);
    }
    EXPECT_TRUE(commands.commands.empty());
    EXPECT_TRUE(notified.received.empty());
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetContextMenuOwner(), nullptr);
}

TEST_F(EmbeddedContextMenu, TheChosenCommandReachesTheMainFrameThenTheNotificationFollows)
{
    UseTestPack();
    Area().menuId = kCaptionTestMenu;
    CaptionMenuNotified notified;
    CaptionMenuCommands commands(MainFrame().GetSafeHwnd(), notified);
    std::vector<CEmbeddedWorkingAreaWnd*> ownersWhileOpen;
    {
        // Down twice then Enter: the second item.
        qvtest::MenuScript script({
            [&](HWND) {
                ownersWhileOpen.push_back(CEmbeddedWorkingAreaWnd::GetContextMenuOwner());
                qvtest::InjectKey(VK_DOWN);
            },
            [](HWND) { qvtest::InjectKey(VK_DOWN); },
            [](HWND) { qvtest::InjectKey(VK_RETURN); },
        });
        RightClickCaption();
    }
    ASSERT_EQ(commands.commands.size(), 1u);
    EXPECT_EQ(commands.commands.front().id, static_cast<UINT>(ID_DISPLAYMODE_MATRIX));
    EXPECT_EQ(commands.commands.front().notifiedBefore, 0u);
    // The frame's commands act on the area's views: the owner is still recorded while it runs.
    EXPECT_EQ(commands.commands.front().menuOwner, &Area());
    ASSERT_EQ(notified.received.size(), 1u);
    EXPECT_EQ(notified.received.front().first, reinterpret_cast<UINT_PTR>(&Area()));
    ASSERT_EQ(ownersWhileOpen.size(), 1u);
    EXPECT_EQ(ownersWhileOpen.front(), &Area());
    // Recorded only while the menu is open and its command runs.
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetContextMenuOwner(), nullptr);
}

TEST_F(EmbeddedContextMenu, ACancelledMenuSendsNothing)
{
    UseTestPack();
    Area().menuId = kCaptionTestMenu;
    CaptionMenuNotified notified;
    CaptionMenuCommands commands(MainFrame().GetSafeHwnd(), notified);
    {
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_ESCAPE); }});
        RightClickCaption();
    }
    EXPECT_TRUE(commands.commands.empty());
    EXPECT_TRUE(notified.received.empty());
    EXPECT_EQ(CEmbeddedWorkingAreaWnd::GetContextMenuOwner(), nullptr);
}

}
