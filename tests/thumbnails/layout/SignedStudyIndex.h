#pragma once
// A signature index that answers one signature for the study it was told and none for others,
// so that a block in the main frame reserves its signatures row; the signature covers the
// objects whose statuses the test sets in its registry.
#include "studies/GlobalState.h"
#include "tests/thumbnails/StudyBlockPtr.h"
#include "thumbnails/neighbours/Signatures.h"

#include <cstdint>
#include <map>
#include <string>

namespace blocklayouttest {

// What one signature says of the objects of the signed study: SOP Instance UID to status. The
// test moves the revision on whenever it changes the statuses, as a registry does.
class CoveredObjects final : public SignatureRegistry {
public:
    std::uint32_t GetRevision() override { return revision; }
    std::uint32_t GetStudyStatuses(const std::string& studyInstanceUid,
                                   std::map<std::string, std::int32_t>& out) override
    {
        if (studyInstanceUid == signedStudy)
            out = statuses;
        return revision;
    }

    std::string signedStudy;
    std::map<std::string, std::int32_t> statuses;
    std::uint32_t revision = 1;
};

class OneSignatureIndex final : public sig::SignatureIndex {
public:
    sig::SignatureList GetStudySignatures(const std::string& studyInstanceUid) override
    {
        if (studyInstanceUid != signedStudy)
            return {};
        return {signature};
    }
    // The one registry for the one signature, so that the study's cache of its answer holds.
    utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry(
        const utility::intrusive_ptr<sig::Signature>& of) override
    {
        if (of != signature)
            return nullptr;
        covered->signedStudy = signedStudy;
        return covered;
    }

    std::string signedStudy;
    utility::intrusive_ptr<sig::Signature> signature{new thumbnailstest::FilterSignature()};
    utility::intrusive_ptr<CoveredObjects> covered{new CoveredObjects()};
};

}
