#pragma once
// The interface thread of touch mode: it makes the touch-mode frame as its main window, runs the
// program's loop until that window goes, and then lets the main frame show the windows it hid.
// The application's touch-mode slot holds the running thread.
#include "app/core/CGuiThread.h"

class CTouchModeFrameWnd;

class CTouchModeThread : public CGuiThread {
public:
    CTouchModeThread();
    ~CTouchModeThread() override;

    // Without the application's main frame the thread ends at once (FALSE); otherwise its frame
    // is made, owned by that main frame's placement, shown, and put into the slot with it.
    BOOL InitInstance() override;
    // Destroys a frame that is still there, tells the main frame that touch mode ended
    // (0x40C, sent), then the base's end.
    int ExitInstance() override;
    // On the main thread after the thread has ended: the slot lets go of it.
    void OnThreadEnded() override;

protected:
    // The frame object the thread makes (a test makes its own kind).
    [[nodiscard]] virtual CTouchModeFrameWnd* MakeFrame();
    // The main frame the thread's frame belongs to: the application's main window, or null.
    virtual CWnd* FindMainFrame();

private:
    HWND m_mainFrameWindow = nullptr; // told when touch mode ends; read on this thread only
};

namespace frames {
// Makes and starts a touch-mode thread in the application's touch-mode slot (default stack, not
// suspended, normal priority); false when it could not start. A thread that already runs its
// loop but whose frame the slot has not seen yet gives the slot its window and shows it.
bool StartTouchModeThread();
}
