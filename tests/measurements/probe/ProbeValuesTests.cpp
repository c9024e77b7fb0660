// The probe's readings on real image views with their pixels loaded: on pydicom's CT_small the value
// at a pixel is DCMTK's modality value there; a point on the right or bottom edge has no value and
// shows "???"; a 24-bit sample is the integer mean of its bytes; a probe whose image is larger than
// the frame it is given reads nothing past the frame (a heap block of exactly its rows, so that the
// sanitizers see a read past it); readings on the home view advance the reading counter (over -1,
// the mark of a record never read) while another view's record is never current and is read again
// at every paint; readings on two paint threads at once are all counted by the state; a view that
// does not show the probe gets no text; a probe dragged on a view reads its new pixel as its own
// value.
#include "app/state/Global_C.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/PointSample.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/core/CClientDC.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"
#include "tests/measurements/probe/ProbeScene.h"
#include "workspace/segments/MeasurementCellState.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace probe_values_tests {

using bridgetest::ImagePtr;
using probetest::BoxText;
using probetest::MakeProbeAt;
using probetest::OwnValue;
using probetest::ReadOnHome;

// DCMTK's modality value (the rescale applied) of one pixel.
double ModalityValueAt(const std::string& path, int x, int y)
{
    DicomImage image(path.c_str());
    EXPECT_EQ(image.getStatus(), EIS_Normal) << path;
    const DiPixel* pixels = image.getInterData();
    if (pixels == nullptr) {
        ADD_FAILURE() << "no pixel data in " << path;
        return 0;
    }
    const std::size_t at = std::size_t(y) * image.getWidth() + std::size_t(x);
    switch (pixels->getRepresentation()) {
    case EPR_Sint16:
        return static_cast<const Sint16*>(pixels->getData())[at];
    case EPR_Uint16:
        return static_cast<const Uint16*>(pixels->getData())[at];
    case EPR_Sint32:
        return static_cast<const Sint32*>(pixels->getData())[at];
    default:
        ADD_FAILURE() << "representation " << pixels->getRepresentation();
        return 0;
    }
}

TEST(ProbeSample, EachFormatReadsItsStoredSampleAndNothingOutsideTheFramesBytes)
{
    // One row of three pixels per format, the middle one read.
    const auto frameOf = [](std::vector<unsigned char>& bytes, std::int32_t format, std::int32_t bytesPerPixel) {
        return measurements::PixelStatisticsFrame{bytes.data(), format, 3 * bytesPerPixel, 3, 1, bytes.size()};
    };
    const auto sampleOf = [&](std::int32_t format, std::int32_t bytesPerPixel, const void* middle) {
        std::vector<unsigned char> bytes(std::size_t(3 * bytesPerPixel), 0);
        std::memcpy(bytes.data() + bytesPerPixel, middle, std::size_t(bytesPerPixel));
        return measurements::ReadPointSample(frameOf(bytes, format, bytesPerPixel), 1, 0);
    };
    const std::uint8_t byte = 200;
    const std::uint16_t word = 60000;
    const std::int32_t signed32 = -70000;
    const unsigned char rgb[3] = {10, 20, 31};
    const struct {
        const char* name;
        std::int32_t format;
        std::int32_t bytes;
        const void* middle;
        std::int64_t sample;
    } rows[] = {
        {"code 1", measurements::kPixelFormat8Short, 1, &byte, 200},
        {"code 8", measurements::kPixelFormat8, 1, &byte, 200},
        {"code 2", measurements::kPixelFormat16Short, 2, &word, 60000},
        {"code 16", measurements::kPixelFormat16, 2, &word, 60000},
        {"code 24, the mean of 10, 20 and 31", measurements::kPixelFormatRGB, 3, rgb, 20},
        {"code 32", measurements::kPixelFormatSigned32, 4, &signed32, -70000},
        {"an unknown code", 12, 2, &word, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sampleOf(row.format, row.bytes, row.middle), std::optional<std::int64_t>(row.sample));
    }

    std::vector<unsigned char> bytes(6, 1);
    measurements::PixelStatisticsFrame frame{bytes.data(), measurements::kPixelFormat16, 6, 3, 1, bytes.size()};
    EXPECT_EQ(measurements::ReadPointSample(frame, 3, 0), std::nullopt) << "past the last column";
    EXPECT_EQ(measurements::ReadPointSample(frame, 0, 1), std::nullopt) << "past the last row";
    EXPECT_EQ(measurements::ReadPointSample(frame, -1, 0), std::nullopt);
    measurements::PixelStatisticsFrame shortRows = frame;
    shortRows.rowLength = 4;
    EXPECT_EQ(measurements::ReadPointSample(shortRows, 2, 0), std::nullopt) << "a row shorter than its pixels";
    measurements::PixelStatisticsFrame lent = frame;
    lent.frameHeight = 2;
    EXPECT_EQ(measurements::ReadPointSample(lent, 0, 1), std::nullopt) << "a row the frame's bytes do not hold";
    measurements::PixelStatisticsFrame none = frame;
    none.pixels = nullptr;
    EXPECT_EQ(measurements::ReadPointSample(none, 0, 0), std::nullopt);
}

