#pragma once
// What a retrieval job asks of its device: a listing (C-FIND at series or image level), the
// listing of a study for on-demand loading, and the
// retrieval of a study, a series or some of a series' instances into the local store. The jobs'
// runner goes through this interface only, so that its bookkeeping can be exercised without a
// device; Network() is the real one (RemoteFind and RemoteRetrieve).
//
// Both run on the calling thread with the given services: their cancel flag stops them and their
// close-now cuts the connection. A retrieval reports each object it files through the services'
// ObjectLocationReceived (SOP Instance UID, locator), and each response through `onProgress`.
#include "dicom/net/FindRequest.h"
#include "dicom/net/RetrieveRequest.h"
#include "studies/OnDemandListing.h"
#include "studies/RemoteFind.h"

#include <functional>
#include <memory>

class CDICOMServices;
struct STUDY;

namespace zodcm {
class StudiesSource;
}

class DeviceRetrieval {
public:
    using ProgressCallback = std::function<void(const zodcm::net::RetrieveProgress&)>;

    virtual ~DeviceRetrieval() = default;

    virtual RemoteFind::Result List(CDICOMServices& services, const zodcm::StudiesSource& source,
                                    const zodcm::net::FindRequest& request) = 0;
    // The listing of a study for on-demand loading: what the store holds, and placeholders in
    // the open study for the rest.
    virtual OnDemandListing::Result ListForOnDemand(CDICOMServices& services,
                                                    const std::shared_ptr<zodcm::StudiesSource>& source,
                                                    const STUDY& study) = 0;
    virtual zodcm::net::RetrieveOutcome Retrieve(CDICOMServices& services, const zodcm::StudiesSource& source,
                                                 const zodcm::net::RetrieveRequest& request,
                                                 ProgressCallback onProgress) = 0;

    // Over the network, by the device's "RetrieveMethod".
    static std::shared_ptr<DeviceRetrieval> Network();
};
