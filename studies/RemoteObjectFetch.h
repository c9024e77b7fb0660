#pragma once
// The loader's fetch of placeholders' objects from the device that lists them: a stored object
// not written yet, waiting for its bytes, whose source is a remote device. A worker fetches
// what it is about to read through its own services (image level, by the device's
// "RetrieveMethod"), on the association those services hold to the device: opened on first
// use, kept for the next fetch, released first when the next fetch goes to another device. The
// bytes go into the waiting object itself, which is then filed and reads on as any stored one.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"

#include <vector>

class CDICOMServices;

class RemoteObjectFetch {
public:
    // Whether the object still waits for a device to send it.
    static bool AwaitsFetch(LocalStudies::IDicomObject& object);

    // Fetches the objects that await it, one request per series of a study of a device (the
    // members by one UID list; one at a time for a device that refuses lists), in the order
    // given. One the store holds already (a device retrieved from by C-MOVE sent it after an
    // earlier request had ended) takes that record unasked, a failed one too. An object another
    // worker fetches now is not asked for again: the call waits for that fetch to end. An object
    // the device did not send is marked failed, with a log line. Nothing for null services (workers that only stand in for real
    // ones). The services' cancel flag stops it (C-CANCEL); what arrived before stays filed.
    static void Fetch(CDICOMServices* services,
                      const std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>>& objects);
};
