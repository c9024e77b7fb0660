// The parameters of the next rotating projection, taken from the active view or from a series:
// the volume, the image it starts from and, for a projection the program stored, how that one
// was computed, so that it can be computed again from its source.
#include "frames/main/CMainFrame.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <utility>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// No preferred dimension when the first projectable position of a series is looked for.
constexpr std::int32_t kAnyDimension = -1;

SeriesPtr SeriesOfImage(const odm::Image& image)
{
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(image.GetSeries());
}

// What a view shows as a selection: its own, or, for an image view that has none, the stack of
// the image its data source yields.
odm::SeriesSubset SelectionOfView(IFrameView& view)
{
    ViewBaseServices& views = GetViewBaseServices();
    odm::SeriesSubset selection = view.GetViewImageSelection(false);
    if (selection.series)
        return selection;
    if (IFrameImageView* imageView = view.AsFrameImageView()) {
        if (const ImagePtr image = imageView->GetDataSourceImage())
            return views.BuildKeySelection(static_cast<int>(frames::ToKind(frames::ViewType::Image)),
                                           SeriesOfImage(*image), image->GetDimensionIndexValues());
    }
    return selection;
}

// The volume of a series without derived images, and the image it starts from: a multi-frame
// start image stands for its whole series; otherwise the candidate is used when it can be
// projected, or, for a start image of an enhanced multi-frame class, the series' first
// projectable position. Nothing (and no start image) when none of them can be projected.
odm::SeriesSubset PlainVolume(odm::SeriesSubset candidate, ImagePtr& startImage)
{
    if (startImage && startImage->IsMultiFrameObject())
        return odm::SeriesSubset(SeriesOfImage(*startImage));
    if (candidate.CanProject())
        return candidate;
    if (startImage && startImage->IsEnhanced() && candidate.series) {
        odm::SeriesSubset first(candidate.series, candidate.series->FindProjectionStackKey(kAnyDimension));
        // An empty position is the answer that there is none.
        if (!first.key.empty())
            return first;
    }
    startImage = nullptr;
    return {};
}

}

bool CMainFrame::UpdateMIPCreateInfo(CMIPCreateInfo& info, IFrameView* view,
                                     utility::intrusive_ptr<odm::SeriesBase_C> series)
{
    info.view = view;
    info.viewContext = view != nullptr ? view->GetViewContext() : nullptr;
    info.startImage = nullptr;
    info.storedProjection = nullptr;
    info.volume = {};

    const bool fromView = !series;
    odm::SeriesSubset viewSelection;
    if (fromView) {
        if (view == nullptr)
            return false;
        viewSelection = SelectionOfView(*view);
        series = viewSelection.series;
        if (!series)
            return false;
    }

    ImagePtr startImage;
    ImagePtr storedProjection;
    odm::SeriesSubset volume;
    if (series->HasDerivedImages()) {
        series->GetDerivationSource(volume, storedProjection, startImage);
    } else {
        if (fromView && info.viewContext != nullptr)
            startImage = info.viewContext->GetCurrentImage();
        odm::SeriesSubset candidate = fromView
                                          ? std::move(viewSelection)
                                          : odm::SeriesSubset(series, series->FindProjectionStackKey(kAnyDimension));
        volume = PlainVolume(std::move(candidate), startImage);
    }
    if (!volume.series)
        return false;

    if (!startImage)
        startImage = volume.GetFirstImage();
    info.startImage = std::move(startImage);
    info.volume = std::move(volume);
    info.storedProjection = storedProjection;
    if (storedProjection) {
        // Without a stored projection the mode and region of an earlier call stay.
        const StoredProjectionParameters stored =
            GetSectionViewServices().GetStoredProjectionParameters(*storedProjection);
        info.projectionMode = stored.mode;
        info.hasRegion = stored.hasRegion;
        if (stored.hasRegion != 0) {
            info.regionFlag = stored.regionFlag;
            info.regionValue = stored.regionValue;
            info.region = stored.region;
        } else {
            info.region = nullptr;
        }
    }
    return true;
}

void CMainFrame::RefreshMIPCreateInfo(const SeriesPtr& series)
{
    IFrameView* view = GetActiveView();
    // A record emptied since (its study closed) or filled for another view is left as it is.
    if (view == nullptr || m_mipCreateInfo.view != view)
        return;
    if (series && series != m_mipCreateInfo.volume.series && series != SelectionOfView(*view).series)
        return;
    UpdateMIPCreateInfo(m_mipCreateInfo, view, nullptr);
}
