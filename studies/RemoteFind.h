#pragma once
// One C-FIND on a remote device, from the request to the records of the study lists: the keys
// in the device's character set (refused texts are never sent), the association, the loop with
// its cap and cancel, and the answers read by their own character set. What the search of the
// study browser, the series of a listed study, the prior studies and the retrieval jobs ask of a
// device goes through here.
#include "dicom/STUDY.h"
#include "dicom/net/FindOperation.h"
#include "dicom/net/FindRequest.h"

#include <string>
#include <vector>

class CDICOMServices;
class DcmDataset;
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

    // On the services' association when it is held to `source` and takes queries; otherwise on
    // one opened here (which drops a held one) and ended afterwards: released, or dropped when
    // the query left it unusable. The DIMSE timeout and the cap ("MaxQueryAnswers") come from
    // the settings; the services' cancel flag stops the query. Fails, with nothing sent, for a
    // source that is no device, a group, a device without "QueryRetrieveSCU", a refused text or
    // a pending cancel.
    static Result Run(CDICOMServices& services, const zodcm::StudiesSource& source,
                      const zodcm::net::FindRequest& request);

    // Over an association the caller holds to `source`, which it keeps. A refused request fails
    // unsent, with its reason and a log line.
    static Result RunOn(T_ASC_Association& association, const zodcm::StudiesSource& source,
                        const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options);

private:
    static bool MakeKeys(const zodcm::StudiesSource& source, const zodcm::net::FindRequest& request,
                         const std::string& deviceName, DcmDataset& keys, Result& result);
    static void RunWithKeys(T_ASC_Association& association, const zodcm::StudiesSource& source,
                            const zodcm::net::FindRequest& request, const zodcm::net::FindOptions& options,
                            DcmDataset& keys, Result& result);
};
