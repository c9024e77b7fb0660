// What the calibration ruler paints, probed on the headless screen: the ticks of both scales
// at their hand-worked offsets with the long and labelled ones, the labels, the dialog's
// background with the hot band 5 % lighter, and the grey of a disabled ruler.
#include "tests/measurements/calibration/CalibrationDialogScene.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += Pixel(FromOrigin(x, y)) != background ? 1 : 0;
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

TEST_F(CalibrationRulerPaint, LabelsStandUnderTheLabelledTicksOnly)
{
    Open();
    ASSERT_EQ(Ruler().GetLabelStep(), 5);
    const int labelHeight = DefaultFontTextSize(L"0").cy + 8;
    // Under the ticks of 50 and 100 mm ("50 mm" starts half the number's width left of its
    // tick), none under 40 mm.
    for (const int o : {303, 606})
        EXPECT_GT(CountMarks(RECT{o - 6, 22, o + 30, 22 + labelHeight}, kDialogBackground), 0) << o;
    EXPECT_EQ(CountMarks(RECT{242 - 6, 22, 242 + 30, 22 + labelHeight}, kDialogBackground), 0);
    // Right of the vertical ticks of 50 mm and nowhere near 40 mm.
    EXPECT_GT(CountMarks(RECT{22, 303 - 8, 60, 303 + 8}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{22, 242 - 8, 60, 242 + 8}, kDialogBackground), 0);
    // "0 mm" beside the diagonal's end.
    EXPECT_GT(CountMarks(RECT{22, 22, 50, 22 + labelHeight}, kDialogBackground), 0);

    // At 5 mm per pixel the ticks are 2 pixels apart. The step is the first multiple of five
    // ticks wider than the room of a label (twice "000 mm" in the dialog font), which is less
    // than 90 pixels: at most 45 ticks.
    Ruler().SetPixelSize(5.0, false);
    Repaint();
    SaveWhenAsked("calibration-ruler-5mm.png");
    EXPECT_EQ(Pixel(FromOrigin(2, -3)), Ink());
    EXPECT_EQ(Pixel(FromOrigin(3, -3)), kDialogBackground);
    EXPECT_EQ(Pixel(FromOrigin(10, -10)), Ink()) << "the long tick of 50 mm";
    const int step = Ruler().GetLabelStep();
    ASSERT_GE(step, 5);
    ASSERT_LE(step, 45);
    const SIZE digits = RegularFontTextSize(L"000");
    const SIZE unit = RegularFontTextSize(L" mm");
    const int room = 2 * (digits.cx + unit.cx);
    EXPECT_GT(2 * step, room);
    EXPECT_LE(2 * (step - 5), room);
    // Labels at each step of 2 * step pixels, nothing between.
    EXPECT_GT(CountMarks(RECT{2 * step - 8, 22, 2 * step + 30, 22 + labelHeight}, kDialogBackground), 0);
    EXPECT_GT(CountMarks(RECT{4 * step - 8, 22, 4 * step + 30, 22 + labelHeight}, kDialogBackground), 0);
    EXPECT_EQ(CountMarks(RECT{4 * step + 40, 22, 6 * step - 20, 22 + labelHeight}, kDialogBackground), 0);
}

TEST_F(CalibrationRulerPaint, TheHotBandIsTheDialogsBackground5PercentLighter)
{
    struct Case {
        COLORREF background;
        COLORREF hot;
    };
    const Case cases[] = {
        {RGB(240, 240, 240), RGB(252, 252, 252)},
        // 262.5 is limited to 255, 34.65 truncated to 34.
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

TEST_F(CalibrationRulerPaint, OutsideASkinnedDialogTheBackgroundIsTheButtonFace)
{
    Open();
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, m_dialog.get(), 2));
    ::SetWindowPos(host.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    CCalibrationRuler ruler;
    ASSERT_TRUE(ruler.Create(&host, RECT{0, 0, 400, 300}, 3));
    ruler.ShowWindow(SW_SHOW);
    Repaint();
    const POINT probe{165, 7};
    POINT inDialog = probe;
    ::MapWindowPoints(ruler.GetSafeHwnd(), m_dialog->GetSafeHwnd(), &inDialog, 1);
    COLORREF shown = CLR_INVALID;
    ASSERT_TRUE(m_host->ReadWindowPixel(m_dialog->GetSafeHwnd(), inDialog, shown));
    EXPECT_EQ(shown, ::GetSysColor(COLOR_BTNFACE));
    ruler.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(CalibrationRulerPaint, ADisabledRulerIsGrey)
{
    Open();
    ASSERT_NE(Grey(), Ink());
    const RECT zeroLabel{22, 22, 50, 22 + DefaultFontTextSize(L"0").cy + 8};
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
