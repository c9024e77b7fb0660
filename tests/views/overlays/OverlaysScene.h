#pragma once
// The overlays tests' scene: CT_small copies (written with DCMTK, one of them carrying an ECG
// curve in group 5000) shown in a 512 x 512 image view whose pane's segment holds the copies the
// test names, a stand-in for the later folders' answers (registration dialogs, bolus points, pen
// width, shadow offset, curves in place of the image's), and a view whose icons, print-cell answer and action
// code the test chooses.
#include "frames/generic/DrawContextSwitch.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/views/frames/FramesImportScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "views/image/ImageCurve.h"
#include "workspace/segments/CImageSet.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace overlaystest {

using OverlayPoint = views::OverlayPoint;
using ImageCurve = views::ImageCurve;

// The colour each test icon is filled with, by icon number.
inline COLORREF IconColour(UINT id)
{
    switch (id) {
    case 279:
        return RGB(250, 10, 10);
    case 280:
        return RGB(10, 10, 250);
    case 281:
        return RGB(10, 250, 10);
    case 378:
        return RGB(250, 250, 10);
    case 379:
        return RGB(250, 10, 250);
    default:
        return RGB(10, 250, 250);
    }
}

// A 32 x 32 opaque icon of one colour.
inline HICON SolidIcon(COLORREF colour)
{
    std::vector<std::uint32_t> pixels(32 * 32, 0xFF000000u | std::uint32_t(GetRValue(colour)) << 16 |
                                                   std::uint32_t(GetGValue(colour)) << 8 | GetBValue(colour));
    const std::vector<std::uint8_t> mask(32 * 4, 0);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = ::CreateBitmap(32, 32, 1, 32, pixels.data());
    info.hbmMask = ::CreateBitmap(32, 32, 1, 1, mask.data());
    const HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return icon;
}

// What the later folders would answer, and the pen width, shadow offset and curves the view
// answers; every answer the test's to set.
class OverlayServices : public viewstest::ViewNeighbours {
public:
    bool GetACPCPoints(CBaseView& /*view*/, std::vector<OverlayPoint>& points) override
    {
        points = acpc;
        return !acpc.empty();
    }
    bool GetLandmarks(CBaseView& /*view*/, std::vector<OverlayPoint>& points, int& active) override
    {
        points = landmarks;
        active = activeLandmark;
        return !landmarks.empty();
    }
    bool GetSurfaceMatchingPoints(CBaseView& /*view*/, std::vector<OverlayPoint>& points) override
    {
        points = surfacePoints;
        return !surfacePoints.empty();
    }
    bool GetBolusPoints(std::vector<OverlayPoint>& points, int& setCount) override
    {
        points = bolus;
        setCount = bolusSet;
        return hasBolusSet;
    }

    std::vector<OverlayPoint> acpc;
    std::vector<OverlayPoint> landmarks;
    int activeLandmark = -1;
    std::vector<OverlayPoint> surfacePoints;
    std::vector<OverlayPoint> bolus;
    int bolusSet = 0;
    bool hasBolusSet = false;
    int lineWidth = 1;
    int shadowOffset = 1;
    bool standInCurves = true;
    std::vector<ImageCurve> curves;
};

class OverlayView : public imageviewtest::ImageViewUnderTest {
public:
    HICON LoadOverlayIcon(UINT id) override
    {
        loadedIcons.push_back(id);
        if (missingIcons.count(id) != 0)
            return nullptr;
        return SolidIcon(IconColour(id));
    }
    bool IsPrintCell(bool& colourPrint) override
    {
        colourPrint = printInColour;
        return printCell;
    }
    int GetActionCode(UINT flags, POINT point) override
    {
        return actionCode >= 0 ? actionCode : CImageView::GetActionCode(flags, point);
    }
    bool GetCurvesVisible() override { return true; }
    int GetOverlayLineWidth() override { return answers != nullptr ? answers->lineWidth : 1; }
    int GetOverlayShadowOffset() override { return answers != nullptr ? answers->shadowOffset : 1; }
    // The scene's curves, or with `standInCurves` false the shown image's own.
    std::vector<ImageCurve> GetCurvesOfShownImage() override
    {
        return answers != nullptr && answers->standInCurves ? answers->curves : CImageView::GetCurvesOfShownImage();
    }
    void SetOutline(const std::vector<zolib::Point2>& points)
    {
        m_qaOutline = zolib::Polygon();
        for (const zolib::Point2& point : points)
            m_qaOutline.AddPoint(point);
    }
    void SetShownFrameIndex(std::int32_t index) { m_frameIndex = index; }

    const OverlayServices* answers = nullptr;
    std::vector<UINT> loadedIcons;
    std::map<UINT, bool> missingIcons;
    bool printCell = false;
    bool printInColour = true;
    int actionCode = -1;
};

