// What the calibration ruler paints, probed on the headless screen: the ticks of both scales
// at their hand-worked offsets with the long and labelled ones, the labels, the dialog's
// background with the hot band 5 % lighter, and the grey of a disabled ruler.
#include "tests/measurements/calibration/CalibrationDialogScene.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace calibrationtest {

namespace {

constexpr COLORREF kDialogBackground = CSkinnedDialog::kNormalBackgroundColor;

// (int)(l * 10 / 0.165 + 0.5) for l = 1 to 11: the ticks of 10 to 110 mm at 0.165 mm per pixel,
// 60 or 61 pixels apart.
constexpr int kTickOffsets[] = {61, 121, 182, 242, 303, 364, 424, 485, 545, 606, 667};

class CalibrationRulerPaint : public CalibrationDialogScene {
protected:
    COLORREF Ink() const { return GetGlobalData().clrBtnText; }
    COLORREF Grey() const { return GetGlobalData().clrGrayedText; }
    // The pixels of `area` (from the origin) that are not the background.
    int CountMarks(const RECT& area, COLORREF background) const
    {
        const CPoint origin = Ruler().GetOrigin();
        return CountMarks(
            RulerWindow(),
            RECT{origin.x + area.left, origin.y + area.top, origin.x + area.right, origin.y + area.bottom}, background);
    }
    // The pixels of `area` (client coordinates of `window`) that are not the background.
    int CountMarks(HWND window, const RECT& area, COLORREF background) const
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(window, POINT{x, y}) != background ? 1 : 0;
        return count;
    }
    // The darkest pixel of `area` (from the origin) as the sum of its channels: texts are
    // smoothed, so their colour shows as the darkest of their pixels.
    int Darkest(const RECT& area) const
    {
        int darkest = 3 * 255;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                darkest = std::min(darkest, Brightness(Pixel(FromOrigin(x, y))));
        return darkest;
    }
    static int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }
};

}

TEST_F(CalibrationRulerPaint, TicksLieEveryCentimetreWithLongAndLabelledOnesEvery5)
{
    Open();
    SaveWhenAsked("calibration-ruler.png");
    ASSERT_EQ(Ruler().GetOrigin(), CPoint(15, 15));
    ASSERT_NE(Ink(), kDialogBackground);
    const int verticalReach = kClientHeight - 15;
    for (std::size_t index = 0; index < std::size(kTickOffsets); ++index) {
        const int l = static_cast<int>(index) + 1;
        const int o = kTickOffsets[index];
        const bool fifth = l % 5 == 0;
        SCOPED_TRACE(testing::Message() << 10 * l << " mm at " << o);
        const COLORREF longTick = fifth ? Ink() : kDialogBackground;
        // 12 pixels for a long tick, 7 for a short one, not one more.
        const int t = fifth ? 12 : 7;
        EXPECT_EQ(Pixel(FromOrigin(o, -t)), Ink());
        EXPECT_EQ(Pixel(FromOrigin(o, -t - 1)), kDialogBackground);
        // Horizontal scale: the tick rises above the base line, a labelled one also runs down
        // to its label.
        EXPECT_EQ(Pixel(FromOrigin(o, -3)), Ink());
        EXPECT_EQ(Pixel(FromOrigin(o - 1, -3)), kDialogBackground);
        EXPECT_EQ(Pixel(FromOrigin(o + 1, -3)), kDialogBackground);
        EXPECT_EQ(Pixel(FromOrigin(o, -10)), longTick);
        EXPECT_EQ(Pixel(FromOrigin(o, 5)), longTick);
        EXPECT_EQ(Pixel(FromOrigin(o, 0)), Ink()) << "the base line";
        if (o > verticalReach)
            continue;
        // Vertical scale: the same turned, to the left of the base line and right to the label.
        EXPECT_EQ(Pixel(FromOrigin(-t, o)), Ink());
        EXPECT_EQ(Pixel(FromOrigin(-t - 1, o)), kDialogBackground);
        EXPECT_EQ(Pixel(FromOrigin(-3, o)), Ink());
        EXPECT_EQ(Pixel(FromOrigin(-3, o - 1)), kDialogBackground);
        EXPECT_EQ(Pixel(FromOrigin(-3, o + 1)), kDialogBackground);
        EXPECT_EQ(Pixel(FromOrigin(-10, o)), longTick);
        EXPECT_EQ(Pixel(FromOrigin(5, o)), longTick);
        EXPECT_EQ(Pixel(FromOrigin(0, o)), Ink()) << "the base line";
    }
    // No zero tick beside the crossing.
    EXPECT_EQ(Pixel(FromOrigin(-3, -3)), kDialogBackground);
    EXPECT_EQ(Pixel(FromOrigin(3, -3)), kDialogBackground);
    // The diagonal from the origin.
    EXPECT_EQ(Pixel(FromOrigin(8, 8)), Ink());
    EXPECT_EQ(Pixel(FromOrigin(15, 15)), Ink());
    EXPECT_EQ(Pixel(FromOrigin(16, 16)), kDialogBackground);
}

