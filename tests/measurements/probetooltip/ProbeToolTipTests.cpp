// The probe tool tip on real image views: its size from "ProbeTool" (clamped and written back),
// its diameter on the view's client area (none on a view without area), the Shift resizing, the
// tip beside the cursor inside the work area, the tracked tool it shows, the view's description of
// it, the probe leaving with its view, and nothing at all without a circle cursor maker.
#include "measurements/objects/ShownValueConverter.h"
#include "platform/access/Variant.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "tests/TestProgramPaths.h"
#include "platform/base/Utf8.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "tests/measurements/probetooltip/ProbeToolTipScene.h"
#include "views/image/CImageView.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <json/reader.h>
#include <json/value.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <set>
#include <string>

namespace probetooltiptest {
namespace {

class ProbeToolTip : public ProbeToolTipScene {
protected:
    void SetUp() override
    {
        ProbeToolTipScene::SetUp();
        view = ShowCtSmall();
        ASSERT_NE(view, nullptr);
        // The diameters below are worked out for this client area.
        Resize(*view, 512, 512);
    }

    static void Resize(CWnd& window, int width, int height)
    {
        ::SetWindowPos(window.GetSafeHwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }

    RECT TipRect(const CProbeToolTip& probe) const
    {
        RECT rect{0, 0, 0, 0};
        EXPECT_NE(probe.GetSafeHwnd(), nullptr);
        ::GetWindowRect(probe.GetSafeHwnd(), &rect);
        return rect;
    }

    CImageView* view = nullptr;
};

TEST_F(ProbeToolTip, TheStoredSizeIsClampedIntoFiveToSixHundredAndWrittenBack)
{
    const struct {
        int stored;
        int size;
    } cases[] = {{1, 5}, {0, 5}, {-40, 5}, {5, 5}, {250, 250}, {600, 600}, {601, 600}, {100000, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(Settings::SetProbeTool(c.stored));
        CProbeToolTip probe;
        EXPECT_EQ(probe.GetSize(), c.size);
        EXPECT_EQ(Settings::GetProbeTool(), c.size);
        EXPECT_FALSE(probe.IsActive());
        EXPECT_EQ(probe.GetSafeHwnd(), nullptr) << "no window before it shows";
    }

    // Activation reads the setting again.
    CProbeToolTip probe;
    ASSERT_TRUE(Settings::SetProbeTool(1));
    probe.SetActive(true, POINT{256, 256}, *view);
    EXPECT_TRUE(probe.IsActive());
    EXPECT_EQ(probe.GetSize(), 5);
    EXPECT_EQ(Settings::GetProbeTool(), 5);
}

TEST_F(ProbeToolTip, TheDiameterIsTheSizeInThousandthsOfTheSmallerClientSide)
{
    ASSERT_TRUE(Settings::SetProbeTool(1));
    CProbeToolTip probe;
    const struct {
        int width;
        int height;
        int size;
        int diameter;
    } cases[] = {
        {1000, 800, 5, 4},    // 5 / 1.25
        {800, 1000, 5, 4},    // the smaller side, whichever it is
        {512, 512, 100, 51},  // 51.2 truncated
        {512, 512, 600, 307}, // 307.2
        {0, 800, 600, 0},     // a view being laid out
        {1000, 0, 600, 0},    // or minimised
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", size " << c.size);
        ASSERT_TRUE(Settings::SetProbeTool(c.size));
        CProbeToolTip sized;
        Resize(*view, c.width, c.height);
        EXPECT_EQ(sized.GetDiameter(*view), c.diameter);
    }
}

TEST_F(ProbeToolTip, AViewWithoutAreaReadsNothing)
{
    ASSERT_TRUE(Settings::SetProbeTool(600));
    Resize(*view, 0, 512);
    CProbeToolTip probe;
    EXPECT_EQ(probe.GetDiameter(*view), 0);
    EXPECT_FALSE(probe.ComputeStatistics(POINT{0, 256}, *view, false));
    EXPECT_TRUE(probe.GetValues().empty());
    probe.SetActive(true, POINT{0, 256}, *view);
    EXPECT_STREQ(probe.GetTipText(), L"Value unknown");
    EXPECT_EQ(cursors.diameters, std::vector<std::int32_t>{0});
}

TEST_F(ProbeToolTip, ShiftAndMovingUpEnlargeTheProbeOnlyStrictlyBetweenFiveAndSixHundred)
{
    const POINT start{256, 300};
    const struct {
        const char* name;
        int size;
        int up; // pixels the mouse moves up, negative for down
        int expected;
    } cases[] = {
        {"ten up", 100, 10, 110},     {"ten down", 100, -10, 90}, {"up to 599", 590, 9, 599},
        {"not to 600", 590, 10, 590}, {"down to 6", 11, -5, 6},   {"not to 5", 10, -5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Settings::SetProbeTool(c.size));
        CProbeToolTip probe;
        probe.SetActive(true, start, *view);
        ASSERT_TRUE(probe.IsActive());
        {
            const HeldKey shift(view->GetSafeHwnd(), VK_SHIFT);
            probe.Track(POINT{start.x, start.y - c.up}, *view);
        }
        EXPECT_EQ(probe.GetSize(), c.expected);
        EXPECT_EQ(Settings::GetProbeTool(), c.expected);
        EXPECT_TRUE(probe.IsActive());
        EXPECT_EQ(probe.GetLastPoint().y, start.y - c.up);
    }

    // Without Shift the size stays.
    ASSERT_TRUE(Settings::SetProbeTool(100));
    CProbeToolTip probe;
    probe.SetActive(true, start, *view);
    probe.Track(POINT{start.x, start.y - 10}, *view);
    EXPECT_EQ(probe.GetSize(), 100);
}

TEST_F(ProbeToolTip, TheTipSitsBelowRightOfTheCursorAndFlipsAtTheWorkAreasEdges)
{
    // The cell fills the 800 x 600 work area, so that its edges lie under the view.
    auto* pane = static_cast<CMultipleViewPane*>(view->GetParent());
    ASSERT_NE(pane, nullptr);
    Resize(*pane, 800, 600);
    Resize(*view, 800, 600);
    POINT origin{0, 0};
    ::ClientToScreen(view->GetSafeHwnd(), &origin);
    ASSERT_TRUE(Settings::SetProbeTool(5));

    const struct {
        const char* name;
        POINT screen;
        bool left;
        bool above;
    } cases[] = {
        {"in the middle", {300, 200}, false, false},
        {"near the right edge", {790, 200}, true, false},
        {"near the bottom", {300, 590}, false, true},
        {"in the corner", {790, 590}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT client{c.screen.x - origin.x, c.screen.y - origin.y};
        CProbeToolTip probe;
        probe.SetActive(true, client, *view);
        probe.Track(client, *view);
        ASSERT_TRUE(probe.IsActive());
        const RECT tip = TipRect(probe);
        const long width = tip.right - tip.left;
        const long height = tip.bottom - tip.top;
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        // A circle of 3 pixels: the tip keeps the gap of 10 from the cursor.
        EXPECT_EQ(tip.left, c.left ? c.screen.x - 10 - width : c.screen.x + 10);
        EXPECT_EQ(tip.top, c.above ? c.screen.y - 10 - height : c.screen.y + 10);
    }
}

TEST_F(ProbeToolTip, ABigCircleKeepsTheTipOutsideIt)
{
    ASSERT_TRUE(Settings::SetProbeTool(400));
    CProbeToolTip probe;
    const POINT client{100, 100};
    probe.SetActive(true, client, *view);
    probe.Track(client, *view);
    POINT screen = client;
    ::ClientToScreen(view->GetSafeHwnd(), &screen);
    // Diameter 204: the gap is 2 + 204 / 2.828427, truncated, along both axes.
    const RECT tip = TipRect(probe);
    EXPECT_EQ(tip.left, screen.x + 74);
    EXPECT_EQ(tip.top, screen.y + 74);
}

TEST_F(ProbeToolTip, TheTipIsATrackedToolOfNoWindowWithTheText)
{
    ASSERT_TRUE(Settings::SetProbeTool(100));
    CProbeToolTip probe;
    probe.SetActive(true, POINT{256, 256}, *view);
    ASSERT_NE(probe.GetSafeHwnd(), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    wchar_t text[256] = {};
    tool.lpszText = text;
    ASSERT_TRUE(probe.SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)));
    EXPECT_EQ(tool.uFlags, 0x1A1u);
    EXPECT_EQ(tool.hwnd, nullptr);
    EXPECT_EQ(tool.uId, 0u);
    EXPECT_EQ(probe.SendMessage(TTM_GETMAXTIPWIDTH, 0, 0), 200);
    EXPECT_TRUE(::IsWindowVisible(probe.GetSafeHwnd()));
    EXPECT_EQ(::GetWindow(probe.GetSafeHwnd(), GW_OWNER), view->GetSafeHwnd());

    std::wstring shown;
    probe.GetText(shown, nullptr, 0);
    EXPECT_EQ(shown, probe.GetTipText());
    EXPECT_EQ(shown.rfind(L"Min: ", 0), 0u) << platform::WideToUtf8(shown);

    // Its accessibility description carries the probe's.
    BSTR description = nullptr;
    ASSERT_EQ(probe.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &description), S_OK);
    const std::wstring json(description, SysStringLen(description));
    SysFreeString(description);
    Json::Value state;
    ASSERT_TRUE(Json::Reader().parse(platform::WideToUtf8(json), state));
    EXPECT_TRUE(state["probeTool"]["active"].asBool());
    EXPECT_EQ(state["probeTool"]["size"].asInt(), 100);
    EXPECT_EQ(state["probeTool"]["x"].asInt(), 256);

