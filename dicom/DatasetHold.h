#pragma once
// Keeps a stored object's loaded data set in memory while a load or an import works on it: one
// hold on the data set for the holder's life, and counted references to the object and, when
// asked, to the data set it had at the start.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

namespace zodcm {

class DatasetHold {
public:
    enum class Dataset {
        Leave, // the object alone is kept
        Take,  // the data set present now (never loaded for it) is kept too
    };

    // A null object holds nothing.
    DatasetHold(utility::intrusive_ptr<LocalStudies::IDicomObject> object, Dataset dataset);
    // Removes the hold, then lets the object and the data set go, in that order.
    ~DatasetHold();
    DatasetHold(const DatasetHold&) = delete;
    DatasetHold& operator=(const DatasetHold&) = delete;

    const utility::intrusive_ptr<LocalStudies::IDataset>& GetDataset() const { return m_dataset; }

private:
    utility::intrusive_ptr<LocalStudies::IDataset> m_dataset;
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
};

}
