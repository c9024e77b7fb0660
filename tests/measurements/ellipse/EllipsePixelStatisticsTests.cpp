// The ellipse's pixel statistics on pydicom's CT_small and MR_small shown in the views' own image
// views (512 x 512 cells): minimum, maximum, mean and deviation against an oracle that reads the
// stored values with DCMTK's DicomImage, before any rescale, picks the pixels inside the ellipse
// in a plain loop and applies the file's slope and intercept afterwards; the label shows them as
// the view writes pixel values; an image stored with slope 2 and intercept -100 shows 2 v - 100 and
// twice the deviation. The pixel-values event comes once per computation with the view computed
// for, and never for an ellipse no owner holds yet; corners that are no number give no values;
// without pixels only area and perimeter stay.
#include "imagedata/Graph.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include "imagedata/FrameGeometry.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "studies/ViewLoadQueue.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "workspace/segments/ISegmentImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace ellipse_pixel_statistics_tests {

using bridgetest::ImagePtr;
using storedframetest::ReadStoredFrame;
using storedframetest::StoredFrame;

// What the oracle finds inside an ellipse, in modality values.
struct Expected {
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
    double deviation = 0;
    // Number of pixels found inside. At 0 the four values above keep their zeros and mean nothing,
    // so callers assert a count above 0 before they compare.
    long count = 0;
};

// The pixels inside the ellipse of two corners (fractions of the image): the box in pixels, the
// first column and row sampled 0.1 pixel in, a pixel inside when its sample point lies on or
// within the ellipse of the box; nothing when the box leaves the image.
Expected Oracle(const StoredFrame& frame, zolib::Point2 a, zolib::Point2 b)
{
    // The corners may come in any order, so minimum and maximum turn them into a box. Fractions
    // times the image size give pixel positions that need not be whole.
    const double left = std::min(a.x, b.x) * frame.width;
    const double right = std::max(a.x, b.x) * frame.width;
    const double top = std::min(a.y, b.y) * frame.height;
    const double bottom = std::max(a.y, b.y) * frame.height;
    const double semiX = (right - left) / 2;
    const double semiY = (bottom - top) / 2;
    // The first column is the one that holds the left edge: an edge at 3.6 gives column 3, the
    // first row likewise.
    const int firstColumn = static_cast<int>(std::trunc(left));
    const int firstRow = static_cast<int>(std::trunc(top));
    std::vector<double> inside;
    if (firstColumn >= 0 && firstRow >= 0 && right <= frame.width && bottom <= frame.height) {
        // The far edges are exclusive: a right edge at 10.0 ends with column 9, one at 10.2 still
        // visits column 10.
        for (int j = firstRow; j < bottom; ++j) {
            for (int i = firstColumn; i < right; ++i) {
                if (i > frame.width - 1 || j > frame.height - 1)
                    continue;
                double x = i;
                double y = j;
                // With the left edge at 3.6, column 3 itself lies outside the box, so it is
                // sampled at 3.7 instead. A box no wider than 0.1 pixel keeps the whole column
                // number.
                if (i == firstColumn && left + 0.1 < right)
                    x = left + 0.1;
                if (j == firstRow && top + 0.1 < bottom)
                    y = top + 0.1;
                // Offsets from the centre are divided by the semi-axes, so the ellipse becomes the
                // unit circle and the test below needs no square root. A box without width or
                // height gives no pixel: the loops do not run, or the division gives a value that
                // fails the comparison.
                const double dx = (x - left - semiX) / semiX;
                const double dy = (y - top - semiY) / semiY;
                if (dx * dx + dy * dy <= 1)
                    inside.push_back(frame.values[std::size_t(j) * std::size_t(frame.width) + std::size_t(i)]);
            }
        }
    }
    Expected expected;
    expected.count = static_cast<long>(inside.size());
    // Returning here keeps the divisions by the pixel count and the dereferenced minimum and
    // maximum away from an empty list.
    if (inside.empty())
        return expected;
    double sum = 0;
    for (const double value : inside)
        sum += value;
    // Mean and deviation are worked out on stored values, and slope and intercept come in only at
    // the end. That keeps the oracle independent of code that rescales each pixel first.
    const double mean = sum / static_cast<double>(inside.size());
    double squares = 0;
    for (const double value : inside)
        squares += (value - mean) * (value - mean);
    // Scaling the stored extremes directly holds for a slope above zero; a negative slope would
    // swap minimum and maximum.
    expected.minimum = *std::min_element(inside.begin(), inside.end()) * frame.slope + frame.intercept;
    expected.maximum = *std::max_element(inside.begin(), inside.end()) * frame.slope + frame.intercept;
    expected.mean = mean * frame.slope + frame.intercept;
    // The squares are divided by the full count, not by count less one, and the intercept is left
    // out because a shift does not change a spread. Stored values 10 and 14 with slope 2 and
    // intercept -100 give a mean of 2 * 12 - 100 = -76 and a deviation of 2 * 2 = 4.
    expected.deviation = std::sqrt(squares / static_cast<double>(inside.size())) * frame.slope;
    return expected;
}

