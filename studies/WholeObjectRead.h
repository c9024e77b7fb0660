#pragma once
// The read a whole-object task makes: the object's data set through the object's own source
// (the local store, a DICOMDIR medium, a folder), which settles its load state. An object a
// device has still to send is fetched first through the worker's services.
#include "dicom/StoredObjectInterfaces.h"

class CDICOMServices;

namespace OnDemandLoad::detail {

// Reads the object's data set: Loaded on success; Failed on failure, with one warning in the
// program's log naming the object and the reason. An object awaiting its device is fetched
// through `services` first (RemoteObjectFetch); one a cancel left waiting stays so, unread.
void ReadWholeObject(LocalStudies::IDicomObject& object, CDICOMServices* services = nullptr);
}
