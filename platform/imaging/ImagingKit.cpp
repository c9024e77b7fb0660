/*
 * Holds two process-wide settings: the code path, fixed by the first call that asks for it, and an
 * atomic thread count that may be set again at any time.
 */
#include "platform/imaging/ImagingKit.h"

#include "platform/imaging/ProcessorFeatures.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

std::atomic<int> g_threadCount{1};

int HardwareThreads()
{
    // The standard lets hardware_concurrency return 0; at least 1 keeps the clamp's bounds in
    // order.
    static const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    return threads;
}

}

ImagingCodePath InitImagingKit()
{
    static const ImagingCodePath path = HasAvx2() ? ImagingCodePath::Avx2 : ImagingCodePath::Plain;
    return path;
}

bool ImagingKitUsesAvx2()
{
    return InitImagingKit() == ImagingCodePath::Avx2;
}

void SetImagingThreadCount(int count)
{
    g_threadCount = std::clamp(count, 1, HardwareThreads());
}

int GetImagingThreadCount()
{
    return g_threadCount;
}
