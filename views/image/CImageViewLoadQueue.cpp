// What the image view's load queue reads of the view: the shown image, cine, the pane and the
// segment's image set. The queue calls these while it holds its own lock; they take the view's.
#include "views/image/CImageView.h"

#include "studies/Study_C.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"

odm::SeriesSubset CImageView::GetViewImageSelection()
{
    const std::lock_guard lock(m_viewLock);
    return m_imageSelection;
}

bool CImageView::ShowsNothing()
{
    return GetCurrentImage() == nullptr;
}

bool CImageView::HasValueRangeOverride()
{
    // The view keeps no display flags that override the value range.
    return false;
}

bool CImageView::CompanionHasRangeSource()
{
    return false;
}

bool CImageView::IsSelectedViewOfPane()
{
    return IsSelectedInPane();
}

bool CImageView::IsImageEntryModeOn()
{
    return false;
}

CImageView::Images CImageView::GetImageEntryOfView()
{
    CSegment* segment = GetSegment();
    return segment != nullptr ? segment->GetImageEntryOfView(this) : Images{};
}

bool CImageView::VisitImageSet(const std::function<void(Images& entries)>& visit)
{
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return false;
    CImageSet& set = segment->GetImageSet();
    const auto lock = set.Lock();
    std::vector<CImageSet::ITEM>& items = set.EntriesLocked();
    Images images;
    images.reserve(items.size());
    for (const CImageSet::ITEM& item : items)
        images.push_back(item.image);
    visit(images);
    // The visit may rewrite entries in place; a changed image replaces the entry's.
    for (std::size_t index = 0; index < items.size() && index < images.size(); ++index)
        if (items[index].image != images[index])
            items[index].image = images[index];
    return true;
}

std::vector<OnDemandLoad::Queue::ObjectPtr> CImageView::GetPresentationStates(const ImagePtr& image)
{
    // The study's presentation states name the objects the image still waits for; an image
    // outside the open studies has none.
    const utility::intrusive_ptr<Study_C> study = Study_C::OfImage(image.get());
    return study != nullptr ? study->GetPresentationStates().GetStatesForImage(image)
                            : std::vector<OnDemandLoad::Queue::ObjectPtr>{};
}

std::set<std::string> CImageView::GetAnnotationSourceUIDs(const ImagePtr& /*image*/)
{
    return {};
}

bool CImageView::PrefetchesSeriesOf(const ImagePtr& /*image*/)
{
    return false;
}
