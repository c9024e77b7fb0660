// What a retrieval tells about single objects: an access token, kept in the object, and a
// location text, kept in the table of retrieved-object locations.
#include "studies/CDICOMServices.h"

#include "core/crypto/CryptoRandom.h"
#include "dicom/SecretText.h"
#include "localstudies/DicomObject.h"
#include "studies/RetrievedLocations.h"
#include "studies/StudiesSourceRegistry.h"

void CDICOMServices::ObjectAccessReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                          const std::string& token, std::string& firstOutput,
                                          std::string& secondOutput)
{
    auto* stored = dynamic_cast<LocalStudies::DicomObject*>(object.get());
    if (stored != nullptr && GetTokenAccess() && !token.empty() && DecodeAccessToken(token, firstOutput, secondOutput)) {
        std::string randomValue(16, '\0');
        if (CryptoGetRandomBytes(randomValue.data(), static_cast<std::uint32_t>(randomValue.size()))) {
            stored->SetAccessToken(firstOutput, randomValue, secondOutput);
            const zodcm::StudiesSource source = GetCurrentSource();
            stored->SetOrigin(source.identifier.empty() ? source.secondIdentifier : source.identifier, GetOriginPath());
        }
        SecretText::Wipe(randomValue);
    }
    object.reset();
}

void CDICOMServices::ObjectLocationReceived(utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                            const std::string& firstText, const std::string& secondText)
{
    if (auto* stored = dynamic_cast<LocalStudies::DicomObject*>(object.get())) {
        const zodcm::StudiesSource source = GetCurrentSource();
        // The object's own lock is taken inside the registry lock, as everywhere else.
        std::lock_guard guard(StudiesSourceRegistry::GetLock());
        const std::string studyInstanceUid = stored->GetStudyInstanceUID();
        RetrievedLocations::Insert({source.identifier, source.secondIdentifier, studyInstanceUid, firstText}, secondText);
        std::string guid;
        std::string path;
        stored->GetStudySourceKey(guid, path);
        RetrievedLocations::Insert({guid, path, studyInstanceUid, firstText}, secondText);
    }
    object.reset();
}