class ProbeValues : public densityareavaluestest::DensityAreaValuesScene {};

TEST_F(ProbeValues, OnCtSmallTheValueAtAPixelIsDcmtksModalityValueThere)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const struct {
        int x;
        int y;
    } pixels[] = {{0, 0}, {40, 50}, {64, 10}, {127, 127}};
    for (const auto& pixel : pixels) {
        SCOPED_TRACE(testing::Message() << pixel.x << "," << pixel.y);
        const auto probe = MakeProbeAt(view, {pixel.x + 0.5, pixel.y + 0.5});
        const std::int32_t counter = probe->GetReadingCounter();
        ASSERT_TRUE(ReadOnHome(*probe, view));
        EXPECT_EQ(probe->GetReadingCounter(), counter + 1);
        const double expected = ModalityValueAt(PathOf("CT_small.dcm"), pixel.x, pixel.y);
        EXPECT_EQ(OwnValue(*probe), expected);

        const std::wstring shown = view->FormatPixelValue(expected, false, 2, false, false);
        const std::wstring text = probe->GetValueText(view, probe->GetGroup(0)->GetValues(), 0);
        EXPECT_EQ(text.rfind(shown + L" ", 0), 0u) << platform::WideToUtf8(text);
        EXPECT_EQ(BoxText(*probe), text);
        std::wstring listed;
        ASSERT_TRUE(probe->GetValueText(listed, 0, 0));
        EXPECT_EQ(listed, text);
    }
}

TEST_F(ProbeValues, APointOnTheRightOrBottomEdgeHasNoValueAndShowsQuestionMarks)
{
    // Without a plane geometry the point is kept in fractions of the image, exactly on its edge.
    const ImagePtr image = ImportPhantom(
        "probe-edges.dcm", [](int x, int y) { return std::uint16_t(x + y); }, false);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        zolib::Point2 pixel;
        bool value;
    } rows[] = {
        {"x = W", {256, 10}, false},
        {"y = H", {10, 256}, false},
        {"just inside the right edge", {255.9, 10}, true},
        {"just inside the bottom edge", {10, 255.9}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto probe = MakeProbeAt(view, row.pixel);
        EXPECT_TRUE(ReadOnHome(*probe, view)) << "pixels were given";
        EXPECT_EQ(probe->GetGroup(0)->GetValues().count(CMeasurementProbe::kValueKey), row.value ? 1u : 0u);
        if (row.value) {
            // Column or row 255, the other 10.
            EXPECT_EQ(OwnValue(*probe), view->RescaleValue(265));
            EXPECT_NE(BoxText(*probe), L"???");
            continue;
        }
        EXPECT_EQ(BoxText(*probe), L"???");
        std::wstring listed;
        ASSERT_TRUE(probe->GetValueText(listed, 0, 0));
        EXPECT_EQ(listed, L"???") << "without a value, the box's text";
    }
}

TEST_F(ProbeValues, AColourSampleReadsAsTheIntegerMeanOfItsBytesTurnedIntoTheViewsValue)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // CT_small's point (40, 50) given a colour frame of its size whose every pixel is (10, 20, 31).
    const auto probe = MakeProbeAt(view, {40.5, 50.5});
    std::vector<unsigned char> bytes(std::size_t(128 * 128 * 3));
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        bytes[at] = 10;
        bytes[at + 1] = 20;
        bytes[at + 2] = 31;
    }
    const measurements::PixelStatisticsFrame frame{bytes.data(), measurements::kPixelFormatRGB, 128 * 3, 128, 128,
                                                   bytes.size()};
    probe->SetHomeView(view);
    ASSERT_TRUE(probe->ComputeFromPixels(frame, view, true, 0));
    EXPECT_EQ(OwnValue(*probe), view->RescaleValue(20));
    EXPECT_NE(view->RescaleValue(20), view->RescaleValue(31)) << "the view turns samples into its values";
}

