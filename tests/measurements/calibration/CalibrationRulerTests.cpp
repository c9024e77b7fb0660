// The calibration ruler's state and hosting: the window it makes, the pixel size with its clamp,
// its refusal of sizes that are no numbers and its notifications, the label step, and the origin
// kept inside its limits and the client area with the two bands around it, repainted when a
// resize moves it.
#include "platform/gdi/SystemColors.h"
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

// The headless screen's default font, which the ruler is left with, measures "0000 mm" as
// 45 x 13 pixels: the horizontal band is 45 wide (at least 30) and 2 * 13 + 50 = 76 high, the
// vertical band 2 * 45 + 50 = 140 wide and 30 high (13 is less than 30). Half bands: 70 and 38.
TEST_F(CalibrationRulerHosting, BandsHoldTheWidestLabelInTheRulersFont)
{
    Open();
    ASSERT_EQ(DefaultFontTextSize(L"0000 mm").cx, 45);
    ASSERT_EQ(DefaultFontTextSize(L"0000 mm").cy, 13);
    EXPECT_EQ(SidesOf(Ruler().GetBandSize(true)), (Sides{0, 0, 45, 76}));
    EXPECT_EQ(SidesOf(Ruler().GetBandSize(false)), (Sides{0, 0, 140, 30}));
}

// The dialog's limits are a sixth of its client size, less a band, plus 15: 720 x 480 leaves no
// room across (120 - 140 + 15 is below 15) and 80 - 76 + 15 = 19 down.
TEST_F(CalibrationRulerHosting, TheDialogLimitsTheOriginToASixthOfItsClientArea)
{
    Open(POINT{60, 50});
    RECT placed{};
    ::GetClientRect(RulerWindow(), &placed);
    EXPECT_EQ(SidesOf(placed), (Sides{0, 0, kClientWidth, kClientHeight})) << "the ruler covers the client area";
    EXPECT_EQ(Ruler().GetOrigin(), CPoint(15, 19));
}

// Limits of 240 x 176 hold the origin at 240 - 140 + 15 = 115 and 176 - 76 + 15 = 115.
TEST_F(CalibrationRulerHosting, LimitsKeepTheOriginWithinTheirSizeAndABandButAtLeast15)
{
    Open();
    struct Case {
        const char* what;
        SIZE limits;
        POINT origin;
        POINT expected;
    };
    const Case cases[] = {
        {"inside the limits", {240, 176}, {60, 50}, {60, 50}},
        {"beyond the limits", {240, 176}, {400, 300}, {115, 115}},
        {"never nearer than 15 to the left and top", {240, 176}, {3, -20}, {15, 15}},
        {"15 and 16 are far enough", {240, 176}, {15, 16}, {15, 16}},
        {"limits smaller than a band", {130, 66}, {400, 300}, {15, 15}},
        {"limits of no size", {0, 0}, {200, 150}, {15, 15}},
        {"limits of negative size", {-50, -400}, {200, 150}, {15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto first = StandaloneRuler(SIZE{600, 400});
        first->ruler.SetOriginLimits(c.limits);
        first->ruler.SetOrigin(c.origin);
        EXPECT_EQ(first->ruler.GetOrigin(), CPoint(c.expected)) << "limits first";
        // The other way round, as the dialog sets them.
        const auto second = StandaloneRuler(SIZE{600, 400});
        second->ruler.SetOrigin(c.origin);
        second->ruler.SetOriginLimits(c.limits);
        EXPECT_EQ(second->ruler.GetOrigin(), CPoint(c.expected)) << "origin first";
    }
}

// Without limits the client area alone bounds the origin; the bands run across the whole client
// area through the origin, no wider than it.
TEST_F(CalibrationRulerHosting, WithoutLimitsTheBandsAndTheClientAreaPlaceTheOrigin)
{
    Open();
    struct Case {
        const char* what;
        SIZE client;
        POINT origin;
        POINT expected;
        Sides horizontal;
        Sides vertical;
    };
    const Case cases[] = {
        {"free", {600, 400}, {200, 150}, {200, 150}, {0, 112, 600, 188}, {130, 0, 270, 400}},
        {"half a band from the right and bottom",
         {600, 400},
         {590, 395},
         {530, 362},
         {0, 324, 600, 400},
         {460, 0, 600, 400}},
        // The bands shrink to the 20 pixels there are, centred on the origin at the inset.
        {"a client area smaller than the bands", {20, 20}, {100, 100}, {15, 15}, {0, 5, 20, 25}, {5, 0, 25, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lone = StandaloneRuler(c.client);
        lone->ruler.SetOrigin(c.origin);
        EXPECT_EQ(lone->ruler.GetOrigin(), CPoint(c.expected));
        EXPECT_EQ(SidesOf(lone->ruler.GetHorizontalBand()), c.horizontal);
        EXPECT_EQ(SidesOf(lone->ruler.GetVerticalBand()), c.vertical);
    }
}

// A shrink from 720 x 480 to 300 x 200 moves the origin from (400, 300) to (300 - 70, 200 - 38).
// The host resizes the ruler without asking for a repaint, so only the ruler's own invalidation
// brings the new picture.
TEST_F(CalibrationRulerHosting, AResizeThatMovesTheOriginRepaints)
{
    Open();
    const auto lone = StandaloneRuler(SIZE{kClientWidth, kClientHeight});
    const HWND ruler = lone->ruler.GetSafeHwnd();
    lone->ruler.SetOrigin(POINT{400, 300});
    ASSERT_EQ(lone->ruler.GetOrigin(), CPoint(400, 300));
    Repaint();
    const COLORREF ink = GetGlobalData().clrBtnText;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ASSERT_EQ(Pixel(ruler, POINT{100, 300}), ink) << "the base line before";
    ASSERT_EQ(Pixel(ruler, POINT{100, 162}), face);

    lone->ruler.paints = 0;
    ::MoveWindow(ruler, 0, 0, 300, 200, FALSE);
    EXPECT_EQ(lone->ruler.GetOrigin(), CPoint(230, 162));
    ::UpdateWindow(ruler);
    EXPECT_EQ(lone->ruler.paints, 1);
    EXPECT_EQ(Pixel(ruler, POINT{100, 162}), ink) << "the new horizontal base line";
    EXPECT_EQ(Pixel(ruler, POINT{230, 40}), ink) << "the new vertical base line";
    EXPECT_EQ(Pixel(ruler, POINT{230 - 61, 162 - 3}), ink) << "the new tick of -10 mm";
}
}
