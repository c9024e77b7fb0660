// Everything the bitmap view draws: the order of its content, the blits of the computed bitmap,
// the manual shutter, the automatic background, the point-selection cross-hair, the contour
// being edited and the magic-wand region. Each routine restores the pens and brushes it selected;
// with the draw-context switch on each records what it drew, in view client pixels, under its own
// member of "drawContext".
#include "views/bitmap/CBitmapView.h"

#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "core/geometry/RegionGrowing_C.h"
#include "frames/generic/DrawContextSwitch.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/WindowLevel.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CRgn.h"
#include "settings/GeneralColourSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/MeasurementToolSettings.h"
#include "settings/SectionLineSettings.h"
#include "views/neighbours/Measurements.h"
#include "views/drawers/CRulerDrawer.h"
#include "views/neighbours/QuantitativeAnalysis.h"

#include <json/value.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Vector = ImageData::Graph::Vector;

// The action codes of a running shutter drag: the shutter tracker draws the shutter then.
constexpr int kShutterDragCodes[] = {35, 37, 105};
constexpr int kMagicWandDrag = 27;
// The contour tools whose start point gets a mark while a contour is drawn.
constexpr int kContourStartCodes[] = {22, 23, 24, 25, 28, 29};
constexpr COLORREF kContourStartPen = 8421631;
// The DSna raster operation: destination AND NOT source.
constexpr DWORD kClearWhereSourceIsSet = 0x220326;

bool IsOneOf(int code, const int* first, const int* last)
{
    return std::find(first, last, code) != last;
}

Json::Value ColourValue(COLORREF colour)
{
    return Json::Value(Json::UInt(colour));
}

// A colour as the look-up tables of a DIB hold it: blue first.
RGBQUAD ToTableEntry(COLORREF colour)
{
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// Settings read as sizes: a stored value below 0 counts as 0.
int NonNegative(int value)
{
    return std::max(value, 0);
}

// The cross-hair's rectangle: the client rectangle, limited to a box of `halfSize` around the
// centre for the boxed styles (1 and 3).
RECT CursorRectangle(const RECT& client, POINT centre, int style, int halfSize)
{
    RECT rect = client;
    if (style == 1 || style == 3) {
        rect.left = std::max(rect.left, centre.x - halfSize);
        rect.right = std::min(rect.right, centre.x + halfSize);
        rect.top = std::max(rect.top, centre.y - halfSize);
        rect.bottom = std::min(rect.bottom, centre.y + halfSize);
    }
    return rect;
}

// The approach step of a point at `distance`: the first of the `intervals` equal steps up to
// `maximumDistance` that reaches it, 0 beyond them. A maximum that is no finite positive number
// gives no steps.
int ApproachStep(double distance, int intervals, double maximumDistance)
{
    if (!std::isfinite(maximumDistance) || !(maximumDistance > 0))
        return 0;
    for (int k = 1; k <= intervals; ++k)
        if (distance <= maximumDistance / intervals * k)
            return k;
    return 0;
}

// The arms' opacity: only the low byte of the product reaches the alpha byte, so the far step (0)
// wraps to a faint value.
BYTE ApproachAlpha(int intervals, int step)
{
    const auto value = static_cast<long long>((intervals - step + 1) * (255.0 / intervals));
    return static_cast<BYTE>(value & 0xFF);
}

// The view rectangle between two normalised corners, ordered, its sides cut to whole pixels.
RECT ViewRectangle(ImageData::Graph& graph, const Vector& corner1, const Vector& corner2)
{
    const Vector a = graph.NormalizedToView(corner1, false, false);
    const Vector b = graph.NormalizedToView(corner2, false, false);
    return RECT{static_cast<LONG>(std::min(a.x, b.x)), static_cast<LONG>(std::min(a.y, b.y)),
                static_cast<LONG>(std::max(a.x, b.x)), static_cast<LONG>(std::max(a.y, b.y))};
}

// Region operations answer ERROR (0) when they fail.
bool Failed(int regionKind)
{
    return regionKind == ERROR;
}

}

// --- The order of the content ----------------------------------------------------------------------