TEST_F(ProbeValues, AnImageLargerThanTheFrameGivenReadsNothingPastTheFrame)
{
    const ImagePtr large = ImportPhantom(
        "probe-256.dcm", [](int, int) { return std::uint16_t{100}; }, true);
    ASSERT_TRUE(large);
    CImageView* view = Show(large);
    ASSERT_NE(view, nullptr);
    const auto probe = MakeProbeAt(view, {200.5, 200.5});
    ASSERT_TRUE(ReadOnHome(*probe, view));
    EXPECT_EQ(OwnValue(*probe), view->RescaleValue(100));

    // The pixels of a smaller frame (an image that took its place) are not read past.
    ellipsestatstest::EllipsePhantom small(measurements::kPixelFormat16, 128, 128);
    small.Fill(7);
    probe->SetHomeView(view);
    EXPECT_TRUE(probe->ComputeFromPixels(small.Frame(), view, true, 0));
    EXPECT_EQ(probe->GetGroup(0)->GetValues().count(CMeasurementProbe::kValueKey), 0u);
    EXPECT_EQ(BoxText(*probe), L"???");
    // Inside it, its pixels are read.
    const auto inside = MakeProbeAt(view, {50.5, 50.5});
    inside->SetHomeView(view);
    EXPECT_TRUE(inside->ComputeFromPixels(small.Frame(), view, true, 0));
    EXPECT_EQ(OwnValue(*inside), view->RescaleValue(7));
    // Without pixels there is no value, and the answer says so.
    inside->SetHomeView(view);
    EXPECT_FALSE(inside->ComputeFromPixels(measurements::PixelStatisticsFrame{}, view, true, 0));
    EXPECT_EQ(inside->GetGroup(0)->GetValues().count(CMeasurementProbe::kValueKey), 0u);
}

TEST_F(ProbeValues, HomeReadingsAdvanceTheCounterWhileAnotherViewIsReadAgainAtEveryPaint)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* home = Show(image);
    CImageView* other = Show(image, kCellSize);
    ASSERT_NE(home, nullptr);
    ASSERT_NE(other, nullptr);
    const auto probe = MakeProbeAt(home, {40.5, 50.5});
    const std::int32_t start = probe->GetReadingCounter();
    ASSERT_TRUE(ReadOnHome(*probe, home));
    ASSERT_TRUE(ReadOnHome(*probe, home));
    EXPECT_EQ(probe->GetReadingCounter(), start + 2);
    // The home view is taken by the reading: the next forced one goes to the view's record.
    EXPECT_EQ(probe->GetHomeView(), nullptr);
    ASSERT_TRUE(probe->UpdateValues(home, true, 0));
    EXPECT_EQ(probe->GetReadingCounter(), start + 2);

    // The other view reads into its own record, which never counts as current.
    ASSERT_TRUE(probe->UpdateValues(other, true, 0));
    EXPECT_EQ(probe->GetReadingCounter(), start + 2);
    const MeasurementCellState* record = probe->GetStatisticsRecord(other, false);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->values, nullptr);
    const double expected = ModalityValueAt(PathOf("CT_small.dcm"), 40, 50);
    EXPECT_EQ(GetMeasurementValue(record->values->values, CMeasurementProbe::kValueKey), expected);
    EXPECT_EQ(record->label->GetText(), probe->GetValueText(other, record->values->values, 0));
    EXPECT_FALSE(probe->IsValueLabelCurrent(other, probe->GetValueLabel(other, false)));

    // Every paint of the other view reads its pixel again, each reading counted once by the state.
    std::atomic<std::int32_t>& changes = Global_C::Instance().measurementValueCounter;
    CClientDC dc(other);
    ASSERT_EQ(probe->Draw(dc, other, 0), S_OK);
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        const std::int32_t before = changes.load();
        ASSERT_EQ(probe->Draw(dc, other, 0), S_OK);
        EXPECT_EQ(changes.load() - before, 1);
        EXPECT_FALSE(probe->IsValueLabelCurrent(other, probe->GetValueLabel(other, false)));
    }
    EXPECT_EQ(probe->GetReadingCounter(), start + 2) << "only home readings count";
}

// A probe whose reading counter the test puts where it likes.
class CountedProbe final : public CMeasurementProbe {
public:
    using CMeasurementProbe::CMeasurementProbe;
    using CMeasurementProbe::SetReadingCounter;
};

