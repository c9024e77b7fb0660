// What an image view paints over CT_small for the tools outside it: the registration dialogs'
// points placed only on the nearest image within the plane tolerance, their icons and labels,
// the bolus points, the ECG curve of a copy written with a group 5000 curve (band, zero line,
// column maxima, the print cell's shadow pass) and the outline of the analysis ROI being drawn
// to the cursor. Checked in the draw context and by pixel probes on the headless screen.
#include "tests/RunThisProgramFor.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/RulersHidden.h"
#include "tests/views/overlays/OverlaysScene.h"

#include "frames/generic/ViewModes.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/window/InputFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace overlaystest {
namespace {

constexpr COLORREF kCurveColour = RGB(0, 255, 128);
constexpr COLORREF kRoiColour = RGB(128, 255, 128);

class ImageViewOverlays : public OverlaysScene {
protected:
    // One CT_small copy, shown; null when a step failed.
    imageviewtest::ImagePtr ShowCopy(const std::vector<Sint16>& curve = {})
    {
        const std::vector<imageviewtest::ImagePtr> images = ImportCopies("CT_small.dcm", 1, [&](DcmDataset& data) {
            if (!curve.empty())
                PutEcgCurve(data, curve);
        });
        if (images.size() != 1 || !Show(images.front()))
            return nullptr;
        return images.front();
    }

    static std::vector<POINT> PointsOf(const Json::Value& entry)
    {
        std::vector<POINT> points;
        for (const Json::Value& point : entry["points"])
            points.push_back(POINT{point["x"].asInt(), point["y"].asInt()});
        return points;
    }
};

// --- Registration points ------------------------------------------------------------------------------

TEST_F(ImageViewOverlays, ALandmarkIsDrawnOnlyOnTheNearestImageAndWithinTheTolerance)
{
    // Three parallel slices 5 mm apart; the view shows the last one.
    int copy = 0;
    std::vector<imageviewtest::ImagePtr> slices = ImportCopies("CT_small.dcm", 3, [&](DcmDataset& data) {
        const std::string position = "-158.135803\\-179.035797\\" + std::to_string(-75.699997 + 5.0 * copy++);
        data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
    });
    ASSERT_EQ(slices.size(), 3u);
    const auto height = [](const imageviewtest::ImagePtr& image) { return image->GetImagePosition().value.z; };
    std::sort(slices.begin(), slices.end(), [&](const auto& a, const auto& b) { return height(a) < height(b); });
    ASSERT_NEAR(height(slices[2]) - height(slices[0]), 10.0, 1e-4);
    const imageviewtest::ImagePtr& last = slices[2];
    ASSERT_TRUE(Show(last, slices));
    // The sign of a distance from the last slice that leads away from the others.
    const zolib::Point3 firstCentre = slices[0]->GetPlaneGeometry()->ImageToPatient(zolib::Point2(0.5, 0.5));
    const double outward = last->GetPlaneGeometry()->GetPlane().SignedDistance(firstCentre) < 0.0 ? 1.0 : -1.0;
    struct Case {
        const char* name;
        double distance; // from the last slice, outward when positive
        bool wholeStack; // else the segment holds the last slice alone
        bool drawn;
    };
    const Case cases[] = {
        {"5 mm beyond the stack", 5.0, true, true},
        {"6 mm beyond the stack", 6.0, true, false},
        {"5 mm inward, on the middle slice", -5.0, true, false},
        {"3 mm inward, the middle slice nearer", -3.0, true, false},
        {"midway to the middle slice", -2.5, true, true},
        {"5 mm inward, no other image in the segment", -5.0, false, true},
        {"6 mm inward, no other image in the segment", -6.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.CopyImageSetFrom(CImageSet(c.wholeStack ? slices : std::vector{last}), nullptr, false);
        services->landmarks = {PointOff(last, 0.5, 0.5, outward * c.distance, L"A")};
        services->activeLandmark = -1;
        Paint();
        const Json::Value& list = Context()["landmarkPoints"];
        ASSERT_EQ(list.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // The image fills the 512-pixel view: its centre is the view's centre.
            EXPECT_NEAR(list[0]["x"].asInt(), 256, 1);
            EXPECT_NEAR(list[0]["y"].asInt(), 256, 1);
        }
    }
}

TEST_F(ImageViewOverlays, TheActiveLandmarkUsesItsOwnIconAndIsMarkedActive)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    services->landmarks = {PointOff(image, 0.25, 0.25, 0.0, L"First"), PointOff(image, 0.75, 0.5, 1.0, L"Second")};
    services->activeLandmark = 1;
    Paint();
    const Json::Value& list = Context()["landmarkPoints"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["label"].asString(), "First");
    EXPECT_FALSE(list[0]["active"].asBool());
    EXPECT_EQ(list[1]["label"].asString(), "Second");
    EXPECT_TRUE(list[1]["active"].asBool());
    // Each icon's top-left corner lies 5 pixels left of and above its point: the inactive one's
    // colour there is the landmark icon's, the active one's the active icon's.
    for (Json::ArrayIndex i = 0; i < 2; ++i) {
        const int x = list[i]["x"].asInt();
        const int y = list[i]["y"].asInt();
        const COLORREF expected = IconColour(i == 1 ? 379 : 378);
        EXPECT_EQ(PixelAt(x - 5, y - 5), expected) << i;
        EXPECT_EQ(PixelAt(x, y), expected) << i;
        EXPECT_EQ(PixelAt(x + 26, y - 5), expected) << i;
        EXPECT_NE(PixelAt(x - 6, y - 6), expected) << i;
    }
    std::string error;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-overlays-landmarks.png");
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
    // A paint after the landmark left the slice lists only the other one.
    services->landmarks[0] = PointOff(image, 0.25, 0.25, 20.0, L"First");
    Paint();
    ASSERT_EQ(Context()["landmarkPoints"].size(), 1u);
    EXPECT_EQ(Context()["landmarkPoints"][0]["label"].asString(), "Second");
}

TEST_F(ImageViewOverlays, AcPcPointsAtOnePlaceAreUnsetAndDrawNothing)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    const OverlayPoint same = PointOff(image, 0.5, 0.5, 0.0);
    services->acpc = {same, same, same};
    Paint();
    EXPECT_FALSE(Context().isMember("acpcPoints"));

