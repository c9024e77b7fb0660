// What the graph window paints, probed in its client area of 206 x 145 pixels, worked out by hand:
// the plot runs from (51, 10) to (201, 87), 150 pixels wide and 77 high; the grid lines lie at
// rows 10, 48 and 86 from column 46; the axis numbers are right-aligned in columns 4 to 45; the
// text area is (4, 89) to (201, 142), 197 x 53, so the statistics lie in (4, 106, 100, 125),
// (102, 106, 201, 125), (4, 124, 100, 142) and (102, 124, 201, 142), "S" in (49, 89, 59, 106)
// and "E" in (193, 89, 203, 106). Texts are compared with the same texts drawn by hand in the
// window's fonts, in columns 0 to 45 and in the rows from 87 down, where nothing else is drawn.
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/densityprofilewnd/GraphWindowScene.h"
#include "views/drawers/ResourceText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace profilewnd_paint_tests {

using profilewndtest::ClientPicture;
using profilewndtest::DrawReference;
using profilewndtest::GraphWindowScene;
using profilewndtest::kBar;
using profilewndtest::kBlack;
using profilewndtest::kClientHeight;
using profilewndtest::kClientWidth;
using profilewndtest::kOutside;
using profilewndtest::kWhite;
using profilewndtest::ReferenceText;
using views::resourcetext::Format;
using views::resourcetext::LoadString;

constexpr RECT kAxisColumns{0, 0, 46, kClientHeight};
constexpr RECT kBelowPlot{0, 87, kClientWidth, kClientHeight};

// The marks of the line's ends, in the 10-pixel font.
void AddMarks(std::vector<ReferenceText>& texts)
{
    texts.push_back({L"S", RECT{49, 89, 59, 106}, DT_LEFT, 10});
    texts.push_back({L"E", RECT{193, 89, 203, 106}, DT_CENTER, 10});
}

struct Probe {
    int x;
    int y;
    COLORREF colour;
    const char* what;
};

class GraphWindowPaint : public GraphWindowScene {
protected:
    void ExpectProbes(const ClientPicture& picture, const std::vector<Probe>& probes)
    {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(probe.what);
            EXPECT_EQ(picture.At(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
        }
    }
    // The texts outside the plot match the reference.
    void ExpectTexts(const ClientPicture& picture, const std::vector<ReferenceText>& texts)
    {
        gditest::MemorySurface reference(kClientWidth, kClientHeight);
        DrawReference(reference, texts);
        EXPECT_EQ(picture.CountDifferences(reference, kAxisColumns), 0);
        EXPECT_EQ(picture.CountDifferences(reference, kBelowPlot), 0);
    }
};

// Samples 0 to 99 with the one at 50 outside the image: bar i spans columns (int)(51 + 1.5 i) up
// to (int)(51 + 1.5 (i + 1)), one or two pixels, from row (int)(87 - i * 77 / 99) down.
TEST_F(GraphWindowPaint, BarsOfAHundredSamplesLieAtTheirTruncatedPositionsOneOrTwoPixelsWide)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    std::vector<double> samples(100);
    for (int i = 0; i < 100; ++i)
        samples[static_cast<std::size_t>(i)] = i;
    samples[50] = kOutside;
    Show(samples, 0.0, 99.0, 49.5, 28.87);
    const ClientPicture picture = Picture();
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(window->GetSafeHwnd(),
                                           qvtest::BesideThisProgram("measurements-density-profile-window.png"), error))
        << error;

    ExpectProbes(picture, {
                              {66, 79, kBar, "bar 10: column 66 only, top 79.2"},
                              {66, 78, kWhite, "above bar 10"},
                              {67, 78, kBar, "bar 11: columns 67 and 68, top 78.4"},
                              {68, 78, kBar, "bar 11, second column"},
                              {67, 77, kWhite, "above bar 11"},
                              {68, 77, kWhite, "above bar 11, second column"},
                              {69, 77, kBar, "bar 12: column 69, top 77.7"},
                              {69, 76, kWhite, "above bar 12"},
                              {54, 85, kBar, "bar 2: column 54, top 85.4"},
                              {54, 84, kWhite, "above bar 2"},
                              {124, 60, kBar, "bar 49: columns 124 and 125"},
                              {125, 49, kBar, "bar 49 below the middle grid line"},
                              {126, 60, kWhite, "sample 50 outside the image: a gap"},
                              {126, 85, kWhite, "the gap reaches the bottom"},
                              {127, 47, kBar, "bar 51: columns 127 and 128, top 47.3"},
                              {127, 46, kWhite, "above bar 51"},
                              {199, 11, kBar, "bar 99: columns 199 and 200 up to the top"},
                              {200, 11, kBar, "bar 99, second column"},
                          });
    ExpectProbes(picture, {
                              {51, 50, kBlack, "the left axis"},
                              {201, 50, kBlack, "the right axis"},
                              {50, 50, kWhite, "left of the left axis"},
                              {202, 50, kWhite, "right of the right axis"},
                              {46, 48, kBlack, "the middle grid line starts at column 46"},
                              {150, 10, kBlack, "the top grid line"},
                              {150, 48, kBlack, "the middle grid line over a bar"},
                              {150, 86, kBlack, "the bottom grid line"},
                          });
    // Sample 0 is the minimum: a bar of no height. Sample 1's one row lies under the bottom
    // grid line.
    EXPECT_EQ(picture.Count(kBar, RECT{51, 0, 54, kClientHeight}), 0);
}

