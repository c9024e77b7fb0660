#pragma once
// Windows, monitors and frames for the tests of stored window placements: top-level windows of
// a plain class, a headless display with the monitors a test names, and frames and flat dialogs
// that the placement code recognises through the role lookup.
#include "SettingsTestSupport.h"
#include "tests/RectComparison.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GenericFrame.h"
#include "settings/WindowPlacement.h"

#include <map>
#include <ostream>

namespace qvtest {

// The primary monitor with a task bar along its bottom, and a second one to its right.
inline const platform::MonitorDescription kPrimaryMonitor{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
inline const platform::MonitorDescription kRightMonitor{{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false};
// The primary monitor's work area less 50 pixels at the left and the right.
inline const RECT kFallbackPlace{50, 0, 1870, 1040};

class FakeFullScreenState final : public Settings::IFullScreenState {
public:
    bool IsFullScreen() const override { return active; }
    void GetSavedPlacement(WINDOWPLACEMENT& placement) const override { placement = saved; }

    bool active = false;
    WINDOWPLACEMENT saved{};
};

class FakeFrame final : public Settings::IGenericFrame {
public:
    FrameClass GetFrameClass() const override { return FrameClass::Main; }
    int GetFullScreenMode() const override { return state.active ? mode : 0; }
    bool SetFullScreenMode(int newMode) override
    {
        modesSet.push_back(newMode);
        mode = newMode;
        state.active = newMode != 0;
        return true;
    }
    const Settings::IFullScreenState& GetFullScreenState() const override { return state; }

    FakeFullScreenState state;
    int mode = 0;
    std::vector<int> modesSet;
};

inline std::map<HWND, Settings::WindowRole>& Roles()
{
    static std::map<HWND, Settings::WindowRole> roles;
    return roles;
}

inline Settings::WindowRole RoleOf(HWND window)
{
    const auto found = Roles().find(window);
    return found == Roles().end() ? Settings::WindowRole{} : found->second;
}

inline HWND MakeTopLevel(RECT rect, DWORD style = WS_OVERLAPPEDWINDOW, HWND owner = nullptr)
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = L"QvPlacementTestWindow";
        return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, L"QvPlacementTestWindow", L"", style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
}

inline RECT WindowRect(HWND window)
{
    RECT rect{};
    EXPECT_TRUE(GetWindowRect(window, &rect));
    return rect;
}

inline WINDOWPLACEMENT PlacementOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    EXPECT_TRUE(GetWindowPlacement(window, &placement));
    return placement;
}

// An empty profile, two monitors and the role lookup of this file.
class PlacementProfile : public EmptyProfile {
protected:
    void SetUp() override
    {
        EmptyProfile::SetUp();
        ASSERT_TRUE(platform::UseHeadlessDisplay({kPrimaryMonitor, kRightMonitor}));
        Settings::SetWindowRoleLookup(&RoleOf);
    }
    void TearDown() override
    {
        for (const auto& [window, role] : Roles())
            DestroyWindow(window);
        Roles().clear();
        Settings::SetWindowRoleLookup(nullptr);
    }
    HWND MakeFrame(FakeFrame& frame, RECT rect)
    {
        const HWND window = MakeTopLevel(rect);
        Roles()[window] = Settings::WindowRole{&frame, false};
        return window;
    }
    HWND MakeFlatDialog(RECT rect, DWORD style, HWND owner = nullptr)
    {
        const HWND window = MakeTopLevel(rect, style, owner);
        Roles()[window] = Settings::WindowRole{nullptr, true};
        return window;
    }
    HWND MakePlain(RECT rect, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        const HWND window = MakeTopLevel(rect, style);
        Roles()[window] = Settings::WindowRole{};
        return window;
    }
};

}
