// The cut lines of one source: where each of its images meets the view's plane, and the order,
// kinds and thinning in which they are drawn.
#include "views/drawers/CCutLinesDrawer.h"

#include "app/core/CViewContext.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/ImagePlaneCrossing.h"

#include <algorithm>

namespace views {

namespace {

// An ordinary line is left out when a drawn line's end lies this close to it.
constexpr double kThinningDistance = 3.0;

// The image's number as the labels show it: In-Stack Position Number, else Instance Number, else
// its serial number counted from 1 (shown after "#"), which does not depend on the list's order.
CCutLinesDrawer::SourceImage SourceImageOf(const odm::Image& image)
{
    CCutLinesDrawer::SourceImage source{image.GetPlaneGeometry(), 0, false};
    if (const std::int32_t inStack = image.GetInStackPositionNumber(); inStack != -1)
        source.imageNumber = inStack;
    else if (const std::int32_t instance = image.GetInstanceNumber(); instance != -1)
        source.imageNumber = instance;
    else
        source = {source.geometry, odm::Image::GetSerial(&image) + 1, true};
    return source;
}

// The view geometry's patient-to-image map (projection onto its plane, then the inverse of its
// image-to-patient map) as the affine map it is, read once per paint: the two ends of every line
// of a stack go through it.
class PatientToViewImage {
public:
    explicit PatientToViewImage(const ImagePlaneGeometry& geometry)
        : m_origin(geometry.PatientToImage({0, 0, 0})),
          m_x(geometry.PatientToImage({1, 0, 0}) - m_origin),
          m_y(geometry.PatientToImage({0, 1, 0}) - m_origin),
          m_z(geometry.PatientToImage({0, 0, 1}) - m_origin)
    {
    }
    zolib::Point2 operator()(const zolib::Point3& p) const { return m_origin + m_x * p.x + m_y * p.y + m_z * p.z; }

private:
    zolib::Point2 m_origin;
    zolib::Point2 m_x;
    zolib::Point2 m_y;
    zolib::Point2 m_z;
};
}

bool CCutLinesDrawer::CollectCutLines(odm::SeriesBase_C& source, const zolib::Plane& highlightPlane,
                                      CBaseView* highlightView, const odm::CorrelationBase_C* correlation,
                                      std::vector<CutLine>& lines, std::optional<CutLine>& highlighted)
{
    // Without a correlation only the view's own series lies in its frame of reference.
    if (correlation == nullptr) {
        auto* context = dynamic_cast<CViewContext*>(GetView());
        const utility::intrusive_ptr<odm::Series> own = context != nullptr ? context->GetCurrentSeries() : nullptr;
        if (own.get() != static_cast<odm::Series*>(&source))
            return false;
    }
    const utility::intrusive_ptr<odm::ImageList_C> list = source.GetImageList();
    if (!list)
        return true;
    m_labelPrefix = odm::SeriesBase_C::FormatLabel(&source, 15, L"/") + L"/";
    std::vector<SourceImage> images;
    images.reserve(list->size());
    for (const utility::intrusive_ptr<odm::Image>& image : *list)
        if (image && !image->IsLocalizer() && image->HasPlaneGeometry() && image->GetPlaneGeometry() != nullptr)
            images.push_back(SourceImageOf(*image));
    return CollectCutLinesOf(images, highlightPlane, highlightView != nullptr, correlation, lines, highlighted);
}

bool CCutLinesDrawer::CollectCutLinesOf(const std::vector<SourceImage>& images, const zolib::Plane& highlightPlane,
                                        bool highlight, const odm::CorrelationBase_C* correlation,
                                        std::vector<CutLine>& lines, std::optional<CutLine>& highlighted)
{
    auto* view = dynamic_cast<CBitmapView*>(GetView());
    if (view == nullptr || !view->HasPlaneGeometry())
        return false;
    const ImagePlaneGeometry* viewGeometry = view->GetPlaneGeometry();
    if (viewGeometry == nullptr)
        return false;
    const zolib::Plane viewPlane = GetImagePlane(*view);
    const PatientToViewImage toImage(*viewGeometry);
    // Both ends of every line in the view's image coordinates first, then all mapped to client
    // pixels at once.
    std::vector<zolib::Point2> ends;
    ends.reserve(2 * images.size());
    lines.reserve(lines.size() + images.size());
    const std::size_t first = lines.size();
    std::optional<std::size_t> highlightedAt;
    for (const SourceImage& image : images) {
        // A geometry without a plane, or one the correlation carries nowhere, is no geometry.
        const auto corners = ImageCornersInView(*image.geometry, correlation);
        if (!corners)
            continue;
        const auto crossing = CrossCornersWithPlane(*corners, viewPlane);
        if (!crossing)
            return false;
        ends.push_back(toImage(crossing->first));
        ends.push_back(toImage(crossing->second));
        if (highlight && image.geometry->GetPlane() == highlightPlane)
            highlightedAt = lines.size();
        lines.push_back(CutLine{{}, image.imageNumber, image.numberedBySerial});
    }
    const std::vector<POINT> shown = view->NormalizedToViewPoints(ends);
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::size_t end = 2 * (i - first);
        lines[i].segment = zolib::Line2(zolib::Point2(shown[end]), zolib::Point2(shown[end + 1]));
    }
    if (highlightedAt)
        highlighted = lines[*highlightedAt];
    return true;
}

void CCutLinesDrawer::DrawCollectedCutLines(CDC& dc, std::vector<CutLine> lines,
                                            const std::optional<CutLine>& highlighted)
{
    if (lines.size() > 1) {
        const auto byNumber = [](const CutLine& x, const CutLine& y) { return x.imageNumber < y.imageNumber; };
        // A stack usually comes in its order already.
        if (!std::is_sorted(lines.begin(), lines.end(), byNumber))
            std::stable_sort(lines.begin(), lines.end(), byNumber);
        // Largest number first ("last"), then the smallest ("first"), then the rest ascending.
        std::rotate(lines.begin(), lines.end() - 1, lines.end());
    }
    ReadLineStyles();
    m_sourceLabelSizes = nullptr;
    DrawnEndPoints drawn;
    int kind = Last;
    for (const CutLine& line : lines) {
        const int lineKind = kind;
        kind /= 2;
        if (lineKind == Ordinary && drawn.AnyCloserThan(line.segment, kThinningDistance))
            continue;
        if (DrawCutLine(dc, line, lineKind))
            drawn.Add(line.segment);
        DrawLabelAtA(dc, line, lineKind);
        DrawLabelAtB(dc, line, lineKind);
    }
    if (highlighted)
        DrawCutLine(dc, *highlighted, Selected);
}

void CCutLinesDrawer::DrawSeriesCutLines(CDC& dc, odm::SeriesBase_C* source, const zolib::Plane& highlightPlane,
                                         CBaseView* highlightView, const odm::CorrelationBase_C* correlation)
{
    if (source == nullptr)
        return;
    std::vector<CutLine> lines;
    std::optional<CutLine> highlighted;
    if (!CollectCutLines(*source, highlightPlane, highlightView, correlation, lines, highlighted))
        return;
    DrawCollectedCutLines(dc, std::move(lines), highlighted);
}

}
