#include "studies/StudyContainers.h"

#include "objectmodel/Series.h"

utility::intrusive_ptr<odm::Series> IStructure::GetSeries()
{
    return nullptr;
}
