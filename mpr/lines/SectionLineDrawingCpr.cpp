// A section line over a curved-reformation view: the curve along which the section plane cuts
// the curved surface the view's image is sampled on. The image's rows (or columns) are the
// centre line's samples, each a straight stretch across the surface, so the plane meets a sample
// where the two ends of its stretch lie on opposite sides; between samples the curve is joined
// up straight, and where it leaves over the image's border between two samples the border point
// is interpolated.
#include "mpr/lines/SectionLine.h"

#include "core/geometry/Line3.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "objectmodel/Series.h"
#include "platform/base/Types.h"
#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace mpr {

namespace {

// One sample's stretch across the surface against the plane: its two ends (+ half and - half
// along the vector across), on which side of the plane each lies, and where the plane meets the
// stretch's line (none when the line runs parallel to the plane).
struct SampleAgainstPlane {
    zolib::Point3 point;
    zolib::Point3 across;
    zolib::Point3 plusEnd;
    zolib::Point3 minusEnd;
    bool plusAbove = false;
    bool minusAbove = false;
    std::optional<zolib::Point3> crossing;

    bool IsCrossed() const { return plusAbove != minusAbove; }
};

SampleAgainstPlane Classify(const CprCentreLineSample& sample, double half, const zolib::Plane& plane)
{
    SampleAgainstPlane result;
    result.point = sample.point;
    result.across = sample.across;
    result.plusEnd = sample.point + sample.across * half;
    result.minusEnd = sample.point - sample.across * half;
    const double plusDistance = plane.SignedDistance(result.plusEnd);
    const double minusDistance = plane.SignedDistance(result.minusEnd);
    result.plusAbove = plusDistance > 0.0;
    result.minusAbove = minusDistance > 0.0;
    if (result.IsCrossed()) {
        // The ends lie on opposite sides, so the plane meets the stretch between them, however
        // nearly the stretch runs along the plane: found from the ends' distances, where a
        // tolerance for parallel lines would lose it.
        const double t = minusDistance / (minusDistance - plusDistance);
        result.crossing = result.minusEnd + (result.plusEnd - result.minusEnd) * t;
        return result;
    }
    zolib::Point3 crossing;
    if (plane.IntersectLine(zolib::Line3(sample.point, sample.point + sample.across), crossing) != zolib::Plane::kNone)
        result.crossing = crossing;
    return result;
}

// The end of the current sample's stretch that changed side since the previous sample.
const zolib::Point3& EndThatChangedSide(const SampleAgainstPlane& current, const SampleAgainstPlane& previous)
{
    return current.plusAbove != previous.plusAbove ? current.plusEnd : current.minusEnd;
}

// Draws the polyline (a single point is no line) and empties it.
void Flush(Gdiplus::Graphics& graphics, const Gdiplus::Pen& pen, std::vector<Gdiplus::PointF>& polyline)
{
    if (polyline.size() >= 2)
        graphics.DrawLines(&pen, polyline.data(), static_cast<INT>(polyline.size()));
    polyline.clear();
}

}

void SectionLine::DrawInCPRView(CDC& dc, CBaseView& cprView)
{
    if (m_section == nullptr || !m_series || !ShowsIn(cprView))
        return;
    CurvedReformationServices& reformation = GetCurvedReformationServices();
    const std::shared_ptr<const CprViewData> data = reformation.GetCprViewData(cprView);
    if (data == nullptr || data->series != m_series)
        return;
    const std::vector<CprCentreLineSample>& samples = data->GetCentreLine();
    // Without image data there is no surface to cut.
    if (samples.empty() || data->imageWidth <= 0 || data->imageHeight <= 0)
        return;

    const double spacing = data->pixelSpacing;
    const double half = (data->pathAlongColumns ? data->imageHeight : data->imageWidth) * spacing / 2.0;
    // GDI+ puts a pixel's centre on its whole coordinate: half a pixel back, so that the stroke's
    // centre lies on the centre of the pixel the image point falls in.
    const auto toWindow = [&](double along, double across) {
        const zolib::Point2 window = reformation.MapToWindow(cprView, {along, across});
        return Gdiplus::PointF(static_cast<Gdiplus::REAL>(window.x - 0.5), static_cast<Gdiplus::REAL>(window.y - 0.5));
    };

    COLORREF colour = 0;
    std::int32_t frameWidth = 0;
    m_section->GetFrameStyle(colour, frameWidth);
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)), 2.0f);
    pen.SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapRound);
    // The status codes stay in the graphics and the pen: a failed stroke leaves the others drawn.

    std::vector<Gdiplus::PointF> polyline;
    std::optional<SampleAgainstPlane> previous;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const SampleAgainstPlane current = Classify(samples[i], half, m_plane);
        const double index = static_cast<double>(i);
        if (current.IsCrossed()) {
            const zolib::Point3& crossing = *current.crossing;
            if (polyline.empty() && previous) {
                // The curve came in over the border between this sample and the one before:
                // back from this sample by the part of the step across that the border takes.
                const zolib::Point3& end = EndThatChangedSide(current, *previous);
                if (previous->crossing) {
                    const zolib::Point3 before = zolib::Line3(crossing, end).ProjectPoint(*previous->crossing);
                    const double along = (index - (end - crossing).Length() / (crossing - before).Length()) * spacing;
                    // A step that does not move across gives no border point.
                    if (std::isfinite(along))
                        polyline.push_back(toWindow(along, zolib::Point3::Dot(end - current.point, current.across)));
                }
            }
            polyline.push_back(toWindow(index * spacing, zolib::Point3::Dot(crossing - current.point, current.across)));
        } else {
            if (!polyline.empty() && previous && previous->crossing) {
                // The curve went out over the border after the previous sample.
                const zolib::Point3& end = EndThatChangedSide(current, *previous);
                const zolib::Point3& last = *previous->crossing;
                // A stretch parallel to the plane, or a step that does not move across, gives no
                // border point.
                if (current.crossing) {
                    const zolib::Point3 beyond = zolib::Line3(last, end).ProjectPoint(*current.crossing);
                    const double along = ((end - last).Length() / (last - beyond).Length() + index - 1.0) * spacing;
                    if (std::isfinite(along))
                        polyline.push_back(toWindow(along, zolib::Point3::Dot(end - current.point, current.across)));
                }
            }
            Flush(graphics, pen, polyline);
            // The plane passed between two samples without cutting either: a line across the
            // whole image marks where.
            if (previous && current.plusAbove != previous->plusAbove && current.minusAbove != previous->minusAbove) {
                const Gdiplus::PointF from = toWindow(index * spacing, half);
                const Gdiplus::PointF to = toWindow(index * spacing, -half);
                graphics.DrawLine(&pen, from, to);
            }
        }
        previous = current;
    }
    Flush(graphics, pen, polyline);
}
}
