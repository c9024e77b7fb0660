// Calibrating radiographs from a distance of known length: one image takes the distance's pixel
// size with the measurements on it or on an image linked with it, a rectangle drawn there then
// measures in square centimetres while the rest of the series keeps pixels; a whole series is
// calibrated at once, asking first when an image of it knows its pixel size already, and every
// measurement of the series is recalibrated once for each view that shows the series. A pixel
// size that is no positive finite number is never applied.
#include "measurements/objects/RegionValueTexts.h"
#include "objectmodel/Image.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/measurements/calibration/ImageCalibrationScene.h"
#include "tests/measurements/rectangle/RectangleScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace imagecalibrationtest {
namespace {

using Calibration = std::optional<std::pair<double, double>>;
const Calibration kQuarterMillimetre = std::make_pair(0.25, 0.25);

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using ImageCalibration = ImageCalibrationScene;

TEST_F(ImageCalibration, ADistanceOf200PixelsGiven50MillimetresCalibratesItsImageAndTheMeasurementsOnIt)
{
    const std::vector<ImagePtr> images = ImportRadiographs({std::nullopt, std::nullopt});
    ASSERT_EQ(images.size(), 2u);
    const ShownImage shown = ShowInPane(images[0], 0);
    ASSERT_NE(shown.view, nullptr);
    CImageView& view = *shown.view;
    const MeasurementPtr distance = SelectDistance(view, {28, 128}, {228, 128});
    ASSERT_NEAR(distance->GetCalibrationLength(&view, 0), 200, 1e-9) << "the line is 200 image pixels long";
    EXPECT_FALSE(manager->CanApplyCalibration(&view)) << "no length given yet";
    EXPECT_EQ(manager->GetSelectedLength(&view), 0.0);

    ASSERT_TRUE(manager->SetSelectedLength(50, &view));
    EXPECT_TRUE(manager->CanApplyCalibration(&view));
    EXPECT_NEAR(manager->GetSelectedLength(&view), 50, 1e-9);
    // A measurement on the same image, one on the other image of the series, and one on an image
    // that the calibrated image replaced (linked with it).
    const auto sameImage = StoreRecorder(images[0]);
    const auto otherImage = StoreRecorder(images[1]);
    const std::vector<ImagePtr> older = ImportRadiographs({std::nullopt});
    ASSERT_EQ(older.size(), 1u);
    older[0]->LinkReplacement(images[0]);
    const auto linked = StoreRecorder(older[0]);
    const MeasurementPtr calibratedDistance =
        manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&view)).selected;
    codes.Take();

    manager->ApplyCalibration(false, &view);

    EXPECT_EQ(UserCalibration(*images[0]), kQuarterMillimetre);
    EXPECT_EQ(UserCalibration(*images[1]), std::nullopt) << "calibrating one image leaves the others alone";
    EXPECT_EQ(UserCalibration(*older[0]), std::nullopt);
    EXPECT_EQ(codes.Take(), (Codes{69, 120}));
    // The measurements on the image, and on the image it replaced, are recalibrated copies.
    for (const CMeasurement* original :
         {static_cast<const CMeasurement*>(sameImage.get()), static_cast<const CMeasurement*>(linked.get())}) {
        const auto* copy = dynamic_cast<const CalibrationRecorder*>(StoredOf(*original));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original) << "replaced, not changed in place";
        EXPECT_EQ(copy->calibratedOn, (std::vector<const CBaseView*>{&view}));
        EXPECT_EQ(OwnCalibration(*copy), kQuarterMillimetre);
    }
    EXPECT_EQ(StoredOf(*otherImage), otherImage.get());
    EXPECT_TRUE(otherImage->calibratedOn.empty());
    const CMeasurement* storedDistance = StoredOf(*calibratedDistance);
    ASSERT_NE(storedDistance, nullptr);
    EXPECT_NE(storedDistance, calibratedDistance.get());
    EXPECT_EQ(OwnCalibration(*storedDistance), kQuarterMillimetre);

    // A rectangle drawn afterwards takes the image's calibration: square centimetres there, pixels
    // on the other image of the series.
    const auto calibratedRectangle =
        rectangletest::MakeRectangle(&view, ClientOf(view, {50, 50}), ClientOf(view, {90, 90}));
    std::wstring text;
    ASSERT_TRUE(calibratedRectangle->GetValueText(text, 0, 0));
    EXPECT_TRUE(EndsWith(text, measurements::SquareUnitOf(L"cm"))) << std::string(text.begin(), text.end());
    const ShownImage second = ShowInPane(images[1], kCellSize);
    ASSERT_NE(second.view, nullptr);
    const auto plainRectangle =
        rectangletest::MakeRectangle(second.view, ClientOf(*second.view, {50, 50}), ClientOf(*second.view, {90, 90}));
    ASSERT_TRUE(plainRectangle->GetValueText(text, 0, 0));
    EXPECT_TRUE(EndsWith(text, measurements::SquareUnitOf(L"px"))) << std::string(text.begin(), text.end());
}

