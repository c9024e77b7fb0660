// The mouse routing to a view's corner-text container: presses, releases, moves, double
// clicks, the mouse leaving and the repeat timer reach the container first; its bits decide
// whether the view's tool sees the event and whether the view repaints.
#include "frames/generic/ViewModes.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/PaintFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/GeneralSwitchSettings.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/views/routing/RoutingScene.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace drawertest {
namespace {

using platform::MouseButton;
using routingtest::RoutingScene;

// A container answering every event with the bits the test chose, recording what it got.
class StandInContainer final : public views::CDrawer, public views::CMouseDrawer {
public:
    std::wstring GetTypeName() const override { return L"InformationContainerDrawer"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::InformationContainer; }
    UINT OnLButtonDblClk(UINT, POINT) override { return Got("double click"); }
    UINT OnLButtonDown(UINT, POINT) override { return Got("press"); }
    UINT OnLButtonUp(UINT, POINT) override { return Got("release"); }
    UINT OnMouseMove(UINT, POINT) override { return Got("move"); }
    UINT OnMouseLeave() override { return Got("leave"); }
    bool IsHot() override { return hot; }
    UINT OnTimer(UINT_PTR id) override
    {
        timers.push_back(id);
        return Got("timer");
    }

    UINT bits = 0;
    bool hot = false;
    std::vector<std::string> events;
    std::vector<UINT_PTR> timers;

private:
    UINT Got(const char* event)
    {
        events.emplace_back(event);
        return bits;
    }
};

// A measurement may be in the making.
class RoutingServices final : public views::MeasurementStandIn {
public:
    bool IsEditingMeasurementIn(CBaseView&) override { return editing; }
    bool editing = false;
};

class ContainerRouting : public ::testing::Test {
protected:
    ContainerRouting()
        : services(std::make_unique<RoutingServices>()), m_override(views::OverrideMeasurementServices(*services))
    {
    }

    // A scene whose view holds the container; the view in pan mode with nothing to repaint.
    std::unique_ptr<RoutingScene> MakeScene()
    {
        auto scene = std::make_unique<RoutingScene>();
        EXPECT_TRUE(scene->Ready());
        auto drawer = std::make_unique<StandInContainer>();
        container = drawer.get();
        EXPECT_TRUE(scene->view.AddDrawer(std::move(drawer)));
        scene->frame.SetFrameViewMode(frames::VM_MOVE);
        scene->view.ValidateRect(nullptr);
        return scene;
    }
    static bool NeedsRepaint(RoutingScene& scene)
    {
        return GetUpdateRect(scene.view.GetSafeHwnd(), nullptr, FALSE) != FALSE;
    }

    std::unique_ptr<RoutingServices> services;
    StandInContainer* container = nullptr;

private:
    app::ServiceOverride<views::MeasurementServices> m_override;
};

// A double click of the main frame's views goes on as a press (setting 0) for the test.
class DoubleClickAsPress {
public:
    DoubleClickAsPress()
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", L"LeftDoubleButton", 0));
        Settings::ResetCache();
    }
    ~DoubleClickAsPress()
    {
        Profile::WriteString(L"Settings", L"LeftDoubleButton", nullptr);
        Settings::ResetCache();
    }
    DoubleClickAsPress(const DoubleClickAsPress&) = delete;
    DoubleClickAsPress& operator=(const DoubleClickAsPress&) = delete;
};

TEST_F(ContainerRouting, TheBitsKeepTheEventFromTheViewAndRepaintIt)
{
    const DoubleClickAsPress doubleClick;
    using views::MOUSE_HANDLED;
    using views::MOUSE_HOT;
    using views::MOUSE_REDRAW;
    const struct Case {
        const char* event;
        UINT bits;
        bool toolRuns; // the view's own handling of the event
        bool repaint;
    } cases[] = {
        {"press", 0, true, false},
        {"press", MOUSE_HANDLED, false, false},
        {"press", MOUSE_REDRAW, true, true},
        {"release", 0, true, false},
        {"release", MOUSE_HANDLED | MOUSE_REDRAW, false, true},
        {"move", 0, true, false},
        {"move", MOUSE_HOT, false, false},
        {"move", MOUSE_REDRAW, false, true},
        {"double click", 0, true, false},
        {"double click", MOUSE_HANDLED, false, false},
        {"leave", 0, true, false},
        {"leave", MOUSE_REDRAW, true, true},
        {"timer", MOUSE_REDRAW, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " answered " + std::to_string(c.bits));
        auto scene = MakeScene();
        RoutingScene& s = *scene;
        const std::string event = c.event;
        if (event == "release") {
            // A release reaches the container only while no tool runs: the container took the
            // press.
            container->bits = views::MOUSE_HANDLED;
            s.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50));
            ASSERT_EQ(s.ActionCode(), frames::VM_MOVE);
            s.view.ValidateRect(nullptr);
        }
        if (event == "move" || event == "leave") {
            // The first move makes the view the thread's current view, to which the hook routes
            // the moves after it.
            s.Move({55, 45});
            RoutingScene::Pump();
            s.view.moves.clear();
            s.view.ValidateRect(nullptr);
        }
        container->bits = c.bits;
        container->events.clear();
        if (event == "press") {
            s.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50));
            EXPECT_EQ(s.ActionCode() == frames::VM_ACTIVE_MOVE, c.toolRuns);
        } else if (event == "release") {
            s.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
            // Unless the container took it, the view's handler runs and then the container's
            // hover state is asked again at the point.
            EXPECT_EQ(container->events.size() == 2, c.toolRuns);
            // The capture goes either way.
            EXPECT_NE(GetCapture(), s.view.GetSafeHwnd());
        } else if (event == "move") {
            // As the thread's hook hands the view a move (the queue's paint would hide the
            // repaint asked for).
            s.view.RouteMouseMove(WM_MOUSEMOVE, 0, POINT{60, 40});
            EXPECT_EQ(!s.view.moves.empty(), c.toolRuns);
            if (!c.toolRuns) {
                EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
            }
        } else if (event == "double click") {
            s.view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(50, 50));
            EXPECT_EQ(s.ActionCode() == frames::VM_ACTIVE_MOVE, c.toolRuns);
            s.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
        } else if (event == "leave") {
            s.view.LeaveCurrentView();
            EXPECT_EQ(s.view.leaves, 1);
        } else if (event == "timer") {
            s.view.OnHookTimer(7);
            EXPECT_EQ(container->timers, std::vector<UINT_PTR>{7});
        }
        ASSERT_FALSE(container->events.empty());
        EXPECT_EQ(container->events.front(), event);
        EXPECT_EQ(NeedsRepaint(s), c.repaint);
    }
}

