// A right click's context command on an image view showing the cine phantom: the measurement
// menu shown through the context-menu manager with the pane's owner frame, the value-ratio item
// sent as the command that adds to the ratio, a dismissed menu handing the cursor to the
// measurement manager, cine held while the menu is open; and no view context menu in a pane of
// the registration kind.
#include "tests/views/cine/CineScene.h"
#include "tests/views/popupmenu/PopupMenuScene.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The owner frame of the view's pane: it hears of the popup the manager shows and records the
// commands it gets.
class MenuOwnerFrame final : public CGenericFrameWnd {
public:
    MenuOwnerFrame() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return 0; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
    BOOL OnShowPopupMenu(CMFCPopupMenu* popup) override
    {
        const BOOL shown = CGenericFrameWnd::OnShowPopupMenu(popup);
        if (onShown)
            onShown(popup);
        return shown;
    }
    // Every item stays enabled, as the frames' own handlers would keep the measurement commands.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        if (code == CN_UPDATE_COMMAND_UI && extra != nullptr) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        return CGenericFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }

    std::function<void(CMFCPopupMenu*)> onShown;
    std::vector<UINT> commands;

protected:
    // The test owns the frame object.
    void PostNcDestroy() override {}
};

// The commands sent to windows of the test thread while it lives, with the window each went to.
class SentCommands {
public:
    SentCommands() : m_hook(SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId()))
    {
        t_sent = &sent;
    }
    ~SentCommands()
    {
        UnhookWindowsHookEx(m_hook);
        t_sent = nullptr;
    }
    SentCommands(const SentCommands&) = delete;
    SentCommands& operator=(const SentCommands&) = delete;

    struct Sent {
        HWND window;
        UINT command;
    };
    std::vector<Sent> sent;

private:
    static LRESULT Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && t_sent != nullptr && message->message == WM_COMMAND)
            t_sent->push_back(Sent{message->hwnd, LOWORD(message->wParam)});
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline thread_local std::vector<Sent>* t_sent = nullptr;
    HHOOK m_hook;
};

// The index of the popup's item with that command; -1 when none.
int ItemIndexOf(CMFCPopupMenu* popup, UINT command)
{
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    for (int index = 0; index < bar->GetCount(); ++index) {
        if (bar->GetButton(index)->m_nID == command)
            return index;
    }
    return -1;
}

class ContextCommands : public cinetest::CineScene {
protected:
    ContextCommands()
    {
        created = owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP | WS_VISIBLE, CRect(600, 0, 900, 300),
                                 nullptr, 0) != FALSE;
        if (pane != nullptr)
            pane->SetOwnerFrame(&owner);
        // The popup's keys go to the focus window, as the host delivers them.
        platform::ResetInputState();
        if (created)
            ::SetFocus(owner.GetSafeHwnd());
    }
    ~ContextCommands() override
    {
        qvtest::CloseOpenPopups();
        if (pane != nullptr)
            pane->SetOwnerFrame(nullptr);
        if (owner.GetSafeHwnd() != nullptr)
            owner.DestroyWindow();
        platform::ResetInputState();
    }

    // The phantom shown with an area measurement of the view under the cursor.
    [[nodiscard]] bool ShowWithMeasurement()
    {
        if (!created || !ShowPhantom())
            return false;
        services.measurements->activeOwner = view.get();
        services.menus->measurementType = frames::AREA;
        return view->GetContextCommand() == popuptest::kMeasurementMenu;
    }

    popuptest::MenuServicesScope services;
    MenuOwnerFrame owner;
    bool created = false;
};

