#pragma once
// The scene of the ruler tests: a real image view of the corner-text scene with the rulers
// switched on, the corner texts hidden, the ruler's colour green, and templates that ask for
// scales at the bottom and right edges; phantoms of a given spacing shown at one screen pixel per
// image pixel; and counts of the ruler's pixels along rows and columns.
#include "settings/DynamicTexts.h"
#include "settings/ViewKindSettings.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CRulerDrawer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rulertest {

using drawertest::PixelOf;
using drawertest::PixelTarget;

inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr int kSide = 400;

class RulerScene : public drawertest::CornerTextViewScene {
protected:
    RulerScene() : m_rulersVisible(Settings::GetRulersVisibile(nullptr, Settings::TouchMode::OwnKeys))
    {
        Settings::SetRulersVisibile(true, nullptr, Settings::TouchMode::OwnKeys);
        // The edges carry the orientation letters; bottom and right ask for the ruler.
        Settings::SetDynamicTextLine(Settings::kImageViewKind, 0, 1, L"1:%Patient_Orientation");
        Settings::SetDynamicTextLine(Settings::kImageViewKind, 2, 1, L"1:%Patient_Orientation|9");
        Settings::SetDynamicTextLine(Settings::kImageViewKind, 1, 0, L"1:%Patient_Orientation");
        Settings::SetDynamicTextLine(Settings::kImageViewKind, 1, 2, L"1:%Patient_Orientation|9");
    }
    ~RulerScene() override
    {
        Settings::RestoreDefaultDynamicTexts(L"");
        Settings::SetRulersVisibile(m_rulersVisible, nullptr, Settings::TouchMode::OwnKeys);
    }

    // A grey phantom of 400 x 400 pixels of the given spacing shown at one screen pixel per
    // image pixel in a 400 x 400 view; false (with the failure reported) when it cannot be shown.
    [[nodiscard]] bool ShowPhantom(const std::string& spacing) { return ShowGreyPhantom(kSide, kSide, spacing); }

    void Paint(PixelTarget& target) { ASSERT_EQ(view->DrawContent(&target.dc, views::kDrawStateReady), S_OK); }

    // Rows of column x (columns of row y) painted in the ruler's colour, from `from` to `to`.
    static int RulerInColumn(const PixelTarget& t, int x, int from, int to, COLORREF colour = kGreen)
    {
        int count = 0;
        for (int y = from; y <= to; ++y)
            count += t.At(x, y) == PixelOf(colour) ? 1 : 0;
        return count;
    }
    static int RulerInRow(const PixelTarget& t, int y, int from, int to, COLORREF colour = kGreen)
    {
        int count = 0;
        for (int x = from; x <= to; ++x)
            count += t.At(x, y) == PixelOf(colour) ? 1 : 0;
        return count;
    }
    // Ruler pixels near the left and top edges, where no template asks for a scale.
    static int GreenNearLeftAndTop(const PixelTarget& t)
    {
        int count = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if ((x < 60 || y < 60) && t.At(x, y) == PixelOf(kGreen))
                    ++count;
        return count;
    }

    // The switch as the scene found it, given back after.
    bool m_rulersVisible;
    // Made before the scene's view, which reads the colour when it makes its ruler.
    drawertest::TextSettingsScope colours{kGreen};
    viewstest::CornerTextsHidden hidden;
};

}
