#pragma once
// A series dragged by its caption or tab, as the drop on a view reads it: an item of no object of
// its own that names the series, so that the view shows the series or its linked pair takes it.
#include "app/state/Global_C.h"
#include "core/events/intrusive_ptr.h"

#include <memory>

namespace odm {
class SeriesBase_C;
}

namespace thumbnails {

class SeriesDragItem final : public DragThumbItem {
public:
    explicit SeriesDragItem(utility::intrusive_ptr<odm::SeriesBase_C> series);

    std::unique_ptr<DragThumbItem> Clone() const override;
    // kNoObject.
    std::int32_t GetType() const override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const override;

private:
    utility::intrusive_ptr<odm::SeriesBase_C> m_series;
};

}