TEST_F(GraphWindowPaint, EqualSamplesFillThePlotHeight)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    Show(std::vector<double>(20, 5.0), 5.0, 5.0, 5.0, 0.0);
    const ClientPicture picture = Picture();
    // Columns 52 to 200, rows 11 to 85 without the middle grid line at row 48.
    EXPECT_EQ(picture.Count(kBar, RECT{52, 11, 201, 86}), 149 * 74);
    EXPECT_EQ(picture.Count(kBar, RECT{0, 0, kClientWidth, 10}), 0);
    EXPECT_EQ(picture.Count(kBar, RECT{0, 87, kClientWidth, kClientHeight}), 0);
}

// Values below 0.01 keep two digits: the axis shows " 0.50e-2" and the statistics their texts
// of the hundredths followed by "e-2".
TEST_F(GraphWindowPaint, SmallValuesAreWrittenInHundredths)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    Show({0.001, 0.005, 0.003}, 0.001, 0.005, 0.003, 0.0016);
    const int th = profilewndtest::MeasureTextHeight(L" 0.50e-2");
    ASSERT_GT(th, 0);
    std::vector<ReferenceText> texts = {
        {L" 0.50e-2", RECT{4, 0, 46, th}, DT_RIGHT, 12},
        {L" 0.30e-2", RECT{4, 48 - th / 2, 46, 48 + th / 2}, DT_RIGHT, 12},
        {L" 0.10e-2", RECT{4, 87 + th / 2 - th, 46, 87 + th / 2}, DT_RIGHT, 12},
        {Format(IDS_MEASDPROF_MIN_VAL_X, {0.1}) + L"e-2", RECT{4, 106, 100, 125}, DT_CENTER, 12},
        {Format(IDS_MEASDPROF_MEAN_VAL_X, {0.3}) + L"e-2", RECT{102, 106, 201, 125}, DT_CENTER, 12},
        {Format(IDS_MEASDPROF_MAX_VAL_X, {0.5}) + L"e-2", RECT{4, 124, 100, 142}, DT_CENTER, 12},
        {Format(IDS_MEASDPROF_STD_DEV_X, {0.16}) + L"e-2", RECT{102, 124, 201, 142}, DT_CENTER, 12},
    };
    AddMarks(texts);
    const ClientPicture picture = Picture();
    ExpectTexts(picture, texts);
    // The texts are there at all: dark pixels in the axis columns and under the plot.
    EXPECT_GT(picture.Count(kBlack, kAxisColumns), 0);
    EXPECT_GT(picture.Count(kBlack, kBelowPlot), 0);
}

TEST_F(GraphWindowPaint, ProfileWhollyOutsideShowsNoBarsNoAxisNumbersAndTheTextsForNoValue)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    Show(std::vector<double>(12, kOutside), 1e10, -1e10, 1e10, 1e10);
    std::vector<ReferenceText> texts = {
        {LoadString(IDS_MEASDPROF_MIN_VAL_HEE), RECT{4, 106, 100, 125}, DT_CENTER, 12},
        {LoadString(IDS_MEASDPROF_MEAN_VAL_HEE), RECT{102, 106, 201, 125}, DT_CENTER, 12},
        {LoadString(IDS_MEASDPROF_MAX_VAL_HEE), RECT{4, 124, 100, 142}, DT_CENTER, 12},
        {LoadString(IDS_MEASDPROF_STD_DEV_HEE), RECT{102, 124, 201, 142}, DT_CENTER, 12},
    };
    AddMarks(texts);
    const ClientPicture picture = Picture();
    EXPECT_EQ(picture.Count(kBar, RECT{0, 0, kClientWidth, kClientHeight}), 0);
    ExpectTexts(picture, texts);
    // The axes and grid stay.
    EXPECT_EQ(picture.At(51, 50), kBlack);
    EXPECT_EQ(picture.At(100, 48), kBlack);
}

// No samples at all (a profile without pixels) paints the same empty graph.
TEST_F(GraphWindowPaint, AnEmptyCurvePaintsNoBars)
{
    ASSERT_NO_FATAL_FAILURE(MakeWindow());
    Show({}, 1e10, -1e10, 1e10, 1e10);
    const ClientPicture picture = Picture();
    EXPECT_EQ(picture.Count(kBar, RECT{0, 0, kClientWidth, kClientHeight}), 0);
    EXPECT_EQ(picture.At(51, 50), kBlack);
    EXPECT_EQ(picture.At(60, 60), kWhite);
}

}
