#include "dicom/net/StorageContexts.h"

#include "dicom/net/ReadableTransferSyntaxes.h"
#include "dicom/net/WellFormedUid.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcuid.h"

#include <algorithm>
#include <set>

namespace zodcm::net {

namespace {

// The readable syntaxes begin with the three uncompressed ones.
constexpr std::size_t kUncompressedCount = 3;

PresentationContextRequest StorageContext(const std::string& sopClassUID, std::vector<std::string> syntaxes)
{
    return PresentationContextRequest{sopClassUID, std::move(syntaxes), true};
}

}

std::vector<PresentationContextRequest> GetContexts(const std::vector<std::string>& sopClassUIDs)
{
    std::vector<std::string> classes;
    if (sopClassUIDs.empty()) {
        for (int index = 0; index < numberOfDcmLongSCUStorageSOPClassUIDs; ++index)
            classes.emplace_back(dcmLongSCUStorageSOPClassUIDs[index]);
    } else {
        std::set<std::string> seen;
        for (const std::string& uid : sopClassUIDs)
            if (IsWellFormedUid(uid) && seen.insert(uid).second)
                classes.push_back(uid);
    }
    const std::vector<std::string>& readable = ReadableTransferSyntaxes();
    const std::vector<std::string> uncompressed(readable.begin(), readable.begin() + kUncompressedCount);
    const std::vector<std::string> compressed(readable.begin() + kUncompressedCount, readable.end());

    std::vector<PresentationContextRequest> contexts;
    contexts.push_back({UID_GETStudyRootQueryRetrieveInformationModel,
                        {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax}});
    const std::size_t room = kMaxPresentationContexts - 1;
    if (classes.size() > room)
        classes.resize(room);
    // Without the listing's classes every one of the common classes gets one context with every
    // syntax; otherwise the classes get a context of their own per compressed syntax when all fit.
    if (sopClassUIDs.empty()) {
        for (const std::string& uid : classes)
            contexts.push_back(StorageContext(uid, readable));
        return contexts;
    }
    const bool perSyntax = classes.size() * (1 + compressed.size()) <= room;
    const bool grouped = !perSyntax && classes.size() * 2 <= room;
    for (const std::string& uid : classes) {
        if (!perSyntax && !grouped) {
            contexts.push_back(StorageContext(uid, readable));
            continue;
        }
        contexts.push_back(StorageContext(uid, uncompressed));
        if (grouped)
            contexts.push_back(StorageContext(uid, compressed));
        else
            for (const std::string& syntax : compressed)
                contexts.push_back(StorageContext(uid, {syntax}));
    }
    return contexts;
}

std::vector<PresentationContextRequest> MoveContexts()
{
    return {{UID_MOVEStudyRootQueryRetrieveInformationModel,
             {UID_LittleEndianExplicitTransferSyntax, UID_LittleEndianImplicitTransferSyntax}}};
}

}
