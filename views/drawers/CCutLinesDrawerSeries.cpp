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
// "#" and its place in the series counted from 1.
std::pair<int, std::wstring> NumberOf(const odm::Image& image, std::size_t place)
{
    if (const std::int32_t inStack = image.GetInStackPositionNumber(); inStack != -1)
        return {inStack, std::to_wstring(inStack)};
    if (const std::int32_t instance = image.GetInstanceNumber(); instance != -1)
        return {instance, std::to_wstring(instance)};
    const int number = static_cast<int>(place) + 1;
    return {number, L"#" + std::to_wstring(number)};
}

}

bool CCutLinesDrawer::CollectCutLines(odm::SeriesBase_C& source, const zolib::Plane& highlightPlane,
                                      CBaseView* highlightView, const odm::CorrelationBase_C* correlation,
                                      std::vector<CutLine>& lines, std::optional<CutLine>& highlighted)
{
    auto* view = dynamic_cast<CBitmapView*>(GetView());
    if (view == nullptr || !view->HasPlaneGeometry())
        return false;
    const ImagePlaneGeometry* viewGeometry = view->GetPlaneGeometry();
    if (viewGeometry == nullptr)
        return false;
    // Without a correlation only the view's own series lies in its frame of reference.
    if (correlation == nullptr) {
        auto* context = dynamic_cast<CViewContext*>(view);
        const utility::intrusive_ptr<odm::Series> own = context != nullptr ? context->GetCurrentSeries() : nullptr;
        if (own.get() != static_cast<odm::Series*>(&source))
            return false;
    }
    const zolib::Plane viewPlane = GetImagePlane(*view);
    const utility::intrusive_ptr<odm::ImageList_C> images = source.GetImageList();
    if (!images)
        return true;
    const std::wstring prefix = odm::SeriesBase_C::FormatLabel(&source, 15, L"/") + L"/";
    std::size_t place = 0;
    for (const utility::intrusive_ptr<odm::Image>& image : *images) {
        const std::size_t index = place++;
        if (!image || image->IsLocalizer() || !image->HasPlaneGeometry())
            continue;
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        if (geometry == nullptr)
            continue;
        // A geometry without a plane, or one the correlation carries nowhere, is no geometry.
        const auto corners = ImageCornersInView(*geometry, correlation);
        if (!corners)
            continue;
        const auto crossing = CrossCornersWithPlane(*corners, viewPlane);
        if (!crossing)
            return false;
        const POINT a = view->NormalizedToViewPoint(viewGeometry->PatientToImage(crossing->first));
        const POINT b = view->NormalizedToViewPoint(viewGeometry->PatientToImage(crossing->second));
        auto [number, text] = NumberOf(*image, index);
        lines.push_back(CutLine{zolib::Line2(zolib::Point2(a), zolib::Point2(b)), prefix + text, number});
        if (highlightView != nullptr && geometry->GetPlane() == highlightPlane)
            highlighted = lines.back();
    }
    return true;
}

void CCutLinesDrawer::DrawCollectedCutLines(CDC& dc, std::vector<CutLine> lines,
                                            const std::optional<CutLine>& highlighted)
{
    if (lines.size() > 1) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const CutLine& x, const CutLine& y) { return x.imageNumber < y.imageNumber; });
        // Largest number first ("last"), then the smallest ("first"), then the rest ascending.
        std::rotate(lines.begin(), lines.end() - 1, lines.end());
    }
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
