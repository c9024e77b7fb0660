#pragma once
// What the main frame asks of its open studies beside the orders: whether the recently loaded
// studies hold series of a kind (which tool pages to offer), the study of a UID in a set of
// studies, and the dataset adapters that hand a study's stored objects to the signatures.
//
// The recently loaded studies are those the studies container lists as loaded (copied under its
// lock); only their series without derived images count.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/DicomObjectDatasetAdapter.h"
#include "studies/Study_C.h"

#include <string>
#include <vector>

namespace frames {

// Whether a series of a recently loaded study has an image with plane geometry.
bool HasRecentGeometricSeries();
// Whether a series of a recently loaded study has a multi-frame image (more than one frame, or
// video-encoded frames).
bool HasRecentMultiFrameSeries();

// The first study in [first, last) whose study instance UID is `uid` byte for byte, else
// `last`. Null entries are passed over.
template <class Iterator>
Iterator FindStudyByUID(Iterator first, Iterator last, const std::string& uid)
{
    for (; first != last; ++first) {
        const utility::intrusive_ptr<Study_C>& study = *first;
        if (study && study->GetStudyInstanceUID() == uid)
            return first;
    }
    return last;
}

// Appends one adapter per stored object of [first, last), in that order; each adapter keeps its
// object. Null objects are passed over.
template <class Iterator>
void AppendDatasetAdapters(std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>>& adapters,
                           Iterator first, Iterator last)
{
    for (; first != last; ++first) {
        const utility::intrusive_ptr<LocalStudies::IDicomObject> object(*first);
        if (object)
            adapters.emplace_back(new sig::DicomObjectDatasetAdapter(object));
    }
}

}
