// Text annotations drawn on the scene's surface and probed against rectangles worked out with the
// same GDI+ measurements: nothing without a style, turned and grown boxes, the largest font, a
// box shared among its lines, the two shadows, the anchor's text and leader, and the inputs that
// must draw nothing.
#include "tests/presentation/textobject/TextObjectScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace textobjecttest {

using presentation::CTextObject;
using presentation::GraphicTextStyle;

namespace {

bool IsReddish(COLORREF c)
{
    return GetRValue(c) > 128 && GetBValue(c) < 100 && GetGValue(c) < 100;
}
bool IsBluish(COLORREF c)
{
    return GetBValue(c) > 128 && GetRValue(c) < 100 && GetGValue(c) < 100;
}

}

class TextObjectDraw : public TextObjectScene {
protected:
    // The smallest rectangle around the pixels the test picks; empty when none.
    RECT InkBox(const std::function<bool(COLORREF)>& pick) const
    {
        RECT box{kWidth, kHeight, 0, 0};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (pick(surface->At(x, y))) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.right == 0 ? RECT{0, 0, 0, 0} : box;
    }
    RECT AnyInk() const { return surface->InkedBox(kWhite); }
    void Save(const std::string& name) const { gdiplustest::SavePicture(*surface, name); }
};

TEST_F(TextObjectDraw, WithoutAStyleOrATextNothingIsDrawn)
{
    TextObjectPtr text = MakeText(L"No style");
    SetBox(*text, {0.1, 0.1}, {0.5, 0.3});
    SetAnchor(*text, {0.8, 0.8}, true);
    text->textStyle.reset();
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    EXPECT_EQ(InkCount(), 0);

    TextObjectPtr empty = MakeText(L"");
    SetBox(*empty, {0.1, 0.1}, {0.5, 0.3});
    EXPECT_EQ(Draw(*empty), Gdiplus::Ok);
    EXPECT_EQ(InkCount(), 0);
}

TEST_F(TextObjectDraw, AnUnknownFaceFallsBackToTheGenericFamilyThenToTheInterfaceFace)
{
    // Narrow letters show the face: a monospaced one gives each the width of a wide letter.
    const auto inkWidth = [this](const std::wstring& face, const std::wstring& css, GpStatus& status) {
        surface->Fill(kWhite);
        TextObjectPtr text = MakeText(L"iiiiiiii");
        text->textStyle->fontName = face;
        text->textStyle->cssFontName = css;
        SetBox(*text, {0.1, 0.1}, {0.5, 0.3});
        status = Draw(*text);
        const RECT ink = AnyInk();
        return ink.right - ink.left;
    };
    GpStatus status = Gdiplus::Ok;
    const LONG proportional = inkWidth(L"Arial", L"", status);
    EXPECT_EQ(status, Gdiplus::Ok);
    const LONG monospaced = inkWidth(L"No Such Face", L"monospace", status);
    EXPECT_EQ(status, Gdiplus::FontFamilyNotFound); // the failed lookup is kept; the text is drawn
    const LONG fallback = inkWidth(L"No Such Face", L"", status);
    EXPECT_NE(status, Gdiplus::Ok);
    ASSERT_GT(proportional, 0);
    EXPECT_GT(monospaced, 2 * proportional);
    EXPECT_GT(fallback, 0);
    EXPECT_LT(fallback, monospaced / 2);
}

TEST_F(TextObjectDraw, ABoxEndingLeftOfAndBelowItsStartDrawsTurnedTextInsideIt)
{
    // Client (300, 100) to (250, 300): the text runs down from the top-left corner, its lines
    // stacking to the left.
    TextObjectPtr text = MakeText(L"Turned text");
    SetBox(*text, {0.5, 0.15}, {0.4, 0.65});
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-turned-box");
    const RECT ink = AnyInk();
    ASSERT_GT(ink.right, ink.left);
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_GE(ink.left, 250);
    EXPECT_LE(ink.right, 301);
    // The run starts higher by the face's descent at the drawing size (about 3 pixels at 15).
    EXPECT_GE(ink.top, 100 - 4);
    EXPECT_LE(ink.bottom, 440);
}

