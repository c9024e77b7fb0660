// The popup-menu loop driven by injected input: keyboard navigation past greyed items,
// submenus opened by a click, cancelling, the command posted to the owner, the system menu at
// a point and pop-ups kept inside the monitor.
#include "MenuTestSupport.h"

#include "platform/resources/Accelerators.h"
#include "platform/threads/Threads.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"

#include "platform/gdi/SystemColors.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

using menutest::MenuTest;
using platform::MouseButton;

// "Open", "Save" (greyed), a separator, "Print", "Recent" (a submenu: "One", "Two") and "Exit".
HMENU SampleMenu(HMENU* recent = nullptr)
{
    const HMENU menu = CreatePopupMenu();
    const HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 111, L"One");
    AppendMenuW(sub, MF_STRING, 112, L"Two");
    AppendMenuW(menu, MF_STRING, 101, L"&Open\tCtrl+O");
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 102, L"&Save");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_CHECKED, 103, L"&Print");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"&Recent");
    AppendMenuW(menu, MF_STRING, 104, L"E&xit");
    if (recent != nullptr)
        *recent = sub;
    return menu;
}

// The system menu opens through the loop only once the loop is installed as the default
// procedure's handler, which a program does at start-up; each test here starts from that state
// and leaves the default procedure without a handler, as a process starts.
class PopupMenuLoop : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        platform::InstallSystemMenuHandler();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        platform::SetSystemMenuHandler(nullptr);
    }
};

TEST_F(PopupMenuLoop, DownDownEnterPicksTheSecondEnabledItemPassingOverGreyedOnes)
{
    const HWND owner = Owner();
    const HMENU menu = SampleMenu();
    Script({[](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_RETURN); }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 103);
    EXPECT_FALSE(ScriptUsedUp());
    // The owner heard of the loop, of the pop-up with its index and no system-menu flag.
    const auto init = Received(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(menu));
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(init[0].lParam)), 0);
    EXPECT_EQ(Received(WM_ENTERMENULOOP).size(), 1u);
    EXPECT_EQ(Received(WM_EXITMENULOOP).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, KeysWrapRoundOpenSubmenusAndTakeMnemonics)
{
    const HWND owner = Owner();
    const HMENU menu = SampleMenu();
    struct Case {
        const char* name;
        std::vector<menutest::Step> steps;
        int chosen;
    };
    std::vector<Case> cases;
    cases.push_back({"up from nothing takes the last item", {[](HWND) { Key(VK_UP); }, [](HWND) { Key(VK_RETURN); }}, 104});
    cases.push_back({"down wraps to the first item",
                     {[](HWND) { Key(VK_UP); }, [](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_RETURN); }}, 101});
    cases.push_back({"right opens the submenu at its first item",
                     {[](HWND) { Key('R', L"r"); }, [](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_RETURN); }}, 112});
    cases.push_back({"a mnemonic chooses its item", {[](HWND) { Key('X', L"x"); }}, 104});
    cases.push_back({"a greyed item's mnemonic does nothing", {[](HWND) { Key('S', L"s"); }, [](HWND) { Key(VK_ESCAPE); }}, 0});
    cases.push_back({"Esc closes the submenu first",
                     {[](HWND) { Key('R', L"r"); }, [](HWND) { Key(VK_ESCAPE); }, [](HWND) { Key(VK_RETURN); }}, 0});
    for (Case& test : cases) {
        SCOPED_TRACE(test.name);
        Script(std::move(test.steps));
        // Enter on the submenu item after Esc opens it again; the script's end then ends the loop.
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), test.chosen);
    }
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, AClickOnASubmenuItemOpensTheSubmenuFirst)
{
    const HWND owner = Owner();
    HMENU recent = nullptr;
    const HMENU menu = SampleMenu(&recent);
    HWND subWindow = nullptr;
    Script({[](HWND popup) { Click(ItemCentre(popup, 4, 1)); },
            [&subWindow](HWND popup) {
                subWindow = popup;
                Click(ItemCentre(popup, 1));
            }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 112);
    const auto init = Received(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1].wParam, reinterpret_cast<WPARAM>(recent));
    EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(init[1].lParam)), 4);
    EXPECT_FALSE(IsWindow(subWindow));
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, EscAndAClickOutsideAnswerZero)
{
    const HWND owner = Owner();
    const HMENU menu = SampleMenu();
    Script({[](HWND) { Key(VK_DOWN); }, [](HWND) { Key(VK_ESCAPE); }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 0);
    EXPECT_FALSE(ScriptUsedUp());
    Script({[](HWND) { Click(POINT{700, 500}); }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 0);
    EXPECT_FALSE(ScriptUsedUp());
    // A click on a greyed item or a separator keeps the menu open.
    Script({[](HWND popup) { Click(ItemCentre(popup, 1)); },
            [](HWND popup) {
                // The separator's middle row, below the two items above it.
                const POINT item = ItemCentre(popup, 1);
                Click(POINT{item.x, item.y + menutest::FixedPainter::kItemHeight / 2 + 3});
            }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 0);
    EXPECT_TRUE(ScriptUsedUp());
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, WithoutReturnCommandTheOwnerIsPostedTheCommand)
{
    const HWND owner = Owner();
    const HMENU menu = SampleMenu();
    Script({[](HWND popup) { Click(ItemCentre(popup, 0)); }});
    EXPECT_EQ(TrackPopupMenu(menu, 0, 50, 50, 0, owner, nullptr), TRUE);
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(message.wParam, 101u);
    EXPECT_EQ(message.lParam, 0);
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, EmptyMenusAndOwnersOfOtherThreadsShowNothing)
{
    const HWND owner = Owner();
    const HMENU empty = CreatePopupMenu();
    EXPECT_EQ(TrackPopupMenu(empty, TPM_RETURNCMD, 50, 50, 0, owner, nullptr), 0);
    const HMENU menu = SampleMenu();
    BOOL answer = -1;
    std::thread other([&] { answer = TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, owner, nullptr); });
    other.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(All().empty());
    DestroyMenu(empty);
    DestroyMenu(menu);
}

TEST_F(PopupMenuLoop, PopupSystemMenuMessageOpensTheSystemMenuAtThePoint)
{
    const HWND owner = Owner(WS_OVERLAPPEDWINDOW);
    RECT shown{};
    Script({[&shown](HWND popup) {
        GetWindowRect(popup, &shown);
        Key(VK_UP);
    },
            [](HWND) { Key(VK_RETURN); }});
    SendMessageW(owner, WM_POPUPSYSTEMMENU, 0, MAKELONG(120, 90));
    EXPECT_EQ(shown.left, 120);
    EXPECT_EQ(shown.top, 90);
    const auto init = Received(WM_INITMENUPOPUP);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, reinterpret_cast<WPARAM>(GetSystemMenu(owner, FALSE)));
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(init[0].lParam)), 1);
    // Close, the last item, went to the owner as a window command.
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, owner, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(message.wParam, SC_CLOSE);

    // The keyboard's way opens it below the caption, at the client area's corner.
    POINT corner{0, 0};
    ClientToScreen(owner, &corner);
    Script({[&shown](HWND popup) {
        GetWindowRect(popup, &shown);
        Key(VK_ESCAPE);
    }});
    SendMessageW(owner, WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_EQ(shown.left, corner.x);
    EXPECT_EQ(shown.top, corner.y);
    EXPECT_EQ(Received(WM_INITMENUPOPUP).size(), 2u);
}

