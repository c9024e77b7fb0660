#pragma once
// The configuration of a studies source: network parameters, roles, security and loading
// preferences. Texts are UTF-8. The TLS certificate is shared by reference between copies; the
// password is the plain text, held in memory only and wiped when the record lets go of it.
#include "core/events/intrusive_ptr.h"
#include "dicom/TlsCertificate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zodcm {

class StudiesSourceConfig {
public:
    // Carried with the record for its users elsewhere; nothing here gives it other values.
    struct ExtraEntry {
        std::uint8_t value = 0;
        std::string first;
        std::string second;
        friend bool operator==(const ExtraEntry&, const ExtraEntry&) = default;
    };

    // How objects are fetched from the device: C-GET on the query's own association, or C-MOVE
    // to the program's receiver ("LocalAETitle").
    enum class RetrieveMethod : std::int32_t { Get = 0, Move = 1 };

    StudiesSourceConfig() = default;
    StudiesSourceConfig(const StudiesSourceConfig&) = default;
    StudiesSourceConfig& operator=(const StudiesSourceConfig& other);
    virtual ~StudiesSourceConfig();

    std::string description;
    std::string hostname;
    std::int32_t port = -1;
    std::string aeTitle;
    bool productPacs = true; // the device is the product's own PACS server
    std::string characterSet;
    bool acceptFirstTranferSyntax = true;
    bool queryRetrieveSCU = true;
    bool storeSCP = true;
    bool queryRetrieveAtSeriesAndImageLevel = false;
    bool retrieveOnlyMissingObjects = false;
    bool sendOnlyMissingObjects = false;
    bool useTLS = false;
    bool useTLSWithoutCertificate = false;
    bool useDefaultCertificate = true;
    utility::intrusive_ptr<tls::Certificate> tlsCertificate; // may be none
    bool askUserNameAndPassword = false; // every device read sets it
    std::string userName;
    std::string userPassword;
    std::int32_t authenticationLevel = 1; // 0, 1 or 2
    bool loadImagesOnDemand = true;
    bool firstFurtherFlag = true;
    bool prefetchImages = true;
    bool secondFurtherFlag = false;
    bool thirdFurtherFlag = false;
    std::vector<ExtraEntry> extraEntries;
    RetrieveMethod retrieveMethod = RetrieveMethod::Get;
};

}
