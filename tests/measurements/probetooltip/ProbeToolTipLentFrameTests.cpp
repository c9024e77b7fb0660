// The probe on a numbered bitmap view, which reads its graph's output frame as the node lends it:
// a frame whose bytes stop short of the circle's pixels, whose rows are shorter than their pixels
// or whose depth is none the probe reads gives no values at all, not those of the one pixel under
// the circle's centre.
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/Source.h"
#include "tests/measurements/probetooltip/ProbeToolTipScene.h"
#include "views/bitmap/CBitmapView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace probetooltiptest {
namespace {

constexpr int kLentSide = 100; // the view's client pixels a side
constexpr int kLentWidth = 10;
constexpr int kLentHeight = 6;

// Lends one frame of 16-bit values 100 + 10 row + column, in rows of `rowStride` bytes, of
// which the frame holds `byteSize` bytes, at the depth `bitsPerPixel` it names.
class LendingSource final : public ImageData::Source {
public:
    LendingSource(std::uint32_t rowStride, std::uint64_t byteSize, std::int32_t bitsPerPixel)
        : m_bytes(std::size_t(rowStride) * kLentHeight), m_byteSize(byteSize), m_bitsPerPixel(bitsPerPixel)
    {
        geometry.width = kLentWidth;
        geometry.height = kLentHeight;
        geometry.bitsAllocated = 16;
        geometry.highBit = 15;
        geometry.samplesPerPixel = 1;
        geometry.rowStride = rowStride;
        for (int row = 0; row < kLentHeight; ++row)
            for (int column = 0; column < kLentWidth && 2 * column + 1 < int(rowStride); ++column) {
                const auto value = static_cast<std::uint16_t>(ValueAt(column, row));
                std::memcpy(&m_bytes[std::size_t(row) * rowStride + 2 * std::size_t(column)], &value, 2);
            }
    }
    ~LendingSource() override { Unlink(); }
    static double ValueAt(int column, int row) { return 100 + 10 * row + column; }

    ImageData::FrameData GetFrame(unsigned) override
    {
        return ImageData::FrameData(this, m_bytes.data(), m_byteSize, m_bitsPerPixel, nullptr);
    }
    bool IsLoading() override { return false; }
    utility::intrusive_ptr<ImageData::Source> Clone() override { return nullptr; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_byteSize;
    std::int32_t m_bitsPerPixel;
};

// A view of the first number whose image spans its client area and whose graph shows the
// source's frame.
class NumberedTestView final : public CBitmapView {
public:
    std::int32_t GetViewValue() override { return 1; }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 65535; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 65535; }
    ImageData::Graph* GetGraph(bool) override { return graph.get(); }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override
    {
        return zolib::Point2{point.x / kLentSide, point.y / kLentSide};
    }
    utility::intrusive_ptr<ImageData::Graph> graph;
};

class ProbeToolTipLentFrame : public ProbeToolTipScene {
protected:
    void SetUp() override
    {
        ProbeToolTipScene::SetUp();
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"numbered", WS_POPUP | WS_VISIBLE, 0, 0, kLentSide, kLentSide, nullptr,
                                  nullptr));
        // Diameter 60 on the 100 x 100 client area.
        ASSERT_TRUE(Settings::SetProbeTool(600));
    }
    void TearDown() override
    {
        view.DestroyWindow();
        view.graph.reset();
        ProbeToolTipScene::TearDown();
    }
    void Lend(std::uint32_t rowStride, std::uint64_t byteSize, std::int32_t bitsPerPixel)
    {
        view.graph = new ImageData::Graph();
        view.graph->AppendStage(std::make_unique<ImageData::FrameSelector>(
            view.graph.get(),
            utility::intrusive_ptr<ImageData::Source>(new LendingSource(rowStride, byteSize, bitsPerPixel))));
    }

    NumberedTestView view;
    const POINT middle{kLentSide / 2, kLentSide / 2};
};

TEST_F(ProbeToolTipLentFrame, AFrameThatDoesNotHoldTheCirclesPixelsGivesNoValues)
{
    constexpr std::uint32_t kRow = 2 * kLentWidth;
    constexpr std::uint64_t kWhole = std::uint64_t{kRow} * kLentHeight;
    const struct {
        const char* name;
        std::uint32_t rowStride;
        std::uint64_t byteSize;
        std::int32_t bitsPerPixel;
        bool values;
    } cases[] = {
        {"the whole frame", kRow, kWhole, 16, true},
        {"bytes up to the circle's last row", kRow, 5 * kRow, 16, true},
        {"bytes that stop inside the circle's rows", kRow, 3 * kRow, 16, false},
        {"bytes that stop before the centre's row", kRow, kRow, 16, false},
        {"rows shorter than their pixels", kRow - 2, kWhole, 16, false},
        {"one bit a pixel", kRow, kWhole, 1, false},
        {"two bits a pixel", kRow, kWhole, 2, false},
        {"twelve bits a pixel", kRow, kWhole, 12, false},
    };
    // The circle over the middle: columns 2 to 8 and rows 1.2 to 4.8.
    const HandStatistics hand = CountByHand(2.0, 0.2 * kLentHeight, 8.0, 0.8 * kLentHeight,
                                            [](int x, int y) { return LendingSource::ValueAt(x, y); });
    ASSERT_GT(hand.count, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lend(c.rowStride, c.byteSize, c.bitsPerPixel);
        CProbeToolTip probe;
        ASSERT_EQ(probe.GetDiameter(view), 60);
        EXPECT_EQ(probe.ComputeStatistics(middle, view, false), c.values);
        if (!c.values) {
            EXPECT_TRUE(probe.GetValues().empty());
            probe.UpdateText(view, middle);
            EXPECT_STREQ(probe.GetTipText(), L"Value unknown");
            continue;
        }
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), hand.minimum);
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), hand.maximum);
        EXPECT_NEAR(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey), hand.sum / hand.count, 1e-9);
    }
}

TEST_F(ProbeToolTipLentFrame, ACircleSmallerThanAPixelReadsTheCentreOnlyWhenTheFrameHoldsIt)
{
    // Diameter 1: the bounding square is no wider than a pixel and counts none.
    ASSERT_TRUE(Settings::SetProbeTool(15));
    const POINT centre{55, 55}; // pixel (5, 3)
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held);
        Lend(2 * kLentWidth, held ? std::uint64_t{2 * kLentWidth} * kLentHeight : std::uint64_t{2 * kLentWidth} * 3,
             16);
        CProbeToolTip probe;
        ASSERT_EQ(probe.GetDiameter(view), 1);
        EXPECT_EQ(probe.ComputeStatistics(centre, view, false), held);
        if (held) {
            EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey), LendingSource::ValueAt(5, 3));
        } else {
            EXPECT_TRUE(probe.GetValues().empty());
        }
    }
}

}
}
