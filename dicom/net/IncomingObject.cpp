#include "dicom/net/IncomingObject.h"

#include "dicom/ProgramIdentity.h"
#include "dicom/SecretText.h"
#include "dicom/Services.h"
#include "dicom/net/RetrieveRequest.h"
#include "dicom/net/WellFormedUid.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcdeftag.h"
#include "dcmtk/dcmdata/dcelem.h"
#include "dcmtk/dcmdata/dcitem.h"
#include "dcmtk/dcmdata/dcmetinf.h"
#include "dcmtk/dcmdata/dcostrmb.h"
#include "dcmtk/dcmnet/assoc.h"
#include "dcmtk/dcmnet/cond.h"
#include "dcmtk/dcmnet/dimse.h"
#include "dcmtk/dcmnet/dul.h"

#include <vector>

namespace zodcm::net {

namespace {

// The 128-byte preamble, "DICM" and the group 0002 of the program, in explicit little endian.
bool MakeMetaHeader(const std::string& sopClassUID, const std::string& sopInstanceUID,
                    const std::string& transferSyntaxUID, const std::string& sourceAeTitle, std::vector<char>& bytes)
{
    DcmMetaInfo meta;
    const Uint8 version[2] = {0x00, 0x01};
    OFCondition condition = meta.putAndInsertUint8Array(DCM_FileMetaInformationVersion, version, 2);
    if (condition.good())
        condition = meta.putAndInsertString(DCM_MediaStorageSOPClassUID, sopClassUID.c_str());
    if (condition.good())
        condition = meta.putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopInstanceUID.c_str());
    if (condition.good())
        condition = meta.putAndInsertString(DCM_TransferSyntaxUID, transferSyntaxUID.c_str());
    if (condition.good() && !sourceAeTitle.empty())
        condition = meta.putAndInsertString(DCM_SourceApplicationEntityTitle, sourceAeTitle.c_str());
    // Last: it counts the group's length over everything above.
    if (condition.bad() || !ProgramIdentity::WriteTo(meta))
        return false;
    const std::size_t capacity = 132 + meta.getLength(EXS_LittleEndianExplicit, EET_ExplicitLength) + 64;
    bytes.assign(capacity, 0);
    DcmOutputBufferStream stream(bytes.data(), static_cast<offile_off_t>(capacity));
    meta.transferInit();
    condition = meta.write(stream, EXS_LittleEndianExplicit, EET_ExplicitLength, nullptr);
    meta.transferEnd();
    if (condition.bad())
        return false;
    void* written = nullptr;
    offile_off_t length = 0;
    stream.flushBuffer(written, length);
    bytes.resize(static_cast<std::size_t>(length));
    return true;
}

// The next PDV of the association: one the current PDU still holds, else the first of the next
// PDU, which is waited for at most `timeout` seconds. `betweenPdus` runs before that read.
OFCondition NextPdv(T_ASC_Association& association, const IncomingObjectLimits& limits, DUL_PDV& pdv)
{
    OFCondition condition = DUL_NextPDV(&association.DULassociation, &pdv);
    if (condition.good() || condition != DUL_NOPDVS)
        return condition;
    if (limits.betweenPdus)
        limits.betweenPdus();
    condition = DUL_ReadPDVs(&association.DULassociation, nullptr, DUL_NOBLOCK, limits.dimseTimeoutSeconds);
    // The toolkit tells a PDU read in full by a condition of its own.
    if (condition.bad() && condition != DUL_PDATAPDUARRIVED)
        return condition;
    return DUL_NextPDV(&association.DULassociation, &pdv);
}

// A UID element's text as the data set holds it: its padding (one NUL or space) dropped, any
// other NUL kept, so that it makes the text malformed.
std::string UidText(DcmItem& item, const DcmTagKey& tag)
{
    char* value = nullptr;
    Uint32 length = 0;
    DcmElement* element = nullptr;
    if (item.findAndGetElement(tag, element).bad() || element == nullptr || element->getString(value, length).bad() ||
        value == nullptr)
        return {};
    std::string text(value, length);
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string DescribeBreak(const OFCondition& condition, const IncomingObjectLimits& limits)
{
    if (condition == DUL_READTIMEOUT)
        return "no data within " + std::to_string(limits.dimseTimeoutSeconds) + " s";
    if (condition == DUL_PEERABORTEDASSOCIATION || condition == DUL_NETWORKCLOSED)
        return "the connection closed";
    if (condition == DUL_PEERREQUESTEDRELEASE)
        return "the peer asked for a release";
    return condition.text();
}

struct Receiving {
    T_ASC_Association& association;
    const IncomingObjectLimits& limits;
    std::uint8_t contextId;
    std::uint64_t received = 0;

    // Reads the rest of the data set, handing each fragment to `take` until it answers false;
    // from then on the fragments are read and dropped. Ends at the last PDV (End::Written for
    // the caller to refine), at the limit or at a break.
    template <typename Take>
    IncomingObject::End ReadDataSet(Take&& take, std::string& reason)
    {
        bool taking = true;
        for (;;) {
            DUL_PDV pdv{};
            const OFCondition condition = NextPdv(association, limits, pdv);
            if (condition.bad()) {
                reason = "the object broke off: " + DescribeBreak(condition, limits);
                return IncomingObject::End::Broken;
            }
            if (pdv.pdvType != DUL_DATASETPDV || pdv.presentationContextID != contextId) {
                reason = "the object's data came on another presentation context or as a command";
                return IncomingObject::End::Broken;
            }
            received += pdv.fragmentLength;
            if (received > limits.maxObjectBytes) {
                reason = "the object is larger than the " + std::to_string(limits.maxObjectBytes >> 20) +
                         " MiB allowed (\"MaxReceivedObjectSize\")";
                return IncomingObject::End::TooLarge;
            }
            if (taking)
                taking = take(pdv.data, static_cast<std::size_t>(pdv.fragmentLength), pdv.lastPDV != OFFalse);
            if (pdv.lastPDV)
                return IncomingObject::End::Written;
        }
    }

    IncomingObject Refuse(std::uint16_t status, std::string why, std::string sopInstanceUID)
    {
        IncomingObject incoming;
        incoming.sopInstanceUID = std::move(sopInstanceUID);
        std::string reason;
        incoming.end = ReadDataSet([](const void*, std::size_t, bool) { return false; }, reason);
        if (incoming.end == IncomingObject::End::Written) {
            incoming.end = IncomingObject::End::Refused;
            incoming.status = status;
            incoming.reason = std::move(why);
        } else {
            incoming.reason = std::move(reason);
        }
        return incoming;
    }
};

}

IncomingObject ReceiveIncomingObject(T_ASC_Association& association, std::uint8_t contextId,
                                     const T_DIMSE_C_StoreRQ& request, zodcm::Services& services,
                                     const IncomingObjectLimits& limits, DcmDataset* command)
{
    Receiving receiving{association, limits, contextId};
    const std::string sopInstanceUID = request.AffectedSOPInstanceUID;
    const std::string sopClassUID = request.AffectedSOPClassUID;
    if (request.DataSetType == DIMSE_DATASET_NULL) {
        IncomingObject incoming;
        incoming.end = IncomingObject::End::Refused;
        incoming.status = STATUS_STORE_Error_CannotUnderstand;
        incoming.reason = "the request carries no data set";
        return incoming;
    }
    // The request's structure ends the UID at a NUL and cannot hold a 65th character: the command
    // itself shows what the peer sent.
    const bool asSent = command == nullptr || UidText(*command, DCM_AffectedSOPInstanceUID) == sopInstanceUID;
    if (!asSent || !IsWellFormedUid(sopInstanceUID) || !IsWellFormedUid(sopClassUID))
        return receiving.Refuse(STATUS_STORE_Error_DataSetDoesNotMatchSOPClass,
                                "the request's SOP Instance or Class UID is malformed", {});
    T_ASC_PresentationContext context{};
    if (ASC_findAcceptedPresentationContext(association.params, contextId, &context).bad() ||
        sopClassUID != context.abstractSyntax)
        return receiving.Refuse(STATUS_STORE_Error_DataSetDoesNotMatchSOPClass,
                                "the object's class is not its presentation context's", sopInstanceUID);
    const std::string transferSyntaxUID = context.acceptedTransferSyntax;

    utility::intrusive_ptr<LocalStudies::IDicomObject> object;
    if (limits.target)
        object = limits.target(sopInstanceUID);
    if (!object)
        object = services.CreateDicomObject();
    LocalStudies::IObjectWriter* writer = object ? object->GetWriter() : nullptr;
    std::vector<char> header;
    // The object is begun without the announced UIDs: the data set's own are compared with them
    // once it is whole, so that one naming another instance is told apart from one that cannot
    // be read.
    if (writer == nullptr ||
        !MakeMetaHeader(sopClassUID, sopInstanceUID, transferSyntaxUID, limits.sourceAeTitle, header) ||
        !writer->Create({}, {}, transferSyntaxUID, 0, writer->EncryptsNewObjects()))
        return receiving.Refuse(STATUS_STORE_Refused_OutOfResources,
                                "no stored object can be written (the store is closed or full)", sopInstanceUID);

    IncomingObject incoming;
    incoming.sopInstanceUID = sopInstanceUID;
    // Every way out that does not hand the object over discards what was written into it.
    auto refuse = [&](std::uint16_t status, const char* why) {
        DiscardReceivedObject(services, object);
        incoming.end = IncomingObject::End::Refused;
        incoming.status = status;
        incoming.reason = why;
        return incoming;
    };
    if (!writer->Write(header.data(), header.size(), false)) {
        IncomingObject refused = receiving.Refuse(STATUS_STORE_Refused_OutOfResources,
                                                  "the object cannot be written (the store is full)", sopInstanceUID);
        DiscardReceivedObject(services, object);
        return refused;
    }
    bool writeFailed = false;
    incoming.end = receiving.ReadDataSet(
        [&](const void* bytes, std::size_t count, bool last) {
            if (writer->Write(bytes, count, last))
                return true;
            writeFailed = true;
            return false;
        },
        incoming.reason);
    if (incoming.end != IncomingObject::End::Written) {
        DiscardReceivedObject(services, object);
        return incoming;
    }
    if (writeFailed)
        return refuse(STATUS_STORE_Refused_OutOfResources, "the object cannot be written (the store is full)");
    writer->Close();
    // Reading the whole object back confirms that it parses and holds what was announced.
    std::string unread;
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset =
        object->LoadDatasetFor(unread) ? object->GetDataset(false) : nullptr;
    DcmDataset* data = dataset ? dataset->GetDcmDataset() : nullptr;
    if (data == nullptr)
        return refuse(STATUS_STORE_Error_CannotUnderstand, "the object cannot be read");
    if (UidText(*data, DCM_SOPInstanceUID) != sopInstanceUID || UidText(*data, DCM_SOPClassUID) != sopClassUID)
        return refuse(STATUS_STORE_Error_DataSetDoesNotMatchSOPClass,
                      "the data set names another instance or class than the request");
    incoming.object = std::move(object);
    return incoming;
}

void DiscardReceivedObject(zodcm::Services& services, const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (!object)
        return;
    if (LocalStudies::IObjectWriter* writer = object->GetWriter())
        writer->Discard();
    services.ResetReceivedObject(object);
}

bool SendStoreResponse(T_ASC_Association& association, std::uint8_t contextId, const T_DIMSE_C_StoreRQ& request,
                       std::uint16_t status)
{
    T_DIMSE_C_StoreRSP response{};
    response.MessageIDBeingRespondedTo = request.MessageID;
    response.DimseStatus = status;
    response.DataSetType = DIMSE_DATASET_NULL;
    OFStandard::strlcpy(response.AffectedSOPClassUID, request.AffectedSOPClassUID, sizeof response.AffectedSOPClassUID);
    OFStandard::strlcpy(response.AffectedSOPInstanceUID, request.AffectedSOPInstanceUID,
                        sizeof response.AffectedSOPInstanceUID);
    response.opts = O_STORE_AFFECTEDSOPCLASSUID | O_STORE_AFFECTEDSOPINSTANCEUID;
    T_DIMSE_C_StoreRQ copy = request;
    return DIMSE_sendStoreResponse(&association, contextId, &copy, &response, nullptr).good();
}

bool FileRetrievedObject(zodcm::Services& services, const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                         const std::string& deviceIdentifier, std::string& reason)
{
    const std::string instance = object->GetSOPInstanceUID();
    const std::string locator =
        MakeObjectLocator(deviceIdentifier, object->GetStudyInstanceUID(), object->GetSeriesInstanceUID(), instance);
    object->SetStudySourceGUID(deviceIdentifier);
    object->SetAccessUri(locator);
    // The store records the status it is filed with: a placeholder's object holds every byte now,
    // also one its fetch gave up on while these bytes were still coming (a late C-MOVE arrival).
    if (const LocalStudies::OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
        status == LocalStudies::OnDemandLoadStatus::Waiting || status == LocalStudies::OnDemandLoadStatus::Failed)
        object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
    const utility::intrusive_ptr<LocalStudies::IStudies> store = services.GetLocalStudies();
    if (!store) {
        reason = "there is no local store to file the object in";
        return false;
    }
    if (!store->AddObject(object, LocalStudies::IStudies::kAddFromLoadJob, 0)) {
        reason = "the store did not file the object";
        return false;
    }
    std::string first;
    std::string second;
    services.ObjectAccessReceived(object, {}, first, second);
    SecretText::Wipe(first);
    SecretText::Wipe(second);
    services.ObjectLocationReceived(object, instance, locator);
    return true;
}

}
