// A floating pane on the on-screen host under Xvfb: dragged with xdotool by its floating frame's
// caption onto the frame's left edge, it docks there, and the next screenshot shows it docked.
// CTest starts it through xvfb-run with a screen of 1280 x 1024 at 96 dots per inch.
//
// The interface thread owns the frame at (100, 100) 800 x 600 and the pane "Smoke pane",
// floating at (500, 250) 220 x 300; the test's thread drives the pointer and looks.
#include "platform/controls/ControlClasses.h"
#include "platform/display/DisplayChoice.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "tests/XvfbSmoke.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using qvtest::At;
using qvtest::kPatience;
using qvtest::ScreenShows;
using qvtest::XDo;

constexpr UINT kRunMessage = WM_APP + 1;
constexpr RECT kFrame{100, 100, 900, 700};
constexpr RECT kFloating{500, 250, 720, 550};

LRESULT RunnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunMessage) {
        (*reinterpret_cast<std::function<void()>*>(lParam))();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct Scene {
    HWND runner = nullptr;   // runs work on the interface thread
    CFrameWndEx* frame = nullptr;
    CDockablePane* pane = nullptr;
    std::thread thread;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Runs `work` on the interface thread, and waits.
void RunOnInterface(std::function<void()> work)
{
    SendMessageW(TheScene().runner, kRunMessage, 0, reinterpret_cast<LPARAM>(&work));
}

void StartScene()
{
    Scene& scene = TheScene();
    std::promise<void> ready;
    scene.thread = std::thread([&scene, &ready] {
        WNDCLASSW runnerClass{};
        runnerClass.lpfnWndProc = RunnerProcedure;
        runnerClass.lpszClassName = L"QvPaneSmokeRunner";
        RegisterClassW(&runnerClass);
        scene.runner = CreateWindowExW(0, L"QvPaneSmokeRunner", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                       nullptr);
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        scene.frame = new CFrameWndEx;
        scene.frame->Create(nullptr, L"Pane smoke frame", WS_POPUP | WS_VISIBLE, kFrame);
        scene.frame->EnableDocking(CBRS_ALIGN_ANY);
        scene.pane = new CDockablePane;
        scene.pane->Create(L"Smoke pane", scene.frame, RECT{0, 0, 220, 300}, TRUE, 501,
                           WS_CHILD | WS_VISIBLE | CBRS_LEFT);
        scene.pane->EnableDocking(CBRS_ALIGN_ANY);
        scene.frame->DockPane(scene.pane);
        scene.pane->FloatPane(CRect{kFloating}, DM_RECT);
        scene.frame->UpdateWindow();
        ready.set_value();
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    });
    ready.get_future().wait();
}

void EndScene()
{
    Scene& scene = TheScene();
    if (!scene.thread.joinable())
        return;
    RunOnInterface([&scene] {
        scene.frame->DestroyWindow();
        delete scene.pane;
        scene.pane = nullptr;
        DestroyWindow(scene.runner);
        PostQuitMessage(0);
    });
    scene.thread.join();
}

TEST(FloatingPaneSmoke, APaneDraggedByItsCaptionOntoTheLeftEdgeDocksThere)
{
    Scene& scene = TheScene();
    POINT caption{};
    COLORREF face = 0;
    RunOnInterface([&] {
        CPaneFrameWnd* floating = scene.pane->GetParentMiniFrame();
        ASSERT_NE(floating, nullptr);
        CRect rect;
        floating->GetWindowRect(&rect);
        caption = POINT{rect.left + 60, rect.top + 4 + floating->GetCaptionHeight() / 2};
        face = GetGlobalData().clrBarFace;
    });
    // The pane's face where it will dock; the frame's own client area shows there before.
    const POINT docked{kFrame.left + 60, kFrame.top + 400};
    const POINT leftEdge{kFrame.left + 4, kFrame.top + 300};
    // The floating frame is on the screen before the pointer goes to it.
    ASSERT_EQ(ScreenShows({{POINT{kFloating.left + 100, kFloating.top + 150}, face}}), "");
    XDo("mousemove --sync " + At(caption));
    XDo("mousedown 1");
    for (const POINT step : {POINT{caption.x - 100, caption.y + 20}, POINT{caption.x - 300, caption.y + 40}, leftEdge})
        XDo("mousemove --sync " + At(step));
    XDo("mouseup 1");

    bool isDocked = false;
    DWORD alignment = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!isDocked && std::chrono::steady_clock::now() < deadline) {
        RunOnInterface([&] {
            isDocked = scene.pane->IsDocked() != FALSE;
            alignment = scene.pane->GetCurrentAlignment();
        });
        if (!isDocked)
            std::this_thread::sleep_for(20ms);   // a poll for the display thread's events, not a timing assumption
    }
    ASSERT_TRUE(isDocked);
    EXPECT_EQ(alignment, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    EXPECT_EQ(ScreenShows({{docked, face}}), "");
    if (std::getenv("QV_SMOKE_SCREENSHOTS") != nullptr)
        qvtest::SaveScreenshotPng("docked");
}

}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!qvtest::WaitForXServer())
        std::fprintf(stderr, "the X server of DISPLAY accepts no connection\n");
    const platform::DisplayChoice& choice = platform::ChooseDisplayHost();
    const auto host = std::dynamic_pointer_cast<platform::DisplaySdl>(platform::GetDisplayHost());
    if (!choice.installed || !host) {
        std::fprintf(stderr, "no SDL2 display host: %s %s\n", choice.hostName.c_str(), choice.error.c_str());
        return 1;
    }
    // The screen is open: from here on a failure is the program's own.
    qvtest::MarkSmokeStarted();
    platform::RegisterControlClasses();
    StartScene();
    const int result = RUN_ALL_TESTS();
    EndScene();
    host->Shutdown();
    if (result == 0 && std::getenv("QV_SMOKE_SCREENSHOTS") == nullptr)
        std::filesystem::remove_all(qvtest::WorkFolder());
    else
        std::fprintf(stderr, "screenshots kept in %s\n", qvtest::WorkFolder().c_str());
    return result;
}
