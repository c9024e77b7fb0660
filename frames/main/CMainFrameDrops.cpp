// A thumbnail item (a series or a key object selection) dropped on a view of the main frame's
// panes: a waveform area over the view gives way first; an unlinked segment shows the dropped
// images from the dragged one, a linked pair takes the series as a volume.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDropManualRegistrationArea = 2;
constexpr int kDropWaveformArea = 5;
constexpr int kDropPinnedSegmentKind = 5;
// The selection mode in which a linked pair shows a series as a volume.
constexpr int kDropVolumeSelectionMode = 19;

// The view behind the waveform area shown over the view's frame, once that area is closed; the
// view itself when no waveform area is shown there; null when the close leaves no view.
IFrameView* DropCloseWaveformAreaOver(IFrameView& view, IFramePane& pane)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    CEmbeddedWorkingAreaGenericOwner* owner = pane.GetEmbeddedWorkingAreaOwner();
    CEmbeddedWorkingAreaWnd* embedded = owner != nullptr ? owner->GetShownEmbeddedWorkingArea() : nullptr;
    if (embedded == nullptr || areas.GetEmbeddedAreaKind(*embedded) != kDropWaveformArea)
        return &view;
    areas.CloseEmbeddedArea(*owner, true);
    // The close selects again the view that was active in the main working area.
    IFrameWorkingArea* main = owner->GetMainWorkingArea();
    IFramePane* selected = main != nullptr ? main->FindPaneWithSelection() : nullptr;
    return selected != nullptr ? selected->GetSelectedCellView() : nullptr;
}

bool DropIsCprView(IFrameView& view)
{
    const std::uint32_t type = view.GetViewType();
    return frames::ToViewType(type) == frames::ViewType::CurvedReformation ||
           frames::ToViewType(type) == frames::ViewType::CprTransversal;
}

}

bool CMainFrame::DropObjectOnView(IFrameView* view, const DragThumbItem* item)
{
    if (view == nullptr || item == nullptr)
        return false;
    // Every reference the drop resolves is held here and goes with it on every path.
    const DroppedThumbItem dropped = GetThumbnailPaletteServices().DescribeDragItem(*item);
    ViewBaseServices& views = GetViewBaseServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    WorkingAreaServices& areas = GetWorkingAreaServices();
    IFramePane* pane = view->GetFramePane();
    IFrameSegmentManager* manager = GetSegmentManager();
    if (pane == nullptr || manager == nullptr)
        return false;
    IFrameView* target = DropCloseWaveformAreaOver(*view, *pane);
    if (target == nullptr)
        return false;
    pane = target->GetFramePane();
    IFrameSegment* segment = target->GetFrameSegment();
    if (pane == nullptr || segment == nullptr)
        return false;
    const bool wholeSelection = dropped.slice && dropped.slice->StandsForSelection();

    if (!segments.IsLinkedPair(*segment)) {
        if (segment->GetSegmentType() == kDropPinnedSegmentKind && target->IsPinned()) {
            // The pinned view goes back to the pane's own segment; the view of that segment in the
            // same cell takes the drop.
            const int cell = pane->FindView(target);
            if (cell < 0 || !manager->PinView(*target, false, PinRedraw::Yes, kDropPinnedSegmentKind))
                return false;
            target = pane->GetCellView(cell);
            segment = target != nullptr ? target->GetFrameSegment() : nullptr;
            if (segment == nullptr)
                return false;
            segments.NotifySegmentChanged(*manager, *segment);
        }
        bool imageAvailable = false;
        if (wholeSelection) {
            const auto slices =
                GetPresentationStateServices().GetKeyObjectVirtualSlices(dropped.selection, dropped.image);
            if (slices.empty())
                return false;
            imageAvailable =
                std::any_of(slices.begin(), slices.end(), [](const auto& slice) { return slice && slice->GetImage(); });
        } else {
            imageAvailable = dropped.slice && dropped.slice->GetImage();
        }
        if (!imageAvailable) {
            if (!wholeSelection && dropped.slice) {
                if (const auto placeholder = dropped.slice->GetVirtualImage())
                    return DisplayImageOrPlaceholder(target, nullptr, placeholder, dropped.series, 0);
            }
            // A key object selection none of whose images is there yet has nothing to show.
            return false;
        }
        if (!dropped.selection) {
            // A plain series has no key-object images to fill a set with: the cell shows it.
            if (!dropped.series)
                return false;
            pane->ShowObjectInView(*target, dropped.series, 0);
            return true;
        }
        const std::shared_ptr<CImageSet> set = CreateKeyObjectImageSet(dropped.selection, dropped.image);
        if (!set || !segments.GetImageSetImage(*set, 0))
            return false;
        const utility::intrusive_ptr<odm::Image> start = wholeSelection ? nullptr : dropped.slice->GetImage();
        const std::int32_t index = start ? std::max(segments.IndexInImageSet(*set, start), 0) : 0;
        manager->ShowImageSetInView(*target, *set, index, 0, 0.0);
        return true;
    }

    if (areas.GetEmbeddedKind(*target) == kDropManualRegistrationArea) {
        const std::wstring text = LoadStringText(IDS_CANNOT_SET_SLICE_ON_GUIDED);
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK);
        return false;
    }
    if (wholeSelection)
        return false;
    if (DropIsCprView(*target)) {
        IFrameView* section = areas.GetCurvedMPRFirstSectionView(*target);
        segment = section != nullptr ? section->GetFrameSegment() : nullptr;
        if (segment == nullptr)
            return false;
    }
    const utility::intrusive_ptr<odm::Image> image = dropped.slice ? dropped.slice->GetImage() : nullptr;
    if (!image)
        return false;
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    if (!series || !segments.GetCurrentSeries(*segment))
        return false;
    const std::shared_ptr<CImageSelection> selection = views.BuildImageSelection(kDropVolumeSelectionMode, series);
    if (!selection || !views.CanShowSelectionInViewMode(kDropVolumeSelectionMode, *selection))
        return false;
    segments.ShowSelectionInSegment(*manager, *segment, *selection);
    return true;
}
