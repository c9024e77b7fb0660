// The sizes of overlay lines and texts in a view: print cells scale with their client area,
// every other view and no view take one pixel and the screen font of the settings; an image
// view's overlay sizes and the magnifier's font answer the same.
#include "platform/gdi/FaceName.h"
#include "settings/DynamicTextFonts.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/bridge/BridgeScene.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/DPView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace drawertest {
namespace {

using DrawerMetrics = bridgetest::BridgeScene;

bool SameFont(const LOGFONTW& first, const LOGFONTW& second)
{
    // Compares every byte, including the characters behind the end of the face name, so two fonts
    // with the same visible name can still differ; the fonts built here therefore start zeroed.
    return std::memcmp(&first, &second, sizeof(LOGFONTW)) == 0;
}

TEST_F(DrawerMetrics, PrintCellsScaleWithTheirSmallerSideAndOtherViewsTakeOnePixelAndTheScreenFont)
{
    CMultipleViewPane* imagePane = MakePane();
    CMultipleViewPane* printPane = MakePane();
    ASSERT_NE(imagePane, nullptr);
    ASSERT_NE(printPane, nullptr);
    CImageView* image = ImageViewOfCell(*imagePane, 0);
    ISegmentView* made = services->CreatePrintViewInPane(*printPane);
    ASSERT_NE(image, nullptr);
    ASSERT_NE(made, nullptr);
    auto* cell = dynamic_cast<DPView*>(services->AsBaseView(*made));
    ASSERT_NE(cell, nullptr);

    // Read once before any window is resized, as the reference for the rows whose font height is
    // 0.
    LOGFONTW screen{};
    ASSERT_TRUE(Settings::GetDynamicTextFont(&screen));

    // The font heights fit the smaller side divided by 40 and rounded down, negated: 1600 x 1400
    // gives 1400 / 40 = 35, and 300 x 300 gives 7.5, so 7. The widths stay at 1 for small cells
    // and never reach 0.
    const struct Case {
        const char* name;
        CBaseView* view;
        int width;
        int height;
        int pen;
        int thin;
        LONG fontHeight; // 0: the screen font
    } cases[] = {
        {"print cell 1000 x 600", cell, 1000, 600, 1, 1, -15},
        {"print cell 1600 x 1400", cell, 1600, 1400, 2, 1, -35},
        {"print cell 3000 x 2000", cell, 3000, 2000, 4, 2, -50},
        {"print cell 300 x 300", cell, 300, 300, 1, 1, -7},
        {"image view", image, 1000, 600, 1, 1, 0},
        {"no view", nullptr, 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size has to be set before the metrics are asked, because a print cell's answers
        // follow it. The image view gets the size of the first print cell, yet must answer with
        // the screen font.
        if (c.view != nullptr)
            c.view->MoveWindow(0, 0, c.width, c.height, FALSE);
        EXPECT_EQ(views::GetLineWidthForView(c.view), c.pen);
        EXPECT_EQ(views::GetThinLineWidthForView(c.view), c.thin);
        const LOGFONTW font = views::GetTextFontForView(c.view);
        if (c.fontHeight == 0) {
            EXPECT_TRUE(SameFont(font, screen));
        } else {
            EXPECT_EQ(font.lfHeight, c.fontHeight);
            EXPECT_EQ(font.lfWeight, 400);
            EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
            EXPECT_EQ(platform::FaceNameToUtf8(font), "Arial");
        }
        if (c.view == nullptr)
            continue;
        // Holds for both kinds of view, so a print cell has to be a CImageView as well.
        auto* imageView = dynamic_cast<CImageView*>(c.view);
        ASSERT_NE(imageView, nullptr);
        EXPECT_EQ(imageView->GetOverlayLineWidth(), c.pen);
        EXPECT_EQ(imageView->GetOverlayShadowOffset(), c.thin);
        LOGFONTW magnifier{};
        ASSERT_TRUE(c.view->GetTextFont(magnifier));
        EXPECT_TRUE(SameFont(magnifier, font));
    }
}

TEST_F(DrawerMetrics, TheScreenFontIsTheStoredLogFont)
{
    LOGFONTW stored{};
    stored.lfHeight = -17;
    stored.lfWeight = 700;
    platform::SetFaceName(stored, "DejaVu Sans");
    ASSERT_TRUE(Settings::SetDynamicTextFont(stored));
    const LOGFONTW font = views::GetTextFontForView(nullptr);
    // An expectation rather than an assertion, so that a mismatch still lets the lines below run.
    EXPECT_TRUE(SameFont(font, stored));
    Profile::WriteString(L"Dynamic Text\\Font", L"LogFont", nullptr);
    // Resetting the cache makes later readers go back to the profile instead of a font remembered
    // from this test.
    Settings::ResetCache();
}

}
}
