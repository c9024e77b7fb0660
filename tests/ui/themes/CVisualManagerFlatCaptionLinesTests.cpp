// The flat manager's caption-button glyphs where the resource module has no caption-button
// style: drawn with lines, sized and weighted by the interface scale, coloured by state.
//
// The suite installs its module before any caption-button style is asked for, and its manager's
// resting glyph colour is its own: the thread's renderer cache would otherwise hand out a style
// loaded earlier from the English pack.
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/InterfaceScale.h"
#include "tests/ui/controls/StyleBytes.h"
#include "tests/ui/themes/FlatCaptionManager.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace flatmanagerlinestest {

using namespace flatmanagertest;

constexpr COLORREF kRestingGlyph = RGB(0, 0, 1);

class LineGlyphManager : public FlatCaptionManager {
public:
    LineGlyphManager()
    {
        SetCaptionColor(kButtonCaption);
        m_clrActiveGlyph = kRestingGlyph;
    }
};

class FlatManagerCaptionLines : public ::testing::Test {
protected:
    styletest::CurrentModule m_module{{styletest::StyleResource(
        L"SOME_OTHER_STYLE",
        styletest::Style({1, 1, 1},
                         styletest::Program().Shade(0xFFFF, 0, 10, 10, 0, 0, 1, 1).ToStrip(0, 0xFFFF).End()))}};
};

TEST_F(FlatManagerCaptionLines, WithoutTheStyleThereIsNoRenderer)
{
    LineGlyphManager manager;
    EXPECT_EQ(manager.GetCaptionButtonRenderer(), nullptr);
}

TEST_F(FlatManagerCaptionLines, GlyphSizeAndLineWidthFollowTheScale)
{
    struct Case {
        double scale;
        int side;
        int pen;
    };
    // A button 91 x 61: its face (1, 0)-(91, 60).
    const CRect button(0, 0, 91, 61);
    const CRect face(1, 0, 91, 60);
    for (const Case& c : {Case{1.0, 10, 1}, Case{1.25, 12, 1}, Case{1.5, 15, 1}, Case{2.0, 20, 2}}) {
        SCOPED_TRACE(c.scale);
        const uitest::InterfaceScale scale(c.scale);
        LineGlyphManager manager;
        mfctest::SurfaceDC target(100, 70, kUntouched);
        manager.DrawCaptionButton(&target.dc, button, SC_MAXIMIZE, CVisualManagerFlat::CaptionButtonNormal, TRUE);
        const gditest::MemorySurface& s = target.surface;
        // The outline of the square, centred in the face.
        const int left = face.left + (face.Width() - c.side) / 2;
        const int top = face.top + (face.Height() - c.side) / 2;
        EXPECT_EQ(s.Count(kRestingGlyph), 4 * (c.side - c.pen) * c.pen);
        EXPECT_EQ(s.Count(kRestingGlyph, RECT{left, top, left + c.side, top + c.side}), s.Count(kRestingGlyph));
        for (int i = 0; i < c.side; ++i) {
            EXPECT_EQ(s.At(left + i, top), kRestingGlyph);
            EXPECT_EQ(s.At(left + i, top + c.side - 1), kRestingGlyph);
            EXPECT_EQ(s.At(left, top + i), kRestingGlyph);
            EXPECT_EQ(s.At(left + c.side - 1, top + i), kRestingGlyph);
        }
        // The lines are the pen wide: the pixel inside them is the face.
        EXPECT_EQ(s.At(left + c.side / 2, top + c.pen - 1), kRestingGlyph);
        EXPECT_EQ(s.At(left + c.side / 2, top + c.pen), kButtonCaption);
        EXPECT_EQ(s.At(left + c.pen, top + c.side / 2), kButtonCaption);
    }
}

TEST_F(FlatManagerCaptionLines, LineGlyphsAreColouredByState)
{
    const uitest::InterfaceScale scale(1.0);
    using S = CVisualManagerFlat;
    const CaptionButtonCase cases[] = {
        {"resting minimise", SC_MINIMIZE, S::CaptionButtonNormal, TRUE, kButtonCaption, kRestingGlyph},
        {"inactive resting minimise", SC_MINIMIZE, S::CaptionButtonNormal, FALSE, kButtonCaption, RGB(169, 169, 169)},
        {"inactive resting close", SC_CLOSE, S::CaptionButtonNormal, FALSE, kButtonCaption, RGB(169, 169, 169)},
        {"hot close", SC_CLOSE, S::CaptionButtonHot, TRUE, RGB(232, 17, 32), RGB(255, 255, 255)},
        {"pressed close", SC_CLOSE, S::CaptionButtonPressed, TRUE, RGB(241, 112, 122), RGB(255, 255, 255)},
        {"hot restore", SC_RESTORE, S::CaptionButtonHot, FALSE, RGB(211, 211, 211), RGB(0, 0, 0)},
    };
    for (const CaptionButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineGlyphManager manager;
        mfctest::SurfaceDC target(60, 40, kUntouched);
        manager.DrawCaptionButton(&target.dc, CRect(0, 0, 46, 30), c.command, c.state, c.active);
        const gditest::MemorySurface& s = target.surface;
        const RECT face{1, 0, 46, 29};
        const int glyph = s.Count(c.glyph, face);
        EXPECT_GT(glyph, 0);
        EXPECT_EQ(s.Count(c.face, face) + glyph, 45 * 29);
        EXPECT_EQ(s.Count(kButtonCaption, RECT{0, 0, 1, 30}), 30);
        mfctest::SaveWhenAsked(target,
                               (std::string("flat-manager-lines-") + std::to_string(&c - cases) + ".png").c_str());
    }
}

} // namespace flatmanagerlinestest
