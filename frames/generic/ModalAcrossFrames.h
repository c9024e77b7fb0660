#pragma once
// The modal state across the program's top-level frames: while one frame shows a modal dialog
// every other top-level frame is disabled too. Process-wide; the frames of several GUI threads
// begin and end it concurrently.
#include "platform/base/Types.h"

#include <functional>
#include <mutex>
#include <vector>

namespace frames {

class ModalAcrossFrames {
public:
    // The top-level frames to disable or enable, asked only by the call that moves the counter.
    using FrameList = std::function<std::vector<HWND>()>;

    static ModalAcrossFrames& Get();

    // Counts a modal state begun by `window`. The call that moves the counter from 0 to 1
    // remembers `window` as the owner, brings it to the front and disables every enabled
    // frame of `frames` but `window` (when another thread is still enabling the frames of the
    // modal state just ended, that thread disables them again once it is done).
    void Begin(HWND window, const FrameList& frames);
    // Counts one modal state ended. The call that brings the counter back to 0 forgets the
    // owner and enables exactly the frames the outermost begin disabled; an end without a begin
    // changes nothing.
    void End();

    // The frame that began the outermost modal state, or null.
    HWND GetOwnerWindow();
    int GetNestingCount();

private:
    ModalAcrossFrames() = default;

    // Disables or enables the frames until their state matches the counter. One thread at a
    // time does it; a change of the counter meanwhile is applied by that thread's next round.
    void ApplyCount();

    // Guards the members below. Never held while a window is enabled, disabled or raised:
    // those send to other threads' windows, whose threads may be waiting here.
    std::mutex m_lock;
    int m_nesting = 0;
    HWND m_owner = nullptr;
    FrameList m_frames;            // the outermost begin's frames
    std::vector<HWND> m_disabled;  // the frames the modal state disabled
    bool m_framesDisabled = false; // the state last applied to the frames
    bool m_applying = false;       // a thread is disabling or enabling them
};

}