    probe.SetActive(false, POINT{256, 256}, *view);
    EXPECT_FALSE(::IsWindowVisible(probe.GetSafeHwnd()));
    // Inactive, the description holds only that.
    ASSERT_EQ(probe.get_accDescription(platform::VariantOfLong(CHILDID_SELF), &description), S_OK);
    const std::wstring inactive(description, SysStringLen(description));
    SysFreeString(description);
    ASSERT_TRUE(Json::Reader().parse(platform::WideToUtf8(inactive), state));
    Json::Value onlyInactive(Json::objectValue);
    onlyInactive["active"] = false;
    EXPECT_EQ(state["probeTool"], onlyInactive);
}

TEST_F(ProbeToolTip, TheTipShowsTheValuesBesideTheCursor)
{
    ASSERT_TRUE(Settings::SetProbeTool(100));
    const POINT client{200, 200};
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    // Diameter 51: the tip's top-left lies 2 + 51 / 2.828427 = 20 pixels right and below the
    // cursor; the view's pixel just above and left of it, before the tip shows.
    POINT corner = client;
    ::ClientToScreen(view->GetSafeHwnd(), &corner);
    corner.x += 18;
    corner.y += 18;
    view->UpdateWindow();
    COLORREF before = CLR_INVALID;
    ASSERT_TRUE(display->ReadScreenPixel(corner, before));
    CProbeToolTip probe;
    probe.SetActive(true, client, *view);
    probe.Track(client, *view);
    ASSERT_TRUE(::IsWindowVisible(probe.GetSafeHwnd()));
    view->UpdateWindow();
    probe.UpdateWindow();
    qvtest::DrainQueue();
    std::string error;
    EXPECT_TRUE(display->SaveScreenshot(qvtest::BesideThisProgram("probe-tool-tip.png"), error)) << error;

    // Each of the three lines shows text: each third of the tip's inside holds more than its
    // background's one colour.
    const RECT tip = TipRect(probe);
    const LONG inside = tip.bottom - tip.top - 4;
    for (int third = 0; third < 3; ++third) {
        SCOPED_TRACE(third);
        std::set<COLORREF> colours;
        for (LONG y = 2 + third * inside / 3; y < 2 + (third + 1) * inside / 3; ++y)
            for (LONG x = 2; x < tip.right - tip.left - 2; ++x) {
                COLORREF colour = CLR_INVALID;
                ASSERT_TRUE(display->ReadWindowPixel(probe.GetSafeHwnd(), POINT{x, y}, colour));
                colours.insert(colour);
            }
        EXPECT_GT(colours.size(), 1u);
    }
    // The view's image beside the tip's top-left corner is not covered.
    EXPECT_EQ(tip.left - 2, corner.x);
    EXPECT_EQ(tip.top - 2, corner.y);
    COLORREF beside = CLR_INVALID;
    ASSERT_TRUE(display->ReadScreenPixel(corner, beside));
    EXPECT_EQ(beside, before);
}

TEST_F(ProbeToolTip, TheCursorOffTheViewEndsTheProbeAndTheViewsDescriptionSaysOnlyInactive)
{
    ASSERT_TRUE(Settings::SetProbeTool(100));
    services.StartProbeTool(*view, POINT{256, 256});
    ASSERT_TRUE(services.IsProbeToolActive(*view));
    const Json::Value active = ProbeState(*view);
    EXPECT_TRUE(active["active"].asBool());
    EXPECT_EQ(active["size"].asInt(), 100);
    EXPECT_EQ(active["x"].asInt(), 256);
    EXPECT_EQ(active["y"].asInt(), 256);
    EXPECT_TRUE(active["min"].isDouble());
    EXPECT_EQ(active["units"].asString(), platform::WideToUtf8(measurements::GetShownUnitText(*view)));
    EXPECT_EQ(services.GetProbeSize(*view), 51);
    EXPECT_EQ(cursors.diameters.back(), 51);

    services.ReleaseProbeTool(*view, POINT{256, 256});
    EXPECT_FALSE(services.IsProbeToolActive(*view));
    Json::Value inactive(Json::objectValue);
    inactive["active"] = false;
    EXPECT_EQ(ProbeState(*view), inactive);

    // Back on, then tracked to a point off the client area.
    services.StartProbeTool(*view, POINT{256, 256});
    ASSERT_TRUE(services.IsProbeToolActive(*view));
    CProbeToolTip probe;
    probe.SetActive(true, POINT{256, 256}, *view);
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    EXPECT_EQ(display->CurrentCursor(), cursors.made.back()) << "the circle";
    probe.Track(POINT{600, 256}, *view);
    EXPECT_EQ(display->CurrentCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_FALSE(probe.IsActive());
    EXPECT_FALSE(::IsWindowVisible(probe.GetSafeHwnd()));
    Json::Value written(Json::objectValue);
    probe.WriteJson(written);
    EXPECT_EQ(written, inactive);
}

TEST_F(ProbeToolTip, TheProbeGoesWithItsView)
{
    ASSERT_TRUE(Settings::SetProbeTool(100));
    services.StartProbeTool(*view, POINT{256, 256});
    ASSERT_TRUE(services.IsProbeToolActive(*view));
    CImageView* second = ShowCtSmall();
    ASSERT_NE(second, nullptr);
    // Beside the first, so that the point lies over the second view only.
    ::SetWindowPos(second->GetParent()->GetSafeHwnd(), nullptr, 520, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    services.StartProbeTool(*second, POINT{200, 200});
    EXPECT_TRUE(services.IsProbeToolActive(*second));

    // The views go with their panes' windows; the sanitizers see any probe left behind.
    host->panes.front()->DestroyWindow();
    EXPECT_TRUE(services.IsProbeToolActive(*second));
    services.RetrackProbeTooltip(*second);
    EXPECT_TRUE(services.IsProbeToolActive(*second));
}

TEST_F(ProbeToolTip, WithoutACircleCursorMakerNothingHappens)
{
    measurements::CircleCursorStandIn none;
    const auto noMaker = measurements::OverrideCircleCursorServices(none);
    ASSERT_TRUE(Settings::SetProbeTool(100));
    services.StartProbeTool(*view, POINT{256, 256});
    EXPECT_FALSE(services.IsProbeToolActive(*view));
    EXPECT_EQ(services.GetProbeSize(*view), 0) << "no probe kept";
    EXPECT_FALSE(ProbeState(*view)["active"].asBool());

    CProbeToolTip probe;
    probe.SetActive(true, POINT{256, 256}, *view);
    EXPECT_FALSE(probe.IsActive());
    EXPECT_EQ(probe.GetSafeHwnd(), nullptr);
    EXPECT_STREQ(probe.GetTipText(), L"");
    EXPECT_TRUE(cursors.diameters.empty());
}

// The probe as the user drives it: the frame's probe tool, a press on the view, moves with the
// button held (through the thread's mouse hook, as the view gets them), Shift, a move off the
// view and the release.
TEST_F(ProbeToolTip, InTheViewItFollowsTheMouseResizesWithShiftAndEndsOffTheView)
{
    ASSERT_TRUE(Settings::SetProbeTool(100));
    frames::EnableDrawContext();
    const drawertest::FirstClickScope firstClick{false};
    frame->SetFrameViewMode(frames::VM_PROBE);
    const POINT press{200, 200};
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(press.x, press.y));
    ASSERT_EQ(view->GetActionCode(0, press), frames::VM_ACTIVE_PROBE);
    ASSERT_TRUE(services.IsProbeToolActive(*view));
    // The probe's tip is the view's one shown owned pop-up.
    const auto tipWindow = [&] {
        struct Search {
            HWND owner;
            HWND tip;
        } search{view->GetSafeHwnd(), nullptr};
        ::EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* found = reinterpret_cast<Search*>(data);
                if (::GetWindow(window, GW_OWNER) == found->owner && ::IsWindowVisible(window))
                    found->tip = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        EXPECT_NE(search.tip, nullptr);
        return search.tip;
    };
    const auto tipPlace = [&] {
        RECT rect{0, 0, 0, 0};
        ::GetWindowRect(tipWindow(), &rect);
        return POINT{rect.left, rect.top};
    };
    const auto tipText = [&] {
        wchar_t text[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.lpszText = text;
        ::SendMessageW(tipWindow(), TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    };
    const POINT pressedPlace = tipPlace();
    const std::wstring pressedText = tipText();

    // Each move takes the probe, its tip and its values to the mouse.
    const POINT moved{300, 240};
    view->RouteMouseMove(WM_MOUSEMOVE, MK_LBUTTON, moved);
    const Json::Value state = ProbeState(*view);
    EXPECT_TRUE(state["active"].asBool());
    EXPECT_EQ(state["x"].asInt(), moved.x);
    EXPECT_EQ(state["y"].asInt(), moved.y);
    const POINT movedPlace = tipPlace();
    EXPECT_EQ(movedPlace.x - pressedPlace.x, moved.x - press.x);
    EXPECT_EQ(movedPlace.y - pressedPlace.y, moved.y - press.y);
    CProbeToolTip there;
    ASSERT_TRUE(there.ComputeStatistics(moved, *view, false));
    CProbeToolTip atPress;
    ASSERT_TRUE(atPress.ComputeStatistics(press, *view, false));
    ASSERT_NE(GetMeasurementValue(there.GetValues(), CProbeToolTip::kMeanKey),
              GetMeasurementValue(atPress.GetValues(), CProbeToolTip::kMeanKey));
    EXPECT_EQ(state["min"].asDouble(), GetMeasurementValue(there.GetValues(), CProbeToolTip::kMinimumKey));
    EXPECT_EQ(state["max"].asDouble(), GetMeasurementValue(there.GetValues(), CProbeToolTip::kMaximumKey));
    EXPECT_EQ(state["avg"].asDouble(), GetMeasurementValue(there.GetValues(), CProbeToolTip::kMeanKey));
    there.UpdateText(*view, moved);
    EXPECT_EQ(tipText(), there.GetTipText());
    EXPECT_NE(tipText(), pressedText);

    // The view's description while the probe runs is the probe's.
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_EQ(view->GetViewJson()["drawContext"]["probeTool"], state);

    // With Shift, moving up 10 pixels enlarges the probe by 10.
    {
        const HeldKey shift(view->GetSafeHwnd(), VK_SHIFT);
        view->RouteMouseMove(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, POINT{moved.x, moved.y - 10});
    }
    EXPECT_EQ(ProbeState(*view)["size"].asInt(), 110);
    EXPECT_EQ(Settings::GetProbeTool(), 110);
    EXPECT_EQ(ProbeState(*view)["y"].asInt(), moved.y - 10);

    // Off the view the probe ends.
    view->RouteMouseMove(WM_MOUSEMOVE, MK_LBUTTON, POINT{600, 240});
    EXPECT_FALSE(services.IsProbeToolActive(*view));

    // Released, the view's description holds no probe.
    view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(600, 240));
    view->Invalidate(FALSE);
    view->UpdateWindow();
    EXPECT_FALSE(view->GetViewJson()["drawContext"].isMember("probeTool"));
    frame->SetFrameViewMode(0);
}
}
}
