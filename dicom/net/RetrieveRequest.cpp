#include "dicom/net/RetrieveRequest.h"

#include "dicom/net/WellFormedUid.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdatset.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmnet/dimse.h"

#include <cstdio>

namespace zodcm::net {

bool MakeRetrieveIdentifier(const RetrieveRequest& request, DcmDataset& identifier, std::string& reason)
{
    identifier.clear();
    if (!IsWellFormedUid(request.studyInstanceUID)) {
        reason = "the retrieval names no valid study";
        return false;
    }
    const bool needsSeries = request.level != RetrieveLevel::Study;
    if (needsSeries && !IsWellFormedUid(request.seriesInstanceUID)) {
        reason = "the retrieval names no valid series";
        return false;
    }
    std::string instances;
    if (request.level == RetrieveLevel::Image) {
        if (request.sopInstanceUIDs.empty()) {
            reason = "the retrieval names no instance";
            return false;
        }
        for (const std::string& uid : request.sopInstanceUIDs) {
            // A UID list is one value with backslashes between the UIDs: a malformed UID could
            // widen it.
            if (!IsWellFormedUid(uid)) {
                reason = "the retrieval names a malformed instance UID";
                return false;
            }
            if (!instances.empty())
                instances += '\\';
            instances += uid;
        }
    }
    const char* level = request.level == RetrieveLevel::Study    ? "STUDY"
                        : request.level == RetrieveLevel::Series ? "SERIES"
                                                                 : "IMAGE";
    OFCondition condition = identifier.putAndInsertString(DCM_QueryRetrieveLevel, level);
    if (condition.good())
        condition = identifier.putAndInsertString(DCM_StudyInstanceUID, request.studyInstanceUID.c_str());
    if (condition.good() && needsSeries)
        condition = identifier.putAndInsertString(DCM_SeriesInstanceUID, request.seriesInstanceUID.c_str());
    if (condition.good() && request.level == RetrieveLevel::Image)
        condition = identifier.putAndInsertOFStringArray(DCM_SOPInstanceUID, instances.c_str());
    if (condition.bad()) {
        reason = std::string("the retrieval's identifier cannot be made: ") + condition.text();
        return false;
    }
    return true;
}

std::string DescribeRetrieveStatus(std::uint16_t status)
{
    const char* meaning = "failure";
    if (status == STATUS_Success)
        meaning = "success";
    else if (status == STATUS_MOVE_Pending_SubOperationsAreContinuing || status == 0xFF01)
        meaning = "pending";
    else if (status == STATUS_MOVE_Refused_OutOfResourcesNumberOfMatches)
        meaning = "refused: out of resources, unable to calculate the number of matches";
    else if (status == STATUS_MOVE_Refused_OutOfResourcesSubOperations)
        meaning = "refused: out of resources, unable to perform sub-operations";
    else if (status == STATUS_MOVE_Refused_MoveDestinationUnknown)
        meaning = "refused: move destination unknown";
    else if (status == STATUS_MOVE_Refused_SOPClassNotSupported)
        meaning = "refused: SOP class not supported";
    else if (status == STATUS_MOVE_Error_DataSetDoesNotMatchSOPClass)
        meaning = "identifier does not match SOP class";
    else if ((status & 0xF000) == STATUS_MOVE_Failed_UnableToProcess)
        meaning = "unable to process";
    else if (status == STATUS_MOVE_Cancel_SubOperationsTerminatedDueToCancelIndication)
        meaning = "sub-operations terminated due to a cancel";
    else if (status == STATUS_MOVE_Warning_SubOperationsCompleteOneOrMoreFailures)
        meaning = "warning: sub-operations complete, one or more failures";
    char text[96];
    std::snprintf(text, sizeof text, "0x%04X (%s)", status, meaning);
    return text;
}

std::string MakeObjectLocator(const std::string& deviceIdentifier, const std::string& studyInstanceUID,
                              const std::string& seriesInstanceUID, const std::string& sopInstanceUID)
{
    return deviceIdentifier + "/" + studyInstanceUID + "/" + seriesInstanceUID + "/" + sopInstanceUID;
}

}
