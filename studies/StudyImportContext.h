#pragma once
// What all imports of objects of one study that run at the same time share: the study they file
// into and whether it still waits to enter the open studies. Contexts are found by study UID in
// one of two process-wide maps (attached and detached), both guarded by the import-context lock,
// which comes before the open-studies container's lock and a study's lock.
#include "core/events/intrusive_ptr.h"

#include <atomic>
#include <cstdint>
#include <string>

class Study_C;

struct StudyImportContext {
    std::atomic<std::int32_t> references{1};
    utility::intrusive_ptr<Study_C> study;
    std::string studyInstanceUid; // the key of its map entry
    bool pendingInsert = false;   // the study was made for this context and is not open yet
    bool detached = false;        // a detached context never opens its study
};

namespace StudyImportContexts {
// The number of contexts in the attached and the detached map (for tests and diagnostics).
std::size_t Count(bool detached);
}
