// The probe's statistics on real image views: on pydicom's CT_small the minimum, maximum and mean
// of the pixels inside the circle's ellipse are those of DCMTK's modality values there, and the
// tip shows them as the view writes pixel values; a circle partly off the image shows unknown
// values; on pydicom's 3 x 3 colour image (SC_rgb_small_odd) a pixel is the truncated mean of its
// three bytes, and a circle smaller than a pixel reads the pixel under its centre; over a fusion
// view the text names the series read, the fused view's (MR_small) while Ctrl is held.
#include "measurements/objects/ShownValueConverter.h"
#include "platform/base/Utf8.h"
#include "tests/measurements/probetooltip/ProbeToolTipScene.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Fusion.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace probetooltiptest {
namespace {

class ProbeToolTipStatistics : public ProbeToolTipScene {};

TEST_F(ProbeToolTipStatistics, OnCtSmallTheValuesAreThoseOfDcmtksModalityValuesInsideTheCircle)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ModalityFrame modality = ReadModalityFrame(PathOf("CT_small.dcm"));
    ASSERT_EQ(modality.width, 128);
    const struct {
        int size;
        POINT point;
    } cases[] = {
        {100, {256, 256}}, // diameter 51
        {37, {101, 300}},  // diameter 18
        {300, {250, 240}}, // diameter 153
        {600, {256, 256}}, // diameter 307
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.point.x << "," << c.point.y);
        ASSERT_TRUE(Settings::SetProbeTool(c.size));
        CProbeToolTip probe;
        const PixelEllipse ellipse = EllipseOf(*view, c.point, probe.GetDiameter(*view), 128, 128);
        const HandStatistics hand = CountByHand(ellipse.x0, ellipse.y0, ellipse.x1, ellipse.y1,
                                                [&](int x, int y) { return modality.At(x, y); });
        ASSERT_GT(hand.count, 1);

        probe.SetActive(true, c.point, *view);
        ASSERT_TRUE(probe.IsActive());
        const MeasurementValueMap& values = probe.GetValues();
        EXPECT_DOUBLE_EQ(GetMeasurementValue(values, CProbeToolTip::kMinimumKey), hand.minimum);
        EXPECT_DOUBLE_EQ(GetMeasurementValue(values, CProbeToolTip::kMaximumKey), hand.maximum);
        EXPECT_NEAR(GetMeasurementValue(values, CProbeToolTip::kMeanKey), hand.sum / hand.count, 1e-9);

        // The tip writes them as the view writes its pixel values, the mean with fixed decimals.
        // The units follow each value; the text's end is trimmed.
        EXPECT_EQ(probe.GetUnits(), measurements::GetShownUnitText(*view));
        const std::wstring units = L" " + probe.GetUnits();
        std::wstring expected = L"Min: ";
        expected += view->FormatPixelValue(hand.minimum, false, 2, false, false);
        expected += units;
        expected += L"\nMax: ";
        expected += view->FormatPixelValue(hand.maximum, false, 2, false, false);
        expected += units;
        expected += L"\nMean: ";
        expected += view->FormatPixelValue(GetMeasurementValue(values, CProbeToolTip::kMeanKey), false, 2, true, false);
        expected += units;
        expected.erase(expected.find_last_not_of(L' ') + 1);
        EXPECT_EQ(std::wstring(probe.GetTipText()), expected) << platform::WideToUtf8(probe.GetTipText());

        Json::Value state;
        probe.WriteJson(state);
        EXPECT_DOUBLE_EQ(state["min"].asDouble(), hand.minimum);
        EXPECT_DOUBLE_EQ(state["max"].asDouble(), hand.maximum);
    }
}

TEST_F(ProbeToolTipStatistics, ACirclePartlyOffTheImageShowsUnknownValues)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Settings::SetProbeTool(100));
    // Radius 25 client pixels; the image fills the view's 512 x 512.
    const POINT points[] = {{10, 256}, {256, 5}, {500, 256}, {256, 505}};
    for (const POINT point : points) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        CProbeToolTip probe;
        probe.SetActive(true, point, *view);
        ASSERT_TRUE(probe.IsActive());
        EXPECT_TRUE(probe.GetValues().empty());
        EXPECT_STREQ(probe.GetTipText(), L"Min: ---\nMax: ---\nMean: ---");
        Json::Value state;
        probe.WriteJson(state);
        EXPECT_EQ(state["min"].asDouble(), -DBL_MAX);
        EXPECT_EQ(state["max"].asDouble(), -DBL_MAX);
        EXPECT_EQ(state["avg"].asDouble(), -DBL_MAX);
    }
}

// The three bytes of each pixel of a colour file without encapsulation, row by row.
std::vector<Uint8> ReadColourBytes(const std::string& path)
{
    DcmFileFormat file;
    EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
    const Uint8* bytes = nullptr;
    unsigned long count = 0;
    EXPECT_TRUE(file.getDataset()->findAndGetUint8Array(DCM_PixelData, bytes, &count).good());
    return bytes != nullptr ? std::vector<Uint8>(bytes, bytes + count) : std::vector<Uint8>{};
}

