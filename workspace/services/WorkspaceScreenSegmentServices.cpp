// The screen segments' answers to the frames.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/services/WorkspaceServices.h"

#include <algorithm>
#include <memory>

CSegmentManager* WorkspaceScreenSegmentServices::CreateSegmentManager(CGenericFrameWnd&)
{
    return new CSegmentManager();
}

void WorkspaceScreenSegmentServices::DeleteSegmentManager(CSegmentManager* manager)
{
    delete manager;
}

bool WorkspaceScreenSegmentServices::HasSegment(CSegmentManager& manager, CSegment& segment)
{
    return manager.ContainsSegment(&segment);
}

void WorkspaceScreenSegmentServices::ScrollActiveSegment(CSegmentManager& manager, int delta, int second, int third)
{
    manager.ScrollActiveSegment(static_cast<std::uint32_t>(delta), static_cast<std::uint32_t>(second),
                                static_cast<std::uint32_t>(third));
}

bool WorkspaceScreenSegmentServices::ShowsStudy(CSegment& segment, const std::string& studyInstanceUid)
{
    return segment.ContainsStudy(studyInstanceUid);
}

void WorkspaceScreenSegmentServices::ReleaseStudy(CSegmentManager& manager, const std::string& studyInstanceUid)
{
    manager.OnStudyClosing(studyInstanceUid);
}

void WorkspaceScreenSegmentServices::RefreshSegmentsShowing(CSegmentManager& manager,
                                                            const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    manager.RefreshSegmentsShowingSeries(series.get());
}

int WorkspaceScreenSegmentServices::GetSegmentCount(CSegmentManager& manager)
{
    return static_cast<int>(manager.GetSegments().size());
}

bool WorkspaceScreenSegmentServices::HasTwoSegmentsWithImages(CSegmentManager& manager)
{
    const CSegmentManager::SegmentList& segments = manager.GetSegments();
    return std::count_if(segments.begin(), segments.end(),
                         [](const CSegment* segment) { return segment != nullptr && segment->HasImages(); }) >= 2;
}

bool WorkspaceScreenSegmentServices::HasSynchronisedSegment(CSegmentManager& manager)
{
    return manager.HasSynchronisedSegments();
}

int WorkspaceScreenSegmentServices::GetMagicSyncMode(CSegmentManager& manager)
{
    return static_cast<int>(manager.GetSynchronisationMode());
}

void WorkspaceScreenSegmentServices::SetDisplayMode(CSegmentManager& manager, IFrameView& view, int mode)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        manager.SetDisplayMode(segmentView, mode);
}

void WorkspaceScreenSegmentServices::SetDisplayModeAll(CSegmentManager& manager, int mode)
{
    manager.SetDisplayModeOfAll(mode);
}

int WorkspaceScreenSegmentServices::GetDisplayMode(CSegment& segment)
{
    return segment.GetDisplayMode();
}

int WorkspaceScreenSegmentServices::GetSegmentKind(CSegment& segment)
{
    return segment.GetSegmentType();
}

CSegment* WorkspaceScreenSegmentServices::GetActiveSegment(CSegmentManager& manager)
{
    return manager.GetActiveSegment();
}

std::int32_t WorkspaceScreenSegmentServices::GetSlabModeInForce(CSegment& segment)
{
    return segment.GetSlabMode();
}

void WorkspaceScreenSegmentServices::OnImageRemoved(CSegmentManager& manager,
                                                    const utility::intrusive_ptr<odm::Image>& image)
{
    manager.OnImageRemoved(image);
}

void WorkspaceScreenSegmentServices::ShowImageSetInView(CSegmentManager& manager, IFrameView& view, CImageSet& set,
                                                        std::int32_t start, std::int32_t slabMode, double slabThickness)
{
    // A start outside the set shows it without a first image (the set has none to give).
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        (void)manager.ShowImageSetInView(segmentView, set, static_cast<std::uint32_t>(start), slabMode, slabThickness);
}

bool WorkspaceScreenSegmentServices::ShowFusionInView(CSegmentManager& manager, const FusionSettings& fusion,
                                                      IFrameView& view, const utility::intrusive_ptr<odm::Image>& image,
                                                      std::int32_t slabMode, double slabThickness)
{
    ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view);
    return segmentView != nullptr && manager.ShowFusionInView(fusion, segmentView, image, slabMode, slabThickness);
}

void WorkspaceScreenSegmentServices::ShowObjectInView(CSegmentManager& manager, IFrameView& view,
                                                      const utility::intrusive_ptr<odm::Image>& image, int frame,
                                                      bool restartCine, bool redraw)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        (void)manager.ShowObjectInView(segmentView, image, frame, restartCine, redraw);
}

void RegisterScreenSegmentServices()
{
    SetScreenSegmentServices(std::make_unique<WorkspaceScreenSegmentServices>());
}