TEST_F(ContainerRouting, TheReleaseOfARunningToolOnlyRefreshesTheHover)
{
    auto scene = MakeScene();
    // The pan the press starts gives an odd action code: its release is the tool's alone, and
    // the container is asked only for its hover state.
    scene->view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50));
    ASSERT_EQ(scene->ActionCode(), frames::VM_ACTIVE_MOVE);
    container->events.clear();
    scene->view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
    EXPECT_EQ(container->events, (std::vector<std::string>{"move"}));
    EXPECT_EQ(scene->ActionCode(), frames::VM_MOVE);
}

TEST_F(ContainerRouting, AHotContainerGivesTheArrowCursor)
{
    for (const bool hot : {false, true}) {
        SCOPED_TRACE(hot ? "hot" : "not hot");
        auto scene = MakeScene();
        container->hot = hot;
        SetCursor(nullptr);
        scene->view.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(scene->view.GetSafeHwnd()),
                                CBaseView::kMouseMoveCursorQuery);
        EXPECT_EQ(GetCursor() == LoadCursorW(nullptr, IDC_ARROW), hot);
    }
}

TEST_F(ContainerRouting, NothingArrivesWhileAMeasurementIsMadeInTheView)
{
    auto scene = MakeScene();
    RoutingScene& s = *scene;
    services->editing = true;
    container->bits = views::MOUSE_HANDLED | views::MOUSE_REDRAW;
    container->hot = true;
    s.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50));
    EXPECT_EQ(s.ActionCode(), frames::VM_ACTIVE_MOVE);
    s.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
    s.view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(50, 50));
    s.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
    s.Move({55, 45});
    s.Move({60, 40});
    RoutingScene::Pump();
    EXPECT_FALSE(s.view.moves.empty());
    s.view.OnHookTimer(3);
    s.view.LeaveCurrentView();
    EXPECT_TRUE(container->events.empty());
}

// The same routing in a real image view of a pane's cell: every event reaches the container,
// and its repaint bit invalidates the view.
class ContainerInImageView : public bridgetest::BridgeScene {
protected:
    void SetUp() override
    {
        Settings::SetFirstClickFlag(false);
        CMultipleViewPane* pane = MakePane();
        ASSERT_NE(pane, nullptr);
        view = ImageViewOfCell(*pane, 0);
        ASSERT_NE(view, nullptr);
        // The view's own corner texts go, so that the stand-in is the container it records.
        view->RemoveAllDrawers();
        auto drawer = std::make_unique<StandInContainer>();
        container = drawer.get();
        ASSERT_TRUE(view->AddDrawer(std::move(drawer)));
    }
    void TearDown() override { Settings::SetFirstClickFlag(true); }

    CImageView* view = nullptr;
    StandInContainer* container = nullptr;
};

TEST_F(ContainerInImageView, EveryEventReachesTheContainerAndItsRepaintBitInvalidates)
{
    const DoubleClickAsPress doubleClick;
    container->bits = views::MOUSE_HANDLED | views::MOUSE_REDRAW;
    const HWND window = view->GetSafeHwnd();
    const auto repaintAsked = [&] {
        const bool asked = GetUpdateRect(window, nullptr, FALSE) != FALSE;
        ValidateRect(window, nullptr);
        return asked;
    };
    ValidateRect(window, nullptr);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(40, 40));
    EXPECT_TRUE(repaintAsked());
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(40, 40));
    EXPECT_TRUE(repaintAsked());
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(40, 40));
    EXPECT_TRUE(repaintAsked());
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(40, 40));
    repaintAsked();
    view->RouteMouseMove(WM_MOUSEMOVE, 0, POINT{41, 40});
    EXPECT_TRUE(repaintAsked());
    view->OnHookTimer(9);
    EXPECT_TRUE(repaintAsked());
    view->SetCurrentView();
    view->LeaveCurrentView();
    EXPECT_TRUE(repaintAsked());
    EXPECT_EQ(container->events,
              (std::vector<std::string>{"press", "release", "double click", "release", "move", "timer", "leave"}));
    EXPECT_EQ(container->timers, std::vector<UINT_PTR>{9});
}

}
}
