// Which side of its anchor a text keeps, on a mirrored view and when it is right-aligned, and a
// shadow style that names no shadow: the text is drawn as without one.
#include "tests/presentation/textobject/TextObjectScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace textobjecttest {

namespace {

// The scene's view with the image mirrored left to right: DISPLAY x = 0 lies at client x = 550.
class MirroredTextView : public TextView {
public:
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int) override
    {
        return {origin.x + (1 - point.x) * size.x, origin.y + point.y * size.y};
    }
};

}

using TextObjectSide = TextObjectScene;

TEST_F(TextObjectSide, OnAMirroredViewTheTextStillKeepsItsGapFromTheAnchor)
{
    MirroredTextView mirrored;
    ASSERT_TRUE(mirrored.Create(nullptr, L"", WS_POPUP, RECT{0, 0, kWidth, kHeight}, nullptr, 0x5151));
    // DISPLAY (0.2, 0.8) is client (450, 360): the lower right quarter, so the text goes above and
    // left of it, 25 pixels away although DISPLAY x grows leftwards here.
    TextObjectPtr text = MakeText(L"Mirrored");
    text->textStyle->fontHeight = 20;
    SetAnchor(*text, {0.2, 0.8}, true);
    presentation::AnnotationGraphics target(graphics->get());
    text->Draw(target, mirrored, false);
    mirrored.DestroyWindow();
    EXPECT_EQ(target.GetStatus(), Gdiplus::Ok);
    gdiplustest::SavePicture(*surface, "text-anchor-mirrored");

    // The leader ends at the anchor; nothing reaches right of or below it.
    const RECT ink = surface->InkedBox(kWhite);
    ASSERT_GT(ink.right, ink.left);
    EXPECT_LE(ink.right, 452);
    EXPECT_LE(ink.bottom, 362);
    EXPECT_LT(ink.left, 450 - 25);

    // Apart from the leader the ink is the text as GDI+ draws it, above and left of the anchor by
    // its size and the whole gap.
    const GpRectF measured = Measure(L"Mirrored", 24, GpRectF(450, 360, kWidth, kHeight));
    const GpRectF placed(450 - measured.Width - 25, 360 - measured.Height - 25, measured.Width, measured.Height);
    const zolib::Point2 anchor{450, 360};
    const RECT glyphs = InkApartFromLeader(anchor, presentation::CTextObject::GetLeaderEnd(placed, anchor), 5);
    const RECT reference = ReferenceInk(L"Mirrored", 24);
    EXPECT_NEAR(glyphs.right, reference.right - kReferenceLeft + placed.X, 1);
    EXPECT_NEAR(glyphs.bottom, reference.bottom - kReferenceTop + placed.Y, 1);
    EXPECT_NEAR(glyphs.left, reference.left - kReferenceLeft + placed.X, 1);
}

TEST_F(TextObjectSide, ARightAlignedTextStartsAtItsAnchor)
{
    // DISPLAY (0.2, 0.2) is client (150, 120), in the upper left quarter: the text starts there,
    // not at the far side of the client width it was measured in.
    TextObjectPtr text = MakeText(L"Right");
    text->textStyle->fontHeight = 20;
    text->horizontalJustification = presentation::CTextObject::kJustifyRight;
    SetAnchor(*text, {0.2, 0.2}, false);
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    gdiplustest::SavePicture(*surface, "text-anchor-right-aligned");
    const RECT ink = surface->InkedBox(kWhite);
    ASSERT_GT(ink.right, ink.left);
    EXPECT_NEAR(ink.left, 150, 3);
    EXPECT_NEAR(ink.top, 120, 8);
    EXPECT_LT(ink.right, 150 + 100);
}

TEST_F(TextObjectSide, AShadowStyleThatIsNoShadowDrawsThePlainText)
{
    TextObjectPtr text = MakeText(L"Plain");
    SetBox(*text, {0.1, 0.1}, {0.5, 0.3});
    SetAnchor(*text, {0.2, 0.2}, false);
    presentation::GraphicTextStyle& style = *text->textStyle;
    style.shadowColour = kBlue;
    style.shadowOffsetX = 0.004;
    style.shadowOffsetY = 0.005;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    const std::vector<std::uint32_t> plain(surface->Bits(), surface->Bits() + kWidth * kHeight);
    ASSERT_GT(InkCount(), 0);

    surface->Fill(kWhite);
    style.shadowStyle = 3;
    EXPECT_EQ(Draw(*text), Gdiplus::Ok);
    int differing = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        differing += surface->Bits()[i] != plain[std::size_t(i)] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}