// A two-dimensional ECG curve: a sample axis of `start` and `step` (kind 0) and a value axis
// (kind 1) holding the values; `points` points.
inline ImageCurve EcgCurve(std::vector<double> values, std::int32_t points, std::int32_t start = 0,
                           std::uint32_t step = 1)
{
    ImageCurve curve;
    curve.typeOfData = L"ECG";
    curve.dimensions = 2;
    curve.points = points;
    ImageCurve::Axis samples;
    samples.start = start;
    samples.step = step;
    samples.kind = 0;
    ImageCurve::Axis valueAxis;
    valueAxis.kind = 1;
    valueAxis.values = std::move(values);
    curve.axes = {samples, valueAxis};
    return curve;
}

// Writes the curve into group 5000 of a data set as a file stores it: signed 16-bit values of
// the value axis, the sample axis described by start and step.
inline void PutEcgCurve(DcmDataset& data, const std::vector<Sint16>& values)
{
    const Uint16 points = static_cast<Uint16>(values.size());
    data.putAndInsertUint16(DcmTagKey(0x5000, 0x0005), 2);
    data.putAndInsertUint16(DcmTagKey(0x5000, 0x0010), points);
    data.putAndInsertString(DcmTagKey(0x5000, 0x0020), "ECG");
    data.putAndInsertUint16(DcmTagKey(0x5000, 0x0103), 1);
    const Uint16 descriptors[] = {0, 1};
    data.putAndInsertUint16Array(DcmTagKey(0x5000, 0x0110), descriptors, 2);
    const Uint16 starts[] = {0, 0};
    data.putAndInsertUint16Array(DcmTagKey(0x5000, 0x0112), starts, 2);
    const Uint16 steps[] = {1, 1};
    data.putAndInsertUint16Array(DcmTagKey(0x5000, 0x0114), steps, 2);
    data.putAndInsertUint16Array(DcmTagKey(0x5000, 0x3000), reinterpret_cast<const Uint16*>(values.data()),
                                 values.size());
}

class OverlaysScene : public framestest::FramesImportScene {
protected:
    OverlaysScene()
    {
        frames::EnableDrawContext();
        screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        auto made = std::make_unique<OverlayServices>();
        services = made.get();
        m_viewNeighbours.emplace(std::move(made));
    }
    ~OverlaysScene() override
    {
        DestroyView();
        m_viewNeighbours.reset();
    }

    // A view of the whole pane showing the image, painted once; the segment holds
    // `segmentImages`, or the image alone when none are given. False when it cannot be made.
    [[nodiscard]] bool Show(const imageviewtest::ImagePtr& image,
                            const std::vector<imageviewtest::ImagePtr>& segmentImages = {})
    {
        segment.CopyImageSetFrom(CImageSet(segmentImages.empty() ? std::vector{image} : segmentImages), nullptr, false);
        overlayView = std::make_unique<OverlayView>();
        overlayView->answers = services;
        if (pane == nullptr ||
            !overlayView->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId))
            return false;
        overlayView->SetPane(pane);
        overlayView->SetBackgroundMode(3);
        overlayView->ShowObject(At(image), 0, false, false);
        Paint();
        return true;
    }
    void DestroyView()
    {
        if (overlayView && ::IsWindow(overlayView->GetSafeHwnd()) != FALSE)
            overlayView->DestroyWindow();
        overlayView.reset();
    }

    void Paint()
    {
        overlayView->Invalidate(FALSE);
        ::UpdateWindow(overlayView->m_hWnd);
    }

    Json::Value& Context() { return overlayView->GetViewJson()["drawContext"]; }

    COLORREF PixelAt(int x, int y) const
    {
        COLORREF shown = CLR_INVALID;
        screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, shown);
        return shown;
    }

    // The patient point `distance` mm along the normal of the image's plane from the patient
    // point of the normalised image point (x, y).
    static OverlayPoint PointOff(const imageviewtest::ImagePtr& image, double x, double y, double distance,
                                 const wchar_t* label = L"")
    {
        const ImagePlaneGeometry& geometry = *image->GetPlaneGeometry();
        const zolib::Point3 onPlane = geometry.ImageToPatient(zolib::Point2(x, y));
        const zolib::Plane& plane = geometry.GetPlane();
        const double length = std::sqrt(plane.A() * plane.A() + plane.B() * plane.B() + plane.C() * plane.C());
        return OverlayPoint{onPlane.x + plane.A() / length * distance, onPlane.y + plane.B() / length * distance,
                            onPlane.z + plane.C() / length * distance, label};
    }

    ImageDataTests::ScopedTestSettings plainGrey;
    std::shared_ptr<platform::DisplayHeadless> screen;
    OverlayServices* services = nullptr;
    std::unique_ptr<OverlayView> overlayView;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

}