HRESULT CBitmapView::DrawContent(CDC* dc, int drawState)
{
    if (FAILED(DrawBitmap(dc)))
        return E_FAIL;
    DrawPointSelectionCursor(dc);
    if (FAILED(DrawToolOverlay(dc)))
        return E_FAIL;
    if (m_editedContour.GetSize() > 0)
        DrawEditedContour(dc);
    if (HasPlaneGeometry() && IsSelectedInPane() && views::GetQuantitativeAnalysisServices().HasRoiEditorContent(*this))
        views::GetQuantitativeAnalysisServices().DrawRoiEditor(*this, *dc);
    if (GetActionCode(0, POINT{0, 0}) == kMagicWandDrag)
        DrawMagicWandRegion(dc);
    if (GetCurvesVisible() && FAILED(DrawCurves(dc)))
        return E_FAIL;
    return CBaseView::DrawContent(dc, drawState);
}

HRESULT CBitmapView::DrawBitmap(CDC* /*dc*/)
{
    return E_FAIL;
}

HRESULT CBitmapView::DrawCurves(CDC* /*dc*/)
{
    return S_OK;
}

HRESULT CBitmapView::DrawToolOverlay(CDC* dc)
{
    CMouseTool* tool = GetRoiSegmentationTool();
    if (dc != nullptr && tool != nullptr && views::GetMeasurementServices().HasTracedContour(tool, *this))
        views::GetMeasurementServices().DrawTracedContour(tool, *dc);
    return S_OK;
}

// --- The background ------------------------------------------------------------------------------

void CBitmapView::RecordBitmapPosition(Json::Value& context)
{
    const auto viewPoint = [this](double x, double y) {
        const zolib::Point2 at = NormalizedToView(zolib::Point2{x, y}, 0);
        Json::Value value(Json::objectValue);
        value["x"] = at.x;
        value["y"] = at.y;
        return value;
    };
    Json::Value position(Json::objectValue);
    position["TopLeft"] = viewPoint(0, 0);
    position["TopRight"] = viewPoint(1, 0);
    position["BottomRight"] = viewPoint(1, 1);
    context["bitmapPosition"] = position;
}

void CBitmapView::FillBackground(CDC* dc, const RECT& client, const RECT& bitmap, COLORREF colour)
{
    if (dc == nullptr)
        return;
    const CRect area = client;
    // Only the part of the bitmap inside the client counts: a bitmap reaching beyond it (zoomed
    // in, or outside a paint's clipping) must not stretch the bands beyond the client.
    CRect image;
    if (!image.IntersectRect(&area, &bitmap)) {
        dc->FillSolidRect(&area, colour);
        return;
    }
    const auto fill = [dc, colour](LONG left, LONG top, LONG right, LONG bottom) {
        if (right > left && bottom > top) {
            const RECT band{left, top, right, bottom};
            dc->FillSolidRect(&band, colour);
        }
    };
    // Left and right bands lie beside the bitmap only; top and bottom bands span the whole width.
    fill(area.left, image.top, image.left, image.bottom);
    fill(area.left, area.top, area.right, image.top);
    fill(image.right, image.top, area.right, image.bottom);
    fill(area.left, image.bottom, area.right, area.bottom);
}

// --- Blits -----------------------------------------------------------------------------------------

bool CBitmapView::BlitBitmap(CDC* dc, double x, double y, int width, int height, const BITMAPINFO* bitmapInfo,
                             const void* bits)
{
    if (dc == nullptr || bitmapInfo == nullptr || bits == nullptr)
        return false;
    dc->SetStretchBltMode(COLORONCOLOR);
    ::StretchDIBits(dc->GetSafeHdc(), static_cast<int>(x), static_cast<int>(y), width, height, 0, 0, width, height,
                    bits, bitmapInfo, DIB_RGB_COLORS, SRCCOPY);
    return true;
}

void CBitmapView::BlitImage(CDC* dc, ImageData::FrameData* frame, const BITMAPINFO* bitmapInfo, POINT position)
{
    if (frame == nullptr)
        return;
    if (dc != nullptr && frame->IsValid() && bitmapInfo != nullptr) {
        // A lent frame carries no size of its own: the header that describes it gives the row
        // length and the row count.
        const int width = bitmapInfo->bmiHeader.biWidth;
        const int height = std::abs(bitmapInfo->bmiHeader.biHeight);
        dc->SetStretchBltMode(COLORONCOLOR);
        ::StretchDIBits(dc->GetSafeHdc(), position.x, position.y, width, height, 0, 0, width, height, frame->pixels,
                        bitmapInfo, DIB_RGB_COLORS, SRCCOPY);
    }
    frame->Reset();
}

