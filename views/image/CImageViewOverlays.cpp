// What the image view paints over the image for tools outside it: the points of the registration
// dialogs and the bolus points, and the outline of the analysis ROI being drawn. With the
// draw-context switch on, each routine first drops its member of "drawContext", so that the
// member holds only what the current paint drew.
#include "views/image/CImageView.h"

#include "app/core/LanguagePacks.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CWinApp.h"
#include "settings/GeneralColourSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Structures.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using views::OverlayPoint;

// The icons: AC, PC and M of the AC-PC dialog, the landmark (and surface-matching point), and
// the active landmark (and bolus point).
constexpr UINT kAcIcon = 279;
constexpr UINT kPcIcon = 280;
constexpr UINT kMIcon = 281;
constexpr UINT kLandmarkIcon = 378;
constexpr UINT kActiveLandmarkIcon = 379;
// A registration point is drawn on the image nearest to it only while it lies this close (mm) to
// the image's plane.
constexpr double kRegistrationPlaneTolerance = 5.7;
// Icons are drawn with their top-left corner this far left of and above the point.
constexpr int kIconAnchor = 5;
constexpr COLORREF kLandmarkLabelColour = RGB(0, 255, 0);
constexpr COLORREF kRoiStartMarkColour = RGB(255, 128, 128);

// Drops the member at the start of a paint; whether the routine records.
bool StartOverlayRecord(CBaseView& view, const char* member)
{
    // With the switch off the document is not touched at all, neither cleared nor written.
    if (!frames::IsDrawContextEnabled())
        return false;
    // The callers run this before their own checks, so a paint that returns early leaves the
    // member absent instead of keeping the points of an earlier paint.
    view.GetDrawContextJson().removeMember(member);
    return true;
}

// Creates the array with the first entry. A member is therefore present only if at least one entry
// was recorded, and readers must expect it to be missing rather than empty.
void AppendOverlayEntry(CBaseView& view, const char* member, Json::Value entry)
{
    Json::Value& list = view.GetDrawContextJson()[member];
    if (!list.isArray())
        list = Json::Value(Json::arrayValue);
    list.append(std::move(entry));
}

Json::Value OverlayPointEntry(POINT place)
{
    Json::Value entry(Json::objectValue);
    entry["x"] = Json::Int(place.x);
    entry["y"] = Json::Int(place.y);
    return entry;
}

// Takes over the three coordinates only; the label stays with the OverlayPoint.
zolib::Point3 PatientPointOf(const OverlayPoint& point)
{
    return zolib::Point3(point.x, point.y, point.z);
}

