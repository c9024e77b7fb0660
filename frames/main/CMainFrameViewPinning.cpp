// The main frame follows a view that leaves its pinned place and a study that sorts its images
// anew.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SeriesBase_C.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Pin state 2: the view is pinned to what it shows (its own embedded area shows it).
constexpr UINT_PTR kPinnedToContent = 2;
constexpr UINT_PTR kUnpinned = 0;

// Whether the pane's first cell holds the left view of a linked pair that an embedded area was
// opened for: no curved-reformation view, and the pair does not start with a section view.
bool IsPinnedPairPane(IFramePane& pane)
{
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    IFrameView* view = pane.GetCellView(0);
    if (view == nullptr)
        return false;
    IFrameSegment* segment = view->GetFrameSegment();
    if (segment == nullptr || !segments.IsLinkedPair(*segment))
        return false;
    const std::uint32_t type = view->GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::CurvedReformation) ||
        frames::HasViewTypeBits(type, frames::ViewType::CprTransversal))
        return false;
    IFrameView* first = segments.GetFirstView(*segment);
    return first == nullptr || GetSectionViewServices().AsSectionView(*first) == nullptr;
}
}

void CMainFrame::OnViewPinChanged(UINT_PTR first, UINT_PTR second)
{
    if (first != kPinnedToContent || second != kUnpinned)
        return;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    std::vector<IFrameWorkingArea*> workingAreas;
    GetWorkingAreas(workingAreas, true);
    // Closing an embedded area for good destroys its inner working area, which may still wait
    // in the list: after a close only the areas the frame still has are walked.
    std::set<IFrameWorkingArea*> walked;
    for (std::size_t next = 0; next < workingAreas.size(); ++next) {
        IFrameWorkingArea* area = workingAreas[next];
        if (area == nullptr || !walked.insert(area).second)
            continue;
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        for (IFramePane* pane : panes) {
            if (pane == nullptr || !IsPinnedPairPane(*pane))
                continue;
            CEmbeddedWorkingAreaGenericOwner* owner = pane->GetEmbeddedWorkingAreaOwner();
            if (owner != nullptr && owner->GetEmbeddedWorkingArea() != nullptr) {
                areas.CloseEmbeddedArea(*owner, true);
                GetWorkingAreas(workingAreas, true);
                next = static_cast<std::size_t>(-1);
            }
            break;
        }
    }
}

INT_PTR CMainFrame::OnStudyImageOrderChanged(UINT_PTR first, UINT_PTR second)
{
    constexpr INT_PTR kHandled = 1;
    // The study model sends a pointer to its UID string, valid while the send lasts.
    const std::string studyInstanceUid = first != 0 ? *reinterpret_cast<const std::string*>(first) : std::string();
    const int sortMode = static_cast<int>(second);

    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : std::vector(GetThumbnailPalettes())) {
        if (palette != nullptr)
            palettes.SetImagesSortMode(*palette, studyInstanceUid, sortMode);
    }
    if (IFrameSegmentManager* manager = GetExistingSegmentManager())
        GetScreenSegmentServices().ResortStudySegments(*manager, studyInstanceUid, sortMode);

    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return kHandled;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = view->GetCurrentSeriesBase();
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    if (study && study->GetStudyInstanceUID() == studyInstanceUid) {
        if (IFramePane* pane = view->GetFramePane())
            pane->UpdateWorkingArea();
    }
    return kHandled;
}