// --- The manual shutter ----------------------------------------------------------------------------

bool CBitmapView::GetShutterRect(RECT& out, ImageData::Graph* graph)
{
    if (m_shutterCorner1 == m_shutterCorner2)
        return false;
    ImageData::Graph* used = graph != nullptr ? graph : m_graph;
    if (used == nullptr)
        return false;
    out = ViewRectangle(*used, Vector{m_shutterCorner1.x, m_shutterCorner1.y},
                        Vector{m_shutterCorner2.x, m_shutterCorner2.y});
    return true;
}

bool CBitmapView::DrawShutter(CDC* dc, ImageData::Graph* graph, const POINT* offset)
{
    if (dc == nullptr || m_manualShutterType == 0)
        return false;
    const bool givenGraph = graph != nullptr;
    ImageData::Graph* used = givenGraph ? graph : GetGraph(true);
    if (used == nullptr || used->GetOutput() == nullptr)
        return false;
    if (IsOneOf(GetActionCode(0, POINT{0, 0}), std::begin(kShutterDragCodes), std::end(kShutterDragCodes)) &&
        IsSelectedInPane())
        return false;

    // The image rectangle: where the output frame lies in the view.
    const double originX = used->GetStageOffsetX(0);
    const double originY = used->GetStageOffsetY(0);
    CRect image;
    image.left = givenGraph ? static_cast<LONG>(std::floor(originX + 0.5)) : static_cast<LONG>(originX);
    image.top = givenGraph ? static_cast<LONG>(std::floor(originY + 0.5)) : static_cast<LONG>(originY);
    image.right = image.left + static_cast<LONG>(used->GetOutputWidth());
    image.bottom = image.top + static_cast<LONG>(used->GetOutputHeight());
    if (givenGraph && offset != nullptr)
        image.OffsetRect(*offset);
    image.InflateRect(1, 1);

    CRgn whole, keep, inside;
    if (!whole.CreateRectRgnIndirect(&image) || !keep.CreateRectRgnIndirect(&image) ||
        !inside.CreateRectRgn(0, 0, 0, 0))
        return true;
    CRect shutter = image;
    if (m_manualShutterType == 1 || m_manualShutterType == 2) {
        if (!GetShutterRect(shutter, used))
            return false;
        // The offset moves the given graph's picture on the DC; the opening moves with it, or it
        // would cut the wrong part of the picture.
        if (givenGraph && offset != nullptr)
            shutter.OffsetRect(*offset);
        CRgn opening;
        const BOOL made = m_manualShutterType == 1
                              ? opening.CreateRectRgnIndirect(&shutter)
                              : opening.CreateEllipticRgn(shutter.left, shutter.top, shutter.right, shutter.bottom);
        if (!made || Failed(inside.CombineRgn(&whole, &opening, RGN_AND)) ||
            Failed(keep.CombineRgn(&keep, &inside, RGN_AND)))
            return true;
    }
    // What lies outside the opening: the image rectangle less the kept part.
    if (Failed(keep.CombineRgn(&whole, &keep, RGN_XOR)))
        return true;
    const COLORREF colour = GetBackgroundColor();
    CBrush brush(colour);
    dc->FillRgn(&keep, &brush);

    if (frames::IsDrawContextEnabled()) {
        Json::Value record(Json::objectValue);
        record["type"] = m_manualShutterType == 1 ? "RECTANGLE" : m_manualShutterType == 2 ? "ELLIPSE" : "NONE";
        record["left"] = Json::Int(shutter.left);
        record["right"] = Json::Int(shutter.right);
        record["top"] = Json::Int(shutter.top);
        record["bottom"] = Json::Int(shutter.bottom);
        record["color"] = ColourValue(colour);
        GetDrawContextJson()["manualShutter"] = record;
    }
    return false;
}

// --- Background ------------------------------------------------------------------------------------

