#pragma once
// One C-FIND on a remote device, from the request to the records of the study lists: the keys
// in the device's character set (refused texts are never sent), the association, the loop with
// its cap and cancel, and the answers read by their own character set. What the search of the
// study browser, the series of a listed study, the prior studies and the retrieval jobs ask of a
// device goes through here.
#include "dicom/STUDY.h"
#include "dicom/net/FindOperation.h"
#include "dicom/net/FindRequest.h"

#include <vector>

class CDICOMServices;
struct T_ASC_Association;

namespace zodcm {
class StudiesSource;
}

class RemoteFind {
public:
    struct Result {
        zodcm::net::FindOutcome outcome;
        std::vector<STUDY> studies;      // study level, in answer order, keyed by the device
        std::vector<SERIES> series;      // series level
        std::vector<INSTANCE> instances; // image level
    };

    // Over an association the caller holds to `source`. A refused request fails unsent, with its
    // reason and a log line; the association is then left as it is.
    static Result RunOn(T_ASC_Association& association, const zodcm::StudiesSource& source,
                        const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options);
};