// In the regular dialog font "50" and "100" are 14 and 21 pixels wide, "50 mm" 14 high; the
// label room is 2 * ("000" 21 + " mm" 23) = 88.
TEST_F(CalibrationRulerPaint, LabelsStandUnderTheLabelledTicksOnly)
{
    Open();
    ASSERT_EQ(Ruler().GetLabelStep(), 5);
    ASSERT_EQ(RegularFontTextSize(L"50").cx, 14);
    ASSERT_EQ(RegularFontTextSize(L"100").cx, 21);
    ASSERT_EQ(RegularFontTextSize(L"50 mm").cy, 14);
    const int labelHeight = RegularFontTextSize(L"0").cy + 8;
    // Under the ticks of 50 and 100 mm, 12 + 10 below the base line, none under 40 mm.
    for (const int o : {303, 606})
        EXPECT_GT(CountMarks(RECT{o - 6, 22, o + 30, 22 + labelHeight}, kDialogBackground), 0) << o;
    EXPECT_EQ(CountMarks(RECT{242 - 6, 22, 242 + 30, 22 + labelHeight}, kDialogBackground), 0);
    // The number is centred on its tick: "50 mm" starts 7 pixels left of 303, "100 mm" 10 left
    // of 606, and nothing is written in the 4 pixels before.
    struct Centred {
        int offset;
        int halfNumber;
    };
    for (const Centred c : {Centred{303, 7}, Centred{606, 10}}) {
        SCOPED_TRACE(c.offset);
        const int left = c.offset - c.halfNumber;
        EXPECT_GT(CountMarks(RECT{left, 22, c.offset, 22 + labelHeight}, kDialogBackground), 0);
        EXPECT_EQ(CountMarks(RECT{left - 4, 22, left, 22 + labelHeight}, kDialogBackground), 0);
    }
    // Right of the vertical ticks of 50 mm and nowhere near 40 mm.
    EXPECT_GT(CountMarks(RECT{22, 303 - 8, 60, 303 + 8}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{22, 242 - 8, 60, 242 + 8}, kDialogBackground), 0);
    // Centred on the tick as well: "50 mm" starts 7 rows above 303.
    EXPECT_GT(CountMarks(RECT{22, 303 - 7, 60, 303}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{22, 303 - 11, 60, 303 - 7}, kDialogBackground), 0);
    // "0 mm" beside the diagonal's end.
    EXPECT_GT(CountMarks(RECT{22, 22, 50, 22 + labelHeight}, kDialogBackground), 0);

    // At 5 mm per pixel the ticks are 2 pixels apart: 45 of them are 90 pixels, the first
    // multiple of five ticks wider than the room of 88.
    Ruler().SetPixelSize(5.0, false);
    Repaint();
    SaveWhenAsked("calibration-ruler-5mm.png");
    EXPECT_EQ(Pixel(FromOrigin(2, -3)), Ink());
    EXPECT_EQ(Pixel(FromOrigin(3, -3)), kDialogBackground);
    EXPECT_EQ(Pixel(FromOrigin(10, -10)), Ink()) << "the long tick of 50 mm";
    const int step = 45;
    EXPECT_EQ(Ruler().GetLabelStep(), step);
    // Labels at each step of 2 * step pixels, nothing between.
    EXPECT_GT(CountMarks(RECT{2 * step - 8, 22, 2 * step + 30, 22 + labelHeight}, kDialogBackground), 0);
    EXPECT_GT(CountMarks(RECT{4 * step - 8, 22, 4 * step + 30, 22 + labelHeight}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{4 * step + 40, 22, 6 * step - 20, 22 + labelHeight}, kDialogBackground), 0);
}

