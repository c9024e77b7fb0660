#include "workspace/segments/ISectionView.h"

#include "objectmodel/SeriesBase_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> ISectionView::GetSeriesObject() const
{
    return nullptr;
}
