#pragma once
// A signature index that answers one signature for the study it was told and none for others,
// so that a block in the main frame reserves its signatures row.
#include "tests/thumbnails/StudyBlockPtr.h"
#include "thumbnails/neighbours/Signatures.h"

#include <string>

namespace blocklayouttest {

class OneSignatureIndex final : public sig::SignatureIndex {
public:
    sig::SignatureList GetStudySignatures(const std::string& studyInstanceUid) override
    {
        if (studyInstanceUid != signedStudy)
            return {};
        return {utility::intrusive_ptr<sig::Signature>(new thumbnailstest::FilterSignature())};
    }
    std::string signedStudy;
};

}
