#include "browser/ExternalSender.h"

// Stand-in bodies until detection is written: nothing is found.
const ExternalSenderInfo& GetExternalSenderInfo()
{
    static ExternalSenderInfo info{GUID_NULL, false, true, externalsender::kDefaultDisplayName};
    return info;
}

void DetectExternalSender(ExternalSenderInfo& info)
{
    info.detected = true;
}

void RegisterExternalSenderDetector() {}
