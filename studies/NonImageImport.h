#pragma once
// The import's route for objects it does not file as images: reports, key object selections,
// waveforms and presentation states go to the containers of the study that keep their kind;
// every other object is only recorded in the study's object registry. The route's outcome
// decides whether the object counts as taken into the study, which lets a new study enter the
// open studies.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <cstdint>
#include <string>

class DcmItem;
class Study_C;

namespace NonImageImport {

using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// What the import learns of one object: `answer` is the import's own answer (false: the object
// cannot be used), `taken` whether the study took it.
struct Outcome {
    bool answer = true;
    bool taken = false;
};

// The identity of the object as the import read it.
struct ObjectFacts {
    std::string sopClassUid;
    std::string sopInstanceUid;
    std::int32_t storeStudyState = 0;
};

// Routes a non-image object of a requested series into `study`.
[[nodiscard]] Outcome Route(const StudyPtr& study, const ObjectPtr& object, const ObjectFacts& facts, DcmItem& data);

// The handlers of the kinds. Each answers whether its container took the object.
// A report, unless `known` is false and the study already holds a report of that object.
bool HandleReport(Study_C& study, const ObjectPtr& object, const ObjectFacts& facts, bool known);
// A loaded selection is registered with the key-object registry; one still to be loaded has its
// load queued at the top priority (false now; the registration follows when the load ends).
bool HandleKeyObject(const StudyPtr& study, const ObjectPtr& object);
bool HandleWaveform(Study_C& study, const ObjectPtr& object, const ObjectFacts& facts);
bool HandlePresentationState(Study_C& study, const ObjectPtr& object);

// How many key object selections wait for their queued load (for tests).
std::size_t PendingSelectionLoads();
}
