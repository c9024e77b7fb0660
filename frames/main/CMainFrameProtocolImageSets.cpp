// The two operations the protocol engine calls for every view slot of a hanging protocol's
// layout: one puts the slot's image set into the order the slot asks for, the other shows it in
// the slot's view as a stack, a section, a 3D view, a projection or a fusion with a registered
// partner series.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/SeriesOrders.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ProtocolViewport.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// Ordering types of a layout's view slot.
constexpr std::int32_t kImageOrder = 0;
constexpr std::int32_t kReverseImageOrder = 1;
constexpr std::int32_t kSingleSeriesImageOrder = 2;

// Display modes of a view slot; every other value is a stack of 2D images.
constexpr std::int32_t kSectionDisplay = 1;
constexpr std::int32_t k3DDisplay = 2;
constexpr std::int32_t kProjectionDisplay = 3;
constexpr std::int32_t kFusionDisplay = 4;

// Thinner slabs than this are not worth a slab: the slot shows plain sections.
constexpr double kSmallestSlab = 0.2;

// The fusion a protocol slot asks for: the fused image over the whole view, half translucent.
constexpr std::int32_t kProtocolFusionMethod = 1;
constexpr std::int32_t kWholeViewFusionDisplay = 4;
constexpr std::int32_t kProtocolFusionTranslucency = 50;

SeriesPtr SeriesOf(const ImagePtr& image)
{
    return image ? SeriesPtr(dynamic_cast<odm::SeriesBase_C*>(image->GetSeries().get())) : nullptr;
}

// The cell of the pane that holds the view, or -1.
int CellOf(IFramePane* pane, IFrameView* view)
{
    if (pane == nullptr || view == nullptr)
        return -1;
    const std::vector<IFrameView*> views = pane->GetCellViews();
    const auto found = std::find(views.begin(), views.end(), view);
    return found == views.end() ? -1 : static_cast<int>(found - views.begin());
}

// The fusion partner of the base series among its registered series in display order: the first
// of another modality, else the first at all; never the base itself nor a series without a
// volume.
SeriesPtr ChooseFusionPartner(const SeriesPtr& base)
{
    std::vector<SeriesPtr> candidates = GetViewBaseServices().GetFusionCandidateSeries(base);
    odm::SeriesBase_C::SortByDisplayOrder(candidates);
    const std::string modality = base->GetModality();
    SeriesPtr first;
    for (const SeriesPtr& candidate : candidates) {
        if (!candidate || candidate == base)
            continue;
        const utility::intrusive_ptr<odm::ImageList_C> volume = candidate->GetVolumeImageList();
        if (!volume || volume->empty())
            continue;
        if (candidate->GetModality() != modality)
            return candidate;
        if (!first)
            first = candidate;
    }
    return first;
}

utility::intrusive_ptr<odm::CorrelationBase_C> FindCorrelation(const SeriesPtr& base, const SeriesPtr& partner)
{
    const Global_C* global = Global_C::Existing();
    state::Registrations* registrations = global ? global->GetRegistrations() : nullptr;
    return registrations ? registrations->FindCorrelation(base.get(), partner.get()) : nullptr;
}

// The fusion of the base series of the slot's image with its partner: through the segment
// manager, or, for a pinned view, in the view's own segment. The view keeps what it showed when
// there is no partner, no valid correlation or no way to show the fusion.
void ShowFusion(CMainFrame& frame, const ImagePtr& image, ImageData::ViewSettings& settings, ProtocolViewport& viewport)
{
    ViewBaseServices& views = GetViewBaseServices();
    RegistrationServices& registrations = GetRegistrationServices();

    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = measurements.GetMeasurementManager())
        measurements.EndCurrentMeasurement(*manager, nullptr);

    const SeriesPtr base = SeriesOf(image);
    if (!base)
        return;
    const SeriesPtr partner = ChooseFusionPartner(base);
    if (!partner)
        return;
    // The slot's third preset is meant for its own modality.
    ImageData::WindowLevelPreset third;
    if (settings.GetThirdPreset(third) && partner->GetModality() != viewport.modality)
        settings.presetThirdState = ImageData::ViewSettings::kAbsent;

    const std::shared_ptr<CImageSelection> baseSelection =
        views.BuildImageSelection(frames::ToKind(frames::ViewType::FusionImage), base);
    const std::shared_ptr<CImageSelection> partnerSelection =
        views.BuildImageSelection(frames::ToKind(frames::ViewType::FusionSection), partner);
    const std::shared_ptr<FusionSettings> fusion = registrations.CreateFusionSettings();
    if (!fusion)
        return;
    registrations.SetSeriesPair(*fusion, baseSelection, partnerSelection, FindCorrelation(base, partner));
    registrations.SetFusionMethod(*fusion, kProtocolFusionMethod);
    registrations.SetDisplayType(*fusion, kWholeViewFusionDisplay);
    registrations.SetTranslucency(*fusion, kProtocolFusionTranslucency, false);
    registrations.SetRegion(*fusion, nullptr);

    IFramePane* pane = viewport.view ? viewport.view->GetFramePane() : nullptr;
    if (pane == nullptr || !registrations.HasValidCorrelation(*fusion) || viewport.segment == nullptr)
        return;
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    IFrameSegmentManager* manager = frame.GetSegmentManager();
    const int cell = CellOf(pane, viewport.view);
    if (manager != nullptr &&
        manager->ShowFusionInView(*fusion, *viewport.view, image, viewport.slabMode, viewport.slabThickness)) {
        viewport.view = pane->GetCellView(cell);
        if (viewport.view != nullptr) {
            if (IFrameSegment* segment = viewport.view->GetFrameSegment())
                viewport.segment = segment;
        }
    } else if (viewport.view->IsPinned()) {
        // The segment manager leaves pinned views alone: the view's own segment takes the fusion.
        segments.ShowSelection(*viewport.segment, registrations.GetBaseSeries(*fusion), 1, image, *fusion,
                               viewport.slabMode, viewport.slabThickness);
        // A new view needs the cell it replaces the old one in.
        if (cell >= 0 && !frames::HasViewTypeBits(viewport.view->GetViewType(), frames::ViewType::FusionImage)) {
            ImageData::ViewSettings current;
            segments.GetViewSettings(*viewport.segment, current, *viewport.view, true);
            if (IFrameView* fused = registrations.CreateFusionImageView(*pane, partnerSelection, *fusion, current)) {
                pane->ReplaceCellView(cell, fused, true, true);
                viewport.view = fused;
            }
        }
    } else {
        return;
    }
    if (viewport.segment != nullptr)
        segments.ApplyViewSettings(*viewport.segment, settings, true, true);
}

}