TEST_F(TextObjectDraw, ALeftJustifiedBoxGrowsToTheDisplayedAreasRightEdge)
{
    // Client (100, 80) to (200, 120): far too narrow for the text on one line.
    const std::wstring words = L"A left-justified text that runs on";
    TextObjectPtr text = MakeText(words);
    SetBox(*text, {0.1, 0.1}, {0.3, 0.2});
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-grown-box");
    const RECT ink = AnyInk();
    const GpRectF measured = Measure(words, 15, GpRectF(100, 80, 450, 480));
    EXPECT_GT(measured.Width, 100);
    EXPECT_LE(measured.Width, 450);
    EXPECT_NEAR(ink.left, 100, 2);
    EXPECT_GT(ink.right, 200);
    EXPECT_LE(ink.right, 100 + measured.Width + 1);
    // One line: the ink is no taller than one line of the font.
    EXPECT_LT(ink.bottom - ink.top, 20);
    EXPECT_GE(ink.top, 80);
}

TEST_F(TextObjectDraw, RightAndCentredBoxesGrowTowardsTheOtherSideAndPlaceTheirText)
{
    // Client (300, 80) to (400, 120). Right: the box grows left to 50 and the text ends at 400.
    // Centred: it grows by 150 on both sides, to 150 and 550, about the same middle 350.
    const struct {
        int justification;
        double inkRight;
        double inkMiddle;
    } cases[] = {{CTextObject::kJustifyRight, 400, -1}, {CTextObject::kJustifyCenter, -1, 350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "justification " << c.justification);
        surface->Fill(kWhite);
        TextObjectPtr text = MakeText(L"Placed by its justification");
        text->horizontalJustification = c.justification;
        SetBox(*text, {0.5, 0.1}, {0.7, 0.2});
        EXPECT_EQ(Draw(*text), Gdiplus::Ok);
        const RECT ink = AnyInk();
        ASSERT_GT(ink.right - ink.left, 100);
        if (c.inkRight > 0) {
            EXPECT_NEAR(ink.right, c.inkRight, 2);
        }
        if (c.inkMiddle > 0) {
            EXPECT_NEAR((ink.left + ink.right) / 2.0, c.inkMiddle, 2);
        }
    }
}

TEST_F(TextObjectDraw, TheFontIsAtMostThreePercentOfTheDisplayedAreasLargerSide)
{
    // A box of 400 pixels' height would take a font far larger than 15 pixels.
    TextObjectPtr text = MakeText(L"H");
    SetBox(*text, {0.1, 0.0}, {0.9, 1.0});
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    const RECT ink = AnyInk();
    const RECT reference = ReferenceInk(L"H", 15);
    ASSERT_GT(reference.bottom, reference.top);
    EXPECT_NEAR(ink.bottom - ink.top, reference.bottom - reference.top, 1);
    EXPECT_NEAR(ink.right - ink.left, reference.right - reference.left, 1);
}

TEST_F(TextObjectDraw, ABoxSharesItsHeightAmongItsLines)
{
    // Client (100, 80) to (300, 116): 12 pixels a line for three lines, which sizes the font
    // below the largest one, at 12 / (S s1 / E 1.2) 12 with the trial size s1 of 12 pixels.
    const std::wstring words = L"a\r\nb\nc";
    TextObjectPtr text = MakeText(words);
    SetBox(*text, {0.1, 0.1}, {0.5, 0.19});
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-three-lines");

    gdiplustest::Owned<GpFontFamily, GdipDeleteFontFamily> family;
    ASSERT_EQ(GdipCreateFontFamilyFromName(L"Arial", nullptr, family.out()), Gdiplus::Ok);
    UINT16 spacing = 0, emHeight = 0, descent = 0;
    ASSERT_EQ(GdipGetLineSpacing(family.get(), 0, &spacing), Gdiplus::Ok);
    ASSERT_EQ(GdipGetEmHeight(family.get(), 0, &emHeight), Gdiplus::Ok);
    ASSERT_EQ(GdipGetCellDescent(family.get(), 0, &descent), Gdiplus::Ok);
    const double size = 12.0 / (double(spacing) * 12.0 / emHeight * 1.2) * 12.0;
    ASSERT_LT(size, 14); // about 8.7 pixels for Arial's metrics; one line would take 15

    const RECT ink = AnyInk();
    const RECT reference = ReferenceInk(words, static_cast<float>(size));
    ASSERT_GT(reference.bottom, reference.top);
    EXPECT_NEAR(ink.bottom - ink.top, reference.bottom - reference.top, 1);
    EXPECT_NEAR(ink.right - ink.left, reference.right - reference.left, 1);
    // Below the box's top by a tenth of a line (the font is below the largest), raised by the
    // face's descent at the drawing size.
    const double top = 80 + 36 * 0.1 / 3 - double(descent) * size / emHeight;
    EXPECT_NEAR(ink.top, top + (reference.top - kReferenceTop), 1);
}

