// pydicom's CT_small.dcm shown through the whole paint path: the window shows, pixel for pixel,
// the output frame inside the bitmap rectangle and the background outside it, through either
// paint back-end and in the screenshot the headless host writes; at one view pixel per image
// pixel it equals the toolkit's own 8-bit rendering of the same window within one grey level.
#include "tests/TestProgramPaths.h"
#include "tests/views/bitmap/CtSmallScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bitmapviewtest;

TEST_F(CtSmallPaint, EveryPixelIsTheOutputFrameOrTheBackgroundThroughEitherBackEnd)
{
    struct Case {
        int requestedKind;
        int recordedKind;
        const char* screenshot;
    };
    const Case cases[] = {
        {0, 2, "views-bitmap-ct-small-automatic.png"},
        {1, 1, "views-bitmap-ct-small-window-dc.png"},
        {2, 2, "views-bitmap-ct-small-memory-dc.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("requested kind " + std::to_string(c.requestedKind));
        ShowView(600, 500, c.requestedKind);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(view->GetRendererKind(), c.recordedKind);
        // Fit mode: the 128 x 128 frame at one view pixel per image pixel, centred.
        EXPECT_EQ(view->bitmapRect.left, 236);
        EXPECT_EQ(view->bitmapRect.top, 186);
        EXPECT_EQ(view->bitmapRect.right, 364);
        EXPECT_EQ(view->bitmapRect.bottom, 314);
        const ExpectedPicture picture = PictureOf(*view, *view->GetGraph(false), 600, 500);
        std::string first;
        EXPECT_EQ(CountDifferences(*m_screen, view->m_hWnd, picture, first), 0) << "first at " << first;

        const std::filesystem::path file = qvtest::BesideThisProgram(c.screenshot);
        std::string error;
        ASSERT_TRUE(m_screen->SaveWindowScreenshot(view->m_hWnd, file, error)) << error;
        EXPECT_EQ(CountDifferences(file, picture, error), 0) << error;
        view.reset();
    }
}

TEST_F(CtSmallPaint, AnImageSizedViewEqualsTheToolkitsRenderingOfTheSameWindow)
{
    ShowView(128, 128, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(view->bitmapRect.left, 0);
    EXPECT_EQ(view->bitmapRect.top, 0);

    DicomImage image(CtSmallPath().c_str());
    ASSERT_EQ(image.getStatus(), EIS_Normal);
    ASSERT_TRUE(image.setWindow(40, 400));
    ASSERT_EQ(image.getWidth(), 128u);
    ASSERT_EQ(image.getHeight(), 128u);
    const auto* expected = static_cast<const std::uint8_t*>(image.getOutputData(8));
    ASSERT_NE(expected, nullptr);
    int largest = 0;
    int distinct = 0;
    std::vector<bool> seen(256, false);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            COLORREF shown = CLR_INVALID;
            ASSERT_TRUE(m_screen->ReadWindowPixel(view->m_hWnd, POINT{x, y}, shown));
            // A grey display: red, green and blue agree.
            ASSERT_EQ(GetRValue(shown), GetGValue(shown));
            ASSERT_EQ(GetRValue(shown), GetBValue(shown));
            const int grey = GetRValue(shown);
            largest = std::max(largest, std::abs(grey - int{expected[y * 128 + x]}));
            if (!seen[std::size_t(grey)]) {
                seen[std::size_t(grey)] = true;
                ++distinct;
            }
        }
    EXPECT_LE(largest, 1);
    // The window spreads the image over many grey levels, so the comparison means something.
    EXPECT_GT(distinct, 100);
}

}
