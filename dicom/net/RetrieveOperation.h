#pragma once
// One retrieval over an open association: C-GET, whose objects come back on the same
// association and are written and filed here as they arrive, or C-MOVE, whose objects go to
// the move destination (the program's receiver). The services' cancel flag is read between
// PDUs: then C-CANCEL, the final response awaited within the DIMSE timeout; a cut connection
// drops what was in flight. The caller ends the association as the outcome says.
#include "dicom/net/RetrieveRequest.h"

struct T_ASC_Association;

namespace zodcm {
class Services;
}

namespace zodcm::net {

// The association must carry the Study Root retrieve context and the storage contexts
// (GetContexts). Objects are filed through `services` (FileRetrievedObject). A failure, a cancel
// and the end write a log line with the reason.
RetrieveOutcome RunGet(T_ASC_Association& association, const RetrieveRequest& request, zodcm::Services& services,
                       const RetrieveOptions& options);

// The association must carry the Study Root move context (MoveContexts); the destination is
// `options.moveDestination`.
RetrieveOutcome RunMove(T_ASC_Association& association, const RetrieveRequest& request, const RetrieveOptions& options);

}