    services->acpc = {PointOff(image, 0.25, 0.5, 0.0), PointOff(image, 0.5, 0.5, 1.0), PointOff(image, 0.75, 0.5, 9.0)};
    overlayView->missingIcons[280] = true;
    Paint();
    // M lies beyond the tolerance and PC's icon does not load: only AC.
    const Json::Value& list = Context()["acpcPoints"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["label"].asString(), "AC");
    EXPECT_EQ(PixelAt(list[0]["x"].asInt() - 5, list[0]["y"].asInt() - 5), IconColour(279));
}

TEST_F(ImageViewOverlays, SurfaceMatchingPointsAndAMissingIconFailWithoutDrawing)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    services->surfacePoints = {PointOff(image, 0.5, 0.25, 2.0)};
    Paint();
    ASSERT_EQ(Context()["surfaceMatchingPoints"].size(), 1u);
    EXPECT_FALSE(Context()["surfaceMatchingPoints"][0].isMember("label"));

    overlayView->missingIcons[378] = true;
    CClientDC dc(overlayView.get());
    EXPECT_EQ(overlayView->DrawSurfaceMatchingPoints(&dc), E_FAIL);
    EXPECT_FALSE(Context().isMember("surfaceMatchingPoints"));
    services->landmarks = {PointOff(image, 0.5, 0.5, 0.0)};
    EXPECT_EQ(overlayView->DrawLandmarkPoints(&dc), E_FAIL);
    EXPECT_FALSE(Context().isMember("landmarkPoints"));
}

TEST_F(ImageViewOverlays, OnlyTheSetBolusPointsInTheImagePlaneAreDrawnWithTheirLabels)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    services->hasBolusSet = true;
    services->bolus = {PointOff(image, 0.25, 0.25, 0.0, L"L"), PointOff(image, 0.5, 0.5, 0.5, L"R"),
                       PointOff(image, 0.75, 0.75, 0.0, L"T"), PointOff(image, 0.5, 0.75, 0.0, L"B")};
    services->bolusSet = 3;
    Paint();
    // R lies off the plane and B is not set.
    const Json::Value& list = Context()["bolusPoints"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["label"].asString(), "L");
    EXPECT_EQ(list[1]["label"].asString(), "T");
    EXPECT_EQ(PixelAt(list[1]["x"].asInt() - 5, list[1]["y"].asInt() - 5), IconColour(379));

    services->hasBolusSet = false;
    Paint();
    EXPECT_FALSE(Context().isMember("bolusPoints"));
}

