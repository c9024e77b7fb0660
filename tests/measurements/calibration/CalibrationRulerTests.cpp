// The calibration ruler's state and hosting: the window it makes, the pixel size with its clamp,
// its refusal of sizes that are no numbers and its notifications, the label step, and the origin
// kept inside its limits and the client area with the two bands around it.
#include "tests/measurements/calibration/CalibrationDialogScene.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/resources/DialogStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

namespace calibrationtest {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class CalibrationRulerHosting : public CalibrationDialogScene {
protected:
    // The notifications and paints from here on.
    void StartCounting()
    {
        Repaint();
        m_dialog->notifications.clear();
        m_dialog->ruler.paints = 0;
    }
    // Paints what became invalid.
    void Settle() const { ::UpdateWindow(m_dialog->GetSafeHwnd()); }
};

}

TEST(CalibrationRuler, StartsAtAPixelOf0Point165MillimetresWithTheOriginInset)
{
    CCalibrationRuler ruler;
    EXPECT_DOUBLE_EQ(ruler.GetPixelSize(), 0.165);
    EXPECT_NEAR(ruler.GetTickSpacing(), 60.606, 0.001);
    EXPECT_EQ(ruler.GetLabelStep(), -1);
    EXPECT_EQ(ruler.GetOrigin(), CPoint(15, 15));
    EXPECT_FALSE(ruler.IsDragging());
    EXPECT_FALSE(ruler.Create(nullptr, RECT{0, 0, 100, 100}, kRulerId));
}

TEST_F(CalibrationRulerHosting, TheRulerIsAnOwnerDrawnChildWithoutTextThatWantsAllKeys)
{
    CalibrationDialog& dialog = Open();
    const HWND ruler = RulerWindow();
    ASSERT_NE(ruler, nullptr);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(ruler, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW), WS_CHILD | WS_CLIPSIBLINGS | SS_OWNERDRAW);
    EXPECT_EQ(::GetWindowTextLengthW(ruler), 0);
    EXPECT_EQ(::GetDlgCtrlID(ruler), kRulerId);
    EXPECT_EQ(::GetParent(ruler), dialog.GetSafeHwnd());
    EXPECT_NE(::SendMessageW(ruler, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0U);
    const HDC dc = ::GetDC(ruler);
    EXPECT_EQ(::SendMessageW(ruler, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ::ReleaseDC(ruler, dc);
    EXPECT_TRUE(dynamic_cast<CEditEx*>(CWnd::FromHandlePermanent(dialog.DotPitch())) != nullptr)
        << "the dialog's walk gives the dot-pitch box its skinned edit";

    // A window taken over becomes owner-drawn as well.
    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &dialog, 1));
    const HWND window = plain.Detach();
    CCalibrationRuler takenOver;
    ASSERT_TRUE(takenOver.SubclassWindow(window));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)) & SS_OWNERDRAW, SS_OWNERDRAW);
    takenOver.DestroyWindow();
}

TEST_F(CalibrationRulerHosting, APixelSizeIsClampedAndOnlyAChangeRepaintsAndIsTold)
{
    struct Case {
        const char* what;
        double start;
        double value;
        bool notify;
        double size;    // afterwards
        double spacing; // pixels per 10 mm afterwards
        bool changes;
    };
    const Case cases[] = {
        {"a new size, told", 0.165, 0.2, true, 0.2, 50.0, true},
        {"a new size, not told", 0.165, 0.2, false, 0.2, 50.0, true},
        {"below the floor", 0.165, 0.01, true, 0.05, 200.0, true},
        {"above the ceiling: the spacing stops at 2", 0.165, 9.0, true, 5.0, 2.0, true},
        {"the current size", 0.2, 0.2, true, 0.2, 50.0, false},
        {"clamped onto the current size", 0.05, 0.001, true, 0.05, 200.0, false},
        // Sizes that are no finite numbers change nothing; without the check infinity would
        // clamp to a limit and NaN would reach the tick loop.
        {"not a number", 0.2, kNaN, true, 0.2, 50.0, false},
        {"infinity", 0.2, kInfinity, true, 0.2, 50.0, false},
        {"minus infinity", 0.2, -kInfinity, true, 0.2, 50.0, false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ruler().SetPixelSize(c.start, false);
        StartCounting();
        const int step = Ruler().GetLabelStep();
        ASSERT_GE(step, 5) << "painted";
        Ruler().SetPixelSize(c.value, c.notify);
        // Sent, not posted: the parent has heard of it before the call returns.
        const bool told = c.changes && c.notify;
        ASSERT_EQ(m_dialog->notifications.size(), told ? 1U : 0U);
        if (told) {
            const Notification& notification = m_dialog->notifications.front();
            EXPECT_EQ(notification.id, kRulerId);
            EXPECT_EQ(notification.code, EN_UPDATE);
            EXPECT_EQ(notification.from, RulerWindow());
            EXPECT_DOUBLE_EQ(notification.pixelSize, c.size);
        }
        EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), c.size);
        EXPECT_DOUBLE_EQ(Ruler().GetTickSpacing(), c.spacing);
        EXPECT_EQ(Ruler().GetLabelStep(), c.changes ? -1 : step);
        Settle();
        EXPECT_EQ(m_dialog->ruler.paints, c.changes ? 1 : 0);
    }
}

