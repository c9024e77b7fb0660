// The graph window as a window: its class, styles, owner and title; the plot and text areas of
// its client area; the system menu without the commands of resizing; the unit text in its
// title; the repaint a change of values asks for; and the user's close, which without a profile
// that owns the window destroys only the window.
#include "app/state/Global_C.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "measurements/RegisterMeasurementServices.h"
#include "measurements/manager/CMeasurementManager.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/measurements/densityprofilewnd/GraphWindowScene.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <string>

namespace profilewnd_window_tests {

using profilewndtest::GraphWindowScene;
using views::resourcetext::LoadString;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

class GraphWindow : public GraphWindowScene {};

TEST_F(GraphWindow, IsAToolWindowWithCaptionAndSystemMenuOwnedByThePane)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    const HWND handle = window->GetSafeHwnd();
    const DWORD style = window->GetStyle();
    EXPECT_NE(style & WS_VISIBLE, 0u);
    EXPECT_NE(style & WS_SYSMENU, 0u);
    EXPECT_EQ(style & (WS_CHILD | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
    EXPECT_NE(window->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(::GetWindow(handle, GW_OWNER), pane.GetSafeHwnd());
    EXPECT_EQ(window->GetDlgCtrlID(), 0);
    EXPECT_EQ(WindowText(handle), L"Profile");
    EXPECT_EQ(window->GetTitle(), L"Profile");
    EXPECT_EQ(window->GetMeasurementUID(), profile->GetUID());

    wchar_t className[128] = {};
    ASSERT_GT(::GetClassNameW(handle, className, 128), 0);
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    ASSERT_TRUE(::GetClassInfoExW(nullptr, className, &registered));
    EXPECT_EQ(registered.style, CS_SAVEBITS);
    EXPECT_EQ(registered.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(registered.hbrBackground, nullptr);
    EXPECT_EQ(registered.hIcon, nullptr);
}

// W x H 206 x 145: plot (51.5, 10.15, 201.88, 87) and text area (4.12, 89.9, 201.88, 142.1);
// 200 x 145: plot (50, 10.15, 196, 87), text area (4, 89.9, 196, 142.1); all truncated.
TEST_F(GraphWindow, PlotAndTextAreasAreFractionsOfTheClientAreaTruncated)
{
    struct Case {
        int width;
        int height;
        RECT plot;
        RECT text;
    };
    const Case cases[] = {
        {206, 145, {51, 10, 201, 87}, {4, 89, 201, 142}},
        {200, 145, {50, 10, 196, 87}, {4, 89, 196, 142}},
        {300, 100, {75, 7, 294, 60}, {6, 62, 294, 98}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_NO_FATAL_FAILURE(MakeWindow(c.width, c.height));
        EXPECT_TRUE(SameRect(window->GetLayoutClientRect(), RECT{0, 0, c.width, c.height}));
        EXPECT_TRUE(SameRect(window->GetPlotRect(), c.plot));
        EXPECT_TRUE(SameRect(window->GetTextRect(), c.text));
        window->DestroyWindow();
    }
}

TEST_F(GraphWindow, SystemMenuOffersNeitherRestoreNorMinimiseNorMaximise)
{
    // A window of the same styles without the graph window's layout has the three commands.
    CWnd plain;
    ASSERT_TRUE(
        plain.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"Plain", WS_CAPTION | WS_SYSMENU, 0, 0, 100, 100, nullptr, nullptr));
    const HMENU plainMenu = ::GetSystemMenu(plain.GetSafeHwnd(), FALSE);
    ASSERT_NE(plainMenu, nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    const HMENU menu = ::GetSystemMenu(window->GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    for (const WPARAM command : {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE}) {
        SCOPED_TRACE(command);
        EXPECT_NE(::GetMenuState(plainMenu, static_cast<UINT>(command), MF_BYCOMMAND), static_cast<UINT>(-1));
        EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND), static_cast<UINT>(-1));
    }
    EXPECT_NE(::GetMenuState(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND), static_cast<UINT>(-1));
    plain.DestroyWindow();
}

TEST_F(GraphWindow, TheUnitTextMakesTheTitle)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    window->SetUnitText(L"g/ml");
    EXPECT_EQ(window->GetTitle(), LoadString(IDS_MSR_UNITS) + L"g/ml");
    EXPECT_EQ(WindowText(window->GetSafeHwnd()), LoadString(IDS_MSR_UNITS) + L"g/ml");
    window->SetUnitText(L"");
    EXPECT_EQ(window->GetTitle(), LoadString(IDS_MSR_UNITS) + LoadString(IDS_MSR_UNITS_NONE));
    EXPECT_EQ(WindowText(window->GetSafeHwnd()), LoadString(IDS_MSR_UNITS) + LoadString(IDS_MSR_UNITS_NONE));
    EXPECT_FALSE(LoadString(IDS_MSR_UNITS_NONE).empty());

    // Before its window exists the object keeps the title alone.
    CMeasurementDensityProfileWnd unmade(*profile);
    unmade.SetUnitText(L"SUV");
    EXPECT_EQ(unmade.GetTitle(), LoadString(IDS_MSR_UNITS) + L"SUV");
}

TEST_F(GraphWindow, NewValuesRepaintAVisibleWindowOnly)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    window->UpdateWindow();
    RECT update{};
    ASSERT_FALSE(::GetUpdateRect(window->GetSafeHwnd(), &update, FALSE));
    window->SetValues(1.0, 2.0, 1.5, 0.5);
    EXPECT_TRUE(::GetUpdateRect(window->GetSafeHwnd(), &update, FALSE));
    EXPECT_EQ(window->GetMaximum(), 2.0);
    window->UpdateWindow();

    window->ShowWindow(SW_HIDE);
    window->SetValues(3.0, 4.0, 3.5, 0.5);
    EXPECT_FALSE(::GetUpdateRect(window->GetSafeHwnd(), &update, FALSE));
    EXPECT_EQ(window->GetMinimum(), 3.0);
    EXPECT_EQ(window->GetMean(), 3.5);
    EXPECT_EQ(window->GetDeviation(), 0.5);

    // An object without its window only stores them.
    CMeasurementDensityProfileWnd unmade(*profile);
    unmade.SetValues(5.0, 6.0, 5.5, 0.5);
    EXPECT_EQ(unmade.GetMaximum(), 6.0);
}

TEST_F(GraphWindow, WhileShowsAreSuppressedAPositionChangeDoesNotShowIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    window->ShowWindow(SW_HIDE);
    window->SetShowSuppressed(true);
    ::SetWindowPos(window->GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(window->IsWindowVisible());
    window->SetShowSuppressed(false);
    ::SetWindowPos(window->GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(window->IsWindowVisible());
}

// The application state with its measurement manager, where the window looks its profile up.
class GraphWindowClose : public GraphWindowScene {
protected:
    void SetUp() override
    {
        GraphWindowScene::SetUp();
        if (Global_C::Existing() != nullptr)
            Global_C::Destroy();
        measurements::RegisterMeasurementServices();
        Global_C::Instance();
        manager = CMeasurementManager::FromState();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        GraphWindowScene::TearDown();
        Global_C::Destroy();
        state::MemberMaker<state::Measurements>::Register(nullptr);
        SetMeasurementManagerServices(nullptr);
        SetMeasurementObjectServices(nullptr);
    }

    CMeasurementManager* manager = nullptr;
};

// A UID the store does not know, or a stored profile that holds no entry for the window: the
// window goes and the object stays its owner's, who deletes it later (the sanitizer would see a
// deletion here as a use after free).
TEST_F(GraphWindowClose, ClosingWithoutAnOwningProfileDestroysOnlyTheWindow)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM command;
        bool stored;
    };
    const Case cases[] = {
        {"WM_CLOSE, unknown UID", WM_CLOSE, 0, false},
        {"SC_CLOSE, unknown UID", WM_SYSCOMMAND, SC_CLOSE, false},
        {"WM_CLOSE, profile without the window", WM_CLOSE, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            manager->AddMeasurement(profile);
        ASSERT_NO_FATAL_FAILURE(MakeWindow());
        const HWND handle = window->GetSafeHwnd();
        window->SetFocus();
        window->SendMessage(c.message, c.command, 0);
        EXPECT_FALSE(::IsWindow(handle));
        EXPECT_EQ(window->GetSafeHwnd(), nullptr);
        EXPECT_EQ(window->GetMeasurementUID(), profile->GetUID());
        window.reset();
    }
    EXPECT_NE(manager->FindMeasurementByUID(profile->GetUID()), nullptr);
}

}
