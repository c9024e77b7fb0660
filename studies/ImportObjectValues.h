#pragma once
// What the import of one object reads once at its start and hands to every reader of the image
// path: the object and its data set, the text decoder, the identifying UIDs, the concatenation
// values, the key the object's images are filed under, the device texts and the study it goes
// to. Filled by CDICOMServices::ImportObject; the readers only read it (and use its decoder).
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "studies/ImportText.h"
#include "studies/Study_C.h"

#include <cstdint>
#include <memory>
#include <string>

class DcmItem;

struct ImportObjectValues {
    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    utility::intrusive_ptr<LocalStudies::IDataset> dataset; // held for the whole import
    DcmItem* data = nullptr; // dataset->GetDcmDataset(), never null once filled

    // Decoder bound to Specific Character Set (0008,0005); mutable because decoding reuses its
    // buffer, which the readers share.
    mutable ImportText text;

    // Trimmed of leading and trailing spaces.
    std::string sopClassUid;
    std::string sopInstanceUid;
    std::string studyInstanceUid;
    std::string seriesInstanceUid;
    std::string concatenationSourceUid;            // (0020,0242)
    std::string concatenationUid;                  // (0020,9161)
    std::int32_t concatenationFrameOffset = 0;     // (0020,9228), 0 when absent

    // The concatenation source (kind 2), else the concatenation UID (kind 3), else the SOP
    // Instance UID (kind 1).
    std::string imageKeyUid;
    std::int32_t imageKeyKind = 1;

    std::wstring manufacturer;      // (0008,0070), empty when absent
    std::wstring modelName;         // (0008,1090), empty when absent

    std::int32_t storeStudyState = 0; // of the object's study in the local store
    utility::intrusive_ptr<Study_C> study; // the context's study

    // Transfer-syntax class of the object, as the pixel description's encoding kind:
    // 0 native, 1 JPEG, 2 RLE, 3 JPEG 2000, 4 MPEG-2, 5 JPEG-LS, 6 MPEG-4 family.
    std::int32_t encodingKind = 0;
    std::int32_t numberOfFrames = 1; // Number of Frames (0028,0008), 1 when absent
};