COLORREF CBitmapView::GetBackgroundColor()
{
    const bool automatic = m_backgroundMode == 1 || (m_backgroundMode == 0 && Settings::GetAutomaticBackgroundColor());
    if (!automatic || m_graph == nullptr)
        return CBaseView::GetBackgroundColor();
    const auto* post =
        dynamic_cast<const ImageData::WindowLevel*>(m_graph->GetStage(ImageData::kPostZoomWindowLevelStage));
    if (post == nullptr)
        return CBaseView::GetBackgroundColor();
    // Only grey data has a lowest value whose colour the table knows; colour data takes black,
    // or white when shown inverted.
    ImageData::Source* source = m_graph->GetSource();
    if (source == nullptr || source->geometry.samplesPerPixel != 1)
        return post->IsInverted() ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const BITMAPINFO256* table = m_graph->GetDisplayBitmapInfo(false);
    if (table == nullptr)
        return CBaseView::GetBackgroundColor();
    const RGBQUAD lowest = table->bmiColors[0];
    return RGB(lowest.rgbRed, lowest.rgbGreen, lowest.rgbBlue) | (COLORREF{lowest.rgbReserved} << 24);
}

// --- The point-selection cross-hair ----------------------------------------------------------------

void CBitmapView::DrawPointSelectionCursor(CDC* dc)
{
    const PointSelectionCursor cursor = GetPointSelectionCursor();
    if (cursor.kind == 0 || dc == nullptr) {
        SetCursorDrawn(false);
        return;
    }
    SetCursorDrawn(true);
    RECT client{};
    GetClientRect(&client);
    const int style = Settings::GetCursorStyle();
    const int size = NonNegative(Settings::GetCursorSize());
    int gap = NonNegative(Settings::GetCursorCenterGapRadius());
    const double scale = GetGlobalData().GetInterfaceScale();
    if (scale != 0)
        gap = static_cast<int>(gap * scale + 0.5);
    const COLORREF colour = Settings::GetCursorColor();
    const bool gapped = style == 2 || style == 3;
    const LONG x = cursor.point.x;
    const LONG y = cursor.point.y;
    RECT rect{};

    if (cursor.kind == 1) {
        rect = CursorRectangle(client, cursor.point, style, size / 2);
        CPen pen(PS_SOLID, 1, colour);
        const HPEN old = dc->SelectObject(&pen);
        const int inner = gap;
        if (!gapped) {
            dc->MoveTo(rect.left, y);
            dc->LineTo(rect.right + 1, y);
            dc->MoveTo(x, rect.top);
            dc->LineTo(x, rect.bottom + 1);
        } else {
            // An arm whose end lies before its start (the centre closer to the edge than the gap)
            // is left out: drawn backwards it would run through the gap.
            const auto arm = [dc](LONG fromX, LONG fromY, LONG toX, LONG toY) {
                if (fromX < toX || fromY < toY) {
                    dc->MoveTo(fromX, fromY);
                    dc->LineTo(toX, toY);
                }
            };
            arm(rect.left, y, x - inner, y);
            arm(x + inner, y, rect.right + 1, y);
            arm(x, rect.top, x, y - inner);
            arm(x, y + inner, x, rect.bottom + 1);
        }
        dc->SelectObject(old);
    } else {
        // A count below 1 would divide by zero: it counts as one interval.
        const int intervals = std::max(Settings::GetPointSelectionApproachIntervalsCount(), 1);
        const double maximumDistance = Settings::GetPointSelectionApproachMaxDistance();
        const int step = ApproachStep(cursor.distance, intervals, maximumDistance);
        const LONG smaller = std::min(client.right - client.left, client.bottom - client.top);
        int extra = step * static_cast<int>(0.05 * smaller);
        if (gapped)
            extra += gap;
        rect = CursorRectangle(client, cursor.point, style, size / 2 + extra);
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        const Gdiplus::Pen pen(
            Gdiplus::Color(ApproachAlpha(intervals, step), GetRValue(colour), GetGValue(colour), GetBValue(colour)),
            1.0f);
        // As with the plain cursor, an arm that would run backwards through the gap is left out.
        const auto arm = [&graphics, &pen](LONG fromX, LONG fromY, LONG toX, LONG toY) {
            if (fromX < toX || fromY < toY)
                graphics.DrawLine(&pen, INT(fromX), INT(fromY), INT(toX), INT(toY));
        };
        arm(rect.left, y, x - extra, y);
        arm(x + extra, y, rect.right + 1, y);
        arm(x, rect.top, x, y - extra);
        arm(x, y + extra, x, rect.bottom + 1);
    }

    if (frames::IsDrawContextEnabled()) {
        zolib::Point3 selected;
        GetSelectedPoint(selected);
        Json::Value record(Json::objectValue);
        record["x"] = Json::Int(x);
        record["y"] = Json::Int(y);
        record["left"] = Json::Int(rect.left);
        record["right"] = Json::Int(rect.right);
        record["top"] = Json::Int(rect.top);
        record["bottom"] = Json::Int(rect.bottom);
        record["color"] = ColourValue(colour);
        Json::Value current(Json::objectValue);
        current["x"] = selected.x;
        current["y"] = selected.y;
        current["z"] = selected.z;
        record["currentPoint"] = current;
        GetDrawContextJson()["pointSelectionCursor"] = record;
    }
}

