#pragma once
// Marks a series as taking a batch of images: the series' pending-image count is raised while
// the guard lives and lowered when it goes, on every way out of the batch (an early return or an
// exception included), so readers that need every image of the series see the batch as
// unfinished until its last image is in.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesBase_C.h"

namespace odm {

class PendingImagesGuard {
public:
    explicit PendingImagesGuard(utility::intrusive_ptr<SeriesBase_C> series) : m_series(std::move(series))
    {
        if (m_series)
            m_series->ChangePendingImageCount(1);
    }
    ~PendingImagesGuard()
    {
        if (m_series)
            m_series->ChangePendingImageCount(-1);
    }
    PendingImagesGuard(const PendingImagesGuard&) = delete;
    PendingImagesGuard& operator=(const PendingImagesGuard&) = delete;

    const utility::intrusive_ptr<SeriesBase_C>& GetSeries() const { return m_series; }

private:
    utility::intrusive_ptr<SeriesBase_C> m_series;
};

}
