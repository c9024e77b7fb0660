// The answers of a dragged item that names nothing more, and the series of the dragged item.
#include "app/state/Global_C.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/StudyContainers.h"

// Goes together with the null answers below: an item that names nothing has no type either.
std::int32_t DragThumbItem::GetType() const
{
    return kNoObject;
}

utility::intrusive_ptr<ThumbMPRObject> DragThumbItem::GetMPR() const
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> DragThumbItem::GetImage() const
{
    return nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> DragThumbItem::GetSeries() const
{
    return nullptr;
}

utility::intrusive_ptr<odm::VirtualImage_C> DragThumbItem::GetVirtualImage() const
{
    return nullptr;
}

utility::intrusive_ptr<IWaveform> DragThumbItem::GetWaveform() const
{
    return nullptr;
}

utility::intrusive_ptr<kos::ObjectSelection> DragThumbItem::GetKeyObjectSelection() const
{
    return nullptr;
}

// A slice is returned by value and cannot be null, so a value-initialised one is the empty answer.
odm::VirtualSlice DragThumbItem::ToVirtualSlice() const
{
    return {};
}

utility::intrusive_ptr<odm::SeriesBase_C> Global_C::GetDragItemSeries()
{
    // The lock covers both the test and the call, so m_dragItem cannot be changed between them by
    // code that takes m_lock. The counted result keeps the series alive after the lock is
    // released. Null means either no dragged item or one without a series.
    std::lock_guard guard(m_lock);
    return m_dragItem ? m_dragItem->GetSeries() : nullptr;
}