void ExpectRelativelyNear(double actual, double expected, const char* what)
{
    // The tolerance is relative but never below 1e-9: an expected 1000 allows 1e-6, an expected
    // 0.02 allows 1e-9. Without the floor, an expected value of zero would demand an exact match.
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

// Adds to the scene an ellipse built through client points and a way to read its corners back, so
// that the oracle and the ellipse work from the same geometry.
class EllipsePixelStatistics : public bridgetest::BridgeScene {
protected:
    // An ellipse on the view with corners at the image points (fractions of the image), its
    // value switches all on.
    static utility::intrusive_ptr<CMeasurementEllipse> MakeEllipse(CImageView* view, zolib::Point2 a, zolib::Point2 b)
    {
        utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
        // Corners are placed at whole client pixels, so the requested fraction is rounded to the
        // nearest one. The ellipse can therefore lie up to half a client pixel away from the
        // requested points on each axis.
        const auto client = [&](zolib::Point2 point) {
            const zolib::Point2 shown = view->NormalizedToView(point, 0);
            return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
        };
        ellipsetest::PlaceCorners(*ellipse, view, client(a), client(b));
        // The switches are set after the corners are placed, so tests call UpdateValues once more
        // before they read values or label text.
        ellipse->SetValueSwitches({true, true, true, true, true, true});
        return ellipse;
    }

    // The corners as the ellipse reads them on the view.
    static std::pair<zolib::Point2, zolib::Point2> CornersOnView(CMeasurementEllipse& ellipse, CBaseView* view)
    {
        // These positions, not the fractions given to MakeEllipse, must feed the oracle. The
        // rounding to client pixels could otherwise move an edge pixel in or out and break the
        // tight tolerance.
        zolib::Point3 a;
        zolib::Point3 b;
        EXPECT_TRUE(ellipse.GetPointByIndex(0, view, a, 0));
        EXPECT_TRUE(ellipse.GetPointByIndex(1, view, b, 0));
        return {zolib::Point2{a.x, a.y}, zolib::Point2{b.x, b.y}};
    }

    static std::string PathOf(const char* name) { return std::string(QV_PYDICOM_TEST_FILES) + "/" + name; }
};

TEST_F(EllipsePixelStatistics, CtAndMrSmallGiveTheOraclesValuesAndTheLabelShowsThemAsTheViewWritesThem)
{
    // The rows cover both files, a reversed pair of corners, and a left edge aimed inside column 3
    // of 128, where the shifted sample of the first column matters.
    const struct {
        const char* file;
        zolib::Point2 a;
        zolib::Point2 b;
    } rows[] = {
        {"CT_small.dcm", {0.2, 0.25}, {0.7, 0.8}},
        {"CT_small.dcm", {0.95, 0.9}, {0.05, 0.1}}, // drawn from bottom right to top left
        {"CT_small.dcm", {3.6 / 128, 0.4}, {0.3, 0.6}},
        {"MR_small.dcm", {0.1, 0.1}, {0.9, 0.9}},
        {"MR_small.dcm", {0.6, 0.2}, {0.8, 0.35}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.file << " (" << row.a.x << ", " << row.a.y << ") (" << row.b.x << ", "
                                        << row.b.y << ")");
        // A failed ASSERT leaves the whole test, not just this row, so the later rows are then not
        // run. The trace above names the row that failed.
        const ImagePtr image = ImportFile(row.file);
        ASSERT_TRUE(image);
        CImageView* view = Show(image, 0);
        ASSERT_NE(view, nullptr);
        const auto ellipse = MakeEllipse(view, row.a, row.b);
        ASSERT_TRUE(ellipse->UpdateValues(view, true, 0));

        const auto [a, b] = CornersOnView(*ellipse, view);
        // The oracle reads the file again from disk, so an error in the view's own pixel data
        // shows up as a difference instead of being shared by both sides.
        const Expected expected = Oracle(ReadStoredFrame(PathOf(row.file)), a, b);
        ASSERT_GT(expected.count, 0);
        const MeasurementValueMap& values = ellipse->GetGroup(0)->GetValues();
        ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), expected.minimum,
                             "minimum");
        ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMaximumKey), expected.maximum,
                             "maximum");
        ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMeanKey), expected.mean, "mean");
        ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kDeviationKey), expected.deviation,
                             "deviation");

        // The value texts and the label lines: minima and maxima as plain pixel values, means and
        // deviations as derived ones, two decimals.
        const std::wstring minimum = view->FormatPixelValue(expected.minimum, false, 2, false, false);
        // The fourth argument is what separates derived values from plain ones: true for mean and
        // deviation, false for minimum and maximum. The expected texts are formatted from the
        // oracle's numbers, not from the ellipse's.
        const std::wstring mean = view->FormatPixelValue(expected.mean, false, 2, true, false);
        const std::wstring deviation = view->FormatPixelValue(expected.deviation, false, 2, true, false);
        EXPECT_EQ(GetMeasurementValueText(values, CMeasurement2DRectangle::kMinimumKey), minimum);
        EXPECT_EQ(GetMeasurementValueText(values, CMeasurement2DRectangle::kMeanKey), mean);
        EXPECT_EQ(GetMeasurementValueText(values, CMeasurement2DRectangle::kDeviationKey), deviation);
        // The value label is the group's extra label 1. It is a pointer that may be null, so it is
        // asserted before its text is read.
        const CMeasurementText* label = ellipse->GetGroup(0)->FindExtraLabel(1);
        ASSERT_NE(label, nullptr);
        const std::wstring& text = label->GetText();
        // The leading ": " ties each number to its start, so that an expected 12.00 is not found
        // inside 112.00. The narrowed copy of the text serves the failure message only.
        for (const std::wstring& shown :
             {minimum, view->FormatPixelValue(expected.maximum, false, 2, false, false), mean, deviation})
            EXPECT_NE(text.find(L": " + shown), std::wstring::npos) << std::string(shown.begin(), shown.end());
    }
}

