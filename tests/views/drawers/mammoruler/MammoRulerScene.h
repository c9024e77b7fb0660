#pragma once
// The scene of the mammography scale bar's tests: a real image view 800 pixels wide showing a
// phantom of a chosen pixel spacing at a chosen zoom, a scale bar attached to it with a font 36
// pixels high, the corner texts in pure green, and a picture on a film colour that neither the
// bar nor its black shadow holds.
//
// With the font height h = -36 the bar's sizes are, worked by hand: inset m = 36 / 8 = 4, pen
// w = 36 / 12 = 3, shadow e = 2 * 3 / 3 = 2, tick L = (int)(0.6 * 36) = 21; the bar's lines and
// shadow take 2w + e = 8 pixels. A pen 3 wide is stroked centred on its pixel with round caps: a
// line covers its own row (column) and one on each side, and a tick reaches one pixel past its
// end.
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CMammoRulerDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mammorulertest {

using drawertest::PixelOf;
using drawertest::PixelTarget;

inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kFilm = RGB(0x33, 0x66, 0x99);
inline constexpr int kViewWidth = 800;
inline constexpr int kViewHeight = 300;
inline constexpr LONG kFontHeight = -36;

// The bar's sizes at kFontHeight.
inline constexpr int kInset = 4;
inline constexpr int kPen = 3;
inline constexpr int kShadow = 2;
inline constexpr int kTick = 21;
inline constexpr int kLines = 2 * kPen + kShadow;

class MammoRulerScene : public drawertest::CornerTextViewScene {
protected:
    // A phantom of the given spacing ("row\\column" in mm) shown in the view, made 800 x 300, at
    // `zoom` screen pixels per image pixel; false (with the failure reported) when it cannot be
    // shown so.
    [[nodiscard]] bool ShowPhantom(const std::string& spacing, double zoom = 1)
    {
        return ShowGreyPhantom(kViewWidth, kViewHeight, spacing, zoom);
    }

    // The font of the tests: the corner texts' face, 36 pixels high.
    static LOGFONTW TestFont()
    {
        LOGFONTW font{};
        Settings::GetDynamicTextFont(&font);
        font.lfHeight = kFontHeight;
        return font;
    }

    // A scale bar on the view with the tests' font; null (with the failure reported) when the
    // view refuses it.
    std::unique_ptr<views::CMammoRulerDrawer> MakeBar()
    {
        auto bar = std::make_unique<views::CMammoRulerDrawer>();
        EXPECT_TRUE(bar->Attach(view));
        if (bar->GetView() != view)
            return nullptr;
        bar->SetFont(TestFont());
        return bar;
    }

    // The size the text drawer gives a text in the tests' font on the view: the bar's label.
    RECT LabelSize(const std::wstring& text)
    {
        drawertest::TestTextDrawer label(text);
        EXPECT_TRUE(label.Attach(view));
        label.SetFont(TestFont());
        PixelTarget measure(1, 1);
        RECT size{0, 0, 0, 0};
        label.GetSize(size, &measure.dc);
        EXPECT_TRUE(label.Detach());
        return size;
    }

    // A picture of the view's size on the film colour.
    static std::unique_ptr<PixelTarget> FilmTarget()
    {
        auto target = std::make_unique<PixelTarget>(kViewWidth, kViewHeight);
        target->dc.FillSolidRect(0, 0, kViewWidth, kViewHeight, kFilm);
        return target;
    }

    // Made before the drawers, which take the colour when they are made.
    drawertest::TextSettingsScope colours{kGreen};
    viewstest::CornerTextsHidden hidden;
};

}
