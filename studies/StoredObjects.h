#pragma once
// Finding one object of a stored study in the local store.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "localstudies/StudyFolder.h"

#include <string>

namespace LocalStudies {
class Studies;
class Study;
}

// Opens the study in the local store and finds the object there; false when the store does not
// know the study or the object.
bool FindStoredObject(const std::string& studyInstanceUid, const std::string& sopInstanceUid,
                      utility::intrusive_ptr<LocalStudies::IDicomObject>& object);
// Finds the object in an opened stored study. An object that came with an access text from a
// known origin has that origin recorded first; false when that fails or the study lacks the object.
bool FindStoredObjectInStudy(const utility::intrusive_ptr<LocalStudies::Study>& study,
                             const std::string& sopInstanceUid,
                             utility::intrusive_ptr<LocalStudies::IDicomObject>& object);
// The store's record of one object, read alone (none of the study's other records is read);
// `store` null: the process's store. False when the store does not hold the object.
bool FindStoredObjectRecord(const std::string& studyInstanceUid, const std::string& sopInstanceUid,
                            LocalStudies::StudyFolder::ObjectEntry& entry,
                            const utility::intrusive_ptr<LocalStudies::Studies>& store = nullptr);