// Width and height 0 without DI_DEFAULTSIZE draw the icon at its own size. A point at (100, 80)
// puts the icon's corner at (95, 75).
void DrawOverlayIcon(CDC& dc, HICON icon, POINT place)
{
    ::DrawIconEx(dc.GetSafeHdc(), place.x - kIconAnchor, place.y - kIconAnchor, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// Text is clipped to the box. DT_NOPREFIX keeps an ampersand in a label as a character instead of
// turning it into an underline. Background mode and text colour are put back for whatever paints
// next on this context.
void DrawOverlayLabel(CDC& dc, const std::wstring& label, COLORREF colour, RECT box)
{
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(colour);
    ::DrawTextW(dc.GetSafeHdc(), label.c_str(), static_cast<int>(label.size()), &box, DT_NOPREFIX);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

// Destroys the icons it holds when it goes.
class OverlayIcons {
public:
    OverlayIcons() = default;
    ~OverlayIcons()
    {
        for (const HICON icon : m_icons)
            if (icon != nullptr)
                ::DestroyIcon(icon);
    }
    // Two holders of the same handles would destroy each icon twice.
    OverlayIcons(const OverlayIcons&) = delete;
    OverlayIcons& operator=(const OverlayIcons&) = delete;

    // Accepts a null handle, which the destructor skips, so callers can pass a load result
    // straight in and test it afterwards.
    HICON Keep(HICON icon)
    {
        m_icons.push_back(icon);
        return icon;
    }

private:
    std::vector<HICON> m_icons;
};

}

// --- The order ---------------------------------------------------------------------------------------

HRESULT CImageView::DrawToolOverlay(CDC* dc)
{
    // The base class paints first, so the points lie on top of its overlay, and its result alone
    // is returned. Among the four calls a later one covers an earlier one where icons meet.
    const HRESULT result = CBitmapView::DrawToolOverlay(dc);
    // The routines answer E_FAIL for an icon that does not load; the paint goes on without it.
    DrawACPCPoints(dc);
    DrawBolusPoints(dc);
    DrawLandmarkPoints(dc);
    DrawSurfaceMatchingPoints(dc);
    return result;
}

// The caller owns the icon and must destroy it, either directly or through OverlayIcons. Since
// each paint loads its icons anew, a forgotten one would leak a handle with every repaint.
HICON CImageView::LoadOverlayIcon(UINT id)
{
    // Width and height 0: the icon's own size.
    return LoadIconResource(id, 0, 0);
}

// --- Placing registration points ----------------------------------------------------------------------

bool CImageView::CanPlaceRegistrationPoints()
{
    // Hiding the view's texts hides the registration points too. The checks run once before a
    // routine asks for its points, which spares the query and the icons when nothing could be
    // placed.
    if (!Settings::GetTextsVisibile(nullptr, Settings::TouchMode::AsMainFrame) || GetSegment() == nullptr)
        return false;
    const ImagePtr image = GetCurrentImage();
    if (!image || !image->GetSeries())
        return false;
    const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
    return geometry != nullptr && geometry->IsValid();
}

// Answers false, with place left unchanged, when the point does not belong on the current image.
// The callers then skip that point and go on with the next.
bool CImageView::PlaceRegistrationPoint(const zolib::Point3& point, POINT& place)
{
    CSegment* segment = GetSegment();
    const ImagePtr image = GetCurrentImage();
    const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
    if (segment == nullptr || geometry == nullptr || !geometry->IsValid())
        return false;
    // A point between two slices shows on the nearer one only.
    double distance = 0.0;
    // The negated comparison also turns away a distance that is not a number, and exactly 5.7 is
    // already too far.
    if (!segment->IsClosestImageToPoint(point, image, distance) || !(distance < kRegistrationPlaneTolerance))
        return false;
    place = NormalizedToViewPoint(geometry->PatientToImage(point));
    return true;
}

// --- The registration dialogs' points -----------------------------------------------------------------

HRESULT CImageView::DrawACPCPoints(CDC* dc)
{
    const bool recording = StartOverlayRecord(*this, "acpcPoints");
    if (dc == nullptr || !CanPlaceRegistrationPoints())
        return S_OK;
    std::vector<OverlayPoint> points;
    // The three entries are read by position below, so a shorter list draws nothing.
    if (!views::GetFusionServices().GetACPCPoints(*this, points) || points.size() < 3)
        return S_OK;
    const zolib::Point3 ac = PatientPointOf(points[0]);
    const zolib::Point3 pc = PatientPointOf(points[1]);
    const zolib::Point3 m = PatientPointOf(points[2]);
    // All three at one place: the dialog has not set them yet.
    if (ac == pc && ac == m)
        return S_OK;
    // Both arrays follow the order of the points: index 0 is AC, 1 is PC and 2 is M.
    static constexpr UINT kIcons[] = {kAcIcon, kPcIcon, kMIcon};
    static constexpr const char* kLabels[] = {"AC", "PC", "M"};
    for (std::size_t i = 0; i < 3; ++i) {
        POINT place{};
        // Each point is placed by itself, as the three usually lie on different slices; one image
        // may show just one of them.
        if (!PlaceRegistrationPoint(PatientPointOf(points[i]), place))
            continue;
        const HICON icon = LoadOverlayIcon(kIcons[i]);
        // Here a missing icon costs only its own point and the result stays S_OK, unlike in the
        // landmark routine.
        if (icon == nullptr)
            continue;
        // Recorded only after placing and loading have succeeded, so that the member lists just
        // the points that get an icon.
        if (recording) {
            Json::Value entry = OverlayPointEntry(place);
            entry["label"] = kLabels[i];
            AppendOverlayEntry(*this, "acpcPoints", std::move(entry));
        }
        DrawOverlayIcon(*dc, icon, place);
        ::DestroyIcon(icon);
    }
    return S_OK;
}

HRESULT CImageView::DrawLandmarkPoints(CDC* dc)
{
    const bool recording = StartOverlayRecord(*this, "landmarkPoints");
    if (dc == nullptr || !CanPlaceRegistrationPoints() || AfxGetMainWnd() == nullptr)
        return S_OK;
    // Declared ahead of the early returns: its destructor frees the icons on each way out.
    OverlayIcons icons;
    const HICON landmark = icons.Keep(LoadOverlayIcon(kLandmarkIcon));
    const HICON active = icons.Keep(LoadOverlayIcon(kActiveLandmarkIcon));
    // Both icons are needed before the first point is drawn, even if no landmark turns out to be
    // active.
    if (landmark == nullptr || active == nullptr)
        return E_FAIL;
    std::vector<OverlayPoint> points;
    // Stays -1 unless the service sets it, and -1 equals no index, so all landmarks then get the
    // plain icon.
    int activeIndex = -1;
    if (!views::GetFusionServices().GetLandmarks(*this, points, activeIndex))
        return S_OK;
    for (std::size_t i = 0; i < points.size(); ++i) {
        POINT place{};
        if (!PlaceRegistrationPoint(PatientPointOf(points[i]), place))
            continue;
        const bool isActive = static_cast<int>(i) == activeIndex;
        if (recording) {
            Json::Value entry = OverlayPointEntry(place);
            entry["label"] = platform::WideToUtf8(points[i].label);
            entry["active"] = isActive;
            AppendOverlayEntry(*this, "landmarkPoints", std::move(entry));
        }
        DrawOverlayIcon(*dc, isActive ? active : landmark, place);
        // The box is 100 x 50 pixels, starting 5 to the right of and below the point: for (200,
        // 100) it spans (205, 105) to (305, 155), while the icon begins at (195, 95).
        DrawOverlayLabel(*dc, points[i].label, kLandmarkLabelColour,
                         RECT{place.x + 5, place.y + 5, place.x + 105, place.y + 55});
    }
    return S_OK;
}

HRESULT CImageView::DrawSurfaceMatchingPoints(CDC* dc)
{
    const bool recording = StartOverlayRecord(*this, "surfaceMatchingPoints");
    if (dc == nullptr || !CanPlaceRegistrationPoints() || AfxGetMainWnd() == nullptr)
        return S_OK;
    OverlayIcons icons;
    const HICON icon = icons.Keep(LoadOverlayIcon(kLandmarkIcon));
    if (icon == nullptr)
        return E_FAIL;
    std::vector<OverlayPoint> points;
    if (!views::GetFusionServices().GetSurfaceMatchingPoints(*this, points))
        return S_OK;
    for (const OverlayPoint& point : points) {
        POINT place{};
        if (!PlaceRegistrationPoint(PatientPointOf(point), place))
            continue;
        // These points carry no label, so their entries hold the position only.
        if (recording)
            AppendOverlayEntry(*this, "surfaceMatchingPoints", OverlayPointEntry(place));
        DrawOverlayIcon(*dc, icon, place);
    }
    return S_OK;
}

// --- The bolus points ----------------------------------------------------------------------------------

HRESULT CImageView::DrawBolusPoints(CDC* dc)
{
    const bool recording = StartOverlayRecord(*this, "bolusPoints");
    const ImagePtr image = GetCurrentImage();
    const ImagePlaneGeometry* geometry = image ? image->GetPlaneGeometry() : nullptr;
    // Checks its own conditions instead of calling CanPlaceRegistrationPoints: bolus points
    // neither depend on the visibility of texts nor need the image to have a series.
    if (dc == nullptr || GetSegment() == nullptr || geometry == nullptr || !geometry->IsValid() ||
        AfxGetMainWnd() == nullptr)
        return S_OK;
    std::vector<OverlayPoint> points;
    int setCount = 0;
    if (!views::GetStructureServices().GetBolusPoints(points, setCount))
        return S_OK;
    OverlayIcons icons;
    const HICON icon = icons.Keep(LoadOverlayIcon(kActiveLandmarkIcon));
    if (icon == nullptr)
        return E_FAIL;
    // DrawPlanePoints places and draws the points and returns those it drew; the record is built
    // from that list rather than from all points. The icon must stay alive until this call is
    // done.
    const std::vector<DrawnPlanePoint> drawn = DrawPlanePoints(*dc, *geometry, icon, points, setCount);
    if (recording)
        for (const DrawnPlanePoint& point : drawn) {
            Json::Value entry = OverlayPointEntry(point.place);
            entry["label"] = platform::WideToUtf8(point.label);
            AppendOverlayEntry(*this, "bolusPoints", std::move(entry));
        }
    return S_OK;
}

// --- The analysis ROI being drawn ----------------------------------------------------------------------

bool CImageView::DrawNewQuantitativeAnalysisROI(CDC* dc)
{
    const bool recording = StartOverlayRecord(*this, "newQuantitativeAnalysisROI");
    // No point set yet means nothing to draw, and the caller gets false. The record of the
    // previous paint is already gone by then.
    if (dc == nullptr || m_qaOutline.GetSize() == 0)
        return false;
    const int width = Settings::GetEditedROILineWidth();
    const COLORREF colour = Settings::GetEditedROILineColor();
    CPen roiPen(PS_SOLID, width, colour);
    CPen startPen(PS_SOLID, 1, kRoiStartMarkColour);
    // A hollow brush keeps the ellipse and rectangle calls below from filling the image inside the
    // outline.
    const HGDIOBJ oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    const HPEN oldPen = dc->SelectObject(&roiPen);

    const POINT first = NormalizedToViewPoint(m_qaOutline.GetPoint(0));
    dc->MoveTo(first);
    // The routine redraws the outline on every mouse move: the record is only built for the
    // draw context.
    Json::Value record(Json::objectValue);
    // Points into record, so record must stay where it is until the last point is appended. It
    // remains null when nothing is recorded, which turns recordPoint into a no-op.
    Json::Value* points = nullptr;
    if (recording) {
        record["penWidth"] = Json::Int(width);
        record["penStyle"] = "Solid";
        record["color"] = Json::UInt(colour);
        record["selected"] = false;
        points = &record["points"];
        *points = Json::Value(Json::arrayValue);
        points->append(OverlayPointEntry(first));
    }
    const auto recordPoint = [&points](POINT point) {
        if (points != nullptr)
            points->append(OverlayPointEntry(point));
    };
    const auto recordType = [&](const char* type) {
        if (recording)
            record["type"] = type;
    };

    // The mode code picks the shape. If neither branch below applies, nothing is drawn, and a
    // record then holds the first point without a type.
    const int code = GetActionCode(0, POINT{0, 0});
    bool toCursor = false;
    if (frames::IsViewMode(code, frames::VM_QUANTITATIV_FREEHAND, true)) {
        recordType("FREEHAND");
        dc->SelectObject(&startPen);
        // Marks the start with a small circle in the thin pen: for a first point at (50, 40) its
        // bounding box runs from (47, 37) to (53, 43).
        dc->Ellipse(first.x - 3, first.y - 3, first.x + 3, first.y + 3);
        dc->SelectObject(&roiPen);
        dc->MoveTo(first);
        // Starts at 1 because point 0 is already the pen position and the first recorded point.
        for (int i = 1; i < m_qaOutline.GetSize(); ++i) {
            const POINT next = NormalizedToViewPoint(m_qaOutline.GetPoint(i));
            dc->LineTo(next);
            recordPoint(next);
        }
    } else if (m_qaOutline.GetSize() == 1 && (frames::IsViewMode(code, frames::VM_QUANTITATIV_RECTANGLE, true) ||
                                              frames::IsViewMode(code, frames::VM_QUANTITATIV_ELLIPSE, true))) {
        const bool rectangle = frames::IsViewMode(code, frames::VM_QUANTITATIV_RECTANGLE, true);
        recordType(rectangle ? "RECTANGLE" : "ELLIPSE");
        // Set before the cursor is read, so the answer is true even when GetCursorPos fails and no
        // shape is drawn.
        toCursor = true;
        POINT cursor{};
        if (::GetCursorPos(&cursor) != FALSE) {
            // GetCursorPos answers in screen coordinates, while the outline is drawn in those of
            // the view.
            ScreenToClient(&cursor);
            if (rectangle)
                dc->Rectangle(first.x, first.y, cursor.x, cursor.y);
            else
                dc->Ellipse(first.x, first.y, cursor.x, cursor.y);
            // The record then holds two opposite corners in the order they were made, not sorted:
            // dragging from (120, 80) up to (60, 40) stores exactly that pair.
            recordPoint(cursor);
        }
    }
    // The old pen must be back in the context before roiPen and startPen are destroyed at the end
    // of the method, since GDI does not delete a pen that is still selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    if (recording)
        GetDrawContextJson()["newQuantitativeAnalysisROI"] = std::move(record);
    // True tells the caller that the shape reaches to the cursor; a freehand outline ends at its
    // last stored point and gives false.
    return toCursor;
}
