/*
 * Puts the object behind a dropped or clicked thumbnail into a view. The three entry points share
 * one path: a null object ends the call, then the target view is resolved, then the pane is taken
 * from that target, and the pane, its segment manager or the placeholder display does the showing.
 * Resolving the target can close an embedded area and destroy the view passed in, so the order
 * matters and only the resolved target is used afterwards. A target without a suitable pane ends
 * the call with nothing shown.
 */
#include "thumbnails/DropServices.h"

#include "frames/main/CMainFrame.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualSlice.h"
#include "presentation/keyobjects/KeyObjectSelection.h"
#include "studies/Study_C.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISegmentView.h"

namespace {

constexpr std::int32_t kWaveformArea = 5;

// Null both when the view has no pane and when its pane is of another class, so callers need one
// test for the two cases.
CMultipleViewPane* PaneOf(ISegmentView& view)
{
    return dynamic_cast<CMultipleViewPane*>(view.GetPane());
}

// The first read image of the selection's slices in the study, or null.
utility::intrusive_ptr<odm::Image> FirstImageInStudy(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                                     const utility::intrusive_ptr<odm::IStudy>& study)
{
    const auto keyObjects = kos::KeyObjectSelection::From(selection);
    const auto openStudy = utility::dynamic_pointer_cast<Study_C>(study);
    if (keyObjects == nullptr || openStudy == nullptr)
        return nullptr;
    for (const odm::VirtualSlice& slice : kos::GetKeyObjectVirtualSlices(keyObjects, openStudy)->OwnElements()) {
        // Slices without an image are passed over: for slices giving null, null, A, B the result
        // is A.
        if (utility::intrusive_ptr<odm::Image> image = slice.GetImage())
            return image;
    }
    return nullptr;
}

}

namespace thumbnails {

ISegmentView* DropServices::ViewForImages(ISegmentView& view)
{
    // A view of any other kind comes back unchanged and nothing is closed for it.
    if (GetEmbeddedAreaKindOfView(view) != kWaveformArea)
        return &view;
    CMultipleViewPane* pane = PaneOf(view);
    // The close destroys the area's panes and views: only the view it gives back is used after.
    return pane != nullptr ? CloseOwnerEmbeddedArea(*pane) : nullptr;
}

void DropServices::ShowImageInView(CFrameWnd&, ISegmentView& view, const utility::intrusive_ptr<odm::Image>& image,
                                   std::int32_t frameNumber, bool flag)
{
    // Tested before the target is resolved, so a call without an image leaves an embedded area
    // open.
    if (image == nullptr)
        return;
    ISegmentView* target = ViewForImages(view);
    CMultipleViewPane* pane = target != nullptr ? PaneOf(*target) : nullptr;
    if (pane != nullptr)
        (void)pane->ShowObjectInView(target, image, static_cast<std::uint32_t>(frameNumber), false, flag);
}

void DropServices::ShowSelectionInView(CFrameWnd& frame, ISegmentView& view,
                                       const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                       const utility::intrusive_ptr<odm::IStudy>& study, const odm::VirtualSlice& slice)
{
    if (selection == nullptr)
        return;
    ISegmentView* target = ViewForImages(view);
    CMultipleViewPane* pane = target != nullptr ? PaneOf(*target) : nullptr;
    if (pane == nullptr)
        return;
    const utility::intrusive_ptr<odm::Image> image = slice.GetImage();
    // Only a slice that has a placeholder and no image stops here; one with neither goes on and
    // borrows a key image from the study.
    if (image == nullptr && slice.GetVirtualImage() != nullptr) {
        DisplayImage(frame, *target, slice.GetVirtualImage(), nullptr);
        return;
    }
    // Any image of the study chooses the selection's images of that study for the set.
    const utility::intrusive_ptr<odm::Image> key = image != nullptr ? image : FirstImageInStudy(selection, study);
    // No key means that the study is not a Study_C, or that none of the selection's slices in it
    // gives an image.
    if (key == nullptr)
        return;
    const std::shared_ptr<CImageSet> set = CMainFrame::CreateKeyObjectImageSet(selection, key);
    CSegmentManager* manager = pane->GetSegmentManager();
    // Past this test the set has at least one image, which the fallback to index 0 below relies
    // on.
    if (set == nullptr || set->IsEmpty() || manager == nullptr)
        return;
    // The set holds a replaced image's replacement in its place.
    const utility::intrusive_ptr<odm::Image> start =
        image != nullptr && set->ContainsImage(image) ? image : set->GetImage(0);
    (void)manager->ShowImageSetInView(target, *set, start);
}

void DropServices::ShowSelectionInView(CFrameWnd&, ISegmentView& view,
                                       const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                       const utility::intrusive_ptr<odm::Image>& image)
{
    if (series == nullptr)
        return;
    ISegmentView* target = ViewForImages(view);
    CMultipleViewPane* pane = target != nullptr ? PaneOf(*target) : nullptr;
    if (pane == nullptr)
        return;
    // An image of another series is ignored: series A with an image of series B shows A as if no
    // image had come.
    if (image != nullptr && image->GetSeries() == series) {
        // The segment takes the image's series with its position at the image.
        (void)pane->ShowObjectInView(target, image, 0, false, true);
        return;
    }
    if (CSegmentManager* manager = pane->GetSegmentManager())
        manager->ShowSeriesInView(target, series, false);
}

}
