// Putting the plain series behind the active view back into it: the series of a key-object
// subset, the base of a fusion, the source of a section, a derived image, a reprojection or a 3D
// rendering, shown as ordinary images.
#include "frames/main/CMainFrame.h"
#include "frames/main/ViewSeriesObject.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

ImagePtr CurrentImageOf(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}
}

void CMainFrame::SwitchToBase()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    ViewBaseServices& views = GetViewBaseServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    SectionViewServices& sections = GetSectionViewServices();
    IFrameSegmentManager* manager = GetSegmentManager();
    IFrameSegment* segment = view->GetFrameSegment();

    // A key-object subset gives way to its whole series; a view without one is emptied.
    if (segment != nullptr && segments.ShowsKeyObjectSelection(*segment)) {
        if (const SeriesPtr series = frames::GetViewSeriesObject(view, false)) {
            if (manager != nullptr)
                manager->ShowSeriesInView(*view, series, false);
        } else if (IFramePane* pane = view->GetFramePane()) {
            // The selected cell is emptied.
            if (const int cell = pane->FindView(pane->GetSelectedCellView()); cell >= 0)
                pane->ClearView(cell);
        }
        return;
    }

    const std::uint32_t type = view->GetViewType();
    // A fusion on images drops the fused series (in the synchronised segments too).
    if (frames::HasViewTypeBits(type, frames::ViewType::FusionImage)) {
        if (manager != nullptr)
            segments.SetFusedSeries(*manager, *view, nullptr, 0);
        return;
    }

    // Later rules override earlier ones.
    odm::SeriesSubset base;
    CSectionView* section = sections.AsSectionView(*view);
    if (frames::HasViewTypeBits(type, frames::ViewType::Section) ||
        frames::HasViewTypeBits(type, frames::ViewType::FusionSection)) {
        // A linked pair (the curved-reformation views) keeps its views.
        if (segment == nullptr || segments.IsLinkedPair(*segment) || section == nullptr)
            return;
        base = sections.GetSectionSource(*section);
    }
    if (view->AsFrameImageView() != nullptr) {
        if (const ImagePtr current = CurrentImageOf(*view); current && current->HasSourceReferences())
            base = view->GetViewImageSelection(true);
    }
    if (CReprojectionView* reprojection = sections.AsReprojectionView(*view))
        base = sections.GetReprojectionSource(*reprojection);
    if (C3DView* rendering = view->As3DView()) {
        base = views.Get3DViewBaseSeries(*rendering);
        view->SetViewMode(0, false);
    }

    ImagePtr shown = base.GetFirstImage();
    if (!shown && section != nullptr) {
        // The section's own source image, else the first image of the series it was cut from.
        shown = sections.GetSectionSourceImage(*section);
        if (!shown)
            shown = odm::SeriesSubset(sections.GetSectionSource(*section).series).GetFirstImage();
        if (!shown) {
            if (const ImagePtr current = CurrentImageOf(*view))
                DisplayImage(view, current, nullptr, -1);
            return;
        }
    }
    if (shown && manager != nullptr)
        manager->ShowObjectInView(*view, shown, 0, false, true);
}
