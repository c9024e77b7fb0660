// The caption-button glyphs where the style is not the shipped one: drawn with lines when the
// resource module has no caption-button style, and picked from the strip by button and state
// from a test style whose every image is a colour of its own.
//
// Each suite installs its module before any style of the shipped names is asked for: the
// thread's renderer cache would hand out a style loaded earlier from another module. CTest runs
// each suite in a process of its own.
#include "ui/dialogs/CFlatCaptionPainter.h"

#include "platform/mfc/core/CGlobalData.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/StyleBytes.h"
#include "tests/ui/dialogs/FlatCaptionFixture.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace flatcaptiontest;
using mfctest::kBlack;
using mfctest::kWhite;

// A module with no caption-button style in it.
class WithoutCaptionStyles : public ::testing::Test {
protected:
    styletest::CurrentModule m_module{{styletest::StyleResource(
        L"SOME_OTHER_STYLE",
        styletest::Style({1, 1, 1},
                         styletest::Program().Shade(0xFFFF, 0, 10, 10, 0, 0, 1, 1).ToStrip(0, 0xFFFF).End()))}};
};

TEST_F(WithoutCaptionStyles, TheStyleIsMissing)
{
    EXPECT_EQ(GetSkinnedControlRenderer(L"CAPTION_BUTTON_100", {{WORD{0}, 0}, {WORD{15}, 0xA9A9A9}}), nullptr);
}

