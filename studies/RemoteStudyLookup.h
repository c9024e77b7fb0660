#pragma once
// Finding a study the local store lacks on the remote devices: the devices that may be queried,
// in the user's order, each asked by a study-level C-FIND for the study's UID until one answers
// with it. The start-up command of the main frame opens what this finds.
#include "dicom/STUDY.h"
#include "dicom/StudiesSource.h"

#include <string>
#include <vector>

class CDICOMServices;

class RemoteStudyLookup {
public:
    struct Result {
        bool found = false;
        STUDY study;                       // the answering device's record, keyed by it
        std::string device;                // the answering device, as reasons name it
        std::vector<std::string> asked;    // every device asked, in order
        std::vector<std::string> failures; // why a device could not answer, one per failure
    };

    // The registered devices, in the user's order, that may be queried: no group, none without
    // "QueryRetrieveSCU".
    static std::vector<zodcm::StudiesSource> QueriedDevices();

    // Asks each of `devices` in turn (one that may not be queried is skipped unasked) and stops
    // at the first whose answers hold the study; an answer naming another study is passed over,
    // as a device that ignores the key would otherwise open a different patient's study. A text
    // that is no well-formed UID is sent nowhere. The services' cancel flag stops the walk. One
    // log line when no device has the study.
    static Result Find(CDICOMServices& services, const std::vector<zodcm::StudiesSource>& devices,
                       const std::string& studyInstanceUid);
    // Over QueriedDevices().
    static Result Find(CDICOMServices& services, const std::string& studyInstanceUid);
};
