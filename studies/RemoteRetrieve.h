#pragma once
// One retrieval from a remote device for a services object, by the device's "RetrieveMethod":
// C-GET, whose objects are written into the store as they arrive on the association, or C-MOVE
// to the program's AE title ("LocalAETitle"), whose objects arrive at the receiver. The
// services' cancel flag stops it (C-CANCEL); their close-now cuts the connection. What the
// retrieval jobs and the on-demand loader fetch from a device goes through here.
#include "dicom/net/RetrieveRequest.h"

#include <functional>
#include <map>
#include <string>

class CDICOMServices;

namespace zodcm {
class StudiesSource;
}

class RemoteRetrieve {
public:
    // What becomes of an association opened for the retrieval once it is done.
    enum class Opened {
        End,  // released (or dropped when unusable)
        Keep, // left held by the services for the next retrieval (dropped when unusable)
    };

    // On the services' association when it is held to `source` and carries what the method
    // needs (a held one that does not is dropped); otherwise on one opened here. A held
    // association it used stays held unless unusable. Timeouts, the size limit
    // ("MaxReceivedObjectSize") and the destination come from the settings. Fails, with nothing
    // sent, for a source that is no device, a group, a device without "QueryRetrieveSCU", a
    // malformed request or a pending cancel. `targets` are the objects (not written yet) the
    // instances of those UIDs go into, by C-GET as they arrive, by C-MOVE through the receiver
    // (AwaitedObjects); the others get new objects. A C-MOVE's objects are filed, and the
    // services told (ObjectLocationReceived), on a receiver thread as each arrives.
    using Targets = std::map<std::string, utility::intrusive_ptr<LocalStudies::IDicomObject>>;
    static zodcm::net::RetrieveOutcome Run(CDICOMServices& services, const zodcm::StudiesSource& source,
                                           const zodcm::net::RetrieveRequest& request, Opened opened = Opened::End,
                                           std::function<void(const zodcm::net::RetrieveProgress&)> onProgress = {},
                                           Targets targets = {});
};