TEST_F(TextObjectDraw, ANormalShadowNeedsBothOffsets)
{
    TextObjectPtr text = MakeText(L"Shadowed");
    SetBox(*text, {0.1, 0.1}, {0.5, 0.3});
    // The offsets are in the anchor's units: the anchor's place is kept out of sight.
    SetAnchor(*text, {0.2, 0.2}, false);
    GraphicTextStyle& style = *text->textStyle;
    style.shadowStyle = 0;
    style.shadowColour = kBlue;
    style.shadowOffsetX = 0;
    style.shadowOffsetY = 0.005;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    EXPECT_GT(InkCount(), 0);
    EXPECT_EQ(InkBox(IsBluish).right, 0);

    // (0.004, 0.005) of the displayed area are (2, 2) pixels.
    surface->Fill(kWhite);
    style.shadowOffsetX = 0.004;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-normal-shadow");
    const RECT red = InkBox(IsReddish);
    const RECT blue = InkBox(IsBluish);
    ASSERT_GT(blue.right, blue.left);
    EXPECT_NEAR(blue.left - red.left, 2, 1);
    EXPECT_NEAR(blue.top - red.top, 2, 1);
    EXPECT_NEAR(blue.right - red.right, 2, 1);
}

TEST_F(TextObjectDraw, AnOutlinedShadowRingsTheGlyphsWithAPenAsWideAsTheOffset)
{
    TextObjectPtr text = MakeText(L"Outlined");
    SetBox(*text, {0.1, 0.1}, {0.5, 0.3});
    SetAnchor(*text, {0.2, 0.2}, false);
    GraphicTextStyle& style = *text->textStyle;
    style.shadowStyle = 1;
    style.shadowColour = kBlue;
    // (8, 8) pixels: a pen as wide as their distance, 11.3 pixels, reaching 5.7 beyond the
    // glyphs; their sum would reach 8, the larger alone 4.
    style.shadowOffsetX = 0.016;
    style.shadowOffsetY = 0.02;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-outlined-shadow");
    const RECT red = InkBox(IsReddish);
    const RECT blue = InkBox(IsBluish);
    ASSERT_GT(red.right, red.left);
    ASSERT_GT(blue.right, blue.left);
    // Half the pen lies outside the glyphs on every side.
    for (const LONG reach :
         {red.left - blue.left, blue.right - red.right, red.top - blue.top, blue.bottom - red.bottom})
        EXPECT_NEAR(reach, 5.66, 1.0);
}

TEST_F(TextObjectDraw, AnAnchorInTheLowerRightPutsTheTextAboveAndLeftWithALeader)
{
    // Anchor at client (450, 360); the label height 20 scales to 24 on the 480-pixel side.
    const std::wstring words = L"Anchored";
    TextObjectPtr text = MakeText(words);
    text->textStyle->fontHeight = 20;
    SetAnchor(*text, {0.8, 0.8}, true);
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    Save("text-anchor");

    const GpRectF measured = Measure(words, 24, GpRectF(450, 360, kWidth, kHeight));
    // Moved left and up by its size and then 25 pixels (5 % of 500) further.
    const GpRectF placed(450 - measured.Width - 25, 360 - measured.Height - 25, measured.Width, measured.Height);
    const RECT ink = InkBox(IsReddish);
    EXPECT_GE(ink.left, placed.X - 1);
    EXPECT_GE(ink.top, placed.Y - 1);
    EXPECT_LE(ink.right, 451);
    EXPECT_LE(ink.bottom, 361);
    // The glyphs keep inside their rectangle; only the leader reaches beyond it.
    int outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (IsReddish(surface->At(x, y)) && (x > placed.X + placed.Width + 1 || y > placed.Y + placed.Height + 1))
                ++outside;
    EXPECT_GT(outside, 20);

    const zolib::Point2 anchor{450, 360};
    const zolib::Point2 end = CTextObject::GetLeaderEnd(placed, anchor);
    const zolib::Point2 along = (end - anchor).Normalized();
    // The line halfway, and the two arms (5 pixels: 0.01 of 500) at 30 degrees either side.
    const zolib::Point2 middle = (anchor + end) / 2;
    EXPECT_TRUE(IsReddish(surface->At(int(std::lround(middle.x)), int(std::lround(middle.y)))));
    for (const double sine : {0.5, -0.5}) {
        const zolib::Point2 arm{along.x * 0.866025403784439 - along.y * sine,
                                along.x * sine + along.y * 0.866025403784439};
        const zolib::Point2 probe = anchor + arm * 4.0;
        EXPECT_TRUE(IsReddish(surface->At(int(std::lround(probe.x)), int(std::lround(probe.y)))))
            << probe.x << "," << probe.y;
    }

    // Apart from the leader the ink is the text as GDI+ draws it, moved to the placed rectangle:
    // it ends the whole gap short of the anchor.
    const RECT glyphs = InkApartFromLeader(anchor, end, 5);
    const RECT reference = ReferenceInk(words, 24);
    EXPECT_NEAR(glyphs.right, reference.right - kReferenceLeft + placed.X, 1);
    EXPECT_NEAR(glyphs.bottom, reference.bottom - kReferenceTop + placed.Y, 1);
    EXPECT_NEAR(glyphs.left, reference.left - kReferenceLeft + placed.X, 1);
    EXPECT_NEAR(glyphs.top, reference.top - kReferenceTop + placed.Y, 1);
}

