/*
 * Answers the parts of a thumbnail drop that the workspace can handle itself, and keeps the slot
 * through which those answers are replaced. The frame answers cast the plain frame they are given
 * to the class that can do the work, and do nothing or return false when it is another class. The
 * embedded-area answers start either from a view or from the owner frame of a pane, and use 0 or
 * null for no area.
 */
#include "workspace/neighbours/ThumbnailDrops.h"

#include "app/core/ServiceSlot.h"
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
#include "workspace/neighbours/Views.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

namespace workspace {

namespace {

// Null when the pane has no owner frame or the frame cannot own an embedded area, so each caller
// must check it.
CEmbeddedWorkingAreaGenericOwner* DropOwnerOf(const CMultipleViewPane& pane)
{
    return dynamic_cast<CEmbeddedWorkingAreaGenericOwner*>(pane.GetOwnerFrame());
}

constinit app::ServiceSlot<ThumbnailDropServices, ThumbnailDropStandIn> g_thumbnailDropSlot;

}

void ThumbnailDropStandIn::DisplayImage(CFrameWnd& frame, ISegmentView& view,
                                        const utility::intrusive_ptr<odm::VirtualImage_C>& virtualImage,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    auto* generic = dynamic_cast<CGenericFrameWnd*>(&frame);
    IFrameView* target = GetViewServices().AsFrameView(view);
    // Both casts can fail independently: the frame may not be a generic one, and the view may have
    // no frame-view side. Either way the view keeps what it shows.
    if (generic != nullptr && target != nullptr)
        generic->DisplayImageOrPlaceholder(target, nullptr, virtualImage, series, 0);
}

bool ThumbnailDropStandIn::IsMainFrame(const CFrameWnd& frame)
{
    const CFrameWnd* main = FindApplicationMainFrame();
    // Compares identity, not class: a second frame of the same class does not count, and without a
    // main frame the answer is false.
    return main != nullptr && main == &frame;
}

void ThumbnailDropStandIn::OpenSeries(CFrameWnd& mainFrame, const utility::intrusive_ptr<IWaveform>& waveform)
{
    if (auto* main = dynamic_cast<CMainFrame*>(&mainFrame); main != nullptr && waveform)
        main->OpenWaveform(waveform);
}

bool ThumbnailDropStandIn::OnFusionSeriesDropped(CFrameWnd& mainFrame,
                                                 const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    auto* main = dynamic_cast<CMainFrame*>(&mainFrame);
    // The order matters: the series is offered only once the frame and the series are known to be
    // there, so false means either not offered or not taken.
    return main != nullptr && series && main->TakeDroppedSeriesIntoFusion(series);
}

std::int32_t ThumbnailDropStandIn::GetEmbeddedAreaKindOfView(const ISegmentView& view)
{
    // Looks from the view outwards to the area around it, whereas GetOwnerEmbeddedAreaKind asks
    // what the pane's frame holds, even if the pane lies outside that area.
    const CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(view);
    return area != nullptr ? area->GetKind() : 0;
}

std::int32_t ThumbnailDropStandIn::GetOwnerEmbeddedAreaKind(const CMultipleViewPane& pane)
{
    CEmbeddedWorkingAreaGenericOwner* owner = DropOwnerOf(pane);
    CEmbeddedWorkingAreaWnd* area = owner != nullptr ? owner->GetEmbeddedWorkingArea() : nullptr;
    return area != nullptr ? area->GetKind() : 0;
}

ISegmentView* ThumbnailDropStandIn::CloseOwnerEmbeddedArea(CMultipleViewPane& pane)
{
    CEmbeddedWorkingAreaGenericOwner* owner = DropOwnerOf(pane);
    // Null does not tell whether an area was closed, since a frame that is no owner gives it too.
    return owner != nullptr ? CloseEmbeddedWorkingAreaView(*owner, true) : nullptr;
}

SeriesWaitSteps ThumbnailDropStandIn::GetSeriesWaitSteps()
{
    return ProcessSeriesWaitSteps();
}

void SetThumbnailDropServices(std::unique_ptr<ThumbnailDropServices> services)
{
    g_thumbnailDropSlot.Set(std::move(services));
}

ThumbnailDropServices& GetThumbnailDropServices()
{
    return g_thumbnailDropSlot.Get();
}

app::ServiceOverride<ThumbnailDropServices> OverrideThumbnailDropServices(ThumbnailDropServices& services)
{
    return g_thumbnailDropSlot.Override(services);
}

}
