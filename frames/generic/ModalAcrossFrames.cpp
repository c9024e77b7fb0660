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
    [[nodiscard]] bool Entered() const { return m_entered; }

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
    }
    BringToFront(window);
    std::vector<HWND> disabled;
    if (frames) {
        for (HWND frame : frames()) {
            if (frame == window || !IsWindow(frame) || !IsWindowEnabled(frame))
                continue;
            EnableWindow(frame, FALSE);
            disabled.push_back(frame);
        }
    }
    {
        const std::lock_guard lock(m_lock);
        m_disabled.insert(m_disabled.end(), disabled.begin(), disabled.end());
    }
    BringToFront(window);
}

void ModalAcrossFrames::End()
{
    const ChangingOnThisThread changing;
    if (!changing.Entered())
        return;
    std::vector<HWND> enable;
    {
        const std::lock_guard lock(m_lock);
        if (m_nesting == 0 || --m_nesting != 0)
            return;
        m_owner = nullptr;
        enable.swap(m_disabled);
    }
    for (HWND frame : enable) {
        if (IsWindow(frame))
            EnableWindow(frame, TRUE);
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