// At 1 mm per pixel the ticks are 10 pixels apart, and 5 of them (50 pixels) do not clear the
// label room of 88 pixels. So every tenth tick is labelled, and the long tick of 50 mm has no
// label and no extension.
TEST_F(CalibrationRulerPaint, ALongTickNeedNotBeLabelled)
{
    Open();
    Ruler().SetPixelSize(1.0, false);
    Repaint();
    SaveWhenAsked("calibration-ruler-1mm.png");
    ASSERT_EQ(Ruler().GetLabelStep(), 10);
    const int labelHeight = RegularFontTextSize(L"0").cy + 8;
    EXPECT_EQ(Pixel(FromOrigin(50, -12)), Ink()) << "long";
    EXPECT_EQ(Pixel(FromOrigin(50, -13)), kDialogBackground);
    EXPECT_EQ(Pixel(FromOrigin(50, 5)), kDialogBackground) << "not extended";
    EXPECT_EQ(Pixel(FromOrigin(100, 5)), Ink()) << "extended to its label";
    EXPECT_EQ(Pixel(FromOrigin(5, 50)), kDialogBackground);
    EXPECT_EQ(Pixel(FromOrigin(5, 100)), Ink());
    // "100 mm" from 100 - 10; no "50 mm" from 50 - 7 to 50 - 7 + 37, right of "0 mm" (22 to
    // 22 + 30).
    EXPECT_GT(CountMarks(RECT{90, 22, 100, 22 + labelHeight}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{56, 22, 88, 22 + labelHeight}, kDialogBackground), 0);
}

// Ticks on the far side of the origin reach as far as the longer side does. At (400, 300) in
// 720 x 480 the horizontal reach is 400, more than the 320 to the right, and the vertical one
// 300, more than the 180 below; at (400, 440) the vertical reach is 440.
TEST_F(CalibrationRulerPaint, TheScalesRunOnBothSidesOfTheOrigin)
{
    struct Tick {
        int offset;
        bool isLong;
        bool labelled;
    };
    struct Case {
        POINT origin;
        std::vector<Tick> horizontal; // drawn at X0 - offset
        std::vector<Tick> vertical;   // drawn at Y0 - offset
    };
    const Case cases[] = {
        {{400, 300},
         {{61, false, false}, {303, true, true}, {364, false, false}},
         {{61, false, false}, {242, false, false}}},
        {{400, 440}, {}, {{303, true, true}, {364, false, false}, {424, false, false}}},
    };
    Open();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF ink = Ink();
    const int labelHeight = RegularFontTextSize(L"0").cy + 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << "," << c.origin.y);
        const auto lone = StandaloneRuler(SIZE{kClientWidth, kClientHeight});
        const HWND ruler = lone->ruler.GetSafeHwnd();
        lone->ruler.SetOrigin(c.origin);
        ASSERT_EQ(lone->ruler.GetOrigin(), CPoint(c.origin));
        Repaint();
        const int x0 = c.origin.x;
        const int y0 = c.origin.y;
        for (const Tick& tick : c.horizontal) {
            SCOPED_TRACE(testing::Message() << "-" << tick.offset << " across");
            const int x = x0 - tick.offset;
            const int t = tick.isLong ? 12 : 7;
            EXPECT_EQ(Pixel(ruler, POINT{x, y0 - 3}), ink);
            EXPECT_EQ(Pixel(ruler, POINT{x - 1, y0 - 3}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x + 1, y0 - 3}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x, y0 - t}), ink);
            EXPECT_EQ(Pixel(ruler, POINT{x, y0 - t - 1}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x, y0 + 5}), tick.labelled ? ink : face);
            if (tick.labelled) {
                // "50 mm" from 7 pixels left of its tick.
                const int top = y0 + t + 10;
                EXPECT_GT(CountMarks(ruler, RECT{x - 7, top, x, top + labelHeight}, face), 0);
                EXPECT_EQ(CountMarks(ruler, RECT{x - 11, top, x - 7, top + labelHeight}, face), 0);
            }
        }
        for (const Tick& tick : c.vertical) {
            SCOPED_TRACE(testing::Message() << "-" << tick.offset << " down");
            const int y = y0 - tick.offset;
            const int t = tick.isLong ? 12 : 7;
            EXPECT_EQ(Pixel(ruler, POINT{x0 - 3, y}), ink);
            EXPECT_EQ(Pixel(ruler, POINT{x0 - 3, y - 1}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x0 - 3, y + 1}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x0 - t, y}), ink);
            EXPECT_EQ(Pixel(ruler, POINT{x0 - t - 1, y}), face);
            EXPECT_EQ(Pixel(ruler, POINT{x0 + 5, y}), tick.labelled ? ink : face);
            if (tick.labelled) {
                // "50 mm" from 7 rows above its tick.
                const int left = x0 + t + 10;
                EXPECT_GT(CountMarks(ruler, RECT{left, y - 7, left + 40, y}, face), 0);
                EXPECT_EQ(CountMarks(ruler, RECT{left, y - 11, left + 40, y - 7}, face), 0);
            }
        }
        if (c.origin.y == 300)
            SaveWhenAsked("calibration-ruler-mirrored.png");
    }
}