std::int32_t CMainFrame::OrderProtocolImageSet(CImageSet& set, std::int32_t orderingType)
{
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    // The view starts at the image the engine put first, wherever the sort moves it.
    const ImagePtr first = segments.GetImageSetImage(set, 0);
    switch (orderingType) {
    case kImageOrder:
        segments.SortImageSet(set, frames::ImageOrder::kForward);
        break;
    case kReverseImageOrder:
        segments.SortImageSet(set, frames::ImageOrder::kReverse);
        break;
    case kSingleSeriesImageOrder:
        segments.SetSingleSeriesMark(set, true);
        segments.SortImageSet(set, frames::ImageOrder::kForward);
        break;
    default:
        break;
    }
    return first ? segments.IndexInImageSet(set, first) : -1;
}

void CMainFrame::ShowProtocolImageSet(CImageSet& set, std::int32_t startIndex, ProtocolViewport& viewport)
{
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    ViewBaseServices& views = GetViewBaseServices();

    const ImagePtr image = segments.GetImageSetImage(set, startIndex);
    ImageData::ViewSettings settings = segments.GetImageSetViewSettings(set, startIndex);
    const ImageSetEntryHints hints = segments.GetImageSetHints(set, startIndex);
    const SeriesPtr series = SeriesOf(image);

    switch (viewport.displayMode) {
    case k3DDisplay: {
        // A 3D view keeps what it shows; without a series there is nothing to show in a new one.
        if (viewport.view == nullptr ||
            frames::HasViewTypeBits(viewport.view->GetViewType(), frames::ViewType::ThreeD) || !series)
            break;
        const std::shared_ptr<CImageSelection> selection =
            views.BuildImageSelection(frames::ToKind(frames::ViewType::ThreeD), series);
        viewport.view = ShowIn3DView(viewport.view, selection, &settings, 0);
        break;
    }
    case kSectionDisplay: {
        const std::int32_t orientation = hints.orientation >= 1 && hints.orientation <= 3 ? hints.orientation : 1;
        const std::shared_ptr<CImageSelection> selection =
            series ? views.BuildImageSelection(frames::ToKind(frames::ViewType::Section), series) : nullptr;
        if (viewport.view == nullptr || !selection)
            break;
        SectionViewServices& sections = GetSectionViewServices();
        if (IFrameView* section =
                sections.ReplaceWithSectionView(*viewport.view, selection, series, &settings, orientation)) {
            viewport.view = section;
            if (CSectionView* sectionView = sections.AsSectionView(*section))
                sections.SetOnline(*sectionView, hints.online, true);
            IFrameSegment* segment = section->GetFrameSegment();
            if (viewport.slabMode > 0 && viewport.slabThickness >= kSmallestSlab && segment != nullptr) {
                // A segment without a series answers a negative maximum, which is no limit.
                const double maximum = segment->GetMaxSlabThickness();
                const double thickness =
                    maximum > 0.0 ? std::min(viewport.slabThickness, maximum) : viewport.slabThickness;
                segment->SetSlab(viewport.slabMode, thickness, false);
            }
        } else if (IFrameSegmentManager* manager = GetSegmentManager(); manager != nullptr) {
            // No section of this series: its first image as a plain image.
            const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
            if (ImagePtr firstImage = images ? images->GetFirst() : nullptr)
                manager->ShowObjectInView(*viewport.view, firstImage, 0, true, true);
        }
        break;
    }
    case kProjectionDisplay:
        viewport.view = ShowProjection(viewport.view, series, &settings);
        break;
    case kFusionDisplay:
        ShowFusion(*this, image, settings, viewport);
        break;
    default: {
        IFrameSegmentManager* manager = GetSegmentManager();
        if (manager == nullptr || viewport.view == nullptr)
            break;
        const int cell = CellOf(viewport.pane, viewport.view);
        manager->ShowImageSetInView(*viewport.view, set, startIndex, viewport.slabMode, viewport.slabThickness);
        // Showing the set may have put another view into the cell.
        if (viewport.pane != nullptr)
            viewport.view = viewport.pane->GetCellView(cell);
        viewport.segment = viewport.view ? viewport.view->GetFrameSegment() : nullptr;
        break;
    }
    }

    if (hints.cutLines && viewport.view != nullptr) {
        viewport.view->SetAutoCutLines(true);
        viewport.view->Invalidate(FALSE);
        if (viewport.segment != nullptr)
            viewport.segment->ShareCutLineState(*viewport.view);
    }
}
