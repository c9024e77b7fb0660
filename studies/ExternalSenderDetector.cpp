#include "studies/ExternalSenderDetector.h"

#include <mutex>

namespace {

std::mutex g_detectorLock; // Guards g_detector.
std::shared_ptr<ExternalSenderDetector> g_detector;

}

void ExternalSenderDetector::Register(std::shared_ptr<ExternalSenderDetector> detector)
{
    const std::lock_guard<std::mutex> guard(g_detectorLock);
    g_detector = std::move(detector);
}

std::shared_ptr<ExternalSenderDetector> ExternalSenderDetector::Get()
{
    const std::lock_guard<std::mutex> guard(g_detectorLock);
    return g_detector;
}
