// The ECG curves stored with the shown image, drawn in a band along the foot of the view: a
// cursor at the time of the shown frame, the zero line and the trace, one column of the view per
// drawn point (the samples of one column reduced to their largest value). A print cell draws a
// black shadow of it all first, shifted by the shadow offset.
#include "views/image/CImageView.h"

#include "frames/generic/DrawContextSwitch.h"
#include "objectmodel/Curve_C.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "settings/GeneralColourSettings.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/image/ImageCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using views::ImageCurve;

// The largest value of a column before its first sample.
constexpr double kColumnSentinel = -123456789.0;
constexpr COLORREF kShadowColour = RGB(0, 0, 0);
constexpr COLORREF kUncolouredPrintColour = RGB(255, 255, 255);

// A view coordinate from a computed one: within the range of int, NaN at `fallback`.
int CurveCoordinate(double value, int fallback)
{
    if (std::isnan(value))
        return fallback;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The band of one pass, in view pixels.
struct CurveBand {
    int width = 0;  // W, the client width
    int margin = 0; // W / 31
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

CurveBand CurveBandOf(int width, int height, int offset)
{
    CurveBand band;
    band.width = width;
    band.margin = width / 31;
    band.left = band.margin + offset;
    band.right = width - band.margin + offset;
    band.top = height - height / 8 - height / 31 + offset;
    band.bottom = height - height / 31 + offset;
    return band;
}

// The trace of one curve: the start point on the zero line and each point drawn to.
struct CurveTrace {
    int cursor = 0;
    std::vector<POINT> points;
};

// The column of sample k: the sample's position along the axis, (k x step + start), over the
// last sample's, scaled to the band. Wide arithmetic, so that no product overflows; the result
// stays within int.
int CurveColumnOf(std::int64_t k, const ImageCurve::Axis& axis, std::int64_t denominator, const CurveBand& band)
{
    __extension__ using Wide = __int128;
    const Wide position = static_cast<Wide>(k) * axis.step + axis.start;
    const Wide column = band.left + position * (band.right - band.left) / denominator;
    return static_cast<int>(std::clamp<Wide>(column, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whether the curve is drawn, and its trace; false for a curve that is no two-dimensional ECG,
// has no values or no points, or whose last sample lies at position 0.
bool CurveTraceOf(const ImageCurve& curve, const CurveBand& band, int height, double frameTime, std::int32_t frameIndex,
                  CurveTrace& trace)
{
    if (curve.typeOfData != L"ECG" || curve.dimensions != 2 || curve.axes.size() < 2 || curve.points <= 0)
        return false;
    const ImageCurve::Axis& valueAxis = curve.axes[1].kind == 1 ? curve.axes[1] : curve.axes[0];
    const ImageCurve::Axis& sampleAxis = curve.axes[0].kind == 0 ? curve.axes[0] : curve.axes[1];
    if (valueAxis.values.empty())
        return false;
    const std::int64_t points = curve.points;
    const std::int64_t denominator = (points - 1) * std::int64_t{sampleAxis.step} + sampleAxis.start;
    if (denominator == 0)
        return false;
    // A file may give fewer values than points: only those are drawn.
    const std::size_t count = std::min(valueAxis.values.size(), static_cast<std::size_t>(points));
    double highest = 0.0;
    double lowest = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        highest = std::max(highest, valueAxis.values[k]);
        lowest = std::min(lowest, valueAxis.values[k]);
    }

    const double elapsed = frameTime * frameIndex / 1000.0;
    // The cursor's scale leaves 2W/31 of the width, the trace's R - L twice W/31: they may differ
    // by a pixel.
    const double span = band.width - 2 * band.width / 31;
    trace.cursor = CurveCoordinate(
        sampleAxis.step * elapsed * span / static_cast<double>(points + sampleAxis.start) + band.left, band.left);
    // The zero line divides the band in the proportion highest : -lowest; a curve of zeros lies
    // in the middle of the band.
    const int zero = highest > lowest
                         ? CurveCoordinate(height * highest / ((highest - lowest) * 8) + band.top, band.top)
                         : band.top + (band.bottom - band.top) / 2;
    const auto rowOf = [&](double value) {
        if (value >= 0)
            return highest > 0 ? CurveCoordinate(zero - (zero - band.top) * value / highest, zero) : zero;
        return lowest < 0 ? CurveCoordinate(zero + (band.bottom - zero) * std::abs(value) / std::abs(lowest), zero)
                          : zero;
    };

    trace.points.push_back(POINT{band.left, zero});
    int column = CurveColumnOf(0, sampleAxis, denominator, band);
    double largest = kColumnSentinel;
    for (std::size_t k = 0; k < count; ++k) {
        const double value = valueAxis.values[k];
        const int at = CurveColumnOf(static_cast<std::int64_t>(k), sampleAxis, denominator, band);
        if (at != column) {
            trace.points.push_back(POINT{at, rowOf(largest)});
            column = at;
            largest = std::max(kColumnSentinel, value);
        } else {
            largest = std::max(largest, value);
        }
    }
    return true;
}

Json::Value CurveEntryOf(const CurveTrace& trace, const CurveBand& band, COLORREF colour)
{
    Json::Value entry(Json::objectValue);
    entry["cursor"] = Json::Int(trace.cursor);
    entry["top"] = Json::Int(band.top);
    entry["bottom"] = Json::Int(band.bottom);
    entry["color"] = Json::UInt(colour);
    Json::Value& points = entry["points"];
    points = Json::Value(Json::arrayValue);
    for (const POINT& point : trace.points) {
        Json::Value value(Json::objectValue);
        value["x"] = Json::Int(point.x);
        value["y"] = Json::Int(point.y);
        points.append(value);
    }
    return entry;
}

}

bool CImageView::IsPrintCell(bool& colourPrint)
{
    colourPrint = true;
    return false;
}

int CImageView::GetOverlayLineWidth()
{
    return views::GetLineWidthForView(this);
}

int CImageView::GetOverlayShadowOffset()
{
    return views::GetThinLineWidthForView(this);
}

std::vector<ImageCurve> CImageView::GetCurvesOfShownImage()
{
    std::vector<ImageCurve> curves;
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return curves;
    for (std::int32_t i = 0; i < image->GetCurveCount(); ++i) {
        const odm::Curve_C* curve = image->GetCurve(i);
        if (curve == nullptr)
            continue;
        ImageCurve answer;
        answer.typeOfData = curve->typeOfData;
        answer.dimensions = curve->dimensionCount;
        answer.points = curve->pointCount;
        // The axes are the first two dimensions; a missing one ends them (the curve is not drawn).
        for (std::int32_t d = 0; d < 2; ++d) {
            const odm::Curve_C::CurveDimension* dimension = curve->GetDimension(d);
            if (dimension == nullptr)
                break;
            ImageCurve::Axis axis;
            axis.start = dimension->startValue;
            axis.step = static_cast<std::uint32_t>(dimension->stepValue);
            axis.kind = dimension->dataDescriptor;
            axis.values = dimension->values;
            answer.axes.push_back(std::move(axis));
        }
        curves.push_back(std::move(answer));
    }
    return curves;
}

HRESULT CImageView::DrawCurves(CDC* dc)
{
    // Only while recording: asking the view's state for the member would add it.
    Json::Value* context = frames::IsDrawContextEnabled() ? &GetDrawContextJson() : nullptr;
    if (context != nullptr)
        context->removeMember("curves");
    const ImagePtr image = GetCurrentImage();
    if (dc == nullptr || !image)
        return S_OK;
    const int penWidth = GetOverlayLineWidth();
    const int shadowOffset = GetOverlayShadowOffset();
    COLORREF colour = Settings::GetCurvesColor();
    bool colourPrint = true;
    const bool printCell = IsPrintCell(colourPrint);
    if (printCell && !colourPrint)
        colour = kUncolouredPrintColour;

    struct Pass {
        int offset;
        COLORREF colour;
    };
    std::vector<Pass> passes;
    if (printCell)
        passes.push_back({shadowOffset, kShadowColour});
    passes.push_back({0, colour});

    const std::vector<ImageCurve> curves = GetCurvesOfShownImage();
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const double frameTime = image->GetFrameTime();
    for (const Pass& pass : passes) {
        CPen pen(PS_SOLID, penWidth, pass.colour);
        const HPEN oldPen = dc->SelectObject(&pen);
        const CurveBand band = CurveBandOf(width, height, pass.offset);
        for (const ImageCurve& curve : curves) {
            CurveTrace trace;
            if (!CurveTraceOf(curve, band, height, frameTime, m_frameIndex, trace))
                continue;
            dc->MoveTo(trace.cursor, band.top);
            dc->LineTo(trace.cursor, band.bottom);
            dc->MoveTo(trace.points.front());
            for (std::size_t i = 1; i < trace.points.size(); ++i)
                dc->LineTo(trace.points[i]);
            // Each pass records what it drew, with its own offset and colour.
            if (context != nullptr) {
                Json::Value& list = (*context)["curves"];
                if (!list.isArray())
                    list = Json::Value(Json::arrayValue);
                list.append(CurveEntryOf(trace, band, pass.colour));
            }
        }
        dc->SelectObject(oldPen);
    }
    return S_OK;
}