TEST_F(EllipsePixelStatistics, AreaAndPerimeterOfCtSmallAreInCentimetres)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = Show(image, 0);
    ASSERT_NE(view, nullptr);
    const auto ellipse = MakeEllipse(view, {0.25, 0.25}, {0.75, 0.5});
    ASSERT_TRUE(ellipse->UpdateValues(view, true, 0));
    const auto [a, b] = CornersOnView(*ellipse, view);
    // Semi-axes of 0.25 and 0.125 of 128 pixels of 0.0661468 cm.
    const double semiX = std::fabs(b.x - a.x) / 2 * 128 * 0.0661468;
    // For the requested corners the semi-axes are 32 and 16 pixels, about 2.117 and 1.058 cm,
    // which gives an area of about 7.04 square centimetres.
    const double semiY = std::fabs(b.y - a.y) / 2 * 128 * 0.0661468;
    const MeasurementValueMap& values = ellipse->GetGroup(0)->GetValues();
    ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey),
                         std::numbers::pi * semiX * semiY, "area");
    ASSERT_TRUE(values.count(CMeasurement2DRectangle::kAreaKey));
    EXPECT_EQ(values.at(CMeasurement2DRectangle::kAreaKey).label, L"cm^2");
    ASSERT_TRUE(values.count(CMeasurement2DRectangle::kPerimeterKey));
    EXPECT_EQ(values.at(CMeasurement2DRectangle::kPerimeterKey).label, L"cm");
    // The perimeter is bounded, not matched, so the test depends on no particular formula. It must
    // lie between the circles on the short and the long semi-axis, here about 6.65 and 13.30 cm.
    EXPECT_GT(GetMeasurementValue(values, CMeasurement2DRectangle::kPerimeterKey), 2 * std::numbers::pi * semiY);
    EXPECT_LT(GetMeasurementValue(values, CMeasurement2DRectangle::kPerimeterKey), 2 * std::numbers::pi * semiX);
    // The pixel values carry CT's unit.
    ASSERT_TRUE(values.count(CMeasurement2DRectangle::kMeanKey));
    EXPECT_EQ(values.at(CMeasurement2DRectangle::kMeanKey).label, L"[hnsf'U]");
}

