#pragma once
// The scene of the routing tests: the headless screen, a frame window of a chosen kind made the
// test thread's main window (it records the commands it gets and the image steps it is asked
// for, and answers a pane with a selected view), a view as its child with the thread's hooks
// installed, and input delivered as the display host would deliver it.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/ThreadFrame.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewMouseHooks.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/CMouseDrawer.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace routingtest {

// A frame with a window but none of a frame's content.
class RoutingFrame final : public CGenericFrameWnd {
public:
    explicit RoutingFrame(int kind) : CGenericFrameWnd(1, 0), m_kind(kind), m_pane(0, 0) {}
    int GetFrameKind() const override { return m_kind; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
    CMultipleViewPane* GetActivePane() override { return hasSelectedView ? &m_pane : nullptr; }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    void ScrollImages(int delta, int second, int third) override { steps.push_back({delta, second, third}); }

    struct Step {
        int delta;
        int mode;
        int third;
    };
    std::vector<UINT> commands;
    std::vector<Step> steps;
    bool hasSelectedView = true;

protected:
    // The scene owns the frame object.
    void PostNcDestroy() override {}

private:
    const int m_kind;
    CMultipleViewPane m_pane;
};

// A view that offers every action and records what the routing hands it.
class RoutingView : public CBaseView {
public:
    std::uint32_t GetViewType() override { return 0x3; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 4095; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 4095; }
    bool IsActionAvailable(int) override { return true; }

    void DispatchMouseMove(UINT message, POINT point) override
    {
        moves.push_back(point);
        CBaseView::DispatchMouseMove(message, point);
    }
    void OnMouseLeave() override { ++leaves; }
    void OnContextCommand(POINT) override { ++contextCommands; }
    bool RefusesPress(const void* handler) override
    {
        refusalsAsked.push_back(handler);
        return refusesPresses;
    }

    void UseFrame(CGenericFrameWnd* frame) { m_frame = frame; }
    // As a window/level press at `anchor` leaves the view, with `current` its window/level.
    void PressWindowLevelAt(POINT anchor, const WindowLevelPreset& current)
    {
        m_windowLevel = current;
        m_actionAnchor = anchor;
        SaveWindowLevel();
        m_keyStateAtButtonDown = GetKeyStateFlags();
    }
    std::uint32_t HeldButtons() const { return m_heldButtons; }
    // The drawer becomes the view's corner-text container, as one of that kind would.
    template <class Container>
    void AddHotDrawer(std::unique_ptr<Container> drawer)
    {
        Container* offered = drawer.get();
        if (AddDrawer(std::move(drawer))) {
            m_informationContainer = offered;
            m_informationContainerMouse = offered;
        }
    }

