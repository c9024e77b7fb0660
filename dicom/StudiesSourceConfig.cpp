#include "dicom/StudiesSourceConfig.h"

#include "dicom/SecretText.h"

namespace zodcm {

StudiesSourceConfig& StudiesSourceConfig::operator=(const StudiesSourceConfig& other)
{
    if (this == &other)
        return *this;
    description = other.description;
    hostname = other.hostname;
    port = other.port;
    aeTitle = other.aeTitle;
    productPacs = other.productPacs;
    characterSet = other.characterSet;
    acceptFirstTranferSyntax = other.acceptFirstTranferSyntax;
    queryRetrieveSCU = other.queryRetrieveSCU;
    storeSCP = other.storeSCP;
    queryRetrieveAtSeriesAndImageLevel = other.queryRetrieveAtSeriesAndImageLevel;
    retrieveOnlyMissingObjects = other.retrieveOnlyMissingObjects;
    sendOnlyMissingObjects = other.sendOnlyMissingObjects;
    useTLS = other.useTLS;
    useTLSWithoutCertificate = other.useTLSWithoutCertificate;
    useDefaultCertificate = other.useDefaultCertificate;
    tlsCertificate = other.tlsCertificate;
    askUserNameAndPassword = other.askUserNameAndPassword;
    userName = other.userName;
    // The old password must not survive in the storage the new one may not reuse.
    SecretText::Wipe(userPassword);
    userPassword = other.userPassword;
    authenticationLevel = other.authenticationLevel;
    loadImagesOnDemand = other.loadImagesOnDemand;
    firstFurtherFlag = other.firstFurtherFlag;
    prefetchImages = other.prefetchImages;
    secondFurtherFlag = other.secondFurtherFlag;
    thirdFurtherFlag = other.thirdFurtherFlag;
    extraEntries = other.extraEntries;
    retrieveMethod = other.retrieveMethod;
    return *this;
}

StudiesSourceConfig::~StudiesSourceConfig()
{
    SecretText::Wipe(userPassword);
}

}
