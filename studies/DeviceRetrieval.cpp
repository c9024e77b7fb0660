/*
 * Implements the device interface by handing each call straight to the function that does the
 * work, on the caller's thread and with the caller's services. The class holds no fields, so
 * whatever a call needs must come in through its arguments.
 */
#include "studies/DeviceRetrieval.h"

#include "dicom/STUDY.h"
#include "dicom/StudiesSource.h"
#include "studies/CDICOMServices.h"
#include "studies/RemoteRetrieve.h"

#include <utility>

namespace {

class NetworkRetrieval final : public DeviceRetrieval {
public:
    RemoteFind::Result List(CDICOMServices& services, const zodcm::StudiesSource& source,
                            const zodcm::net::FindRequest& request) override
    {
        return RemoteFind::Run(services, source, request);
    }

    OnDemandListing::Result ListForOnDemand(CDICOMServices& services,
                                            const std::shared_ptr<zodcm::StudiesSource>& source,
                                            const STUDY& study) override
    {
        return OnDemandListing::ListStudy(services, source, study);
    }

    zodcm::net::RetrieveOutcome Retrieve(CDICOMServices& services, const zodcm::StudiesSource& source,
                                         const zodcm::net::RetrieveRequest& request,
                                         ProgressCallback onProgress) override
    {
        // The callback was taken by value and is moved on, so it must not be used here after this
        // call.
        return RemoteRetrieve::Run(services, source, request, RemoteRetrieve::Opened::End, std::move(onProgress));
    }
};

}

// Each call makes a new object; having no state, the instances are interchangeable.
std::shared_ptr<DeviceRetrieval> DeviceRetrieval::Network()
{
    return std::make_shared<NetworkRetrieval>();
}
