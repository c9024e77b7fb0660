/*
 * The constructor and destructor pair one AdjustDatasetHold(true) with one
 * AdjustDatasetHold(false) on the same object; with copying deleted, the two calls stay balanced.
 */
#include "dicom/DatasetHold.h"

namespace zodcm {

DatasetHold::DatasetHold(utility::intrusive_ptr<LocalStudies::IDicomObject> object, Dataset dataset)
    : m_object(std::move(object))
{
    if (m_object && dataset == Dataset::Take)
        m_dataset = m_object->GetDataset(false);
    if (m_object)
        m_object->AdjustDatasetHold(true);
}

DatasetHold::~DatasetHold()
{
    if (m_object)
        m_object->AdjustDatasetHold(false);
    m_object.reset();
    m_dataset.reset();
}

}