TEST_F(EllipsePixelStatistics, ThePixelValuesEventComesOncePerComputationWithTheViewComputedFor)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* first = Show(image, 0);
    CImageView* second = Show(image, kCellSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The ellipse is built before the handler subscribes, so whatever its placing computes is not
    // counted below.
    const auto ellipse = MakeEllipse(first, {0.2, 0.2}, {0.6, 0.7});
    std::vector<CBaseView*> raised;
    std::vector<CMeasurement*> senders;
    PixelValuesHandler handler(
        [&](const utility::intrusive_ptr<CMeasurement>& sender, CBaseView* view) {
            // Sender and view are pushed together, so both lists have one entry per event in the
            // same order.
            senders.push_back(sender.get());
            raised.push_back(view);
        },
        nullptr);
    ASSERT_TRUE(ellipse->MeasurementPixelValuesChanged.Subscribe(handler));

    ASSERT_TRUE(ellipse->UpdateValues(first, true, 0));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], first);
    // The same ellipse is computed for another view. The event must carry the view passed to this
    // call, not the one the corners were placed on.
    ASSERT_TRUE(ellipse->UpdateValues(second, true, 0));
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], second);
    // Without pixels the event still tells that the values were computed.
    EXPECT_FALSE(ellipse->ComputeStatistics(measurements::PixelStatisticsFrame{}, first, true, 0));
    // The call returned false and still raised the event, so a listener cannot take the event as
    // proof that pixel values exist. Corners that are no number behave differently and raise
    // nothing, as the last test checks.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2], first);
    for (CMeasurement* sender : senders)
        EXPECT_EQ(sender, ellipse.get());
    // The handler's function refers to this test's local lists, so it is detached before they go
    // out of scope.
    handler.Unsubscribe();
}