TEST_F(PopupMenuLoop, APopupNearTheRightEdgeLiesInsideTheMonitor)
{
    const HWND owner = Owner();
    const HMENU menu = SampleMenu();
    RECT shown{};
    COLORREF inside = 0;
    const auto file = std::filesystem::temp_directory_path() / ("qv-menu-" + std::to_string(::getpid()) + ".png");
    Script({[&](HWND popup) {
        GetWindowRect(popup, &shown);
        m_host->ReadScreenPixel(POINT{shown.left + 1, shown.top + 1}, inside);
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(file, error)) << error;
        Key(VK_ESCAPE);
    }});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 790, 580, 0, owner, nullptr), 0);
    constexpr int kWidth = menutest::FixedPainter::kWidth + 2 * menutest::FixedPainter::kBorder;
    EXPECT_EQ(shown.right - shown.left, kWidth);
    EXPECT_LE(shown.right, 800);
    EXPECT_LE(shown.bottom, 600);
    EXPECT_GE(shown.left, 0);
    // Flipped to the left of the point, and above it.
    EXPECT_EQ(shown.right, 790);
    EXPECT_EQ(shown.bottom, 580);
    // The pop-up's plain background shows on the screen.
    EXPECT_EQ(inside, GetSysColor(COLOR_MENU));
    std::filesystem::remove(file);
    // The right-align flag puts the menu's right edge at the point.
    Script({[&](HWND popup) {
        GetWindowRect(popup, &shown);
        Key(VK_ESCAPE);
    }});
    TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, 300, 100, 0, owner, nullptr);
    EXPECT_EQ(shown.right, 300);
    EXPECT_EQ(shown.top, 100);
    DestroyMenu(menu);
}

}
