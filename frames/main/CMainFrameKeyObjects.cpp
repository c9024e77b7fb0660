// The image sets of dropped key object selections: the images of the selection's virtual slices
// as one stack in image order.
#include "frames/main/CMainFrame.h"
#include "frames/main/SeriesOrders.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/ScreenSegments.h"
#include "objectmodel/ObjectSelection.h"

bool CMainFrame::FillKeyObjectImageSet(const utility::intrusive_ptr<kos::ObjectSelection>& owner,
                                       const utility::intrusive_ptr<odm::Image>& key,
                                       std::vector<utility::intrusive_ptr<odm::Image>>& images, bool& refill,
                                       bool /*ignored*/)
{
    // Without a selection the set keeps what it holds, its refill flag too.
    if (!owner)
        return false;
    refill = false;
    std::vector<utility::intrusive_ptr<odm::Image>> found;
    for (const auto& slice : GetPresentationStateServices().GetKeyObjectVirtualSlices(owner, key)) {
        if (!slice)
            continue;
        if (utility::intrusive_ptr<odm::Image> image = slice->GetImage())
            found.push_back(std::move(image));
    }
    // Sorted as the slices name them; the stack then shows each replaced image's replacement in
    // its place.
    frames::SortImages(found, frames::ImageOrder::kForward);
    for (utility::intrusive_ptr<odm::Image>& image : found)
        frames::ReplaceByLinkedImage(image);
    images = std::move(found);
    return true;
}

std::shared_ptr<CImageSet> CMainFrame::CreateKeyObjectImageSet(
    const utility::intrusive_ptr<kos::ObjectSelection>& owner, const utility::intrusive_ptr<odm::Image>& key)
{
    return GetScreenSegmentServices().CreateObjectSelectionImageSet(
        owner, [owner, key](std::vector<utility::intrusive_ptr<odm::Image>>& images, bool& refill, bool ignored) {
            return FillKeyObjectImageSet(owner, key, images, refill, ignored);
        });
}