TEST_F(CalibrationRulerPaint, TheHotBandIsTheDialogsBackground5PercentLighter)
{
    struct Case {
        COLORREF background;
        COLORREF hot;
    };
    const Case cases[] = {
        {RGB(240, 240, 240), RGB(252, 252, 252)},
        // Red 250 x 1.05 = 262.5 is limited to 255; blue 33 x 1.05 = 34.65 is truncated to 34.
        {RGB(250, 100, 33), RGB(255, 105, 34)},
        {RGB(20, 200, 243), RGB(21, 210, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background);
        CalibrationDialog& dialog = Open();
        dialog.CDialogEx::SetBackgroundColor(c.background, TRUE);
        Repaint();
        // Between ticks above the horizontal base line, and right of the vertical one.
        const POINT horizontal = FromOrigin(150, -8);
        const POINT vertical = FromOrigin(30, 150);
        EXPECT_EQ(Pixel(horizontal), c.background);
        EXPECT_EQ(Pixel(vertical), c.background);
        MoveTo(horizontal);
        Repaint();
        EXPECT_EQ(Pixel(horizontal), c.hot);
        EXPECT_EQ(Pixel(vertical), c.background);
        EXPECT_EQ(Pixel(FromOrigin(150, Ruler().GetBandSize(true).bottom)), c.background) << "below the band";
        MoveTo(vertical);
        Repaint();
        EXPECT_EQ(Pixel(horizontal), c.background);
        EXPECT_EQ(Pixel(vertical), c.hot);
        if (c.background == RGB(250, 100, 33))
            SaveWhenAsked("calibration-ruler-hot.png");
    }
}

// The skinned dialog further up is given a background of its own, which its ruler shows: a ruler
// whose parent is a plain window keeps the button face all the same.
TEST_F(CalibrationRulerPaint, OutsideASkinnedDialogTheBackgroundIsTheButtonFace)
{
    constexpr COLORREF kOrange = RGB(250, 100, 33);
    CalibrationDialog& dialog = Open();
    ASSERT_NE(::GetSysColor(COLOR_BTNFACE), kOrange);
    dialog.CDialogEx::SetBackgroundColor(kOrange, TRUE);
    const auto lone = StandaloneRuler(SIZE{400, 300});
    Repaint();
    EXPECT_EQ(Pixel(lone->ruler.GetSafeHwnd(), POINT{165, 7}), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(POINT{500, 7}), kOrange) << "the dialog's own ruler, beside the plain window";
}

TEST_F(CalibrationRulerPaint, ADisabledRulerIsGrey)
{
    Open();
    ASSERT_NE(Grey(), Ink());
    const RECT zeroLabel{22, 22, 50, 22 + RegularFontTextSize(L"0").cy + 8};
    ASSERT_LT(Brightness(Ink()), Brightness(Grey()));
    ASSERT_LT(Brightness(Grey()), Brightness(kDialogBackground));
    EXPECT_LT(Darkest(zeroLabel), Brightness(Grey())) << "enabled";
    m_dialog->ruler.paints = 0;
    ::EnableWindow(RulerWindow(), FALSE);
    ::UpdateWindow(m_dialog->GetSafeHwnd());
    EXPECT_EQ(m_dialog->ruler.paints, 1) << "disabling repaints";
    SaveWhenAsked("calibration-ruler-disabled.png");
    EXPECT_EQ(Pixel(FromOrigin(303, -10)), Grey());
    EXPECT_EQ(Pixel(FromOrigin(-10, 303)), Grey());
    EXPECT_EQ(Pixel(FromOrigin(8, 8)), Grey());
    EXPECT_GE(Darkest(zeroLabel), Brightness(Grey()));
    EXPECT_LT(Darkest(zeroLabel), Brightness(kDialogBackground)) << "still written";
    ::EnableWindow(RulerWindow(), TRUE);
    ::UpdateWindow(m_dialog->GetSafeHwnd());
    EXPECT_EQ(Pixel(FromOrigin(303, -10)), Ink());
}

}