// --- ECG curves ----------------------------------------------------------------------------------------

// The band of a 512 x 512 view: K = 16, L = 16, R = 496, T = 512 - 64 - 16 = 432, B = 496.
constexpr int kLeft = 16;
constexpr int kTop = 432;
constexpr int kBottom = 496;

TEST_F(ImageViewOverlays, AnEcgCurveOfTheFileHasItsZeroLineAndExtremesWhereTheBandPutsThem)
{
    const std::vector<Sint16> values = {0, -1, 1, 3, 0};
    const imageviewtest::ImagePtr image = ShowCopy(values);
    ASSERT_TRUE(image);
    // The object model read the curve of group 5000, and the view draws the image's own curve.
    EXPECT_EQ(image->GetCurveCount(), 1);
    services->standInCurves = false;
    Paint();

    const Json::Value& list = Context()["curves"];
    ASSERT_EQ(list.size(), 1u);
    const Json::Value& entry = list[0];
    EXPECT_EQ(entry["top"].asInt(), kTop);
    EXPECT_EQ(entry["bottom"].asInt(), kBottom);
    EXPECT_EQ(entry["cursor"].asInt(), kLeft); // no frame time: the cursor at the band's start
    EXPECT_EQ(entry["color"].asUInt(), kCurveColour);
    // Zero line at T + (H/8) x 3/4 = 480; samples at columns 16 + k x 480 / 4; each drawn point
    // carries the largest value of the column before it: -1 at B, 3 at T.
    const int zero = kTop + 64 * 3 / 4;
    const std::vector<POINT> expected = {{kLeft, zero}, {136, zero}, {256, kBottom}, {376, zero - 16}, {496, kTop}};
    const std::vector<POINT> points = PointsOf(entry);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, expected[i].x) << i;
        EXPECT_EQ(points[i].y, expected[i].y) << i;
    }

    // On screen: the cursor line down the band's left edge, the trace through the -1 sample at
    // the band's foot and the 3 sample's column on its way to the top.
    EXPECT_EQ(PixelAt(kLeft, kTop + 10), kCurveColour);
    EXPECT_EQ(PixelAt(256, kBottom), kCurveColour);
    EXPECT_EQ(PixelAt(376, zero - 16), kCurveColour);
    EXPECT_EQ(PixelAt(100, zero), kCurveColour);
    EXPECT_NE(PixelAt(100, zero - 3), kCurveColour);
    std::string error;
    const std::filesystem::path file = qvtest::BesideThisProgram("views-overlays-ecg-curve.png");
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, file, error)) << error;
}

TEST_F(ImageViewOverlays, TheCursorFollowsTheFrameTimeOfTheShownFrame)
{
    // The image identification of the top-left corner lies over the cursor's top.
    const viewstest::CornerTextsHidden hidden;
    const viewstest::RulersHidden noRulers;
    const std::vector<imageviewtest::ImagePtr> images =
        ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) { data.putAndInsertString(DCM_FrameTime, "250"); });
    ASSERT_EQ(images.size(), 1u);
    ASSERT_TRUE(Show(images.front()));
    ASSERT_EQ(images.front()->GetFrameTime(), 250.0);
    services->curves = {EcgCurve({0, 1, 2, 3}, 4)};
    // Frame k shows the time 250 k ms: one sample per second, the cursor's scale W - 2W/31 = 479
    // pixels for 4 points, truncated.
    struct Case {
        std::int32_t frame;
        int cursor;
    };
    for (const Case c : {Case{0, kLeft}, Case{2, kLeft + 59}, Case{4, kLeft + 119}}) {
        overlayView->SetShownFrameIndex(c.frame);
        Paint();
        EXPECT_EQ(Context()["curves"][0]["cursor"].asInt(), c.cursor) << c.frame;
        EXPECT_EQ(PixelAt(c.cursor, kTop + 5), kCurveColour) << c.frame;
    }
}