TEST_F(ImageCalibration, ASeriesIsCalibratedWithoutAQuestionWhenNoImageOfItKnowsItsPixelSize)
{
    const std::vector<ImagePtr> images = ImportRadiographs({std::nullopt, std::nullopt, std::nullopt});
    ASSERT_EQ(images.size(), 3u);
    const std::vector<ImagePtr> elsewhere = ImportRadiographs({std::nullopt});
    ASSERT_EQ(elsewhere.size(), 1u);
    // Three views of the series: two cells of the first pane (the first cell showing the series'
    // last image, the second its first), a view of another series in the second pane, and the
    // first image again in the third.
    const std::vector<CImageView*> cells = ShowInCells({images[2], images[0]}, 0);
    ASSERT_EQ(cells.size(), 2u);
    const ShownImage other = ShowInPane(elsewhere[0], 2 * kCellSize);
    const ShownImage third = ShowInPane(images[0], 3 * kCellSize);
    ASSERT_NE(other.view, nullptr);
    ASSERT_NE(third.view, nullptr);
    CImageView* first = cells[1];
    SelectDistance(*first, {28, 128}, {228, 128});
    ASSERT_TRUE(manager->SetSelectedLength(50, first));
    const auto onSecondImage = StoreRecorder(images[1]);
    const auto onAnotherSeries = StoreRecorder(elsewhere[0]);
    qvtest::MessageBoxRecorder boxes(IDNO);
    for (CImageView* view : {cells[0], cells[1], other.view, third.view})
        view->ValidateRect(nullptr);
    codes.Take();

    manager->ApplyCalibration(true, first);

    EXPECT_TRUE(boxes.boxes.empty()) << "nothing to ask";
    for (const ImagePtr& image : images)
        EXPECT_EQ(UserCalibration(*image), kQuarterMillimetre);
    EXPECT_EQ(UserCalibration(*elsewhere[0]), std::nullopt);
    EXPECT_EQ(codes.Take(), Codes{120});
    // Once per view that shows the series, pane by pane and cell by cell.
    const auto* copy = dynamic_cast<const CalibrationRecorder*>(StoredOf(*onSecondImage));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, onSecondImage.get());
    EXPECT_EQ(copy->calibratedOn, (std::vector<const CBaseView*>{cells[0], cells[1], third.view}));
    EXPECT_EQ(StoredOf(*onAnotherSeries), onAnotherSeries.get());
    EXPECT_TRUE(onAnotherSeries->calibratedOn.empty());
    // The views of the series are to be redrawn, the other one is not.
    for (CImageView* view : {cells[0], cells[1], third.view})
        EXPECT_NE(::GetUpdateRect(view->GetSafeHwnd(), nullptr, FALSE), FALSE);
    EXPECT_EQ(::GetUpdateRect(other.view->GetSafeHwnd(), nullptr, FALSE), FALSE);
}

TEST_F(ImageCalibration, AnImageOfTheSeriesThatKnowsItsPixelSizeAsksFirstAndNoLeavesEverythingAsItWas)
{
    struct Row {
        const char* name;
        std::optional<std::string> spacingOfLast; // the pixel spacing of the series' last image
        bool calibrateMiddle;                     // the middle image was calibrated by the user before
    };
    const Row rows[] = {
        {"the last image has a pixel spacing", std::string("0.2\\0.2"), false},
        {"the middle image has a user calibration", std::nullopt, true},
    };
    for (const Row& row : rows) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(row.name) + (answer == IDYES ? ", yes" : ", no"));
            manager = std::make_unique<CMeasurementManager>();
            const std::vector<ImagePtr> images = ImportRadiographs({std::nullopt, std::nullopt, row.spacingOfLast});
            ASSERT_EQ(images.size(), 3u);
            if (row.calibrateMiddle)
                images[1]->SetUserCalibration(0.5, 0.5);
            const ShownImage shown = ShowInPane(images[0], 0);
            ASSERT_NE(shown.view, nullptr);
            const MeasurementPtr distance = SelectDistance(*shown.view, {28, 128}, {228, 128});
            ASSERT_TRUE(manager->SetSelectedLength(50, shown.view));
            const auto onSecondImage = StoreRecorder(images[1]);
            const std::vector<CMeasurement*> before = Stored();
            qvtest::MessageBoxRecorder boxes(answer);
            const LocksFreeWhileAsked unlocked(*manager);
            codes.Take();

            manager->ApplyCalibration(true, shown.view);

            EXPECT_EQ(unlocked.asked, 1);
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].style & MB_TYPEMASK, MB_YESNO);
            if (answer == IDNO) {
                EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
                EXPECT_EQ(UserCalibration(*images[1]),
                          row.calibrateMiddle ? Calibration(std::make_pair(0.5, 0.5)) : std::nullopt);
                EXPECT_EQ(UserCalibration(*images[2]), std::nullopt);
                EXPECT_EQ(Stored(), before);
                EXPECT_TRUE(codes.Take().empty());
            } else {
                for (const ImagePtr& image : images)
                    EXPECT_EQ(UserCalibration(*image), kQuarterMillimetre);
                EXPECT_NE(StoredOf(*onSecondImage), onSecondImage.get());
                EXPECT_EQ(codes.Take(), Codes{120});
            }
            mainWindow.panes.clear();
        }
    }
}

