/*
 * Wraps a series as a drag item whose type says it has no object, leaving GetSeries to carry the
 * content.
 */
#include "thumbnails/model/SeriesDragItem.h"

#include "objectmodel/SeriesBase_C.h"

#include <utility>

namespace thumbnails {

SeriesDragItem::SeriesDragItem(utility::intrusive_ptr<odm::SeriesBase_C> series) : m_series(std::move(series)) {}

std::unique_ptr<DragThumbItem> SeriesDragItem::Clone() const
{
    // The clone shares the series; only the wrapper is new.
    return std::make_unique<SeriesDragItem>(m_series);
}

std::int32_t SeriesDragItem::GetType() const
{
    return kNoObject;
}

utility::intrusive_ptr<odm::SeriesBase_C> SeriesDragItem::GetSeries() const
{
    return m_series;
}

}