TEST_F(ImageViewOverlays, APrintCellDrawsAShadowPassAndTheColouredPassEachWithItsEntries)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    services->curves = {EcgCurve({0, -1, 1, 3, 0}, 5), EcgCurve({2, 2}, 2)};
    services->shadowOffset = 3;
    struct Case {
        bool colour;
        COLORREF expected;
    };
    for (const Case c : {Case{true, kCurveColour}, Case{false, RGB(255, 255, 255)}}) {
        SCOPED_TRACE(c.colour);
        overlayView->printCell = true;
        overlayView->printInColour = c.colour;
        Paint();
        const Json::Value& list = Context()["curves"];
        // The shadow pass's two curves, then the coloured pass's.
        ASSERT_EQ(list.size(), 4u);
        for (Json::ArrayIndex i = 0; i < 2; ++i) {
            const Json::Value& shadow = list[i];
            const Json::Value& coloured = list[i + 2];
            EXPECT_EQ(shadow["color"].asUInt(), 0u);
            EXPECT_EQ(coloured["color"].asUInt(), c.expected);
            EXPECT_EQ(shadow["top"].asInt(), coloured["top"].asInt() + 3);
            EXPECT_EQ(shadow["bottom"].asInt(), coloured["bottom"].asInt() + 3);
            EXPECT_EQ(shadow["cursor"].asInt(), coloured["cursor"].asInt() + 3);
            const std::vector<POINT> shadowPoints = PointsOf(shadow);
            const std::vector<POINT> colouredPoints = PointsOf(coloured);
            ASSERT_EQ(shadowPoints.size(), colouredPoints.size());
            for (std::size_t k = 0; k < shadowPoints.size(); ++k) {
                EXPECT_EQ(shadowPoints[k].x, colouredPoints[k].x + 3);
                EXPECT_EQ(shadowPoints[k].y, colouredPoints[k].y + 3);
            }
        }
        // The shadow of the -1 sample lies 3 pixels right of and below it, in black.
        EXPECT_EQ(PixelAt(256 + 3, kBottom + 3), RGB(0, 0, 0));
        EXPECT_EQ(PixelAt(256, kBottom), c.expected);
    }
}

TEST_F(ImageViewOverlays, CurvesOfBadFilesDrawWithoutFaults)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    const int middle = kTop + 32;
    struct Case {
        const char* name;
        ImageCurve curve;
        int points; // drawn points with the start; -1 for a skipped curve
        int lastY;
    };
    ImageCurve notEcg = EcgCurve({1, 2}, 2);
    notEcg.typeOfData = L"PRESSURE";
    ImageCurve oneDimension = EcgCurve({1, 2}, 2);
    oneDimension.dimensions = 1;
    // Kinds swapped: the second axis samples, the first holds the values.
    ImageCurve swapped = EcgCurve({0, 3}, 2);
    std::swap(swapped.axes[0], swapped.axes[1]);
    const std::uint32_t hugeStep = std::numeric_limits<std::uint32_t>::max();
    const Case cases[] = {
        {"all zero: a flat line in the band's middle", EcgCurve({0, 0, 0}, 3), 3, middle},
        {"one point: a zero denominator", EcgCurve({2}, 1), -1, 0},
        {"one point after an offset start", EcgCurve({2}, 1, 5), 1, kTop + 64},
        {"no points", EcgCurve({1, 2}, 0), -1, 0},
        {"no values", EcgCurve({}, 4), -1, 0},
        {"fewer values than points", EcgCurve({1, -1, 1}, 4), 3, kBottom},
        {"start cancels the steps", EcgCurve({1, 2, 3}, 3, -2, 1), -1, 0},
        {"huge step and count", EcgCurve({3, -1, 0}, std::numeric_limits<std::int32_t>::max(), 0, hugeStep), 1,
         kTop + 48},
        {"another type", notEcg, -1, 0},
        {"one dimension", oneDimension, -1, 0},
        {"kinds swapped", swapped, 2, kTop + 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services->curves = {c.curve};
        Paint();
        if (c.points < 0) {
            EXPECT_FALSE(Context().isMember("curves"));
            continue;
        }
        const Json::Value& list = Context()["curves"];
        ASSERT_EQ(list.size(), 1u);
        const std::vector<POINT> points = PointsOf(list[0]);
        ASSERT_EQ(points.size(), std::size_t(c.points));
        EXPECT_EQ(points.back().y, c.lastY);
        for (const POINT& point : points) {
            EXPECT_GE(point.x, kLeft);
            EXPECT_LE(point.x, 496);
            EXPECT_GE(point.y, kTop);
            EXPECT_LE(point.y, kBottom);
        }
    }
}

