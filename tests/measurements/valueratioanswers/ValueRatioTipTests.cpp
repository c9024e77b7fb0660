// The value ratio's hint as the tracking tooltip of a measuring image view: shown 20 pixels below
// the cursor only while the tool is the value ratio, the view measures (action 20 or its drag 21),
// the ratio collects and would take the measurement under the pointer, the view is the current
// one and no child of its own answers a tip at the cursor; hidden again with the mouse's leave
// asked for once more.
#include "frames/neighbours/MeasurementManager.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowFunctions.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/measurements/valueratioanswers/ValueRatioScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace valueratioanswerstest {
namespace {

constexpr POINT kCursor{300, 200};

class ValueRatioAnswersTip : public ValueRatioScene {
protected:
    void SetUp() override
    {
        ValueRatioScene::SetUp();
        if (HasFatalFailure())
            return;
        region = AddEllipse({200, 200}, {260, 240});
        distance = AddKind(frames::DISTANCE);
    }
    void TearDown() override
    {
        if (child != nullptr)
            ::DestroyWindow(child);
        region = nullptr;
        distance = nullptr;
        ValueRatioScene::TearDown();
    }

    // A visible child of the view under the cursor: the view's own tip answers there.
    void AddChildUnderCursor()
    {
        child = ::CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, kCursor.x - 10, kCursor.y - 10,
                                  20, 20, ratioView->GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr);
    }

    MeasurementPtr region;
    MeasurementPtr distance;
    HWND child = nullptr;
};

TEST_F(ValueRatioAnswersTip, ShowsThePromptOnlyForAMeasuringCurrentViewOfTheCollectingTool)
{
    const std::wstring first = LoadStringText(IDS_VALUE_RATIO_FIRST_TT);
    const std::wstring second = LoadStringText(IDS_VALUE_RATIO_SECOND_TT);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_NE(first, second);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool withDistance;  // the distance is the measurement under the pointer
        std::wstring shown; // empty: no tip
    };
    const Case cases[] = {
        {"measuring", [] {}, false, first},
        {"measuring, a drag", [&] { ratioView->actionCode = frames::VM_MEASURE | 1; }, false, first},
        {"A taken: the prompt for B", [&] { Ratio().AddRegion(Region(region, ratioView)); }, false, second},
        {"another action", [&] { ratioView->actionCode = frames::VM_MOVE; }, false, L""},
        {"another current view", [&] { otherView->SetCurrentView(); }, false, L""},
        {"another tool, still collecting",
         [&] {
             manager->SetMeasurementType(frames::DISTANCE);
             Ratio().SetCollecting(true);
         },
         false, L""},
        {"not collecting", [&] { Ratio().Stop(); }, false, L""},
        {"a distance under the pointer", [] {}, true, L""},
        {"a tip of the view's own at the cursor", [&] { AddChildUnderCursor(); }, false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ratioView->HideTooltip(false);
        if (child != nullptr)
            ::DestroyWindow(child);
        child = nullptr;
        ratioView->actionCode = frames::VM_MEASURE;
        ASSERT_TRUE(manager->StartValueRatio(ratioView, nullptr));
        ratioView->SetCurrentView();
        PlaceCursor(*ratioView, kCursor);
        c.arrange();

        GetMeasurementManagerServices().ShowValueRatioHint(*manager, *ratioView,
                                                           c.withDistance ? distance.get() : region.get());
        EXPECT_EQ(ratioView->IsTipShown(), !c.shown.empty());
        if (c.shown.empty())
            continue;
        EXPECT_EQ(ratioView->TipText(), c.shown);
        RECT place{};
        ASSERT_TRUE(::GetWindowRect(ratioView->TipWindow(), &place));
        POINT screen = kCursor;
        ::ClientToScreen(ratioView->GetSafeHwnd(), &screen);
        EXPECT_EQ(place.left, screen.x);
        EXPECT_EQ(place.top, screen.y + 20);
    }
}

TEST_F(ValueRatioAnswersTip, TheStoresRowFollowsTheCursorAndHidingAsksForTheLeaveAgain)
{
    ASSERT_TRUE(manager->StartValueRatio(ratioView, nullptr));
    ratioView->SetCurrentView();
    PlaceCursor(*ratioView, kCursor);
    measurements::ValueRatioServices& answers = measurements::GetValueRatioServices();
    answers.UpdateValueRatioTip(ratioView, nullptr);
    ASSERT_TRUE(ratioView->IsTipShown());
    const POINT moved{kCursor.x + 40, kCursor.y + 30};
    PlaceCursor(*ratioView, moved);
    answers.UpdateValueRatioTip(ratioView, region.get());
    RECT place{};
    ASSERT_TRUE(::GetWindowRect(ratioView->TipWindow(), &place));
    POINT screen = moved;
    ::ClientToScreen(ratioView->GetSafeHwnd(), &screen);
    EXPECT_EQ(place.left, screen.x);
    EXPECT_EQ(place.top, screen.y + 20);

    // The pointer comes over the view as the screen reports it; the move itself is no part of the
    // test and is taken from the queue again.
    platform::InputRecord move;
    move.kind = platform::InputKind::MouseMove;
    move.point = screen;
    ASSERT_TRUE(platform::DeliverInput(move));
    MSG queued{};
    while (::PeekMessageW(&queued, ratioView->GetSafeHwnd(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE) != FALSE) {
    }
    ASSERT_EQ(::WindowFromPoint(screen), ratioView->GetSafeHwnd());
    // Nothing tracks the leave, as after the tip took the pointer's window.
    TRACKMOUSEEVENT cancel{};
    cancel.cbSize = sizeof(cancel);
    cancel.dwFlags = TME_LEAVE | TME_CANCEL;
    cancel.hwndTrack = ratioView->GetSafeHwnd();
    ASSERT_TRUE(::TrackMouseEvent(&cancel));
    answers.HideValueRatioTip(ratioView);
    EXPECT_FALSE(ratioView->IsTipShown());
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(::TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, ratioView->GetSafeHwnd());
    EXPECT_NE(query.dwFlags & TME_LEAVE, 0u);
    // The view goes before the next test: nothing tracks it then.
    ASSERT_TRUE(::TrackMouseEvent(&cancel));
}

TEST_F(ValueRatioAnswersTip, AViewThatIsNoBitmapViewGetsNoTip)
{
    ASSERT_TRUE(manager->StartValueRatio(ratioView, nullptr));
    wiringtest::PlainView plain;
    PlaceCursor(*ratioView, kCursor);
    manager->UpdateValueRatioTip(&plain, nullptr);
    manager->HideValueRatioTip(&plain);
    EXPECT_FALSE(ratioView->IsTipShown());
}

}
}