// A home reading steps the counter over -1, the mark of a record never read, and on past the
// largest value.
TEST_F(ProbeValues, AHomeReadingStepsTheCounterOverTheMarkOfARecordNeverRead)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const struct {
        std::int32_t from;
        std::int32_t to;
    } rows[] = {
        {0, 1},
        {-3, -2},
        {-2, 0},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        const auto probe = MakeProbeAt<CountedProbe>(view, {40.5, 50.5});
        probe->SetReadingCounter(row.from);
        ASSERT_TRUE(ReadOnHome(*probe, view));
        EXPECT_EQ(probe->GetReadingCounter(), row.to);
    }
}

// Two views paint at once, each on a thread of its own and each reading its own probe: the state
// counts every reading of both, none lost to the other thread's.
TEST_F(ProbeValues, ReadingsOnTwoPaintThreadsAtOnceAreAllCounted)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* views[] = {Show(image), Show(image, kCellSize)};
    ASSERT_NE(views[0], nullptr);
    ASSERT_NE(views[1], nullptr);
    const utility::intrusive_ptr<CMeasurementProbe> probes[] = {MakeProbeAt(views[0], {40.5, 50.5}),
                                                                MakeProbeAt(views[1], {100.5, 20.5})};
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(ReadOnHome(*probes[k], views[k]));
    std::atomic<std::int32_t>& changes = Global_C::Instance().measurementValueCounter;
    const std::int32_t before = changes.load();
    constexpr int kReadings = 4;
    std::vector<std::thread> painters;
    painters.reserve(2);
    for (int k = 0; k < 2; ++k)
        painters.emplace_back([&, k] {
            for (int reading = 0; reading < kReadings; ++reading)
                probes[k]->UpdateValueLabel(views[k], 0);
        });
    for (std::thread& painter : painters)
        painter.join();
    EXPECT_EQ(changes.load() - before, 2 * kReadings);
}

TEST_F(ProbeValues, AViewThatDoesNotShowTheProbeGetsNoText)
{
    CImageView* view = ShowCtSmall();
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(mr);
    CImageView* elsewhere = Show(mr, kCellSize);
    ASSERT_NE(elsewhere, nullptr);
    const auto probe = MakeProbeAt(view, {40.5, 50.5});
    ASSERT_TRUE(ReadOnHome(*probe, view));
    const MeasurementValueMap& values = probe->GetGroup(0)->GetValues();
    ASSERT_EQ(values.count(CMeasurementProbe::kValueKey), 1u);
    EXPECT_EQ(probe->GetValueText(elsewhere, values, 0), L"");
    EXPECT_EQ(probe->GetValueText(view, MeasurementValueMap{}, 0), L"???");
}

// The reading before took the home view; the drag makes the view it moves on the home view again,
// so the drag's reading counts and is the probe's own value.
TEST_F(ProbeValues, ADraggedProbesOwnValueIsThatOfItsNewPixel)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const std::string path = PathOf("CT_small.dcm");
    const auto probe = MakeProbeAt(view, {40.5, 50.5});
    ASSERT_TRUE(ReadOnHome(*probe, view));
    ASSERT_EQ(OwnValue(*probe), ModalityValueAt(path, 40, 50));
    ASSERT_EQ(probe->GetHomeView(), nullptr);
    const std::int32_t before = probe->GetReadingCounter();

    // Grabbed at its point and dragged to the middle of pixel (100, 20).
    POINT grab{};
    ASSERT_TRUE(probe->GetScreenPoint(0, 0, view, grab, 0));
    std::int32_t hitFlags = measurements::kHitPoint;
    bool changed = false;
    ASSERT_TRUE(probe->HitTest(grab, view, changed, hitFlags));
    const ImagePtr image = view->GetCurrentImage();
    const POINT target = view->NormalizedToViewPoint({100.5 / image->GetColumns(), 20.5 / image->GetRows()});
    ASSERT_TRUE(probe->Drag(target, view, hitFlags));

    zolib::Point3 moved;
    ASSERT_TRUE(probe->GetPointByIndex(0, view, moved, 0));
    ASSERT_EQ(static_cast<int>(moved.x * image->GetColumns()), 100);
    ASSERT_EQ(static_cast<int>(moved.y * image->GetRows()), 20);
    EXPECT_EQ(probe->GetReadingCounter(), before + 1);
    const double value = ModalityValueAt(path, 100, 20);
    ASSERT_NE(value, ModalityValueAt(path, 40, 50));
    EXPECT_EQ(OwnValue(*probe), value);
    EXPECT_EQ(BoxText(*probe), probe->GetValueText(view, probe->GetGroup(0)->GetValues(), 0));
}
}
