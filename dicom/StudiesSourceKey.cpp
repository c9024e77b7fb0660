#include "dicom/StudiesSourceKey.h"

#include <mutex>

namespace zodcm {

namespace {

std::mutex g_serialLock; // Guards g_nextSerial.
std::int32_t g_nextSerial = 0;

}

StudiesSourceKey::StudiesSourceKey(std::int32_t sourceKind) : kind(sourceKind)
{
    if (sourceKind == kExternalStudies || sourceKind == kRemoteDevice) {
        const std::lock_guard guard(g_serialLock);
        serial = g_nextSerial++;
    }
}

}
