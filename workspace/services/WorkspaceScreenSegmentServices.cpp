// The screen segments' answers to the frames.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ScopeManagerCast.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <memory>

IFrameSegmentManager* WorkspaceScreenSegmentServices::CreateSegmentManager(CGenericFrameWnd&)
{
    // The caller receives a raw pointer and must hand it back to DeleteSegmentManager.
    return new CSegmentManager();
}

void WorkspaceScreenSegmentServices::DeleteSegmentManager(IFrameSegmentManager* manager)
{
    // The cast restores the concrete class before deletion, so only managers made by
    // CreateSegmentManager belong here.
    delete AsSegmentManager(manager);
}

void WorkspaceScreenSegmentServices::SetFusedSeries(IFrameSegmentManager& manager, IFrameView& view,
                                                    const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer)
{
    CSegmentManager* segments = AsSegmentManager(&manager);
    ISegmentView* segmentView = workspace::SegmentViewOf(view);
    // Both sides must resolve before anything is shown; otherwise the call does nothing and the
    // caller is not told.
    if (segments == nullptr || segmentView == nullptr)
        return;
    // Any layer other than 0 and 1 is ignored, and the managers' results are dropped on purpose.
    if (layer == 0)
        (void)segments->ShowFusedSeriesInView(segmentView, series);
    else if (layer == 1)
        (void)segments->ShowThirdSeriesInView(segmentView, series);
}

IFrameScopeManager* WorkspaceScreenSegmentServices::CreateScopeManager(CGenericFrameWnd& frame)
{
    // Callers must be ready for null from here, since this frame kind gets no scope manager.
    if (frame.GetFrameKind() == frames::kDicomPrintFrameKind)
        return nullptr;
    return new CScopeManager(&frame);
}

void WorkspaceScreenSegmentServices::DeleteScopeManager(IFrameScopeManager* manager)
{
    delete AsScopeManager(manager);
}

void WorkspaceScreenSegmentServices::ToggleSlabOnEachSlice()
{
    // A static call: the switch belongs to the whole program, so no segment or frame is passed.
    CSegment::ToggleSlabOnEachSlice();
}

namespace {

// A negative index names no entry: it becomes the set's own "no entry".
std::uint32_t EntryIndex(std::int32_t index)
{
    // A bare cast would turn each negative value into a different large index, -2 into 4294967294
    // for instance; this way they all become the one value the set knows as no entry.
    return index < 0 ? CImageSet::kNoIndex : static_cast<std::uint32_t>(index);
}

}

utility::intrusive_ptr<odm::Image> WorkspaceScreenSegmentServices::GetImageSetImage(const CImageSet& set,
                                                                                    std::int32_t index)
{
    return set.GetImage(EntryIndex(index));
}

ImageData::ViewSettings WorkspaceScreenSegmentServices::GetImageSetViewSettings(const CImageSet& set,
                                                                                std::int32_t index)
{
    ImageData::ViewSettings settings;
    // The final true asks for the image's own defaults where the entry holds no settings; the same
    // conversion of negative indices applies as for the image.
    set.GetImageViewSettings(settings, EntryIndex(index), true);
    return settings;
}

std::int32_t WorkspaceScreenSegmentServices::IndexInImageSet(const CImageSet& set,
                                                             const utility::intrusive_ptr<odm::Image>& image)
{
    const std::uint32_t index = set.IndexOf(image);
    // The reverse of EntryIndex: "not found" leaves as -1, and passing that -1 back to the two
    // reads above names no entry again.
    return index == CImageSet::kNoIndex ? -1 : static_cast<std::int32_t>(index);
}

void RegisterScreenSegmentServices()
{
    // Ownership goes over with the unique_ptr, so nothing here keeps or deletes the object.
    SetScreenSegmentServices(std::make_unique<WorkspaceScreenSegmentServices>());
}
