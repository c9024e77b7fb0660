/*
 * Keeps the registered application frames behind a lock and hands out shared references, so the
 * frames are used without holding it.
 */
#include "studies/ApplicationFrames.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_framesLock;
std::shared_ptr<ApplicationFrames> g_frames;

}

void ApplicationFrames::Register(std::shared_ptr<ApplicationFrames> frames)
{
    // Outlives the guard, so a last reference is released after unlocking; a destructor calling
    // Get would otherwise deadlock.
    std::shared_ptr<ApplicationFrames> previous;
    {
        std::lock_guard guard(g_framesLock);
        previous = std::exchange(g_frames, std::move(frames));
    }
}

std::shared_ptr<ApplicationFrames> ApplicationFrames::Get()
{
    std::lock_guard guard(g_framesLock);
    return g_frames;
}

IMainFrame* ApplicationFrames::MainFrame()
{
    const std::shared_ptr<ApplicationFrames> frames = Get();
    return frames ? frames->GetMainFrame() : nullptr;
}

IFrameWindow* ApplicationFrames::ThreadFrame()
{
    const std::shared_ptr<ApplicationFrames> frames = Get();
    return frames ? frames->GetThreadFrameWnd() : nullptr;
}
