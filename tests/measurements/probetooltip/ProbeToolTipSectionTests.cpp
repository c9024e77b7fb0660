// The probe on a section view: it reads the section's samples, each read inside the rows the
// section gives (a heap block of exactly those rows, so that the sanitizers see a read past it),
// refuses rows shorter than their pixels and depths it does not read, reads a signed section's
// samples signed, and over a fusion view whose fused view is a section
// view a counted pixel outside the fused section's mask makes all three values unknown.
#include "frames/neighbours/ViewTypes.h"
#include "studies/ViewLoadQueue.h"
#include "tests/measurements/probetooltip/ProbeToolTipScene.h"
#include "views/bitmap/CBitmapView.h"
#include "views/neighbours/Fusion.h"
#include "workspace/segments/ISection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace probetooltiptest {
namespace {

constexpr int kSide = 100; // the view's client pixels a side

class PlainSection : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return zolib::Plane(0, 0, 1, -40); }
};

// A section view whose image spans its client area, its data loaded.
class SectionTestView final : public CBitmapView {
public:
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Section); }
    double GetMinPixelValue() override { return 0; }
    double GetMaxPixelValue() override { return 65535; }
    double GetScannedMinValue() override { return 0; }
    double GetScannedMaxValue() override { return 65535; }
    zolib::Point2 ViewToImage(const zolib::Point2& point) override
    {
        return zolib::Point2{point.x / kSide, point.y / kSide};
    }
    OnDemandLoad::Queue::Instance& GetOnDemandLoader() override { return m_loaded; }

private:
    OnDemandLoad::Queue::ForReprojectionView m_loaded;
};

// A 16-bit section of 10 x 6 pixels, value 100 + 10 row + column, in rows of `stride` bytes held
// in a block of exactly those rows; its mask, when it has one, 1 everywhere but where cleared.
class SectionData final : public measurements::SectionStandIn {
public:
    static constexpr int kWidth = 10;
    static constexpr int kHeight = 6;

    explicit SectionData(int strideBytes) : stride(strideBytes)
    {
        bytes = std::make_unique<std::uint8_t[]>(std::size_t(stride) * kHeight);
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth && 2 * column + 1 < stride; ++column) {
                const auto value = static_cast<std::uint16_t>(ValueAt(column, row));
                std::memcpy(&bytes[std::size_t(row) * std::size_t(stride) + 2 * std::size_t(column)], &value, 2);
            }
        mask.assign(std::size_t(kWidth) * kHeight, 1);
    }
    static double ValueAt(int column, int row) { return 100 + 10 * row + column; }

    ISection* GetSectionOfView(CBaseView& view) override { return &view == sectionView ? &section : nullptr; }
    bool GetSectionPixels(const ISection&, measurements::SectionPixels& pixels) override
    {
        pixels = measurements::SectionPixels{
            nullData ? nullptr : bytes.get(), kWidth, kHeight, samplesPerPixel, bitsAllocated, stride, isSigned};
        return true;
    }
    bool GetSectionMask(const ISection&, measurements::SectionPixels& pixels) override
    {
        if (!withMask)
            return false;
        pixels = measurements::SectionPixels{mask.data(), kWidth, kHeight, 1, 8, kWidth, false};
        return true;
    }

    CBaseView* sectionView = nullptr;
    PlainSection section;
    int stride;
    std::unique_ptr<std::uint8_t[]> bytes;
    std::vector<std::uint8_t> mask;
    bool withMask = false;
    // What the section says of its samples; the bytes stay those of the 16-bit values.
    std::int32_t samplesPerPixel = 1;
    std::int32_t bitsAllocated = 16;
    bool isSigned = false;
    bool nullData = false;
};

class ProbeToolTipSection : public ProbeToolTipScene {
protected:
    void SetUp() override
    {
        ProbeToolTipScene::SetUp();
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"section", WS_POPUP | WS_VISIBLE, 0, 0, kSide, kSide, nullptr, nullptr));
        // Diameter 60 on the 100 x 100 client area.
        ASSERT_TRUE(Settings::SetProbeTool(600));
    }
    void TearDown() override
    {
        view.DestroyWindow();
        ProbeToolTipScene::TearDown();
    }

    // The circle over the middle: columns 2 to 8 and rows 1.2 to 4.8 of the section.
    HandStatistics ByHand() const
    {
        return CountByHand(2.0, 0.2 * SectionData::kHeight, 8.0, 0.8 * SectionData::kHeight,
                           [](int x, int y) { return SectionData::ValueAt(x, y); });
    }

    SectionTestView view;
    const POINT middle{kSide / 2, kSide / 2};
};