// Set in the run of the test program that draws the curves with the draw context still off.
constexpr const char* kSwitchOffRun = "QV_VIEWS_CURVES_SWITCH_OFF_RUN";

TEST(ImageViewCurvesRecord, WithTheSwitchOffDrawingTheCurvesAddsNoDrawContext)
{
    // The switch stays on once on: after an earlier test of this process switched it, the case
    // runs again in a process of its own.
    if (frames::IsDrawContextEnabled() && std::getenv(kSwitchOffRun) == nullptr) {
        EXPECT_EQ(qvtest::RunThisTestAgain(kSwitchOffRun), 0);
        return;
    }
    ASSERT_FALSE(frames::IsDrawContextEnabled());
    OverlayView view;
    EXPECT_EQ(view.DrawCurves(nullptr), S_OK);
    EXPECT_FALSE(view.GetViewJson().isMember("drawContext"));
}

// --- The analysis ROI being drawn ----------------------------------------------------------------------

TEST_F(ImageViewOverlays, TheRectangleToolWithOnePointDrawsALiveRectangleToTheCursor)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    overlayView->actionCode = frames::VM_QUANTITATIV_RECTANGLE;
    overlayView->SetOutline({zolib::Point2(0.25, 0.25)});
    for (const POINT cursor : {POINT{300, 400}, POINT{200, 180}}) {
        SCOPED_TRACE(cursor.x);
        POINT screenPoint = cursor;
        overlayView->ClientToScreen(&screenPoint);
        ASSERT_TRUE(::SetCursorPos(screenPoint.x, screenPoint.y));
        Paint();
        const Json::Value& record = Context()["newQuantitativeAnalysisROI"];
        EXPECT_EQ(record["type"].asString(), "RECTANGLE");
        EXPECT_EQ(record["penStyle"].asString(), "Solid");
        EXPECT_EQ(record["color"].asUInt(), kRoiColour);
        const std::vector<POINT> points = PointsOf(record);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].x, 128);
        EXPECT_EQ(points[0].y, 128);
        EXPECT_EQ(points[1].x, cursor.x);
        EXPECT_EQ(points[1].y, cursor.y);
        // The rectangle's left edge, halfway down.
        EXPECT_EQ(PixelAt(128, (128 + cursor.y) / 2), kRoiColour);
    }
    CClientDC dc(overlayView.get());
    EXPECT_TRUE(overlayView->DrawNewQuantitativeAnalysisROI(&dc));
}

TEST_F(ImageViewOverlays, TheFreehandToolMarksItsStartAndOtherToolsDrawNoOutlineToTheCursor)
{
    const imageviewtest::ImagePtr image = ShowCopy();
    ASSERT_TRUE(image);
    CClientDC dc(overlayView.get());
    overlayView->SetOutline({zolib::Point2(0.25, 0.25), zolib::Point2(0.5, 0.25), zolib::Point2(0.5, 0.5)});
    overlayView->actionCode = frames::VM_ACTIVE_QUANTITATIV_FREEHAND;
    EXPECT_FALSE(overlayView->DrawNewQuantitativeAnalysisROI(&dc));
    const Json::Value& record = Context()["newQuantitativeAnalysisROI"];
    EXPECT_EQ(record["type"].asString(), "FREEHAND");
    EXPECT_EQ(PointsOf(record).size(), 3u);
    // The ellipse tool with more than one point, and any other tool: no outline to the cursor.
    for (const int code : {frames::VM_QUANTITATIV_ELLIPSE, frames::VM_QUANTITATIV_RECTANGLE, 0}) {
        overlayView->actionCode = code;
        EXPECT_FALSE(overlayView->DrawNewQuantitativeAnalysisROI(&dc)) << code;
        EXPECT_FALSE(Context()["newQuantitativeAnalysisROI"].isMember("type")) << code;
    }
    overlayView->SetOutline({});
    EXPECT_FALSE(overlayView->DrawNewQuantitativeAnalysisROI(&dc));
    EXPECT_FALSE(Context().isMember("newQuantitativeAnalysisROI"));
}

}
}
