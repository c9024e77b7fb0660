#include "workspace/segments/IReprojectionView.h"

#include "objectmodel/SeriesBase_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> IReprojectionView::GetSeries() const
{
    return nullptr;
}