TEST_F(ProbeToolTipSection, ASectionViewReadsItsSectionsSamplesInsideItsRows)
{
    // Rows of exactly their pixels, and rows with room to spare.
    for (const int stride : {2 * SectionData::kWidth, 2 * SectionData::kWidth + 6}) {
        SCOPED_TRACE(stride);
        SectionData data(stride);
        data.sectionView = &view;
        const auto answering = measurements::OverrideSectionServices(data);
        CProbeToolTip probe;
        ASSERT_EQ(probe.GetDiameter(view), 60);
        const HandStatistics hand = ByHand();
        ASSERT_GT(hand.count, 10);
        ASSERT_TRUE(probe.ComputeStatistics(middle, view, false));
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), hand.minimum);
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), hand.maximum);
        EXPECT_NEAR(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey), hand.sum / hand.count, 1e-9);

        // The circle over the last row and column reads up to them and no further.
        ASSERT_TRUE(probe.ComputeStatistics(POINT{69, 69}, view, false));
        EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), SectionData::ValueAt(9, 5));
    }

    // Rows shorter than their pixels are not read at all.
    SectionData shortRows(2 * SectionData::kWidth - 2);
    shortRows.sectionView = &view;
    const auto answering = measurements::OverrideSectionServices(shortRows);
    CProbeToolTip probe;
    EXPECT_FALSE(probe.ComputeStatistics(middle, view, false));
    EXPECT_TRUE(probe.GetValues().empty());
}

TEST_F(ProbeToolTipSection, APixelOutsideTheFusedSectionsMaskMakesEveryValueUnknown)
{
    SectionData data(2 * SectionData::kWidth);
    data.sectionView = &view;
    data.withMask = true;
    const auto sections = measurements::OverrideSectionServices(data);
    // The view shows its own section fused over itself.
    FusionAnswers answers;
    answers.fusion = &view;
    answers.fused = &view;
    const auto fused = views::OverrideFusionServices(answers);

    CProbeToolTip probe;
    const HandStatistics hand = ByHand();
    ASSERT_TRUE(probe.ComputeStatistics(middle, view, true));
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), hand.maximum) << "all inside";

    const struct {
        const char* name;
        int column;
        int row;
        bool unknown;
    } cases[] = {
        {"the centre", 5, 3, true},
        {"a counted pixel near the edge", 2, 3, true},
        {"a corner outside the circle", 2, 1, false},
        {"a pixel beyond the circle", 9, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.mask.assign(data.mask.size(), 1);
        data.mask[std::size_t(c.row) * SectionData::kWidth + std::size_t(c.column)] = 0;
        ASSERT_TRUE(probe.ComputeStatistics(middle, view, true));
        EXPECT_EQ(probe.GetValues().empty(), c.unknown);
        // Without the fused data the mask plays no part.
        ASSERT_TRUE(probe.ComputeStatistics(middle, view, false));
        EXPECT_FALSE(probe.GetValues().empty());
    }
}

TEST_F(ProbeToolTipSection, NoDataOrADepthItDoesNotReadGivesNoValuesAndTheUnknownLine)
{
    const struct {
        const char* name;
        std::int32_t samplesPerPixel;
        std::int32_t bitsAllocated;
        bool nullData;
    } cases[] = {
        {"no data", 1, 16, true},   {"one bit", 1, 1, false},      {"two bits", 1, 2, false},
        {"four bits", 1, 4, false}, {"twelve bits", 1, 12, false}, {"three samples of 16 bits", 3, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows long enough for three 16-bit samples a pixel.
        SectionData data(6 * SectionData::kWidth);
        data.sectionView = &view;
        data.samplesPerPixel = c.samplesPerPixel;
        data.bitsAllocated = c.bitsAllocated;
        data.nullData = c.nullData;
        const auto answering = measurements::OverrideSectionServices(data);
        CProbeToolTip probe;
        EXPECT_FALSE(probe.ComputeStatistics(middle, view, false));
        EXPECT_TRUE(probe.GetValues().empty());
        probe.UpdateText(view, middle);
        EXPECT_STREQ(probe.GetTipText(), L"Value unknown");
        // Nor are there unknown values where the circle leaves the image.
        EXPECT_FALSE(probe.ComputeStatistics(POINT{90, 90}, view, false));
        EXPECT_TRUE(probe.GetValues().empty());
    }
}

TEST_F(ProbeToolTipSection, ASignedSectionsSamplesAreReadSigned)
{
    SectionData data(2 * SectionData::kWidth);
    data.sectionView = &view;
    data.isSigned = true;
    const std::int16_t stored = -1000;
    std::memcpy(&data.bytes[3 * std::size_t(data.stride) + 2 * 5], &stored, 2); // the centre pixel (5, 3)
    const auto answering = measurements::OverrideSectionServices(data);
    const HandStatistics hand = ByHand();

    CProbeToolTip probe;
    ASSERT_TRUE(probe.ComputeStatistics(middle, view, false));
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMinimumKey), -1000);
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), hand.maximum);
    EXPECT_NEAR(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMeanKey),
                (hand.sum - SectionData::ValueAt(5, 3) - 1000) / hand.count, 1e-9);

    // Unsigned, the same bytes are the largest value.
    data.isSigned = false;
    ASSERT_TRUE(probe.ComputeStatistics(middle, view, false));
    EXPECT_EQ(GetMeasurementValue(probe.GetValues(), CProbeToolTip::kMaximumKey), 64536);
}
}
}
