/*
 * Copy-assigns a series record: the plain and text fields one by one, then the instance list in
 * place; self-assignment returns before anything is touched.
 */
#include "dicom/SERIES.h"

#include "dicom/RecordLists.h"

SERIES& SERIES::operator=(const SERIES& other)
{
    if (this == &other)
        return *this;
    seriesInstanceUID = other.seriesInstanceUID;
    seriesDescription = other.seriesDescription;
    seriesNumber = other.seriesNumber;
    seriesDate = other.seriesDate;
    seriesTime = other.seriesTime;
    modality = other.modality;
    imageCount = other.imageCount;
    RecordLists::AssignInPlace(instances, other.instances);
    return *this;
}