// --- Contours and masks ----------------------------------------------------------------------------

void CBitmapView::DrawEditedContour(CDC* dc)
{
    const bool recording = frames::IsDrawContextEnabled();
    if (recording)
        GetDrawContextJson().removeMember("editedContour");
    if (dc == nullptr || m_editedContour.GetSize() == 0)
        return;
    const int width = NonNegative(Settings::GetEditedROILineWidth());
    const COLORREF colour = Settings::GetEditedROILineColor();
    CPen contourPen(PS_SOLID, width, colour);
    CPen markPen(PS_SOLID, 1, kContourStartPen);
    CBrush white(RGB(255, 255, 255));

    // The view points of the contour, then of the live-wire path that continues it; each list
    // also goes to the record under its own name.
    Json::Value record(Json::objectValue);
    record["width"] = Json::Int(width);
    record["color"] = ColourValue(colour);
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(m_editedContour.GetSize() + m_liveWirePath.GetSize()));
    const auto addPoints = [this, &points](const zolib::Polygon& polygon, Json::Value& list) {
        list = Json::Value(Json::arrayValue);
        for (int i = 0; i < polygon.GetSize(); ++i) {
            points.push_back(NormalizedToViewPoint(polygon.GetPoint(i)));
            Json::Value point(Json::objectValue);
            point["x"] = Json::Int(points.back().x);
            point["y"] = Json::Int(points.back().y);
            list.append(point);
        }
    };
    addPoints(m_editedContour, record["points"]);
    if (m_liveWirePath.GetSize() > 0)
        addPoints(m_liveWirePath, record["snakePoints"]);

    const HPEN oldPen = dc->SelectObject(&markPen);
    const HBRUSH oldBrush = dc->SelectObject(&white);
    if (IsOneOf(GetActionCode(0, POINT{0, 0}), std::begin(kContourStartCodes), std::end(kContourStartCodes))) {
        const POINT first = points.front();
        dc->Ellipse(first.x - 3, first.y - 3, first.x + 3, first.y + 3);
        record["beginEllipse"] = true;
    }
    dc->SelectObject(&contourPen);
    dc->Polyline(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    if (recording)
        GetDrawContextJson()["editedContour"] = record;
}

void CBitmapView::DrawMagicWandRegion(CDC* dc)
{
    if (!m_wandRegion)
        return;
    const zolib::Bitmap& region = m_wandRegion->GetRegion();
    DrawMaskOverlay(dc, region.GetPixels(), region.GetWidth(), region.GetHeight());
}

