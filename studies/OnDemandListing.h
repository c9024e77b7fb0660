#pragma once
// The listing of a device's study for on-demand loading (the retrieval job of type 1): its
// series and instances by C-FIND at series and image level. An instance the local store holds
// is left to the load from the store; each other one becomes a placeholder in the open study's
// series over a stored object not written yet (its four UIDs, waiting for its bytes, its origin
// and source the device), which the loader fetches when something reads it.
#include "dicom/STUDY.h"

#include <memory>
#include <string>
#include <vector>

class CDICOMServices;

namespace zodcm {
class StudiesSource;
}

class OnDemandListing {
public:
    struct Result {
        bool listed = false;                   // both levels answered
        std::string reason;                    // why not, naming the device
        std::vector<std::string> stored;       // SOP Instance UIDs the store holds already
        std::vector<std::string> placeholders; // SOP Instance UIDs now shown by placeholders
    };

    // Lists `study` (a record of the device) on the device through `services`, with the
    // association those services hold to it or one opened and ended here. The study is opened
    // (or found open) for on-demand loading. An instance already shown by a placeholder or an
    // image of the open study is not listed again.
    static Result ListStudy(CDICOMServices& services, const std::shared_ptr<zodcm::StudiesSource>& device,
                            const STUDY& study);
};
