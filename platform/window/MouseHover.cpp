// Hover tracking: the hover timer runs on the hovered window's queue while the pointer rests
// over it, is started anew whenever the pointer leaves the hover rectangle, and ends with the
// hover message or with the pointer leaving the window.
#include "platform/window/InputFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowRecord.h"

#include <cstdlib>
#include <utility>

namespace {

// The timer is set on the queue in the window's record, whichever thread calls. A window that is
// already gone has no record, so nothing happens.
void ArmTimer(HWND window, DWORD time)
{
    if (const auto record = platform::LookUpWindow(window))
        record->queue->SetSystemTimer(window, platform::kMouseHoverTimer, time);
}

void DisarmTimer(HWND window)
{
    if (const auto record = platform::LookUpWindow(window))
        record->queue->KillSystemTimer(window, platform::kMouseHoverTimer);
}

LPARAM PackedPoint(POINT point)
{
    // Each coordinate keeps its low 16 bits, so a negative one survives the packing: -5 travels as
    // 0xFFFB and reads back as -5 when taken as a signed short.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

}

void platform::TrackHover(HWND window, bool nonClient, DWORD time)
{
    const DWORD hoverTime = time == HOVER_DEFAULT ? kMouseHoverTime : time;
    HWND previous = nullptr;
    {
        auto& state = TheInputState();
        std::lock_guard guard(state.lock);
        previous = state.hovered;
        state.hovered = window;
        state.hoverNonClient = nonClient;
        state.hoverTime = hoverTime;
        state.hoverOrigin = state.cursor;
    }
    // The timers are changed only after the input state's lock is released. A repeated request for
    // the same window skips the disarm and simply sets its timer again.
    if (previous != nullptr && previous != window)
        DisarmTimer(previous);
    ArmTimer(window, hoverTime);
}

void platform::CancelHover(HWND window, bool nonClient)
{
    {
        auto& state = TheInputState();
        std::lock_guard guard(state.lock);
        // Both the window and the area must match: cancelling client tracking leaves non-client
        // tracking of the same window running.
        if (state.hovered != window || state.hoverNonClient != nonClient)
            return;
        state.hovered = nullptr;
    }
    DisarmTimer(window);
}

void platform::FollowHover(HWND target, bool inClient, POINT point)
{
    HWND ended = nullptr;
    HWND rearmed = nullptr;
    DWORD time = 0;
    {
        auto& state = TheInputState();
        std::lock_guard guard(state.lock);
        if (state.hovered == nullptr)
            return;
        // The two flags have opposite senses, so equal values mean the pointer crossed over:
        // inClient true with hoverNonClient true is a pointer now in the client area while the
        // frame was tracked.
        if (state.hovered != target || inClient == state.hoverNonClient) {
            ended = std::exchange(state.hovered, nullptr);
        } else if (std::abs(point.x - state.hoverOrigin.x) > kMouseHoverWidth / 2 ||
                   std::abs(point.y - state.hoverOrigin.y) > kMouseHoverHeight / 2) {
            // The rectangle is centred anew on the current point, so slow drifting counts as rest
            // only within half its size of the last origin.
            state.hoverOrigin = point;
            rearmed = state.hovered;
            time = state.hoverTime;
        }
    }
    if (ended != nullptr)
        DisarmTimer(ended);
    if (rearmed != nullptr)
        ArmTimer(rearmed, time);
}

void platform::HoverTimeElapsed(HWND window, UINT_PTR timer)
{
    if (timer != kMouseHoverTimer)
        return;
    // One request yields at most one hover message, so the timer stops before anything else.
    DisarmTimer(window);
    POINT point{};
    bool nonClient = false;
    WPARAM keys = 0;
    {
        auto& state = TheInputState();
        std::lock_guard guard(state.lock);
        if (state.hovered != window)
            return;
        state.hovered = nullptr;
        point = state.cursor;
        nonClient = state.hoverNonClient;
        keys = MouseKeyFlags(state.keys);
    }
    if (nonClient) {
        // The hit code is asked for now, with the lock released, because the window procedure may
        // itself call functions that take it.
        const auto hit = static_cast<WPARAM>(SendMessageW(window, WM_NCHITTEST, 0, PackedPoint(point)));
        PostMessageW(window, WM_NCMOUSEHOVER, hit, PackedPoint(point));
        return;
    }
    ScreenToClient(window, &point);
    PostMessageW(window, WM_MOUSEHOVER, keys, PackedPoint(point));
}