TEST_F(CalibrationRulerHosting, WhatIsTypedInTheDotPitchBoxSetsTheSizeWithoutNotification)
{
    struct Case {
        const wchar_t* typed;
        double size;
    };
    const Case cases[] = {
        {L"0.25", 0.25}, {L"nan", 0.25}, {L"inf", 0.25}, {L"-inf", 0.25}, {L"0", 0.05}, {L"7.5", 5.0},
    };
    CalibrationDialog& dialog = Open();
    StartCounting();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::string(c.typed, c.typed + std::wcslen(c.typed)) << "\"");
        TypeDotPitch(c.typed);
        EXPECT_DOUBLE_EQ(Ruler().GetPixelSize(), c.size);
        EXPECT_TRUE(dialog.notifications.empty());
        Settle();
        EXPECT_GE(Ruler().GetLabelStep(), 5) << "painted";
    }
}

TEST(CalibrationRuler, TheLabelStepIsTheFirstMultipleOfFiveTicksWiderThanTheLabels)
{
    struct Case {
        double pixelSize;
        int labelRoom;
        int step;
    };
    const Case cases[] = {
        {0.165, 90, 5},                   // 5 ticks are 303 pixels
        {0.165, 303, 10},                 // 303 pixels are not more than 303
        {5.0, 90, 50},                    // 45 ticks of 2 pixels are 90, not more: no step up to 45 fits
        {5.0, 89, 45},    {0.05, 999, 5}, // 5 ticks of 200 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelSize << " mm, room " << c.labelRoom);
        CCalibrationRuler ruler;
        ruler.SetPixelSize(c.pixelSize, false);
        EXPECT_EQ(ruler.GetLabelStep(), -1);
        ruler.UpdateLabelStep(c.labelRoom);
        EXPECT_EQ(ruler.GetLabelStep(), c.step);
        // Kept until the pixel size changes again.
        ruler.UpdateLabelStep(1);
        EXPECT_EQ(ruler.GetLabelStep(), c.step);
    }
}

// W and H stand for the width of the vertical band and the height of the horizontal band, made
// from the size of "0000 mm" in the ruler's font.
TEST_F(CalibrationRulerHosting, BandsHoldTheWidestLabelInTheRulersFont)
{
    Open();
    const SIZE text = DefaultFontTextSize(L"0000 mm");
    ASSERT_GT(text.cx, 30);
    ASSERT_GT(text.cy, 0);
    const RECT horizontal = Ruler().GetBandSize(true);
    const RECT vertical = Ruler().GetBandSize(false);
    EXPECT_EQ(SidesOf(horizontal), (Sides{0, 0, text.cx, 2 * text.cy + 50}));
    EXPECT_EQ(SidesOf(vertical), (Sides{0, 0, 2 * text.cx + 50, std::max<LONG>(text.cy, 30)}));
}