TEST_F(ContextCommands, TheValueRatioItemIsSentAsTheCommandThatAddsToTheRatio)
{
    ASSERT_TRUE(ShowWithMeasurement());
    services.measurements->valueRatioCandidate = true;
    bool clicked = false;
    bool greyed = true;
    owner.onShown = [&](CMFCPopupMenu* popup) {
        const int index = ItemIndexOf(popup, ID_VALUE_RATIO);
        if (index < 0) {
            qvtest::InjectKey(VK_ESCAPE);
            return;
        }
        greyed = (popup->GetMenuBar()->GetButton(index)->GetStyle() & TBBS_DISABLED) != 0;
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, index));
        // Ends the loop should the click have missed.
        qvtest::InjectKey(VK_ESCAPE);
        clicked = true;
    };
    SentCommands commands;
    view->OnContextCommand(POINT{100, 100});
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(greyed);
    // The scene's frame has no window: the menu's owner takes the choice.
    ASSERT_EQ(commands.sent.size(), 1u);
    EXPECT_EQ(commands.sent[0].window, owner.GetSafeHwnd());
    EXPECT_EQ(owner.commands, std::vector<UINT>{ID_VALUE_RATIO_ADD});
    EXPECT_EQ(commands.sent[0].command, ID_VALUE_RATIO_ADD);
    EXPECT_EQ(services.measurements->endUnlessHit, 0);
}

TEST_F(ContextCommands, ADismissedMenuHandsTheCursorToTheMeasurementManager)
{
    ASSERT_TRUE(ShowWithMeasurement());
    owner.onShown = [](CMFCPopupMenu*) { qvtest::InjectKey(VK_ESCAPE); };
    view->OnContextCommand(POINT{100, 100});
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(services.measurements->endUnlessHit, 1);
}

TEST_F(ContextCommands, CineWaitsWhileTheMeasurementMenuIsOpenAndPlaysOnAfter)
{
    ASSERT_TRUE(ShowWithMeasurement());
    view->SetCineSpeed(100);
    cinetest::g_clock = 1000;
    view->PlayCineForward(false);
    ASSERT_TRUE(view->IsCineRunning());
    bool runningWhileOpen = true;
    bool playingWhileOpen = false;
    owner.onShown = [&](CMFCPopupMenu*) {
        runningWhileOpen = view->IsCineRunning();
        playingWhileOpen = view->IsCinePlaying();
        qvtest::InjectKey(VK_ESCAPE);
    };
    view->OnContextCommand(POINT{100, 100});
    EXPECT_FALSE(runningWhileOpen);
    EXPECT_TRUE(playingWhileOpen) << "suspended, not stopped";
    EXPECT_TRUE(view->IsCineRunning());
}

TEST_F(ContextCommands, WithoutAMeasurementTheViewContextMenuIsAsked)
{
    ASSERT_TRUE(created && ShowPhantom());
    EXPECT_NE(view->GetContextCommand(), popuptest::kMeasurementMenu);
    int shown = 0;
    owner.onShown = [&shown](CMFCPopupMenu*) {
        ++shown;
        qvtest::InjectKey(VK_ESCAPE);
    };
    view->OnContextCommand(POINT{100, 100});
    EXPECT_EQ(shown, 0) << "the measurement menu is not shown";
    EXPECT_EQ(services.measurements->endUnlessHit, 0);
}

TEST(ViewContextMenuPane, APaneOfTheRegistrationKindShowsNoViewContextMenu)
{
    struct Case {
        const char* name;
        std::int32_t kind;
        int ended;
    };
    // Before the view context menu opens, a measurement in progress on the view ends: that the
    // kind-2 pane returns before it shows that it opens nothing.
    const Case cases[] = {
        {"a registration pane", 2, 0},
        {"an ordinary pane", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popuptest::MenuServicesScope services;
        CMultipleViewPane pane(0, c.kind);
        popuptest::MenuTestView view;
        view.UsePane(&pane);
        services.measurements->activeOwner = &view;
        view.ShowViewContextMenu(popuptest::kImageViewMenu, POINT{5, 5});
        EXPECT_EQ(services.measurements->endedMeasurements, c.ended);
        view.UsePane(nullptr);
    }
}

}