TEST_F(WithoutCaptionStyles, TheGlyphsAreDrawnWithLines)
{
    struct Case {
        const char* name;
        bool maximized;
        FlatCaptionButton hot;
        std::vector<mfctest::Probe> probes;
    };
    // The glyph squares of the sizable window (see the fixture); those of the maximised window
    // start at x 226 (maximise button) and 272 (close), y 6.
    const Case cases[] = {
        {"hot close: a white cross on red",
         false,
         FlatCaptionButton::kClose,
         {{kCloseGlyph, kGlyphTop, kWhite},
          {kCloseGlyph + 4, kGlyphTop + 4, kWhite},
          {kCloseGlyph + 5, kGlyphTop + 5, kWhite},
          {kCloseGlyph + 5, kGlyphTop + 4, kWhite},
          {kCloseGlyph + 4, kGlyphTop + 5, kWhite},
          {kCloseGlyph + 9, kGlyphTop + 9, kWhite},
          {kCloseGlyph + 9, kGlyphTop, kWhite},
          {kCloseGlyph + 2, kGlyphTop, kHotClose},
          {kCloseGlyph + 4, kGlyphTop + 1, kHotClose},
          {kCloseGlyph - 1, kGlyphTop - 1, kHotClose},
          {kCloseGlyph + 10, kGlyphTop + 10, kHotClose}}},
        {"minimise and maximise",
         false,
         FlatCaptionButton::kNone,
         {{kMinimizeGlyph, 16, kBlack},
          {kMinimizeGlyph + 9, 16, kBlack},
          {kMinimizeGlyph + 4, 15, kWhite},
          {kMinimizeGlyph + 4, 17, kWhite},
          {kMaximizeGlyph, kGlyphTop, kBlack},
          {kMaximizeGlyph + 9, kGlyphTop + 9, kBlack},
          {kMaximizeGlyph + 5, kGlyphTop + 9, kBlack},
          {kMaximizeGlyph + 1, kGlyphTop + 1, kWhite},
          {kCloseGlyph + 4, kGlyphTop + 4, kBlack}}},
        {"restore",
         true,
         FlatCaptionButton::kNone,
         {{228, 6, kBlack},
          {235, 12, kBlack},
          {226, 8, kBlack},
          {233, 15, kBlack},
          {226, 6, kWhite},
          {228, 10, kWhite},
          {272, 6, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = c.maximized ? MaximizedInput(target.dc) : SizableInput(target.dc);
        input.hotButton = c.hot;
        CFlatCaptionPainter painter;
        painter.Paint(input);
        target.ExpectProbes(c.probes);
        mfctest::SaveWhenAsked(
            target, (std::string("flat-caption-lines-") + (c.maximized ? "max" : "normal") + ".png").c_str());
    }
}

TEST_F(WithoutCaptionStyles, TheLineGlyphsColourByStateAndCaption)
{
    struct Case {
        const char* name;
        bool dark;
        bool closeDisabled;
        COLORREF minimize;
        COLORREF close;
    };
    const Case cases[] = {
        {"light", false, false, kBlack, kBlack},
        {"dark", true, false, kDarkGlyph, kDarkGlyph},
        {"close greyed", false, true, kBlack, kDisabledGlyph},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = SizableInput(target.dc);
        input.darkCaption = c.dark;
        input.closeDisabled = c.closeDisabled;
        CFlatCaptionPainter painter;
        painter.Paint(input);
        target.ExpectProbes({{kMinimizeGlyph + 4, 16, c.minimize}, {kCloseGlyph + 4, kGlyphTop + 4, c.close}});
    }
}

TEST_F(WithoutCaptionStyles, AtDoubleScaleTheLinesAreTwoWide)
{
    GetGlobalData().SetInterfaceScale(2.0);
    mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
    FlatCaptionPaintInput input = SizableInput(target.dc);
    // The maximise button from 208 to 299 and 60 high: its 20 x 20 square from (243, 21).
    input.captionHeight = 61;
    input.caption = CRect(1, 1, 299, 61);
    input.icon = input.title = CRect();
    input.hasMinimizeBox = false;
    input.minimizeButton = CRect();
    input.maximizeButton = CRect(208, 1, 299, 61);
    input.closeButton = CRect();
    CFlatCaptionPainter painter;
    painter.Paint(input);
    GetGlobalData().SetInterfaceScale(0);
    target.ExpectProbes({{243, 21, kBlack},
                         {244, 22, kBlack},
                         {245, 23, kWhite},
                         {262, 40, kBlack},
                         {261, 39, kBlack},
                         {260, 38, kWhite},
                         {242, 21, kWhite}});
}

// A style of 16 images of 10 x 10, image i all in colour key(i): the colours below unless the
// painter's parameters (keys 0 and 15) set them.
COLORREF IndexColour(int image)
{
    return RGB(static_cast<BYTE>(40 + 10 * image), 90, 150);
}

std::vector<platform::PackResource> IndexStyle()
{
    styletest::Program program;
    for (int image = 0; image < 16; ++image) {
        const COLORREF colour = IndexColour(image);
        program.SetColor(false, static_cast<std::uint16_t>(image), GetRValue(colour), GetGValue(colour),
                         GetBValue(colour), 255);
    }
    for (int image = 0; image < 16; ++image) {
        const auto key = static_cast<std::uint16_t>(image);
        program.Shade(0xFFFF, 0, key, key, 0, 0, styletest::Wide(0), styletest::High(0)).ToStrip(key, 0xFFFF);
    }
    return {styletest::StyleResource(L"CAPTION_BUTTON_100", styletest::Style({16, 10, 10}, program.End()))};
}

class CaptionStyleByIndex : public ::testing::Test {
protected:
    styletest::CurrentModule m_module{IndexStyle()};
};

TEST_F(CaptionStyleByIndex, EachButtonAndStateDrawsItsImage)
{
    struct Case {
        const char* name;
        bool maximized;
        FlatCaptionButton hot;
        FlatCaptionButton pressed;
        bool active;
        int minimizeImage;
        int maximizeImage;
        int closeImage;
    };
    // Images 0 and 15 take the painter's colours (black, grey 169); the others keep the style's.
    const Case cases[] = {
        {"normal", false, FlatCaptionButton::kNone, FlatCaptionButton::kNone, true, 4, 8, 0},
        {"hot close", false, FlatCaptionButton::kClose, FlatCaptionButton::kNone, true, 4, 8, 1},
        {"pressed minimise", false, FlatCaptionButton::kNone, FlatCaptionButton::kMinimize, true, 6, 8, 0},
        {"hot maximise", false, FlatCaptionButton::kMaximize, FlatCaptionButton::kNone, true, 4, 9, 0},
        {"pressed close", false, FlatCaptionButton::kNone, FlatCaptionButton::kClose, true, 4, 8, 2},
        {"inactive", false, FlatCaptionButton::kNone, FlatCaptionButton::kNone, false, 7, 11, 3},
        {"maximised", true, FlatCaptionButton::kNone, FlatCaptionButton::kNone, true, 4, 12, 0},
        {"maximised, hot restore", true, FlatCaptionButton::kMaximize, FlatCaptionButton::kNone, true, 4, 13, 0},
        {"maximised, pressed restore", true, FlatCaptionButton::kNone, FlatCaptionButton::kMaximize, true, 4, 14, 0},
        {"maximised and inactive", true, FlatCaptionButton::kNone, FlatCaptionButton::kNone, false, 7, 15, 3},
    };
    const auto colourOf = [](int image) {
        if (image == 0)
            return kBlack;
        if (image == 15)
            return kDisabledGlyph;
        return IndexColour(image);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mfctest::SurfaceDC target(kWidth, kHeight, kUntouched);
        FlatCaptionPaintInput input = c.maximized ? MaximizedInput(target.dc) : SizableInput(target.dc);
        input.hotButton = c.hot;
        input.pressedButton = c.pressed;
        input.overPressedButton = c.pressed != FlatCaptionButton::kNone;
        input.activeCaption = c.active;
        CFlatCaptionPainter painter;
        painter.Paint(input);
        // The middle of each glyph square.
        const int top = c.maximized ? 11 : 16;
        const int offset = c.maximized ? 1 : 0;
        target.ExpectProbes({{kMinimizeGlyph + offset + 5, top, colourOf(c.minimizeImage)},
                             {kMaximizeGlyph + offset + 5, top, colourOf(c.maximizeImage)},
                             {kCloseGlyph + offset + 5, top, colourOf(c.closeImage)}});
    }
}

}