TEST_F(ProbeToolTipStatistics, AColourPixelIsTheTruncatedMeanOfItsBytesAndASmallCircleReadsThePixelUnderItsCentre)
{
    const bridgetest::ImagePtr image = ImportFile("SC_rgb_small_odd.dcm");
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const std::vector<Uint8> bytes = ReadColourBytes(PathOf("SC_rgb_small_odd.dcm"));
    ASSERT_GE(bytes.size(), 27u);
    const auto meanAt = [&](int x, int y) {
        const std::size_t at = 3 * (std::size_t(y) * 3 + std::size_t(x));
        // The truncated mean of the three channels, in whole numbers.
        const int mean = (bytes[at] + bytes[at + 1] + bytes[at + 2]) / 3;
        return static_cast<double>(mean);
    };

    // A circle of 2 pixels where one image pixel spans about 170: no tested point lies inside.
    ASSERT_TRUE(Settings::SetProbeTool(5));
    const struct {
        POINT point;
        int x;
        int y;
    } centres[] = {{{256, 256}, 1, 1}, {{60, 60}, 0, 0}, {{450, 100}, 2, 0}, {{100, 480}, 0, 2}};
    for (const auto& c : centres) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        CProbeToolTip probe;
        ASSERT_EQ(probe.GetDiameter(*view), 2);
        ASSERT_TRUE(probe.ComputeStatistics(c.point, *view, false));
        const double expected = view->RescaleValue(meanAt(c.x, c.y));
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), expected);
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), expected);
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey), expected);
    }

    // The largest circle over the middle takes the four pixels right and below of the centre.
    ASSERT_TRUE(Settings::SetProbeTool(600));
    CProbeToolTip probe;
    const PixelEllipse ellipse = EllipseOf(*view, POINT{256, 256}, probe.GetDiameter(*view), 3, 3);
    const HandStatistics hand = CountByHand(ellipse.x0, ellipse.y0, ellipse.x1, ellipse.y1, meanAt);
    ASSERT_EQ(hand.count, 4);
    ASSERT_TRUE(probe.ComputeStatistics(POINT{256, 256}, *view, false));
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), view->RescaleValue(hand.minimum));
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), view->RescaleValue(hand.maximum));
    EXPECT_NEAR(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey),
                view->RescaleValue(hand.sum / hand.count), 1e-9);
}

// A fusion view over CT_small whose fused view shows MR_small.
TEST_F(ProbeToolTipStatistics, OverAFusionViewCtrlReadsTheFusedViewUnderItsOwnHeading)
{
    CImageView* base = ShowCtSmall();
    ASSERT_NE(base, nullptr);
    CImageView* fused = Show(ImportFile("MR_small.dcm"));
    ASSERT_NE(fused, nullptr);
    FusionAnswers answers;
    answers.fusion = base;
    answers.fused = fused;
    const auto answering = views::OverrideFusionServices(answers);
    ASSERT_TRUE(Settings::SetProbeTool(100));
    const POINT point{256, 256};

    CProbeToolTip probe;
    const int diameter = probe.GetDiameter(*base);
    const ModalityFrame ct = ReadModalityFrame(PathOf("CT_small.dcm"));
    const ModalityFrame mr = ReadModalityFrame(PathOf("MR_small.dcm"));
    const PixelEllipse onCt = EllipseOf(*base, point, diameter, ct.width, ct.height);
    const PixelEllipse onMr = EllipseOf(*base, point, diameter, mr.width, mr.height);
    const HandStatistics ctHand =
        CountByHand(onCt.x0, onCt.y0, onCt.x1, onCt.y1, [&](int x, int y) { return ct.At(x, y); });
    const HandStatistics mrHand =
        CountByHand(onMr.x0, onMr.y0, onMr.x1, onMr.y1, [&](int x, int y) { return mr.At(x, y); });
    ASSERT_NE(ctHand.maximum, mrHand.maximum);

    probe.SetActive(true, point, *base);
    std::wstring text = probe.GetTipText();
    EXPECT_EQ(text.rfind(L"Base series\nMin: ", 0), 0u) << platform::WideToUtf8(text);
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), ctHand.maximum);

    {
        const HeldKey ctrl(base->GetSafeHwnd(), VK_CONTROL);
        probe.UpdateText(*base, point);
    }
    text = probe.GetTipText();
    EXPECT_EQ(text.rfind(L"Fusion series\nMin: " + fused->FormatPixelValue(mrHand.minimum, false, 2, false, false), 0),
              0u)
        << platform::WideToUtf8(text);
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), mrHand.minimum);
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), mrHand.maximum);
    EXPECT_NEAR(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey), mrHand.sum / mrHand.count, 1e-9);

    // Without a fused view to read, the fused case has no values.
    answers.fused = nullptr;
    EXPECT_FALSE(probe.ComputeStatistics(point, *base, true));
}
}
}