void CBitmapView::DrawMaskOverlay(CDC* dc, const std::uint8_t* mask, int width, int height)
{
    if (dc == nullptr || mask == nullptr || width <= 0 || height <= 0 || m_graph == nullptr)
        return;
    const COLORREF colour = Settings::GetMagicWandROIColor();
    std::int32_t orientation = 0;
    if (m_graph->GetOrientation(orientation) && orientation != 0) {
        // Rotated or flipped: each view pixel finds its mask byte. The mapping is linear, so three
        // points give the position of the first pixel and the steps per view column and row. They
        // are pixel centres: a pixel's corner lies on the far edge of the image pixel along a
        // reversed axis, and rounding it down would move the overlay by one pixel there.
        const auto maskPoint = [&](double x, double y) {
            const Vector normalized = m_graph->ViewToNormalized(Vector{x, y}, false, false);
            return Vector{normalized.x * width, normalized.y * height};
        };
        const Vector origin = maskPoint(0.5, 0.5);
        const Vector right = maskPoint(1.5, 0.5);
        const Vector down = maskPoint(0.5, 1.5);
        const Vector perColumn{right.x - origin.x, right.y - origin.y};
        const Vector perRow{down.x - origin.x, down.y - origin.y};
        // Unless the view columns run along the mask rows (a quarter turn), the mask column follows
        // the view column.
        const bool straight = std::abs(perColumn.x) > std::abs(perColumn.y);
        RECT client{};
        GetClientRect(&client);
        const auto coordinate = [](double start, double step, LONG index, int limit) {
            const double value = std::floor(start + step * index);
            return value >= 0 && value < limit ? static_cast<int>(value) : -1;
        };
        std::vector<int> byColumn(static_cast<std::size_t>(std::max<LONG>(client.right, 0)));
        std::vector<int> byRow(static_cast<std::size_t>(std::max<LONG>(client.bottom, 0)));
        for (LONG x = 0; x < client.right; ++x)
            byColumn[std::size_t(x)] =
                straight ? coordinate(origin.x, perColumn.x, x, width) : coordinate(origin.y, perColumn.y, x, height);
        for (LONG y = 0; y < client.bottom; ++y)
            byRow[std::size_t(y)] =
                straight ? coordinate(origin.y, perRow.y, y, height) : coordinate(origin.x, perRow.x, y, width);
        for (LONG y = 0; y < client.bottom; ++y) {
            if (byRow[std::size_t(y)] < 0)
                continue;
            for (LONG x = 0; x < client.right; ++x) {
                if (byColumn[std::size_t(x)] < 0)
                    continue;
                const int column = straight ? byColumn[std::size_t(x)] : byRow[std::size_t(y)];
                const int row = straight ? byRow[std::size_t(y)] : byColumn[std::size_t(x)];
                if (mask[std::size_t(row) * std::size_t(width) + std::size_t(column)] != 0)
                    dc->SetPixel(x, y, colour);
            }
        }
        return;
    }

    // Not transformed: the mask goes over the image rectangle in two blits, one clearing the
    // masked pixels and one painting them, with only the palette's last entry changed between.
    const RECT target = ViewRectangle(*m_graph, Vector{0, 0}, Vector{1, 1});
    if (target.right <= target.left || target.bottom <= target.top)
        return;
    // DIB rows are padded to four bytes; a mask whose width is no multiple of four is copied into
    // padded rows, so that no row is read from the one before.
    const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
    std::vector<std::uint8_t> padded;
    const std::uint8_t* bits = mask;
    if (stride != std::size_t(width)) {
        padded.assign(stride * std::size_t(height), 0);
        for (int row = 0; row < height; ++row)
            std::memcpy(padded.data() + stride * std::size_t(row), mask + std::size_t(width) * std::size_t(row),
                        std::size_t(width));
        bits = padded.data();
    }
    BITMAPINFO256 info{};
    info.bmiHeader = TopDownBitmapHeader(width, height, 8);
    const auto* header = reinterpret_cast<const BITMAPINFO*>(&info);
    dc->SetStretchBltMode(COLORONCOLOR);
    info.bmiColors[255] = RGBQUAD{255, 255, 255, 0};
    ::StretchDIBits(dc->GetSafeHdc(), target.left, target.top, target.right - target.left, target.bottom - target.top,
                    0, 0, width, height, bits, header, DIB_RGB_COLORS, kClearWhereSourceIsSet);
    info.bmiColors[255] = ToTableEntry(colour);
    ::StretchDIBits(dc->GetSafeHdc(), target.left, target.top, target.right - target.left, target.bottom - target.top,
                    0, 0, width, height, bits, header, DIB_RGB_COLORS, SRCPAINT);
}

bool CBitmapView::DrawScaleMark(HDC dc, const RECT& rect, ImageData::Graph* graph)
{
    // The magnifier's DC is lent for the call: given back, not deleted.
    CDC lent;
    if (dc == nullptr || lent.Attach(dc) == FALSE)
        return false;
    const bool drawn = views::DrawMillimetreScale(lent, rect, this, graph);
    lent.Detach();
    return drawn;
}