TEST_F(TextObjectDraw, ALeaderOfNoLengthGetsNoArms)
{
    // The point lies on the first candidate, four fifths along the top edge.
    presentation::AnnotationGraphics target(graphics->get());
    CTextObject::DrawLeader(target, view, GpRectF(100, 100, 50, 20), zolib::Point2{140, 100}, 0xFFFF0000u);
    EXPECT_EQ(target.GetStatus(), Gdiplus::Ok);
    const RECT ink = AnyInk();
    EXPECT_LE(ink.right - ink.left, 2);
    EXPECT_LE(ink.bottom - ink.top, 2);
    if (ink.right > ink.left) {
        EXPECT_NEAR(ink.left, 140, 1);
        EXPECT_NEAR(ink.top, 100, 1);
    }
}

TEST_F(TextObjectDraw, ABoxWithoutHeightDrawsNothingAndHandsNoInvalidSize)
{
    TextObjectPtr text = MakeText(L"Flat");
    SetBox(*text, {0.1, 0.3}, {0.5, 0.3});
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    EXPECT_EQ(InkCount(), 0);
}

TEST_F(TextObjectDraw, ADisplayedAreaWithoutExtentSizesNoFont)
{
    // The displayed area shrunk to a point, as a view without image maps it, leaves no largest
    // font; a box in units the view does not map keeps its height and must not size one of 0.
    view.size = {0, 0};
    TextObjectPtr text = MakeText(L"No area");
    SetBox(*text, {100, 100}, {300, 150});
    text->boundingBoxUnits = presentation::kUnitsMatrix;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    EXPECT_EQ(InkCount(), 0);
}

TEST_F(TextObjectDraw, PointsThatAreNotFiniteDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const zolib::Point2 corner : {zolib::Point2{nan, 0.1}, zolib::Point2{0.1, infinity}}) {
        TextObjectPtr box = MakeText(L"Nowhere");
        SetBox(*box, corner, {0.5, 0.3});
        SetAnchor(*box, {0.8, 0.8}, true);
        box->textStyle->fontHeight = 20;
        EXPECT_EQ(Draw(*box), Gdiplus::Ok);
        EXPECT_EQ(InkCount(), 0);
    }
    TextObjectPtr anchor = MakeText(L"Nowhere");
    anchor->textStyle->fontHeight = 20;
    SetAnchor(*anchor, {-infinity, 0.8}, true);
    EXPECT_EQ(Draw(*anchor), Gdiplus::Ok);
    EXPECT_EQ(InkCount(), 0);
}

TEST_F(TextObjectDraw, TheMostNegativeFontSizeIsHeldToTheLargestInt)
{
    TextObjectPtr text = MakeText(L"Huge");
    text->textStyle->fontHeight = INT_MIN;
    SetAnchor(*text, {0.8, 0.8}, true);
    // Scaled for the view it exceeds any int: the label height cannot be computed, no font is made.
    EXPECT_EQ(text->textStyle->GetFontHeight(view), 0);
    Draw(*text);
    EXPECT_EQ(InkCount(), 0);
}

}