// The dialog's limits are a sixth of its client size, less a band, plus 15: 720 x 480 leaves no
// room across (a sixth of 720 is less than the vertical band) and 80 - H + 15 down.
TEST_F(CalibrationRulerHosting, TheDialogLimitsTheOriginToASixthOfItsClientArea)
{
    Open(POINT{60, 50});
    const LONG height = Ruler().GetBandSize(true).bottom;
    ASSERT_GT(Ruler().GetBandSize(false).right, kClientWidth / 6);
    RECT placed{};
    ::GetClientRect(RulerWindow(), &placed);
    EXPECT_EQ(SidesOf(placed), (Sides{0, 0, kClientWidth, kClientHeight})) << "the ruler covers the client area";
    EXPECT_EQ(Ruler().GetOrigin(), CPoint(15, std::clamp<LONG>(kClientHeight / 6 - height + 15, 15, 50)));
}

TEST_F(CalibrationRulerHosting, LimitsKeepTheOriginWithinTheirSizeAndABandButAtLeast15)
{
    Open();
    const LONG width = Ruler().GetBandSize(false).right;
    const LONG height = Ruler().GetBandSize(true).bottom;
    struct Case {
        const char* what;
        SIZE limits;
        POINT origin;
        POINT expected;
    };
    const Case cases[] = {
        {"inside the limits", {width + 100, height + 100}, {60, 50}, {60, 50}},
        {"beyond the limits", {width + 100, height + 100}, {400, 300}, {115, 115}},
        {"never nearer than 15 to the left and top", {width + 100, height + 100}, {3, -20}, {15, 15}},
        {"15 and 16 are far enough", {width + 100, height + 100}, {15, 16}, {15, 16}},
        {"limits smaller than a band", {width - 10, height - 10}, {400, 300}, {15, 15}},
        {"limits of no size", {0, 0}, {200, 150}, {15, 15}},
        {"limits of negative size", {-50, -400}, {200, 150}, {15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd host;
        ASSERT_TRUE(host.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 700, 500}, m_dialog.get(), 2));
        CCalibrationRuler ruler;
        ASSERT_TRUE(ruler.Create(&host, RECT{0, 0, 600, 400}, 3));
        ruler.SetOriginLimits(c.limits);
        ruler.SetOrigin(c.origin);
        EXPECT_EQ(ruler.GetOrigin(), CPoint(c.expected)) << "limits first";
        // The other way round, as the dialog sets them.
        CCalibrationRuler other;
        ASSERT_TRUE(other.Create(&host, RECT{0, 0, 600, 400}, 4));
        other.SetOrigin(c.origin);
        other.SetOriginLimits(c.limits);
        EXPECT_EQ(other.GetOrigin(), CPoint(c.expected)) << "origin first";
        other.DestroyWindow();
        ruler.DestroyWindow();
        host.DestroyWindow();
    }
}

// Without limits the client area alone bounds the origin; the bands run across the whole client
// area through the origin, no wider than it.
TEST_F(CalibrationRulerHosting, WithoutLimitsTheBandsAndTheClientAreaPlaceTheOrigin)
{
    Open();
    const LONG width = Ruler().GetBandSize(false).right;
    const LONG height = Ruler().GetBandSize(true).bottom;
    struct Case {
        const char* what;
        SIZE client;
        POINT origin;
        POINT expected;
    };
    const Case cases[] = {
        {"free", {600, 400}, {200, 150}, {200, 150}},
        {"half a band from the right and bottom", {600, 400}, {590, 395}, {600 - width / 2, 400 - height / 2}},
        {"a client area smaller than the bands", {20, 20}, {100, 100}, {15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd host;
        ASSERT_TRUE(host.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 700, 500}, m_dialog.get(), 2));
        CCalibrationRuler ruler;
        ASSERT_TRUE(ruler.Create(&host, RECT{0, 0, c.client.cx, c.client.cy}, 3));
        ruler.SetOrigin(c.origin);
        const CPoint origin = ruler.GetOrigin();
        EXPECT_EQ(origin, CPoint(c.expected));
        const LONG bandHeight = std::min<LONG>(height, c.client.cy);
        const LONG bandWidth = std::min<LONG>(width, c.client.cx);
        EXPECT_EQ(SidesOf(ruler.GetHorizontalBand()),
                  (Sides{0, origin.y - bandHeight / 2, c.client.cx, origin.y - bandHeight / 2 + bandHeight}));
        EXPECT_EQ(SidesOf(ruler.GetVerticalBand()),
                  (Sides{origin.x - bandWidth / 2, 0, origin.x - bandWidth / 2 + bandWidth, c.client.cy}));
        ruler.DestroyWindow();
        host.DestroyWindow();
    }
}

}
