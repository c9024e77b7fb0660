#include "dicom/TlsCertificate.h"

#include "dicom/SecretText.h"

namespace tls {

Certificate::~Certificate()
{
    SecretText::Wipe(m_json);
}

}
