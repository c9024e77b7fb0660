#include "frames/generic/ModalAcrossFrames.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"

namespace frames {

namespace {

// Set while the calling thread is inside Begin or End: enabling a frame sends it messages whose
// handlers may end up here again, and such a nested call must do nothing. Per thread, so that
// another frame's thread is never turned away (its change would be lost and the counter would
// drift).
thread_local bool t_changing = false;

class ChangingOnThisThread {
public:
    ChangingOnThisThread() : m_entered(!t_changing) { t_changing = true; }
    ~ChangingOnThisThread()
    {
        if (m_entered)
            t_changing = false;
    }
    ChangingOnThisThread(const ChangingOnThisThread&) = delete;
    ChangingOnThisThread& operator=(const ChangingOnThisThread&) = delete;
    bool Entered() const { return m_entered; }

private:
    bool m_entered;
};

void BringToFront(HWND window)
{
    if (window == nullptr)
        return;
    BringWindowToTop(window);
    SetForegroundWindow(window);
}

}

ModalAcrossFrames& ModalAcrossFrames::Get()
{
    static ModalAcrossFrames state;
    return state;
}

void ModalAcrossFrames::Begin(HWND window, const FrameList& frames)
{
    const ChangingOnThisThread changing;
    if (!changing.Entered())
        return;
    {
        const std::lock_guard lock(m_lock);
        if (m_nesting++ != 0)
            return;
        m_owner = window;
        m_frames = frames;
    }
    BringToFront(window);
    ApplyCount();
    BringToFront(window);
}

void ModalAcrossFrames::End()
{
    const ChangingOnThisThread changing;
    if (!changing.Entered())
        return;
    {
        const std::lock_guard lock(m_lock);
        if (m_nesting == 0 || --m_nesting != 0)
            return;
        m_owner = nullptr;
        m_frames = nullptr;
    }
    ApplyCount();
}

void ModalAcrossFrames::ApplyCount()
{
    {
        const std::lock_guard lock(m_lock);
        // The thread already applying reads the counter again when it is done, so it also
        // applies this change; two threads enabling and disabling at once would leave the
        // frames in the state of whichever finished last.
        if (m_applying)
            return;
        m_applying = true;
    }
    for (;;) {
        bool disable = false;
        HWND owner = nullptr;
        FrameList frames;
        std::vector<HWND> enable;
        {
            const std::lock_guard lock(m_lock);
            disable = m_nesting > 0;
            if (disable == m_framesDisabled) {
                m_applying = false;
                return;
            }
            owner = m_owner;
            frames = m_frames;
            if (!disable)
                enable.swap(m_disabled);
        }
        if (disable) {
            std::vector<HWND> disabled;
            if (frames) {
                for (HWND frame : frames()) {
                    if (frame == owner || !IsWindow(frame) || !IsWindowEnabled(frame))
                        continue;
                    EnableWindow(frame, FALSE);
                    disabled.push_back(frame);
                }
            }
            const std::lock_guard lock(m_lock);
            m_disabled = std::move(disabled);
            m_framesDisabled = true;
        } else {
            for (HWND frame : enable) {
                if (IsWindow(frame))
                    EnableWindow(frame, TRUE);
            }
            const std::lock_guard lock(m_lock);
            m_framesDisabled = false;
        }
    }
}

HWND ModalAcrossFrames::GetOwnerWindow()
{
    const std::lock_guard lock(m_lock);
    return m_owner;
}

int ModalAcrossFrames::GetNestingCount()
{
    const std::lock_guard lock(m_lock);
    return m_nesting;
}

}
