#pragma once
// The read a whole-object task makes: the object's data set through the object's own source
// (the local store, a DICOMDIR medium, a folder), which settles its load state.
#include "dicom/StoredObjectInterfaces.h"

namespace OnDemandLoad::detail {

// Reads the object's data set: Loaded on success; Failed on failure, with one warning in the
// program's log naming the object and the reason.
void ReadWholeObject(LocalStudies::IDicomObject& object);

}
