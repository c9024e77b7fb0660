// What a drop asks of the frames and the embedded working areas, as the workspace answers it
// until a later folder registers its own answers.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/StudyContainers.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/CMultipleViewPaneDropWait.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

namespace {

// Null when the pane has no owner frame or its frame is not of this type; the callers below test
// for it.
CEmbeddedWorkingAreaGenericOwner* DropOwnerOf(const CMultipleViewPane& pane)
{
    return dynamic_cast<CEmbeddedWorkingAreaGenericOwner*>(pane.GetOwnerFrame());
}

}

void WorkspaceServices::DisplayImage(CFrameWnd& frame, ISegmentView& view,
                                     const utility::intrusive_ptr<odm::VirtualImage_C>& virtualImage,
                                     const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    auto* generic = dynamic_cast<CGenericFrameWnd*>(&frame);
    IFrameView* target = AsFrameView(view);
    // Without a generic frame or a frame side of the view nothing is shown, and the caller is not
    // told.
    if (generic != nullptr && target != nullptr)
        (void)generic->DisplayImageOrPlaceholder(target, nullptr, virtualImage, series, 0);
}

bool WorkspaceServices::IsMainFrame(const CFrameWnd& frame)
{
    // Identity is decided by address, so the answer is false for every frame while no main frame
    // is found.
    const CFrameWnd* main = FindApplicationMainFrame();
    return main != nullptr && main == &frame;
}

void WorkspaceServices::OpenSeries(CFrameWnd& mainFrame, const utility::intrusive_ptr<IWaveform>& waveform)
{
    // A frame of another type or a null waveform makes this a no-op.
    if (auto* main = dynamic_cast<CMainFrame*>(&mainFrame); main != nullptr && waveform)
        main->OpenWaveform(waveform);
}

bool WorkspaceServices::OnFusionSeriesDropped(CFrameWnd& mainFrame,
                                              const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    auto* main = dynamic_cast<CMainFrame*>(&mainFrame);
    // True only when the main frame took the series: OnThumbnailDropped then clears the drag data
    // and stops. On false it goes on to show the series in the view through the segment manager.
    return main != nullptr && series && main->TakeDroppedSeriesIntoFusion(series);
}

std::int32_t WorkspaceServices::GetEmbeddedAreaKindOfView(const ISegmentView& view)
{
    const CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(view);
    // 0 means the view lies in no embedded area, and DropOnLinkedPair gives up on it.
    return area != nullptr ? area->GetKind() : 0;
}

std::int32_t WorkspaceServices::GetOwnerEmbeddedAreaKind(const CMultipleViewPane& pane)
{
    // Here the area is found through the pane's owner frame, not through a view. No owner and an
    // owner without an area both give 0.
    CEmbeddedWorkingAreaGenericOwner* owner = DropOwnerOf(pane);
    CEmbeddedWorkingAreaWnd* area = owner != nullptr ? owner->GetEmbeddedWorkingArea() : nullptr;
    return area != nullptr ? area->GetKind() : 0;
}

ISegmentView* WorkspaceServices::CloseOwnerEmbeddedArea(CMultipleViewPane& pane)
{
    // The owner is looked up before the close, and the pane is not touched after it. The returned
    // view becomes the new target of the drop, while null ends the drop.
    CEmbeddedWorkingAreaGenericOwner* owner = DropOwnerOf(pane);
    return owner != nullptr ? CloseEmbeddedWorkingAreaView(*owner, true) : nullptr;
}

SeriesWaitSteps WorkspaceServices::GetSeriesWaitSteps()
{
    // The steps come with isComplete set, so the caller's test for it passes and an incomplete
    // series can lead to the wait dialog.
    return ProcessSeriesWaitSteps();
}