TEST_F(ImageCalibration, APixelSizeThatIsNoPositiveFiniteNumberIsNeverApplied)
{
    const std::vector<ImagePtr> images = ImportRadiographs({std::nullopt, std::nullopt});
    ASSERT_EQ(images.size(), 2u);
    const ShownImage shown = ShowInPane(images[0], 0);
    ASSERT_NE(shown.view, nullptr);
    CImageView& view = *shown.view;
    const auto onImage = StoreRecorder(images[0]);
    qvtest::MessageBoxRecorder boxes(IDYES);
    const auto expectNothingChanged = [&](const std::vector<CMeasurement*>& before) {
        EXPECT_EQ(UserCalibration(*images[0]), std::nullopt);
        EXPECT_EQ(UserCalibration(*images[1]), std::nullopt);
        EXPECT_EQ(Stored(), before);
        EXPECT_TRUE(codes.Take().empty());
        EXPECT_TRUE(boxes.boxes.empty());
    };

    // A line of no length given a length takes no pixel size at all.
    const MeasurementPtr point = SelectDistance(view, {100, 100}, {100, 100});
    manager->SetSelectedLength(50, &view);
    codes.Take();
    for (const bool toSeries : {false, true}) {
        SCOPED_TRACE(toSeries ? "series, no length" : "image, no length");
        const std::vector<CMeasurement*> before = Stored();
        manager->ApplyCalibration(toSeries, &view);
        expectNothingChanged(before);
    }

    // A size of its own that would make lengths infinite or not a number (as a stored item may
    // carry one).
    const double sizes[] = {0.0, -0.25, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double size : sizes) {
        for (const bool toSeries : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (toSeries ? " series" : " image"));
            const MeasurementPtr selected =
                manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(&view)).selected;
            ASSERT_TRUE(selected);
            selected->SetOwnCalibration(0.25, size, nullptr, 0);
            codes.Take();
            const std::vector<CMeasurement*> before = Stored();
            manager->ApplyCalibration(toSeries, &view);
            expectNothingChanged(before);
        }
    }
}

TEST_F(ImageCalibration, OnlyASelectedDistanceOnAnImageWithoutPlaneGeometryCalibrates)
{
    // CT_small has its plane; the radiograph has none, but what is selected there is no distance.
    const ImagePtr ct = ImportFile("CT_small.dcm");
    ASSERT_TRUE(ct);
    const std::vector<ImagePtr> radiographs = ImportRadiographs({std::nullopt});
    ASSERT_EQ(radiographs.size(), 1u);
    const ShownImage onCt = ShowInPane(ct, 0);
    const ShownImage onRadiograph = ShowInPane(radiographs[0], kCellSize);
    ASSERT_NE(onCt.view, nullptr);
    ASSERT_NE(onRadiograph.view, nullptr);
    SelectDistance(*onCt.view, {20, 64}, {100, 64});
    ASSERT_TRUE(manager->SetSelectedLength(40, onCt.view));
    const auto recorder = StoreRecorder(radiographs[0]);
    recorder->SetOwnCalibration(0.25, 0.25, nullptr, 0);
    recorder->calibratedOn.clear();
    manager->GetEditState().SetSelected(CMeasurementManager::ViewKeyOf(onRadiograph.view), recorder, 0);
    qvtest::MessageBoxRecorder boxes(IDYES);
    codes.Take();
    const std::vector<CMeasurement*> before = Stored();

    for (CImageView* view : {onCt.view, onRadiograph.view}) {
        for (const bool toSeries : {false, true})
            manager->ApplyCalibration(toSeries, view);
    }
    manager->ApplyCalibration(false, nullptr);

    EXPECT_EQ(UserCalibration(*ct), std::nullopt);
    EXPECT_EQ(UserCalibration(*radiographs[0]), std::nullopt);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(codes.Take().empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

}
}