TEST_F(EllipsePixelStatistics, AnEllipseNoOwnerHoldsYetIsNotAnnouncedAndOutlivesItsComputation)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = Show(image, 0);
    ASSERT_NE(view, nullptr);
    // A plain pointer keeps the reference count at 0. The event passes its sender as an
    // intrusive_ptr, and one made at this point would raise the count to 1 and, on release, back
    // to 0, destroying the object in the middle of its own computation.
    auto* unowned = new CMeasurementEllipse(nullptr);
    int raised = 0;
    PixelValuesHandler handler([&](const utility::intrusive_ptr<CMeasurement>&, CBaseView*) { ++raised; }, nullptr);
    // Subscribed before the corners are placed, so an event raised during the placing would be
    // counted as well.
    ASSERT_TRUE(unowned->MeasurementPixelValuesChanged.Subscribe(handler));
    const auto client = [&](zolib::Point2 point) {
        const zolib::Point2 shown = view->NormalizedToView(point, 0);
        return POINT{static_cast<LONG>(std::lround(shown.x)), static_cast<LONG>(std::lround(shown.y))};
    };
    ellipsetest::PlaceCorners(*unowned, view, client({0.2, 0.2}), client({0.6, 0.7}));
    ASSERT_TRUE(unowned->UpdateValues(view, true, 0));
    // Six values are area, perimeter, minimum, maximum, mean and deviation: the computation ran in
    // full although it was not announced.
    EXPECT_EQ(unowned->GetGroup(0)->GetValues().size(), 6u);
    EXPECT_EQ(unowned->use_count(), 0);
    EXPECT_EQ(raised, 0);

    // Once owned, each computation is announced.
    const utility::intrusive_ptr<CMeasurementEllipse> owner(unowned);
    ASSERT_TRUE(owner->UpdateValues(view, true, 0));
    EXPECT_EQ(raised, 1);
    // A count of 1 shows that the pointer handed to the handlers was released again and that only
    // the owner is left.
    EXPECT_EQ(owner->use_count(), 1);
    handler.Unsubscribe();
}

TEST_F(EllipsePixelStatistics, ARescaledImageGivesTwiceTheStoredValuesLessOneHundredAndTwiceTheDeviation)
{
    // Stored values 1000 + 7 x + 3 y, shown as 2 v - 100.
    framestest::PhantomSpec spec;
    spec.frames = 1;
    spec.columns = 64;
    spec.rows = 64;
    // The values run from 1000 to 1000 + 7 * 63 + 3 * 63 = 1630, well within 16 bits, and are
    // shown as 1900 to 3160. The unequal factors make swapped axes visible: (1, 0) holds 1007, (0,
    // 1) holds 1003.
    spec.value = [](int, int x, int y) { return static_cast<std::uint16_t>(1000 + 7 * x + 3 * y); };
    spec.rescaleSlope = "2";
    spec.rescaleIntercept = "-100";
    const std::string path = framestest::WritePhantom(raw, "ellipse-rescaled.dcm", spec);
    ASSERT_FALSE(path.empty());
    const ImagePtr image = ImportPath(path);
    ASSERT_TRUE(image);
    CImageView* view = Show(image, 0);
    ASSERT_NE(view, nullptr);
    const auto ellipse = MakeEllipse(view, {0.2, 0.25}, {0.7, 0.8});
    ASSERT_TRUE(ellipse->UpdateValues(view, true, 0));

    StoredFrame frame = ReadStoredFrame(path);
    // Proves that the file really carries the rescale before it is taken out of the oracle's frame
    // below.
    ASSERT_EQ(frame.slope, 2);
    ASSERT_EQ(frame.intercept, -100);
    // With slope 1 and intercept 0 the oracle returns statistics of the raw stored values. The
    // rescale is then written out in the expectations, so it does not rest on the oracle's own
    // scaling.
    frame.slope = 1;
    frame.intercept = 0;
    const auto [a, b] = CornersOnView(*ellipse, view);
    const Expected stored = Oracle(frame, a, b);
    ASSERT_GT(stored.count, 0);
    // A deviation of zero would stay zero under any slope, and the doubling checked below would
    // prove nothing.
    ASSERT_GT(stored.deviation, 0);
    const MeasurementValueMap& values = ellipse->GetGroup(0)->GetValues();
    ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), 2 * stored.minimum - 100,
                         "minimum");
    ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMaximumKey), 2 * stored.maximum - 100,
                         "maximum");
    ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kMeanKey), 2 * stored.mean - 100, "mean");
    // The -100 cancels out in a spread. Stored 1000 and 1010 have deviation 5; shown as 1900 and
    // 1920 they have deviation 10.
    ExpectRelativelyNear(GetMeasurementValue(values, CMeasurement2DRectangle::kDeviationKey), 2 * stored.deviation,
                         "deviation");
    EXPECT_EQ(GetMeasurementValueText(values, CMeasurement2DRectangle::kMeanKey),
              view->FormatPixelValue(2 * stored.mean - 100, false, 2, true, false));
}