    std::vector<POINT> moves;
    std::vector<const void*> refusalsAsked;
    bool refusesPresses = false;
    int leaves = 0;
    int contextCommands = 0;
};

// The notifications of the keyboard hook (codes 7 to 12), in the order they came.
class KeyNotifications final : public CNotificationTarget {
public:
    KeyNotifications() { NotificationManagerHolder::Get().Register(*this); }
    ~KeyNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    KeyNotifications(const KeyNotifications&) = delete;
    KeyNotifications& operator=(const KeyNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&KeyNotifications::OnControlDown>(NotificationCode::ControlKeyDown),
            NotificationEntry<&KeyNotifications::OnControlUp>(NotificationCode::ControlKeyUp),
            NotificationEntry<&KeyNotifications::OnShiftDown>(NotificationCode::ShiftKeyDown),
            NotificationEntry<&KeyNotifications::OnShiftUp>(NotificationCode::ShiftKeyUp),
            NotificationEntry<&KeyNotifications::OnEscapeDown>(NotificationCode::EscapeKeyDown),
            NotificationEntry<&KeyNotifications::OnEscapeUp>(NotificationCode::EscapeKeyUp),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<int> codes;

private:
    INT_PTR Record(int code)
    {
        codes.push_back(code);
        return 1;
    }
    INT_PTR OnControlDown(UINT_PTR, UINT_PTR) { return Record(7); }
    INT_PTR OnControlUp(UINT_PTR, UINT_PTR) { return Record(8); }
    INT_PTR OnShiftDown(UINT_PTR, UINT_PTR) { return Record(9); }
    INT_PTR OnShiftUp(UINT_PTR, UINT_PTR) { return Record(10); }
    INT_PTR OnEscapeDown(UINT_PTR, UINT_PTR) { return Record(11); }
    INT_PTR OnEscapeUp(UINT_PTR, UINT_PTR) { return Record(12); }
};

inline long CountOf(const std::vector<UINT>& commands, UINT id)
{
    return static_cast<long>(std::count(commands.begin(), commands.end(), id));
}

// The view's client origin on the screen: the frame at (0, 0), the view at (10, 10) in it.
inline constexpr POINT kViewOrigin{10, 10};

class RoutingScene {
public:
    explicit RoutingScene(int frameKind = frames::kMainFrameKind) : frame(frameKind)
    {
        m_display = qvtest::UseHeadlessScreen();
        platform::ResetInputState();
        // A click on a view that is not selected would only select it; these views have no pane.
        Settings::SetFirstClickFlag(false);
        m_created = frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 500),
                                   nullptr, 0) != FALSE;
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(&frame);
        m_created = m_created && view.CreateEx(0, nullptr, L"View", WS_CHILD | WS_VISIBLE, kViewOrigin.x, kViewOrigin.y,
                                               200, 100, frame.m_hWnd, nullptr) != FALSE;
        view.UseFrame(&frame);
        if (m_created)
            view.SetFocus();
        hooked = SUCCEEDED(InstallViewMouseHooks(true));
    }
    ~RoutingScene()
    {
        // Teardown: a failed removal has no one left to report to.
        (void)InstallViewMouseHooks(false);
        if (view.GetSafeHwnd() != nullptr)
            view.DestroyWindow();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        m_threadFrame.reset();
        Settings::SetFirstClickFlag(true);
        Settings::ResetCache();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    RoutingScene(const RoutingScene&) = delete;
    RoutingScene& operator=(const RoutingScene&) = delete;

    bool Ready() const { return m_created && hooked; }

    // Input at a client point of the view, stamped with an increasing time.
    void Move(POINT client) { Deliver(platform::InputKind::MouseMove, client); }
    void Press(platform::MouseButton button, POINT client) { Deliver(platform::InputKind::ButtonDown, client, button); }
    void Release(platform::MouseButton button, POINT client) { Deliver(platform::InputKind::ButtonUp, client, button); }
    void Key(UINT virtualKey, bool down, bool repeat = false)
    {
        platform::InputRecord record;
        record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
        record.virtualKey = virtualKey;
        record.repeat = repeat;
        record.time = ++m_time;
        record.point = ScreenOf(m_lastPoint);
        EXPECT_TRUE(platform::DeliverInput(record));
    }
    // Handles what the input queued.
    static void Pump() { qvtest::DrainQueue(); }

    int ActionCode() { return view.GetActionCode(0, POINT{-1, -1}); }

    RoutingFrame frame;
    RoutingView view;
    bool hooked = false;

private:
    static POINT ScreenOf(POINT client) { return POINT{client.x + kViewOrigin.x, client.y + kViewOrigin.y}; }
    void Deliver(platform::InputKind kind, POINT client, platform::MouseButton button = platform::MouseButton::None)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = ScreenOf(client);
        record.button = button;
        record.time = ++m_time;
        m_lastPoint = client;
        EXPECT_TRUE(platform::DeliverInput(record));
    }

    std::shared_ptr<platform::DisplayHeadless> m_display;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    bool m_created = false;
    DWORD m_time = 1000;
    POINT m_lastPoint{0, 0};
};

}
