/*
 * Keeps one process-wide count of startups: GdiplusStartup raises it and hands out a token,
 * GdiplusShutdown lowers it, and IsStarted tells whether it is above zero. They share a single
 * record, read and changed under its mutex.
 */
#include "platform/gdiplus/GdiplusObjects.h"
#include "platform/gdiplus/StartupCount.h"

#include <mutex>

namespace platform::gdiplus {
namespace {

struct StartupRecord {
    std::mutex lock;   // Guards count and lastToken.
    int count = 0;
    ULONG_PTR lastToken = 0;
};

StartupRecord& Startups()
{
    // Built on the first call, which C++ makes thread-safe, so it is ready even during another
    // file's static initialisation.
    static StartupRecord startups;
    return startups;
}

// The layer has no thread of its own to hook into a caller's message loop.
Gdiplus::Status HookNothing(ULONG_PTR* token)
{
    if (token != nullptr)
        *token = 0;
    return Gdiplus::Ok;
}

void UnhookNothing(ULONG_PTR) {}

}

bool IsStarted()
{
    return StartupCount() > 0;
}

int StartupCount()
{
    StartupRecord& startups = Startups();
    const std::lock_guard<std::mutex> hold(startups.lock);
    return startups.count;
}

}

namespace Gdiplus {

Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output)
{
    if (token == nullptr || input == nullptr)
        return InvalidParameter;
    if (input->GdiplusVersion != 1)
        return UnsupportedGdiplusVersion;
    // Suppressing the thread obliges the caller to take the hooks. A refusal here comes before the
    // count changes.
    if (input->SuppressBackgroundThread != FALSE) {
        if (output == nullptr)
            return InvalidParameter;
        output->NotificationHook = &platform::gdiplus::HookNothing;
        output->NotificationUnhook = &platform::gdiplus::UnhookNothing;
    }
    auto& startups = platform::gdiplus::Startups();
    const std::lock_guard<std::mutex> hold(startups.lock);
    // The count can fall but lastToken only rises: start, shut down and start again gives tokens 1
    // and 2.
    ++startups.count;
    *token = ++startups.lastToken;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    if (token == 0)
        return;
    auto& startups = platform::gdiplus::Startups();
    const std::lock_guard<std::mutex> hold(startups.lock);
    // Surplus shutdowns stop at zero, so the next startup still brings the count to 1.
    if (startups.count > 0)
        --startups.count;
}

}