TEST_F(EllipsePixelStatistics, WithoutPixelsOnlyAreaAndPerimeterStay)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = Show(image, 0);
    ASSERT_NE(view, nullptr);
    const auto ellipse = MakeEllipse(view, {0.2, 0.2}, {0.6, 0.7});
    ASSERT_TRUE(ellipse->UpdateValues(view, true, 0));
    // This is a reference to the group's own map, so the checks after the second computation see
    // its new content without fetching it again.
    const MeasurementValueMap& values = ellipse->GetGroup(0)->GetValues();
    // All six values must be there first. Only then do the checks below show that old pixel values
    // are removed, rather than never having been stored.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_FALSE(ellipse->ComputeStatistics(measurements::PixelStatisticsFrame{}, view, true, 0));
    EXPECT_TRUE(values.count(CMeasurement2DRectangle::kAreaKey));
    EXPECT_TRUE(values.count(CMeasurement2DRectangle::kPerimeterKey));
    // The loop relies on the maximum and mean keys lying between the minimum and deviation keys.
    for (std::int32_t key = CMeasurement2DRectangle::kMinimumKey; key <= CMeasurement2DRectangle::kDeviationKey; ++key)
        EXPECT_FALSE(values.count(key)) << key;
}

TEST_F(EllipsePixelStatistics, CornersThatAreNoNumberGiveNoValues)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    CImageView* view = Show(image, 0);
    ASSERT_NE(view, nullptr);
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const auto ellipse = MakeEllipse(view, {0.2, 0.2}, {0.6, 0.7});
        ASSERT_TRUE(ellipse->UpdateValues(view, true, 0));
        ASSERT_EQ(ellipse->GetGroup(0)->GetValues().size(), 6u);
        const zolib::Point3 kept = ellipse->GetGroup(0)->GetPoint(0);
        // Only y is replaced while x and z stay valid, so a single coordinate that is not finite
        // must be enough to reject the ellipse.
        ellipse->GetGroup(0)->SetPoint(0, zolib::Point3{kept.x, value, kept.z});
        int raised = 0;
        // Subscribed after the successful computation, so the count covers only what happens with
        // the bad corner.
        PixelValuesHandler handler([&](const utility::intrusive_ptr<CMeasurement>&, CBaseView*) { ++raised; }, nullptr);
        ASSERT_TRUE(ellipse->MeasurementPixelValuesChanged.Subscribe(handler));
        // The result is not checked here; what counts is that the six earlier values are gone,
        // area and perimeter included.
        ellipse->UpdateValues(view, true, 0);
        EXPECT_TRUE(ellipse->GetGroup(0)->GetValues().empty());
        // Asked directly with the view's pixels, the same: nothing stored, false, no event.
        ImageData::FrameData frame;
        ASSERT_TRUE(ellipse->GetPixelDataForView(view, false, 0, frame));
        // The geometry below is reached through this node and read by reference, so the node must
        // exist and the frame must stay alive until the call is made.
        ASSERT_NE(frame.node, nullptr);
        const ImageData::FrameGeometry& lent = frame.node->geometry;
        const measurements::PixelStatisticsFrame pixels{frame.pixels,
                                                        16,
                                                        static_cast<std::int32_t>(lent.rowStride),
                                                        static_cast<std::int32_t>(lent.width),
                                                        static_cast<std::int32_t>(lent.height),
                                                        frame.byteSize};
        // Real pixels are supplied, so the refusal can only come from the corners and not from a
        // lack of image data.
        EXPECT_FALSE(ellipse->ComputeStatistics(pixels, view, true, 0));
        EXPECT_TRUE(ellipse->GetGroup(0)->GetValues().empty());
        EXPECT_EQ(raised, 0);
        handler.Unsubscribe();
    }
}

}
